// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The Americas' level-3 texts, first half: VELOC2-01 .. VELOC2-06 (the same
// lessons, targets and lengths as Spain's), in the Spanish of the Americas.
#include "exercises/content/text_sets.hpp"
#include "runtime/base/cp437.hpp"

namespace korva::exercises::text_sets {

namespace {

// The two further texts of each lesson.
constexpr SpeedVariant more[][2] = {
    {{"Solicitud de una pasantía"_cp,
      "Bogotá, 9 de febrero de 2026. Estimado ingeniero Restrepo: Me dirijo a usted por "
      "recomendación de la profesora Marta Cifuentes, quien me contó que su empresa recibe "
      "cada semestre a dos estudiantes en pasantía. Me llamo Valentina Osorio Gaitán, tengo "
      "21 años y curso el octavo semestre de Ingeniería Ambiental en la Universidad "
      "Nacional, sede Bogotá. Durante los últimos 2 años he trabajado como monitora en el "
      "laboratorio de aguas, donde tomo muestras, llevo los registros en la computadora y "
      "preparo los informes para los profesores. También participé en un estudio sobre la "
      "calidad del agua del río Tunjuelo (los resultados se publicaron en la revista de la "
      "facultad). Mi directora de tesis dice que soy \"terca con los datos y paciente con "
      "las personas\", y espero demostrarlo en su equipo. Podría empezar el 2 de marzo y "
      "dedicar a la pasantía 40 horas por semana, durante 6 meses. Le adjunto mi hoja de "
      "vida, el certificado de notas y una carta de la universidad. Quedo atenta a su "
      "respuesta; puede llamarme al celular 310 555 2841 o escribirme al correo que aparece "
      "en la hoja de vida. Le agradezco de antemano su tiempo. Cordialmente, Valentina "
      "Osorio Gaitán."_cp},
     {"Una queja a la administración"_cp,
      "Guadalajara, Jalisco, 23 de octubre de 2026. Licenciada Leticia Ramos, "
      "administradora del condominio Jardines del Sol. Presente. Estimada licenciada Ramos: "
      "Le escribo como propietario del departamento 302 de la torre B para hacerle llegar "
      "una queja que compartimos varios vecinos. Desde el 4 de octubre, el elevador de "
      "nuestra torre se detiene entre el segundo y el tercer piso y hace un ruido muy "
      "fuerte; el martes pasado, una vecina de 78 años se quedó encerrada casi media hora. "
      "Además, los cajones de visitas del estacionamiento están ocupados todo el día por "
      "autos de personas que no viven en el condominio. Pagamos una cuota de mantenimiento "
      "de 1800 pesos al mes, y creemos que tenemos derecho a un mejor servicio. Por eso le "
      "pedimos tres cosas: que el técnico revise el elevador antes del viernes, que se "
      "ponga un letrero en la entrada del estacionamiento y que se convoque una junta "
      "extraordinaria (si es posible, en fin de semana). La señora del 305 lo resumió muy "
      "bien: \"No queremos pelear, queremos que las cosas funcionen\". Quedo a sus órdenes en "
      "el teléfono 33 3615 4420. Atentamente, Ricardo Mena Solís."_cp}},
    {{"Acta de la asamblea de padres"_cp,
      "Acta de la asamblea ordinaria de la Asociación de Padres de Familia de la Escuela "
      "Primaria Benito Juárez, de Zapopan, celebrada el 12 de septiembre de 2026 a las "
      "18:00 en el patio principal. Asisten 64 de los 90 padres y madres inscritos (el 71 "
      "%). Preside la asamblea el señor Héctor Zamora y actúa como secretaria la señora "
      "Patricia Luna. Primer punto: la tesorera presenta el estado de cuentas del ciclo "
      "anterior, que cierra con un saldo a favor de 18 400 pesos; se aprueba por "
      "unanimidad. Segundo punto: se acuerda mantener la cuota voluntaria en 350 pesos por "
      "familia. Tercer punto: la directora informa que los baños del segundo patio "
      "necesitan arreglos urgentes y presenta dos cotizaciones de plomeros, de 9200 y de 11 "
      "500 pesos; se elige la primera por 51 votos a favor y 13 en contra. Asuntos "
      "generales: un padre pide que la policía de tránsito vigile la salida, porque \"los "
      "carros pasan a toda velocidad frente a la puerta\". Sin más asuntos que tratar, se "
      "cierra la sesión a las 19:45 y firman los presentes."_cp},
     {"Guía para los voluntarios"_cp,
      "Bienvenidos al Banco de Alimentos de Monterrey. Esta guía explica lo que ustedes "
      "necesitan saber antes de su primer turno. Los turnos son de 8:00 a 12:00 y de 14:00 "
      "a 18:00, de lunes a sábado; les pedimos llegar 15 minutos antes para registrarse en "
      "la recepción con una identificación. Usen ropa cómoda y zapatos cerrados, y si "
      "tienen el cabello largo, llévenlo atado. Al llegar recibirán un chaleco verde y un "
      "gafete con su nombre. La tarea más común es revisar y clasificar los productos "
      "donados: las latas se separan por tipo, se revisa la fecha de caducidad y se aparta "
      "todo lo que esté golpeado o abierto. Las frutas y verduras (papas, tomates, "
      "naranjas, plátanos) van a la cámara fría, en cajas marcadas con la fecha de llegada. "
      "Nadie debe cargar más de 20 kilos: para las cajas pesadas hay carritos junto a la "
      "rampa. Si tienen una duda, pregunten a la coordinadora del turno, la licenciada "
      "Sofía Treviño (extensión 214). Y recuerden: \"Cada caja que ustedes arman llega a la "
      "mesa de una familia\". Muchas gracias por darnos su tiempo."_cp}},
};

constexpr SpeedText texts[] = {
    {"VELOC2-01"_cp, "Las alfareras de barro negro"_cp,
     "Cuentan en San Bartolo Coyotepec, un pueblo a poca distancia de la ciudad de Oaxaca, "
     "que durante siglos el barro de la región salía de los hornos de un color gris "
     "apagado y servía solo para hacer cántaros de agua y ollas para el mezcal. Los "
     "cántaros se vendían en los mercados de los valles, y nadie pensaba que pudieran ser "
     "otra cosa que útiles. Un día, una alfarera del pueblo descubrió que, si pulía las "
     "piezas con una piedra de cuarzo antes de que el barro se secara del todo y las cocía "
     "a menos fuego, salían negras y brillantes como el vidrio. Al principio los vecinos "
     "se rieron de ella, porque aquellas vasijas ya no aguantaban el agua. Ella siguió "
     "trabajando en el patio de su casa, sentada sobre un petate, con dos platos de barro "
     "que hacía girar con las manos en lugar de torno. Pronto llegaron compradores de la "
     "capital y de otros países, que querían llevarse jarrones, lámparas y figuras de "
     "animales para adornar sus casas. Sus hijas y sus nietas aprendieron el oficio, y "
     "después lo aprendieron muchas familias del pueblo. Hoy, a lo largo de la calle "
     "principal, hay talleres abiertos donde los visitantes pueden ver cómo se moldea una "
     "pieza, cómo se pule y cómo sale del horno, todavía caliente, con ese brillo oscuro "
     "que hizo famoso al pueblo."_cp,
     150, more[0]},
    {"VELOC2-02"_cp, "La escuela de la montaña"_cp,
     "Cuando Rosa terminó sus estudios de maestra en Cusco, le ofrecieron una plaza en una "
     "escuela de una sola aula, en una comunidad de la montaña a la que no llegaba ningún "
     "camino para autos. El primer lunes de marzo tomó un bus hasta el último pueblo del "
     "valle y, desde allí, caminó casi tres horas por un sendero de piedra, entre campos "
     "de papa y rebaños de llamas. Llevaba una mochila con cuadernos, lápices de colores y "
     "un diccionario, y un mapa del Perú enrollado bajo el brazo. Al llegar la esperaban "
     "doce niños de todas las edades, y varias madres con mantas de colores que le "
     "ofrecieron una taza de mate de coca y papas sancochadas. Los más pequeños solo "
     "hablaban quechua, y Rosa comprendió enseguida que ella también tendría mucho que "
     "aprender. Aquella primera semana enseñó las vocales con canciones, contó la historia "
     "de los ríos que bajan hacia la selva y aprendió los nombres de las montañas que "
     "rodeaban la comunidad. Por las tardes, cuando los niños volvían a sus casas, "
     "preparaba las clases del día siguiente a la luz de una lámpara. Hoy, muchos años "
     "después, algunos de aquellos alumnos son maestros, y uno de ellos enseña en la misma "
     "aula."_cp,
     164, more[1]},
};

}  // namespace

// Lessons 3 to 6 are still Spain's, until their own texts are written.
std::span<const SpeedText> america_level3_first() {
    static const SpeedText lessons[] = {texts[0], texts[1],
                                        spain_level3()[2], spain_level3()[3], spain_level3()[4], spain_level3()[5]};
    return lessons;
}

}  // namespace korva::exercises::text_sets
