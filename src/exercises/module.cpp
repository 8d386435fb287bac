/*
 * Runs one level of the typing course on the console, from the lesson menu to the results.
 * run_level catches run errors around run_level_unguarded, which loops over menu, exercise and,
 * for drills, introduction until an exercise is typed to its end or the student leaves. A Typing
 * object holds the attempt; type_exercise feeds it keys and tells a TypingScreen what to repaint,
 * and the screens read the attempt without changing it. A finished attempt goes to finish, which
 * judges it, writes it to the files and then reads back recent lessons for the chart. State
 * carries the console, the files and the configuration through all of this.
 */
#include "exercises/module.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "exercises/course.hpp"
#include "exercises/disk.hpp"
#include "exercises/key_stats.hpp"
#include "exercises/results.hpp"
#include "exercises/screens.hpp"
#include "exercises/typing.hpp"
#include "frame/primitives.hpp"
#include "runtime/cp437.hpp"
#include "runtime/key_texts.hpp"
#include "runtime/number.hpp"
#include "settings/configuration.hpp"

namespace korva::exercises {

namespace {

// Each pair is a base value and the one after it, so the bases in loc must lie at least two apart
// for the six to stay distinct.
constexpr int loc_lessons_read = loc::exercise_lessons;
constexpr int loc_lesson_append = loc::exercise_lessons + 1;
constexpr int loc_student_read = loc::exercise_student;
constexpr int loc_student_write = loc::exercise_student + 1;
constexpr int loc_stats_read = loc::exercise_key_stats;
constexpr int loc_stats_write = loc::exercise_key_stats + 1;

// This name also goes into the lesson file. of_level counts it as level 1, while first_offered
// ignores it, so a review does not move the student's place in the course.
constexpr std::string_view review_name = "REPASO";
constexpr std::size_t drill_width = 60;
constexpr std::size_t speed_width = 74;
// Each text line takes a model row and a typed row, so seven lines fill rows 5 to 18. The drawing,
// cursor and update code all derive rows from the line number modulo this value.
constexpr std::size_t speed_lines_per_page = 7;

// One exercise as the typing screens need it.
struct Exercise {
    // finish writes at most the first nine characters of it.
    std::string name;   // what goes into the files
    std::string title;
    // For the review these are the most missed keys, so that introduce can show them the same way
    // as new ones. Speed texts leave it empty.
    std::string new_keys;
    std::vector<std::string> lines;  // drill lines, or the wrapped speed text
    std::optional<float> target;     // speed texts only
    // Decides three things: whether the introduction is shown, which screen is used, and whether
    // Backspace works (it does not in drills).
    bool drill = true;
};

std::string level_title(int level) {
    switch (level) {
        case 1: return "Ejercicios de teclado";
        case 2: return "Ejercicios Velocidad I";
        default: return "Ejercicios Velocidad II";
    }
}

// The date is part of the sum, so a lesson typed across midnight keeps a growing clock: from
// 23:59:59.900 to 00:00:00.100 is 200 ms.
long long now_ms(State& st) {
    ClockReading t = st.con.now();
    using namespace std::chrono;
    auto day = sys_days{year{t.year} / month{static_cast<unsigned>(t.month)} / static_cast<unsigned>(t.day)};
    auto ms = duration_cast<milliseconds>(day.time_since_epoch()) + hours{t.hour} + minutes{t.minute} +
              seconds{t.second} + milliseconds{t.millisecond};
    return ms.count();
}

std::string two_digits(long long v) {
    // Room for the longest long long with its sign and the final zero. Values over 99 are not cut:
    // 7 gives "07", 123 gives "123".
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", v);
    return text;
}

// "mm:ss" of the time so far, for the running clock.
std::string clock_text(long long ms) {
    // A clock set back gives 0 instead of a negative time. Minutes stop at 99 to keep the text
    // five characters wide, while the seconds go on: 6065 seconds show as "99:05".
    long long s = std::max(0LL, ms) / 1000;
    return two_digits(std::min(s / 60, 99LL)) + ":" + two_digits(s % 60);
}

// Returns exactly `width` characters, blank-filled or cut. Screens rely on the filling to wipe
// what was on the row before.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text.substr(0, width);
}

// Unlike padded, this never cuts: 12345 in a width of 4 comes out five characters long and pushes
// what follows to the right.
std::string right_aligned(long long v, std::size_t width) {
    std::string text = std::to_string(v);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// A number as the files write it, without the blanks around it.
std::string plain_number(float v) {
    std::string text = number_text(v);
    auto first = text.find_first_not_of(' ');
    auto last = text.find_last_not_of(' ');
    // A text of nothing but blanks has no first character to cut from and is returned as it is.
    return first == std::string::npos ? text : text.substr(first, last - first + 1);
}

std::string decimals(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

// ---- choosing the lesson -------------------------------------------------

struct MenuLine {
    std::string name;
    std::string title;
    // Set for speed texts: the menu prints it as the goal, and first_offered judges old results
    // against it.
    std::optional<float> target;
};

// The order matters, because exercise_of uses the chosen index directly in drill_lessons or
// speed_texts. The review has to stay last in level 1, where its index equals the number of drill
// lessons.
std::vector<MenuLine> menu_lines(int level) {
    std::vector<MenuLine> lines;
    if (level == 1) {
        for (const DrillLesson& l : drill_lessons()) lines.push_back({std::string(l.name), std::string(l.title), {}});
        lines.push_back({std::string(review_name), std::string("Repaso de las teclas falladas"), {}});
    } else {
        for (const SpeedText& t : speed_texts(level)) lines.push_back({std::string(t.name), std::string(t.title), t.target});
    }
    return lines;
}

// The entry after the last lesson passed: the student record's last lesson
// when it is one of this level's, else the most recent of this level's
// lessons in the lesson file that passes by today's settings.
std::size_t first_offered(State& st, const std::vector<MenuLine>& lines, int level) {
    auto index_of = [&](std::string_view name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].name == name && lines[i].name != review_name) return i;
        return std::nullopt;
    };
    // Stops at the last entry. In level 1 that is the review, so it is what a student who has
    // passed the last lesson is offered.
    auto next = [&](std::size_t i) { return std::min(i + 1, lines.size() - 1); };
    // The student record wins when its lesson belongs to this level; the lesson file is searched
    // only when it does not.
    if (auto i = index_of(read_last_lesson(st.files, loc_student_read))) return next(*i);
    const Configuration& config = st.records.config;
    auto passed_here = [&](const LessonRecord& p) {
        auto i = index_of(p.lesson_name);
        if (!i) return false;
        // The file's net rate and error percentage are put into a fresh Results so that judge
        // applies the present limits, whatever the verdict was when the lesson was typed.
        Results r;
        r.net_rate = p.net_rate;
        r.error_percent = p.error_percent;
        return judge(r, config.error_message, level == 1 ? std::nullopt : lines[*i].target) == Verdict::passed;
    };
    auto latest = recent_lessons(st.files, passed_here, 1, [](const LessonRecord&) { return true; }, loc_lessons_read);
    // With no passed lesson the menu starts at the first entry. Otherwise passed_here has already
    // found the name in this menu, so index_of has a value to dereference.
    return latest.empty() ? 0 : next(*index_of(latest.back().lesson_name));
}

// Level 1's 25 entries stand in two columns of 13; the speed texts in one.
struct MenuGeometry {
    int rows;
    int width;
};

// choose_lesson uses the same row count for the left and right arrows, so drawing and movement
// agree. A speed level has room for 12 texts: a thirteenth would be drawn at column 42, over the
// first column's wide entries.
MenuGeometry geometry(int level) { return level == 1 ? MenuGeometry{13, 36} : MenuGeometry{12, 72}; }

void draw_menu_entry(State& st, int level, const MenuLine& line, std::size_t i, bool highlighted) {
    MenuGeometry g = geometry(level);
    // Entries run down the first column and then the second: in level 1, index 15 lands on row 6 +
    // 2 = 8, column 4 + 38 = 42.
    int row = 6 + static_cast<int>(i) % g.rows;
    int col = 4 + (static_cast<int>(i) / g.rows) * 38;
    std::string number = two_digits(static_cast<long long>(i) + 1) + " ";
    std::string text = line.title;
    if (line.target) text = padded(text, 40) + "objetivo " + right_aligned(std::lround(*line.target), 3) + " netas/min";
    // The leading blank, the number and the text add up to g.width (1 + 3 + 32 in level 1). Both
    // looks cover the same cells, so drawing the plain one removes the whole highlight.
    text = padded(text, static_cast<std::size_t>(g.width) - number.size() - 1);
    if (highlighted) {
        st.con.set_colour(0, 15);
        print_at(st, row, col, " " + number + text);
        apply_colour(st, 15, 1);
        return;
    }
    apply_colour(st, 15, 1);
    print_at(st, row, col, " ");
    apply_colour(st, 11, 1);
    st.con.print_text(number);
    apply_colour(st, 15, 1);
    st.con.print_text(text);
}

// The lesson menu: arrows, Home and End move, Enter chooses, Esc leaves.
std::optional<std::size_t> choose_lesson(State& st, int level, const std::vector<MenuLine>& lines,
                                         std::size_t start) {
    draw_exercise_frame(st, level_title(level),
                        " ↑ ↓ ← → Elegir     INTRO Empezar     Esc Volver a KORVA-TEX"_cp);
    draw_window(st, {.top = 4, .left = 2, .height = 17, .width = 76, .foreground = 14, .background = 1,
                     .frame = FrameStyle::double_line});
    apply_colour(st, 14, 1);
    print_at(st, 4, level == 1 ? 31 : 33, level == 1 ? "[ L E C C I O N E S ]" : "[ T E X T O S ]");
    if (start > 0) {
        apply_colour(st, 14, 1);
        print_at(st, 20, 5, "Siguiente a la última superada: " + lines[start - 1].name);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) draw_menu_entry(st, level, lines[i], i, false);
    // Keeps the highlight inside the list if `start` lies past its end.
    std::size_t current = std::min(start, lines.size() - 1);
    const int rows = geometry(level).rows;
    for (;;) {
        draw_menu_entry(st, level, lines[current], current, true);
        std::string key = st.con.wait_key();
        if (key == key::esc) return std::nullopt;
        if (key == key::enter) return current;
        std::size_t next = current;
        // Movement does not wrap round. An arrow with nowhere to go fails its condition and ends
        // in the last branch with the unknown keys: Right on index 12 of 25 would need index 25,
        // which does not exist.
        if (key == key::down && current + 1 < lines.size()) next = current + 1;
        else if (key == key::up && current > 0) next = current - 1;
        else if (key == key::right && current + static_cast<std::size_t>(rows) < lines.size()) next = current + static_cast<std::size_t>(rows);
        else if (key == key::left && current >= static_cast<std::size_t>(rows)) next = current - static_cast<std::size_t>(rows);
        else if (key == key::home) next = 0;
        else if (key == key::end) next = lines.size() - 1;
        else {
            st.con.beep();
            continue;
        }
        // Reached by Home on the first entry and End on the last, since the arrows always change
        // the index when their condition holds.
        if (next == current) {
            st.con.play_tone(300, 0.5);
            continue;
        }
        // The old entry is redrawn plain before `current` changes; the top of the loop then
        // highlights the new one.
        draw_menu_entry(st, level, lines[current], current, false);
        current = next;
    }
}

// The words of the drill lessons, for the review of the keys missed most.
std::vector<std::string> course_words() {
    std::set<std::string> seen;
    std::vector<std::string> words;
    for (const DrillLesson& l : drill_lessons()) {
        for (std::string_view line : l.lines) {
            std::istringstream in{std::string(line)};
            std::string w;
            while (in >> w)
                if (w.size() >= 3 && seen.insert(w).second) words.push_back(w);
        }
    }
    return words;
}

std::optional<Exercise> exercise_of(State& st, int level, std::size_t index) {
    Exercise ex;
    if (level != 1) {
        // `index` comes from the menu and is not checked here, so menu_lines and speed_texts must
        // stay in step.
        const SpeedText& t = speed_texts(level)[index];
        ex = {std::string(t.name), std::string(t.title), {}, wrap(std::string(t.text), speed_width), t.target, false};
        return ex;
    }
    auto lessons = drill_lessons();
    if (index < lessons.size()) {
        const DrillLesson& l = lessons[index];
        ex = {std::string(l.name), std::string(l.title), std::string(l.new_keys), {}, std::nullopt, true};
        for (std::string_view line : l.lines) ex.lines.emplace_back(line);
        return ex;
    }
    ex = {std::string(review_name), std::string("Repaso de las teclas falladas"), {}, {}, std::nullopt, true};
    // Read each time the review is chosen, so it takes in the misses recorded by earlier lessons.
    // At most six keys are asked for.
    std::vector<char> keys = most_missed(read_key_stats(st.files, loc_stats_read), 6);
    ex.lines = review_lines(keys, course_words(), drill_width);
    if (!keys.empty()) {
        for (char k : keys) ex.new_keys += k;
        return ex;
    }
    // Nothing missed yet: say so and go back to the menu.
    draw_window(st, {.top = 9, .left = 14, .height = 4, .width = 50, .foreground = 15, .background = 1,
                     .frame = FrameStyle::double_line, .shadow = true});
    apply_colour(st, 15, 1);
    print_at(st, 10, 17, "Todavía no hay teclas falladas en este disco."_cp);
    print_at(st, 11, 17, "Practique antes otras lecciones.");
    st.con.set_colour(31);
    print_at(st, 12, 49, "Pulse INTRO");
    st.con.wait_key();
    // An empty result sends run_level_unguarded back to the menu.
    return std::nullopt;
}

// The frame, the help line and the lesson's window with its name (and
// title) on the top border.
void draw_lesson_window(State& st, int level, const Exercise& ex, std::string_view help, WindowSpec window,
                        bool with_title) {
    draw_exercise_frame(st, level_title(level), help);
    draw_window(st, window);
    apply_colour(st, 14, 1);
    // print_at leaves the cursor after the name, and the title is printed on from there, cut to 50
    // characters to stay on the border.
    print_at(st, window.top, window.left + 3, " " + ex.name + " ");
    if (with_title) st.con.print_text(ex.title.substr(0, 50) + " ");
}

// ---- the lesson's introduction -------------------------------------------

// The new keys named with their fingers and lit on the keyboard. False: the
// student went back to the menu with Esc.
bool introduce(State& st, int level, const Exercise& ex) {
    draw_lesson_window(st, level, ex, " INTRO Empezar la lección     Esc Volver al menú"_cp,
                       {.top = 4, .left = 2, .height = 7, .width = 76, .foreground = 15, .background = 1,
                        .frame = FrameStyle::double_line},
                       false);
    apply_colour(st, 15, 1);
    print_at(st, 5, 5, ex.title);
    CapLooks looks;
    if (ex.new_keys.empty()) {
        // Reached by a drill lesson that brings no new keys; the keyboard is then drawn with
        // nothing lit.
        print_at(st, 7, 5, "Repaso: sin teclas nuevas. Escriba cada línea tal como aparece."_cp);
    } else {
        apply_colour(st, 14, 1);
        print_at(st, 6, 5, ex.name == review_name ? "Teclas más falladas: "_cp : "Teclas nuevas: "_cp);
        apply_colour(st, 15, 1);
        std::string keys;
        for (char k : ex.new_keys) keys += std::string{k, ' '};
        // Each key takes two columns with its blank, so 54 columns hold 27 keys.
        st.con.print_text(keys.substr(0, 54));
        // The new keys by the finger that strikes them, in two columns.
        std::map<Finger, std::string> by_finger;
        bool shifted = false, accented = false;
        for (char k : ex.new_keys) {
            auto caps = keys_for(k);
            // A character that keys_for knows no keys for is left out of both the finger list and
            // the lit keys.
            if (caps.empty()) continue;
            // The last cap is taken as the one that makes the character; the caps before it may be
            // Shift or a dead accent, which the loop below looks for.
            by_finger[caps.back()->finger] += std::string{k, ' '};
            for (const KeyCap* c : caps) {
                shifted |= c->role == KeyRole::shift;
                accented |= c->role == KeyRole::dead_accent;
            }
            for (auto& [cap, look] : lit_for(k)) looks[cap] = look;
        }
        int slot = 0;
        for (const auto& [finger, chars] : by_finger) {
            // Eight fingers fit: four rows in each of two columns, 37 apart, which leaves one
            // blank after the 19 + 17 characters of an entry. Slot 5 goes to row 8, column 42.
            if (slot >= 8) break;
            apply_colour(st, 14, 1);
            print_at(st, 7 + slot % 4, 5 + (slot / 4) * 37, padded(std::string(finger_name(finger)) + ":", 19));
            apply_colour(st, 15, 1);
            st.con.print_text(padded(chars, 17));
            ++slot;
        }
        apply_colour(st, 15, 1);
        // Both hints share row 11, so the one about accents is preferred when the lesson needs
        // both.
        if (accented)
            print_at(st, 11, 5, "Acentos: pulse y suelte la tecla del acento; después, la vocal."_cp);
        else if (shifted)
            print_at(st, 11, 5, "Mayúsculas: la tecla Mayúscula de la otra mano, y la letra con su dedo."_cp);
    }
    draw_keyboard(st, 13, looks);
    st.con.set_colour(31, 0);
    print_at(st, 23, 28, "Pulse INTRO para empezar");
    for (;;) {
        std::string key = st.con.wait_key();
        if (key == key::enter) return true;
        if (key == key::esc) return false;
        st.con.beep();
    }
}

// ---- typing --------------------------------------------------------------

enum class Ending { finished, repeat, leave };

// The pause of Esc: continue, repeat the lesson or leave for KORVA-TEX.
Ending pause(State& st) {
    st.con.set_cursor_visible(false);
    const WindowSpec box{.top = 10, .left = 19, .height = 5, .width = 42, .foreground = 15, .background = 1,
                         .frame = FrameStyle::double_line, .shadow = true};
    draw_window(st, box);
    apply_colour(st, 14, 1);
    print_at(st, 10, 35, " P A U S A ");
    apply_colour(st, 15, 1);
    print_at(st, 12, 23, "C  Continuar la lección"_cp);
    print_at(st, 13, 23, "R  Repetir la lección desde el principio"_cp);
    print_at(st, 14, 23, "S  Salir a KORVA-TEX (no se guarda nada)");
    for (;;) {
        std::string key = upper_case(st.con.wait_key());
        // Here `finished` means that the pause is over and typing goes on; type_exercise returns
        // the other two values to its caller and never this one.
        if (key == "C" || key == key::esc) return Ending::finished;
        if (key == "R") return Ending::repeat;
        if (key == "S") return Ending::leave;
        st.con.beep();
    }
}

// Draws the typed characters of a shown line from `from` to `to` (model
// positions) at `row`, from column `col`.
void draw_typed(State& st, const Typing& t, std::size_t line_start, std::size_t line_end, int row, int col) {
    std::size_t typed = std::min(t.position(), line_end);
    for (std::size_t p = line_start; p < line_end; ++p) {
        if (p < typed) {
            typed_colour(st, t.correct_at(p));
            char shown = t.typed()[p];
            // A blank typed for a letter shows where the error is.
            if (!t.correct_at(p) && shown == ' ') shown = '_';
            print_at(st, row, col + static_cast<int>(p - line_start), std::string(1, shown));
        } else {
            // Cells not typed yet are painted blank, which is what removes a character taken back
            // with Backspace.
            apply_colour(st, 15, 1);
            print_at(st, row, col + static_cast<int>(p - line_start), " ");
        }
    }
}

// The end is exclusive, and the last line ends with the model: starts 0 and 12 in a model of 20
// characters give ends 12 and 20.
std::size_t line_end_of(const Typing& t, std::size_t line) {
    const auto& starts = t.line_starts();
    return line + 1 < starts.size() ? starts[line + 1] : t.model().size();
}

struct TypingScreen {
    virtual ~TypingScreen() = default;
    virtual void draw(State& st, const Typing& t, long long now) = 0;  // the whole screen
    // Called after a key has changed `t`. `before` is the position before that key: lower than the
    // present one after a character, higher after Backspace.
    virtual void update(State& st, const Typing& t, long long now, std::size_t before) = 0;
    // Called when a second passes without a key, so it must leave the cursor where the student is
    // to type.
    virtual void clock(State& st, const Typing& t, long long now) = 0;
};

// Level 1: one drill line at a time over the keyboard, the next key lit.
struct DrillScreen : TypingScreen {
    DrillScreen(int level, const Exercise& ex) : level(level), ex(ex) {}
    int level;
    // A reference, not a copy: the exercise has to outlive the screen, as it does in
    // run_level_unguarded.
    const Exercise& ex;

