// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/content/course.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "exercises/content/text_sets.hpp"
#include "runtime/base/cp437.hpp"

namespace korva::exercises {

namespace {

using L = std::string_view;

// Level 1. Each new key is pressed at least 30 times in the lesson that
// teaches it: letter groups first, then words and sentences made only of what
// has been taught so far, which keep the earlier keys (ñ among them) in use.
constexpr L guide_row[] = {
    "asdf jklñ asdf jklñ fdsa ñlkj fdsa ñlkj"_cp,
    "aaa sss ddd fff jjj kkk lll ñññ asdf jklñ"_cp,
    "jjj kkk jkj kjk jjk kkj jk kj jk kj jjj kkk"_cp,
    "fff ddd fdf dfd jjj kkk jkj kjk fj dk fj dk"_cp,
    "ñññ lll ñlñ lñl ñ ñ lñ ñl ñlñ lñl añ ña añ"_cp,
    "as da fa ja la ña sa ad af al as ja la ka"_cp,
    "dk dk fj fj dk fj kd jf kd jf dkfj jfkd ñk"_cp,
    "ja ja ja las alas la faja las fajas da"_cp,
    "sala salas falda faldas falla fallas faja"_cp,
    "salsa alfalfa daña dañas añada añadas"_cp,
    "añada sal a la lasaña ja ja ja"_cp,
    "da la faja a la sala ja ja las alas dañadas"_cp,
};

// The keys allowed here are the eight of the guide row plus g and h, so a is the one vowel and
// every word is built on it: hada, daga, llaga, gafas. The patterns fgf and jhj send each index
// finger from its guide key sideways and back, which is why f and j surround the new letters
// before any word appears. The last line mixes in ñg, ñh, jk and daña, because ñ, j and k are rare
// in the words above it. A word with e, i or any later letter would ask for a key the student has
// not met.
constexpr L g_h[] = {
    "fgf jhj fgf jhj gfgf hjhj fgfg jhjh gh hg"_cp,
    "ggg hhh ghg hgh gg hh gh hg ga ha ag ah"_cp,
    "ga ha ga ha gaga haga fgh jhg gh hg ag ah"_cp,
    "hada hadas haga hagas hala halla hallas"_cp,
    "gala galas gasa gasas daga dagas faja"_cp,
    "saga sagas alga algas llaga llagas"_cp,
    "las hadas las gafas las dagas las algas"_cp,
    "halla la daga haga la gala da la faja"_cp,
    "halaga a las hadas salga a la gala"_cp,
    "haga la lasaña ja ja halla la gasa"_cp,
    "gh hg ghg hgh ñg gñ ñh hñ jk kj daña haga halla"_cp,
};

// The patterns ded and kik start from the guide keys below e and i, so the middle fingers learn to
// reach up and come back. With three vowels to hand the lines can become real sentences, but r, t,
// o, u and n are still to come, which limits the verbs to forms such as elige, deja, añade and
// llega. Leña, seña and señal are there to keep ñ in practice. Check any replacement word letter
// by letter against the first three lessons.
constexpr L e_i[] = {
    "ded kik ded kik eded ikik de ki de ki ei ie"_cp,
    "eee iii eie iei ded kik ee ii ei ie di de"_cp,
    "fe le se de el es si di he ji le si di"_cp,
    "ese esa el la le les se si de del ella ellas"_cp,
    "fila filas fiel fieles hija hijas idea ideas"_cp,
    "seda sedas silla sillas iglesia iglesias"_cp,
    "jefe jefes liga ligas leña leñas seña señal"_cp,
    "ella elige la seda de la hija"_cp,
    "el jefe deja la silla de la sala"_cp,
    "la hija del jefe añade leña"_cp,
    "dile si le llega la señal de la iglesia"_cp,
};

// The index fingers reach up from f and j, as frf and juj show, and the second line adds the rolls
// rur, uru, rfr and uju. From here infinitives in -ar and -er can be used (jugar, leer, usar,
// ser). There is still no o, t or n, so nouns are feminine or end in a consonant or e, and no
// sentence can use un, en, no or con. Araña, sueña, gruñe and riñas carry ñ along with the new r
// and u.
constexpr L r_u[] = {
    "frf juj frf juj rfr uju rur ufu fur jur"_cp,
    "rrr uuu rur uru rfr uju ru ur ru ur fu ju"_cp,
    "ra re ri ru ur ir er ar ser sur gris rus"_cp,
    "rueda ruedas fresa fresas regla reglas"_cp,
    "agua aguas lugar lugares duda dudas"_cp,
    "jugar juega leer lee ser es risa risas"_cp,
    "araña arañas sueña sueñas gruñe riñas"_cp,
    "ella usa la regla de su hija"_cp,
    "dale las fresas a la hija del jefe"_cp,
    "urge usar el agua del lugar"_cp,
    "su hija sueña ser juglar"_cp,
};

constexpr L t_y[] = {
    "ftf jyj ftf jyj tft yjy tyt yty ty yt ty yt"_cp,
    "ttt yyy tyt yty ftf jyj tt yy ty yt ta ya"_cp,
    "ta te ti tu ya ye yu tal tus ley hay rey"_cp,
    "tarde tardes tela telas tierra tierras"_cp,
    "yate yates ayer ayuda rey reyes ley leyes"_cp,
    "fiesta fiestas yegua yeguas tigre tigres"_cp,
    "ayer la fiesta fue larga y alegre"_cp,
    "esta tarde ayuda a tu jefe fiel"_cp,
    "la gata de tu hija juega esta tarde"_cp,
    "la dueña tiñe la tela de su hija"_cp,
    "tuyas y suyas las ayudas de la dueña"_cp,
};

// Spanish has few words with w, so kiwi and wok are repeated and the patterns sws and wsw supply
// the rest. The key is pressed 8 times in the first line, 10 in the second, 4 in the line of kiwis
// and woks, 12 in the line that mixes kiwi, wok, sws and wsw, and once in the sentence about the
// huerta: 35 in all. Dropping the mixed line would leave 23, below the 30 that the level promises.
// Otoño, año and dueño join the new o to ñ.
constexpr L o_w[] = {
    "lo lo sws sws olo wsw olo wsw lo sw lo sw"_cp,
    "ooo www sws wsw ww oo sw ws lo so to yo"_cp,
    "lo so to yo ho do jo ro oso ojo ola hola"_cp,
    "oso osos todo todos hoja hojas ojo ojos"_cp,
    "foto fotos gota gotas loro loros toro toros"_cp,
    "kiwi kiwis wok woks kilo kilos hola olas"_cp,
    "kiwi wok sws wsw kiwi wok wsw sws kiwi wok"_cp,
    "hoy el sol sale tarde tras la sierra"_cp,
    "el loro rojo grita hola a todos"_cp,
    "a ella le gusta el kiwi de la huerta"_cp,
    "el dueño del loro oye la señal"_cp,
    "este año el otoño llega tarde"_cp,
};

// The acute accent comes right after the last vowel, so that the speed texts'
// accented words are practised early; only the keys taught so far are used.
constexpr L acute[] = {
    "á é í ó ú áá éé íí óó úú á é í ó ú á é í ó ú óé áú íé óú"_cp,
    "á á á é é é í í í ó ó ó ú ú ú á é í ó ú é ó á ú ó ó ú é"_cp,
    "ú ú tú útil útiles grúa grúas ataúd aúlla tú rehúsa dúo ú"_cp,
    "día días tía tío río ríos guía guías ahí oí leí oyó reí"_cp,
    "está estás sofá sofás allí así él sé té detrás atrás allá"_cp,
    "título títulos útil ágil frágil líder héroe héroes tú"_cp,
    "llegó tardó saltó jugó dejó usó salió oyó leyó fijó"_cp,
    "llegué jugué dejé usé salté tardé lloré diré seré iré"_cp,
    "irás darás saldrás jugarás llegarás está será hará dará"_cp,
    "él dejó el kiwi allí y la dueña salió del aula"_cp,
    "él oyó la grúa y salió de allí a las seis"_cp,
    "el dueño soñó y su tía aúlla allí y allá"_cp,
};

// The little fingers do the work here, so a and ñ are the anchors in aqa and ñpñ. In the words q
// comes with its u, as Spanish spelling requires; the bare q appears just in the opening patterns.
// The key is pressed 42 times, 8 of them in the first line and 8 in the line qui que qui que quita
// quiso quedó aquí. The accents taught in the lesson before return in aquí, quedó, él, tú and
// allá. The letters v, m, b, n and c are still out of bounds.
constexpr L q_p[] = {
    "ñpñ aqa ñpñ aqa pñp qaq pq qp ñp aq pñ qa"_cp,
    "pa pe pi po pu que qui pa pe pi po pu"_cp,
    "que queso quesos queja quejas quita quitas"_cp,
    "papel papeles pastel pasteles pera peras"_cp,
    "puerta puertas plato platos ropa sopa"_cp,
    "quiero pastel de queso y peras"_cp,
    "la pequeña espera la sopa de ajo"_cp,
    "aquel parque es para todos"_cp,
    "aquí se quedó el pequeño que quiso jugar"_cp,
    "qui que qui que quita quiso quedó aquí"_cp,
    "quise que el pequeño lo quitara de aquí"_cp,
    "él quiso aquí la sopa y tú la pediste allá"_cp,
};

// The first keys of the lower row: fvf and jmj take the index fingers down from f and j and back.
// With m come mi and muy, and with v the verbs vive, lleva and viste, so the sentences grow
// longer. The letter n is not taught until the next lesson, so un, una, en, con and plural verb
// forms must stay out; vamos, ending in s, is allowed. The line of vvv and mmm tops up v, which is
// pressed 40 times in all, 9 of them there. Moño, sueña and año keep ñ in use.
constexpr L v_m[] = {
    "fvf jmj fvf jmj vfv mjm vmv mvm vm mv"_cp,
    "va ve vi vo vu ma me mi mo mu vamos"_cp,
    "mesa mesas mar mares vaso vasos vida vidas"_cp,
    "verde verdes madre madres maleta maletas"_cp,
    "amigo amigos tomate tomates viaje viajes"_cp,
    "mi madre mira el mar desde la playa"_cp,
    "mi amigo lleva la maleta verde"_cp,
    "el amigo de mi padre vive al otro lado del mar"_cp,
    "vvv mmm vmv mvm vi mi va ma voy muy mamá"_cp,
    "mi mamá se ata el moño de mayo"_cp,
    "mi madre quiere ver el mar que tú viste"_cp,
    "mi tía sueña vivir allí otro año"_cp,
};

// The index fingers reach down and inwards, as fbf and jnj show. The letter n opens up plural
// verbs and the words en, bien and nadie, seen in tapan, se bañan and en la fuente. The letter c
// is still missing, so con, casa and once cannot be used, and weekdays are limited to lunes,
// martes and viernes, since miércoles needs c and the name for Saturday is simply not used here.
// The closing line repeats bebe, nena, bebé and nube, which gives b another 11 presses and brings
// back an accent.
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
    "el niño y la niña se bañan en la montaña"_cp,
    "mañana bebemos agua buena en la fuente"_cp,
    "bbb nnn bnb nbn bebe nena bebé nube"_cp,
};

// The comma is drilled against k, as c is against d: dcd and k,k use the middle finger of each
// hand. Lists are the natural home of the comma, so the lines count, name clothes for the bed or
// join short nouns, and each comma inside a line is followed by a space as in real text. The sign
// is pressed 42 times: 10 in the patterns, 3 among the syllables and 29 in the word lists and
// sentences. No line ends in a period, because that key belongs to the next lesson.
constexpr L c_comma[] = {
    "dcd k,k dcd k,k cdc ,k, c, ,c cd, dc, k, d,"_cp,
    "ca ce ci co cu ac ec ic oc uc, ca, co,"_cp,
    "casa casas cosa cosas cena cenas cine"_cp,
    "cama, camas, cielo, cielos, cuento, cuentos"_cp,
    "uno, dos, tres, cuatro, cinco, seis"_cp,
    "once, doce, trece, catorce, quince"_cp,
    "la escuela queda cerca de casa"_cp,
    "cenamos pescado, pan, queso y fruta"_cp,
    "el niño, la niña, la señora y el señor"_cp,
    "cuna, cuento, cocina, cacao, cocido, cuñado"_cp,
    "sí, no, claro, ya, bien, cierto, seguro"_cp,
};

// Capitals come later, so the period is practised in abbreviations, not at
// the end of a sentence that would start in lowercase.
constexpr L x_period[] = {
    "sxs l.l sxs l.l xsx l.l x.x s.x x.s l.l sxs"_cp,
    "xa xe xi xo xu ax ex ix ox ux x.x a.x e.x i.x"_cp,
    "taxi taxis texto textos examen extraño extraña"_cp,
    "sexto mixto saxo boxeo exacto explica"_cp,
    "el taxi llega tarde y el examen es hoy"_cp,
    "lee el texto de la pág. seis y de la siete"_cp,
    "trae el libro, la goma, la regla, etc. y el texto"_cp,
    "aprox. seis kilos, máx. ocho y mín. cuatro"_cp,
    "tel., núm. y pág. del libro de la señora"_cp,
    "dcha. pág. etc. tel. núm. máx. mín. sra. sr."_cp,
    "el sexto examen fue fácil y justo"_cp,
    "el niño toca el saxo a las seis p. m."_cp,
};

// The hyphen is tied to ñ in ñ-ñ, the guide key of the same little finger. It is pressed exactly
// 30 times: 9 in the first line, 2 in the second, 2 in norte-sur and este-oeste, 3 in the line of
// three compounds, 2 in the line with centro-este, 11 in the late line of z patterns and 1 in
// teórico-práctico. Removing a single one breaks the level's minimum. After this lesson the whole
// lowercase alphabet has been taught, and the last sentence brings back x and the period.
constexpr L z_hyphen[] = {
    "aza ñ-ñ aza ñ-ñ zaz -ñ- z-z -z- az- ñ-"_cp,
    "za ze zi zo zu az ez iz oz uz a-z z-a"_cp,
    "zapato zapatos zorro zorros taza tazas"_cp,
    "luz paz vez voz feliz nariz arroz azul"_cp,
    "plaza plazas cabeza cabezas zona zonas"_cp,
    "el eje norte-sur y el eje este-oeste"_cp,
    "toma una taza de jugo en la plaza azul"_cp,
    "el zorro cruza la zona, feliz y veloz"_cp,
    "físico-químico teórico-práctico hispano-árabe"_cp,
    "la línea norte-sur cruza la zona centro-este"_cp,
    "z-z z-a a-z -z- zz- -zz ñ-z z-ñ zu-zu a-z"_cp,
    "el curso teórico-práctico dura seis días"_cp,
    "el taxi cruza la plaza a las seis p. m."_cp,
};

// Code page 437 has É but no capital Á, Í, Ó or Ú: names such as Ángel,
// Íñigo, Óscar or Úbeda, and words in capitals with those letters (CAMIÓN),
// cannot be written, so the capitals lessons and the texts leave them out.
// Sixteen capitals of the left hand and twelve of the right need more
// presses than a lesson of words can give: pairs, and words in capitals made
// of the one hand's letters only, carry most of them.
constexpr L left_capitals[] = {
    "Aa Ss Dd Ff Gg Qq Ww Ee Rr Tt Aa Ss Dd Ff Gg Qq Ww Ee"_cp,
    "AS DF GA SD FG QW ER TQ WE RT AQ SW DE FR GT QA WS ED"_cp,
    "QD WF QG WA QS WD QF WG QR WT QE WQ QQ WW RF TG GD"_cp,
    "DQ FW QD WF DW FQ WD QF DF FD QW WQ DD FF QQ WW"_cp,
    "Dd Ff Qq Ww DQ FW QD WF Dd Ff Qq Ww GD TF SG DG QW"_cp,
    "ESTAR TARDE FRESA GRASA SASTRE TRES RED SED FE DAR"_cp,
    "GASTAR TRAGAR REGAR REGATA TARTA GARRAS DESEAR"_cp,
    "FREGAR RESTA GESTA FARSA SEGAR TRETA ARRASTRE FE"_cp,
    "ST GE TS EG SG TE GT ES QW FG SE TG GF ET DF"_cp,
    "Quique, Walter y Rosa llegan el martes a Toledo."_cp,
    "Sara, Gema y Toño tienen una casa-taller en la plaza."_cp,
    "Wenceslao escribe a Teresa desde Durango cada año en otoño."_cp,
    "Daniel, Sofía y Roberto estudian en Gerona y en Ferrol."_cp,
};

// Everything in capitals here uses letters of the left hand alone, the five new ones and the ten
// of the lesson before: CABEZA, CERVEZA, AZAFATA, EXTRA. The other hand can then keep the Shift
// key down. É is the exception, since the accent key has to be struck first; it is pressed 32
// times, 10 of them in the line that runs from Él to Érase. Names in the sentences must also begin
// with a taught capital, so Zaragoza, Vigo and Begoña fit, while Madrid or Pedro have to wait.
constexpr L more_left_capitals[] = {
    "Zz Xx Cc Vv Bb Él Zz Xx Cc Vv Bb Él Zz Xx Cc Vv Bb Él"_cp,
    "ZX CV BZ XC VB ZA XS CD VF BG ZC XV CB VZ BX ZV XB CZ"_cp,
    "CABEZA CERVEZA VACA BARCA CEBRA CABRA EXTRA FAX ZETA"_cp,
    "BRAZA CEREZA AZAFATA CAFÉ BEBÉ VERÉ SABRÉ BEBERÉ CREÉ"_cp,
    "XZ XC XV XB ZC ZV ZB CV CB VB BX VX CX BZ VZ CZ"_cp,
    "Él Éxito Época Ébano Écija Épica Érase Él Él Él"_cp,
    "XV VX XÉ ÉX VÉ ÉV XX VV ÉÉ XC VB ZX Xx Vv"_cp,
    "Zaragoza, Cádiz, Badajoz, Vigo, Cuenca, Bilbao, Écija"_cp,
    "Él vive en Vigo, Begoña en Cádiz y Carmen en Zamora."_cp,
    "Xavier y Beatriz viajan a Zaragoza con Begoña."_cp,
    "Celia, Quique y Walter van a Bilbao y a Écija este año."_cp,
    "BEBÉ, CAFÉ, ZETA, VACA, XX ZZ CC VV BB ÉÉ BZ CX"_cp,
};

// The words in capitals, such as NIÑO, PULPO and KIMONO, have only i, o and u for vowels, because
// A and E lie under the other hand and would break the exercise of holding the left Shift. The
// letter K shows why the pairs matter: it is pressed exactly 30 times, and just two of those come
// from words, KILO and KIMONO. Cutting or changing a pair with K takes it below the minimum. The
// three sentences mix in left-hand capitals from the two previous lessons.
constexpr L right_capitals[] = {
    "Yy Uu Ii Oo Pp Hh Jj Kk Ll Ññ Nn Mm Yy Uu Ii Oo Pp Hh"_cp,
    "YU IO PH JK LÑ NM UY OI HP KJ ÑL MN YI UO IP OH PJ HK"_cp,
    "JK KL LÑ ÑH HY YJ KH LY ÑJ NK MJ JN KM LN ÑM HM YK JY"_cp,
    "YP UK HJ ÑY PU KJ YH UP JK ÑP NY KU HY PÑ JU YK UH KJ"_cp,
    "Jj Kk Yy Ññ Uu Pp Hh Nn JY KU ÑP HN YJ UK PÑ NH KY ÑJ"_cp,
    "NIÑO HUMO HOY MUY MONO PULPO POLLO KILO JUNIO JULIO"_cp,
    "HIJO HILO HOYO OLMO MOÑO ÑOÑO KIMONO PLOMO LOMO YO"_cp,
    "NULO UNO OPINO MOLINO PILLO MIL LIMPIO PINO LINO MIMO"_cp,
    "UH IJ PK ÑM NL MU JI KP LÑ HN YM UJ IK PL ÑN MH"_cp,
    "Él, Zoe, Xavier, Rosa y Víctor viajan a Bilbao y a León."_cp,
    "Marta y Pedro pasean por la plaza de Madrid en junio."_cp,
    "Hugo y Nuria llegan a Oviedo el lunes, e Iker, el jueves."_cp,
    "YY JJ KK HH ÑÑ UU II OO PP LL NN MM YK JH KY HJ ÑY JK"_cp,
    "ÑU ÑOÑO PUÑO NIÑO MOÑO UNO POLLINO HUMO NIMIO"_cp,
};

constexpr L diaeresis_semicolon_colon[] = {
    "ü ü güe güi k;k l:l k; l: ;k :l ü; ü: ü ü ;; ::"_cp,
    "güe güi güe güi ü; ü: ;ü :ü k;k l:l ; : ; : ; :"_cp,
    "pingüino cigüeña vergüenza antigüedad agüero"_cp,
    "lingüística bilingüe desagüe paragüero pingüinos"_cp,
    "Él dice que hay tres colores: rojo, verde y azul."_cp,
    "Llovió mucho; sin embargo, salimos."_cp,
    "El pingüino nada; la cigüeña vuela."_cp,
    "Nota: la cigüeña vuelve en febrero."_cp,
    "Material: lápiz, goma y regla; nada más."_cp,
    "Uno: el pingüino; dos: la cigüeña; tres: el agüero."_cp,
    "Lunes: inglés; martes: lingüística; jueves: nada."_cp,
    "Hoy: pingüinos; mañana: cigüeñas; luego: desagües."_cp,
    "k;k l:l ;; :: ; : ;k :l k; l: ; ; : : ;; :: ;: :;"_cp,
};

// The digits come before the signs of the number row, whose keys are the
// farthest reach.
constexpr L left_digits[] = {
    "a1a s2s d3d f4f f5f 1 2 3 4 5 12 34 45 51 23 234"_cp,
    "11 22 33 44 55 123 234 345 451 512 135 241 352"_cp,
    "El 15 de mayo llegan 4 niños de Lugo."_cp,
    "Tengo 3 hermanos y 2 primas en Logroño."_cp,
    "La clase empieza a las 4 y acaba a las 5."_cp,
    "Compra 12 huevos, 3 piñas y 5 peras."_cp,
    "La casa tiene 2 plantas y 14 ventanas."_cp,
    "En 1534 salieron 25 barcos del puerto."_cp,
    "1 2 3 4 5 5 4 3 2 1 11 12 13 14 15 21 22 23 24 25"_cp,
    "31 32 33 34 35 41 42 43 44 45 51 52 53 54 55 23"_cp,
    "Del 1 al 5 de abril, 35 alumnos y 4 profesores."_cp,
    "El autobús 21 sale a las 3:15 y llega a las 4:45."_cp,
};

// Each digit starts from the guide key of its finger: j for 6 and 7, k for 8, l for 9 and ñ for 0.
// The year line is there for 9 and 0, which it presses 8 and 15 times, while the closing line
// holds none of them and adds 6, 7 and 8 (9, 12 and 9 times). The digits 1 to 5 come from the
// lesson before, so they can be mixed in freely. The colon and semicolon in the line about the
// flight were taught with the diaeresis.
constexpr L right_digits[] = {
    "j6j j7j k8k l9l ñ0ñ 6 7 8 9 0 67 89 90 06 78"_cp,
    "66 77 88 99 00 678 789 890 906 607 860 97 68"_cp,
    "El tren de las 8 llega a las 9 y 20."_cp,
    "Mi abuela cumple 86 años y mi abuelo 90."_cp,
    "El libro tiene 360 hojas y 17 temas."_cp,
    "Llame al 967 850 214 antes de las 10."_cp,
    "En 1969 el hombre llegó a la Luna."_cp,
    "Sumamos 8 y 7 y nos da 15, no 16."_cp,
    "6 7 8 9 0 0 9 8 7 6 60 70 80 90 66 77 88 99 100"_cp,
    "Del 6 al 9 de octubre, 80 plazas a 70 euros."_cp,
    "Son las 7:08; el vuelo 6790 sale a las 8:09."_cp,
    "1960 1970 1980 1990 2000 2006 2007 2008 2009 99"_cp,
    "67 76 78 87 68 86 677 766 788 877 6 7 8 6 7 8"_cp,
};

// Spanish opens a question or exclamation as well as closing it, so the marks come in pairs and a
// count of one gives the count of its partner. Both pairs occur exactly 30 times. The last line is
// uneven on purpose of arithmetic: it adds 8 question pairs and only 4 exclamation pairs, because
// the lines above hold 22 of the first and 26 of the second. Changing any sentence from a question
// to an exclamation therefore leaves one pair at 29. Times such as 8:30 reuse the digits and the
// colon.
constexpr L question_exclamation[] = {
    "¿? ¡! ¿? ¡! ¿qué? ¡ya! ¿sí? ¡no! ¿? ¡! ¿? ¡!"_cp,
    "¿Qué hora es? ¿Dónde vives? ¿Cómo estás?"_cp,
    "¡Hola! ¡Qué bien! ¡Enhorabuena! ¡Vamos! ¡Ya!"_cp,
    "¿Vienes mañana? ¡Claro que sí!"_cp,
    "¡Cuidado con el perro! ¿Lo has visto?"_cp,
    "¿Cuántos años tienes? ¡Tengo catorce!"_cp,
    "¡Qué frío hace hoy! ¿Cerramos la ventana?"_cp,
    "¿Quién ha ganado? ¡Nuestro equipo!"_cp,
    "¿Y tú? ¿Y él? ¿Y ella? ¡Ya! ¡Sí! ¡No! ¡Bien!"_cp,
    "¿A las 8:30 o a las 9? ¡A las 9! ¿Seguro? ¡Sí!"_cp,
    "¿Cuánto cuesta? ¡5 euros! ¿Tanto? ¡Qué caro!"_cp,
    "¡Feliz año! ¿Nos vemos el 2 de enero? ¡Claro!"_cp,
    "¿? ¿? ¿? ¿? ¡! ¡! ¡! ¿? ¿? ¡! ¿? ¿?"_cp,
};

// The counts are exact: 30 double quotes, 30 apostrophes and 30 pairs of parentheses, so any edit
// has to give back what it takes. The backslash before a double quote belongs to the C++ literal
// and is not typed by the student. Single quotes appear by themselves in the drill lines and, in
// the sentences, inside double ones, as in the line about dobles and simples. The apostrophe has
// few uses in Spanish prose, hence the line of six short quoted words, which alone gives 12 of its
// 30 presses.
constexpr L quotes_parentheses[] = {
    "\"\" () \"a\" (b) \"c\" (d) (1) (2) \"sí\" \"no\" '' 'a' (3) (4)"_cp,
    "El cartel dice \"cerrado\" (por obras)."_cp,
    "La niña lee el capítulo 3 (páginas 40 a 58)."_cp,
    "Ella gritó: \"¡Ya voy!\" y bajó corriendo."_cp,
    "La palabra \"ñu\" (un antílope) es corta."_cp,
    "Mi tío (el de Logroño) llega el martes."_cp,
    "El libro \"Mar de nubes\" (1987) es mío."_cp,
    "Pon el título entre comillas: \"Nota\"."_cp,
    "Dentro de las dobles, simples: \"dijo 'ya'\"."_cp,
    "'a' 'b' 'c' 'sí' 'no' 'ya' (1) (2) (3) \"uno\" \"dos\""_cp,
    "Me dijo: \"El jefe llamó 'urgente' al pedido\"."_cp,
    "(a) (b) (c) (d) 'uno' 'dos' 'tres' \"cuatro\" (e) (f)"_cp,
    "(a) (b) (1) (2) (sí) (no) (ya) ('a') ('b')"_cp,
};

// The spacing follows Spanish usage and is part of what is practised: a period between figure and
// ordinal letter (2.º, 2.ª), and a space between figure and percent sign (25 %). The ordinal signs
// are pressed 31 times each, the percent sign and the slash 30. For the slash that is 4 in the
// first line, 15 in the line of fractions, 3 in the sentence of quarters, 5 in the dates, 1 in 3/5
// and 2 in the last dates. No later lesson uses º or ª, so replacing this one lesson is enough for
// a keyboard without them.
constexpr L ordinals_percent_slash[] = {
    "1.º 2.º 3.º 1.ª 2.ª 3.ª 10 % 20 % 30 % 40 % 1/2 3/4 1/3 2/3"_cp,
    "1.º 1.ª 2.º 2.ª 3.º 3.ª 4.º 4.ª 5.º 5.ª 6.º 6.ª 7.º 7.ª 8.º"_cp,
    "8.ª 9.º 9.ª 1.º 1.ª 2.º 2.ª 3.º 3.ª 4.º 4.ª 5.º 5.ª 6.º 6.ª"_cp,
    "1 % 2 % 3 % 4 % 5 % 6 % 7 % 8 % 9 % 10 % 50 % 99 % 5 % 8 %"_cp,
    "1/2 1/3 1/4 1/5 2/3 2/5 3/4 3/5 4/5 1/8 3/8 5/8 7/8 9/10 1/6"_cp,
    "El 25 % es 1/4; el 50 %, 1/2; y el 75 %, 3/4."_cp,
    "Hoy es 12/05/1998; mañana, 13/05/1998; ayer, 11/05."_cp,
    "La 1.ª parte es el 40 %; la 2.ª, el 60 % (3/5)."_cp,
    "¿Pagó el 50 %? Sí, luego el 30 % y en mayo el 20 %."_cp,
    "Quedó 3.º en la carrera y 1.º en el salto."_cp,
    "Vivo en el 4.º piso, puerta 2.ª, con mi tía y la niña."_cp,
    "El 2.º año subió un 10 %; el 3.º, un 20 %; el 4.º, un 5 %."_cp,
    "Del 1/3 al 15/4: el 2.º curso y la 3.ª clase; el 9 %."_cp,
    "1.ª 2.ª 3.ª 4.ª 5.ª 6.ª 7.ª 8.ª 9.ª 1.º 2.º 3.º 4.º 5.º 6.º"_cp,
};

// The sums, products and comparisons written in words and figures are true, and the one false
// result, 16 for 5 + 3 * 2, is asked as a question and corrected to 11; keep that when changing a
// number. The lines of bare symbols at the end make up the counts: the dollar sign is pressed
// exactly 30 times, 13 of them in its own line with the ampersand, 1 in the sentence about 20 $
// and 16 in the last four lines. The percent sign is allowed because both versions of the lesson
// before teach it.
constexpr L signs[] = {
    "+ + = = * * _ _ 1 + 1 = 2 2 * 3 = 6 a_b c_d"_cp,
    "2 + 2 = 4, 3 + 5 = 8 y 4 + 4 + 1 = 9 (sumas fáciles)."_cp,
    "6 * 7 = 42, 9 * 9 = 81 y 2 * 2 * 2 = 8 (productos)."_cp,
    "¿5 + 3 * 2 = 16? ¡No! Es 11: primero el *."_cp,
    "notas_de_mayo mi_carta_nueva lista_de_la_compra año_2026"_cp,
    "Si a = 5 y b = 3, entonces a + b = 8 y a * b = 15."_cp,
    "Precio de la piña: 12 euros + 3 de envío = 15 euros."_cp,
    "< > < > <> >< <<>> 3 < 5 8 > 2 a < b c > d <ana> <b> >>"_cp,
    "$ & $ & $$ && $& &$ 5 $ 10 $ Gil & Cía. $ & $ & && $$ &$"_cp,
    "4 < 7 y 9 > 6; 2 * 3 < 10, 5 + 5 > 8 y 1 + 1 < 3 * 1"_cp,
    "El niño paga el 10 % de 20 $ en López & Hijos & Cía."_cp,
    "= + * _ < > $ & == ++ ** __ << >> $$ && =+ *_ <> $& +*"_cp,
    "+= *_ <> $& =+ _* >< &$ +* =_ <$ >& ++ == ** __ <+ >*"_cp,
    "_<_ _>_ $=$ &+& *<* *>* $_$ &_& <=> >=< $+& &*$ <$> +&+"_cp,
    "<_> <=> <+> <*> _=_ _+_ _*_ $+$ &=& <> =+"_cp,
};

// The AltGr signs, held with the right thumb: addresses, labels, paths,
// options and sets, as typed at work.
constexpr L altgr_signs[] = {
    "@ # \\ | [ ] { } ~ @@ ## \\\\ || [] {} ~~ @# |\\ {~} @|#"_cp,
    "ana@correo.es luis.gil@empresa.com pepe@correo.es @@ {@}"_cp,
    "Escriba a la señora Peña (pena@correo.es) antes del día 5."_cp,
    "Etiquetas: #oferta #verano #rebajas #nuevo #curso @aula {}"_cp,
    "Guarde la carta en C:\\CARTAS\\2026\\ENERO\\ [carpeta]."_cp,
    "Opciones: [S] sí | [N] no | [C] cancelar | [A] ayuda [F1]"_cp,
    "Los conjuntos {1, 2}, {3, 4} y {5} tienen 5 elementos."_cp,
    "#@ \\} #@ \\} @# }\\ ## @@ \\\\ }} {} [] #\\ @}"_cp,
    "Pulse # [almohadilla], \\ [barra inversa] o | [barra]."_cp,
    "Tabla: | nombre | edad | ciudad | teléfono | correo | [~]"_cp,
    "~ ~ ~/cartas ~/notas ~/años ~ana ~luis ~1 ~2 ~~ ~3 ~4 ~5"_cp,
    "{a} {b} [1] [2] a|b c|d \\a \\b @a @b #1 #2 ~1 ~2 {c} \\c #|"_cp,
    "Marque *21# y cuelgue [desvío]; #31# [oculto]; #0# [ver]."_cp,
    "[@] [#] [\\] [|] [~] {@} {#} {\\} {|} {~} [] {} [\\] {@} #"_cp,
    "\\\\ || ## @@ ~~ [[ ]] {{ }} \\| |\\ #@ @# ~[ ]~ {} [] @\\ \\@ \\{"_cp,
    "@| #\\ {} @{ }# |~ \\{ }@ ~| {#} {@} {|} {\\} || \\\\ [~] [\\]"_cp,
};

// A review teaches no key, so its entry in the table has an empty key list and the character set
// is the one reached at the lesson before. Eight lines are enough because they are whole sentences
// and there is no new key to press 30 times. Between them they revisit ñ, ü, accents, digits, the
// decimal comma, colon, semicolon, parentheses and the paired marks. They avoid º, ª and °, which
// lets the Spanish and Latin American courses share them unchanged.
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

// The closing lesson is a continuous letter, so its lines have to stay in order, unlike the
// independent lines of the drills. It reuses signs from late lessons: = and + in the bill (40 + 25
// = 65), the percent sign, the quotes and, in the last line, the @ of the AltGr lesson. It must
// therefore stay after all of them in the table. As in the other review, º, ª and ° are left out
// because one of the two keyboards lacks a lesson for each.
constexpr L review_letter[] = {
    "Querida Lucía: Te escribo desde la casa del pueblo."_cp,
    "Aquí llueve poco y el río baja casi seco este año."_cp,
    "Por las mañanas ayudo a mi abuelo en el huerto."_cp,
    "Él dice que \"la tierra no engaña\" si se cuida bien."_cp,
    "¿Vendrás en agosto? ¡Te esperamos con mucha ilusión!"_cp,
    "El tren sale a las 8:45 y tarda unas 3 horas."_cp,
    "La cuenta del viaje: 40 + 25 = 65, y el 10 % es propina."_cp,
    "Un abrazo muy fuerte de tu primo Andrés, y hasta pronto."_cp,
    "Escríbeme a andres.vidal@correo.es si cambias de planes."_cp,
};

// A lesson inserted or moved renumbers the lessons after it; an old disk's
// last lesson is read in today's numbering and leads to the lesson after it.
// Against the numbering of 25 lessons: LECCION01-13 lead where they did; 14
// (the left capitals, now split in two) to the second half of them; 15-16
// (the right capitals, ü ; :) to the lesson just passed, typed once more; 17
// (the old ¿ ¡, now after the digits) to the digits, which those students had
// not had; 18 (the old 1-5) to 6-0; 19 (the old 6-0) to ¿ ¡, passed before;
// 20-25 (the quotes to the last review, each now one later) to the lesson
// passed, typed once more (the signs lessons with the keys they gained).
// Nothing is skipped that the old course taught before the lesson offered.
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
    {"LECCION13"_cp, "Fila inferior: z y el guion"_cp, "z-"_cp, z_hyphen},
    {"LECCION14"_cp, "Mayúsculas izq. con Mayús dcha."_cp, "ASDFGQWERT"_cp, left_capitals},
    {"LECCION15"_cp, "Mayúsculas izq.: Z X C V B É"_cp, "ZXCVBÉ"_cp, more_left_capitals},
    {"LECCION16"_cp, "Mayúsculas dcha. con Mayús izq."_cp, "YUIOPHJKLÑNM"_cp, right_capitals},
    {"LECCION17"_cp, "Diéresis y signos: ü ; :"_cp, "ü;:"_cp, diaeresis_semicolon_colon},
    {"LECCION18"_cp, "Fila de números: 1 2 3 4 5"_cp, "12345"_cp, left_digits},
    {"LECCION19"_cp, "Fila de números: 6 7 8 9 0"_cp, "67890"_cp, right_digits},
    {"LECCION20"_cp, "Interrogación y exclamación"_cp, "¿?¡!"_cp, question_exclamation},
    {"LECCION21"_cp, "Comillas, paréntesis y apóstrofo"_cp, "\"()'"_cp, quotes_parentheses},
    {"LECCION22"_cp, "Ordinales y signos: º ª % /"_cp, "ºª%/"_cp, ordinals_percent_slash},
    {"LECCION23"_cp, "Signos: = + * _ < > $ &"_cp, "=+*_<>$&"_cp, signs},
    {"LECCION24"_cp, "AltGr: @ # \\ | [ ] { } ~"_cp, "@#\\|[]{}~"_cp, altgr_signs},
    {"LECCION25"_cp, "Repaso: frases"_cp, ""_cp, review_sentences},
    {"LECCION26"_cp, "Repaso: una carta"_cp, ""_cp, review_letter},
};

