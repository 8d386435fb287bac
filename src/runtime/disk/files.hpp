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
// A file written is committed whole when it is closed: written to a
// temporary file of its own beside the target (".NAME.xxxxxxxx.tmp", made
// exclusively, locked while it is written), flushed to the disk and renamed
// over the old one, so a failed or interrupted save leaves the previous file
// intact. The next save of the file removes what such a save left, once it is
// sure that no live program is writing it. The saved file keeps the mode
// (and, for root, the owner) of the file it replaces; a symbolic link is
// written through to its target and stays a link; a file without any write
// permission, or one that is not a regular file, is refused and left as it is.
//
// Every save is a change of the file by one program at a time: from its open
// to its commit the file holds a POSIX write lock (advisory, as every program
// of this system takes it; it holds on network file systems too), waited for
// a short time at most, after which the save is error 55 ("fichero en uso").
// open_change reads the file under that lock, so a read-modify-write is one
// step that no other program's save can come between.
//
// A change of several files at once (a lesson's files) is one commit:
// commit_together flushes every new file, writes the intent naming them
// (".KORVATEX.INTENT", flushed), renames each over its file and removes the
// intent, with every file locked throughout. Killed before the intent is in
// place, nothing has changed; after, finish_interrupted (run under the same
// locks by the next program that changes those files) makes the renames the
// intent names. Either way the files agree.
//
// Record locks are open-file-description locks where the kernel has them, so
// closing another descriptor of the same file never drops one. A file system
// that refuses record locks (ENOLCK, EOPNOTSUPP, ENOSYS: NFS without its lock
// service, CIFS mounted nobrl) is still written, unlocked, and
// Files::locks_refused() says so from then on.
//
// Run as root, a symbolic link is followed only when its owner is the owner
// of the folder it stands in and of what it points to, a save never creates
// a file through a link (a dangling link is refused), and "ascii" is never
// written through a link: a refused link is error 75, and the file is left as
// it is. For any other user links are followed.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/error.hpp"
#include "runtime/disk/field_reader.hpp"

namespace korva {

class Files;

// The intent of a commit of several files, in the disk's folder; a leading
// dot hides it from the directory listing, as it hides the temporary files.
inline constexpr std::string_view intent_file = ".KORVATEX.INTENT";

// The name of the file beside `name` that keeps a damaged part of it aside,
// unchanged: the first of NAME.R00 ... NAME.R99 (NAME without its extension)
// not on the disk; error 67 when none is free.
std::string aside_name(std::string_view name, Location location);

// `out` opened to keep a damaged part of the file `name` aside: the first
// free NAME.Rnn, written anew; or, when all hundred are taken, NAME.R99 to
// be added to (nothing kept aside before is lost), which last_added_aside
// names. The caller writes the part and closes `out`.
void open_aside(Files& out, std::string_view name, Location location);
// The aside file added to because all hundred were taken, since this was
// last asked ("" for none).
std::string take_added_aside();

// The file `name`, under its lock, kept aside whole (Files::keep_aside_whole)
// and replaced by an empty one when it is larger than `cap` or `unsound`
// says its bytes do not read back; a missing file is left missing. True when
// it was kept aside.
bool set_aside_if(std::string_view name, std::size_t cap, const std::function<bool(std::string_view)>& unsound,
                  Location location, std::chrono::milliseconds wait);

// Every byte of the file `name` (read with `cap`, as Files::open_read), or
// nothing when it is missing.
std::optional<std::string> read_whole_file(Files& files, std::string_view name, std::size_t cap, Location location);

class Files {
public:
    // A save waits `lock_wait` at most for another program's lock on its file.
    static constexpr std::chrono::milliseconds default_lock_wait{2000};
    explicit Files(std::chrono::milliseconds lock_wait = default_lock_wait) : lock_wait_(lock_wait) {}
    ~Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    // Device time-outs of every operation are offered to this handler.
    void set_timeout_handler(TimeoutHandler handler) { timeout_handler_ = std::move(handler); }

    // `name` is a code page 437 bare file name. A missing file is error 53;
    // anything but a regular file is error 75; a file above `cap` bytes is
    // error 7. The cap is the caller's: far above any real file of its kind,
    // so that only a hostile or broken file reaches it.
    void open_read(std::string_view name, Location location, std::size_t cap);
    void open_read(std::string_view name, Location location) { open_read(name, location, default_read_cap); }
    // File 1 for writing, starting empty.
    void open_write(std::string_view name, Location location);
    // File 1 for writing after every byte of the existing file (a missing
    // file starts empty, one above `cap` is error 7), committed as a whole at
    // close like open_write.
    void open_append(std::string_view name, Location location, std::size_t cap);
    void open_append(std::string_view name, Location location) { open_append(name, location, default_read_cap); }