    void draw(State& st, const Typing& t, long long now) override {
        draw_lesson_window(st, level, ex, " Escriba el modelo: cada tecla una vez, sin corregir.     Esc Pausa"_cp,
                           {.top = 4, .left = 2, .height = 6, .width = 76, .foreground = 15, .background = 1,
                            .frame = FrameStyle::double_line},
                           true);
        line(st, t);
        status(st, t, now);
    }

    void line(State& st, const Typing& t) {
        std::size_t n = t.finished() ? t.line_starts().size() - 1 : t.line_of(t.position());
        std::size_t start = t.line_starts()[n];
        std::size_t end = line_end_of(t, n);
        apply_colour(st, 14, 1);
        print_at(st, 5, 5, std::string("Línea "_cp) + std::to_string(n + 1) + " de " + std::to_string(t.line_starts().size()) + " ");
        // Padded to the full room so that a shorter line leaves nothing of the longer one before
        // it.
        print_at(st, 7, 8, padded(t.model().substr(start, end - start), drill_width + 2));
        apply_colour(st, 15, 1);
        print_at(st, 8, 8, std::string(drill_width + 2, ' '));
        draw_typed(st, t, start, end, 8, 8);
        next_key(st, t);
        cursor(st, t, start);
    }

    void next_key(State& st, const Typing& t) {
        char next = t.expected();
        // expected gives '\0' once the model is typed, and then no key is lit and the hint is
        // blank.
        draw_keyboard(st, 12, next ? lit_for(next) : CapLooks{});
        apply_colour(st, 7, 0);
        std::string hint;
        if (next) hint = "Siguiente: " + std::string(next == ' ' ? "espacio" : std::string(1, next)) + "   " + fingering_of(next);
        st.con.set_colour(14, 0);
        print_at(st, 22, 5, padded(hint, 74));
    }