// The Latin American keyboard has no º ª key: its twenty-second lesson
// teaches instead the degree sign ° (Shift and the key left of 1), in angles
// and temperatures, with the % and / of Spain's lesson; its title says why.
constexpr L degrees_percent_slash[] = {
    "90° 45° 30° 60° 10 % 20 % 30 % 40 % 1/2 3/4 1/3 2/3"_cp,
    "20 °C 21 °C 22 °C 23 °C 24 °C 25 °C 26 °C 27 °C 28 °C"_cp,
    "1° 2° 3° 4° 5° 6° 7° 8° 9° 10° 15° 30° 45° 60° 90° 180°"_cp,
    "1 % 2 % 3 % 4 % 5 % 6 % 7 % 8 % 9 % 10 % 50 % 99 % 5 % 8 %"_cp,
    "1/2 1/3 1/4 1/5 2/3 2/5 3/4 3/5 4/5 1/8 3/8 5/8 7/8 9/10 1/6"_cp,
    "5 % 1/5 10 % 1/10 25 % 1/4 50 % 1/2 75 % 3/4 100 %"_cp,
    "El 25 % es 1/4; el 50 %, 1/2; y el 75 %, 3/4."_cp,
    "Hoy es 12/05/1998; mañana, 13/05/1998; ayer, 11/05."_cp,
    "Un ángulo recto mide 90°; uno llano, 180°."_cp,
    "¿Pagó el 50 %? Sí, luego el 30 % y en mayo el 20 %."_cp,
    "En Bogotá hace 14 °C; en Lima, 19 °C (mañana, 22 °C)."_cp,
    "El agua hierve a 100 °C y se congela a 0 °C."_cp,
    "Gira 45° a la derecha y luego 90° a la izquierda."_cp,
    "Del 1/3 al 15/4 subió un 10 %; la niña tiene 38 °C."_cp,
    "360° 270° 180° 90° 45° 30° 15° 10° 5° 1° 0° 12° 24° 36°"_cp,
};

