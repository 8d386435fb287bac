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
      "Guadalajara, Jalisco, 19 de octubre de 2026. Licenciada Leticia Ramos, "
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
    {{"Acta de la comisión del club"_cp,
      "Acta 214 de la comisión directiva del Club Alberdi, de Rosario, celebrada el martes "
      "3 de marzo de 2026 a las 20:00 en la sede. Están presentes 9 de los 11 miembros de "
      "la comisión (dos faltan con aviso). Preside el señor Osvaldo Ferreyra y actúa como "
      "secretaria la señora Mónica Benítez. Primer punto: el tesorero informa que el club "
      "tiene 1240 socios con la cuota al día, un 9 % más que el año pasado, y que la cuota "
      "social seguirá en 9000 pesos por mes hasta junio. Segundo punto: se aprueba por 7 "
      "votos contra 2 un presupuesto de 2 300 000 pesos para cambiar el techo del gimnasio; "
      "la obra se hará en abril, con un subsidio municipal. Tercer punto: se resuelve abrir "
      "una escuelita de básquet para chicos de 6 a 12 años, los sábados de 9:00 a 11:00. "
      "Varios: la secretaria lee una nota de los vecinos de la cuadra, que piden que los "
      "micros de los equipos visitantes no estacionen sobre la vereda, porque \"los chicos "
      "no pueden pasar con las bicicletas\". Se acuerda hablar con la municipalidad. Siendo "
      "las 22:10, se levanta la sesión y firman los presentes."_cp},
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
    {{"Noticia: la Feria de las Flores"_cp,
      "Medellín celebrará del 1 al 10 de agosto una nueva edición de la Feria de las "
      "Flores, la fiesta más importante de la ciudad, que este año espera recibir a más de "
      "100 000 visitantes de fuera de Antioquia. El acto central será, como siempre, el "
      "desfile de silleteros del último domingo, que saldrá a las 14:00 de la avenida "
      "Regional y recorrerá unos 2 kilómetros ante miles de personas. Participarán cerca de "
      "500 campesinos del corregimiento de Santa Elena, que cargarán en la espalda silletas "
      "de flores de hasta 70 kilos. \"Mi abuelo bajaba las flores a pie para venderlas en la "
      "plaza; hoy nosotros las bajamos para que el mundo las vea\", contó ayer una de las "
      "silleteras más jóvenes. La programación incluye además conciertos gratuitos en "
      "varios parques, el desfile de autos clásicos y antiguos (con más de 300 carros) y el "
      "festival de orquestas. La Alcaldía recomienda usar el metro y el metrocable durante "
      "la feria, porque varias calles del centro estarán cerradas al tránsito desde las "
      "6:00."_cp},
     {"Noticia: la vendimia en Mendoza"_cp,
      "La cosecha de uva de este año en Mendoza será más corta que la anterior, pero de muy "
      "buena calidad, según el informe que presentó ayer el Instituto Nacional de "
      "Vitivinicultura. Las bodegas de la provincia calculan que recibirán unos 1500 "
      "millones de kilos de uva, un 8 % menos que en 2025, sobre todo por las heladas de "
      "octubre y el granizo que cayó en el Valle de Uco a fines de enero. \"Perdimos casi la "
      "mitad de los racimos en una tarde, pero lo que quedó es excelente\", explicó un "
      "productor de Tupungato que trabaja la misma finca desde hace 35 años. Mientras "
      "tanto, la ciudad ya se prepara para la Fiesta Nacional de la Vendimia, que tendrá su "
      "acto central el sábado 7 de marzo en el teatro griego Frank Romero Day, con lugar "
      "para unas 20 000 personas. Antes habrá dos desfiles por el centro (la Vía Blanca de "
      "las Reinas y el Carrusel), con carros alegóricos de los 18 departamentos de la "
      "provincia. Las entradas se venderán desde el lunes en las boleterías del teatro y "
      "por internet."_cp}},
    {{"Factura del taller mecánico"_cp,
      "Taller Mecánico Hermanos Salinas, avenida Coyoacán 1450, colonia Del Valle, Ciudad "
      "de México. Factura número 2026-0457. Fecha: 18 de mayo de 2026. Cliente: Transportes "
      "Rivera y Asociados, avenida Juárez 615, Puebla. Vehículo: camioneta modelo 2019, "
      "placas TXR-482-B, con 86 400 kilómetros. Servicio 1: cambio de aceite y filtro, 1200 "
      "pesos. Servicio 2: cambio de balatas delanteras y rectificado de discos, 2800 pesos. "
      "Servicio 3: revisión del sistema eléctrico (2 horas de mano de obra a 450 pesos), "
      "900 pesos. Servicio 4: alineación y balanceo de las cuatro llantas, 700 pesos. "
      "Subtotal: 5600 pesos. IVA (16 %): 896 pesos. Total: 6496 pesos. Forma de pago: "
      "transferencia bancaria o tarjeta, dentro de los 15 días siguientes a la fecha de "
      "esta factura. La garantía de las reparaciones es de 3 meses o 5000 kilómetros, y no "
      "cubre choques ni daños por mal uso. El cliente dejó la camioneta el 16 de mayo a las "
      "9:00 y pasó por ella el 18 a las 17:30. Nota del mecánico: \"Conviene cambiar la "
      "batería antes de la temporada de lluvias\". Gracias por su preferencia."_cp},
     {"Cotización de una mudanza"_cp,
      "Mudanzas Cordillera Limitada, avenida Vicuña Mackenna 3200, Santiago. Cotización "
      "número 781, válida hasta el 30 de junio de 2026. Señora Carolina Fuentes: De acuerdo "
      "con la visita que hicimos a su departamento el lunes 8 de junio, le enviamos el "
      "valor de la mudanza desde Ñuñoa hasta Viña del Mar (unos 120 kilómetros). El "
      "servicio incluye un camión de 30 metros cúbicos con chofer y 3 ayudantes; el "
      "embalaje de la loza, los libros y los cuadros en cajas de cartón reforzado (unas 45 "
      "cajas); el desarme y armado de 2 camas, un clóset y el comedor, y el traslado del "
      "refrigerador, la lavadora y el piano, que necesita un equipo especial. Valor total: "
      "890 000 pesos, IVA incluido. Forma de pago: un 30 % al confirmar la fecha y el resto "
      "el mismo día de la mudanza, antes de descargar. El seguro cubre daños hasta por 5 "
      "millones de pesos; las joyas, el dinero y los documentos deben viajar con usted. La "
      "carga comenzará a las 8:00 y calculamos llegar a destino cerca de las 15:00. Si "
      "tiene preguntas, llámenos al 2 2345 6789. Saludos cordiales, Jorge Muñoz, jefe de "
      "ventas."_cp}},
    {{"En la taquilla de la terminal"_cp,
      "\"Buenas tardes. ¿Me da un boleto para Oaxaca, por favor?\" \"¿Para hoy?\", preguntó la "
      "señorita de la taquilla sin levantar la vista. \"Sí, en el primer camión que salga\". "
      "\"El de las 18:30 ya está lleno. Tengo lugar en el de las 21:00, que llega a las 6:00 "
      "de la mañana\". \"¿Y no hay nada antes?\" \"Hay uno de otra línea a las 19:15, pero hace "
      "escala en Puebla y tarda dos horas más\". Andrés miró el reloj de la terminal y "
      "suspiró. \"Bueno, deme el de las nueve. ¿Cuánto cuesta?\" \"Son 980 pesos el sencillo. "
      "Si compra el redondo, le sale en 1760, y tiene 30 días para regresar\". \"Mejor el "
      "redondo, porque vuelvo el 3 de noviembre, después del Día de Muertos\". \"¿Ventanilla "
      "o pasillo?\" \"Ventanilla, por favor, del lado derecho\". \"Le queda el asiento 14. "
      "¿Trae equipaje para documentar?\" \"Solo esta maleta y una mochila\". \"La maleta va "
      "abajo; la mochila la puede subir con usted. Aquí tiene su boleto y el comprobante de "
      "la maleta (no lo pierda, porque se lo piden al llegar)\". \"¡Muchas gracias!\" \"A "
      "usted. Que tenga buen viaje\". Andrés guardó el boleto en la cartera y salió a buscar "
      "unos tacos para la cena."_cp},
     {"Una comida en Miraflores"_cp,
      "\"Buenas tardes, bienvenidos. ¿Mesa para dos?\" \"Para tres, por favor; mi hermana "
      "llega en diez minutos\". El mesero los llevó a una mesa junto a la ventana, desde la "
      "que se veía el malecón de Miraflores, y les dejó la carta. \"¿Qué nos recomienda?\", "
      "preguntó Lucía. \"El ceviche de corvina es la especialidad de la casa. También "
      "tenemos lomo saltado, ají de gallina y causa limeña\". \"¿El ceviche es muy picante?\" "
      "\"Un poco, pero puedo pedir que le pongan menos ají\". \"Entonces un ceviche con poco "
      "ají y un lomo saltado con papas fritas\". \"¿Y para tomar?\" \"Una jarra de chicha "
      "morada y un jugo de maracuyá sin azúcar\". \"Perfecto. Les aviso que la cocina cierra "
      "a las 16:30, por si quieren pedir algo más\". La hermana llegó justo cuando servían "
      "los platos (había perdido el bus en la avenida Larco) y pidió una causa. Al final "
      "compartieron un suspiro a la limeña. \"¡Qué rico estaba todo!\", dijo Lucía. \"¿Nos "
      "trae la cuenta, por favor?\" \"Claro. Son 186 soles; la propina no está incluida\". "
      "Dejaron 20 soles de propina y salieron a caminar por el malecón mientras se ponía el "
      "sol."_cp}},
    {{"Aviso a los residentes"_cp,
      "Señores residentes: La Junta de Condominio del edificio Altamira Plaza, en Caracas, "
      "les informa que del lunes 5 al viernes 16 de octubre se harán trabajos de "
      "mantenimiento en los ascensores y en el tanque de agua. Durante esos días funcionará "
      "un solo ascensor, de 6:00 a 22:00, y se suspenderá el servicio de agua de 9:00 a "
      "13:00, por lo que les recomendamos llenar sus baldes y botellas la noche anterior. "
      "Les pedimos también que no dejen bolsas de basura en los pasillos ni en las "
      "escaleras: el camión del aseo pasa los martes, jueves y sábados, y las bolsas deben "
      "bajarse al depósito antes de las 20:00. En cuanto al estacionamiento, recuerden que "
      "cada apartamento tiene asignado un solo puesto (los de visitantes están marcados en "
      "amarillo) y que está prohibido lavar los carros en el sótano. La cuota de condominio "
      "de este mes será de 45 dólares por apartamento, e incluye una cuota especial para la "
      "pintura de la fachada, aprobada en la asamblea del 14 de septiembre. Para "
      "emergencias, llamen al conserje, el señor Ramón Figueroa, a cualquier hora. Gracias "
      "a todos por su comprensión. La Junta de Condominio."_cp},
     {"Reglamento de la biblioteca"_cp,
      "Reglamento de uso de la Biblioteca Pública Municipal de Heredia, Costa Rica. "
      "Artículo 1: la biblioteca abre de lunes a viernes de 8:00 a 19:00 y los sábados de "
      "9:00 a 14:00; cierra los domingos y los días feriados. Artículo 2: para sacar libros "
      "en préstamo es necesario tener el carné de lector, que se tramita gratis en el "
      "mostrador con la cédula de identidad y un recibo de luz o de agua. Artículo 3: cada "
      "lector puede llevarse hasta 3 libros durante 15 días. Artículo 4: quien devuelva un "
      "libro con retraso pagará una multa de 200 colones por día y por libro; quien lo "
      "pierda o lo dañe deberá reponerlo. Artículo 5: en las salas de lectura se guarda "
      "silencio; los celulares deben estar en modo silencioso y las llamadas se hacen en el "
      "vestíbulo. Artículo 6: no se permite comer ni beber en las salas (salvo agua en "
      "botella cerrada). Artículo 7: las computadoras de la sala digital se usan por turnos "
      "de 1 hora, que se reservan en la recepción. Artículo 8: los menores de 10 años deben "
      "venir acompañados por una persona adulta. ¡Bienvenidos a su biblioteca!"_cp}},
};

