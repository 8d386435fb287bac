// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Sequential text files, one at a time as file 1, in the current folder:
// text items and number items ending in CR LF, read back field by field or
// line by line.
//
// Reading opens only a regular file (after following symbolic links) and
// never waits on one that is not: a fifo, a device or a folder is refused at
// the open. A file larger than the cap its caller passes with the open is
// refused too, and memory for a read is the size of the file.
//
// A file written is committed whole when it is closed: written to the
// temporary file ".NAME.tmp" beside the target, flushed to the disk and
// renamed over the old one, so a failed or interrupted save leaves the
// previous file intact and at most that one temporary file behind, which the
// next save of the file replaces. The saved file keeps the mode (and, for
// root, the owner) of the file it replaces; a symbolic link is written
// through to its target and stays a link; a file without any write
// permission, or one that is not a regular file, is refused and left as it is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/error.hpp"
#include "runtime/field_reader.hpp"

namespace korva {

class Files;

// Every byte of the file `name` (read with `cap`, as Files::open_read), or
// nothing when it is missing.
std::optional<std::string> read_whole_file(Files& files, std::string_view name, std::size_t cap, int location);

class Files {
public:
    Files() = default;
    ~Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    // Device time-outs of every operation are offered to this handler.
    void set_timeout_handler(TimeoutHandler handler) { timeout_handler_ = std::move(handler); }

    // `name` is a code page 437 bare file name. A missing file is error 53;
    // anything but a regular file is error 75; a file above `cap` bytes is
    // error 7. The cap is the caller's: far above any real file of its kind,
    // so that only a hostile or broken file reaches it.
    void open_read(std::string_view name, int location, std::size_t cap);
    void open_read(std::string_view name, int location) { open_read(name, location, default_read_cap); }
    // File 1 for writing, starting empty.
    void open_write(std::string_view name, int location);
    // File 1 for writing after every byte of the existing file (a missing
    // file starts empty, one above `cap` is error 7), committed as a whole at
    // close like open_write.
    void open_append(std::string_view name, int location, std::size_t cap);
    void open_append(std::string_view name, int location) { open_append(name, location, default_read_cap); }

    void write_text_item(std::string_view text, int location);
    void write_number_item(float value, int location);
    // Bytes exactly as given, with no line end added.
    void write_bytes(std::string_view bytes, int location);

    // The reading rules of FieldReader, on file 1.
    std::string read_text_field(int location);
    float read_number_field(int location);
    std::string read_line(int location);
    // Every byte from the reading position to the end of the file.
    std::string read_rest(int location);
    // No characters left, or a Ctrl-Z (code 26) next.
    bool at_end() const;

    // Closes file 1; a file being written is committed.
    void close_all(int location);
    // Closes file 1 without committing a file being written (after a failure).
    void discard_all();

    static constexpr std::size_t KiB = 1024;
    static constexpr std::size_t MiB = 1024 * KiB;
    // The cap of a file whose caller names none.
    static constexpr std::size_t default_read_cap = 1 * MiB;

private:
    void begin_save(std::string_view name, bool append, std::size_t cap, int location);
    void write_raw(std::string_view bytes, int location);
    void require_reading(int location) const;

    TimeoutHandler timeout_handler_;
    enum class Mode { closed, reading, writing } mode_ = Mode::closed;
    std::string data_;         // reading: the whole file
    FieldReader reader_;       // reading: over data_
    std::string path_;         // writing: the target, symbolic links followed (UTF-8)
    std::string temp_path_;    // writing: the temporary file
    int fd_ = -1;              // writing: the temporary file's descriptor
};

}  // namespace korva