// Level 1 on the Latin American keyboard: Spain's lessons, but for the
// twenty-second (° for the º ª it lacks) and the title of the twenty-fourth,
// whose signs are not all AltGr's there (# [ ] { } | are on their own keys).
constexpr auto latam_lessons = [] {
    // The size comes from `lessons`, so the two courses have the same number of entries, today 26,
    // and an index means the same rank in both. `drill_target` depends on that, since it measures
    // against `lessons` whatever the keyboard is. The empty braces give every entry a value before
    // the loop fills it, which keeps the lambda valid as a constant expression and the table ready
    // at compile time, with no work at start-up.
    std::array<DrillLesson, std::size(lessons)> out{};
    // Everything is copied first and the differences are written over it afterwards, so a
    // corrected title or line array in `lessons` reaches both keyboards without a second edit. The
    // line arrays have different lengths, from 8 to 16 lines, and stay where they are: the copied
    // entries refer to the same arrays as the originals. The two special cases must come after
    // this loop, or it would overwrite them.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = lessons[i];
    // Indexes start at zero, so 21 is the twenty-second lesson. The whole entry is replaced,
    // because title, keys and lines all change together: the key list goes from four signs to
    // three, ° taking the place of º and ª while % and / remain. That list is what
    // `taught_through` reads, so leaving the old one would report two signs this keyboard cannot
    // type. The name is repeated as in `lessons`. If the ordinals lesson moves within the table,
    // this index has to move with it.
    out[21] = {"LECCION22"_cp, "Grados y signos: ° % / (sin º ª)"_cp, "°%/"_cp, degrees_percent_slash};
    // Just the title changes, dropping the word AltGr; the key list and the lines stay those of
    // the Spanish lesson, because the same nine signs are taught whichever key produces them. The
    // doubled backslash is C++ escaping and shows as one. Index 23 is the twenty-fourth lesson,
    // and like the index above it has to follow that lesson if the order of the table changes.
    out[23].title = "Signos: @ # \\ | [ ] { } ~"_cp;
    // The result becomes the constexpr table itself, which has static storage. That is why
    // `drill_lessons` can hand out a view of it that stays valid for the whole run.
    return out;
}();
// The build stops if the fixed indexes 21 and 23 no longer land on lessons with these names. If an
// entry were inserted near the top without renumbering the rest, `lessons[21]` would carry the
// name LECCION21 while the replacement still says LECCION22, and the first comparison would fail.
// The second looks at the copied name, since only the title of that entry was changed. The plain
// literal without the _cp suffix matches because the name is pure ASCII, which code page 437
// encodes with the same bytes.
static_assert(latam_lessons[21].name == lessons[21].name && latam_lessons[23].name == "LECCION24");

