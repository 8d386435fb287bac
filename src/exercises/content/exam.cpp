// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/content/exam.hpp"

#include <algorithm>

#include "runtime/base/cp437.hpp"

namespace korva::exercises {

namespace {

// Supplies the examination's two fixed tables: the lengths a student can choose and the texts to
// copy. Callers take the lengths as a view of the whole table, but get one text at a time, picked
// by how many examinations were finished before. The tables are compile-time constants and nothing
// here remembers a previous call, so the functions may be called in any order. The caller keeps
// the count of finished examinations, and passing the same count again gives the same text.
constexpr ExamMode modes[] = {
    {"EXAMEN05"_cp, "5  Copia de 5 minutos"_cp, 5},
    {"EXAMEN10"_cp, "1  Copia de 10 minutos"_cp, 10},
};

// Each entry is a title followed by one long text. The adjacent literals are joined before the
// closing _cp applies, so one suffix converts the whole text. The pieces are joined with nothing
// between them: the blank that ends a piece is what separates its last word from the next one, and
// dropping it would run two words together in the copy. A new text must need more than 10 x 400 =
// 4,000 keystrokes to keep the rule in the header, and may use only characters that code page 437
// has. The order here is the order in which students meet the texts.
constexpr SpeedVariant texts[] = {
    {"Una historia de la escritura a máquina"_cp,
     "Durante casi un siglo, escribir a máquina fue una de las habilidades más valoradas "
     "en cualquier oficina. La primera máquina que se vendió con éxito salió de una "
     "fábrica de armas de Estados Unidos en 1874: pesaba más de 20 kilos, solo escribía en "
     "mayúsculas y el mecanógrafo no podía ver lo que escribía, porque el papel quedaba "
     "oculto debajo del carro. Aun así, en pocos años se convirtió en una herramienta "
     "imprescindible para abogados, periodistas, notarios y comerciantes. La disposición "
     "de las teclas que todavía usamos se pensó para aquellas máquinas. Se cuenta a menudo "
     "que las letras se colocaron así para que el mecanógrafo fuera más despacio y las "
     "varillas no se engancharan entre sí; lo cierto es que se buscaba separar las parejas "
     "de letras que más se repiten, para que dos varillas vecinas no subieran a la vez. El "
     "resultado fue tan práctico que nadie se atrevió después a cambiarlo, y cada idioma "
     "se limitó a añadir sus propios signos. En el teclado español, por ejemplo, la eñe "
     "ocupa el lugar que en otros países tiene el punto y coma, y los acentos se escriben "
     "con una tecla muerta que no hace avanzar el carro. Con la máquina llegó también un "
     "oficio nuevo. Las escuelas de mecanografía se multiplicaron a principios del siglo "
     "XX, y miles de jóvenes, sobre todo mujeres, encontraron en ellas el camino hacia su "
     "primer empleo. Los métodos de enseñanza eran muy parecidos en todas partes: se "
     "empezaba por la fila guía, con los dedos apoyados sobre las teclas de la fila "
     "central, y se avanzaba fila a fila, sin mirar nunca el teclado. Algunos profesores "
     "cubrían las teclas con una tapa de cartón o pintaban de negro sus letras; otros "
     "tocaban un metrónomo para que los alumnos escribieran con un ritmo regular, \"como "
     "quien toca el piano\". Los ejercicios se repetían una y otra vez, durante semanas, "
     "hasta que los dedos encontraban solos el camino. Los exámenes de mecanografía tenían "
     "sus propias reglas. Se copiaba un texto durante un tiempo fijo (casi siempre 5 o 10 "
     "minutos) y después se contaban las pulsaciones y los errores. A cada error se le "
     "restaba un número de pulsaciones, de modo que un texto rápido pero lleno de faltas "
     "podía valer menos que otro más lento y limpio. Para muchos puestos de la "
     "administración se exigían, por ejemplo, 250 pulsaciones netas por minuto, y los "
     "mejores mecanógrafos superaban con holgura las 400. En los concursos de velocidad, "
     "que llegaron a ser muy populares en los años 30, los campeones escribían frases "
     "enteras sin que se oyera una pausa entre las letras. A mediados de siglo aparecieron "
     "las máquinas eléctricas, que exigían menos fuerza y permitían un golpe más uniforme. "
     "Después llegaron las de margarita y las de bola, capaces de cambiar el tipo de letra "
     "en unos segundos, y algunas incluso con una pequeña memoria para corregir la última "
     "línea. Pero el gran cambio vino con los ordenadores personales. De repente, un error "
     "ya no significaba empezar otra vez la página: bastaba con borrarlo. Los textos podían "
     "guardarse, copiarse, corregirse y enviarse a la impresora tantas veces como hiciera "
     "falta. Muchos pensaron entonces que la mecanografía dejaría de ser necesaria. "
     "Ocurrió justo lo contrario. Hoy escribimos más que nunca: correos, informes, "
     "mensajes, formularios y trabajos de clase. Quien escribe con todos los dedos y sin "
     "mirar el teclado no solo va más deprisa, sino que se cansa menos y puede pensar en "
     "lo que escribe, y no en dónde está cada letra. Por eso los cursos de mecanografía "
     "siguen abiertos, aunque ahora se practique en una pantalla y no sobre el papel. El "
     "método, en lo esencial, no ha cambiado: paciencia, una postura correcta, la vista en "
     "el texto y muchas horas de práctica. Como decía una vieja profesora a sus alumnos: "
     "\"La velocidad llega sola; la exactitud hay que ganársela\". Y tenía toda la razón, "
     "porque un texto rápido que hay que corregir dos veces acaba costando más tiempo que "
     "uno escrito con calma desde el principio. Al final del curso, lo que queda no es una "
     "cifra en un certificado, sino la costumbre de escribir bien, que dura toda la vida."_cp},
    {"El agua que bebe la ciudad"_cp,
     "Cada mañana, cuando abrimos el grifo para lavarnos la cara, pocas veces pensamos en "
     "el largo camino que ha recorrido esa agua antes de llegar a casa. En nuestra ciudad, "
     "que tiene unos 350.000 habitantes, el agua procede de dos embalses situados en la "
     "sierra, a 45 y a 60 kilómetros de distancia. Entre los dos pueden guardar unos 180 "
     "millones de metros cúbicos, suficiente para abastecer a la población durante más de "
     "tres años sin una gota de lluvia. Desde los embalses, el agua baja por un canal de "
     "hormigón y por tuberías de acero de hasta 2 metros de diámetro hasta la planta de "
     "tratamiento, que se construyó en 1978 y se amplió en 2015. Allí se somete a varios "
     "procesos. Primero pasa por unas rejas que retienen las ramas, las hojas y cualquier "
     "objeto grande. Después se le añaden unos productos que hacen que la arcilla y las "
     "partículas más finas se unan y formen copos, que caen poco a poco al fondo de unos "
     "grandes depósitos. El agua, ya casi transparente, atraviesa luego filtros de arena y "
     "de carbón, y al final se desinfecta para que no contenga ningún microbio peligroso. "
     "Todo el proceso dura entre 6 y 8 horas. En el laboratorio de la planta trabajan 12 "
     "personas, que toman muestras cada hora y realizan cada día más de 300 análisis. \"El "
     "agua que sale de aquí es más controlada que la de muchas botellas\", asegura la "
     "directora, que lleva 20 años en la empresa. Los resultados se publican cada mes en "
     "la página del Ayuntamiento, y cualquier vecino puede consultarlos. Una vez tratada, "
     "el agua se guarda en 9 depósitos repartidos por los barrios más altos de la ciudad, "
     "de modo que puede llegar a las viviendas por su propio peso, sin necesidad de "
     "bombas. La red de distribución tiene más de 1.100 kilómetros de tuberías, algunas "
     "con más de 80 años, y una de las mayores preocupaciones de los técnicos son las "
     "fugas. Se calcula que, hasta hace poco, se perdía por el camino cerca del 25 % del "
     "agua tratada. Para reducir esa cifra, la empresa instaló en 2019 unos sensores que "
     "escuchan el ruido de las tuberías durante la noche, cuando apenas hay consumo, y "
     "avisan en cuanto detectan el sonido de una fuga. Gracias a ellos, las pérdidas han "
     "bajado al 14 %, y el objetivo es llegar al 10 % antes de 2030. También ha cambiado "
     "la forma de consumir. En 1990, cada habitante gastaba una media de 180 litros al "
     "día; hoy son unos 125. Han ayudado las campañas de ahorro, los grifos y las "
     "cisternas de doble descarga, y las lavadoras y los lavavajillas modernos, que usan "
     "la mitad de agua que los de hace 30 años. Aun así, los técnicos insisten en que "
     "todavía se puede mejorar. Una ducha de 5 minutos gasta unos 60 litros, mientras que "
     "un baño puede superar los 200. Regar el jardín al atardecer, y no a mediodía, evita "
     "que buena parte del agua se evapore. Y un grifo que gotea puede perder más de 30 "
     "litros en un solo día. Después de usarla, el agua no desaparece. Las aguas "
     "residuales de las casas y las fábricas viajan por el alcantarillado hasta la "
     "depuradora, situada junto al río, a 5 kilómetros de la ciudad. Allí se limpian de "
     "nuevo, en un proceso que dura casi un día entero, y se devuelven al río en "
     "condiciones de no dañar a los peces ni a las plantas. Una parte, cada vez mayor, se "
     "reutiliza para regar los parques y limpiar las calles. Así se cierra un círculo que "
     "empieza y termina en la naturaleza, y que depende, en buena medida, de lo que cada "
     "uno de nosotros hace en casa. Los años de sequía lo recuerdan de vez en cuando. En "
     "el verano de 2017, por ejemplo, los embalses bajaron hasta el 31 % de su capacidad, "
     "y el Ayuntamiento tuvo que prohibir durante tres meses el riego de jardines "
     "privados, el llenado de piscinas y el lavado de coches con manguera. \"Fue una "
     "lección para todos\", recuerda un vecino del barrio de la Estación, que desde "
     "entonces recoge el agua de la lluvia en dos depósitos para regar su huerto. Hoy la "
     "empresa municipal ofrece visitas guiadas a la planta de tratamiento (los martes y "
     "jueves, a las 10:00, con reserva previa), y cada año pasan por ella unos 6.000 "
     "escolares, que terminan la visita bebiendo un vaso del agua que acaban de ver "
     "limpiar. El agua es un bien escaso y caro de tratar. Cuidarla "
     "es responsabilidad de todos."_cp},
};

}  // namespace

// The array converts to a span that takes its length from the array type, so a row added to the
// table reaches callers with no change here. The span refers to the table itself, which lasts as
// long as the program, so callers may keep it, and pointers to its rows, without copying.
std::span<const ExamMode> exam_modes() { return modes; }

// Chooses by rotation: with two texts, 0 finished examinations give the first, 1 the second, 2 the
// first again and 3 the second. A student therefore doesn't get the same text twice running as
// long as the count grows by one each time. A negative count is treated as none finished. The
// result is returned by value, and the count is only read, so asking which text comes next, for
// instance to name it in a menu, doesn't use it up.
SpeedVariant exam_text_for(int done) {
    // The count is raised to at least 0 before the cast, because a negative int turns into a huge
    // unsigned number: -1 would become the largest std::size_t, which is odd, and so would select
    // the second text instead of the first. The remainder then keeps the index inside the table
    // for any count, and the table isn't empty, so the divisor can't be 0. Since the divisor is
    // the table's own size, adding a third text makes a count of 2 select it, with no number to
    // update here.
    return texts[static_cast<std::size_t>(std::max(done, 0)) % std::size(texts)];
}

}  // namespace korva::exercises
