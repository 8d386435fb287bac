#include "exercises/disk.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>

#include "exercises/key_stats.hpp"
#include "runtime/cp437.hpp"
#include "runtime/error.hpp"
#include "runtime/field_reader.hpp"
#include "runtime/number.hpp"

namespace korva::exercises {

namespace {

constexpr int ctrl_z = 26;
constexpr std::size_t field_limit = 255;

// The bytes of file 1 seen through a window of bounded size, moved along as
// they are asked for, forwards or backwards.
class Window {
public:
    Window(Files& files, std::uint64_t size, int location) : files_(files), size_(size), location_(location) {}
    // The byte at `i`, or -1 past the end.
    int at(std::uint64_t i) {
        if (i >= size_) return -1;
        if (i < base_ || i >= base_ + len_) fill(i);
        return static_cast<unsigned char>(buffer_[static_cast<std::size_t>(i - base_)]);
    }
    std::uint64_t size() const { return size_; }
    std::string bytes(std::uint64_t from, std::uint64_t to) {
        std::string out;
        for (std::uint64_t i = from; i < to; ++i) out += static_cast<char>(at(i));
        return out;
    }

private:
    void fill(std::uint64_t i) {
        // Backwards the window ends at `i`, forwards it starts there.
        std::uint64_t base = i < base_ && i + 1 >= buffer_.size() ? i + 1 - buffer_.size() : i;
        if (i < base_ && i + 1 < buffer_.size()) base = 0;
        base_ = base;
        len_ = 0;
        std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size(), size_ - base));
        while (len_ < want) {
            std::size_t n = files_.read_part(base_ + len_, buffer_.data() + len_, want - len_, location_);
            if (n == 0) break;
            len_ += n;
        }
        if (len_ == 0) raise_error(err::read_past_end, location_);  // the file shrank under us
        if (i >= base_ + len_) raise_error(err::read_past_end, location_);
    }

    Files& files_;
    std::uint64_t size_;
    int location_;
    std::vector<char> buffer_ = std::vector<char>(128 * 1024);
    std::uint64_t base_ = 0;
    std::size_t len_ = 0;
};

// The field reading of the lesson history over a Window, without keeping
// the fields: only where they begin and end.
class FieldScan {
public:
    explicit FieldScan(Window& w) : w_(w) {}
    std::uint64_t pos = 0;

    bool ends(std::uint64_t p) {
        int c = w_.at(p);
        return c < 0 || c == ctrl_z;
    }
    bool text_field(std::uint64_t* first = nullptr, std::uint64_t* last = nullptr) {
        while (w_.at(pos) == ' ') ++pos;
        if (ends(pos)) return false;
        const bool quoted = w_.at(pos) == '"';
        if (quoted) ++pos;
        const std::uint64_t begin = pos, limit = pos + field_limit;
        while (pos < limit && !ends(pos)) {
            int c = w_.at(pos);
            if (quoted ? c == '"' : (c == ',' || c == '\r' || c == '\n')) break;
            ++pos;
        }
        if (first) *first = begin;
        if (last) *last = pos;
        if (quoted) {
            if (w_.at(pos) != '"') return true;
            ++pos;
            while (w_.at(pos) == ' ') ++pos;
        }
        separator();
        return true;
    }
    bool number_field() {
        for (int c = w_.at(pos); c == ' ' || c == '\r' || c == '\n'; c = w_.at(pos)) ++pos;
        if (ends(pos)) return false;
        const std::uint64_t limit = pos + field_limit;
        while (pos < limit && !ends(pos)) {
            int c = w_.at(pos);
            if (c == ' ' || c == ',' || c == '\r' || c == '\n') break;
            ++pos;
        }
        while (w_.at(pos) == ' ') ++pos;
        separator();
        return true;
    }

private:
    void separator() {
        if (ends(pos)) return;
        int c = w_.at(pos);
        if (c == ',' || c == '\n') {
            ++pos;
        } else if (c == '\r') {
            ++pos;
            if (w_.at(pos) == '\n') ++pos;
        }
    }
    Window& w_;
};

