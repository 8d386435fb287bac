// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/content/text_sets.hpp"

#include "runtime/base/cp437.hpp"

namespace korva::exercises::text_sets {

namespace {

// The Americas' level 2: the same lessons, targets and lengths as Spain's,
// with their own texts in ustedes and the words of the Americas. The first
// text of each lesson narrates or describes; the further ones are the
// registers typed at work: notices, notes, receipts, news, letters, dialogue,
// instructions, a call to a meeting, an order, a quotation, chronicles.
constexpr SpeedVariant more[][2] = {
    {{"Aviso: jornada de fumigación"_cp,
      "AVISO A LOS VECINOS. El jueves 12 de marzo, la alcaldía de San Pedro Sula hará una "
      "jornada de fumigación contra el zancudo del dengue en toda la colonia. Las "
      "cuadrillas pasarán casa por casa de 7:00 a 13:00. Les pedimos dejar abiertas las "
      "puertas y las ventanas, tapar los alimentos y el agua de beber y sacar a los niños, "
      "a las personas mayores y a las mascotas mientras dure el trabajo. Después esperen "
      "una hora "
      "antes de volver a entrar. Recuerden también vaciar las llantas viejas, los floreros "
      "y los baldes con agua estancada (ahí se crían los zancudos). Gracias por su "
      "colaboración. La junta de vecinos."_cp},
     {"Mensaje del entrenador"_cp,
      "Queridos papás: El sábado 7 de marzo jugamos el primer partido del torneo de la liga "
      "infantil contra el equipo de Las Palmas. Empieza a las 9:30 en la cancha del parque Simón "
      "Bolívar, pero los niños deben llegar media hora antes para calentar. Que traigan el "
      "uniforme azul, los zapatos de fútbol, una botella de agua y una fruta. Si llueve, se "
      "juega igual. ¿Alguien puede llevar una caja de jugos para el medio tiempo? Por favor, "
      "avísenme en el grupo de mensajes. ¡Este año sí se puede! Profesor Julián Ortiz."_cp}},
    {{"Un recado para mi hermano"_cp,
      "Beto: Salí a las 8 con mi papá al taller y regresamos como a las 3. En el "
      "refrigerador "
      "te dejé arroz, frijoles y unas enchiladas (nada más hay que calentarlas 5 minutos en el "
      "microondas). Llamó tu amigo Chuy y dijo: \"Dile que el partido es mañana a las 10:00, en "
      "la cancha de siempre\". ¿Puedes sacar a pasear al perro? No ha salido en todo el día. "
      "¡Ah! No se te olvide regar las plantas del patio, que mamá se enoja. Si necesitas algo, "
      "márcame al celular. Te quiere, tu hermana Mariana."_cp},
     {"Una llamada a la farmacia"_cp,
      "\"Farmacia San Martín, buenas tardes\". \"Buenas tardes, señorita. Quería saber si tienen "
      "un jarabe infantil para la tos\". \"Sí, tenemos dos marcas. ¿Qué edad tiene el niño?\" "
      "\"Tiene 6 años y empezó a toser anoche\". \"Entonces le recomiendo el de miel y limón, "
      "que cuesta 120 pesos\". \"Perfecto. ¿Hacen entregas a domicilio?\" \"Sí, claro, si vive a "
      "menos de 20 cuadras. ¿Me da su dirección?\" \"Calle Hidalgo 245, casi esquina con "
      "Juárez\". \"En media hora se lo llevamos\". \"Muchas gracias, es usted muy amable\"."_cp}},
    {{"La cuenta del restaurante"_cp,
      "Restaurante El Norteño, avenida Balta 340, Chiclayo. Comprobante núm. 004-1287, del "
      "18 de abril de 2026. Mesa 7, atendida por el mesero Luis. Dos arroces con pato, 84 "
      "soles; un cabrito a la norteña, 46 soles; una tortilla de raya, 28 soles; dos "
      "chichas de jora, 16 soles; un pisco sour, 26 soles. Subtotal: 200 soles. Servicio "
      "(10 %): 20 soles. Total: 220 soles. Forma de pago: tarjeta de crédito. Gracias por "
      "su visita; los martes, los "
      "postres van a mitad de precio."_cp},
     {"El recibo de la colegiatura"_cp,
      "Colegio Juana de Asbaje, calle Morelos 88, Guadalajara, Jalisco. Recibo núm. 3391, del 5 "
      "de septiembre de 2026. Alumno: Diego Herrera Luna, tercero de primaria, grupo B. "
      "Conceptos: colegiatura de septiembre, 3200 pesos; cuota de materiales, 450 pesos; seguro "
      "escolar (anual), 380 pesos; taller de robótica, 600 pesos. Descuento por hermanos "
      "(10 % de la colegiatura): "
      "320 pesos. Total pagado: 4310 pesos, en efectivo. La colegiatura se paga en los primeros "
      "10 días de cada mes; después se cobra un recargo. Dudas: caja del colegio, de 8:00 a "
      "13:00."_cp}},
    {{"Noticia: abre un parque nuevo"_cp,
      "El nuevo parque de la comuna de Maipú abrirá el sábado 20 de junio, después de casi dos "
      "años de obras. El terreno, que antes era un basural, ahora tiene 12 hectáreas de pasto, "
      "juegos infantiles, una cancha de fútbol y una laguna con patos. \"Queremos que las "
      "familias tengan un lugar verde cerca de su casa\", explicó la alcaldesa durante una "
      "visita a las obras. La entrada será gratuita y el horario, de 8:00 a 21:00 todos los "
      "días. Habrá talleres de huerta para niños durante las vacaciones de invierno (cupos "
      "limitados)."_cp},
     {"Noticia: vuelve el vallenato"_cp,
      "El Festival de la Leyenda Vallenata llenará otra vez de acordeones las calles de "
      "Valledupar del 29 de abril al 2 de mayo. Este año se inscribieron 180 concursantes en las "
      "categorías de acordeón, caja, guacharaca y canción inédita. Los organizadores esperan más "
      "de 100 000 visitantes y calculan que los hoteles estarán llenos desde el fin de semana "
      "anterior. \"El vallenato es nuestra memoria\", dijo ayer el presidente de la fundación. "
      "Los conciertos en la plaza Alfonso López serán gratuitos y empezarán a las 20:00; la "
      "final tendrá entrada con boleta (a la venta desde el 1 de abril)."_cp}},
    {{"Reclamo a una aerolínea"_cp,
      "Estimados señores: El 22 de julio viajé con su aerolínea de Bogotá a Ciudad de Panamá en "
      "el vuelo 217, que salió con cuatro horas de retraso. Al llegar, mi maleta no apareció en "
      "la banda. En el mostrador me dieron un comprobante (núm. 8834) y me dijeron: \"Mañana se "
      "la llevamos al hotel\". La maleta llegó cinco días después, con una rueda rota y sin el "
      "candado. Mientras tanto tuve que comprar ropa y artículos de aseo por 190 dólares; les "
      "adjunto las facturas. Les pido que me reembolsen ese dinero y el costo de la maleta. "
      "Atentamente, Andrés Cárdenas."_cp},
     {"Carta a una maestra"_cp,
      "Querida maestra Chela: No sé si se acuerda de mí. Fui su alumna en quinto grado, en la "
      "escuela del barrio Sucre, hace ya veinte años. Le escribo porque el 30 de noviembre me "
      "gradué de ingeniera, y en la ceremonia pensé mucho en usted. Usted fue la primera persona "
      "que me dijo: \"Tú sirves para los números, no lo dudes nunca\". Mi mamá todavía guarda mi "
      "cuaderno de tareas con sus correcciones en tinta verde (y sus caritas felices). Le mando "
      "una foto de la graduación y una caja de dulces de Maracaibo. Con todo mi cariño y mi "
      "gratitud, Daniela Urdaneta."_cp}},
    {{"En la terminal de autobuses"_cp,
      "\"Buenas. ¿Me dice a qué hora sale el próximo bus para Medellín?\", preguntó la señora. \"A "
      "las 11:20, pero ya no quedan asientos\", le contestó el muchacho de la taquilla. \"El "
      "siguiente sale a la 1:40 y todavía hay varios\". \"¿Y cuánto cuesta el pasaje?\" \"Son 85 "
      "000 pesos, pero los mayores de 62 años tienen un 15 % de descuento\". \"¡Qué bueno! Yo "
      "tengo 67\". \"Entonces le queda en 72 250 pesos. ¿Ventana o pasillo?\" \"Ventana, por "
      "favor, que me encanta ver las montañas\". La señora pagó y se sentó a esperar el bus "
      "con un tinto en la mano."_cp},
     {"En la óptica"_cp,
      "\"Buenas tardes. Vengo por unos lentes nuevos, porque ya no veo bien de lejos\". \"Con "
      "gusto. ¿Trae la receta del oculista?\" \"Sí, aquí está; me la dieron el 4 de junio\". "
      "\"Perfecto. Tenemos armazones desde 900 pesos, y los cristales con antirreflejante "
      "cuestan 1500 más\". \"¿Y cuánto tardan?\" \"Unos 8 días hábiles. Si los quiere para el "
      "viernes, hay un cargo extra\". \"No, no hay prisa. ¿Le puedo dejar un anticipo?\" "
      "\"Claro. Le doy su comprobante y le avisamos por teléfono cuando estén listos\". \"¡Qué "
      "amable! Hasta luego, entonces\"."_cp}},
    {{"La olla de presión"_cp,
      "Antes de usar la olla de presión por primera vez, lávela con agua y jabón y revise que el "
      "empaque de goma esté bien puesto en la tapa. Para cocer 1 kilo de frijoles, siga estos "
      "pasos: 1) déjelos remojando desde la noche anterior; 2) póngalos en la olla con "
      "agua, sin llenarla más de dos tercios; 3) cierre la tapa hasta escuchar un clic; 4) "
      "ponga la olla a fuego alto. Cuando la válvula empiece a silbar, baje el fuego y cuente 40 "
      "minutos. No abra nunca la olla mientras tenga presión: deje que se enfríe sola (unos 15 "
      "minutos)."_cp},
     {"Cómo sembrar un aguacate"_cp,
      "Para tener un árbol de aguacate en casa no hace falta ir al vivero. Lave bien la semilla, "
      "sin quitarle la cáscara café, y clávele tres palillos a media altura. Después, siga estos "
      "pasos: 1) apóyela sobre un vaso con agua, con la parte ancha hacia abajo; 2) deje el vaso "
      "junto a una ventana, pero sin sol directo; 3) cambie el agua cada 3 días. En unas 6 "
      "semanas (a veces más) saldrán la raíz y el tallo. Cuando la planta mida 15 centímetros, "
      "pásela a una maceta con tierra y riéguela dos veces por semana. Tenga paciencia: puede "
      "tardar años en dar fruto."_cp}},
    {{"Convocatoria a la asamblea"_cp,
      "Se convoca a todos los asociados de la Cooperativa de Caficultores de Pitalito a la "
      "asamblea anual, que se realizará el sábado 14 de marzo de 2026 en el auditorio del "
      "colegio San Juan (carrera 4 # 5-32), a las 8:00 en primera convocatoria y a las 9:00 en "
      "segunda. Temas: lectura del acta anterior, informe de la cosecha de 2025, precios de "
      "compra para este año y elección de la nueva junta directiva. Quien no pueda asistir puede "
      "dar un poder por escrito a otro asociado. Al final habrá un refrigerio. ¡Los esperamos a "
      "todos! La secretaria, Rocío Ibarra."_cp},
     {"Aviso de la alberca municipal"_cp,
      "La alberca del deportivo municipal estará cerrada del 1 al 10 de agosto por limpieza y "
      "mantenimiento. Las clases de natación de esos días se repondrán los sábados de agosto, en "
      "el horario de siempre. Quienes tengan credencial vigente podrán usar sin costo la alberca "
      "del deportivo Benito Juárez (a 15 minutos en camión, ruta 8). A partir del martes "
      "11, el "
      "horario de verano será de 7:00 a 20:00. Recuerden que es obligatorio usar gorro de "
      "natación y bañarse antes de entrar al agua. ¿Tienen preguntas? Acérquense a la recepción "
      "o llamen al 33 3614 2290. ¡Felices vacaciones!"_cp}},
    {{"Noticia: llegan las ballenas"_cp,
      "La temporada de avistamiento de ballenas jorobadas empezó ayer en Bahía Solano, en el "
      "Pacífico colombiano, y durará hasta el 15 de octubre. Cada año llegan a estas aguas "
      "cálidas cientos de ballenas desde la Antártida, a más de 8000 kilómetros, para tener a "
      "sus crías. \"El año pasado vimos madres con ballenatos casi todos los días\", contó un "
      "guía de la zona. Las salidas en lancha duran unas 3 horas y cuestan 120 000 pesos por "
      "persona. Las autoridades recuerdan que está prohibido acercarse a menos de 200 metros y "
      "que cada grupo debe ir con un guía autorizado (y con chaleco salvavidas)."_cp},
     {"Noticia: la fiesta de La Tirana"_cp,
      "El pueblo de La Tirana, en pleno desierto, a unos 70 kilómetros de Iquique, recibió "
      "esta semana a más de 200 000 peregrinos para la fiesta de la Virgen del Carmen, que "
      "culmina cada año el 16 de julio. Cientos de cofradías bailaron sin descanso frente "
      "al santuario, con máscaras de diablos, trajes bordados y bandas de bronces. \"Bailo "
      "aquí desde los 8 años, como mi papá y mi abuelo\", contó un bailarín de una diablada "
      "de Arica. La municipalidad instaló puestos de salud y baños, y Carabineros controló "
      "el tránsito en la carretera. Los hoteles de Iquique estuvieron casi llenos, y muchos "
      "peregrinos durmieron en carpas."_cp}},
    {{"Pedido para la panadería"_cp,
      "Estimado señor Quiroga: Le pedimos que nos envíe, a más tardar el 30 de septiembre, la "
      "siguiente mercadería para la panadería: 20 bolsas de harina de trigo de 50 kilos, 10 "
      "bolsas de azúcar de 25 kilos, 6 cajas de levadura seca, 15 kilos de margarina y 4 bidones "
      "de aceite de girasol de 20 litros. Según su última lista de precios, el total es de 1 840 "
      "000 pesos, con un 5 % de descuento por pago en efectivo. Le agradecemos que nos confirme "
      "el día y la hora de la entrega, porque el depósito cierra a las 18:00. Saludos cordiales, "
      "Norma Benítez, Panadería La Espiga, Córdoba."_cp},
     {"Cotización para pintar la casa"_cp,
      "Estimada señora Paredes: De acuerdo con lo que platicamos en la visita del martes 12, le "
      "envío la cotización para pintar su casa. Incluye: reparación de grietas y humedad en la "
      "fachada, 2800 pesos; pintura exterior (120 metros cuadrados, dos manos), 6500 pesos; "
      "pintura de sala, comedor y tres recámaras, 5400 pesos; barniz para la puerta principal y "
      "las ventanas de madera, 1300 pesos. Total: 16 000 pesos, con materiales incluidos. El "
      "trabajo tomaría unos 8 días hábiles, si no llueve. La cotización es válida por 30 días. "
      "Atentamente, Rubén Olvera, pintor."_cp}},
    {{"En la veterinaria"_cp,
      "\"Buenas tardes, pasen. ¿Qué tiene este gatito?\", preguntó el veterinario. \"Desde "
      "hace 2 días no quiere comer y duerme todo el tiempo\", contestó la niña, con el gato en "
      "brazos. \"A ver, vamos a revisarlo. ¿Cuántos años tiene?\" \"Cumplió 3 en abril\". "
      "\"Tiene un poco de fiebre y la panza inflamada. ¿Se comió algo raro?\" \"¡La cinta de un "
      "regalo!\", dijo la mamá. \"Eso lo explica todo. Le voy a dar un jarabe cada 12 horas y, "
      "si mañana no mejora, le tomamos una radiografía\". \"Gracias, doctor. ¿Cuánto le "
      "debemos?\" \"Son 350 pesos, señora\"."_cp},
     {"En la inmobiliaria"_cp,
      "\"Buenos días. Estamos buscando un departamento en renta cerca del centro\". \"¿Para "
      "cuántas personas?\" \"Somos mi esposo, yo y dos niños de 5 y 9 años\". \"Tengo uno muy "
      "lindo en la colonia Roma: tres recámaras, dos baños, cocina integral y lugar para un "
      "auto. Está en un cuarto piso, sin elevador\". \"¿Y cuánto es la renta?\" \"Son 18 000 "
      "pesos al mes, más el mantenimiento, que son 1200\". \"¿Aceptan mascotas?\" \"Perros "
      "chicos, sí\". \"¡Qué bien! ¿Cuándo podemos verlo?\" \"Hoy mismo, a las 17:30, si les "
      "queda bien\"."_cp}},
    {{"Crónica de un juego de béisbol"_cp,
      "Los Leones del Caracas le ganaron anoche 5 a 4 a los Navegantes del Magallanes, en un "
      "juego que se decidió en el décimo inning ante más de 20 000 aficionados. Magallanes "
      "dominó casi todo el partido y llegó al noveno con dos carreras de ventaja, pero un jonrón "
      "con un corredor en base empató el marcador. \"En el banco todos sabíamos que todavía se "
      "podía\", dijo el mánager, aún emocionado. En el décimo, un doble por el jardín izquierdo "
      "trajo la carrera del triunfo. La serie sigue hoy a las 19:00 en Valencia (los boletos se "
      "venden en la taquilla del estadio)."_cp},
     {"Crónica de la Vendimia"_cp,
      "Unas 20 000 personas llenaron el sábado el teatro griego Frank Romero Day para ver el "
      "acto central de la Fiesta de la Vendimia, en Mendoza. El espectáculo, con 900 bailarines "
      "y actores, contó la historia del agua que baja de la cordillera y hace posibles las "
      "viñas. Pasada la medianoche fue elegida la nueva reina, una estudiante de 22 años de San "
      "Rafael, que dijo entre lágrimas: \"Esta corona es de todos los que trabajan en la viña\". "
      "Después, los fuegos artificiales iluminaron el cerro durante 15 minutos. El espectáculo "
      "se repite hoy y mañana (a partir de las 21:30)."_cp}},
};

// Row n pairs lesson VELOC1-n with `more[n - 1]`, so VELOC1-05 takes `more[4]`; a row inserted in
// just one table, or a repeated index, still compiles but gives lessons another lesson's further
// texts. `more` must stay declared above because these rows name it. The targets run in even steps
// from 60 to 150 over eleven gaps, rounded: the fourth is 60 + 3 * 90 / 11 = 84.5, stored as 85.
// Adjacent literals join before `_cp` applies, so the suffix on the last piece covers the whole
// text, and a piece that ends between words needs its own trailing space.
constexpr SpeedText texts[] = {
    {"VELOC1-01"_cp, "El pueblo de la sierra"_cp,
     "Cuetzalan es un pueblo de la sierra de Puebla, rodeado de cerros verdes y de niebla. Sus "
     "calles son de piedra y suben y bajan entre casas blancas con techos de teja roja. En la "
     "plaza hay una iglesia con una torre muy alta y un kiosco donde toca la banda los domingos. "
     "Muchas mujeres venden café, canela y pimienta en el mercado, y algunas llevan blusas "
     "bordadas a mano. Por la tarde llueve casi siempre, y entonces la gente se refugia en los "
     "portales a tomar un café de olla. Cuando vuelve a salir el sol, las montañas parecen "
     "recién lavadas."_cp,
     60, more[0]},
    {"VELOC1-02"_cp, "El tianguis del domingo"_cp,
     "Los domingos mi mamá y yo vamos al tianguis que se pone en la calle de atrás de la casa. "
     "Desde muy temprano los vendedores arman sus puestos con lonas de colores, y el olor a "
     "tortillas recién hechas llena toda la cuadra. Primero compramos jitomates, chiles y "
     "aguacates con doña Lupe, que siempre nos regala un puño de limones. Después pasamos por el "
     "puesto de las frutas, donde hay mangos, guayabas y mameyes. Antes de regresar nos sentamos "
     "a comer quesadillas de flor de calabaza con un agua de horchata."_cp,
     68, more[1]},
    {"VELOC1-03"_cp, "Los palafitos de Chiloé"_cp,
     "Castro está en la Isla Grande de Chiloé, en el sur de Chile. A la orilla del mar se "
     "levantan los palafitos, casas de madera construidas sobre pilotes. Por delante dan a "
     "la calle y por detrás miran al agua. Cuando sube la marea, el mar pasa por debajo de "
     "las casas; cuando baja, los botes quedan sobre el barro. Las paredes están cubiertas "
     "de tejuelas pintadas de colores fuertes. En la plaza hay una iglesia de madera "
     "amarilla y morada. Aquí llueve casi todo el año, pero en cada casa hay una estufa a "
     "leña encendida y una tetera lista para el mate."_cp,
     76, more[2]},
    {"VELOC1-04"_cp, "Aprender a manejar"_cp,
     "El verano pasado mi tío Ramiro me enseñó a manejar en su camioneta vieja. Practicábamos "
     "los domingos temprano en el estacionamiento del estadio, cuando no había nadie. Al "
     "principio se me apagaba el motor cada vez que soltaba el pedal del embrague, y yo me ponía "
     "rojo de vergüenza. Mi tío, muy tranquilo, me decía que nadie nace sabiendo. Poco a poco "
     "aprendí a arrancar en subida, a mirar los espejos y a estacionarme en reversa entre dos "
     "conos. En octubre pasé el examen a la primera. Todavía guardo la licencia en la cartera "
     "como si fuera un trofeo."_cp,
     85, more[3]},
    {"VELOC1-05"_cp, "Carta desde Buenos Aires"_cp,
     "Querido Pablo: Por fin tengo un rato para escribirte. Ya llevo un mes en Buenos Aires y "
     "todavía me sorprende todo. Vivo en un departamento chiquito en Almagro, a dos cuadras del "
     "subte, con una chica de Rosario que estudia medicina. Las clases en la facultad son muy "
     "exigentes, pero los profesores tienen mucha paciencia con los extranjeros. Los domingos "
     "vamos a la feria de San Telmo y comemos empanadas en la calle. Extraño los tacos de la "
     "esquina y nuestras pláticas en la azotea. Escríbeme pronto y cuéntame cómo te va en la "
     "oficina. Un abrazo grande, Valeria."_cp,
     93, more[4]},
    {"VELOC1-06"_cp, "El pronóstico para mañana"_cp,
     "De acuerdo con el Servicio Meteorológico Nacional, mañana un frente frío entrará por el "
     "norte del país y traerá cambios importantes. En Chihuahua y Coahuila las temperaturas "
     "bajarán hasta cinco grados bajo cero de madrugada, con posibles nevadas en las partes "
     "altas de la sierra. En el golfo de México soplará viento del norte con rachas fuertes, "
     "sobre todo en el puerto de Veracruz. En el centro, el cielo estará despejado por la "
     "mañana, pero por la tarde habrá lluvias aisladas. Se recomienda abrigarse bien y no dejar "
     "a las mascotas afuera."_cp,
     101, more[5]},
    {"VELOC1-07"_cp, "Arepas de queso"_cp,
     "Para ocho arepas medianas se necesitan dos tazas de harina de maíz precocida, dos tazas y "
     "media de agua tibia, una cucharadita de sal y un poco de aceite. Primero se disuelve la "
     "sal en el agua y se agrega la harina poco a poco, mientras se amasa con las manos. Cuando "
     "la masa está suave y ya no se pega a los dedos, se deja reposar cinco minutos. Después se "
     "forman bolitas, se aplastan entre las palmas y se cocinan en un budare o en una sartén "
     "caliente, unos seis minutos por lado. Se abren con un cuchillo y se rellenan con queso "
     "blanco."_cp,
     109, more[6]},
    {"VELOC1-08"_cp, "La casa de la cultura"_cp,
     "La casa de la cultura del barrio ocupa una vieja estación de tren abandonada. Los vecinos "
     "la limpiaron, pintaron las paredes de colores y consiguieron libros, sillas y un piano "
     "usado. Hoy tiene una biblioteca pequeña, un salón de baile, un taller de pintura y un "
     "patio con árboles de mango donde los niños hacen la tarea. Los miércoles hay clases "
     "gratuitas de guitarra, y los viernes por la noche se proyectan películas en una pared "
     "blanca. Los abuelos juegan dominó, los jóvenes ensayan teatro y todos cuidan el lugar como "
     "si fuera su propia casa."_cp,
     117, more[7]},
    {"VELOC1-09"_cp, "La finca de los abuelos"_cp,
     "Mis abuelos tienen una finca cafetera en las montañas de Caldas, a una hora de Manizales. "
     "La casa es de bahareque, con corredores anchos llenos de helechos. Alrededor crecen los "
     "cafetos a la sombra de los plátanos, y más abajo corre una quebrada de agua fría. En época "
     "de cosecha llegan recolectores de otros pueblos, y desde temprano se oye el ruido de la "
     "despulpadora. Mi abuela prepara el desayuno para todos: arepas, huevos revueltos y "
     "chocolate caliente. Por la tarde se extiende el café al sol para que se seque, y el olor "
     "llega hasta el camino."_cp,
     125, more[8]},
    {"VELOC1-10"_cp, "La noche del apagón"_cp,
     "Anoche se fue la luz en todo el barrio justo cuando empezaba la telenovela. Primero se oyó "
     "un silencio raro, sin refrigeradores ni ventiladores, y después los gritos de los niños en "
     "la calle. Mi papá buscó a tientas las velas en el cajón de la cocina, y mi hermana alumbró "
     "con la linterna del celular hasta que se le acabó la batería. Como hacía mucho calor, "
     "sacamos las sillas frente a la casa y nos sentamos con los vecinos a contar historias de "
     "espantos. Cuando volvió la luz, casi a medianoche, a nadie le dieron ganas de meterse a "
     "dormir."_cp,
     134, more[9]},
    {"VELOC1-11"_cp, "El tren del Valle Sagrado"_cp,
     "El tren que va de Cusco a Aguas Calientes sale temprano, cuando todavía hace frío, y baja "
     "durante casi cuatro horas por el valle del río Urubamba. Los vagones tienen ventanas en el "
     "techo, y por ellas se ven las montañas nevadas y los andenes de piedra que construyeron "
     "los incas. En el camino aparecen pueblos pequeños, campos de maíz, vacas y niños que "
     "saludan con la mano. Los pasajeros toman mate de coca y sacan fotos sin parar. Cuando el "
     "tren llega al fondo del valle, el aire se vuelve húmedo y caliente, y la selva empieza a "
     "cubrirlo todo."_cp,
     142, more[10]},
    {"VELOC1-12"_cp, "El Día de Muertos"_cp,
     "A finales de octubre, en casa de mi abuela empiezan los preparativos del Día de Muertos. "
     "Entre todos armamos un altar de tres niveles en la sala, con un mantel blanco, papel "
     "picado de colores y muchas flores de cempasúchil. Ponemos las fotos de los abuelos, de los "
     "tíos y hasta del perro que tuvimos de niños, y al lado, lo que más les gustaba: mole, "
     "tamales, pan de muerto, fruta, una cerveza y un cigarro. La noche del 1 de noviembre vamos "
     "al panteón con velas y comida. Dicen que esa noche los muertos regresan a visitarnos, y "
     "nadie quiere perdérselo."_cp,
     150, more[11]},
};

}  // namespace

// The span takes its length from the array type, twelve here, so a row added to `texts` reaches
// callers with no count to update. It views the table instead of copying it, and stays valid for
// the whole run because a namespace-scope array has static storage. Being constexpr, the table is
// initialised before any dynamic initialisation, so this may be called even from another file's
// static initialiser. Elements come in table order, with VELOC1-01 at index 0, and are const, so a
// caller that wants to alter a text needs its own copy.
std::span<const SpeedText> america_level2() { return texts; }

}  // namespace korva::exercises::text_sets