    // `start` must be the start of the line that holds the position, since the column is counted
    // from it.
    void cursor(State& st, const Typing& t, std::size_t start) {
        if (t.finished()) return;
        st.con.move_cursor(8, 8 + static_cast<int>(t.position() - start));
        st.con.set_cursor_visible(true);
    }

    void status(State& st, const Typing& t, long long now) {
        Counts c = t.counts_at(now);
        apply_colour(st, 14, 1);
        print_at(st, 9, 5, "Pulsaciones " + right_aligned(c.keystrokes, 4) + "     Errores " + right_aligned(c.errors, 4) +
                               "     Tiempo " + clock_text(c.elapsed_ms));
        // Printing the figures has moved the cursor, so it goes back to the typing row. For this
        // reason status comes last in draw and update.
        if (!t.finished()) {
            std::size_t start = t.line_starts()[t.line_of(t.position())];
            cursor(st, t, start);
        }
    }

    void update(State& st, const Typing& t, long long now, std::size_t before) override {
        std::size_t line_before = t.line_of(before);
        // After the last character there is no next line, so the present one stays and its final
        // character is still drawn.
        std::size_t line_now = t.finished() ? line_before : t.line_of(t.position());
        if (line_now != line_before) {
            line(st, t);
        } else {
            std::size_t start = t.line_starts()[line_now];
            // Repaints from the lower of the two positions to the end of the line; the column
            // moves along with it, so the rest of the row is untouched.
            draw_typed(st, t, std::min(before, t.position()), line_end_of(t, line_now), 8,
                       8 + static_cast<int>(std::min(before, t.position()) - start));
            next_key(st, t);
        }
        status(st, t, now);
    }

