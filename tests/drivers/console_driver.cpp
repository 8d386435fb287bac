// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Drives the terminal backend for the real-terminal tests: draws every code page
// 437 code and a row of colour samples, then shows each key text it receives as
// decimal codes. A few letters trigger backend operations the tests check.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "runtime/console/console.hpp"
#include "runtime/terminal/terminal.hpp"

using namespace korva;

namespace {

// Layout (rows and columns 1-based): code c stands at row grid_top + c / 16,
// column grid_left + (c % 16) * 3.
constexpr int grid_top = 3;
constexpr int grid_left = 5;
constexpr int sample_row = 20;
constexpr int key_row = 22;
constexpr int status_row = 23;

struct Sample {
    int col;
    int fg;  // +16 blinks
    int bg;
    const char* text;
};
constexpr Sample samples[] = {
    {1, 1, 0, "AZUL"},   {7, 14, 0, "AMAR"},  {13, 15, 2, "VERD"}, {19, 31, 4, "PARP"},
    {25, 4, 1, "ROJO"},  {31, 6, 0, "MARR"},  {37, 12, 0, "RCLA"}, {43, 0, 7, "NEGR"},
};

void put(Console& console, int row, int col, const std::string& text, int fg = 7, int bg = 0) {
    console.set_colour(fg, bg);
    console.move_cursor(row, col);
    console.print_text(text);
}

std::string padded(std::string text, std::size_t width = 60) {
    text.resize(width, ' ');
    return text;
}

void draw(Console& console) {
    console.set_colour(7, 0);
    console.clear_screen();
    put(console, 1, 1, "KORVA-TEX prueba de consola", 15, 1);
    for (int code = 0; code < 256; ++code) {
        if (code % 16 == 0) put(console, grid_top + code / 16, 1, std::to_string(code));
        put(console, grid_top + code / 16, grid_left + (code % 16) * 3, std::string(1, static_cast<char>(code)));
    }
    for (const Sample& s : samples) put(console, sample_row, s.col, s.text, s.fg, s.bg);
    put(console, key_row, 1, "KEY 0:");
    put(console, 25, 1, "Z");
    put(console, 25, 80, std::string(1, '\xDB'));  // the bottom-right cell
}

std::string codes_of(const std::string& key) {
    std::string out;
    for (unsigned char c : key) out += " " + std::to_string(c);
    return out;
}

}  // namespace

int main() {
    try {
        TerminalBackend terminal;
        Console console(terminal);
        console.hide_soft_keys();
        draw(console);
        bool raw_cursor = false;  // the cursor screen is showing: read past the console
        for (int count = 1;; ++count) {
            std::string key = (raw_cursor ? terminal.wait_key() : console.wait_key()).text();
            raw_cursor = false;
            put(console, key_row, 1, padded("KEY " + std::to_string(count) + ":" + codes_of(key)));
            if (key == "q") return 0;
            if (key == "r") {
                terminal.report("informe: fin de la prueba");
                return 3;
            }
            if (key == "s") {
                terminal.suspend(false);
                std::printf("SHELL> ");
                std::fflush(stdout);
                char line[128] = "";
                if (std::fgets(line, sizeof line, stdin) == nullptr) line[0] = '\0';
                std::string typed(line);
                while (!typed.empty() && (typed.back() == '\n' || typed.back() == '\r')) typed.pop_back();
                terminal.resume();
                put(console, status_row, 1, padded("VUELTA: " + typed));
            } else if (key == "c") {
                // The cursor past the end of row 23; it must show on column 80.
                console.present();
                Screen shown = console.screen();
                shown.cursor_row = status_row;
                shown.cursor_col = 81;
                shown.cursor_visible = true;
                terminal.present(shown);
                raw_cursor = true;
            } else if (key == "p") {
                put(console, status_row, 1, padded("PAUSA"));
                console.pause(std::chrono::milliseconds(400));
                put(console, status_row, 1, padded("FIN PAUSA"));
            } else if (key == "w") {
                // A key wait with a time limit, as a screen with a running clock does.
                std::string got = console.wait_key_for(std::chrono::milliseconds(600)).text();
                put(console, status_row, 1, padded(got.empty() ? "PLAZO: nada" : "PLAZO:" + codes_of(got)));
            } else if (key == "t") {
                console.beep();
            } else if (key == "k") {
                std::abort();
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "console_driver: %s\n", e.what());
        return 2;
    }
}