// Each speed lesson has two further texts of the same length and kind of
// difficulty, given in turn when the lesson is typed again, so that it is
// passed by typing and not by remembering one text. These are the registers
// typed at work: notices, notes, invoices, news, letters, dialogue, minutes,
// a contract; with figures, dates, times, quotations and parentheses.
// Dialogue is written between double quotes: code page 437 has no dash
// (raya) and the Spanish keyboard no « ».
constexpr SpeedVariant level2_more[][2] = {
    {{"Aviso de la comunidad"_cp,
      "AVISO A LOS VECINOS. El martes 14 de marzo se cortará el agua de 9:00 a 13:00 por "
      "una avería en la calle Mayor. Durante esas horas tampoco funcionará el ascensor del "
      "portal, porque se aprovechará el corte para revisarlo. Rogamos que llenen antes "
      "algunas botellas y que no dejen grifos abiertos. Si tienen alguna duda, llamen al "
      "administrador (teléfono 942 315 870) de lunes a viernes, por la mañana. La comunidad "
      "agradece su paciencia y pide perdón por las molestias. La junta de vecinos."_cp},
     {"Un mensaje de la academia"_cp,
      "Estimados alumnos: Os recordamos que el lunes 3 de noviembre empiezan las clases del "
      "turno de tarde, de 17:00 a 19:00. Las aulas 2 y 4 están en obras, así que esa semana "
      "iremos al aula 6, en la planta baja. Traed el cuaderno de ejercicios y un lápiz. Si "
      "alguien no puede venir algún día, que avise en secretaría (teléfono 954 227 310) o "
      "que deje una nota en el buzón de la entrada. ¿Tenéis dudas sobre el horario? "
      "Preguntad a Carmen, en la recepción. ¡Nos vemos el lunes! La dirección."_cp}},
    {{"Una nota en la nevera"_cp,
      "Mamá: He salido a las 7 con Pablo y volveré antes de cenar. En el horno hay una "
      "lasaña (solo hay que calentarla 20 minutos a 180 grados) y en la nevera, ensalada. "
      "Ha llamado la tía Rosa y ha dicho: \"Que me llame tu madre cuando pueda, que es "
      "urgente\". ¿Puedes comprar pan y 2 litros de leche? Yo no llego a la tienda. El perro "
      "ya ha comido y ha salido a pasear. ¡Ah! El fontanero viene el jueves 9 a las 10:30, "
      "así que alguien tiene que estar en casa. Un beso muy grande, Lucía."_cp},
     {"Una llamada al fontanero"_cp,
      "\"¿Diga?\" \"Buenos días. Llamo porque tengo una fuga en la cocina, debajo del "
      "fregadero\". \"¿Es mucha agua?\" \"No, solo gotea, pero ya he puesto un cubo\". \"Bien. "
      "Cierre la llave de paso, por si acaso. ¿Me da su dirección?\" \"Calle del Sol, 18, "
      "tercero B\". \"Puedo ir mañana a las 9:30. La visita son 35 euros y las piezas, "
      "aparte\". \"Perfecto. ¿Le pago en efectivo o con tarjeta?\" \"Como prefiera\". \"Muchas "
      "gracias. Hasta mañana, entonces\". Colgó el teléfono y fue a buscar una toalla."_cp}},
    {{"La factura del taller"_cp,
      "Taller Hermanos Gil, calle del Río, 12, Burgos. Factura n.º 2026/0345, de 3 de abril "
      "de 2026. Cliente: Marta Ruiz Sanz. Vehículo: furgoneta blanca, matrícula 4521 KLM. "
      "Trabajos: cambio de aceite y filtro, 85,00 euros; dos neumáticos delanteros, 160,00 "
      "euros; revisión de frenos (sin piezas), 30,00 euros. Suma: 275,00 euros. IVA (21 %): "
      "57,75 euros. Total: 332,75 euros. Forma de pago: tarjeta. La garantía de los "
      "neumáticos es de 2 años. Gracias por su confianza."_cp},
     {"El recibo de la luz"_cp,
      "Compañía Eléctrica del Sur. Recibo n.º 0047-2291, periodo del 1 de enero al 28 de "
      "febrero de 2026. Titular: Pedro Almagro Ruiz, avenida de la Paz, 41, 1.º A. Potencia "
      "contratada: 4,6 kW. Consumo: 412 kWh, un 8 % menos que en el mismo periodo del año "
      "pasado. Importe de la energía: 61,80 euros; de la potencia: 24,35 euros; alquiler "
      "del contador: 1,60 euros. Impuestos: 18,72 euros. Total: 106,47 euros, que se "
      "cargarán en su cuenta el día 15 de marzo. Para cualquier consulta, llame al 900 123 "
      "456 (gratuito)."_cp}},
    {{"Noticia: abre la piscina"_cp,
      "La piscina municipal abrirá sus puertas el sábado 15 de junio, después de las obras "
      "que la han tenido cerrada casi 8 meses. El alcalde explicó ayer que se ha cambiado "
      "todo el sistema de depuración y que ahora el agua \"estará más limpia y la depuradora "
      "gastará menos luz\". La entrada costará 3 euros para los adultos y 1,50 euros para los menores de "
      "14 años; los jubilados no pagarán. El horario será de 11:00 a 20:30, todos los días "
      "de la semana. Habrá cursos de natación en julio (plazas limitadas)."_cp},
     {"Noticia: vuelve el mercado"_cp,
      "El mercado de abastos de la plaza Mayor reabrió ayer sus puertas tras una reforma "
      "que ha durado 14 meses y ha costado 2,3 millones de euros. Los 38 puestos, de fruta, "
      "carne, pescado, pan y flores, se han renovado por completo, y ahora el edificio "
      "tiene ascensor, aseos nuevos y un aparcamiento para bicicletas. \"Ha merecido la pena "
      "esperar\", decía una vendedora de verduras que lleva 30 años en el mercado. El "
      "horario será de 8:00 a 14:30 de lunes a sábado, y los viernes habrá también apertura "
      "por la tarde, de 17:00 a 20:00."_cp}},
    {{"Una carta de reclamación"_cp,
      "Muy señores míos: El pasado 2 de octubre compré en su tienda una lavadora del modelo "
      "LX-700 (factura n.º 18452). Desde el primer día hace un ruido muy fuerte al "
      "centrifugar y deja la ropa mojada. El 10 de octubre vino su técnico, que me dijo: "
      "\"Esto es un defecto de fábrica; le llamarán para cambiarla\". Han pasado ya tres "
      "semanas y nadie me ha llamado. Les ruego que sustituyan la lavadora cuanto antes o "
      "que me devuelvan los 499 euros que pagué. Quedo a la espera de su respuesta. "
      "Atentamente, Ana Torres."_cp},
     {"Una carta de agradecimiento"_cp,
      "Querida señora Ortiz: Le escribo para darle las gracias por la ayuda que me prestó "
      "durante mi estancia en la residencia, del 4 al 26 de julio. Gracias a sus consejos "
      "(y a su paciencia, que fue mucha) aprendí a usar el ordenador y a escribir correos "
      "sin miedo. Mi nieta no se lo cree: \"¡Abuela, si ahora me escribes tú antes que yo!\". "
      "Le mando una caja de dulces de mi pueblo, que espero que le gusten, y una foto del "
      "grupo del taller. Si vuelvo el año que viene, me apunto otra vez. Con todo mi "
      "cariño, Dolores Peña."_cp}},
    {{"En la estación"_cp,
      "\"Buenos días. ¿A qué hora sale el próximo tren para Zaragoza?\", preguntó el viajero. "
      "\"A las 10:45, por la vía 3\", contestó la empleada, \"pero va completo. El siguiente "
      "sale a las 12:15 y todavía quedan plazas\". \"¿Cuánto cuesta el billete?\" \"Son 32,40 "
      "euros en turista; si tiene el carné joven, le hacemos un 20 % de descuento\". \"¡Qué "
      "suerte! Aquí lo tengo\". \"Pues serían 25,92 euros. ¿Ida y vuelta?\" \"No, solo ida, "
      "gracias\". El viajero pagó, guardó el billete y se sentó a esperar con un café."_cp},
     {"En la ventanilla del banco"_cp,
      "\"Buenas tardes. Quería abrir una cuenta para mi hija, que tiene 16 años\". \"Muy bien. "
      "¿Ha traído su documento de identidad y el de ella?\" \"Sí, aquí los tiene\". \"Gracias. "
      "La cuenta joven no tiene comisiones hasta los 25 años, e incluye una tarjeta de "
      "débito con un límite de 300 euros al día\". \"¿Y si la pierde?\" \"Se llama al 900 500 "
      "600, a cualquier hora, y se bloquea en el momento\". \"¡Qué tranquilidad!\" \"Firme aquí "
      "y aquí, por favor. En 7 días le llegará la tarjeta a casa\". \"Perfecto, muchas "
      "gracias\"."_cp}},
    {{"Instrucciones de la cafetera"_cp,
      "Antes de usar la cafetera por primera vez, lávela con agua templada y séquela bien. "
      "Para preparar 4 tazas, siga estos pasos: 1) llene el depósito inferior con agua fría "
      "hasta la válvula, sin pasarla; 2) ponga el café molido en el filtro, sin apretarlo; "
      "3) enrosque con fuerza la parte superior; 4) coloque la cafetera a fuego medio. "
      "Cuando oiga un ruido parecido a un silbido (unos 5 minutos), apague el fuego. No la "
      "lave nunca en el lavavajillas. Si la junta de goma se endurece, cámbiela: cuesta "
      "menos de 3 euros."_cp},
     {"Cómo plantar un rosal"_cp,
      "El mejor momento para plantar un rosal es el final del otoño o el principio de la "
      "primavera, cuando no hiela. Elija un sitio donde le dé el sol al menos 6 horas al "
      "día. Después, siga estos pasos: 1) cave un hoyo de unos 40 centímetros de ancho y "
      "otros tantos de hondo; 2) mezcle la tierra con un poco de abono; 3) coloque la "
      "planta de modo que el injerto quede a 5 centímetros bajo el suelo; 4) rellene, "
      "apriete con las manos y riegue bien. Durante el primer mes, riegue 2 veces por "
      "semana (más, si hace calor)."_cp}},
    {{"Convocatoria de reunión"_cp,
      "Se convoca a todos los socios del club de montaña a la asamblea general, que se "
      "celebrará el viernes 21 de febrero de 2026 en el salón de actos de la casa de "
      "cultura (calle Ancha, 7), a las 19:00 en primera convocatoria y a las 19:30 en "
      "segunda. Orden del día: 1.º lectura del acta anterior; 2.º cuentas del año 2025; 3.º "
      "calendario de salidas; 4.º ruegos y preguntas. Quien no pueda asistir puede delegar "
      "su voto en otro socio por escrito. ¡Os esperamos a todos! La secretaria, Elena "
      "Vidal."_cp},
     {"Aviso de la biblioteca"_cp,
      "La biblioteca municipal permanecerá cerrada del 1 al 15 de agosto por vacaciones del "
      "personal. Los libros que venzan en esas fechas podrán devolverse sin multa hasta el "
      "día 20, en el buzón de la puerta principal (junto a la farmacia). El servicio de "
      "préstamo en línea seguirá funcionando: desde la página de la biblioteca pueden "
      "reservarse hasta 4 títulos por persona. A partir del lunes 18, el horario de verano "
      "será de 9:00 a 14:00. ¿Tiene alguna pregunta? Escriba a la dirección que figura en "
      "su carné. ¡Felices vacaciones!"_cp}},
    {{"Noticia: la feria del libro"_cp,
      "La Feria del Libro vuelve al parque del Retiro del 23 de mayo al 8 de junio con 320 "
      "casetas, 40 más que el año pasado. Los organizadores esperan superar el millón de "
      "visitantes y calculan que se venderán unos 250 000 libros. \"Leer sigue siendo un "
      "placer que no pasa de moda\", dijo ayer la directora de la feria durante la "
      "presentación. Este año habrá un espacio para los lectores más jóvenes (de 6 a 12 "
      "años), con cuentacuentos y talleres de ilustración. La entrada es libre y el "
      "horario, de 11:00 a 14:00 y de 17:30 a 21:30."_cp},
     {"Noticia: récord de visitantes"_cp,
      "El museo de la ciudad recibió en 2025 un total de 186 400 visitantes, la cifra más "
      "alta de su historia y un 22 % más que el año anterior. Según su director, el aumento "
      "se debe sobre todo a la exposición \"Cien años de oficios\", que se pudo ver de marzo "
      "a octubre y que atrajo a muchos grupos escolares. Los domingos, cuando la entrada es "
      "gratuita, se formaron colas de hasta 2 horas. Para este año, el museo prepara una "
      "muestra sobre el ferrocarril (del 10 de abril al 30 de septiembre) y ampliará su "
      "horario los sábados hasta las 21:00."_cp}},
    {{"Pedido a un proveedor"_cp,
      "Estimado señor Pérez: Le rogamos que nos envíe, antes del 30 de septiembre, el "
      "siguiente material de oficina: 25 cajas de papel (A4, 80 gramos), 10 cajas de sobres "
      "blancos con ventana, 50 bolígrafos azules, 20 carpetas de anillas y 4 cartuchos de "
      "tinta negra para la impresora (modelo HP-305). Según su última oferta, el total "
      "asciende a 486,30 euros, con un descuento del 5 % por pago al contado. Le "
      "agradecemos que nos confirme la fecha de entrega por correo o por teléfono. Reciba "
      "un cordial saludo. Luis Moreno, jefe de compras."_cp},
     {"Presupuesto de una reforma"_cp,
      "Estimado cliente: De acuerdo con lo hablado en nuestra visita del día 12, le "
      "enviamos el presupuesto para reformar el cuarto de baño de su vivienda. Incluye: "
      "retirada de los azulejos y del plato de ducha antiguos, 450 euros; fontanería nueva, "
      "620 euros; plato de ducha de 120 x 80 centímetros con mampara, 540 euros; azulejos "
      "(24 metros cuadrados) y colocación, 980 euros; lavabo con mueble, 310 euros. Total: "
      "2900 euros, IVA no incluido. La obra durará unos 10 días laborables. Este "
      "presupuesto es válido durante 30 días. Reformas Vega."_cp}},
    {{"En la consulta"_cp,
      "\"Pase, por favor. ¿Qué le ocurre?\", preguntó la doctora. \"Desde hace 3 días me duele "
      "mucho la garganta y tengo algo de fiebre, unos 38 grados por la noche\", respondió el "
      "paciente. \"Vamos a ver. Abra la boca y diga 'aaa'... Sí, está bastante irritada. ¿Es "
      "usted alérgico a algún medicamento?\" \"No, que yo sepa\". \"Muy bien. Tome este jarabe "
      "cada 8 horas durante 5 días, beba mucha agua y descanse. Si la fiebre no baja en 48 "
      "horas, vuelva por aquí\". \"Gracias, doctora. ¡Hasta pronto!\", dijo él al salir."_cp},
     {"En la agencia de viajes"_cp,
      "\"Buenos días. Queremos ir a Galicia en septiembre, una semana\". \"¿Cuántas personas "
      "son?\" \"Dos adultos y un niño de 8 años\". \"Tengo un viaje muy completo: tren hasta "
      "Santiago, 6 noches en un hotel del centro y una excursión en barco por la ría. Sale "
      "por 1240 euros en total, con el desayuno incluido\". \"¿El niño paga lo mismo?\" \"No, "
      "los menores de 12 años tienen un 50 % de descuento\". \"¡Estupendo! ¿Y si llueve?\" \"En "
      "Galicia, señora, siempre hay que llevar paraguas\", respondió sonriendo el empleado."_cp}},
    {{"Crónica de un partido"_cp,
      "El equipo del barrio ganó ayer la final del torneo de baloncesto por 78 a 74, en un "
      "partido que no se decidió hasta el último minuto. El pabellón, con capacidad para "
      "1200 personas, se quedó pequeño. Los visitantes dominaron la primera parte (30 a "
      "41), pero tras el descanso los locales defendieron mejor y remontaron poco a poco. "
      "\"Nunca dejamos de creer\", decía el entrenador, todavía emocionado. La máxima "
      "anotadora fue Laura Gómez, con 26 puntos. El trofeo se entregará el domingo 12, a "
      "las 12:00, en la plaza del Ayuntamiento."_cp},
     {"Crónica de la carrera popular"_cp,
      "Más de 3500 corredores participaron ayer en la XX carrera popular del barrio, que "
      "recorrió 10 kilómetros por las calles del centro. La salida se dio a las 9:00 en "
      "punto junto al Ayuntamiento, con un cielo despejado y una temperatura de 14 grados. "
      "El ganador, un estudiante de 19 años, cruzó la meta en 31 minutos y 12 segundos; la "
      "primera mujer llegó solo 2 minutos después. \"Lo mejor ha sido el público\", dijo al "
      "terminar. Lo recaudado con las inscripciones (unos 35 000 euros) se destinará al "
      "comedor social."_cp}},
};