    void clock(State& st, const Typing& t, long long now) override { status(st, t, now); }
};

// Levels 2 and 3: the text in pages of model and typed lines, with the
// running time and net rate.
struct SpeedScreen : TypingScreen {
    SpeedScreen(int level, const Exercise& ex, float penalty) : level(level), ex(ex), penalty(penalty) {}
    int level;
    const Exercise& ex;
    float penalty;
    // The page now on the screen. update compares it with current_page to tell when the whole page
    // must be redrawn.
    std::size_t page = 0;

    void draw(State& st, const Typing& t, long long now) override {
        draw_lesson_window(st, level, ex, " Retroceso corrige (el error cuenta)  Fin de línea: espacio o INTRO  Esc Pausa"_cp,
                           {.top = 4, .left = 1, .height = 15, .width = 78, .foreground = 15, .background = 1,
                            .frame = FrameStyle::double_line},
                           true);
        // Has to be set before draw_page, which takes its first line from it. After a pause this
        // brings back the page the student was on.
        page = current_page(t);
        draw_page(st, t);
        status(st, t, now);
    }

    std::size_t current_page(const Typing& t) const {
        std::size_t line = t.finished() ? t.line_starts().size() - 1 : t.line_of(t.position());
        return line / speed_lines_per_page;
    }