// Scans the file from its start; `record` is told where each complete
// record begins and ends.
LessonFileShape scan(Window& w, const std::function<void(std::uint64_t, std::uint64_t)>& record) {
    FieldScan f(w);
    LessonFileShape shape;
    shape.size = w.size();
    for (;;) {
        const std::uint64_t start = f.pos;
        shape.records_end = start;
        if (f.ends(start)) break;
        bool complete = f.text_field() && f.text_field() && f.text_field();
        for (int i = 0; complete && i < 5; ++i) complete = f.number_field();
        if (!complete) break;
        if (record) record(start, f.pos);
    }
    // The scan stops only at the end or at a Ctrl-Z: the first one, since no
    // field runs over one.
    shape.mark = w.at(f.pos) == ctrl_z ? f.pos : shape.size;
    return shape;
}

LessonRecord record_at(Window& w, std::uint64_t from, std::uint64_t to, int location) {
    std::string bytes = w.bytes(from, to);
    FieldReader reader(bytes);
    LessonRecord r = read_lesson_record(reader, location);
    return r;
}

// The first Ctrl-Z of the file (its size when there is none).
std::uint64_t first_mark(Files& files, std::uint64_t size, int location) {
    std::vector<char> buffer(128 * 1024);
    for (std::uint64_t at = 0; at < size;) {
        std::size_t n = files.read_part(at, buffer.data(), buffer.size(), location);
        if (n == 0) break;
        if (const void* z = std::memchr(buffer.data(), ctrl_z, n))
            return at + static_cast<std::uint64_t>(static_cast<const char*>(z) - buffer.data());
        at += n;
    }
    return size;
}

// ---- reading from the end --------------------------------------------------

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A line as the modules write a number item: one number between blanks.
bool number_line(std::string_view line) {
    std::string_view t = trimmed(line);
    return !t.empty() && t.find_first_of(" ,") == std::string_view::npos && parse_number(t).has_value();
}

// A line as the modules write a text item (and no number, so that a record
// cannot be taken for one shifted by a line).
bool text_line(std::string_view line) {
    std::string_view t = line;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    if (t.size() > field_limit || t.find(',') != std::string_view::npos) return false;
    if (!t.empty() && t.front() == '"') return false;
    return !parse_number(trimmed(t)).has_value() || trimmed(t).empty();
}

// Walks the records before `end` from the last one back, while they are
// eight lines each in the form the modules write (three text lines, five
// number lines). Returns false when it meets anything else before `visit`
// has had enough (returned false) or the file's start: the caller then
// reads from the start instead.
bool walk_back(Window& w, std::uint64_t end, std::size_t look_back,
               const std::function<bool(const LessonRecord&)>& visit, int location) {
    std::uint64_t q = end;
    auto line_before = [&](std::string& line) {
        std::uint64_t e = q;
        if (e > 0 && w.at(e - 1) == '\n') {
            --e;
            if (e > 0 && w.at(e - 1) == '\r') --e;
        } else if (e > 0 && w.at(e - 1) == '\r') {
            --e;
        }
        std::uint64_t s = e;
        while (s > 0 && w.at(s - 1) != '\r' && w.at(s - 1) != '\n') {
            --s;
            if (e - s > field_limit + 8) return false;
        }
        line = w.bytes(s, e);
        q = s;
        return true;
    };
    std::string lines[8];
    for (std::size_t seen = 0; q > 0 && seen < look_back; ++seen) {
        const std::uint64_t record_end = q;
        for (int i = 7; i >= 0; --i) {
            if (q == 0 && i >= 0) return false;  // a record cut at the start
            if (!line_before(lines[i])) return false;
            if (i >= 3 ? !number_line(lines[i]) : !text_line(lines[i])) return false;
        }
        LessonRecord r = record_at(w, q, record_end, location);
        if (!visit(r)) return true;
    }
    return true;
}