// Row i belongs to entry i of `level3`, which names its row explicitly, so a text inserted in the
// middle shifts the rows of those after it. Each row needs both variants filled: the second
// dimension is fixed at 2, and a forgotten one would become an empty text that still gets its
// turn. The pieces of a literal are joined before the suffix converts them, so each piece must end
// in the space that separates it from the next. The figures agree with each other: in the
// printer's invoice 90 + 148 + 150 = 388, and 21 % of it is 81.48.
constexpr SpeedVariant level3_more[][2] = {
    {{"Carta de presentación"_cp,
      "Madrid, 12 de enero de 2026. Estimada señora Campos: He leído en el periódico del "
      "pasado domingo que su empresa busca un auxiliar administrativo para el departamento "
      "de contabilidad, y le escribo para ofrecerle mis servicios. Tengo 24 años y terminé "
      "en 2023 el ciclo de grado superior de Administración y Finanzas, con una media de "
      "8,6. Después trabajé 18 meses en una gestoría de Alcalá de Henares, donde me "
      "encargaba de las facturas, los pagos a proveedores y la correspondencia con los "
      "clientes. Escribo a máquina a 320 pulsaciones por minuto, manejo con soltura la hoja "
      "de cálculo y el procesador de textos, y hablo inglés (nivel B2) y algo de francés. "
      "Mi antiguo jefe, el señor Ortega, decía de mí que soy \"ordenada, puntual y muy "
      "paciente con los números\", y creo que no exageraba. Le adjunto mi currículum y una "
      "copia de mis títulos. Estaría encantada de acudir a una entrevista el día y a la "
      "hora que usted me indique; puede llamarme al 612 458 903 o escribirme a la dirección "
      "que figura en el sobre. Agradeciéndole de antemano su atención, le saluda "
      "atentamente, Irene Blanco Soto."_cp},
     {"Solicitud de una beca"_cp,
      "Sevilla, 5 de mayo de 2026. A la Comisión de Becas de la Fundación Santa Clara. "
      "Distinguidos señores: Me llamo Daniel Romero Gil, tengo 19 años y termino este curso "
      "el bachillerato en el instituto Luis Cernuda, con una nota media de 9,1. Me dirijo a "
      "ustedes para solicitar una de las becas de estudio que su fundación convoca cada "
      "año, según las bases publicadas el pasado 2 de abril. Mi intención es estudiar "
      "Ingeniería Informática en la Universidad de Granada, a 250 kilómetros de mi casa. En "
      "mi familia somos cinco: mis padres, mis dos hermanas pequeñas (de 12 y 15 años) y "
      "yo. Mi padre trabaja en un almacén de frutas y mi madre cuida a personas mayores por "
      "horas; entre los dos ganan unos 1900 euros al mes, lo que no basta para pagar una "
      "residencia y la matrícula. Como pide la convocatoria, adjunto los siguientes "
      "documentos: 1.º copia del documento de identidad; 2.º certificado de notas; 3.º "
      "declaración de la renta de 2025; 4.º una carta de mi tutora. Quedo a su disposición "
      "para cualquier aclaración. Les saluda atentamente, Daniel Romero."_cp}},
    {{"Acta de la reunión de vecinos"_cp,
      "Acta de la junta ordinaria de la comunidad de propietarios de la calle Olmo, 15, "
      "celebrada el 28 de noviembre de 2025 a las 20:00 en el portal. Asisten 11 de los 16 "
      "propietarios (el 68,75 %), presentes o representados. Preside la reunión don Andrés "
      "Prieto y actúa como secretaria doña Carmen Lozano. Primer punto: se aprueban las "
      "cuentas del año, que cierran con un saldo a favor de 1842,60 euros. Segundo punto: "
      "el presidente informa de que el tejado tiene tres goteras y presenta dos "
      "presupuestos, de 6300 y de 7150 euros. Tras un largo debate, se elige el primero "
      "por 9 votos a favor y 2 en contra; la obra empezará en marzo y se pagará en cuatro "
      "cuotas. Tercer punto: se acuerda cambiar la bombilla del 3.º piso por una de bajo "
      "consumo y revisar el timbre del 5.º B. Ruegos y preguntas: la vecina del 2.º A pide "
      "que no se dejen bicicletas en el pasillo, porque \"estorban y rayan la pared\". Sin "
      "más asuntos que tratar, se levanta la sesión a las 21:40, de lo que, como "
      "secretaria, doy fe."_cp},
     {"Instrucciones al personal nuevo"_cp,
      "Bienvenido a la empresa. Estas instrucciones resumen lo que necesita saber durante "
      "su primera semana. El horario general es de 8:30 a 17:30, con una hora para comer, "
      "de lunes a jueves, y de 8:00 a 15:00 los viernes. Al llegar, fiche en el lector de "
      "la entrada con su tarjeta; si la olvida, avise en recepción (extensión 100). Su "
      "puesto está en la 2.ª planta, sala B, junto a la ventana. El ordenador ya tiene su "
      "usuario; la contraseña provisional es la que le entregaron en un sobre cerrado, y "
      "deberá cambiarla el primer día. Para pedir material (papel, carpetas, tóner), "
      "rellene el impreso verde y déjelo en la bandeja de administración antes del "
      "miércoles. Las reuniones del equipo son los lunes a las 9:15 en la sala 3. Si se "
      "pone enfermo, llame antes de las 9:00 a su responsable, la señora Gómez (teléfono "
      "655 301 478), y traiga después el justificante médico. Y no olvide lo más "
      "importante: \"Si tiene una duda, pregunte\". Todos hemos sido nuevos alguna vez. Le "
      "deseamos mucha suerte en esta etapa."_cp}},
    {{"Noticia: el nuevo tranvía"_cp,
      "El nuevo tranvía de la ciudad empezará a funcionar el lunes 6 de abril, después de "
      "casi tres años de obras y una inversión de 142 millones de euros. La primera línea "
      "tendrá 11,5 kilómetros y 19 paradas, desde la estación de autobuses hasta el campus "
      "universitario, y unirá en 34 minutos dos barrios que hoy están a más de una hora en "
      "autobús. Los vehículos pasarán cada 6 minutos en las horas punta y cada 10 el resto "
      "del día, de 6:00 a 23:30. El billete sencillo costará 1,40 euros, pero los usuarios "
      "con abono mensual pagarán unos 60 céntimos por viaje. \"Es el mayor cambio que ha "
      "vivido la ciudad en medio siglo\", aseguró ayer la alcaldesa durante el último viaje "
      "de prueba, al que asistieron unos 200 invitados. No todos están contentos: los "
      "comerciantes de la avenida del Parque (una de las calles más afectadas por las "
      "obras) piden ayudas por las ventas que han perdido. El Ayuntamiento ha prometido "
      "estudiar cada caso y ofrecerá, durante la primera semana, viajes gratis para todos."_cp},
     {"Noticia: la cosecha del año"_cp,
      "La cosecha de cereal de este año será una de las mejores de la última década, según "
      "los datos que presentó ayer la cooperativa agrícola de la comarca. Los socios han "
      "recogido unos 48 millones de kilos de trigo y cebada, un 31 % más que en 2025, "
      "cuando la sequía redujo la producción casi a la mitad. Las lluvias de marzo y abril "
      "(más de 200 litros por metro cuadrado en algunos pueblos) y unas temperaturas suaves "
      "en mayo explican el buen resultado. \"Hacía muchos años que no veíamos los silos tan "
      "llenos\", reconocía el presidente de la cooperativa, que lleva 40 años sembrando las "
      "mismas tierras que su padre. Sin embargo, no todo son buenas noticias: el precio del "
      "trigo ha bajado hasta los 0,21 euros por kilo, y el gasóleo y los abonos siguen "
      "caros. Por eso, los agricultores piden que se revisen las ayudas. La cooperativa "
      "celebrará el fin de la campaña el sábado 26 de julio con una comida popular en la "
      "era del pueblo, a la que están invitados todos los vecinos."_cp}},
    {{"Factura y condiciones"_cp,
      "Imprenta Artes Gráficas del Norte, S. L., polígono de la Vega, nave 14, 24010 León. "
      "Factura n.º A-2026/118. Fecha: 19 de febrero de 2026. Cliente: Academia Siglo XXI, "
      "calle Ancha, 33, 2.º izquierda, León. Concepto 1: 500 folletos a todo color (papel "
      "de 135 gramos), a 0,18 euros la unidad: 90,00 euros. Concepto 2: 200 carteles de "
      "tamaño A3: 148,00 euros. Concepto 3: diseño y maquetación (6 horas a 25 euros): "
      "150,00 euros. Base imponible: 388,00 euros. IVA (21 %): 81,48 euros. Total a pagar: "
      "469,48 euros. Condiciones: el pago se hará por transferencia bancaria en un plazo de "
      "30 días desde la fecha de la factura. Pasado ese plazo, se cobrará un interés del "
      "1,5 % mensual. Cualquier reclamación sobre el trabajo deberá hacerse por escrito "
      "antes de 7 días. Los originales se guardarán durante 6 meses; después se destruirán, "
      "salvo que el cliente pida que se le devuelvan. Gracias por confiar en nosotros. Si "
      "tiene alguna duda sobre esta factura, llame al 987 204 311 (de 8:00 a 15:00)."_cp},
     {"Albarán de entrega"_cp,
      "Distribuciones Levante, S. A., calle de la Industria, 7, 46020 Valencia. Albarán n.º "
      "5512, de 9 de octubre de 2026. Destinatario: Papelería El Lápiz, plaza del Carmen, "
      "3, Gandía. Pedido del cliente: n.º 2026/87, de 2 de octubre. Mercancía entregada: 40 "
      "paquetes de folios (A4, 500 hojas), 12 cajas de bolígrafos de colores (50 unidades "
      "cada una), 30 agendas escolares del curso 2026-2027, 18 mochilas (modelo \"Viaje\", "
      "azul y roja) y 6 calculadoras científicas. Bultos: 9. Peso total: 186 kilos. La "
      "mercancía viaja por cuenta y riesgo del destinatario desde su salida del almacén. El "
      "cliente debe revisar los bultos en el momento de la entrega y anotar en este albarán "
      "cualquier daño o falta; pasadas 24 horas no se admitirán reclamaciones por golpes o "
      "roturas. La factura correspondiente se enviará a final de mes, con las condiciones "
      "de pago acordadas (60 días). Recibido por: Lucía Ferrer, encargada. Firma y sello de "
      "la papelería. Hora de entrega: 11:40. Conductor: Javier Sanz, matrícula 8834 GHT."_cp}},
    {{"Una conversación en la oficina"_cp,
      "\"¿Tienes un momento?\", preguntó Marcos asomándose a la puerta. \"Claro, pasa\", "
      "respondió Julia sin apartar la vista de la pantalla. \"Es por el informe de ventas. "
      "El director lo quiere para el jueves, no para el lunes\". \"¿El jueves? ¡Pero si "
      "todavía faltan los datos de tres tiendas!\" \"Lo sé. He llamado a Valencia y a "
      "Sevilla, y me los mandan esta tarde. Los de Bilbao llegarán mañana a primera hora\". "
      "Julia se quitó las gafas y suspiró. \"Bueno, entonces podemos hacerlo. Tú preparas "
      "las tablas y yo escribo las conclusiones. ¿Te parece?\" \"Me parece bien. Una cosa "
      "más: el director dice que quiere menos texto y más gráficos, porque 'nadie lee 40 "
      "páginas'\". \"Tiene razón\", admitió ella con una sonrisa. \"El año pasado ni siquiera "
      "pasó de la página 12\". Marcos se rio. \"¿Quedamos mañana a las 9:30 en la sala 2 para "
      "repasarlo todo juntos?\" \"Hecho. Y trae café, que va a ser un día largo\". Cuando "
      "Marcos se fue, Julia abrió una hoja nueva, escribió \"Informe de ventas, primer "
      "trimestre\" y empezó a ordenar las cifras que ya tenía."_cp},
     {"Una visita al médico de familia"_cp,
      "\"Buenos días, doctor\". \"Buenos días, señor Blanco. Siéntese, por favor. ¿Qué tal "
      "está?\" \"Pues regular. Desde hace un par de semanas me canso mucho al subir las "
      "escaleras, y eso que vivo en un primero\". \"¿Ha tenido fiebre, tos, algún dolor en el "
      "pecho?\" \"Fiebre no. Tos, un poco, por las mañanas\". \"¿Fuma?\" \"Lo dejé hace 10 años, "
      "doctor, de verdad\". El médico sonrió y le tomó la tensión: 14 de máxima y 9 de "
      "mínima. \"La tiene algo alta. Vamos a hacer unos análisis de sangre y una "
      "radiografía. ¿Puede venir el jueves a las 8:15, en ayunas?\" \"Sí, claro. ¿Tengo que "
      "traer algo?\" \"Solo la tarjeta sanitaria. Y mientras tanto, camine media hora cada "
      "día, tome menos sal y apunte la tensión por la mañana y por la noche en esta hoja\". "
      "\"¿Todos los días?\" \"Todos, durante 2 semanas. Luego me la trae y vemos cómo va\". \"De "
      "acuerdo, doctor. Muchas gracias\". \"A usted. Y no se preocupe: seguramente no es nada "
      "grave\". El señor Blanco salió de la consulta con la hoja doblada en el bolsillo y la "
      "firme intención de subir las escaleras a pie."_cp}},
    {{"Circular a los empleados"_cp,
      "A todo el personal. Asunto: horario de verano y vacaciones. Como cada año, del 1 de "
      "julio al 31 de agosto la empresa tendrá jornada continua, de 8:00 a 15:00 de lunes a "
      "jueves y de 8:00 a 14:00 los viernes. La cafetería cerrará a las 13:00, y el "
      "servicio de comedor no funcionará durante esos dos meses. Os recordamos que las "
      "vacaciones deben pedirse antes del 15 de mayo por medio del formulario de la "
      "intranet (apartado \"Personal\", sección 4). Cada departamento tiene que mantener, en "
      "todo momento, al menos el 50 % de su plantilla, por lo que se atenderán las "
      "peticiones por orden de llegada. Si dos compañeros piden las mismas fechas y no es "
      "posible concederlas a ambos, tendrá preferencia quien no las disfrutó el año "
      "anterior. Durante la segunda quincena de agosto se pintarán las oficinas de la 3.ª "
      "planta: los empleados que trabajan en ella se trasladarán, de forma provisional, a "
      "la sala de reuniones de la 1.ª. Para cualquier duda, podéis dirigiros a Recursos "
      "Humanos (extensión 2245). Muchas gracias por vuestra colaboración y feliz verano. La "
      "dirección."_cp},
     {"Normas de la piscina"_cp,
      "Normas de uso de la piscina municipal, temporada 2026. Primera: la piscina abrirá "
      "del 15 de junio al 15 de septiembre, de 11:00 a 20:00; el último acceso será a las "
      "19:30. Segunda: los menores de 12 años deberán ir acompañados en todo momento por "
      "una persona adulta. Tercera: es obligatorio ducharse antes de entrar en el agua y "
      "usar gorro en la piscina cubierta. Cuarta: no se permite entrar con comida, bebidas "
      "en envases de vidrio ni animales (salvo perros de asistencia). Quinta: los "
      "socorristas podrán prohibir el baño si las condiciones no son seguras, y sus "
      "indicaciones deberán cumplirse sin discusión. Sexta: las hamacas no pueden "
      "reservarse dejando toallas u objetos sobre ellas. Séptima: el abono de temporada "
      "cuesta 45 euros para adultos, 25 para menores de 16 años y 15 para mayores de 65; la "
      "entrada de un día, 4,50 euros. Quien no cumpla estas normas podrá ser expulsado de "
      "la instalación. Para cualquier queja o sugerencia hay hojas de reclamación en la "
      "taquilla. ¡Disfrute del verano con seguridad!"_cp}},
    {{"Reseña de un libro"_cp,
      "\"Las cosas que dejamos en el tren\" es la tercera novela de Beatriz Lara, que ya "
      "había sorprendido a los lectores con \"El año de la sequía\" (2019). La historia "
      "empieza en la estación de Medina del Campo, una tarde de noviembre de 1962, cuando "
      "una mujer olvida una maleta en el andén y sube sola al último tren hacia el norte. "
      "Sesenta años después, su nieta encuentra en un desván la misma maleta, con un "
      "cuaderno, dos fotografías y un billete sin usar. A partir de ahí, la novela avanza "
      "en dos tiempos que se alternan capítulo a capítulo, y la autora consigue que ninguno "
      "de los dos canse. La prosa es sencilla, casi seca, pero llena de detalles precisos: "
      "el olor del carbón, el ruido de las puertas, el frío de los vagones de tercera. "
      "\"Quería escribir sobre lo que callamos en las familias\", explica Lara en una "
      "entrevista, \"y el tren me pareció el lugar perfecto para guardar silencios\". Quizá "
      "el final resulte algo previsible, pero las 312 páginas se leen casi de un tirón. "
      "Editorial Faro, 19,90 euros. Muy recomendable para quien busque una lectura "
      "tranquila y emocionante a la vez."_cp},
     {"Crónica de un concierto"_cp,
      "Pocas veces se ha visto el auditorio tan lleno como el sábado pasado, cuando la "
      "orquesta juvenil de la provincia ofreció su concierto de fin de curso. Las 1100 "
      "entradas se agotaron en solo 3 días, y muchos se quedaron en la puerta con la "
      "esperanza de que alguien no acudiera. El programa empezó con una obertura de Mozart, "
      "interpretada con una energía que contagió enseguida al público, y siguió con la "
      "\"Sinfonía del Nuevo Mundo\", de Dvorak, que el público conocía bien. Los 72 músicos, "
      "de entre 14 y 22 años, demostraron una madurez sorprendente, sobre todo en el "
      "segundo movimiento, cuando el corno inglés hizo contener la respiración a toda la "
      "sala. Al terminar, el director, visiblemente emocionado, dijo: \"Este es el resultado "
      "de 9 meses de ensayos, muchos sábados y alguna lágrima\". El público respondió con "
      "casi 10 minutos de aplausos y la orquesta regaló dos propinas. El próximo concierto "
      "será el 20 de diciembre, en la catedral, con entrada libre hasta completar el aforo."_cp}},
    {{"Informe de ventas"_cp,
      "Informe de ventas del primer semestre de 2026. Las ventas totales de la empresa "
      "alcanzaron los 4,8 millones de euros, un 7,3 % más que en el mismo periodo del año "
      "anterior. El crecimiento se concentró en la venta por internet, que pasó de 920 000 "
      "a 1,35 millones de euros (un 46,7 % más) y representa ya el 28 % del total. Las "
      "tiendas físicas, en cambio, vendieron un 2,1 % menos, sobre todo en los meses de "
      "enero y febrero, cuando las lluvias redujeron las visitas. Por productos, la línea "
      "de hogar (cocina, baño y textil) sigue siendo la más importante, con el 41 % de las "
      "ventas, seguida de la papelería (23 %) y de la electrónica (19 %). El margen bruto "
      "se mantuvo en el 34,5 %, a pesar de la subida del transporte. El número de clientes "
      "habituales creció hasta 18 600, y el importe medio de cada compra se situó en 37,40 "
      "euros. Para el segundo semestre se proponen tres objetivos: 1.º abrir la tienda de "
      "Murcia en septiembre; 2.º reducir a 48 horas el plazo de entrega de los pedidos; 3.º "
      "lanzar una tarjeta de cliente con descuentos del 5 % al 10 %. El departamento "
      "comercial presentará el plan detallado en la reunión del 15 de julio."_cp},
     {"Resultados de una encuesta"_cp,
      "El Ayuntamiento ha publicado los resultados de la encuesta sobre el transporte en la "
      "ciudad, que respondieron 4212 vecinos entre el 1 y el 31 de marzo. El 46 % de las "
      "personas encuestadas va al trabajo o al centro de estudios en coche; el 27 %, en "
      "autobús; el 18 %, a pie, y el 9 %, en bicicleta. La mitad de quienes usan el coche "
      "dicen que lo dejarían en casa \"si el autobús pasara más a menudo\", y un 38 % pide "
      "más carriles para bicicletas. La nota media del servicio de autobuses es de 6,2 "
      "sobre 10: lo mejor valorado es la amabilidad de los conductores (7,8) y lo peor, la "
      "frecuencia de paso por la tarde (4,9). Por barrios, los más descontentos son los del "
      "norte, donde algunas líneas pasan solo cada 30 minutos. A partir de estos datos, el "
      "Ayuntamiento propone tres medidas: 1.ª reforzar las líneas 3 y 7 en las horas punta; "
      "2.ª crear 12 kilómetros de carril para bicicletas antes de 2028; 3.ª estudiar un "
      "abono mensual de 20 euros para menores de 26 años. Las propuestas se debatirán en el "
      "pleno del 24 de abril."_cp}},
    {{"Entrevista a una bibliotecaria"_cp,
      "Rosa Martín lleva 35 años al frente de la biblioteca municipal y se jubila el "
      "próximo viernes. ¿Cómo ha cambiado su trabajo en este tiempo? \"Muchísimo. Cuando "
      "empecé, en 1991, teníamos 8000 libros, fichas de cartón y una sola máquina de "
      "escribir. Hoy tenemos más de 60 000 títulos, ordenadores para el público y préstamo "
      "de libros electrónicos\". ¿Se lee menos que antes? \"No lo creo. Se lee de otra "
      "manera: más deprisa, en más sitios, a veces en el teléfono. Pero los sábados por la "
      "mañana la sala infantil sigue llena, y eso me da mucha esperanza\". ¿Qué es lo que "
      "más va a echar de menos? \"A la gente. Hay lectores que vienen desde hace 30 años; he "
      "visto crecer a sus hijos y ahora traen a sus nietos\". ¿Y lo que menos? Se ríe. \"Las "
      "multas por retraso. Nunca me gustó cobrarlas\". ¿Qué libro recomendaría para empezar "
      "la jubilación? \"Uno largo, de los que no se pueden leer con prisa. Por ejemplo, el "
      "'Quijote'. ¡Por fin tendré tiempo de leerlo entero otra vez!\" Sus compañeros le "
      "preparan una despedida el día 27, a las 19:00, en la sala de conferencias. La "
      "entrada es libre hasta completar el aforo (120 personas)."_cp},
     {"Entrevista a un panadero"_cp,
      "Manuel Ortega abrió su panadería en 1989 y desde entonces se levanta cada día a las "
      "3:30 de la madrugada. ¿No se cansa de madrugar? \"Al principio, mucho. Ahora, si un "
      "domingo me despierto a las 7, me parece que he perdido la mitad del día\". ¿Cuántos "
      "panes hace al día? \"Entre semana, unos 600; los sábados, casi el doble. Y en Navidad "
      "no los cuento, porque me asusto\". ¿Qué ha cambiado en estos años? \"Los hornos, sobre "
      "todo. Antes eran de leña y había que saber leer el fuego; hoy tienen reloj y "
      "termómetro. Pero la masa sigue siendo la misma: harina, agua, sal, levadura y "
      "tiempo, mucho tiempo\". ¿Cuál es su secreto? Se ríe. \"No hay secreto. Dejar que la "
      "masa repose lo que tiene que reposar, ni un minuto menos\". ¿Tiene relevo? \"Mi hija "
      "Lucía, que estudió Económicas y luego decidió que prefería las manos llenas de "
      "harina. Ya hace el pan de centeno mejor que yo\". ¿Y la barra de pan, a cuánto? \"A "
      "1,10 euros. Y le aseguro que no me hago rico\". La panadería, en la calle del Horno, "
      "5, abre de 7:00 a 14:00 todos los días salvo el lunes."_cp}},
    {{"Contrato de alquiler"_cp,
      "En Salamanca, a 1 de septiembre de 2026. Reunidos, de una parte, don Felipe Herrero "
      "Gil, mayor de edad, como arrendador, y de otra, doña Sofía Navas Peña, también mayor "
      "de edad, como arrendataria, acuerdan lo siguiente. Primero: el arrendador alquila a "
      "la arrendataria la vivienda situada en la calle Toro, n.º 48, 4.º C, de 75 metros "
      "cuadrados, con dos dormitorios, cocina amueblada y un trastero. Segundo: el contrato "
      "durará 1 año, desde hoy hasta el 31 de agosto de 2027, y se renovará por años "
      "sucesivos si ninguna de las partes avisa de lo contrario con 2 meses de antelación. "
      "Tercero: la renta será de 650 euros al mes, que se pagarán por adelantado dentro de "
      "los 5 primeros días de cada mes, en la cuenta bancaria del arrendador. Cuarto: la "
      "arrendataria entrega hoy una fianza de 650 euros (una mensualidad), que se le "
      "devolverá al final del contrato si la vivienda está en buen estado. Quinto: los "
      "gastos de luz, agua y gas serán por cuenta de la arrendataria; los de la comunidad y "
      "el impuesto de bienes inmuebles, por cuenta del arrendador. Y en prueba de "
      "conformidad, firman las dos partes este documento por duplicado."_cp},
     {"Condiciones de garantía"_cp,
      "Condiciones de la garantía de este aparato. Primera: el fabricante garantiza el buen "
      "funcionamiento del producto durante 3 años desde la fecha de compra que figura en la "
      "factura o en el tique, que el comprador deberá conservar. Segunda: durante ese "
      "plazo, se repararán gratis las averías debidas a defectos de fabricación o de los "
      "materiales, incluidas las piezas, la mano de obra y el transporte. Si la reparación "
      "no fuera posible, el aparato se sustituirá por otro igual o de características "
      "parecidas. Tercera: la garantía no cubre los daños causados por golpes, caídas, uso "
      "indebido, conexión a una red eléctrica distinta de la indicada (230 V, 50 Hz) ni las "
      "reparaciones hechas por personas ajenas al servicio técnico oficial. Cuarta: tampoco "
      "cubre las piezas que se gastan con el uso normal, como las bombillas, las juntas de "
      "goma o los filtros. Quinta: para hacer uso de la garantía, llame al servicio de "
      "atención al cliente (902 410 410, de 9:00 a 18:00) o escriba al apartado de correos "
      "n.º 1024 de Zaragoza, indicando el modelo, el número de serie y una breve "
      "descripción del problema."_cp}},
    {{"Noticia: el temporal"_cp,
      "El temporal de viento y lluvia que afecta desde el domingo al norte de la península "
      "dejó ayer rachas de hasta 130 kilómetros por hora en la costa y obligó a cerrar 14 "
      "carreteras y 9 puertos. Según los servicios de emergencia, se recibieron más de "
      "2300 llamadas entre las 6:00 y las 22:00, la mayoría por árboles caídos, tejados "
      "dañados y sótanos inundados. En algunos pueblos del interior llovieron 180 litros "
      "por metro cuadrado en solo 24 horas, casi lo mismo que en un mes normal de invierno. "
      "Unas 45 000 viviendas se quedaron sin luz durante varias horas, aunque a última hora "
      "de la tarde la compañía eléctrica aseguraba haber recuperado el servicio en el 90 % "
      "de ellas. \"No recuerdo una noche así desde 1983\", contaba un pescador del puerto, "
      "que pasó la madrugada vigilando su barca. Las autoridades piden que no se viaje si "
      "no es imprescindible y que nadie se acerque a los paseos marítimos. La previsión "
      "indica que el viento perderá fuerza a partir del jueves, pero las lluvias seguirán, "
      "al menos, hasta el fin de semana. Las clases se han suspendido en 32 municipios."_cp},
     {"Noticia: nieve en la sierra"_cp,
      "La primera nevada del invierno cubrió ayer la sierra con un manto blanco de hasta 40 "
      "centímetros en las cumbres y obligó a cortar durante varias horas dos carreteras de "
      "montaña. Los servicios de limpieza trabajaron desde las 5:00 con 11 máquinas "
      "quitanieves y esparcieron unas 300 toneladas de sal. A mediodía ya se podía "
      "circular, aunque con cadenas o neumáticos de invierno, por encima de los 1200 "
      "metros. La estación de esquí, que tenía previsto abrir el 5 de diciembre, adelantará "
      "la temporada al sábado 29 de noviembre con 14 de sus 22 pistas. \"Es la mejor noticia "
      "que podíamos recibir\", aseguraba el gerente, que calcula que el sector da trabajo a "
      "unas 900 personas en la comarca. En los pueblos, la nieve fue recibida con alegría "
      "por los niños y con algo de preocupación por los mayores: en Valdehoyos, por "
      "ejemplo, el autobús escolar no pudo llegar y las clases se suspendieron. Las "
      "autoridades recuerdan que hay que consultar el estado de las carreteras antes de "
      "salir y llevar siempre el depósito lleno, agua y ropa de abrigo."_cp}},
    {{"Carta al director"_cp,
      "Señor director: Le escribo, como lector de su periódico desde hace más de 20 años, "
      "para quejarme del estado en que se encuentra el parque del Oeste. Hace apenas una "
      "década era el orgullo del barrio: tenía fuentes que funcionaban, bancos limpios, un "
      "estanque con patos y una zona de juegos donde mis hijos pasaron tardes enteras. Hoy, "
      "de las 6 fuentes solo funciona una, la mitad de los bancos están rotos y el estanque "
      "lleva seco desde el verano de 2022. El Ayuntamiento anunció en marzo un plan de "
      "mejora de 1,2 millones de euros (\"el parque volverá a ser lo que era\", prometió el "
      "concejal), pero ocho meses después nadie ha visto una sola máquina. Los vecinos "
      "hemos reunido ya 3450 firmas y las entregaremos el día 14 en el registro municipal. "
      "¿Es mucho pedir que se cumpla lo prometido? No hablamos de un lujo, sino del único "
      "espacio verde que tienen unas 25 000 personas para pasear, hacer deporte o "
      "simplemente sentarse al sol. Confío en que estas líneas ayuden a que alguien, por "
      "fin, se acuerde de nosotros. Atentamente, Tomás Redondo Vega (Madrid)."_cp},
     {"Carta a un proveedor"_cp,
      "Estimados señores: Con fecha de 3 de febrero recibimos en nuestro almacén de "
      "Alcorcón el pedido n.º 7731, correspondiente a 250 sillas de oficina del modelo "
      "\"Ergo 2\". Al revisar la mercancía, hemos comprobado que 38 de ellas (el 15,2 % del "
      "total) presentan defectos: en 22 casos el respaldo no se ajusta a la altura, y en "
      "los otros 16 falta una de las ruedas o viene rota. Les adjuntamos las fotografías de "
      "cada unidad y la copia del albarán firmado, en el que nuestro encargado ya anotó "
      "estas faltas en el momento de la entrega. Como comprenderán, no podemos servir estas "
      "sillas a nuestros clientes, que esperan recibirlas antes del día 20. Por ello, les "
      "rogamos que nos envíen cuanto antes 38 unidades nuevas y que recojan, a su cargo, "
      "las defectuosas. Si la sustitución no fuera posible en un plazo de 10 días, les "
      "pedimos que nos abonen su importe (38 unidades a 89,50 euros, 3401 euros) en la próxima "
      "factura. Hasta ahora, la calidad de su servicio ha sido siempre excelente, y "
      "confiamos en que este incidente se resuelva con la misma seriedad. Atentamente, "
      "Marta Iglesias, departamento de compras."_cp}},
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
     60, level2_more[0]},
    {"VELOC1-02"_cp, "El mercado"_cp,
     "Los sábados por la mañana voy al mercado con mi abuela. Ella conoce a todos los "
     "vendedores y siempre sabe quién tiene la mejor fruta de la semana. Primero compramos "
     "tomates, pimientos y cebollas en el puesto de Rosa; después pasamos por la "
     "pescadería, donde el pescado brilla sobre el hielo como si acabara de salir del "
     "agua. Mi abuela pregunta el precio, mira, toca y, al final, pide medio kilo de "
     "sardinas. Antes de volver a casa tomamos un chocolate caliente en la esquina. Es mi "
     "parte favorita del día."_cp,
     68, level2_more[1]},
    {"VELOC1-03"_cp, "El mar en invierno"_cp,
     "En invierno la playa parece otra. No hay sombrillas ni toallas, y el paseo está casi "
     "vacío. El viento del norte levanta la arena y empuja las olas contra las rocas con "
     "mucha fuerza. Algunos pescadores, bien abrigados, esperan con paciencia junto a sus "
     "cañas. Las gaviotas gritan sobre el puerto y los barcos descansan atados al muelle. "
     "Me gusta caminar por la orilla cuando el cielo está gris y el agua tiene el color del "
     "acero. Vuelvo a casa con las manos frías, la cara salada y la cabeza llena de "
     "ideas."_cp,
     76, level2_more[2]},
    {"VELOC1-04"_cp, "Una bicicleta nueva"_cp,
     "Para mi cumpleaños me regalaron una bicicleta azul con diez marchas. El primer día no "
     "me atrevía a salir de la calle, porque los frenos eran muy fuertes y el sillín estaba "
     "demasiado alto. Mi hermano me ayudó a ajustarlo y me enseñó a cambiar de marcha en "
     "las cuestas. Ahora salgo casi todas las tardes por el camino del río hasta el puente "
     "viejo, que está a unos ocho kilómetros. Llevo siempre casco, agua y una bomba por si "
     "pincho. ¿Quién me iba a decir que una bicicleta me daría tanta libertad?"_cp,
     85, level2_more[3]},
    {"VELOC1-05"_cp, "Carta a una amiga"_cp,
     "Querida Marta: Te escribo desde la residencia, ahora que por fin tengo un rato libre. "
     "Las clases empezaron hace dos semanas y todavía me pierdo por los pasillos de la "
     "facultad. Mi compañera de habitación es de Cádiz, muy simpática, y cocina mejor que "
     "nadie. Los fines de semana paseamos por el casco antiguo y descubrimos librerías, "
     "cafés y mercadillos. Te echo de menos, sobre todo por las noches, cuando me acuerdo "
     "de nuestras charlas en el banco del parque. Escríbeme pronto y cuéntame cómo te va en "
     "el trabajo. Un abrazo muy fuerte, Lucía."_cp,
     93, level2_more[4]},
    {"VELOC1-06"_cp, "El tiempo de mañana"_cp,
     "Según el servicio de meteorología, mañana habrá cambios importantes en casi todo el "
     "país. En el norte, las nubes traerán lluvias débiles por la mañana, que serán más "
     "intensas por la tarde en la costa. En el centro, el cielo estará despejado, aunque "
     "las temperaturas bajarán entre tres y cinco grados. En el sur soplará viento de "
     "levante, con rachas fuertes en el Estrecho. Por la noche podrá haber niebla en los "
     "valles y heladas en las zonas de montaña. Conviene salir con paraguas y con ropa de "
     "abrigo."_cp,
     101, level2_more[5]},
    {"VELOC1-07"_cp, "Tortilla de patatas"_cp,
     "Para hacer una buena tortilla de patatas para cuatro personas hacen falta seis "
     "huevos, cuatro patatas medianas, media cebolla, aceite de oliva y sal. Se pelan las "
     "patatas, se cortan en láminas finas y se fríen a fuego lento junto con la cebolla "
     "picada, sin que lleguen a dorarse. Mientras tanto, se baten los huevos en un cuenco "
     "grande con una pizca de sal. Cuando las patatas están tiernas, se escurren bien y se "
     "mezclan con el huevo. Después se cuaja todo en la sartén, se le da la vuelta con un "
     "plato y se deja un minuto más."_cp,
     109, level2_more[6]},
    {"VELOC1-08"_cp, "La biblioteca del barrio"_cp,
     "La biblioteca del barrio abrió hace veinte años en un antiguo almacén de harina. Al "
     "principio tenía pocos libros y unas mesas prestadas por el colegio; hoy tiene una "
     "sala de lectura luminosa, una sección infantil llena de cojines y una pequeña sala de "
     "ordenadores. Cada martes, una bibliotecaria cuenta cuentos a los niños, y los jueves "
     "se reúne un club de lectura de vecinos jubilados. Para llevarse un libro basta con el "
     "carné, que es gratuito. Lo mejor es el silencio: dentro, el ruido de la calle parece "
     "muy lejano."_cp,
     117, level2_more[7]},
    {"VELOC1-09"_cp, "El huerto"_cp,
     "Detrás de la casa de mis tíos hay un huerto pequeño que cuidan con mucho cariño. En "
     "primavera siembran lechugas, judías verdes y tomates; en otoño, coles, habas y ajos. "
     "Cada mañana, antes de que apriete el calor, mi tío abre la acequia y deja correr el "
     "agua entre los surcos. Mi tía arranca las malas hierbas y vigila que los caracoles no "
     "se coman las hojas tiernas. Lo que cosechan les basta para todo el año, y lo que "
     "sobra lo reparten entre los vecinos, que a cambio les traen huevos, miel o una "
     "botella de vino."_cp,
     125, level2_more[8]},
    {"VELOC1-10"_cp, "Una tarde de lluvia"_cp,
     "Ayer llovió toda la tarde sin parar. Al principio eran gotas gruesas que sonaban como "
     "piedras sobre el tejado; luego la lluvia se hizo fina y constante, de esa que no hace "
     "ruido pero lo moja todo. Como no podíamos salir, sacamos del armario un viejo juego "
     "de mesa y pasamos las horas entre dados, fichas y risas. Mi madre preparó chocolate "
     "con churros y encendió la estufa del salón. Cuando por fin paró, ya era de noche, y "
     "las calles brillaban bajo las farolas como si alguien las hubiera pintado de "
     "plata."_cp,
     134, level2_more[9]},
    {"VELOC1-11"_cp, "El tren de la costa"_cp,
     "El tren de la costa sale de la estación a las siete y cuarto y recorre ciento veinte "
     "kilómetros junto al mar. Es un tren lento, con vagones antiguos de asientos de "
     "madera, que se detiene en todos los pueblos del camino. Desde la ventanilla se ven "
     "calas escondidas, acantilados, faros blancos y barcas de colores. La gente sube con "
     "cestas, periódicos y bocadillos, y se saluda como si se conociera de toda la vida. "
     "Nadie tiene prisa. Cuando el revisor pasa a pedir los billetes, siempre tiene tiempo "
     "para una broma o una pregunta."_cp,
     142, level2_more[10]},
    {"VELOC1-12"_cp, "La feria de septiembre"_cp,
     "En septiembre, cuando termina la vendimia, el pueblo celebra su feria. Durante cinco "
     "días, la explanada del río se llena de casetas, norias y puestos de turrón y algodón "
     "de azúcar. Por la mañana hay concursos de ganado y una exposición de maquinaria "
     "agrícola; por la tarde, carreras de sacos, teatro para los niños y partidos de pelota "
     "en el frontón. Por la noche toca la orquesta en la plaza y bailan jóvenes y "
     "mayores hasta la madrugada. El último día, a las doce en punto, los fuegos "
     "artificiales iluminan el cielo y anuncian que el verano ha terminado."_cp,
     150, level2_more[11]},
};