    void draw_page(State& st, const Typing& t) {
        for (std::size_t k = 0; k < speed_lines_per_page; ++k) {
            std::size_t n = page * speed_lines_per_page + k;
            int row = 5 + 2 * static_cast<int>(k);
            apply_colour(st, 14, 1);
            // Past the last line both rows are blanked; otherwise a short last page would still
            // show lines of the page before.
            if (n >= t.line_starts().size()) {
                print_at(st, row, 3, std::string(speed_width + 1, ' '));
                apply_colour(st, 15, 1);
                print_at(st, row + 1, 3, std::string(speed_width + 1, ' '));
                continue;
            }
            std::size_t start = t.line_starts()[n], end = line_end_of(t, n);
            print_at(st, row, 3, padded(t.model().substr(start, end - start), speed_width + 1));
            apply_colour(st, 15, 1);
            print_at(st, row + 1, 3, std::string(speed_width + 1, ' '));
            draw_typed(st, t, start, end, row + 1, 3);
        }
    }

    void status(State& st, const Typing& t, long long now) {
        Counts c = t.counts_at(now);
        // The net rate is worked out anew at each key and each second, with the same
        // compute_results and penalty as the final results.
        Results r = compute_results(c, penalty);
        apply_colour(st, 14, 1);
        print_at(st, 21, 1,
                 padded(" Tiempo " + clock_text(c.elapsed_ms) + "   Pulsaciones " + right_aligned(c.keystrokes, 5) +
                            "   Errores " + right_aligned(c.errors, 4) + "   Netas/min " +
                            right_aligned(std::lround(r.net_rate), 4) + "   Objetivo " +
                            right_aligned(std::lround(ex.target.value_or(0)), 3),
                        80));
        if (!t.finished()) {
            std::size_t n = t.line_of(t.position());
            int row = 6 + 2 * static_cast<int>(n % speed_lines_per_page);
            // The column is the offset in the line, counted from column 3, where draw_page starts
            // the model and typed rows.
            st.con.move_cursor(row, 3 + static_cast<int>(t.position() - t.line_starts()[n]));
            st.con.set_cursor_visible(true);
        }
    }