    // File 1 on `name` for a change: the file locked against every other
    // program's save until close_all, and (with `load`) its bytes ready for
    // the reading operations as open_read gives them. A missing file is
    // changed from empty: false is returned, and an empty file stands in its
    // place while the lock is held (removed again when nothing is committed).
    // A file above `cap` bytes is error 7.
    bool open_change(std::string_view name, Location location, std::size_t cap, bool load = true);
    // The size of the file being changed (or read by parts), and its bytes
    // from `offset` (fewer only at its end).
    std::uint64_t change_size() const { return change_size_; }
    std::size_t read_part(std::uint64_t offset, char* buffer, std::size_t count, Location location);
    // File 1 for reading by parts, nothing loaded (memory stays small
    // whatever the file's size): opened as open_read opens it; its size.
    std::uint64_t open_parts(std::string_view name, Location location, std::size_t cap);
    // From a change, file 1 is written anew, starting empty; the lock stays
    // until close_all has committed the new file.
    void start_rewrite(Location location);
    // The new file cut back to its first `size` bytes; writing goes on there.
    void cut_new(std::uint64_t size, Location location);
    // The file being changed (not rewritten yet) kept aside whole, unchanged,
    // as open_aside names it: given a second name where the file system has
    // them, else moved there (the change then makes the file anew), else
    // copied. It is still read as it was until the change is committed.
    void keep_aside_whole(Location location);
    // Copies `length` bytes of the file being changed, from `offset`, into
    // the new file.
    void copy_changed(std::uint64_t offset, std::uint64_t length, Location location);

    void write_text_item(std::string_view text, Location location);
    void write_number_item(float value, Location location);
    // Bytes exactly as given, with no line end added.
    void write_bytes(std::string_view bytes, Location location);

    // The reading rules of FieldReader, on file 1.
    std::string read_text_field(Location location);
    float read_number_field(Location location);
    std::string read_line(Location location);
    // Every byte from the reading position to the end of the file.
    std::string read_rest(Location location);
    // No characters left, or a Ctrl-Z (code 26) next.
    bool at_end() const;

    // Closes file 1; a file being written is committed. A change that was
    // not rewritten leaves the file as it was.
    void close_all(Location location);
    // Closes file 1 without committing a file being written (after a failure).
    void discard_all();

    // Error 7 when the file `name` (missing: empty) grown by `extra` bytes
    // would pass `cap`: checked before a change of several files begins.
    static void check_room(std::string_view name, std::uint64_t extra, std::size_t cap, Location location);


    // Replaces every file of `set` (each written: start_rewrite and its
    // bytes) in one commit, as described above; the locks go at the end. A
    // failure before the intent is in place leaves every file as it was; one
    // after it leaves the intent for finish_interrupted. `also` (when given,
    // written as the set is) is a save beside the change, not part of it: it
    // is flushed with the set and renamed after it, in the same folder flush,
    // and not named in the intent (killed before its rename, it is left as
    // it was). Its own failure leaves it as it was and is returned; the set
    // is committed all the same.
    static std::optional<RunError> commit_together(std::span<Files* const> set, Location location,
                                                   Files* also = nullptr);
    // Finishes what a commit_together of the files `names` left when it was
    // killed: with every file's lock held, the renames of a whole intent are
    // made (those not made yet) and the intent removed; an intent that does
    // not read back whole, or names other files, is removed with nothing
    // renamed.
    enum class Interrupted { none, finished, dropped };
    static Interrupted finish_interrupted(std::span<const std::string_view> names, Location location,
                                          std::chrono::milliseconds wait = default_lock_wait);
    // How long this one's saves wait for another program's lock.
    std::chrono::milliseconds lock_wait() const { return lock_wait_; }
    // Whether a lock was refused by the file system since the program began.
    static bool locks_refused();

    static constexpr std::size_t KiB = 1024;
    static constexpr std::size_t MiB = 1024 * KiB;
    // The cap of a file whose caller names none.
    static constexpr std::size_t default_read_cap = 1 * MiB;
    // No cap: a file that is only replaced, never read.
    static constexpr std::size_t no_cap = std::numeric_limits<std::size_t>::max();

private:
    std::chrono::milliseconds lock_wait_;
    void write_raw(std::string_view bytes, Location location);
    void require_reading(Location location) const;
    void load_change(Location location);
    void release_change();

    TimeoutHandler timeout_handler_;
    enum class Mode { closed, reading, parts, changing, writing } mode_ = Mode::closed;
    std::string data_;         // reading (and a loaded change): the whole file
    FieldReader reader_;       // over data_
    std::string name_;         // changing, writing: the name as given (code page 437)
    std::string path_;         // changing, writing: the target, symbolic links followed (UTF-8)
    std::string temp_path_;    // writing: the temporary file
    int fd_ = -1;              // writing: the temporary file's descriptor
    int lock_fd_ = -1;         // changing, writing: the target, open and locked; parts: the file
    bool placeholder_ = false; // the target was missing: lock_fd_ is on the empty stand-in
    std::uint64_t change_size_ = 0;
};

// Several saves that end together (a lesson end's files): while one of these
// is alive the renames are flushed to the disk once per folder, by flush() or
// at its end, instead of once per save. Each file is still replaced whole.
class FolderFlushes {
public:
    FolderFlushes();
    ~FolderFlushes();
    FolderFlushes(const FolderFlushes&) = delete;
    FolderFlushes& operator=(const FolderFlushes&) = delete;
    void flush(Location location);

private:
    std::vector<std::string> folders_;
    std::vector<std::string>* outer_;
};

}  // namespace korva
