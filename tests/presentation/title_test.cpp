// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "presentation/title.hpp"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "runtime/base/cp437.hpp"
#include "support/harness.hpp"

namespace korva {
namespace {

// ---------------------------------------------------------------- the logo

constexpr unsigned char block = 219;

// Row `row` (1-6) of letter `letter` (1-8, K O R V A T E X) of the logo.
std::string_view letter_row(int letter, int row) {
    // Letters 1-4 lie on texts 1-6 and letters 5-8 on texts 8-13; text 7 is the blank line between
    // them. Letter 6, row 2 is text 9 from offset 12, that is columns 13-18.
    int text = letter <= 4 ? row : 7 + row;
    int col = (letter - 1) % 4 * 12;
    return std::string_view(title_logo[text - 1]).substr(col, 6);
}

// Columns count from 1 to 6, like the rows. The cast matters: where char is signed, the block's
// byte 219 would be -37 and never equal the constant.
unsigned char letter_cell(int letter, int row, int col) {
    return static_cast<unsigned char>(letter_row(letter, row)[col - 1]);
}

// The directions a box character's line leaves its cell: up, down, left, right.
struct Ends {
    // Two cells join when one's line leaves towards the other and the other's line leaves back,
    // for example right here and left in the next cell.
    bool up, down, left, right;
};
// Blocks and blanks give no value, so callers also use this to ask whether a cell holds a box
// character at all.
std::optional<Ends> ends_of(unsigned char ch) {
    if (ch == static_cast<unsigned char>("─"_cp[0])) return Ends{false, false, true, true};
    if (ch == static_cast<unsigned char>("│"_cp[0])) return Ends{true, true, false, false};
    if (ch == static_cast<unsigned char>("┌"_cp[0])) return Ends{false, true, false, true};
    if (ch == static_cast<unsigned char>("┐"_cp[0])) return Ends{false, true, true, false};
    if (ch == static_cast<unsigned char>("└"_cp[0])) return Ends{true, false, false, true};
    if (ch == static_cast<unsigned char>("┘"_cp[0])) return Ends{true, false, true, false};
    return std::nullopt;
}

TEST(TitleLogo, ThirteenTextsOfFourCellsWithBlankGaps) {
    // This and the width check below are ASSERTs because the loops index by these sizes and would
    // read past the end of a shorter logo.
    ASSERT_EQ(title_logo.size(), 13u);
    for (int t = 1; t <= 13; ++t) {
        const std::string& text = title_logo[t - 1];
        ASSERT_EQ(text.size(), 42u) << "text " << t;
        for (int col = 1; col <= 42; ++col) {
            // Letters start every 12 columns and are 6 wide: columns 1-6, 13-18, 25-30 and 37-42.
            // Column 12 gives 11 and lies in a gap; column 37 gives 0 and starts the fourth
            // letter.
            bool in_cell = (col - 1) % 12 < 6;
            if (t == 7 || !in_cell) {
                EXPECT_EQ(text[col - 1], ' ') << "text " << t << " col " << col;
            }
        }
    }
}

// Four letters are spelled out in full; the others are held only to the general rules for strokes
// and traces in the tests that follow. Both sides are turned into UTF-8 so that a failure prints
// readable characters.
TEST(TitleLogo, GivenLettersAreExact) {
    struct Case {
        char name;
        int letter;
        std::array<std::string_view, 6> rows;
    } cases[] = {
        {'O', 2, {"█████┐"_cp, "█┌──█│"_cp, "█│  █│"_cp, "█│  █│"_cp, "█████│"_cp, "└────┘"_cp}},
        {'A', 5, {"█████┐"_cp, "█┌──█│"_cp, "█████│"_cp, "█│  █│"_cp, "█│  █│"_cp, "└┘  └┘"_cp}},
        {'T', 6, {"█████┐"_cp, "└─█┌─┘"_cp, "  █│  "_cp, "  █│  "_cp, "  █│  "_cp, "  └┘  "_cp}},
        {'E', 7, {"█████┐"_cp, "█┌───┘"_cp, "████┐ "_cp, "█┌──┘ "_cp, "█████┐"_cp, "└────┘"_cp}},
    };
    for (const Case& c : cases)
        for (int row = 1; row <= 6; ++row)
            EXPECT_EQ(cp437_to_utf8(letter_row(c.letter, row)), cp437_to_utf8(c.rows[row - 1]))
                << c.name << " row " << row;
}

TEST(TitleLogo, LettersAreBlocksWithTracesOutside) {
    for (int letter = 1; letter <= 8; ++letter) {
        char name = "KORVATEX"[letter - 1];
        // These collect, over the whole letter, which rows and columns hold a block. The sixth
        // entries stay false in a good letter, since row 6 and column 6 belong to the trace.
        std::array<bool, 6> row_has_block{}, col_has_block{};
        for (int row = 1; row <= 6; ++row)
            for (int col = 1; col <= 6; ++col) {
                unsigned char ch = letter_cell(letter, row, col);
                EXPECT_TRUE(ch == ' ' || ch == block || ends_of(ch)) << name << " " << row << "," << col;
                if (ch != block) continue;
                row_has_block[row - 1] = col_has_block[col - 1] = true;
                EXPECT_TRUE(row <= 5 && col <= 5) << name << ": block in the trace column or row at " << row << ","
                                                  << col;
            }
        // The strokes span the whole 5 x 5 block area.
        for (int i = 1; i <= 5; ++i) {
            EXPECT_TRUE(row_has_block[i - 1]) << name << ": no block on row " << i;
            EXPECT_TRUE(col_has_block[i - 1]) << name << ": no block in column " << i;
        }
    }
}

TEST(TitleLogo, EveryStrokeIsTracedOnItsRightAndUnderside) {
    // A leaves the underside of its crossbar open between the legs.
    auto open = [](int letter, int row, int col) { return letter == 5 && row == 4 && (col == 3 || col == 4); };
    for (int letter = 1; letter <= 8; ++letter) {
        char name = "KORVATEX"[letter - 1];
        for (int row = 1; row <= 5; ++row)
            for (int col = 1; col <= 5; ++col) {
                if (letter_cell(letter, row, col) != block) continue;
                // The neighbour may be another block or a trace; only a blank fails. Blocks end at
                // row and column 5, so the cell to the right and the one below still lie inside
                // the 6 x 6 cell.
                EXPECT_NE(letter_cell(letter, row, col + 1), ' ') << name << ": right of " << row << "," << col;
                // The exception is asked about the cell below the block. The crossbar of A is row
                // 3, so its blocks in columns 3 and 4 are excused for the blanks on row 4.
                if (!open(letter, row + 1, col)) {
                    EXPECT_NE(letter_cell(letter, row + 1, col), ' ') << name << ": under " << row << "," << col;
                }
            }
    }
}

TEST(TitleLogo, TraceLinesHaveNoLooseEnds) {
    // Every line leaving a box character runs into a block or into a box
    // character whose line comes back, and none leaves the letter's cell.
    for (int letter = 1; letter <= 8; ++letter) {
        char name = "KORVATEX"[letter - 1];
        for (int row = 1; row <= 6; ++row)
            for (int col = 1; col <= 6; ++col) {
                auto e = ends_of(letter_cell(letter, row, col));
                if (!e) continue;
                // One entry for each side: whether the line leaves that way, the step to the
                // neighbour, and the end the neighbour must have in return. A ┐ leaves downwards,
                // so the cell under it needs its up end, unless it is a block.
                struct Dir {
                    bool leaves;
                    int dr, dc;
                    bool Ends::*back;
                } dirs[] = {{e->up, -1, 0, &Ends::down},
                            {e->down, 1, 0, &Ends::up},
                            {e->left, 0, -1, &Ends::right},
                            {e->right, 0, 1, &Ends::left}};
                for (const Dir& d : dirs) {
                    if (!d.leaves) continue;
                    int r = row + d.dr, c = col + d.dc;
                    // This has to stop the test, because letter_cell takes only rows and columns
                    // 1-6 and the next line would otherwise read outside the letter.
                    ASSERT_TRUE(r >= 1 && r <= 6 && c >= 1 && c <= 6) << name << " " << row << "," << col;
                    unsigned char next = letter_cell(letter, r, c);
                    auto n = ends_of(next);
                    EXPECT_TRUE(next == block || (n && (*n).*d.back))
                        << name << ": loose end at " << row << "," << col << " towards " << r << "," << c;
                }
            }
    }
}

// ---------------------------------------------------------------- the show

// Records, at every poll, the clock and the time slept so far; counts clock readings.
class RecordingBackend : public HeadlessBackend {
public:
    struct Poll {
        long long paused_ms;
        ClockReading clock;
    };
    Key poll_key() override {
        // The poll is recorded before the base class answers it, since that call throws when the
        // script has run out. The poll that ends the script is therefore counted too.
        polls.push_back({paused_ms, clock});
        return HeadlessBackend::poll_key();
    }
    ClockReading now() override {
        ++clock_reads;
        return HeadlessBackend::now();
    }
    std::vector<Poll> polls;
    int clock_reads = 0;
};

// The members are built in the order they are declared: the console needs the backend, and the
// state needs the console, the files and the platform. Keep that order.
struct Title {
    RecordingBackend b;
    Console con{b};
    Files files;
    testing::FakePlatform platform;
    State st{con, files, platform};