// ---- the student record ------------------------------------------------------

// Where line `n` (from 0) of `bytes` begins and ends (its end of line not
// included), lines ending in CR LF, CR or LF; false when there are fewer.
bool find_line(std::string_view bytes, int n, std::size_t& begin, std::size_t& end) {
    std::size_t pos = 0;
    for (int line = 0;; ++line) {
        if (pos >= bytes.size() && line <= n) return false;
        std::size_t stop = bytes.find_first_of("\r\n", pos);
        if (stop == std::string_view::npos) stop = bytes.size();
        if (line == n) {
            begin = pos;
            end = stop;
            return true;
        }
        pos = stop;
        if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
        if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }
}

// Reading is allowed to find nothing: false when the file is missing.
bool open_parts_if_there(Files& files, std::string_view name, std::uint64_t& size, int location) {
    try {
        size = files.open_parts(name, location);
    } catch (const RunError& e) {
        if (e.code == err::file_not_found) return false;
        throw;
    }
    return true;
}

// The results' line for a passed lesson that alumno.dat could not take.
std::string last_lesson_failure(int code) {
    std::string_view why = error_info(code).cause;
    if (code == err::read_past_end) why = "le faltan líneas"_cp;
    std::string text("La última lección no se anotó en alumno.dat: "_cp);
    text += why.empty() ? "error " + std::to_string(code) : std::string(why) + " (error " + std::to_string(code) + ")";
    return text;
}

}  // namespace

std::string lesson_record_bytes(const LessonEntry& e) {
    std::string out;
    for (const std::string& text : {e.date, e.name, e.time}) out += text + "\r\n";
    for (float v : {static_cast<float>(e.results.keystrokes), static_cast<float>(e.results.errors),
                    e.results.gross_rate, e.results.net_rate, e.results.error_percent})
        out += number_text(v) + "\r\n";
    return out;
}

LessonFileShape lesson_file_shape(Files& files, int location) {
    Window w(files, files.change_size(), location);
    return scan(w, {});
}

std::string aside_name(std::string_view name, int location) {
    std::string stem(name.substr(0, name.rfind('.')));
    for (int n = 0; n < 100; ++n) {
        std::string candidate = stem + ".R" + static_cast<char>('0' + n / 10) + static_cast<char>('0' + n % 10);
        // Anything under the name (a file, a folder, a link) is in the way.
        struct stat st {};
        if (::lstat(cp437_to_utf8(candidate).c_str(), &st) == -1 && errno == ENOENT) return candidate;
    }
    raise_error(err::too_many_files, location);
}

void append_lesson(Files& files, const LessonEntry& entry, int location) {
    const std::string record = lesson_record_bytes(entry);
    files.open_change(lesson_file, location, false);
    Window w(files, files.change_size(), location);
    const LessonFileShape shape = scan(w, {});
    if (shape.records_end < shape.mark) {
        // An incomplete or unreadable part after the last complete record:
        // kept aside as it is, so nothing that was there is lost.
        Files aside;
        aside.open_write(aside_name(lesson_file, location), location);
        char buffer[65536];
        for (std::uint64_t at = shape.records_end; at < shape.mark;) {
            std::size_t n = files.read_part(at, buffer,
                                            static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, shape.mark - at)),
                                            location);
            if (n == 0) break;
            aside.write_bytes(std::string_view(buffer, n), location);
            at += n;
        }
        aside.close_all(location);
    }
    files.start_rewrite(location);
    files.copy_changed(0, shape.records_end, location);
    files.write_bytes(record, location);
    files.copy_changed(shape.mark, shape.size - shape.mark, location);
    files.close_all(location);
}