// Level 3: longer pieces; it begins where level 2 ends (150) and rises in
// even steps to examination speed (300).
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
     150, level3_more[0]},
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
     164, level3_more[1]},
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
     177, level3_more[2]},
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
     191, level3_more[3]},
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
     205, level3_more[4]},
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
     "pie. Saben qué perro ladra en cada portal, qué buzón está roto y qué vecina espera "
     "cada semana noticias de su hijo, que vive al otro lado del océano."_cp,
     218, level3_more[5]},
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
     232, level3_more[6]},
    {"VELOC2-08"_cp, "Carta de un estudiante"_cp,
     "Queridos padres: Os escribo desde la pensión, sentado junto a la ventana que da al "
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
     245, level3_more[7]},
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
     259, level3_more[8]},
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
     273, level3_more[9]},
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
     286, level3_more[10]},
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
     300, level3_more[11]},
};

}  // namespace

// Both courses live in constant tables, so the caller receives a view, nothing is copied, and the
// span can be kept for as long as the program runs. The tables have equal length and equal
// numbering, which means that a lesson index saved under one keyboard points to the lesson of the
// same rank under the other. The differences lie in the twenty-second and twenty-fourth entries.
std::span<const DrillLesson> drill_lessons(KeyboardLayout keyboard) {
    // Latin American is the one layout tested for, and whatever else the argument holds ends in
    // the Spanish table below. A new value added to the enumeration would therefore get Spain's
    // course, with its º ª lesson, until it has a case of its own here. The std::array converts to
    // a span that takes its length from the array.
    if (keyboard == KeyboardLayout::latam) return latam_lessons;
    // The span takes its length from the array type, so a lesson added to the table is seen by
    // callers without changing a number here.
    return lessons;
}

