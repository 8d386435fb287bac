// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "support/harness.hpp"

#include "runtime/base/cp437.hpp"

namespace korva::testing {

std::string settings_file(const std::string& monitor_mode) {
    return "S\r\n 10 \r\n 0 \r\n\r\n 20 \r\n" + monitor_mode + "\r\n";
}

Harness::Harness(const std::string& monitor_mode, bool with_settings) {
    // The members are built before this body runs, folder first, so the temporary folder is
    // already current and the relative name lands in it.
    if (with_settings) write_file("mecgraph.ser", settings_file(monitor_mode));
    install_timeout_retry(st);
}

// The exceptions thrown by the scripted backend and the fake platform are what stop the program
// midway. They are caught here and turned into a Stop value, with the error or hand-over kept for
// the test. Neither field is cleared by a later run.
Harness::Stop Harness::run(Place first) {
    try {
        run_program(st, first);
        return Stop::ended;
    } catch (const ScriptEnd&) {
        return Stop::script_end;
    } catch (const FatalError& f) {
        fatal = f.error;
        return Stop::fatal;
    } catch (const HandedOver& h) {
        handed_over = h;
        return Stop::handed_over;
    }
}

int beeps(const Harness& h) {
    int n = 0;
    // The comparison adds 1 or 0. A tone counts only if both its frequency and its ticks match the
    // refusal tone.
    for (const Tone& t : h.backend.tones) n += t == refusal;
    return n;
}

void expect_runs(const Harness& h, const std::vector<Cells>& runs, bool mono) {
    for (const Cells& r : runs) {
        // On a monochrome run, a cell listed as 15 on 1 is expected as 7 on 0, while a direct 0 on
        // 7 stays 0 on 7.
        int fg = mono && !r.direct ? 7 : r.fg;
        int bg = mono && !r.direct ? 0 : r.bg;
        EXPECT_TRUE(shows(h.screen(), r.row, r.col, r.text, fg, bg)) << (mono ? "mono" : "colour");
    }
}

::testing::AssertionResult shows(const Screen& screen, int row, int col, std::string_view text, int fg, int bg) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Cell& c = screen.at(row, col + static_cast<int>(i));
        // The cast matters for code page 437 characters above 127, which would be negative where
        // char is signed and never equal the cell. The first mismatch ends the check, and an empty
        // text passes.
        if (c.ch != static_cast<unsigned char>(text[i]) || c.fg != fg || c.bg != bg)
            return ::testing::AssertionFailure()
                   << "row " << row << " col " << col + static_cast<int>(i) << ": got char " << int(c.ch) << " "
                   << int(c.fg) << " on " << int(c.bg) << ", want char " << int(static_cast<unsigned char>(text[i]))
                   << " " << fg << " on " << bg << " (row: \"" << cp437_to_utf8(row_text(screen, row)) << "\")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace korva::testing
