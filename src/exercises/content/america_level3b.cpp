// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The Americas' level-3 texts, second half (VELOC2-07 .. VELOC2-12): the
// hardest pieces of the course, in the registers of work (reviews, reports,
// interviews, a contract, minutes, letters with an invoice) as a student from
// Mexico, Colombia, Peru, Chile or Argentina reads them.
#include "exercises/content/text_sets.hpp"
#include "runtime/base/cp437.hpp"

namespace korva::exercises::text_sets {

namespace {

// Row i belongs to texts[i] below purely by position: more[0] goes with VELOC2-07 and more[5] with
// VELOC2-12, so inserting or reordering a row re-pairs the readings silently. The inner bound
// fixes two per row; a third is a compile error. Adjacent literals are joined before _cp applies,
// so one suffix on the last fragment covers the whole text, and each fragment must carry its own
// trailing space. Figures inside the prose depend on each other: the invoice adds 17 500 + 12 000
// + 9000 = 38 500, 16 % is 6160, total 44 660; the claim has 18 + 25 = 43 boxes, times 30 000 = 1
// 290 000.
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
      "Informe de la gerencia comercial, de enero a junio de 2026. La cadena Café del "
      "Parque, con nueve locales en Bogotá y dos en Medellín, vendió 3800 millones de "
      "pesos, un 12 % por encima del primer semestre de 2025. El crecimiento vino sobre "
      "todo de los pedidos a domicilio por aplicación, que pasaron del 15 % al 24 % del "
      "total y se dispararon en los meses de lluvia (abril y mayo). Los locales de "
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
    {{"Entrevista a una maestra rural"_cp,
      "Hilda Mamani enseña desde hace 22 años en una escuela de una sola aula, a 3800 "
      "metros de altura, cerca de Puno. ¿Cuántos alumnos tiene este año? \"Dieciocho, de "
      "primero a sexto grado, todos juntos. Mientras los pequeños aprenden a leer, los "
      "grandes resuelven problemas de matemáticas, y luego al revés\". ¿Cómo llegan a la "
      "escuela? \"Caminando. Algunos tardan más de una hora y salen de su casa a las 5:30, "
      "cuando todavía hiela. Por eso lo primero que hacemos es tomar juntos un desayuno "
      "caliente\". ¿En qué idioma da las clases? \"En quechua y en castellano. Los niños "
      "hablan quechua en su casa, y me parece muy importante que no lo pierdan. Aprender en "
      "dos idiomas es una riqueza, no un problema\". ¿Qué es lo más difícil? Se queda "
      "pensando. \"Despedirme de los que terminan sexto. Muchos tienen que irse a Juliaca o "
      "a Arequipa para seguir estudiando, y algunos ya no vuelven\". ¿Y lo más bonito? "
      "\"Cuando un niño lee su primer cuento en voz alta y todos aplauden. ¡Eso no tiene "
      "precio!\" El 6 de julio, Día del Maestro en el Perú, la comunidad le prepara un "
      "homenaje en la plaza, con música de sikuris y una pachamanca para 200 invitados."_cp},
     {"Entrevista a un taquero"_cp,
      "Don Rigoberto Sánchez vende tacos al pastor en la misma esquina de la colonia Roma "
      "desde 1994. ¿A qué hora empieza su día? \"A las 6:00 voy al mercado por la carne, la "
      "piña y la cebolla. Luego marino la carne con chiles, achiote y especias, y la dejo "
      "reposar toda la tarde. El puesto abre a las 19:00 y cerramos cuando se acaba todo, "
      "casi siempre pasada la medianoche\". ¿Cuántos tacos vende en una noche? \"Entre "
      "semana, unos 800. Los viernes de quincena, o cuando juega la selección, he llegado a "
      "vender más de 2000\". ¿Qué lleva un buen taco al pastor? Señala el trompo que gira "
      "junto al fuego. \"Carne bien marinada, tortilla de maíz recién hecha, un pedacito de "
      "piña y una salsa que pique lo justo. El que le pone de más es porque no confía en su "
      "carne\". ¿Ha pensado en abrir un restaurante? \"Muchas veces. Pero aquí conozco a "
      "todos: al doctor que viene después de su guardia, a los estudiantes que cuentan las "
      "monedas, a las familias de los domingos. Un local con mesas y meseros sería otra "
      "cosa\". ¿Y quién seguirá con el negocio? \"Mi hija Fernanda, que estudió "
      "administración y ya me lleva las cuentas. ¡Ella sí va a hacer crecer esto!\" La "
      "orden de cinco tacos cuesta 75 pesos (con refresco, 95)."_cp}},
    {{"Contrato de arrendamiento"_cp,
      "En la ciudad de Guadalajara, Jalisco, a 1 de agosto de 2026, comparecen por una "
      "parte el señor Ernesto Valdivia Ruiz, en lo sucesivo el arrendador, y por la otra la "
      "señora Paula Andrea Ríos Mejía, en lo sucesivo la arrendataria, ambos mayores de "
      "edad, y celebran este contrato conforme a las siguientes cláusulas. Primera: el "
      "arrendador da en arrendamiento el departamento 302 del edificio ubicado en la "
      "avenida Chapultepec número 1450, colonia Americana, de 68 metros cuadrados, con dos "
      "recámaras, cocina integral, un baño completo y un cajón de estacionamiento. Segunda: "
      "la vigencia será de un año, del 1 de agosto de 2026 al 31 de julio de 2027; "
      "cualquier renovación deberá pactarse por escrito con 30 días de anticipación. "
      "Tercera: la renta mensual será de $14 000 (catorce mil pesos), pagaderos por mes "
      "adelantado en los primeros cinco días mediante transferencia bancaria. Cuarta: a la "
      "firma, la arrendataria entrega un depósito igual a un mes de renta, que recuperará "
      "al desocupar el inmueble si no hay daños ni adeudos. Quinta: la luz, el gas y el "
      "internet los paga la arrendataria; las cuotas del condominio y el predial, el "
      "arrendador. Sexta: queda prohibido subarrendar. Leído el presente, las partes lo "
      "firman por duplicado."_cp},
     {"Póliza de garantía"_cp,
      "Póliza de garantía. Gracias por elegir este refrigerador. El fabricante responde por "
      "él durante 12 meses en todas sus piezas y mano de obra, y durante 5 años en el "
      "compresor, contados desde el día en que lo compró; guarde su factura o su "
      "comprobante de pago, porque se los pedirán. Primera: dentro de ese plazo, cualquier "
      "centro de servicio autorizado arreglará sin costo para usted las fallas de fábrica, "
      "y si el arreglo resulta imposible, le entregará un aparato nuevo del mismo modelo o "
      "de uno equivalente. Segunda: quedan fuera de esta póliza los desperfectos que se "
      "deban a un mal trato, a una mudanza, a un cambio de voltaje (el equipo trabaja a 127 "
      "V y 60 Hz) o a la intervención de un técnico no autorizado. Tercera: tampoco se "
      "incluyen los focos, los empaques de la puerta ni los filtros de agua, que se cambian "
      "de vez en cuando. Cuarta: para hacer válida la garantía, llame sin costo al 800 123 "
      "4567, de lunes a sábado, de 8:00 a 20:00, o escriba a servicio@polarhogar.com.mx con "
      "su nombre, su dirección y una foto de la etiqueta que está dentro del aparato (allí "
      "aparecen el modelo y la serie). El técnico lo visitará en su casa, y la reparación "
      "no tardará más de 30 días naturales."_cp}},
    {{"Acta de la asamblea de condóminos"_cp,
      "Acta de la asamblea ordinaria de condóminos del edificio Los Fresnos, en Coyoacán, "
      "Ciudad de México, celebrada el 14 de marzo de 2026 en el salón de usos múltiples. "
      "Siendo las 19:30, con la asistencia de 26 de los 40 propietarios (el 65 %), la "
      "administradora, licenciada Verónica Trejo, declara abierta la sesión y da lectura al "
      "orden del día. Primero: se aprueba por unanimidad el acta de la asamblea anterior. "
      "Segundo: la administradora presenta el estado de cuenta del año; las cuotas sumaron "
      "$624 000 y los gastos, $587 000, de modo que queda un saldo a favor de $37 000. Tres "
      "departamentos deben más de seis meses de mantenimiento, y se acuerda enviarles un "
      "último aviso por escrito. Tercero: se discute el cambio de la bomba de agua, que "
      "falló dos veces en febrero. Se comparan tres presupuestos y se elige, por 20 votos "
      "contra 6, el que incluye instalación y un año de garantía ($48 500). Cuarto: a "
      "propuesta del señor Morales, del departamento 7, se prohíbe estacionar autos en la "
      "rampa de entrada, \"porque el día que haga falta no va a poder pasar la "
      "ambulancia\". En asuntos generales, varios vecinos piden arreglar la iluminación del "
      "jardín. Sin otro asunto en el orden del día, la administradora da por terminada la "
      "asamblea a las 21:15 y firman al calce los asistentes."_cp},
     {"Noticia: el simulacro nacional"_cp,
      "Millones de personas participaron ayer, 19 de septiembre, en el simulacro nacional, "
      "que este año imaginaba un sismo de magnitud 8 con epicentro en la costa de Guerrero. "
      "A las 12:00 en punto sonó la alerta sísmica en los miles de altavoces de la Ciudad "
      "de México, y en pocos segundos oficinas, escuelas, hospitales y comercios empezaron "
      "a desalojar sus edificios. Según las autoridades, en la capital se tardó en promedio "
      "un minuto y 40 segundos en salir a la calle, algo menos que el año pasado. En el "
      "Metro, los trenes se detuvieron en la estación más cercana y el personal de "
      "seguridad guió a los pasajeros hasta la superficie. \"Lo importante no es salir "
      "rápido, sino salir con calma y sin correr\", recordó la coordinadora de protección "
      "civil, que siguió el ejercicio desde el centro de monitoreo (el llamado C5). En las "
      "escuelas, los niños se formaron en el patio con sus maestros, y en muchos edificios "
      "los vecinos revisaron sus puntos de reunión y sus mochilas de emergencia. La fecha "
      "no es casual: el 19 de septiembre de 1985, y otra vez el mismo día de 2017, dos "
      "fuertes sismos causaron graves daños en el centro del país. Protección civil "
      "recomienda tener a mano una linterna, agua, un radio de pilas y copias de los "
      "documentos importantes."_cp}},
    {{"Carta con una factura"_cp,
      "Estimada licenciada Herrera: Por medio de la presente le enviamos la factura número "
      "A-2187, con fecha del 12 de mayo de 2026, correspondiente a los trabajos de "
      "impresión que su despacho nos encargó el mes pasado. El detalle es el siguiente: 500 "
      "carpetas con el logotipo a dos tintas, a $35 cada una ($17 500); 2000 hojas "
      "membretadas, a $6 cada una ($12 000), y 1000 tarjetas de presentación para sus seis "
      "abogados, a $9 cada una ($9000). El subtotal asciende a $38 500, más el 16 % de IVA "
      "($6160), lo que da un total de $44 660 (cuarenta y cuatro mil seiscientos sesenta "
      "pesos). Le recordamos que, según lo acordado, el pago debe hacerse dentro de los 30 "
      "días siguientes a la fecha de la factura, por transferencia bancaria a la cuenta "
      "indicada al pie del documento; si lo hace antes del día 20, le aplicaremos un "
      "descuento del 3 % sobre el subtotal. En el mismo paquete encontrará las muestras de "
      "carpetas que nos pidió para su oficina de Monterrey, sin costo alguno. Para "
      "cualquier aclaración, puede llamarnos al 55 4821 3300 en horario de oficina (de 9:00 "
      "a 18:00) o escribirnos a cobranza@impresosleon.mx. Agradecemos su confianza y "
      "quedamos a sus órdenes. Atentamente, Jorge Luis Medina, gerente administrativo, "
      "Impresos León."_cp},
     {"Reclamo por un pedido"_cp,
      "Estimados señores: Les escribimos en relación con el pedido número 5519, que llegó a "
      "nuestra bodega de Santiago el 7 de noviembre y que incluía 120 cajas de paltas, 80 "
      "de frutillas y 60 de duraznos, conforme a la orden de compra del día 2. "
      "Lamentablemente, la carga no llegó en buenas condiciones. Al abrir el camión, "
      "nuestro encargado encontró 18 cajas de frutillas aplastadas y con hongos, y 25 de "
      "paltas tan maduras que no resistirán en la góndola hasta el fin de semana. El resto "
      "de la fruta, en cambio, está impecable. Todo quedó anotado en la guía de despacho, "
      "que el chofer firmó en ese momento, y junto con esta carta les enviamos una copia de "
      "ella y 43 fotografías, una por caja. Como saben, diciembre es nuestro mes más fuerte "
      "y los clientes esperan fruta perfecta para las fiestas. Necesitamos, por tanto, que "
      "las 43 cajas se repongan a más tardar el día 15 y que su transportista retire las "
      "dañadas, sin costo para nosotros. Si no les fuera posible cumplir ese plazo, les "
      "solicitamos una nota de crédito por $1 290 000 (43 cajas a 30 000 pesos cada una), "
      "que descontaremos de la próxima factura. Trabajamos con ustedes desde 2019 y "
      "valoramos mucho la relación. Quedamos atentos a su respuesta. Saludos cordiales, "
      "Carolina Fuentes, jefa de compras, Frutería Los Andes."_cp}},
};

// Each entry holds a code, a title, the main reading, a number that rises from row to row (232 up
// to 300) and the matching row of the table above. That last link is written by hand as an index,
// the code's number minus 7: VELOC2-09 takes more[2]. A new entry therefore needs its own row
// there and the right index, since a wrong but valid one still compiles and attaches another
// text's readings. The table has to be declared first because these constexpr initializers refer
// to it. Quotation marks inside the prose are escaped, as in the last text, or they would end the
// literal early.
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
     "acentos y con la eñe, pero la semana pasada llegué a 210 pulsaciones por minuto y la "
     "maestra me felicitó delante de todo el grupo. La señora de la casa cocina delicioso: "
     "los domingos prepara mole poblano y siempre me sirve doble, porque dice que estoy "
     "muy flaca. Tengo dos compañeras nuevas, una de Veracruz y otra de Tlaxcala, y los "
     "sábados caminamos juntas por el centro para ver las iglesias. Los extraño mucho, "
     "sobre todo a la hora de la cena, cuando me acuerdo de las tortillas de mi abuela y "
     "de las pláticas en el patio. Díganle a mi hermano que me cuide la bicicleta y que no "
     "se la preste a nadie. Les mando muchos besos y espero su carta pronto. Su hija que "
     "los quiere, Marisol."_cp,
     245, more[1]},
    {"VELOC2-09"_cp, "El café de las montañas"_cp,
     "En las montañas del Quindío, en Colombia, la cosecha principal del café empieza en "
     "octubre y dura hasta diciembre. Antes del amanecer, los recolectores ya están en los "
     "cafetales con un canasto amarrado a la cintura, escogiendo uno por uno los granos "
     "maduros, que tienen el color rojo de las cerezas. Es un trabajo lento y paciente: "
     "los granos verdes deben quedarse en la rama unos días más, porque uno solo basta "
     "para estropear el sabor de toda una taza. Al mediodía, el café recogido baja a la "
     "finca a lomo de mula o en un viejo jeep por caminos de tierra. Allí se le quita la "
     "pulpa, se deja fermentar una noche en tanques de agua y se extiende al sol sobre "
     "largos patios de cemento. Hace cuarenta años, las familias de la vereda decidieron "
     "unirse en una cooperativa para vender juntas sin pasar por los intermediarios, que "
     "pagaban lo que querían. Hoy la cooperativa tiene su propia trilladora, un "
     "laboratorio donde los catadores prueban cada lote y una pequeña tienda en Salento, "
     "donde los turistas compran el café recién tostado. Cuando termina la cosecha, los "
     "socios se reúnen para repartir las ganancias, celebran con una olla enorme de "
     "sancocho y empiezan a planear la siguiente temporada."_cp,
     259, more[2]},
    {"VELOC2-10"_cp, "La noche del huracán"_cp,
     "Aquel septiembre, en Progreso, la radio no hablaba de otra cosa: el huracán había "
     "cruzado el Caribe y venía directo hacia la costa de Yucatán. Durante dos días, los "
     "vecinos clavaron tablas en las ventanas, amarraron las lanchas en el puerto y "
     "llenaron de agua todas las cubetas de la casa. Mi abuelo, que había vivido tres "
     "huracanes, revisaba el techo una y otra vez y repetía que lo peor no era el viento, "
     "sino el mar. La tarde anterior el cielo se puso de un color amarillo extraño y el "
     "aire se quedó tan quieto que ni las palmeras se movían. Hacia las once de la noche "
     "empezó la lluvia, primero en ráfagas y después como si alguien vaciara el océano "
     "sobre el pueblo. El viento silbaba entre las tablas, las láminas de los techos "
     "volaban por la calle y a cada rato se oía el golpe de algo que caía. Se fue la luz y "
     "pasamos la noche en el cuarto más pequeño, con una lámpara de pilas, un radio y una "
     "olla de frijoles que mi mamá había preparado por si acaso. Al amanecer, el silencio "
     "fue casi peor que el ruido. Salimos y encontramos el malecón cubierto de arena, "
     "árboles caídos y lanchas sobre la banqueta, pero todos estábamos bien. Esa misma "
     "mañana, los vecinos empezaron a limpiar juntos."_cp,
     273, more[3]},
    {"VELOC2-11"_cp, "El Museo del Oro"_cp,
     "Frente al parque Santander, en pleno centro de Bogotá, un edificio de muros claros "
     "guarda uno de los tesoros más famosos de América: el Museo del Oro. Sus salas reúnen "
     "miles de piezas de orfebrería creadas por los pueblos que habitaron el territorio de "
     "Colombia siglos antes de que llegaran los barcos españoles: narigueras, pectorales, "
     "collares, figuras de aves y de jaguares. El recorrido empieza por la sala que "
     "explica cómo se trabajaba el metal: los orfebres mezclaban el oro con cobre, lo "
     "fundían en hornos de barro y usaban la técnica de la cera perdida para lograr formas "
     "de una delicadeza asombrosa. Después vienen las salas dedicadas a la vida y a las "
     "creencias de cada cultura, donde uno entiende que para aquellos pueblos el oro no "
     "era una riqueza que se acumulaba, sino un símbolo del sol y de la fuerza de la vida. "
     "La pieza más visitada es la balsa muisca, una pequeña embarcación dorada con un "
     "cacique rodeado de acompañantes, que recuerda la ceremonia de la laguna de Guatavita "
     "de la que nació la leyenda de El Dorado. Al final, los visitantes entran en una sala "
     "a oscuras; las luces se encienden poco a poco y cientos de piezas brillan alrededor, "
     "como si todos estuvieran dentro de un cofre."_cp,
     286, more[4]},
    {"VELOC2-12"_cp, "Antes del examen final"_cp,
     "Querido grupo: El examen final será el viernes 27 de noviembre a las 8:00, en la "
     "sala 3 del instituto, y quiero dejarles por escrito lo que hemos hablado en clase. "
     "La noche anterior no se queden practicando hasta tarde: lo que no aprendieron en "
     "estos meses no lo van a aprender en una noche, y unos dedos cansados tropiezan más. "
     "Desayunen algo, aunque sea una arepa y un café con leche, y traigan su cédula, "
     "porque sin ella no podrán entrar. Lleguen con veinte minutos de margen; el tráfico "
     "de la carrera Séptima no perdona a nadie. Cuando se sienten, tómense un momento para "
     "acomodarse: la pantalla a la altura de los ojos, la espalda recta, los pies bien "
     "apoyados y las manos sueltas sobre la fila guía. El texto será largo (unos diez "
     "minutos de escritura), así que arranquen a su ritmo de siempre y no al de sus "
     "mejores días; la prisa del primer minuto se paga en el último. Si cometen un error, "
     "déjenlo atrás y sigan: nadie ha aprobado nunca mirando hacia atrás. Ojo con los "
     "signos que se les escapan en las prácticas, como la tilde de \"qué\" y de \"cómo\", "
     "la eñe o los signos de apertura, que cuentan igual que cualquier letra. ¿Alguna "
     "duda? Escríbanme al correo del instituto. Confío en ustedes. ¡Nos vemos el viernes! "
     "Profesora Liliana Castaño."_cp,
     300, more[5]},
};

}  // namespace

// The span is built implicitly from the array and takes its length from it, six entries today, so
// adding an entry above needs no change here. Nothing is copied: the caller gets a read-only view
// in table order, VELOC2-07 first. The view stays valid for the whole run because the array has
// static storage; turning it into a local variable of this function would leave the span dangling.
// Both tables have internal linkage, so other source files cannot name them and reach the entries
// through this function, and the paired readings through each entry's last field.
std::span<const SpeedText> america_level3_second() { return texts; }

}  // namespace korva::exercises::text_sets