    void update(State& st, const Typing& t, long long now, std::size_t before) override {
        // Crossing a page edge in either direction, by typing or by Backspace, redraws all seven
        // lines.
        if (current_page(t) != page) {
            page = current_page(t);
            draw_page(st, t);
        } else {
            std::size_t from = std::min(before, t.position());
            std::size_t n = t.line_of(from);
            int row = 6 + 2 * static_cast<int>(n % speed_lines_per_page);
            std::size_t start = t.line_starts()[n];
            draw_typed(st, t, from, line_end_of(t, n), row, 3 + static_cast<int>(from - start));
            // Backspace over a line's start reaches back into the line above.
            if (before > t.position() && t.line_of(before) != n) {
                // Both lines are on the same page here, because a change of page took the other
                // branch, so the row for `m` is valid.
                std::size_t m = t.line_of(before);
                draw_typed(st, t, t.line_starts()[m], line_end_of(t, m), 6 + 2 * static_cast<int>(m % speed_lines_per_page), 3);
            }
        }
        status(st, t, now);
    }

    void clock(State& st, const Typing& t, long long now) override { status(st, t, now); }
};

// Types the exercise on `screen` until it is finished or the student leaves.
// The clock shown moves once a second from the first key; a pause is not
// counted in the lesson's time.
Ending type_exercise(State& st, TypingScreen& screen, Typing& t) {
    screen.draw(st, t, now_ms(st));
    for (;;) {
        long long now = now_ms(st);
        std::string key;
        // From the first key the wait is limited so that the clock can move: 3400 ms into the
        // lesson it lasts 1000 - 400 + 5 = 605 ms. Before that no time is running and the wait has
        // no limit.
        if (t.started()) {
            // A little past the turn of the second, so that one wake-up shows it.
            long long to_next_second = 1000 - t.elapsed_at(now) % 1000 + 5;
            key = st.con.wait_key_for(std::chrono::milliseconds(to_next_second));
            // Read again after the wait, so that a key carries the time it arrived and not the
            // time the wait began.
            now = now_ms(st);
            // An empty key means that the wait ran out.
            if (key.empty()) {
                screen.clock(st, t, now);
                continue;
            }
        } else {
            key = st.con.wait_key();
            now = now_ms(st);
        }
        if (key == key::esc) {
            long long paused_at = now;
            Ending e = pause(st);
            if (e != Ending::finished) return e;
            // The shift comes before the redraw, which would otherwise show a time that includes
            // the pause. The redraw is needed because the pause box covered part of the screen.
            t.shift_clock(now_ms(st) - paused_at);
            screen.draw(st, t, now_ms(st));
            continue;
        }
        // Taken before the attempt changes, since update needs both positions.
        std::size_t before = t.position();
        if (key == key::backspace) {
            // Refused in drills, where corrections are off, and at the start of a speed text.
            if (!t.backspace()) {
                st.con.beep();
                continue;
            }
        } else if (char c = typed_char(key); c != 0) {
            // The result is not needed here: a wrong character advances too, and the screen finds
            // out by comparing positions.
            t.type(c, now);
        } else if (key == key::enter && t.at_line_break()) {
            t.type(' ', now);
        } else {
            st.con.beep();
            continue;
        }
        screen.update(st, t, now, before);
        // The attempt ends with its last character, right or wrong, so an error there can no
        // longer be taken back.
        if (t.finished()) return Ending::finished;
    }
}

// ---- results -------------------------------------------------------------

std::string_view verdict_text(Verdict v) {
    switch (v) {
        case Verdict::passed: return "LECCION SUPERADA";
        case Verdict::too_many_errors: return "REPETIR: demasiados errores";
        default: return "REPETIR: velocidad insuficiente";
    }
}

// This level's lessons in the file, by their names.
bool of_level(const std::string& name, int level) {
    if (level == 1) return name.rfind("LECCION", 0) == 0 || name == review_name;
    return name.rfind(level == 2 ? "VELOC1" : "VELOC2", 0) == 0;
}

void draw_chart(State& st, const std::vector<LessonRecord>& past, int level, std::optional<float> target) {
    draw_window(st, {.top = 4, .left = 41, .height = 8, .width = 37, .foreground = 15, .background = 1,
                     .frame = FrameStyle::double_line});
    apply_colour(st, 14, 1);
    print_at(st, 4, 45, " Netas/min: últimas lecciones "_cp);
    std::vector<LessonRecord> mine;
    for (const LessonRecord& p : past)
        if (of_level(p.lesson_name, level)) mine.push_back(p);
    // The records run from oldest to newest, so the surplus is dropped from the front.
    if (mine.size() > 8) mine.erase(mine.begin(), mine.end() - 8);
    // A rate read from the file is shown within its meaning: 0 to a bound
    // no typist reaches.
    for (LessonRecord& p : mine) p.net_rate = std::clamp(std::isfinite(p.net_rate) ? p.net_rate : 0.0f, 0.0f, 99999.0f);
    float top = target.value_or(0);
    for (const LessonRecord& p : mine) top = std::max(top, p.net_rate);
    // A tenth of headroom, and at least 10 so that the divisions below never meet a zero. With a
    // target of 200 and a best rate of 250 the scale ends at 275.
    top = std::max(top * 1.1f, 10.0f);
    constexpr int bar_room = 20;
    // On that scale the mark is at column 15 and the bar for 250 is 18 cells long. The headroom
    // keeps the mark at column 18 or lower, inside the 20; -1 matches no column when there is no
    // target.
    int target_col = target ? static_cast<int>(std::lround(*target / top * bar_room)) : -1;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        int row = 5 + static_cast<int>(i);
        apply_colour(st, 15, 1);
        print_at(st, row, 43, padded(mine[i].lesson_name, 9) + " ");
        int len = static_cast<int>(std::lround(mine[i].net_rate / top * bar_room));
        for (int c = 0; c < bar_room; ++c) {
            bool bar = c < len;
            // The target's cell keeps its own colour in both cases: a block where the bar reaches
            // past it, a thin line where it falls short.
            if (c == target_col) {
                apply_colour(st, 12, 1);
                st.con.print_text(bar ? "█"_cp : "│"_cp);
            } else {
                apply_colour(st, bar ? 10 : 15, 1);
                st.con.print_text(bar ? "█"_cp : " ");
            }
        }
        apply_colour(st, 15, 1);
        // Five columns are enough for the 99999 to which the rates were limited above.
        st.con.print_text(right_aligned(std::lround(mine[i].net_rate), 5));
    }
    apply_colour(st, 12, 1);
    if (target) print_at(st, 13, 44, " │ objetivo " + std::to_string(std::lround(*target)) + " netas/min ");
    else print_at(st, 13, 44, " sin objetivo de velocidad ");
}