// Six rows match the six rows of `more`, with VELOC2-01 on `more[0]` and VELOC2-06 on `more[5]`;
// keep both tables in step when a lesson is moved, since a wrong but existing index compiles. The
// targets start at 150, where level 2 ends, and rise by about 150 / 11 = 13.6 a lesson, rounded:
// the third is 150 + 27.3, stored as 177, and the fifth 150 + 54.5, stored as 205. That is why the
// gaps alternate between 13 and 14. A quotation mark inside a text must stay escaped, or it ends
// the literal early.
constexpr SpeedText texts[] = {
    {"VELOC2-01"_cp, "Las alfareras de barro negro"_cp,
     "Cuentan en San Bartolo Coyotepec, un pueblo a poca distancia de la ciudad de Oaxaca, "
     "que durante siglos el barro de la región salía de los hornos de un color gris "
     "apagado y servía solo para hacer cántaros de agua y ollas para el mezcal. Los "
     "cántaros se vendían en los mercados de los valles, y nadie pensaba que pudieran ser "
     "otra cosa que útiles. Un día, una alfarera del pueblo descubrió que, si pulía las "
     "piezas con una piedra de cuarzo antes de que el barro se secara del todo y las cocía "
     "a menor temperatura, salían negras y brillantes como el vidrio. Al principio los "
     "vecinos "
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
     "doce niños de todas las edades y varias madres con mantas de colores que le "
     "ofrecieron una taza de mate de coca y papas sancochadas. Los más pequeños solo "
     "hablaban quechua, y Rosa comprendió enseguida que ella también tendría mucho que "
     "aprender. Aquella primera semana enseñó las vocales con canciones, contó la historia "
     "de los ríos que bajan hacia la selva y aprendió los nombres de las montañas que "
     "rodeaban la comunidad. Por las tardes, cuando los niños volvían a sus casas, "
     "preparaba las clases del día siguiente a la luz de una lámpara. Hoy, muchos años "
     "después, algunos de aquellos alumnos son maestros, y uno de ellos enseña en la misma "
     "aula."_cp,
     164, more[1]},
    {"VELOC2-03"_cp, "Río abajo desde Iquitos"_cp,
     "El verano pasado, mi hermano y yo cumplimos por fin un viejo sueño: bajar por el "
     "Amazonas desde Iquitos hasta la frontera con Colombia y Brasil. Compramos los "
     "boletos en el puerto una tarde de calor húmedo y, al día siguiente, antes del "
     "amanecer, subimos a un barco de carga que también llevaba pasajeros. En la cubierta "
     "de arriba colgamos nuestras hamacas entre las de familias enteras, comerciantes y "
     "soldados. Abajo viajaban plátanos, sacos de arroz, gallinas, motores fuera de borda "
     "y hasta una moto envuelta en plástico. El río era tan ancho que a veces no se veía "
     "la otra orilla. Por las mañanas nos despertaban los gritos de los loros y el olor "
     "del café que preparaba la cocinera; al mediodía comíamos arroz con pescado y plátano "
     "frito, y por las tardes mirábamos la lluvia avanzar sobre el agua como una cortina "
     "gris. En cada pueblo el barco se detenía, bajaban y subían cajas, y los niños "
     "corrían por la orilla ofreciendo frutas que no conocíamos. Cuando llegamos a Santa "
     "Rosa, con la piel quemada y el cuerpo cansado, sentimos que el río nos había "
     "enseñado a esperar sin prisa."_cp,
     177, more[2]},
    {"VELOC2-04"_cp, "La costurera de la cuadra"_cp,
     "En una esquina del barrio de Boedo, entre una verdulería y un kiosco de diarios, hay "
     "una puerta angosta con un cartel pintado a mano que dice solamente \"Arreglos\". "
     "Detrás trabaja doña Elvira, la costurera de la cuadra, que lleva toda la vida "
     "cosiendo para los vecinos. El local es pequeño y está lleno de telas dobladas, "
     "carretes de hilo de todos los colores y sacos colgados de perchas que esperan su "
     "turno. En el centro hay una máquina de coser antigua que perteneció a su madre y que "
     "todavía funciona con un pedal. Doña Elvira hace dobladillos, cambia cierres, angosta "
     "pantalones y agranda "
     "vestidos de fiesta cuando alguien engorda antes de un casamiento. A veces le traen "
     "trabajos más delicados: el vestido de primera comunión de una abuela, que ahora "
     "usará su nieta, o el saco de un padre que ya no está. Ella los recibe con cuidado, "
     "los mira bien y promete tenerlos listos para el viernes. Mientras cose, escucha la "
     "radio y conversa con quien entre, porque dice que las manos trabajan mejor cuando la "
     "cabeza está tranquila. Los chicos del barrio le llevan mate y medialunas, y ella, a "
     "cambio, les cose los botones de los guardapolvos sin cobrarles nada."_cp,
     191, more[3]},
    {"VELOC2-05"_cp, "Valparaíso y sus cerros"_cp,
     "Valparaíso mira al océano Pacífico desde una bahía abierta y sube por decenas de "
     "cerros que bajan casi verticales hacia el mar. Abajo, en el plan, están el puerto, "
     "los bancos antiguos y el ruido de las micros; arriba, las casas se cuelgan de las "
     "laderas como si fueran a caerse, pintadas de amarillo, azul, verde y rojo. Durante "
     "mucho tiempo fue el puerto más importante de la costa, adonde llegaban los barcos "
     "que cruzaban el estrecho de Magallanes, y de esa época quedan los edificios de "
     "piedra, las iglesias y los viejos ascensores. Estos ascensores son en realidad "
     "funiculares: cabinas de madera que suben y bajan por rieles muy inclinados y que "
     "todavía llevan a los vecinos hasta sus casas. Quien llega por primera vez se pierde "
     "en las escaleras y los pasajes, pero siempre acaba saliendo a un mirador desde el "
     "que se ve la bahía entera, con las grúas del puerto y los barcos esperando su turno. "
     "Los muros están cubiertos de murales, y en cada esquina aparece un gato dormido al "
     "sol. Por la noche, cuando se encienden las luces de los cerros, la ciudad parece un "
     "anfiteatro que mira al mar, y se entiende por qué tantos poetas decidieron vivir "
     "aquí."_cp,
     205, more[4]},
    {"VELOC2-06"_cp, "El mercado de Paloquemao"_cp,
     "La plaza de mercado de Paloquemao, en Bogotá, abre cuando todavía es de noche, y a "
     "esa hora ya huele a café, a tierra mojada y a flores recién cortadas. Afuera, bajo "
     "los techos de lona, los floristas descargan camiones llenos de rosas, claveles, "
     "girasoles y lirios que llegan de la sabana, y los dueños de las floristerías "
     "discuten precios con una taza de tinto en la mano. Adentro, los pasillos se ordenan "
     "por colores: a un lado, montañas de papas de todas las clases, mazorcas, yucas y "
     "plátanos; al otro, las frutas que sorprenden a los visitantes, como el lulo, la "
     "guanábana, la pitahaya, la uchuva y el maracuyá. Las vendedoras conocen a sus "
     "clientes de toda la vida, les guardan los mejores aguacates y les regalan una fresa "
     "para que prueben lo dulce que está. Hay puestos de carne, de pescado y de quesos "
     "envueltos en hojas de plátano. Al fondo, en las cocinas, se sirven desayunos de "
     "caldo de costilla, changua con pan, tamales y jugo de naranja recién exprimido. Los "
     "domingos llegan familias enteras que vienen más a pasear que a comprar, y nadie se "
     "va sin una bolsa de frutas y un ramo de flores para la mesa."_cp,
     218, more[5]},
};

}  // namespace

// Gives a read-only view of this half alone: six elements, VELOC2-01 at index 0 to VELOC2-06 at
// index 5, so an index here is not a position in the whole of level 3. The length follows the
// array, and the view stays valid for the whole run because `texts` has static storage. `texts`
// and `more` can share their names with the level 2 tables in the same namespace because each pair
// sits in an unnamed namespace, private to its own source file; moved out of it, the constexpr
// arrays would still have internal linkage, but could clash with same-named declarations from a
// header.
std::span<const SpeedText> america_level3_first() { return texts; }

}  // namespace korva::exercises::text_sets