// The speed asked for in a drill lesson is not stored in the table but worked out from the
// position of the lesson: a straight line from `first_drill_target` at index 0 to
// `last_drill_target` at the last lesson, rounded to a multiple of 5. Adding a lesson therefore
// shifts the targets of those between the two ends. No keyboard is needed as argument, because the
// two courses have the same number of lessons. The speed texts work otherwise and carry their
// targets as written numbers.
float drill_target(std::size_t index) {
    // This is the last index, 25 for the 26 lessons, and not the count, so that the final lesson
    // reaches a share of exactly 1. A C++ array has at least one element, so the unsigned
    // subtraction cannot wrap. The division below needs at least two lessons, since `last` would
    // otherwise be 0.
    const std::size_t last = std::size(lessons) - 1;
    // The index is held to the last lesson, so 26 or anything larger gets the final target instead
    // of running on past it. Both numbers are turned into double before dividing; in integer
    // arithmetic every index below the last would give 0 and all those lessons would ask for the
    // first target. Index 0 gives 0, index 5 gives 5 / 25 = 0.2, index 10 gives 0.4 and index 25
    // gives 1.
    const double share = static_cast<double>(std::min(index, last)) / static_cast<double>(last);
    // With a share of 0 the second term vanishes and the first target remains; with a share of 1
    // the sum is the last target. The steps between neighbours are equal here and become slightly
    // uneven in the rounding that follows.
    const double target = first_drill_target + share * (last_drill_target - first_drill_target);
    // Dividing by 5, rounding to a whole number and multiplying again gives the nearest multiple
    // of 5. A value of 43.2 becomes 8.64, then 9, then 45; 42.4 becomes 8.48, then 8, then 40.
    // `std::lround` takes halves away from zero, so 42.5 gives 45. When the step from one lesson
    // to the next is smaller than 5, two neighbours can share a target. The endpoints are rounded
    // too, so they come out unchanged just when the constants are multiples of 5.
    return static_cast<float>(5 * std::lround(target / 5));
}