void show_results(State& st, int level, const Exercise& ex, const Results& r, Verdict v,
                  const std::map<char, KeyTally>& tally, const std::vector<LessonRecord>& past,
                  const LessonEnd& recorded) {
    draw_exercise_frame(st, level_title(level), " INTRO Volver a KORVA-TEX"_cp);
    draw_window(st, {.top = 4, .left = 2, .height = 8, .width = 36, .foreground = 15, .background = 1,
                     .frame = FrameStyle::double_line});
    apply_colour(st, 14, 1);
    print_at(st, 4, 12, " R E S U L T A D O S ");
    struct Figure {
        std::string_view label;
        std::string value;
    };
    const Figure figures[] = {
        {"Lección .......: "_cp, ex.name},
        {"Tiempo ........: ", time_text(r.elapsed_ms)},
        {"Pulsaciones ...: ", std::to_string(r.keystrokes)},
        {"Errores .......: ", std::to_string(r.errors)},
        {"P.P.M. brutas .: ", std::to_string(std::lround(r.gross_rate))},
        {"P.P.M. netas ..: ", std::to_string(std::lround(r.net_rate))},
        {"% de error ....: ", decimals(r.error_percent) + std::string(" (máximo "_cp) + plain_number(st.records.config.error_message) + ")"},
    };
    for (std::size_t i = 0; i < std::size(figures); ++i) {
        apply_colour(st, 14, 1);
        print_at(st, 5 + static_cast<int>(i), 4, figures[i].label);
        apply_colour(st, 15, 1);
        // The labels are 17 characters from column 4, so a value cut to 19 ends at column 39,
        // short of the chart's window at 41.
        st.con.print_text(figures[i].value.substr(0, 19));
    }
    if (v == Verdict::passed) apply_colour(st, 10, 1);
    else st.con.set_colour(31);
    print_at(st, 12, 4, std::string(verdict_text(v)));
    draw_chart(st, past, level, ex.target);

    // Used twice: sorted for the list of missed keys, and as it is to light the keyboard.
    std::map<char, int> missed;
    for (const auto& [ch, t] : tally)
        if (t.missed > 0) missed[ch] = t.missed;
    std::vector<std::pair<char, int>> worst(missed.begin(), missed.end());
    // A stable sort keeps keys with equal misses in the map's character order: a 2, d 2, s 5
    // becomes s 5, a 2, d 2.
    std::stable_sort(worst.begin(), worst.end(), [](auto& a, auto& b) { return a.second > b.second; });
    std::string list(worst.empty() ? "Ninguna tecla fallada. ¡Muy bien!"_cp : "Teclas falladas:"_cp);
    for (std::size_t i = 0; i < worst.size() && i < 10; ++i)
        list += "  " + std::string(worst[i].first == ' ' ? "espacio" : std::string(1, worst[i].first)) + " " +
                std::to_string(worst[i].second);
    st.con.set_colour(14, 0);
    // A note from the recording takes the place of the missed keys, as both use the same row.
    if (!recorded.last_lesson_note.empty()) {
        list = recorded.last_lesson_note;
        st.con.set_colour(12, 0);
    }
    print_at(st, 14, 3, padded(list, 76));
    draw_keyboard(st, 15, missed_looks(missed));
    for (;;) {
        std::string key = st.con.wait_key();
        if (key == key::enter || key == key::esc) return;
        st.con.beep();
    }
}

