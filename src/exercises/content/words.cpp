// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/content/words.hpp"

#include <string>

#include "runtime/base/cp437.hpp"

namespace korva::exercises {

namespace {

// The words, blank-separated, roughly from those of the first lessons' keys
// to the words of every day and of the office. One class may hold students
// from Spain and from the Americas: no word is vulgar anywhere ("coger",
// "chaqueta" in Mexico) and none is of Spain alone ("zumo", "albarán").
constexpr std::string_view chunks[] = {
    "a al ala alas as asa asas da das dad fa ha has ja la las sal daga dagas gala"_cp,
    "galas gasa gasas haga hagas hada hadas halla hallas llaga llagas saga sagas sala salas"_cp,
    "salsa salsas salga salgas falda faldas falla fallas falsa falsas faja fajas alga algas"_cp,
    "alfalfa daña dañas saña laja lajas alhaja alhajas hallada halladas salada saladas dañada"_cp,
    "dañadas ajada ajadas asada asadas halaga halagas halagada añada añadas el de se si le les"_cp,
    "fe ese esa esas del sed sede sedes seda sedas dedal fila filas fiel fieles hija hijas idea"_cp,
    "ideas silla sillas jefe jefes liga ligas lija lijas iglesia iglesias elige dije dijes sale"_cp,
    "sales dale dales lisa lisas deja dejas deje fija fijas llega llegas llegada llegadas"_cp,
    "helada heladas sea seas ida idas isla islas jalea jaleas legal legales ilegal desleal"_cp,
    "lealdad salida salidas sigla siglas siega gas gases desde dedales filial rueda ruedas"_cp,
    "regla reglas agua aguas lugar lugares duda dudas jugar juega leer lee ser es risa risas"_cp,
    "sur gris grises usar usa urge fresa fresas lira era eras eres ira rara raras rural rurales"_cp,
    "regular dura duras durar furia furias guerra guerras guiar huir huida huella huellas ruge"_cp,
    "rugir sierra sierras real reales garra garras jarra jarras guardar guarda guardas guardia"_cp,
    "guardias fuera fue fui fuese suela suelas suegra suegras usual ardilla ardillas arder arde"_cp,
    "arreglar arregla agarra grasa grasas gira giras girar sugerir surgir surge diga digas"_cp,
    "duele jugada jugadas hurgar aire aires rica ricas tarde tardes tela telas tierra tierras"_cp,
    "yate yates ayer ayuda rey reyes ley leyes fiesta fiestas yegua yeguas tigre tigres tal tus"_cp,
    "tu te ti ya yo hay estar esta estas este estos tres seis siete triste tristes alta altas"_cp,
    "alto altos tarta tartas gata gatas gato gatos taza tía tío día días tirar tira tiras tiesa"_cp,
    "subir sube dato datos hilo hilos todo todos toda todas hoja hojas ojo ojos oso osos foto"_cp,
    "fotos gota gotas loro loros toro toros kiwi kiwis hola sol sola solo solos tras rojo roja"_cp,
    "rojos rojas grita gritar gusta gusto huerta huertas lado lados sitio sitios hora horas hoy"_cp,
    "otro otra otros otras dos lodo goloso ruido ruidos salto saltos lista listas listo forro"_cp,
    "juego juegos fuego fuegos luego dedo dedos modo modos rato ratos ratito seguro segura"_cp,
    "hielo ladrillo ladrillos tortilla tortillas rodilla rodillas oreja orejas trigo trigos"_cp,
    "está están más café sofá papá mamá país río ríos allí aquí así después jardín jardines"_cp,
    "último única árbol árboles fácil difícil rápido rápida teléfono música público lámpara"_cp,
    "pájaro pájaros sábado miércoles médico médica fútbol lápiz débil útil sílaba página"_cp,
    "páginas periodo química física álbum ángulo había habría podía quería sabía tenía decía"_cp,
    "vivía salía leía oía reía todavía alegría energía policía garantía sinfonía biología"_cp,
    "geografía historia avión camión canción lección razón corazón ratón jamón limón melón"_cp,
    "balón pantalón sillón salón nación estación opinión reunión región religión que queso"_cp,
    "quesos queja quejas quita quitar quiero quieres quien quince papel papeles pastel pasteles"_cp,
    "pera peras puerta puertas plato platos ropa sopa parque parques pequeño pequeña paso pasos"_cp,
    "piso pisos pie pies palo palos pato patos pared paredes pelo pelos pelota pelotas perro"_cp,
    "perros perra puerto puertos pueblo pueblos padre padres primo primos prisa premio premios"_cp,
    "precio precios pregunta preguntas paquete paquetes equipo equipos aquel aquella aquello"_cp,
    "orquesta mesa mesas mar mares vaso vasos vida vidas verde verdes madre madres maleta"_cp,
    "maletas amigo amigos amiga amigas tomate tomates viaje viajes vamos mayo mes meses mismo"_cp,
    "misma vez veces voz voces viento vientos verano veranos valle valles vela velas vino vinos"_cp,
    "mundo mundos mujer mujeres museo museos mapa mapas mano manos mañana mañanas momento"_cp,
    "momentos muro muros mirar mira miro mover mueve bien buen buena bueno nube nubes nada"_cp,
    "nadie bota botas bolsa bolsas nombre nombres lunes martes viernes semana semanas nuevo"_cp,
    "nueva nuevos nuevas noche noches novio novia nieve nieto nieta niño niña niños niñas banco"_cp,
    "bancos barco barcos boda bodas bosque bosques brazo brazos barrio barrios bonito bonita"_cp,
    "bello bella botella botellas nariz narices nunca nota notas número números noviembre"_cp,
    "noventa casa casas cosa cosas cena cenas cine cines coche coches cielo cielos cuento"_cp,
    "cuentos uno cuatro cinco once doce trece catorce escuela cerca cocina cocinas calle calles"_cp,
    "campo campos cama camas carta cartas cara caras caja cajas cuerpo cuerpos cabeza comida"_cp,
    "comidas color colores ciudad ciudades clase clases cliente clientes taxi taxis texto"_cp,
    "textos examen exámenes extra sexto mixto saxo boxeo exacto explica explicar excelente"_cp,
    "existir éxito experto extraño próximo máximo mínimo oxígeno zapato zapatos zorro zorros"_cp,
    "jugo zona zonas luz luces paz feliz felices arroz azul plaza plazas azúcar lazo lazos pozo"_cp,
    "pozos tiza cerveza cervezas empezar zanahoria izquierda izquierdo almuerzo almorzar cazar"_cp,
    "caza cruzar cruz pingüino pingüinos cigüeña cigüeñas vergüenza antigüedad agüero bilingüe"_cp,
    "desagüe lingüística paragüero güiro abrir abuelo abuela abuelos abril acabar aceite"_cp,
    "aceptar acero acuerdo adiós agosto agujero ahora ahorro ajo alegre alfombra algo almacén"_cp,
    "almendra altura alumno alumna amable amarillo ancho andar anillo animal animales antes año"_cp,
    "años apagar aprender árbitro arena armario arriba artista asiento atención autobús avenida"_cp,
    "azotea bailar baile bajar bajo balcón bañera barato barba barca base basura batalla beber"_cp,
    "biblioteca bicicleta billete blanco blanca boca bolígrafo bombero borde brillo broma"_cp,
    "buscar caballo cabello cable cada cadena caer caída calor caliente calma cambiar cambio"_cp,
    "camino camisa campana canal cansado cantar capital carne carrera carro cartel casi"_cp,
    "castillo causa centro cepillo cerrar cierto cifra círculo clavo clima cobrar colegio"_cp,
    "comer comercio cómodo compañero comprar conocer contar contento copa correo correr cortar"_cp,
    "corto costa crecer creer crema cristal cuaderno cuadro cuarto cuchara cuchillo cuello"_cp,
    "cuenta cuerda cuesta cueva cuidado cultura cumpleaños curso chico chica chocolate"_cp,
    "dama danza deber decidir decir dejar delante dentro derecha derecho desayuno descanso"_cp,
    "deseo despacio destino detalle diario dibujo diente dientes dinero dios dirección disco"_cp,
    "distancia divertido doble doler domingo dormir ducha dueño dulce durante edad edificio"_cp,
    "ejemplo ejercicio elegir empresa empleo encima encontrar enero enfermo enorme ensalada"_cp,
    "entender entero entrada entrar entre enviar época error escalera escribir escuchar espacio"_cp,
    "espalda espejo esperar esposa esquina estrella estudiar estudio etapa euro evitar falta"_cp,
    "familia famoso favor febrero fecha feo fin final firma flor flores fondo forma frase"_cp,
    "frente fresco frío frontera fruta fuente fumar función futuro gallina ganar garaje gente"_cp,
    "gobierno golpe gordo gracias grande granja grupo guante guapo guitarra haber habitación"_cp,
    "hablar hacer hacia hambre harina hasta helado herida hermano hermana hermoso hierba hierro"_cp,
    "higo hijo hombre hombro hondo horno hospital hotel hueco hueso huevo huevos humo idioma"_cp,
    "igual imagen importante imprenta informe invierno ir jabón jamás jarrón joven joya jueves"_cp,
    "juez julio junio junto justo kilo kilos labio ladrón lago lana largo lata lavar leche"_cp,
    "lechuga lejos lengua lento león letra levantar libre libro limpio línea llamar llano llave"_cp,
    "llegar lleno llevar llorar llover lluvia loco lograr lomo luna madera maestro maíz mal"_cp,
    "mandar manera manta manzana máquina marca marido marzo matar mayor medio medir mejor"_cp,
    "memoria menor menos mensaje mentira mercado merienda metro miedo miel mientras minuto"_cp,
    "mitad moda molino moneda montaña monte morado mosca mostrar motor mucho mueble muerte"_cp,
    "muestra nacer nadar naranja negocio negro nevera nido nivel norte noticia nuestro obra"_cp,
    "océano ocho oficina ofrecer oído oír oler olivo olor olvidar oro oscuro otoño oveja pagar"_cp,
    "paisaje palabra pan panadería pantalla par para parar parecer pareja pariente parte"_cp,
    "partido pasar pasear paseo patio pecho pedir peine película peligro pensar peor perder"_cp,
    "periódico permiso persona pesado pescado peso piedra piel pierna pintar pintura piscina"_cp,
    "planta plata playa pluma pobre poco poder poema poeta polvo poner porque portal postre"_cp,
    "practicar primavera primero principio problema profesor pronto propio proyecto prueba"_cp,
    "puente pulsación pulsaciones punto puro quedar querer químico radio rama raro recibir"_cp,
    "recoger recordar regalo reír reloj repetir resto revista rincón riqueza robar romper rosa"_cp,
    "rubio saber sabor sacar salir salud saludo sangre secreto seguir según segundo sello"_cp,
    "sencillo sentar sentir señal señor señora servir siempre siglo silencio simple sobre"_cp,
    "sobrino soldado soler sombra sombrero sonido sonrisa sucio sueño suelo suerte tabla tamaño"_cp,
    "también tampoco tanto tapa tarea teatro techo teclado tecla teclas tejado temprano tenedor"_cp,
    "tener terminar ternera tesoro tiempo tienda tijeras tinta tipo toalla tocar tomar tono"_cp,
    "tormenta torre toser trabajo traer traje tranquilo tratar tren trozo turno único unir uva"_cp,
    "vaca vacío valor vapor vecino vecina vender venir ventana ver verdad vestido viejo visita"_cp,
    "vivir volar volver vuelta zapatilla abogado acción actor actriz agencia agenda"_cp,
    "alquiler anuncio apellido archivo asunto aviso balance beneficio borrador cajero"_cp,
    "calendario cantidad cargo cheque cita código compra contrato copia crédito cuota deuda"_cp,
    "documento domicilio empleado encargo entrega envío factura fax fichero formulario"_cp,
    "fotocopia gasto gastos gerente gestión horario impuesto ingreso jefa margen"_cp,
    "mecanografía mostrador nómina oferta pago pedido plazo presupuesto recibo registro resumen"_cp,
    "saldo secretaria secretario solicitud sueldo tarifa total transporte ventas venta"_cp,
    "ñoño ñoña ñandú ñame ñoqui ñoquis épocas ébano éter"_cp,
};

// Cuts the chunks into one flat list at their blanks. Each word is a view into the chunk's own
// characters, not a copy; `chunks` is constexpr, so those characters last as long as the program
// and the views never dangle. "a al ala" gives "a" from 0 to 1, "al" from 2 to 4 and "ala" from 5
// to the end at 8. Nothing here sorts or drops repeats: the order is that of the chunks, and a
// word written twice would come out twice.
std::vector<std::string_view> split_all() {
    std::vector<std::string_view> words;
    // A chunk's end also ends its last word, so neighbouring chunks need no blank between them; in
    // the same way, a word split over two chunks would become two words.
    for (std::string_view chunk : chunks) {
        std::size_t pos = 0;
        // `pos` is where the next word may begin. An empty chunk fails this test at once and adds
        // nothing.
        while (pos < chunk.size()) {
            std::size_t end = chunk.find(' ', pos);
            // The last word of a chunk has no blank after it, so the search gives npos and the
            // chunk's size stands in for it. Without this line substr would still cut the right
            // word, but npos + 1 wraps round to 0 and the loop would begin the same chunk again
            // without end.
            if (end == std::string_view::npos) end = chunk.size();
            // Two blanks running, or one at the start of a chunk, make `end` equal to `pos`; the
            // test keeps an empty word out. That matters to words_within, which would take an
            // empty word as typeable with any keys.
            if (end > pos) words.push_back(chunk.substr(pos, end - pos));
            pos = end + 1;
        }
    }
    return words;
}

}  // namespace

// The list is cut up on the first call and kept; later calls hand out the same storage. Callers
// may hold the span, or views taken from it, for as long as the program runs.
std::span<const std::string_view> spanish_words() {
    // A local static is initialised once, even when two threads make the first call together. It
    // is const and so never grows, which keeps the vector's buffer, and with it the spans already
    // given out, in place.
    static const std::vector<std::string_view> words = split_all();
    return words;
}

// Both genders may share this list because a number in figures looks the same before either: "15
// casas", "15 días". Spelled-out numbers would not all allow that. The nouns are not filtered by
// what has been taught, as words_within does with its words: "páginas" needs the á key, so a
// caller must know that its letters are already due.
std::span<const std::string_view> counted_nouns() {
    // Static, so that the returned span points at storage that outlives the call; a plain local
    // array would be gone by the time the caller read it. Every entry must stay plural, since the
    // number before it is above one.
    static constexpr std::string_view nouns[] = {
        "casas"_cp,   "días"_cp,    "años"_cp,    "kilos"_cp,   "libros"_cp,  "horas"_cp,   "euros"_cp,
        "metros"_cp,  "niños"_cp,   "sillas"_cp,  "mesas"_cp,   "cartas"_cp,  "páginas"_cp, "alumnos"_cp,
        "minutos"_cp, "semanas"_cp, "árboles"_cp, "cajas"_cp,   "vecinos"_cp, "plazas"_cp,
    };
    return nouns;
}

// The caller picks the gender together with the sign it prints: º goes with the masculine list
// ("3.º piso"), ª with the feminine ("2.ª planta"). A noun put in the wrong list would print a
// false agreement that nothing here would notice. As with counted_nouns, the letters are not
// checked against the taught keys, and the span stays valid after the call.
std::span<const std::string_view> ordinal_nouns(bool feminine) {
    static constexpr std::string_view masculine[] = {
        "piso"_cp, "curso"_cp, "premio"_cp, "puesto"_cp, "grado"_cp, "capítulo"_cp, "tomo"_cp, "año"_cp,
    };
    // The longer name is needed because `feminine` is already the parameter, and a local of the
    // function's outer block may not reuse it.
    static constexpr std::string_view feminine_nouns[] = {
        "planta"_cp, "puerta"_cp, "clase"_cp, "parte"_cp, "fila"_cp, "semana"_cp, "edición"_cp, "línea"_cp,
    };
    if (feminine) return feminine_nouns;
    return masculine;
}

// Keeps a word when every one of its characters is in `taught`, whatever the order or repeats
// there. With "asdfjklñ" it keeps "falda" and "alfalfa" and drops "gala" for its g. Accented
// vowels count as characters of their own: "día" needs í, and having i is not enough. Case counts
// too, so capitals in `taught` admit nothing, the list being lower case. An empty `taught` gives
// an empty result, which callers must expect.
std::vector<std::string_view> words_within(std::string_view taught) {
    std::vector<std::string_view> out;
    // The comparison goes byte by byte, which is right only because code page 437 gives each
    // character one byte. In UTF-8 ñ and á begin with the same byte, and parts of one could pass
    // for parts of the other; `taught` must therefore be in code page 437 as well. Every call
    // walks the whole list.
    for (std::string_view w : spanish_words())
        if (w.find_first_not_of(taught) == std::string_view::npos) out.push_back(w);
    // The vector belongs to the caller, while the characters stay in the static chunks. Nothing
    // refers to `taught` any more, so it may be a temporary.
    return out;
}

}  // namespace korva::exercises
