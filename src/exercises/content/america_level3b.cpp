// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The Americas' level-3 texts, second half (VELOC2-07 .. VELOC2-12): the
// hardest pieces of the course, in the registers of work (reviews, reports,
// interviews, a contract, minutes, letters with an invoice) as a student from
// Mexico, Colombia, Peru, Chile or Argentina reads them.
#include <array>

#include "exercises/content/text_sets.hpp"
#include "runtime/base/cp437.hpp"

namespace korva::exercises::text_sets {

namespace {

constexpr SpeedVariant more[][2] = {
    {{"Reseña de una novela"_cp,
      "\"La casa de los balcones azules\" es la segunda novela de la peruana Ana Lucía "
      "Quispe, que en 2021 sorprendió a la crítica con \"Lluvia en Barranco\". Esta vez la "
      "historia transcurre en Arequipa, y arranca el 15 de agosto de 1958, día de la fiesta "
      "de la ciudad. La protagonista, Rosa Huamán, llega a los 17 años desde un pueblo del "
      "valle del Colca para trabajar en una casona del centro, construida con sillar, la "
      "piedra blanca de los volcanes. Allí conoce a una familia que parece feliz y que "
      "guarda, detrás de sus balcones, más secretos que habitaciones. Quispe escribe con "
      "frases cortas y limpias, y tiene un oído excelente para el habla de cada personaje: "
      "la señora que da órdenes desde el comedor, el chofer que cuenta chistes malos, la "
      "cocinera que canta en quechua mientras prepara el rocoto relleno. \"Quise contar la "
      "historia de las mujeres que sostuvieron esas casas sin que nadie las nombrara\", "
      "explicó la autora en la presentación del libro, en la Feria del Libro de Lima. Quizá "
      "el desenlace llega con demasiada prisa, pero las 280 páginas anteriores lo compensan "
      "con creces. Editorial Andina, 59 soles. Una lectura ideal para las vacaciones de "
      "verano, y un buen regalo para quien todavía no conoce la Ciudad Blanca."_cp},
     {"Crónica de un carnaval"_cp,
      "Desde muy temprano, el sábado de carnaval, la Vía 40 de Barranquilla era ya un río "
      "de gente. Miles de familias llegaron con sillas plásticas, sombreros vueltiaos y "
      "botellas de agua para ver pasar la Batalla de Flores, el gran desfile con el que se "
      "abre la fiesta desde 1903. A las 11:00 en punto, la reina del carnaval inició el "
      "recorrido sobre una carroza cubierta de flores amarillas, y detrás de ella "
      "desfilaron durante casi seis horas más de 40 comparsas: marimondas con sus largas "
      "narices de tela, congos con turbantes de colores, cumbiamberas con velas encendidas "
      "y un grupo de niños disfrazados de torito que hizo reír a todo el público. El calor "
      "era intenso (más de 33 grados a la sombra), pero nadie parecía notarlo. \"Llevo 50 "
      "años viniendo y cada vez me emociono como la primera\", decía doña Carmen Orozco, "
      "que bailaba en la acera con sus tres nietas. Según los organizadores, asistieron "
      "unas 400 000 personas, muchas de ellas llegadas de otras ciudades y del exterior. La "
      "fiesta sigue hasta el martes, cuando se celebra el entierro de Joselito Carnaval y "
      "la ciudad despide, entre lágrimas fingidas y mucha música, cuatro días sin descanso."_cp}},
    {{"Informe de ventas"_cp,
      "Informe de ventas del primer semestre de 2026. Las ventas de la cadena Café del "
      "Parque, con nueve locales en Bogotá y dos en Medellín, sumaron 3800 millones de "
      "pesos, un 12 % más que en el mismo periodo del año anterior. El crecimiento vino "
      "sobre todo de los pedidos a domicilio por aplicación, que pasaron del 15 % al 24 % "
      "del total y se dispararon en los meses de lluvia (abril y mayo). Los locales de "
      "Chapinero y Usaquén siguen a la cabeza, con el 31 % de las ventas entre los dos, "
      "mientras que el de la calle 80 vendió un 6 % menos por las obras de la avenida. Por "
      "productos, el tinto y el café con leche dejan casi la mitad de los ingresos; les "
      "siguen los pandebonos y las almojábanas (18 %) y los jugos naturales (11 %), entre "
      "los que el de lulo fue la sorpresa del semestre. Los clientes inscritos en la "
      "tarjeta de puntos ya son 21 400, y cada compra deja en promedio 14 500 pesos. La "
      "gerencia fija tres metas hasta diciembre: abrir un local en Cali en septiembre, "
      "entregar los domicilios en menos de 30 minutos y lanzar una bebida fría pensada para "
      "los turistas. Cada jefe de local recibirá sus cifras por correo y las comentará con "
      "su equipo antes del 18 de julio."_cp},
     {"Encuesta sobre el celular"_cp,
      "Un equipo de la universidad dio a conocer el 3 de junio los resultados de su "
      "encuesta sobre el uso del celular entre los estudiantes de secundaria de Lima, que "
      "respondieron 2650 chicos y chicas de 14 a 17 años en 40 colegios públicos y "
      "privados. El 93 % tiene celular propio, y la mayoría lo recibió antes de cumplir los "
      "12 años. En promedio, lo usan unas cinco horas al día entre semana y casi ocho los "
      "sábados y domingos. Las aplicaciones de mensajes y de videos cortos se llevan la "
      "mayor parte de ese tiempo (el 68 %), muy por delante de las tareas escolares (el 9 "
      "%) y de la lectura (apenas el 3 %). Cuatro de cada diez reconocen que se duermen "
      "pasada la medianoche por mirar la pantalla, y uno de cada tres dice que \"se pone "
      "nervioso\" si pasa un día sin conexión. Sin embargo, el 71 % cree que el teléfono le "
      "ayuda a estudiar, sobre todo para buscar información y organizar trabajos en grupo. "
      "Los investigadores no piden prohibirlo: sugieren guardarlo durante las horas de "
      "clase, enseñar a usarlo para aprender y conversar del tema con las familias en las "
      "reuniones de padres."_cp}},
};

constexpr SpeedText texts[] = {
    {"VELOC2-07"_cp, "Las trajineras de Xochimilco"_cp,
     "Al sur de la Ciudad de México, donde hace siglos hubo un gran lago, todavía quedan "
     "los canales de Xochimilco. Los domingos, familias enteras llegan al embarcadero de "
     "Nativitas para subir a una trajinera, una barca larga y plana con techo de madera, "
     "pintada de colores vivos y con un nombre de mujer escrito en el arco de la entrada: "
     "Lupita, Rosario, Esperanza. El remero no usa remos, sino una vara larga que apoya en "
     "el fondo del canal para empujar la barca despacio. A los lados pasan las chinampas, "
     "esas pequeñas islas de tierra negra donde desde tiempos de los aztecas se cultivan "
     "lechugas, rábanos, flores y maíz. Entre las trajineras grandes se acercan otras más "
     "pequeñas que venden elotes con chile y limón, quesadillas recién hechas, aguas de "
     "jamaica y de horchata, y hasta macetas con nochebuenas. De pronto se oye una "
     "trompeta: es una barca con mariachis que, por unos cuantos pesos, se arrima a tocar "
     "las mañanitas a una abuela o un bolero a una pareja de novios. Al atardecer, cuando "
     "el cielo se pone anaranjado, las barcas regresan poco a poco al embarcadero y el "
     "canal se queda en silencio, con el olor de las flores flotando sobre el agua."_cp,
     232, more[0]},
    {"VELOC2-08"_cp, "Carta a mis papás"_cp,
     "Queridos papás: Les escribo desde mi cuarto en la casa de huéspedes, aquí en Puebla. "
     "Hoy se cumple un mes desde que llegué y por fin me siento un poco más en casa. Las "
     "clases en el instituto empiezan a las siete de la mañana, así que me levanto muy "
     "temprano y tomo el camión en la esquina, junto al puesto de jugos. Estudio "
     "contabilidad, inglés y computación, y la maestra de mecanografía nos pone a "
     "practicar todos los días sin mirar el teclado. Al principio me equivocaba con los "
     "acentos y con la eñe, pero la semana pasada pasé de las doscientas pulsaciones por "
     "minuto y la maestra me felicitó delante de todo el grupo. La señora de la casa "
     "cocina delicioso: los domingos prepara mole poblano y siempre me sirve doble, porque "
     "dice que estoy muy flaca. Tengo dos compañeras nuevas, una de Veracruz y otra de "
     "Tlaxcala, y los sábados caminamos juntas por el centro para ver las iglesias. Los "
     "extraño mucho, sobre todo a la hora de la cena, cuando me acuerdo de las tortillas "
     "de mi abuela y de las pláticas en el patio. Díganle a mi hermano que me cuide la "
     "bicicleta y que no se la preste a nadie. Les mando un abrazo muy fuerte y espero su "
     "carta pronto. Su hija que los quiere, Marisol."_cp,
     245, more[1]},
};

}  // namespace

// Lessons not yet written keep Spain's texts for now.
std::span<const SpeedText> america_level3_second() {
    static const auto spain = spain_level3();
    static const std::array<SpeedText, 6> all = {texts[0], texts[1], spain[8], spain[9], spain[10], spain[11]};
    return all;
}

}  // namespace korva::exercises::text_sets