// Records a finished lesson: the lesson file, the per-key counts, and the
// student record when it is passed; then the results.
void finish(State& st, int level, const Exercise& ex, const Typing& t) {
    const Configuration& config = st.records.config;
    // counts runs from the first key to the last, so the time spent after the last key does not
    // enter the result.
    Results r = compute_results(t.counts(), config.error_penalty);
    Verdict v = judge(r, config.error_message, ex.target);
    LessonEntry entry{lesson_date(st.con.system_date()), ex.name.substr(0, 9), time_text(r.elapsed_ms), r};
    // Comes before recent_lessons, which needs the lessons_end it returns. The student record
    // depends on the verdict passed here.
    LessonEnd recorded = record_lesson(st.files, entry, t.tally(), v == Verdict::passed,
                                       {loc_lesson_append, loc_stats_write, loc_student_write});
    auto here = [&](const LessonRecord& p) { return of_level(p.lesson_name, level); };
    auto past = recent_lessons(st.files, here, 8, [](const LessonRecord&) { return false; }, loc_lessons_read,
                               recorded.lessons_end);
    show_results(st, level, ex, r, v, t.tally(), past, recorded);
}

Typing typing_for(const Exercise& ex) { return typing_of_lines(ex.lines, !ex.drill); }

}  // namespace

std::optional<int> level_of(const CommonBlock& block) {
    // One value for each level, indexed by level - 1. Exact comparison works because these whole
    // numbers have exact float values.
    static constexpr float parameters[] = {0, 60, 80};
    if (block.entry_marker != front_end_marker) return std::nullopt;
    // Level and parameter must agree: level 2 with 60 is accepted, level 2 with 80 gives no level.
    for (int level = 1; level <= 3; ++level)
        if (block.exercise_level == static_cast<float>(level) && block.level_parameter == parameters[level - 1])
            return level;
    return std::nullopt;
}

std::string_view module_name(int level) { return level == 1 ? "NIVEL-I.TBC" : "NIVEL-II.TBC"; }

void run_level_unguarded(State& st, int level) {
    load_configuration(st.records.config, st.files);
    std::string date = st.con.system_date();
    // Swaps the first two fields, each moved with its separator: "ab-cd-efgh" becomes
    // "cd-ab-efgh". The text needs at least six characters, or substr throws.
    st.date_text = date.substr(3, 3) + date.substr(0, 3) + date.substr(6);
    std::vector<MenuLine> lines = menu_lines(level);
    std::size_t start = first_offered(st, lines, level);
    for (;;) {
        std::optional<std::size_t> chosen = choose_lesson(st, level, lines, start);
        if (!chosen) return;
        // If the introduction is left with Esc or there is nothing to review, the menu opens again
        // on the entry just chosen.
        start = *chosen;
        std::optional<Exercise> ex = exercise_of(st, level, *chosen);
        if (!ex) continue;
        if (ex->drill && !introduce(st, level, *ex)) continue;
        for (;;) {
            // Repeating starts a new Typing with the same lines and skips the introduction; the
            // counts of the abandoned attempt are dropped with the old object.
            Typing t = typing_for(*ex);
            Ending e;
            if (ex->drill) {
                DrillScreen screen(level, *ex);
                e = type_exercise(st, screen, t);
            } else {
                SpeedScreen screen(level, *ex, st.records.config.error_penalty);
                e = type_exercise(st, screen, t);
            }
            // Leaving from the pause skips finish, so nothing is written.
            if (e == Ending::leave) return;
            if (e == Ending::repeat) continue;
            st.con.set_cursor_visible(false);
            finish(st, level, *ex, t);
            // A finished exercise ends the level's run; it does not go back to the menu.
            return;
        }
    }
}

void run_level(State& st, int level) {
    try {
        memory_checked(loc::exercise_memory, [&] { run_level_unguarded(st, level); });
    } catch (const RunError& error) {
        show_module_error(st, error, module_name(level));
    }
}

}  // namespace korva::exercises