namespace text_sets {
// The table has internal linkage, being in the unnamed namespace, so other source files cannot
// refer to it; this function gives them a read-only view. Its twelve entries each carry their own
// target: from 60 to 150 in eleven steps of about 8.18, rounded, which gives 60, 68, 76, 85 and so
// on. A text added or removed means spacing those numbers again by hand. Each entry also points to
// its row of further texts in `level2_more`.
std::span<const SpeedText> spain_level2() { return level2; }
// It gives other files the same kind of access to the longer texts. The twelve targets run from
// 150, where the shorter pieces end, to 300 in eleven steps of about 13.64, rounded: 150, 164,
// 177, 191 and so on. The order of the entries is the order of difficulty, so a new piece belongs
// where its target fits, and the row it names in `level3_more` has to be chosen to match.
std::span<const SpeedText> spain_level3() { return level3; }
}  // namespace text_sets

// The set is decided first and the level afterwards, and each combination ends in a view of
// storage that lasts as long as the program, so callers may keep the span. Only levels 2 and 3
// have speed texts. Level 1 consists of drills and comes from `drill_lessons`; asking for it here,
// or for any other number, gives an empty span and no error, so a caller has to check for
// emptiness before it takes an element.
std::span<const SpeedText> speed_texts(int level, TextSet set) {
    // This is the one set with a branch of its own; any other value of the enumeration goes on to
    // the Spanish tables at the end. The joined vector inside is built the first time control
    // enters the branch, whatever level was asked for, and later calls find it ready. The language
    // guarantees that this first initialisation happens once, even when two threads arrive
    // together.
    if (set == TextSet::america) {
        // Level 3's texts come in two content files; joined once.
        static const std::vector<SpeedText> america3 = [] {
            // The two parts lie in separate arrays, and a span can describe only one contiguous
            // block. They are therefore joined in a vector before a single view of level 3 can be
            // returned. This part is placed at the front, so its entries keep their positions in
            // the joined list.
            std::span<const SpeedText> first = text_sets::america_level3_first();
            // Its entries follow those of the first part: if that part held n texts, the first one
            // here would have index n in the result. Exchanging the two calls would renumber the
            // level without any error from the compiler.
            std::span<const SpeedText> second = text_sets::america_level3_second();
            // The vector is built from the iterators of the span and so owns its own SpeedText
            // records, independent of the arrays they came from.
            std::vector<SpeedText> all(first.begin(), first.end());
            // Growing the vector may move the records already in it. That does no harm at this
            // point, because no view of the vector has been handed out yet; appending after the
            // first return would leave earlier spans pointing at freed memory.
            all.insert(all.end(), second.begin(), second.end());
            // The finished list becomes the const static object, and from then on nothing can add
            // to it or reorder it. That fixed state is what keeps the spans returned below valid.
            return all;
        }();
        // This level needs no joining: its texts already come as one block, so the span is passed
        // straight on.
        if (level == 2) return text_sets::america_level2();
        // The vector converts to a span over its elements. The view outlives the call because the
        // vector is static; with an ordinary local variable it would refer to destroyed storage as
        // soon as the function returned.
        if (level == 3) return america3;
        // An unknown level ends here with an empty span. Without this return the call would fall
        // through to the lines below, which would also answer empty today but belong to the other
        // set, so a level added to the Spanish texts alone would appear in the American course as
        // well.
        return {};
    }
    // From here on the request is for the Spanish set. The table is a plain constant array, so
    // nothing has to be built and the span points directly into it.
    if (level == 2) return level2;
    // These are the twelve longer pieces, in the order of their targets, so the last index is the
    // examination speed of 300.
    if (level == 3) return level3;
    // The empty span covers level 1, zero, negative numbers and anything above 3. An index into it
    // would be out of range, so loops over the result are fine as they stand, while direct access
    // needs a check.
    return {};
}

// The lesson's own text and its further texts form one ring, and the attempt number chooses the
// place in it. With two further texts, attempt 0 gives the lesson's own text, 1 the first variant,
// 2 the second and 3 the lesson's own again. The choice depends on nothing but the arguments, so
// the same attempt gives the same text, and whoever calls has to do the counting. The result holds
// a title and a text; name and target are read from `t`, since they do not change with the
// variant.
SpeedVariant speed_text_for(const SpeedText& t, int attempt) {
    // The 1 stands for the lesson's own text, which is kept apart from the list. It also ensures
    // that the count is at least 1, so the remainder below never divides by zero. A lesson without
    // further texts has a count of 1 and repeats its single text; one with a row of two has a
    // count of 3.
    std::size_t count = 1 + t.others.size();
    // A negative attempt is raised to 0 before the cast, because converting it to an unsigned type
    // would turn it into a huge number and the remainder would pick a place unrelated to the
    // attempt. Large numbers simply go round: with a count of 3, attempt 7 gives 7 % 3 = 1, the
    // first variant, and attempt 9 gives 0.
    std::size_t i = static_cast<std::size_t>(std::max(attempt, 0)) % count;
    // Place 0 is the lesson's own text, packed into the same type as the variants so that callers
    // treat both alike. The other places run from 1 to the number of variants, and taking 1 away
    // turns them into indexes of the list: with two variants, places 1 and 2 become 0 and 1.
    // Testing for 0 first is what keeps the unsigned subtraction from wrapping.
    return i == 0 ? SpeedVariant{t.title, t.text} : t.others[i - 1];
}

// The result is the set of characters a student can be expected to type after finishing the lesson
// at `index`, that lesson included, written as one string in the order of teaching. For index 1 it
// is the eight guide keys, then g and h, then the space. A capital letter counts as a character of
// its own, so A is missing until the lesson of left-hand capitals even though a was in the first.
// The two review lessons give the same string as the lesson before them.
std::string taught_through(std::size_t index, KeyboardLayout keyboard) {
    // The layout matters from index 21 onwards: the Spanish course adds º, ª, % and / there, the
    // Latin American one °, % and /. Below that index the two keyboards give identical strings,
    // because the entries are copies.
    std::span<const DrillLesson> all = drill_lessons(keyboard);
    // It starts empty and grows by plain appending, with no search for duplicates. None are
    // needed, since no character appears in the key lists of two lessons.
    std::string taught;
    // `last` is one past the final lesson to include, hence the added 1. The comparison is made
    // before adding, so even the largest possible index cannot wrap round to 0 and yield an empty
    // set; anything outside the table means the whole course. With 26 lessons, index 0 gives 1,
    // index 25 gives 26 and index 40 gives 26 as well.
    std::size_t last = index < all.size() ? index + 1 : all.size();
    // The key lists are in code page 437, where a character takes one byte, so each appended byte
    // is a complete character and the string can be searched with a single char, ñ and á included.
    // The reviews have empty lists and add nothing. For the full Spanish course the lists add up
    // to 105 characters, and to 104 for the Latin American one.
    for (std::size_t i = 0; i < last; ++i) taught += all[i].new_keys;
    // No key list mentions the space, although the lines use it from the first lesson on. It is
    // added here for every index, so that a check of a text against this string does not take the
    // gaps between words for an untaught key.
    taught += ' ';
    // The caller gets a string of its own, which stays independent of the lesson tables. It holds
    // at least the space and the keys of the first lesson, because `last` is 1 or more for any
    // index.
    return taught;
}

}  // namespace korva::exercises
