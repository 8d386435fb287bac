// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/course.hpp"

#include "runtime/cp437.hpp"

namespace korva::exercises {

namespace {

using L = std::string_view;

// Level 1. Each lesson drills its new keys as letter groups first, then in
// words and sentences made only of what has been taught so far.

constexpr L guide_row[] = {
    "asdf jklñ asdf jklñ fdsa ñlkj fdsa ñlkj"_cp,
    "aaa sss ddd fff jjj kkk lll ñññ asdf jklñ"_cp,
    "as da fa ja la ña sa ad af al as ja la"_cp,
    "ala ala sal sal las las da da das das"_cp,
    "sala salas falda faldas falla fallas"_cp,
    "salsa salsa alfalfa alfalfa daña dañas"_cp,
    "la sala las salas la falda las faldas"_cp,
    "da la sal a la sala ja ja ja las alas"_cp,
};

// The first line pairs each new key with the home key of the same finger: f reaches over to g, j
// to h. The only vowel taught so far is a, so every word here has to do with it alone: "hada",
// "gala", "llaga". A word with any other vowel must wait for a later lesson.
constexpr L g_h[] = {
    "fgf jhj fgf jhj gfgf hjhj fgfg jhjh"_cp,
    "ga ha ga ha gag hah fgh jhg gh hg ag ah"_cp,
    "hada hadas haga hagas hala halla hallas"_cp,
    "gala galas gasa gasas daga dagas faja"_cp,
    "saga sagas alga algas llaga llagas"_cp,
    "las hadas las gafas las dagas las algas"_cp,
    "halla la daga haga la gala da la faja"_cp,
    "halaga a las hadas salga a la gala"_cp,
};

// The middle fingers go up from d to e and from k to i. Two more vowels make the first real
// sentences possible, with "el", "de" and a verb such as "elige". The letter r is still missing,
// so infinitives cannot appear yet; "ser" first comes in the next lesson.
constexpr L e_i[] = {
    "ded kik ded kik eded ikik de ki de ki"_cp,
    "fe le se de el es si di he ji ke le"_cp,
    "ese esa el la le les se si de del"_cp,
    "fila filas fiel fieles hija hijas"_cp,
    "seda sedas silla sillas idea ideas"_cp,
    "iglesia iglesias jefe jefes liga ligas"_cp,
    "ella elige la seda de la hija"_cp,
    "el jefe deja la silla de la sala"_cp,
};

constexpr L r_u[] = {
    "frf juj frf juj rfr uju rur ufu fur jur"_cp,
    "ra re ri ru ur ir er ar ser sur gris"_cp,
    "rueda ruedas fresa fresas regla reglas"_cp,
    "agua aguas lugar lugares duda dudas"_cp,
    "jugar juega leer lee ser es risa risas"_cp,
    "ella usa la regla de su hija"_cp,
    "dale las fresas a la hija del jefe"_cp,
    "urge usar el agua del lugar"_cp,
};

constexpr L t_y[] = {
    "ftf jyj ftf jyj tft yjy tyt yty ty yt"_cp,
    "ta te ti tu ya ye yu ty yt tal tus ley"_cp,
    "tarde tardes tela telas tierra tierras"_cp,
    "yate yates ayer ayuda rey reyes ley leyes"_cp,
    "fiesta fiestas yegua yeguas tigre tigres"_cp,
    "ayer la fiesta fue larga y alegre"_cp,
    "esta tarde ayuda a tu jefe fiel"_cp,
    "la gata de tu hija juega esta tarde"_cp,
};

// The ring fingers go up from l to o and from s to w. Spanish has few words with w, so "kiwi" and
// "wok" carry that key, helped by the k of the first lesson. The o completes the five vowels,
// which the accents lesson straight after this one relies on.
constexpr L o_w[] = {
    "lol sws lol sws olo wsw owo wsw lo sw"_cp,
    "lo so to yo ho do go jo ro wo ow ol"_cp,
    "oso osos todo todos hoja hojas ojo ojos"_cp,
    "foto fotos gota gotas loro loros toro"_cp,
    "kiwi kiwis wok woks kilo kilos hola"_cp,
    "hoy el sol sale tarde tras la sierra"_cp,
    "el loro rojo grita hola a todos"_cp,
    "a ella le gusta el kiwi de la huerta"_cp,
};

// The acute accent comes right after the last vowel, so that the speed texts'
// accented words are practised early; only the keys taught so far are used.
constexpr L acute[] = {
    "á é í ó ú áá éé íí óó úú á é í ó ú"_cp,
    "día días tía tío río ríos guía guías"_cp,
    "está estás sofá sofás allí así él sé té"_cp,
    "título títulos útil ágil frágil líder"_cp,
    "llegó tardó saltó jugó dejó usó salió"_cp,
    "él llegó tarde y salió del aula"_cp,
    "tu tía está allí y tu tío ríe"_cp,
    "el héroe oyó la risa de su hija"_cp,
};

// The little fingers go up from ñ to p and from a to q, which completes the ten letters of the top
// row. In Spanish words q is followed by u, hence the groups "que" and "qui" before the words. The
// bottom row has not begun: "pan" would need the n that comes two lessons later.
constexpr L q_p[] = {
    "ñpñ aqa ñpñ aqa pñp qaq pq qp ñp aq"_cp,
    "pa pe pi po pu qua que qui pa pe pi"_cp,
    "que queso quesos queja quejas quita"_cp,
    "papel papeles pastel pasteles pera peras"_cp,
    "puerta puertas plato platos ropa sopa"_cp,
    "quiero pastel de queso y peras"_cp,
    "la pequeña espera la sopa de ajo"_cp,
    "aquel parque es para todos"_cp,
};

// The bottom row begins here, with the index fingers going down from f to v and from j to m. The
// letter n is not taught until the next lesson, so everyday words such as "una", "en" and "mañana"
// cannot be used, and the sentences make do with "el", "la" and "mi".
constexpr L v_m[] = {
    "fvf jmj fvf jmj vfv mjm vmv mvm vm mv"_cp,
    "va ve vi vo vu ma me mi mo mu vamos"_cp,
    "mesa mesas mar mares vaso vasos vida vidas"_cp,
    "verde verdes madre madres maleta maletas"_cp,
    "amigo amigos tomate tomates viaje viajes"_cp,
    "mi madre mira el mar desde la playa"_cp,
    "mi madre lleva la maleta verde"_cp,
    "el amigo de mi padre vive al otro lado del mar"_cp,
};

// The last two keys of the index fingers, b from f and n from j. This array has nine lines where
// guide_row has eight: the lessons may differ in length, so code that walks one must use its own
// size. Names of days are limited by the keys as well; "miércoles" has to wait for the c of the
// next lesson.
constexpr L b_n[] = {
    "fbf jnj fbf jnj bfb njn bnb nbn bn nb"_cp,
    "ba be bi bo bu na ne ni no nu bien"_cp,
    "bien buen buena bueno nube nubes nada"_cp,
    "bota botas bolsa bolsas nombre nombres"_cp,
    "lunes martes viernes semana semanas"_cp,
    "las nubes grises tapan el sol"_cp,
    "nadie bebe el agua de esa fuente"_cp,
    "mi hermana baila bien los viernes"_cp,
    "vamos a la playa en mayo"_cp,
};

// The middle fingers go down from d to c and from k to the comma. The comma is practised as it is
// written, straight after a word and with a blank behind it. The counting lines go from "uno" to
// "seis" and then from "once" to "quince"; "diez" could not stand among them, as z is two lessons
// away.
constexpr L c_comma[] = {
    "dcd k,k dcd k,k cdc ,k, c, ,c cd, dc,"_cp,
    "ca ce ci co cu ac ec ic oc uc, ca, co,"_cp,
    "casa casas cosa cosas cena cenas cine"_cp,
    "coche coches cielo cielos cuento cuentos"_cp,
    "uno, dos, tres, cuatro, cinco, seis"_cp,
    "once, doce, trece, catorce, quince"_cp,
    "la escuela queda cerca de casa"_cp,
    "cenamos pescado, patatas, queso y fruta"_cp,
};

// The ring fingers go down from s to x and from l to the full stop. From here on a sentence can be
// closed properly, and the stop also serves in abbreviations ("pág.", "etc."). Sentences still
// begin in lower case, and the page number is spelled out as "seis", because neither capitals nor
// figures have been taught.
constexpr L x_period[] = {
    "sxs l.l sxs l.l xsx .l. x. .x sx. xs."_cp,
    "xa xe xi xo xu ax ex ix ox ux. ex. ax."_cp,
    "taxi taxis texto textos examen extra"_cp,
    "sexto mixto saxo boxeo exacto explica"_cp,
    "el taxi llega tarde y el examen es hoy."_cp,
    "lee la pág. seis del texto, etc."_cp,
    "el sexto examen fue exacto y justo."_cp,
    "toca el saxo cada tarde en el parque."_cp,
};

// The little fingers go down from a to z and from ñ to the hyphen. With z all 27 lower-case
// letters of the Spanish alphabet have been taught; of the marked vowels only ü is left, for
// LECCION16. The hyphen is used inside compounds, without blanks round it: "norte-sur".
constexpr L z_hyphen[] = {
    "aza ñ-ñ aza ñ-ñ zaz -ñ- z-z -z- az- ñ-"_cp,
    "za ze zi zo zu az ez iz oz uz a-z z-a"_cp,
    "zapato zapatos zorro zorros taza tazas"_cp,
    "luz paz vez voz feliz nariz arroz azul"_cp,
    "plaza plazas cabeza cabezas zumo zona"_cp,
    "el eje norte-sur y el eje este-oeste."_cp,
    "toma una taza de zumo en la plaza azul."_cp,
    "el zorro cruza la zona, feliz y veloz."_cp,
};

// Code page 437 has É but no capital Á, Í, Ó or Ú: names such as Ángel,
// Íñigo, Óscar or Úbeda, and words in capitals with those letters (CAMIÓN),
// cannot be written, so the capitals lessons and the texts leave them out.
constexpr L left_capitals[] = {
    "Aa Ss Dd Ff Gg Qq Ww Ee Rr Tt Zz Xx Cc Vv Bb"_cp,
    "Ana, Sara, Elena, Teresa, Raquel, Carmen"_cp,
    "Granada, Sevilla, Zaragoza, Toledo, Vigo"_cp,
    "Burgos, Asturias, Galicia, Cuenca, Soria"_cp,
    "Wenceslao, Quintana, Beatriz, Xavier"_cp,
    "Elena vive en Sevilla y Raquel en Vigo."_cp,
    "Carmen viaja a Zaragoza con su familia."_cp,
    "Teresa y Beatriz estudian en Toledo."_cp,
    "Él estudia en Écija y ella en Elche."_cp,
};

// Twelve letters typed by the right hand, each beside its lower-case form, while the left hand
// holds Shift. The left hand's capitals come in the lesson before, so names may now begin with any
// letter, and whole words in capitals mix both hands: "ESPAÑA" takes E, S and A from one lesson, P
// and Ñ from the other. Any word added in capitals must do without Á, Í, Ó and Ú.
constexpr L right_capitals[] = {
    "Jj Kk Ll Ññ Hh Yy Uu Ii Oo Pp Nn Mm"_cp,
    "Juan, Luis, Pedro, Manuel, Isabel, Olga"_cp,
    "Pablo, Marta, Hugo, Nuria, Yolanda, Iker"_cp,
    "Oviedo, Pamplona, Huesca, Lugo, Murcia"_cp,
    "Madrid, Navarra, Ibiza, Palencia, Lleida"_cp,
    "ESPAÑA, NIÑO, AÑO, MONTAÑA, ÑU, ÑOQUI"_cp,
    "Marta y Pedro pasean por Madrid en junio."_cp,
    "Hugo y Nuria llegan a Oviedo el lunes."_cp,
};

// Only the figures 1 to 5 may appear, in the sentences as well as in the groups: 15, 14, 25 and
// 1534 are fine, while 10 or 16 would ask for keys of the next lesson. The index finger has two of
// them, 4 and 5, both practised from f. The `lessons` table, not the order of these arrays, sets
// the course: this is LECCION18, after the two arrays of signs written further down.
constexpr L left_digits[] = {
    "a1a s2s d3d f4f f5f 1 2 3 4 5 12 34 45"_cp,
    "11 22 33 44 55 123 234 345 451 512"_cp,
    "El 15 de mayo llegan 4 amigos de Lugo."_cp,
    "Tengo 3 hermanos y 2 primas en Soria."_cp,
    "La clase empieza a las 4 y acaba a las 5."_cp,
    "Compra 12 huevos, 3 panes y 5 peras."_cp,
    "La casa tiene 2 plantas y 14 ventanas."_cp,
    "En 1534 salieron 25 barcos del puerto."_cp,
};

// The index finger again has two figures, 6 and 7, practised from j. The left hand's figures are
// already known, so whole numbers can mix both hands: 360, 17, 1969. The last line tells its sum
// in words, "8 y 7 y nos da 15", because + and = are not taught before LECCION22.
constexpr L right_digits[] = {
    "j6j j7j k8k l9l ñ0ñ 6 7 8 9 0 67 89 90"_cp,
    "66 77 88 99 00 678 789 890 906 607"_cp,
    "El tren de las 8 llega a las 9 y 20."_cp,
    "Mi abuela cumple 86 y mi abuelo 90."_cp,
    "El libro tiene 360 hojas y 17 temas."_cp,
    "Llame al 967 850 214 antes de las 10."_cp,
    "En 1969 el hombre llega a la Luna."_cp,
    "Sumamos 8 y 7 y nos da 15, no 16."_cp,
};

// LECCION16 in the table, so it comes before the figures although its array stands after theirs:
// the number in "tres colores" must stay spelled out. On the Spanish layout ; and : are the comma
// and stop keys with Shift, which is why the first line practises them from k and l, and why the
// two lessons on capitals, where Shift is learnt, have to come earlier. The ü is written in "güe"
// and "güi", where the u is sounded.
constexpr L diaeresis_semicolon_colon[] = {
    "ü ü güe güi k;k l:l k; l: ;k :l ü; ü:"_cp,
    "pingüino cigüeña vergüenza antigüedad"_cp,
    "agüero lingüística bilingüe desagüe"_cp,
    "Hay tres colores: rojo, verde y azul."_cp,
    "Llovió mucho; sin embargo, salimos."_cp,
    "El pingüino nada; la cigüeña vuela."_cp,
    "Nota: la antigüedad se paga aparte."_cp,
    "Material: lápiz, goma y regla; nada más."_cp,
};

// Spanish opens a question or an exclamation with its own sign, so each sentence practises the
// signs in pairs, ¿ with ? and ¡ with !. This is LECCION17, still before the figures: an age is
// written "catorce", not 14. Question words keep their accent ("Qué", "Dónde", "Cuántos"), on a
// lower-case vowel that code page 437 has.
constexpr L question_exclamation[] = {
    "¿? ¡! ¿? ¡! ¿qué? ¡ya! ¿sí? ¡no!"_cp,
    "¿Qué hora es? ¿Dónde vives? ¿Cómo estás?"_cp,
    "¡Hola! ¡Qué bien! ¡Enhorabuena!"_cp,
    "¿Vienes mañana? ¡Claro que sí!"_cp,
    "¡Cuidado con el perro! ¿Lo has visto?"_cp,
    "¿Cuántos años tienes? ¡Tengo catorce!"_cp,
    "¡Qué frío hace hoy! ¿Cerramos la ventana?"_cp,
    "¿Quién ha ganado? ¡Nuestro equipo!"_cp,
};

// The backslashes belong to the C++ literal only; the student sees and types a plain quotation
// mark, the same one to open and to close. On the Spanish layout these signs are Shift with 2, 8
// and 9, so the lesson follows the figures and can use them freely: "(páginas 40 a 58)". A
// sentence's full stop goes after the closing sign.
constexpr L quotes_parentheses[] = {
    "\"\" () \"a\" (b) \"c\" (d) (1) (2) \"sí\" \"no\""_cp,
    "El cartel dice \"cerrado\" (por obras)."_cp,
    "Lee el capítulo 3 (páginas 40 a 58)."_cp,
    "Ella gritó: \"¡Ya voy!\" y bajó corriendo."_cp,
    "La palabra \"ñu\" (un antílope) es corta."_cp,
    "Mi tío (el de Cuenca) llega el martes."_cp,
    "El libro \"Mar de nubes\" (1987) es mío."_cp,
    "Pon el título entre comillas: \"Nota\"."_cp,
};

// An ordinal is written as figure, full stop and raised letter, and the letter follows the noun's
// gender: "4.º piso" but "2.ª" for a door. The review's figures take the same form with
// ordinal_nouns. The percent sign is set off by a blank, "25 %", so three characters and the blank
// are typed. The slash appears in fractions, in dates and in "km/h".
constexpr L ordinals_percent_slash[] = {
    "1.º 2.º 3.º 1.ª 2.ª 3.ª 10 % 20 % 1/2 3/4"_cp,
    "Vivo en el 4.º piso, puerta 2.ª."_cp,
    "El 25 % de los alumnos aprobó con nota."_cp,
    "Hoy es 12/05/1998 y mañana 13/05/1998."_cp,
    "La 1.ª parte dura 45 minutos; la 2.ª, 50."_cp,
    "Pagó el 50 % y dejó la otra mitad para mayo."_cp,
    "Quedó 3.º en la carrera y 1.º en el salto."_cp,
    "El coche iba a 90 km/h por la autovía."_cp,
};

// The sums are real and must stay right when a line is changed. "5 + 3 * 2 = 11, no 16" shows that
// the product goes first: 3 * 2 is 6 and 5 more make 11, whereas adding first would give 8 * 2 =
// 16. The underscore is practised inside names such as "mi_carta_nueva", where it takes the place
// of a blank. Colons and parentheses are free to use, having been taught in LECCION16 and
// LECCION20.
constexpr L arithmetic_signs[] = {
    "+ + = = * * _ _ 1+1=2 2*3=6 a_b c_d"_cp,
    "2 + 2 = 4 y 3 + 5 = 8 (suma fácil)."_cp,
    "6 * 7 = 42 y 9 * 9 = 81 (producto)."_cp,
    "5 + 3 * 2 = 11, no 16: primero el *."_cp,
    "El archivo se llama notas_de_mayo."_cp,
    "Usa guiones bajos: mi_carta_nueva."_cp,
    "Si a = 5 y b = 3, entonces a + b = 8."_cp,
    "Precio: 12 + 3 de envío = 15 en total."_cp,
};

// A review has no new keys, so its entry in `lessons` holds an empty key list and there are no
// letter groups to begin with. Any character from LECCION01 to LECCION22 may appear, and the lines
// gather many of them: ü, the paired signs, parentheses, a semicolon and a decimal comma in "9,5".
// A character outside those lessons would be one the student was never shown.
constexpr L review_sentences[] = {
    "El viernes por la tarde fuimos al mercado del puerto."_cp,
    "¿Has visto qué cielo tan limpio hay esta mañana?"_cp,
    "La cigüeña vuelve cada año al campanario de la iglesia."_cp,
    "¡Qué alegría! Juan aprobó el examen con un 9,5."_cp,
    "Compramos 2 kilos de naranjas, pan y un queso pequeño."_cp,
    "Mi hermana (la mayor) trabaja en una oficina de Vigo."_cp,
    "El 1 de junio empieza el curso de verano: no faltes."_cp,
    "Escribe despacio; la rapidez llega con la práctica."_cp,
};

// These eight lines are one letter, from the greeting to the farewell, so unlike the sentences of
// the other lessons they must keep their order. The signs taught late come back in a natural
// setting: quotation marks, a time with a colon, a percentage and the sum 40 + 25 = 65, which has
// to stay true if its figures are changed.
constexpr L review_letter[] = {
    "Querida Lucía: te escribo desde la casa del pueblo."_cp,
    "Aquí llueve poco y el río baja casi seco este año."_cp,
    "Por las mañanas ayudo a mi abuelo en el huerto."_cp,
    "Él dice que \"la tierra no engaña\" si se cuida bien."_cp,
    "¿Vendrás en agosto? ¡Te esperamos con mucha ilusión!"_cp,
    "El tren sale a las 8:45 y tarda unas 3 horas."_cp,
    "La cuenta del viaje: 40 + 25 = 65, y el 10 % es propina."_cp,
    "Un abrazo muy fuerte de tu primo Andrés, y hasta pronto."_cp,
};

// A lesson inserted or moved renumbers the lessons after it. An old disk's
// last lesson is read in today's numbering: LECCION01-06 and LECCION20-22
// name the same lessons as before; LECCION07-16 (the top row's q p to the
// digits, each now one later) lead to the lesson just passed, to be typed
// once more; LECCION17-19 (the old accents, ü ; : and ¿ ¡) lead to the
// digits, the lesson those students passed before them; LECCION23 and 24
// (the old reviews) lead to the reviews. Nothing is skipped that the old
// order had not taught; the new lessons (the accents at 07 for the old
// LECCION07-16, AltGr at 23) stay open in the menu.
constexpr DrillLesson lessons[] = {
    {"LECCION01"_cp, "Fila guía: asdf jklñ"_cp, "asdfjklñ"_cp, guide_row},
    {"LECCION02"_cp, "Fila guía: g h"_cp, "gh"_cp, g_h},
    {"LECCION03"_cp, "Fila superior: e i"_cp, "ei"_cp, e_i},
    {"LECCION04"_cp, "Fila superior: r u"_cp, "ru"_cp, r_u},
    {"LECCION05"_cp, "Fila superior: t y"_cp, "ty"_cp, t_y},
    {"LECCION06"_cp, "Fila superior: o w"_cp, "ow"_cp, o_w},
    {"LECCION07"_cp, "Acentos: á é í ó ú"_cp, "áéíóú"_cp, acute},
    {"LECCION08"_cp, "Fila superior: q p"_cp, "qp"_cp, q_p},
    {"LECCION09"_cp, "Fila inferior: v m"_cp, "vm"_cp, v_m},
    {"LECCION10"_cp, "Fila inferior: b n"_cp, "bn"_cp, b_n},
    {"LECCION11"_cp, "Fila inferior: c y la coma"_cp, "c,"_cp, c_comma},
    {"LECCION12"_cp, "Fila inferior: x y el punto"_cp, "x."_cp, x_period},
    {"LECCION13"_cp, "Fila inferior: z y el guión"_cp, "z-"_cp, z_hyphen},
    {"LECCION14"_cp, "Mayúsculas izq. con Mayús dcha."_cp, "QWERTASDFGZXCVBÉ"_cp, left_capitals},
    {"LECCION15"_cp, "Mayúsculas dcha. con Mayús izq."_cp, "YUIOPHJKLÑNM"_cp, right_capitals},
    {"LECCION16"_cp, "Diéresis y signos: ü ; :"_cp, "ü;:"_cp, diaeresis_semicolon_colon},
    {"LECCION17"_cp, "Interrogación y exclamación"_cp, "¿?¡!"_cp, question_exclamation},
    {"LECCION18"_cp, "Fila de números: 1 2 3 4 5"_cp, "12345"_cp, left_digits},
    {"LECCION19"_cp, "Fila de números: 6 7 8 9 0"_cp, "67890"_cp, right_digits},
    {"LECCION20"_cp, "Comillas y paréntesis"_cp, "\"()"_cp, quotes_parentheses},
    {"LECCION21"_cp, "Ordinales y signos: º ª % /"_cp, "ºª%/"_cp, ordinals_percent_slash},
    {"LECCION22"_cp, "Signos: = + * _"_cp, "=+*_"_cp, arithmetic_signs},
    {"LECCION23"_cp, "Repaso: frases"_cp, ""_cp, review_sentences},
    {"LECCION24"_cp, "Repaso: una carta"_cp, ""_cp, review_letter},
};

// Level 2: short pieces, targets rising evenly from 60 to 150.
constexpr SpeedText level2[] = {
    {"VELOC1-01"_cp, "El pueblo"_cp,
     "Mi pueblo está en un valle pequeño, entre dos montes cubiertos de pinos. Tiene una "
     "plaza con una fuente de piedra, una iglesia antigua y un bar donde los vecinos se "
     "reúnen por la tarde para jugar a las cartas. Las calles son estrechas y suben hacia "
     "el castillo, del que solo quedan dos torres y un trozo de muralla. En verano llegan "
     "muchas familias que vivieron aquí hace años, y entonces el pueblo se llena de niños, "
     "de bicicletas y de música hasta muy tarde. En invierno, en cambio, todo es silencio y "
     "humo de chimeneas."_cp,
     60},
    {"VELOC1-02"_cp, "El mercado"_cp,
     "Los sábados por la mañana voy al mercado con mi abuela. Ella conoce a todos los "
     "vendedores y siempre sabe quién tiene la mejor fruta de la semana. Primero compramos "
     "tomates, pimientos y cebollas en el puesto de Rosa; después pasamos por la "
     "pescadería, donde el pescado brilla sobre el hielo como si acabara de salir del "
     "agua. Mi abuela pregunta el precio, mira, toca y, al final, pide medio kilo de "
     "sardinas. Antes de volver a casa tomamos un chocolate caliente en la esquina. Es mi "
     "parte favorita del día."_cp,
     68},
    {"VELOC1-03"_cp, "El mar en invierno"_cp,
     "En invierno la playa parece otra. No hay sombrillas ni toallas, y el paseo está casi "
     "vacío. El viento del norte levanta la arena y empuja las olas contra las rocas con "
     "mucha fuerza. Algunos pescadores, bien abrigados, esperan con paciencia junto a sus "
     "cañas. Las gaviotas gritan sobre el puerto y los barcos descansan atados al muelle. "
     "Me gusta caminar por la orilla cuando el cielo está gris y el agua tiene el color del "
     "acero. Vuelvo a casa con las manos frías, la cara salada y la cabeza llena de "
     "ideas."_cp,
     76},
    {"VELOC1-04"_cp, "Una bicicleta nueva"_cp,
     "Para mi cumpleaños me regalaron una bicicleta azul con diez marchas. El primer día no "
     "me atrevía a salir de la calle, porque los frenos eran muy fuertes y el sillín estaba "
     "demasiado alto. Mi hermano me ayudó a ajustarlo y me enseñó a cambiar de marcha en "
     "las cuestas. Ahora salgo casi todas las tardes por el camino del río hasta el puente "
     "viejo, que está a unos ocho kilómetros. Llevo siempre casco, agua y una bomba por si "
     "pincho. ¿Quién me iba a decir que una bicicleta me daría tanta libertad?"_cp,
     85},
    {"VELOC1-05"_cp, "Carta a una amiga"_cp,
     "Querida Marta: te escribo desde la residencia, ahora que por fin tengo un rato libre. "
     "Las clases empezaron hace dos semanas y todavía me pierdo por los pasillos de la "
     "facultad. Mi compañera de habitación es de Cádiz, muy simpática, y cocina mejor que "
     "nadie. Los fines de semana paseamos por el casco antiguo y descubrimos librerías, "
     "cafés y mercadillos. Te echo de menos, sobre todo por las noches, cuando me acuerdo "
     "de nuestras charlas en el banco del parque. Escríbeme pronto y cuéntame cómo te va en "
     "el trabajo. Un abrazo muy fuerte, Lucía."_cp,
     93},
    {"VELOC1-06"_cp, "El tiempo de mañana"_cp,
     "Según el servicio de meteorología, mañana habrá cambios importantes en casi todo el "
     "país. En el norte, las nubes traerán lluvias débiles por la mañana, que serán más "
     "intensas por la tarde en la costa. En el centro, el cielo estará despejado, aunque "
     "las temperaturas bajarán entre tres y cinco grados. En el sur soplará viento de "
     "levante, con rachas fuertes en el estrecho. Por la noche podrá haber niebla en los "
     "valles y heladas en las zonas de montaña. Conviene salir con paraguas y con ropa de "
     "abrigo."_cp,
     101},
    {"VELOC1-07"_cp, "Tortilla de patatas"_cp,
     "Para hacer una buena tortilla de patatas para cuatro personas hacen falta seis "
     "huevos, cuatro patatas medianas, media cebolla, aceite de oliva y sal. Se pelan las "
     "patatas, se cortan en láminas finas y se fríen a fuego lento junto con la cebolla "
     "picada, sin que lleguen a dorarse. Mientras tanto, se baten los huevos en un cuenco "
     "grande con una pizca de sal. Cuando las patatas están tiernas, se escurren bien y se "
     "mezclan con el huevo. Después se cuaja todo en la sartén, se le da la vuelta con un "
     "plato y se deja un minuto más."_cp,
     109},
    {"VELOC1-08"_cp, "La biblioteca del barrio"_cp,
     "La biblioteca del barrio abrió hace veinte años en un antiguo almacén de harina. Al "
     "principio tenía pocos libros y unas mesas prestadas por el colegio; hoy tiene una "
     "sala de lectura luminosa, una sección infantil llena de cojines y una pequeña sala de "
     "ordenadores. Cada martes, una bibliotecaria cuenta cuentos a los niños, y los jueves "
     "se reúne un club de lectura de vecinos jubilados. Para llevarse un libro basta con el "
     "carné, que es gratuito. Lo mejor es el silencio: dentro, el ruido de la calle parece "
     "muy lejano."_cp,
     117},
    {"VELOC1-09"_cp, "El huerto"_cp,
     "Detrás de la casa de mis tíos hay un huerto pequeño que cuidan con mucho cariño. En "
     "primavera siembran lechugas, judías verdes y tomates; en otoño, coles, habas y ajos. "
     "Cada mañana, antes de que apriete el calor, mi tío abre la acequia y deja correr el "
     "agua entre los surcos. Mi tía arranca las malas hierbas y vigila que los caracoles no "
     "se coman las hojas tiernas. Lo que cosechan les basta para todo el año, y lo que "
     "sobra lo reparten entre los vecinos, que a cambio les traen huevos, miel o una "
     "botella de vino."_cp,
     125},
    {"VELOC1-10"_cp, "Una tarde de lluvia"_cp,
     "Ayer llovió toda la tarde sin parar. Al principio eran gotas gruesas que sonaban como "
     "piedras sobre el tejado; luego la lluvia se hizo fina y constante, de esa que no hace "
     "ruido pero lo moja todo. Como no podíamos salir, sacamos del armario un viejo juego "
     "de mesa y pasamos las horas entre dados, fichas y risas. Mi madre preparó chocolate "
     "con churros y encendió la estufa del salón. Cuando por fin paró, ya era de noche, y "
     "las calles brillaban bajo las farolas como si alguien las hubiera pintado de "
     "plata."_cp,
     134},
    {"VELOC1-11"_cp, "El tren de la costa"_cp,
     "El tren de la costa sale de la estación a las siete y cuarto y recorre ciento veinte "
     "kilómetros junto al mar. Es un tren lento, con vagones antiguos de asientos de "
     "madera, que se detiene en todos los pueblos del camino. Desde la ventanilla se ven "
     "calas escondidas, acantilados, faros blancos y barcas de colores. La gente sube con "
     "cestas, periódicos y bocadillos, y se saluda como si se conociera de toda la vida. "
     "Nadie tiene prisa. Cuando el revisor pasa a pedir los billetes, siempre tiene tiempo "
     "para una broma o una pregunta."_cp,
     142},
    {"VELOC1-12"_cp, "La feria de septiembre"_cp,
     "En septiembre, cuando termina la vendimia, el pueblo celebra su feria. Durante cinco "
     "días, la explanada del río se llena de casetas, norias y puestos de turrón y algodón "
     "de azúcar. Por la mañana hay concursos de ganado y una exposición de maquinaria "
     "agrícola; por la tarde, carreras de sacos, teatro para los niños y partidos de pelota "
     "contra el frontón. Por la noche toca la orquesta en la plaza y bailan jóvenes y "
     "mayores hasta la madrugada. El último día, a las doce en punto, los fuegos "
     "artificiales iluminan el cielo y anuncian que el verano ha terminado."_cp,
     150},
};

// Level 3: longer pieces, targets rising by 20 from 80 to examination speed.
constexpr SpeedText level3[] = {
    {"VELOC2-01"_cp, "Las máquinas de escribir del valle"_cp,
     "Cuentan en la comarca que la primera máquina de escribir que llegó al valle la trajo "
     "un relojero llamado Tomás Ferrer, en una caja de madera que pesaba tanto como un saco "
     "de trigo. Nadie sabía para qué servía aquel aparato lleno de palancas, teclas "
     "redondas y una cinta entintada que olía a aceite. Tomás la desmontó pieza a pieza "
     "sobre la mesa de su taller, dibujó cada muelle en un cuaderno y, al cabo de un año, "
     "construyó una copia con sus propias manos. La suya era más pesada y más ruidosa, pero "
     "escribía con letras claras y no se atascaba. Pronto el notario, el alcalde y el "
     "médico quisieron una igual. Ferrer contrató a dos aprendices, alquiló un almacén "
     "junto al río y empezó a fabricar máquinas por encargo. Cada una llevaba grabado en el "
     "costado el nombre del pueblo y un número de serie. Con los años, el taller llegó a "
     "tener treinta operarios y vendió máquinas a oficinas de toda la provincia. Las "
     "mujeres del pueblo aprendieron a escribir a máquina en una academia que abrió la hija "
     "del fundador, y muchas consiguieron así su primer empleo. Hoy el almacén es un "
     "pequeño museo, y en la vitrina central se conserva aquella primera copia, con el "
     "cuaderno de dibujos abierto a su lado."_cp,
     80},
    {"VELOC2-02"_cp, "La entrevista de trabajo"_cp,
     "El lunes a las nueve tenía la primera entrevista de trabajo de mi vida. La noche "
     "anterior apenas dormí: repasé una y otra vez mi currículum, preparé respuestas para "
     "las preguntas más habituales y dejé la ropa planchada sobre la silla. Llegué a la "
     "oficina con veinte minutos de adelanto, así que di una vuelta a la manzana para "
     "calmar los nervios. Me recibió una mujer amable que se presentó como la jefa del "
     "departamento de administración. Me preguntó por mis estudios, por mis prácticas en "
     "una gestoría y por lo que sabía hacer con el ordenador. Cuando quiso saber cuál era "
     "mi mayor defecto, le confesé que a veces soy demasiado perfeccionista y que me cuesta "
     "dejar un trabajo a medias. Sonrió y me pidió que escribiera una carta comercial en "
     "diez minutos para comprobar mi velocidad. Gracias a las horas de práctica con el "
     "curso de mecanografía, la terminé antes de tiempo y sin una sola falta. Al "
     "despedirnos me dijo que me llamarían antes del viernes. El jueves por la tarde sonó "
     "el teléfono: el puesto era mío. Todavía recuerdo la alegría de aquel momento y el "
     "abrazo que le di a mi madre en la cocina."_cp,
     100},
    {"VELOC2-03"_cp, "En bicicleta por la sierra"_cp,
     "El verano pasado, tres amigos y yo decidimos recorrer en bicicleta la sierra que "
     "separa nuestra provincia de la vecina. Planeamos el viaje durante meses: estudiamos "
     "los mapas, calculamos las etapas y revisamos las bicicletas hasta el último tornillo. "
     "Salimos un sábado de julio antes del amanecer, con las alforjas cargadas de ropa, "
     "herramientas, fruta seca y agua. La primera etapa fue la más dura, porque el camino "
     "subía sin descanso entre encinas y el sol apretaba desde las diez de la mañana. Al "
     "llegar al puerto, a mil cuatrocientos metros, nos tumbamos en la hierba y nadie dijo "
     "nada durante un buen rato. Dormimos en un albergue de montaña donde nos dieron sopa "
     "caliente y pan recién hecho. Los días siguientes atravesamos pueblos pequeños, "
     "cruzamos arroyos, vimos ciervos al atardecer y arreglamos cuatro pinchazos. El último "
     "día bajamos hacia el valle por una pista de tierra que parecía no terminar nunca. "
     "Cuando por fin vimos el campanario de nuestro pueblo, sentimos cansancio, orgullo y, "
     "sobre todo, ganas de volver a empezar."_cp,
     120},
    {"VELOC2-04"_cp, "El oficio del relojero"_cp,
     "En la calle Mayor, entre una panadería y una tienda de tejidos, sigue abierto el "
     "taller de don Ernesto, el último relojero de la ciudad. Es un local estrecho, con un "
     "mostrador de madera oscura y las paredes cubiertas de relojes que marcan horas "
     "distintas, porque cada uno espera su turno para ser reparado. Don Ernesto trabaja "
     "sentado junto a la ventana, con una lupa encajada en el ojo y unas pinzas tan finas "
     "que parecen agujas. Aprendió el oficio de su padre cuando tenía doce años y asegura "
     "que, en todo este tiempo, no ha encontrado dos relojes que fallen de la misma manera. "
     "Algunos clientes le traen relojes de bolsillo heredados de sus abuelos; otros, "
     "despertadores baratos que no quieren tirar. A todos los trata con la misma paciencia. "
     "Abre la caja, limpia cada rueda con un pincel, cambia un muelle o una piedra y, al "
     "final, escucha el tictac con los ojos cerrados. Dice que un reloj bien ajustado suena "
     "como un corazón tranquilo. Nadie sabe qué pasará con el taller cuando él se jubile, "
     "pero los vecinos confían en que alguien quiera aprender a escuchar el tiempo como lo "
     "hace él."_cp,
     140},
    {"VELOC2-05"_cp, "Una ciudad junto al río"_cp,
     "La ciudad nació hace siglos en el único lugar donde el río podía cruzarse a pie "
     "durante el verano. Primero hubo un puente de madera, luego uno de piedra con siete "
     "arcos, y alrededor de él crecieron los mercados, las posadas y los talleres de los "
     "artesanos. Durante mucho tiempo el río fue a la vez una bendición y una amenaza: "
     "regaba las huertas, movía los molinos y llevaba las mercancías hasta el mar, pero "
     "cada pocos inviernos se desbordaba y llenaba de barro las casas más bajas. Por eso "
     "los barrios antiguos tienen las puertas elevadas y las ventanas altas. En el siglo "
     "pasado se construyó una presa aguas arriba y las riadas dejaron de ser un peligro. "
     "Las orillas, que antes eran vertederos y almacenes, se convirtieron en un parque "
     "largo con paseos, fuentes y carriles para bicicletas. Hoy, los domingos, se ven "
     "familias merendando bajo los álamos, remeros entrenando y ancianos que juegan a la "
     "petanca junto al viejo molino. Quien visita la ciudad suele empezar por el puente de "
     "piedra, porque desde allí se entiende por qué la gente decidió quedarse en este "
     "lugar."_cp,
     160},
    {"VELOC2-06"_cp, "La oficina de correos"_cp,
     "La oficina de correos del barrio abre a las ocho y media, pero a esa hora ya suele "
     "haber una pequeña cola en la puerta. Hay personas mayores que vienen a cobrar un "
     "giro, estudiantes que envían solicitudes a otras ciudades, comerciantes con paquetes "
     "para sus clientes y algún vecino que busca un sello especial para su colección. "
     "Detrás del mostrador trabajan tres empleados que conocen a casi todos por su nombre. "
     "Clara, la más veterana, recuerda la época en que las cartas se clasificaban a mano, "
     "en casilleros de madera con el nombre de cada calle. Ahora una máquina lee los "
     "códigos postales y un ordenador sigue cada envío desde que sale hasta que llega. Sin "
     "embargo, el trabajo sigue teniendo algo de artesanía: hay que pesar los paquetes, "
     "comprobar las direcciones, explicar las tarifas y, a veces, ayudar a escribir una "
     "carta a quien no sabe hacerlo. Por las tardes, los carteros reparten en bicicleta o a "
     "pie. Conocen qué perro ladra en cada portal, qué buzón está roto y qué vecina espera "
     "cada semana noticias de su hijo, que vive al otro lado del océano."_cp,
     180},
    {"VELOC2-07"_cp, "El faro del cabo"_cp,
     "El faro del cabo se levanta sobre una roca negra a la que solo se llega por un camino "
     "estrecho entre acantilados. Durante más de un siglo vivió en él una familia de "
     "fareros que se turnaban para vigilar la luz cada noche. Tenían que subir los ciento "
     "doce escalones de la torre varias veces, limpiar las lentes, dar cuerda al mecanismo "
     "que hacía girar la lámpara y anotar en un libro el estado del mar y del cielo. En las "
     "noches de temporal, el viento golpeaba los cristales con tanta fuerza que parecía que "
     "la torre iba a caerse, pero la luz nunca se apagó. Los marineros decían que, mientras "
     "vieran aquellos dos destellos cada diez segundos, sabían exactamente dónde estaban. "
     "Hace unos treinta años el faro se automatizó y la última farera se mudó al pueblo. "
     "Desde entonces, una célula detecta la oscuridad y enciende la lámpara sin ayuda de "
     "nadie. La vivienda se ha convertido en un pequeño museo donde se exponen los libros "
     "de registro, las viejas lámparas de petróleo y fotografías de los naufragios que el "
     "faro ayudó a evitar. Al atardecer, muchos visitantes se quedan en la explanada "
     "esperando a que se encienda la luz."_cp,
     200},
    {"VELOC2-08"_cp, "Carta de un estudiante"_cp,
     "Queridos padres: os escribo desde la pensión, sentado junto a la ventana que da al "
     "patio. Ya llevo un mes en la ciudad y empiezo a acostumbrarme a su ritmo, que es "
     "mucho más rápido que el del pueblo. Por las mañanas voy a la academia, donde aprendo "
     "contabilidad, idiomas y mecanografía; por las tardes estudio en la biblioteca hasta "
     "que cierran. La profesora de mecanografía es muy exigente: no nos deja mirar el "
     "teclado y nos hace repetir cada ejercicio hasta que no cometemos ni una falta. Al "
     "principio me dolían los dedos y me equivocaba con la eñe y los acentos, pero ya "
     "escribo casi doscientas pulsaciones por minuto. Dice que, si sigo así, podré "
     "presentarme al examen de junio. La dueña de la pensión es una señora mayor que "
     "cocina muy bien y que me trata como a un nieto. Los domingos paseo por el parque con "
     "dos compañeros de clase, uno de Teruel y otro de Lugo. Echo de menos vuestras voces, "
     "las comidas de casa y hasta los ladridos del perro. Decidle a la abuela que uso su "
     "bufanda todas las mañanas. Os mando un abrazo muy fuerte y espero vuestra carta. "
     "Vuestro hijo, Miguel."_cp,
     220},
    {"VELOC2-09"_cp, "La cooperativa del aceite"_cp,
     "En noviembre, cuando las aceitunas empiezan a cambiar de color, el pueblo entero se "
     "prepara para la campaña. Los olivareros revisan las mantas, las varas y los "
     "remolques, y la cooperativa pone a punto la almazara, que estuvo parada durante el "
     "verano. La cooperativa se fundó hace cincuenta años, cuando un grupo de pequeños "
     "agricultores decidió unirse para no depender de los intermediarios. Cada socio lleva "
     "su cosecha, que se pesa en la báscula de la entrada y se anota a su nombre. Después "
     "las aceitunas se lavan, se muelen y la masa se bate lentamente hasta que el aceite se "
     "separa del agua y del hueso. El primer aceite de la temporada sale verde, espeso y "
     "con un sabor algo picante que los mayores prueban con pan tostado y una pizca de sal. "
     "Durante la campaña, la almazara funciona día y noche, y en el patio se forman colas "
     "de tractores que esperan su turno. Al final del invierno se hace el reparto: cada "
     "familia recibe lo que corresponde a los kilos que entregó, y la cooperativa guarda "
     "una parte para renovar las máquinas. Gracias a ese esfuerzo común, el aceite del "
     "pueblo se vende hoy muy lejos de sus olivos."_cp,
     240},
    {"VELOC2-10"_cp, "Una noche de tormenta"_cp,
     "Aquella noche de agosto el calor era tan pesado que nadie podía dormir. Hacia las "
     "once empezó a soplar un viento caliente que movía las persianas y levantaba "
     "remolinos de polvo en la plaza. Poco después, por detrás de los montes, aparecieron "
     "los primeros relámpagos, silenciosos y lejanos, que iluminaban las nubes desde "
     "dentro. Mi abuelo salió al balcón, contó los segundos entre el rayo y el trueno y "
     "anunció que la tormenta llegaría en menos de media hora. Acertó. A medianoche "
     "cayeron las primeras gotas, gordas y separadas, que levantaban olor a tierra mojada. "
     "Enseguida la lluvia se convirtió en un aguacero y, de pronto, empezó a granizar. Las "
     "piedras de hielo rebotaban en los tejados, en los coches y en las macetas. Se fue la "
     "luz en todo el pueblo y tuvimos que buscar velas en el cajón de la cocina. Mi hermana "
     "pequeña se acurrucó en el sofá con el perro, mientras mi madre le contaba historias "
     "de otras tormentas para distraerla. Al cabo de una hora, el ruido se alejó hacia el "
     "valle. Por la mañana el cielo amaneció limpio, las calles estaban llenas de hojas y "
     "ramas, y en el huerto no quedaba un solo tomate entero."_cp,
     260},
    {"VELOC2-11"_cp, "El museo de los inventos"_cp,
     "En una antigua fábrica de tejidos, a las afueras de la ciudad, se ha abierto un museo "
     "dedicado a los inventos de la vida cotidiana. La idea surgió de un grupo de "
     "profesores jubilados que durante años habían reunido en sus casas aparatos viejos que "
     "nadie quería: planchas de carbón, molinillos de café, radios de válvulas, teléfonos "
     "de disco y hasta una lavadora de madera con manivela. La colección está organizada "
     "por salas. La primera muestra los objetos de la cocina y explica cómo cambiaron las "
     "costumbres cuando llegaron la nevera y el gas. La segunda está dedicada a las "
     "comunicaciones, desde el telégrafo hasta los primeros ordenadores personales. La "
     "sala más visitada es la de las oficinas, donde se conservan calculadoras mecánicas, "
     "archivadores, sellos de caucho y una fila de máquinas de escribir que los visitantes "
     "pueden usar. Allí los niños descubren, con asombro, que cada letra exigía golpear una "
     "tecla con fuerza y que un error obligaba a repetir la hoja entera. Los guías son los "
     "mismos profesores que reunieron la colección, y cuentan la historia de cada objeto "
     "con tanta pasión que la visita, prevista para una hora, suele durar toda la "
     "mañana."_cp,
     280},
    {"VELOC2-12"_cp, "Consejos para el examen"_cp,
     "El día del examen de mecanografía conviene llegar descansado y con tiempo para "
     "sentarse con calma. Antes de empezar, ajuste la altura de la silla de modo que los "
     "antebrazos queden paralelos al suelo y las muñecas no se apoyen en la mesa. Coloque "
     "los dedos en la fila guía, con los índices sobre las teclas que tienen un pequeño "
     "relieve, y respire hondo un par de veces. Cuando el examinador dé la señal, no "
     "intente ir más deprisa de lo que acostumbra en casa: la velocidad que se gana con "
     "prisas se pierde luego con los errores, que restan pulsaciones del resultado. "
     "Mantenga la vista en el texto y no en el teclado, y confíe en la memoria de sus "
     "dedos, que es la que ha entrenado durante meses. Si se equivoca, no se detenga; siga "
     "adelante con el mismo ritmo, porque una pausa larga cuesta más que un fallo. Preste "
     "especial atención a las mayúsculas, a los acentos y a los signos de puntuación, que "
     "son los que más errores provocan. Y recuerde que un examen no mide solo la rapidez, "
     "sino también la regularidad: escribir bien es escribir con seguridad, sin miedo y "
     "sin tensión en las manos."_cp,
     300},
};

}  // namespace

// The lessons in the order of the course. A lesson's place in this span is the index
// taught_through expects: 0 for LECCION01, 23 for LECCION24. The table is constexpr at namespace
// scope, so the span and the views inside it stay valid for the whole run.
std::span<const DrillLesson> drill_lessons() { return lessons; }

// Gives a level's speed lessons from the easiest target to the hardest. The entries fill in only
// name, title, text and target, so `others` keeps its default and is empty in each: the first text
// is the lesson's only one here. The level comes as the number level_of_lesson gives, which is one
// more than the figure in the lesson names: level 2 holds VELOC1-01 to VELOC1-12.
std::span<const SpeedText> speed_texts(int level) {
    // Twelve targets from 60 to 150 make eleven steps of 90 / 11, about 8.18, each rounded to a
    // whole number: 68.18 gives 68, 76.36 gives 76, 84.55 gives 85. A lesson added or taken out
    // would change the step, and so nearly all the targets.
    if (level == 2) return level2;
    // Twelve lessons again: 80 + 11 * 20 = 300 for the last. The first target, 80, lies below the
    // 150 that closes level 2, so a target alone does not tell which level a lesson belongs to.
    if (level == 3) return level3;
    // Level 1 ends here as well as unknown levels: its lessons are drills and come from
    // drill_lessons. The span is empty, so a caller must look at its size before taking the first
    // text.
    return {};
}

// Sorts a lesson name into level 1, 2 or 3 by its opening letters, or gives 0 when it fits none.
// Only the form is looked at, never the tables: "LECCION99" gives 1 although no such lesson
// exists, so the result does not prove that a lesson can be found. Case counts. The literals need
// no _cp, since plain ASCII letters have the same bytes in code page 437.
int level_of_lesson(std::string_view name) {
    // substr cuts to what there is, so a name shorter than the prefix is simply unequal: "VEL"
    // against "VELOC1-" compares "VEL" and gives false, and an empty name fails every test without
    // an error.
    auto starts = [&](std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; };
    // REPASO has no number, so it is compared whole; "REPASO2" would not count as level 1.
    if (starts("LECCION") || name == "REPASO") return 1;
    // The hyphen is part of the prefix, so a name like "VELOC10" is not mistaken for a lesson of
    // the VELOC1 series. The level is one above the figure in the name, because level 1 belongs to
    // the drills.
    if (starts("VELOC1-")) return 2;
    // Only these two examinations are known. They are matched whole and share the level of the
    // hardest texts; any other name beginning with EXAMEN falls through to 0.
    if (starts("VELOC2-") || name == "EXAMEN05" || name == "EXAMEN10") return 3;
    // Zero is the mark for a name outside the course's own series. The form used for the teacher's
    // texts, such as "PROF2-01", ends here too. Callers can test for 0, as marks_progress does.
    return 0;
}

// Tells the numbered lessons, which have a place in the course's order, from the rest.
// "LECCION05", "VELOC1-03" and "VELOC2-12" give true; "REPASO", "EXAMEN05" and any name
// level_of_lesson does not know give false. A new kind of lesson added to level_of_lesson counts
// as progress at once, unless it is also left out here.
bool marks_progress(std::string_view name) {
    // The level test alone is not enough, since REPASO has level 1 and the two examinations level
    // 3; the other two tests take those out again. The 6 is the length of "EXAMEN" and must change
    // with it: with another length the two sides would never be equal, and examinations would
    // pass.
    return level_of_lesson(name) != 0 && name != "REPASO" && name.substr(0, 6) != "EXAMEN";
}

// Every character a student knows after the lesson at `index`, counted from 0 and with that
// lesson's own keys included. Index 0 gives "asdfjklñ" and a blank; index 1 adds g and h. The
// result is what words_within takes: with index 1 it keeps "gala" and still drops "fresa". The
// reviews add no keys, so 21, 22 and 23 all give the same string.
std::string taught_through(std::size_t index) {
    std::string taught;
    // The number of lessons to gather, never more than the table has: index 0 gives 1, 23 gives
    // 24, and anything from 24 up gives 24, so a place past the end means the whole course. The
    // comparison comes before the addition, so even the largest index cannot wrap round to 0 and
    // come out as nothing taught.
    std::size_t last = index < std::size(lessons) ? index + 1 : std::size(lessons);
    // The keys are added in the order of the table, so moving a lesson there changes what counts
    // as taught at every index between its old and its new place. The drill lines have to be
    // checked against that by hand, because nothing here compares them with the keys. Each
    // character is one byte, so the lists can be joined as they are.
    for (std::size_t i = 0; i < last; ++i) taught += lessons[i].new_keys;
    // No lesson lists the blank among its new keys, though the very first line typed has some.
    // Without this, a whole line tested against the result would fail at its first blank: "as da"
    // at position 2. Single words have no blanks, so words_within gives the same answer either
    // way.
    taught += ' ';
    return taught;
}

}  // namespace korva::exercises