    // Plays until the script runs out; false when the title ended by a key.
    bool play_to_script_end() {
        // The title plays its effects round after round, so a test stops it at a chosen poll by
        // letting the script run out. The exception leaves the screen as it was at that poll,
        // ready to be compared.
        try {
            play_title(st);
        } catch (const ScriptEnd&) {
            return true;
        }
        return false;
    }
    const Screen& screen() const { return con.screen(); }
};

// One poll per logo text printed.
constexpr int rise_polls = 13 * 14 / 2;
// A slide prints all 13 texts again at each of its 42 widths, 546 polls in all, while the rise and
// the drop print 1 + 2 + ... + 13 = 91 texts each.
constexpr int slide_polls = 42 * 13;
constexpr int effect_polls[] = {rise_polls, rise_polls, slide_polls, slide_polls};
constexpr int steps_of[] = {13, 13, 42, 42};
// The 4 counts the single poll that follows the waits of each effect: 182 + 1092 + 4 = 1278 polls
// in a round.
constexpr int cycle_polls = 2 * rise_polls + 2 * slide_polls + 4;

// Polls made before effect `effect` (1-4) of cycle `cycle` starts: the earlier
// effects' texts and the one poll after each effect's waits.
int polls_before(int effect, int cycle = 1) {
    // Before effect 3 of the first round come 91 + 1 + 91 + 1 = 184 polls; before effect 1 of the
    // second round, 1278.
    int n = (cycle - 1) * cycle_polls;
    for (int e = 1; e < effect; ++e) n += effect_polls[e - 1] + 1;
    return n;
}

// Index (from 1) of the first poll of step `step` of an effect.
int first_poll_of_step(int effect, int step) {
    bool whole_texts = effect <= 2;
    // Step s of the rise or drop prints s texts, so s(s-1)/2 texts come before it; a slide prints
    // 13 at every step. Step 3 of the drop begins at poll 92 + 1 + 3 = 96, and step 2 of the first
    // slide at 184 + 1 + 13 = 198.
    return polls_before(effect) + 1 + (whole_texts ? step * (step - 1) / 2 : (step - 1) * 13);
}

// What the drawing area (rows 6-19, columns 33-78) should hold.
constexpr int area_top = 6, area_bottom = 19, area_left = 33, area_width = 46;
// The logo fills only rows 7-19 and columns 35-76 of this area, so comparing the whole area also
// checks the blank margin around it.
struct Area {
    std::array<std::string, area_bottom - area_top + 1> rows;
    Area() { rows.fill(std::string(area_width, ' ')); }
    Area& put(int row, int col, std::string_view text) {
        // Rows and columns are screen positions and must lie in the area. A text running past
        // column 78 would lengthen the row's string instead of being cut, and the comparison would
        // then fail.
        rows[row - area_top].replace(col - area_left, text.size(), text);
        return *this;
    }
};

Area whole_logo() {
    Area a;
    for (int j = 1; j <= 13; ++j) a.put(6 + j, 35, title_logo[j - 1]);
    return a;
}

std::string_view head(int j, int w) { return std::string_view(title_logo[j - 1]).substr(0, w); }
// The slide from the left shows the last w columns of each text, starting at column 35. The slide
// from the right shows the first w columns, ending at column 76, so they start at column 77 - w.
std::string_view tail(int j, int w) { return std::string_view(title_logo[j - 1]).substr(42 - w); }

void expect_area(const Screen& screen, const Area& want, const std::string& what) {
    for (int row = area_top; row <= area_bottom; ++row)
        EXPECT_EQ(cp437_to_utf8(row_text(screen, row, area_left, area_width)),
                  cp437_to_utf8(want.rows[row - area_top]))
            << what << ", row " << row;
}

// Outside the area nothing is written and nothing has scrolled in.
void expect_blank_outside_area(const Screen& screen, const std::string& what) {
    for (int row = 1; row <= screen_rows; ++row)
        for (int col = 1; col <= screen_cols; ++col) {
            bool inside = row >= area_top && row <= area_bottom && col >= area_left && col < area_left + area_width;
            if (!inside) {
                // An ASSERT in a helper leaves only the helper, so this reports the first stray
                // cell and the calling test goes on.
                ASSERT_EQ(screen.at(row, col).ch, ' ') << what << ", row " << row << " col " << col;
            }
        }
}

TEST(PlayTitle, FirstFrameOfEachEffect) {
    Area rise_first = Area().put(19, 35, title_logo[0]);
    Area drop_first = Area().put(7, 35, title_logo[12]);
    Area left_first, right_first;
    // After its first step each slide shows one column of the logo, so these frames need all 13
    // texts, and their cases stop at the 13th poll of the effect instead of the first.
    for (int j = 1; j <= 13; ++j) {
        left_first.put(6 + j, 35, tail(j, 1));
        right_first.put(6 + j, 76, head(j, 1));
    }
    struct Case {
        std::string name;
        int stop_poll;  // the poll at which the script runs out
        Area want;
    } cases[] = {
        {"rise", 1, rise_first},
        {"drop", polls_before(2) + 1, drop_first},
        {"slide from the left", polls_before(3) + 13, left_first},
        {"slide from the right", polls_before(4) + 13, right_first},
        {"rise of the second round", polls_before(1, 2) + 1, rise_first},
    };
    for (const Case& c : cases) {
        Title t;
        // Each text is printed before its poll, so when the poll after the idle ones runs out of
        // script, the text belonging to it is already on the screen.
        t.b.idle(c.stop_poll - 1);
        ASSERT_TRUE(t.play_to_script_end()) << c.name;
        // The count confirms that the script ended at the intended poll, and so that the frame
        // compared is the right one.
        ASSERT_EQ(static_cast<int>(t.b.polls.size()), c.stop_poll) << c.name;
        expect_area(t.screen(), c.want, c.name);
        expect_blank_outside_area(t.screen(), c.name);
    }
}

TEST(PlayTitle, EachStepOfTheRiseAndTheDrop) {
    // At step i the rise shows texts 1..i on rows 20-i..19, the drop texts
    // 14-i..13 on rows 7..6+i.
    for (int step : {2, 7, 13}) {
        Area rise, drop;
        for (int k = 1; k <= step; ++k) {
            // At step 2 the rise has text 1 on row 18 and text 2 on row 19, while the drop has
            // text 12 on row 7 and text 13 on row 8.
            rise.put(19 - step + k, 35, title_logo[k - 1]);
            drop.put(6 + k, 35, title_logo[13 - step + k - 1]);
        }
        struct Case {
            std::string name;
            int effect;
            Area want;
        } cases[] = {{"rise", 1, rise}, {"drop", 2, drop}};
        for (const Case& c : cases) {
            Title t;
            // Step 7 of the rise starts at poll 22 and prints seven texts, so its last poll is 28
            // and 27 idle polls lead up to it.
            int last_poll_of_step = first_poll_of_step(c.effect, step) + step - 1;
            t.b.idle(last_poll_of_step - 1);
            ASSERT_TRUE(t.play_to_script_end());
            expect_area(t.screen(), c.want, c.name + " step " + std::to_string(step));
        }
    }
}

TEST(PlayTitle, KeyDuringAnEffectEndsAfterThatText) {
    Area rise = Area().put(17, 35, title_logo[0]).put(18, 35, title_logo[1]).put(19, 35, title_logo[1]);
    Area drop = Area().put(7, 35, title_logo[11]);
    Area left, right;
    for (int j = 1; j <= 13; ++j) {
        left.put(6 + j, 35, tail(j, j <= 5 ? 2 : 1));
        // Texts 1-7 already have width 10 and start at column 67; the rest still show width 9 from
        // column 68, as the step before left them.
        if (j <= 7) right.put(6 + j, 67, head(j, 10));
        else right.put(6 + j, 68, head(j, 9));
    }
    struct Case {
        std::string name;
        int key_poll;
        std::string key;
        Area want;
    } cases[] = {
        // Step 3 of the rise stops after its second text: row 19 still holds step 2's text 2.
        {"rise", 5, "a", rise},
        // Step 2 of the drop stops after its first text, text 12 on row 7.
        {"drop", polls_before(2) + 2, std::string("\0H", 2), drop},
        // Width 2 of the slide stops after text 5.
        {"slide from the left", polls_before(3) + 13 + 5, "z", left},
        // Width 10 of the slide stops after text 7.
        {"slide from the right", polls_before(4) + 9 * 13 + 7, key::enter, right},
    };
    for (const Case& c : cases) {
        Title t;
        t.b.idle(c.key_poll - 1).key(c.key);
        ASSERT_FALSE(t.play_to_script_end()) << c.name;
        EXPECT_EQ(t.st.menu.last_key, c.key) << c.name;
        EXPECT_EQ(static_cast<int>(t.b.polls.size()), c.key_poll) << c.name << ": no poll after the key";
        expect_area(t.screen(), c.want, c.name);
        expect_blank_outside_area(t.screen(), c.name);
    }
}

TEST(PlayTitle, KeyDuringTheWaitsIsSeenAfterThemWithTheLogoFinished) {
    for (int effect = 1; effect <= 4; ++effect) {
        std::string name = "effect " + std::to_string(effect);
        Title t;
        // All texts of the effect get idle polls, so the key comes at the one poll after the
        // waits. By then each of the four effects has completed the same logo in the same place.
        int last_text_poll = polls_before(effect) + effect_polls[effect - 1];
        t.b.idle(last_text_poll).key(std::string("\0M", 2));
        ASSERT_FALSE(t.play_to_script_end()) << name;
        EXPECT_EQ(t.st.menu.last_key, std::string("\0M", 2)) << name;
        ASSERT_EQ(static_cast<int>(t.b.polls.size()), last_text_poll + 1) << name << ": one poll after the waits";
        expect_area(t.screen(), whole_logo(), name);
        expect_blank_outside_area(t.screen(), name);

        // Between the last text and that poll: the step's pause, then two turns of the second.
        const auto& before = t.b.polls[last_text_poll - 1];
        const auto& after = t.b.polls[last_text_poll];
        // The length of a step's pause is measured from the title's own first two steps, so the
        // test does not depend on its value.
        long long step_pause = t.b.polls[first_poll_of_step(effect, 2) - 1].paused_ms -
                               t.b.polls[first_poll_of_step(effect, 1) - 1].paused_ms;
        auto ms_of_day = [](const ClockReading& c) {
            return ((c.hour * 60LL + c.minute) * 60 + c.second) * 1000 + c.millisecond;
        };
        long long effect_end = ms_of_day(before.clock) + step_pause;
        // An effect ending at 15.300 must be followed by a poll at 17.000: one turn to 16, one to
        // 17. The sum holds only while neither wait begins in second 59, where wait_next_second
        // returns at once.
        EXPECT_EQ(ms_of_day(after.clock), (effect_end / 1000 + 2) * 1000) << name;
        EXPECT_EQ(after.paused_ms - before.paused_ms, ms_of_day(after.clock) - ms_of_day(before.clock)) << name;
    }
}

TEST(PlayTitle, AreaIsBlankedBetweenEffectsAndNothingElse) {
    // Marks around and inside the area: after each effect the area is blanked,
    // the marks around it stay.
    struct Case {
        std::string name;
        int effect, cycle;
        int row, col;
        std::string_view first_text;
    } cases[] = {
        {"after the rise", 2, 1, 7, 35, title_logo[12]},
        {"after the drop", 3, 1, 7, 35, tail(1, 1)},
        {"after the slide from the left", 4, 1, 7, 76, head(1, 1)},
        {"after the slide from the right", 1, 2, 19, 35, title_logo[0]},
    };
    for (const Case& c : cases) {
        Title t;
        for (int row = 5; row <= 20; ++row) {
            // Fifty marks from column 31 reach column 80, so rows 5-20 are covered inside the area
            // and on every side of it.
            t.con.move_cursor(row, 31);
            t.con.print_text(std::string(50, 'x'));
        }
        // The next effect's first text is printed before the script runs out, so the area must
        // hold that text and nothing else: no marks and no remains of the effect before.
        t.b.idle(polls_before(c.effect, c.cycle));
        ASSERT_TRUE(t.play_to_script_end()) << c.name;
        expect_area(t.screen(), Area().put(c.row, c.col, c.first_text), c.name);
        for (int row = 5; row <= 20; ++row)
            for (int col = 31; col <= 80; ++col) {
                bool inside = row >= area_top && row <= area_bottom && col >= area_left && col < area_left + area_width;
                if (!inside) {
                    EXPECT_EQ(t.screen().at(row, col).ch, 'x') << c.name << ", row " << row << " col " << col;
                }
            }
    }
}

TEST(PlayTitle, WhiteOnBlackOnBothMonitors) {
    for (std::string mode : {"C", "M"}) {
        Title t;
        t.st.records.config.monitor_mode = mode;
        // Another colour is set beforehand, so white on black can only come from the title itself.
        t.con.set_colour(4, 1);
        // The key comes after the second effect, so the blanking has run once too.
        t.b.idle(polls_before(3) - 1).key("q");
        ASSERT_FALSE(t.play_to_script_end()) << mode;
        for (int row = area_top; row <= area_bottom; ++row)
            for (int col = area_left; col < area_left + area_width; ++col) {
                const Cell& cell = t.screen().at(row, col);
                ASSERT_TRUE(cell.fg == 15 && cell.bg == 0)
                    << mode << ", row " << row << " col " << col << ": " << int(cell.fg) << " on " << int(cell.bg);
            }
        expect_area(t.screen(), whole_logo(), mode);
    }
}

TEST(PlayTitle, StepsPauseSixTimesLongerInTheRiseAndDrop) {
    Title t;
    t.b.idle(cycle_polls);
    ASSERT_TRUE(t.play_to_script_end());
    std::array<long long, 4> step_pause{};
    for (int effect = 1; effect <= 4; ++effect) {
        // Time is counted from the effect's first poll, which leaves out the waits of the effects
        // before it.
        long long start = t.b.polls[first_poll_of_step(effect, 1) - 1].paused_ms;
        step_pause[effect - 1] = t.b.polls[first_poll_of_step(effect, 2) - 1].paused_ms - start;
        // Every poll of step k sees exactly k-1 pauses of the effect: no pause
        // between the texts of a step, one after each step.
        int steps = steps_of[effect - 1];
        // Step 4 of the rise covers polls 7-10, and all four must show exactly three pauses.
        for (int step = 1; step <= steps; ++step) {
            int first = first_poll_of_step(effect, step);
            int count = effect <= 2 ? step : 13;
            for (int p = first; p < first + count; ++p)
                ASSERT_EQ(t.b.polls[p - 1].paused_ms - start, (step - 1) * step_pause[effect - 1])
                    << "effect " << effect << " step " << step << " poll " << p;
        }
    }
    // Without this, pauses of zero everywhere would satisfy the comparisons below.
    EXPECT_GT(step_pause[2], 0);
    EXPECT_EQ(step_pause[0], 6 * step_pause[2]);
    EXPECT_EQ(step_pause[1], 6 * step_pause[2]);
    EXPECT_EQ(step_pause[3], step_pause[2]);
}

TEST(WaitNextSecond, EndsWhenTheSecondChanges) {
    struct Case {
        int second, millisecond;
        int end_second, end_millisecond;
        long long slept;
    } cases[] = {
        {15, 0, 16, 0, 1000},
        {15, 700, 16, 0, 300},
        {0, 999, 1, 0, 1},
        {58, 250, 59, 0, 750},
        {59, 500, 59, 500, 0},  // second 59: at once
        {59, 0, 59, 0, 0},
    };
    for (const Case& c : cases) {
        Title t;
        t.b.clock.second = c.second;
        t.b.clock.millisecond = c.millisecond;
        wait_next_second(t.st);
        std::string what = std::to_string(c.second) + "." + std::to_string(c.millisecond);
        EXPECT_EQ(t.b.clock.second, c.end_second) << what;
        EXPECT_EQ(t.b.clock.millisecond, c.end_millisecond) << what;
        // Waiting on from second 59 would carry the clock into minute 31, so this also guards the
        // cases that return at once.
        EXPECT_EQ(t.b.clock.minute, 30) << what;
        EXPECT_EQ(t.b.paused_ms, c.slept) << what;
        EXPECT_LE(t.b.clock_reads, 4) << what << ": sleeps instead of reading the clock over and over";
        // The wait never asks for a key, which is why a key pressed during the title's waits is
        // noticed only after them.
        EXPECT_TRUE(t.b.polls.empty()) << what;
    }
}

}  // namespace
}  // namespace korva