std::vector<LessonRecord> recent_lessons(Files& files, const LessonTest& wanted, std::size_t count,
                                         const LessonTest& enough, int location) {
    // How far back the records are looked at: years of daily lessons, read
    // in a few milliseconds whatever the size of the file.
    std::uint64_t size = 0;
    if (!open_parts_if_there(files, lesson_file, size, location)) return {};
    constexpr std::size_t look_back = lessons_looked_back;
    std::deque<LessonRecord> found;
    bool done = false;
    auto take = [&](const LessonRecord& r) {
        if (!wanted(r)) return true;
        if (found.size() < count) found.push_front(r);
        if (enough(r)) done = true;
        return !done && found.size() < count;
    };
    Window w(files, size, location);
    const std::uint64_t mark = first_mark(files, size, location);
    if (!walk_back(w, mark, look_back, take, location)) {
        // Not in the modules' own form near the end: every record from the
        // start, keeping the last ones.
        found.clear();
        done = false;
        std::deque<LessonRecord> last;
        std::deque<std::pair<std::uint64_t, std::uint64_t>> spans;
        scan(w, [&](std::uint64_t from, std::uint64_t to) {
            spans.emplace_back(from, to);
            if (spans.size() > look_back) spans.pop_front();
        });
        for (auto [from, to] : spans) {
            LessonRecord r = record_at(w, from, to, location);
            if (!wanted(r)) continue;
            if (enough(r)) last.clear();
            last.push_back(r);
            if (last.size() > count) last.pop_front();
        }
        found = last;
    }
    files.close_all(location);
    return {found.begin(), found.end()};
}

std::vector<LessonRecord> read_past_lessons(Files& files, int location) {
    std::uint64_t size = 0;
    if (!open_parts_if_there(files, lesson_file, size, location)) return {};
    Window w(files, size, location);
    std::vector<LessonRecord> all;
    scan(w, [&](std::uint64_t from, std::uint64_t to) { all.push_back(record_at(w, from, to, location)); });
    files.close_all(location);
    return all;
}

std::string read_last_lesson(Files& files, int location) {
    try {
        files.open_read(student_file, location);
    } catch (const RunError& e) {
        if (e.code == err::file_not_found) return {};
        throw;
    }
    std::string bytes = files.read_rest(location);
    files.close_all(location);
    std::size_t begin = 0, end = 0;
    if (!find_line(bytes, 6, begin, end)) return {};
    return bytes.substr(begin, end - begin);
}

std::string with_last_lesson(std::string_view bytes, std::string_view name, int location) {
    std::size_t begin = 0, end = 0;
    if (!find_line(bytes, 6, begin, end)) raise_error(err::read_past_end, location);
    std::string out(bytes.substr(0, begin));
    out += name;
    out += bytes.substr(end);
    if (end == bytes.size()) out += "\r\n";
    return out;
}

void write_last_lesson(Files& files, std::string_view name, int location) {
    if (!files.open_change(student_file, location)) {
        files.close_all(location);
        raise_error(err::file_not_found, location);
    }
    std::string updated = with_last_lesson(files.read_rest(location), name, location);
    files.start_rewrite(location);
    files.write_bytes(updated, location);
    files.close_all(location);
}

LessonEnd record_lesson(Files& files, const LessonEntry& entry, const std::map<char, KeyTally>& tally, bool passed,
                        LessonEndLocations at) {
    // All or none: no file is written while another could not take its part.
    Files::check_room(lesson_file, lesson_record_bytes(entry).size(), at.lessons);
    Files::check_room(key_stats_file, key_stats_room(tally), at.key_stats);
    if (passed) Files::check_room(student_file, entry.name.size(), at.student);

    LessonEnd end;
    append_lesson(files, entry, at.lessons);
    update_key_stats(files, tally, at.key_stats);
    if (passed) {
        // The lesson is recorded whatever happens to the student record; the
        // results say why it could not be noted there.
        try {
            write_last_lesson(files, entry.name, at.student);
        } catch (const RunError& e) {
            files.discard_all();
            end.last_lesson_note = last_lesson_failure(e.code);
        }
    }
    return end;
}

}  // namespace korva::exercises
