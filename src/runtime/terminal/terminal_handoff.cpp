// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/terminal/terminal_handoff.hpp"

#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace korva {

namespace {

// Carries the terminal's saved mode and unread keys across an exec as one line of text in an
// environment variable. The writing side joins six fields with single blanks, escaping the program
// path and the keys so that neither can contain one. The reading side takes the fields off in the
// same order, refuses the whole text if one is malformed, and gives up only the keys when they are
// stale or meant for another program.
constexpr char hex_digits[] = "0123456789abcdef";

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The next blank-separated field; empty at the end.
std::string_view next_field(std::string_view& text) {
    std::size_t blank = text.find(' ');
    std::string_view field = text.substr(0, blank);
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    return field;
}

// Takes digits only, so a sign or an empty field fails. At most 18 digits keeps the value below
// the limit of long long, so the multiplication cannot overflow.
std::optional<long long> whole_number(std::string_view field) {
    if (field.empty() || field.size() > 18) return std::nullopt;
    long long value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

void put_escaped(std::string& out, std::string_view bytes) {
    // Read as unsigned: a negative char would index hex_digits out of range. A blank becomes %20,
    // Esc %1b and the percent sign itself %25.
    for (unsigned char b : bytes) {
        if (b > ' ' && b < 0x7F && b != '%') {
            out += static_cast<char>(b);
        } else {
            out += '%';
            out += hex_digits[b >> 4];
            out += hex_digits[b & 15];
        }
    }
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two digits must follow: "%4" fails here (0 + 2 >= 2), "%41" passes.
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = hex_value(text[i + 1]), lo = hex_value(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

}  // namespace

std::string format_terminal_handoff(const TerminalHandoff& handoff, long pid, long long now_ms) {
    std::string out = "1 " + std::to_string(pid) + " " + std::to_string(now_ms) + " ";
    put_escaped(out, handoff.program);
    out += ' ';
    const auto* mode = reinterpret_cast<const unsigned char*>(&handoff.mode);
    for (std::size_t i = 0; i < sizeof handoff.mode; ++i) {
        out += hex_digits[mode[i] >> 4];
        out += hex_digits[mode[i] & 15];
    }
    out += ' ';
    put_escaped(out, handoff.keys);
    return out;
}

std::optional<TerminalHandoff> parse_terminal_handoff(std::string_view text, long pid, long long now_ms,
                                                      std::string_view self) {
    if (next_field(text) != "1") return std::nullopt;
    // Each call moves text past one field, so these statements must keep the order in which the
    // fields were written.
    auto from = whole_number(next_field(text));
    auto when = whole_number(next_field(text));
    std::optional<std::string> program = unescaped(next_field(text));
    std::string_view mode_hex = next_field(text);
    std::string_view keys = next_field(text);
    // An exec keeps the process id, so a child that merely inherited the variable is turned away
    // here.
    if (!from || !when || !program || *from != pid || !text.empty() || mode_hex.size() != 2 * sizeof(termios))
        return std::nullopt;
    TerminalHandoff handoff;
    handoff.program = *program;
    auto* mode = reinterpret_cast<unsigned char*>(&handoff.mode);
    for (std::size_t i = 0; i < sizeof handoff.mode; ++i) {
        int hi = hex_value(mode_hex[2 * i]), lo = hex_value(mode_hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        mode[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    std::optional<std::string> bytes = unescaped(keys);
    // Measured after decoding, since escaping can triple the length.
    if (!bytes || bytes->size() > handoff_key_limit) return std::nullopt;
    handoff.keys = std::move(*bytes);
    // The mode stays valid even when the keys are dropped.
    if (now_ms < *when || now_ms - *when > handoff_key_age_ms || handoff.program != self) handoff.keys.clear();
    return handoff;
}

long long monotonic_ms() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    // 12 s and 345678901 ns give 12345.
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::string resolved_path(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// The variable is removed only after parsing, because text points into the environment, and even
// when parsing fails, so that programs started later do not inherit it.
std::optional<TerminalHandoff> take_terminal_handoff() {
    const char* text = std::getenv(terminal_handoff_variable);
    std::optional<TerminalHandoff> handoff;
    if (text != nullptr)
        handoff = parse_terminal_handoff(text, static_cast<long>(::getpid()), monotonic_ms(),
                                         resolved_path("/proc/self/exe"));
    ::unsetenv(terminal_handoff_variable);
    return handoff;
}

}  // namespace korva
