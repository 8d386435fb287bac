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

// Bytes of file 1 from `from` to `to` (fewer at its end) into `out`.
void read_span(Files& files, std::uint64_t from, std::uint64_t to, std::string& out, int location) {
    out.resize(static_cast<std::size_t>(to - from));
    std::size_t used = 0;
    while (used < out.size()) {
        std::size_t n = files.read_part(from + used, out.data() + used, out.size() - used, location);
        if (n == 0) break;
        used += n;
    }
    out.resize(used);
}

// The field reading of the lesson history over a part of the file held in
// memory, keeping no field: only where the records end. A step that needs a
// byte past the part (which is not the file's end) says so, and the part is
// read on from the record's start.
class RecordScan {
public:
    enum Result { ok, stop, more };
    RecordScan(std::string_view bytes, bool at_file_end) : b_(bytes), eof_(at_file_end) {}

    // One record from `i`: ok (i moves behind it), stop (the end or a Ctrl-Z
    // comes before it is complete, or at its start), more.
    Result record(std::size_t& i) const {
        Result r = ends(i);
        if (r != ok) return r == stop ? stop : more;
        for (int f = 0; f < 3; ++f)
            if ((r = text_field(i)) != ok) return r;
        for (int f = 0; f < 5; ++f)
            if ((r = number_field(i)) != ok) return r;
        return ok;
    }
    // At `i`: ok when there is a byte to read, stop at the end or a Ctrl-Z.
    Result ends(std::size_t i) const {
        int c = at(i);
        if (c == need) return more;
        return c == end || c == ctrl_z ? stop : ok;
    }

private:
    static constexpr int end = -1, need = -2;
    int at(std::size_t i) const {
        return i < b_.size() ? static_cast<unsigned char>(b_[i]) : (eof_ ? end : need);
    }
    Result text_field(std::size_t& i) const {
        int c;
        while ((c = at(i)) == ' ') ++i;
        if (c == need) return more;
        if (c == end || c == ctrl_z) return stop;
        const bool quoted = c == '"';
        if (quoted) ++i;
        for (const std::size_t limit = i + field_limit; i < limit; ++i) {
            c = at(i);
            if (c == need) return more;
            if (c == end || c == ctrl_z) break;
            if (quoted ? c == '"' : (c == ',' || c == '\r' || c == '\n')) break;
        }
        if (quoted) {
            c = at(i);
            if (c == need) return more;
            if (c != '"') return ok;
            ++i;
            while ((c = at(i)) == ' ') ++i;
            if (c == need) return more;
        }
        return separator(i);
    }
    Result number_field(std::size_t& i) const {
        int c;
        while ((c = at(i)) == ' ' || c == '\r' || c == '\n') ++i;
        if (c == need) return more;
        if (c == end || c == ctrl_z) return stop;
        for (const std::size_t limit = i + field_limit; i < limit; ++i) {
            c = at(i);
            if (c == need) return more;
            if (c == end || c == ctrl_z || c == ' ' || c == ',' || c == '\r' || c == '\n') break;
        }
        while ((c = at(i)) == ' ') ++i;
        if (c == need) return more;
        return separator(i);
    }
    Result separator(std::size_t& i) const {
        int c = at(i);
        if (c == need) return more;
        if (c == ',' || c == '\n') {
            ++i;
        } else if (c == '\r') {
            ++i;
            c = at(i);
            if (c == need) return more;
            if (c == '\n') ++i;
        }
        return ok;
    }

    std::string_view b_;
    bool eof_;
};

// Scans file 1 (`size` bytes) from its start, in parts of bounded size;
// `record` is told where each complete record begins and ends, with its
// bytes.
// `seen` is given each part as it is read (its offset and bytes; a part may
// begin again with the end of the one before).
using PartSeen = std::function<void(std::uint64_t, std::string_view)>;
LessonFileShape scan(Files& files, std::uint64_t size,
                     const std::function<void(std::uint64_t, std::uint64_t, std::string_view)>& record, int location,
                     const PartSeen& seen = {}) {
    LessonFileShape shape;
    shape.size = size;
    std::size_t part = 1 << 20;
    std::string buffer;
    std::uint64_t base = 0;  // the file offset of buffer[0]
    std::size_t pos = 0;
    read_span(files, 0, std::min<std::uint64_t>(size, part), buffer, location);
    if (seen) seen(base, buffer);
    for (;;) {
        RecordScan scan(buffer, base + buffer.size() >= size);
        std::size_t i = pos;
        RecordScan::Result r = scan.record(i);
        if (r == RecordScan::ok) {
            if (record) record(base + pos, base + i, std::string_view(buffer).substr(pos, i - pos));
            pos = i;
            continue;
        }
        if (r == RecordScan::stop) {
            shape.records_end = base + pos;
            // A failed step stands on the end or on a Ctrl-Z: the first one,
            // since no field runs over one.
            shape.mark = std::min<std::uint64_t>(base + i, size);
            return shape;
        }
        // More bytes: read on from this record's start (a bigger part when a
        // single record fills one).
        if (pos == 0) part *= 2;
        base += pos;
        pos = 0;
        read_span(files, base, std::min<std::uint64_t>(size, base + part), buffer, location);
        if (seen) seen(base, buffer);
    }
}

LessonRecord record_of(std::string_view bytes, int location) {
    FieldReader reader(bytes);
    return read_lesson_record(reader, location);
}

// The first Ctrl-Z of the file (its size when there is none).
std::uint64_t first_mark(Files& files, std::uint64_t size, int location) {
    std::vector<char> buffer(256 * 1024);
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
    return trimmed(t).empty() || !parse_number(trimmed(t)).has_value();
}

// Walks the records before `end` from the last one back, at most
// `look_back` of them, while they are eight lines each in the form the
// modules write (three text lines, five number lines). Returns false when it
// meets anything else before `visit` has had enough (returned false), the
// limit or the file's start: the caller then reads from the start instead.
bool walk_back(Files& files, std::uint64_t end, std::size_t look_back,
               const std::function<bool(const LessonRecord&)>& visit, int location) {
    constexpr std::uint64_t part = 256 * 1024;
    std::string buffer;
    std::uint64_t base = end > part ? end - part : 0;
    read_span(files, base, end, buffer, location);
    std::size_t q = buffer.size();  // the walk's place, in the buffer
    for (std::size_t seen = 0; base + q > 0 && seen < look_back; ++seen) {
        if (q < 8 * (field_limit + 2) && base > 0) {
            // Too near the part's start for a whole record: the part before.
            std::uint64_t from = base + q > part ? base + q - part : 0;
            std::string more;
            read_span(files, from, base + q, more, location);
            buffer = std::move(more);
            base = from;
            q = buffer.size();
        }
        const std::size_t record_end = q;
        for (int n = 7; n >= 0; --n) {
            if (q == 0) return false;  // a record cut at the file's start
            std::size_t e = q;
            if (buffer[e - 1] == '\n') {
                --e;
                if (e > 0 && buffer[e - 1] == '\r') --e;
            } else if (buffer[e - 1] == '\r') {
                --e;
            } else if (n != 7 || record_end != buffer.size() || base + buffer.size() != end) {
                return false;  // only the last line may lack its line end
            }
            std::size_t s = e;
            while (s > 0 && buffer[s - 1] != '\r' && buffer[s - 1] != '\n') {
                if (e - s > field_limit + 8) return false;
                --s;
            }
            std::string_view line = std::string_view(buffer).substr(s, e - s);
            if (n >= 3 ? !number_line(line) : !text_line(line)) return false;
            q = s;
        }
        if (!visit(record_of(std::string_view(buffer).substr(q, record_end - q), location))) return true;
    }
    return true;  // the file's start, or as far back as is looked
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

LessonFileShape lesson_file_shape(Files& files, int location) { return scan(files, files.change_size(), {}, location); }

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

std::uint64_t append_lesson(Files& files, const LessonEntry& entry, int location) {
    const std::string record = lesson_record_bytes(entry);
    files.open_change(lesson_file, location, false);
    files.start_rewrite(location);
    // One pass: the bytes are copied into the new file as they are scanned.
    std::uint64_t copied = 0;
    const LessonFileShape shape = scan(files, files.change_size(), {}, location, [&](std::uint64_t base, std::string_view bytes) {
        if (base + bytes.size() <= copied) return;
        files.write_bytes(bytes.substr(static_cast<std::size_t>(copied - base)), location);
        copied = base + bytes.size();
    });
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
    if (shape.records_end < copied) files.cut_new(shape.records_end, location);
    files.write_bytes(record, location);
    files.copy_changed(shape.mark, shape.size - shape.mark, location);
    files.close_all(location);
    return shape.records_end + record.size();
}

std::vector<LessonRecord> recent_lessons(Files& files, const LessonTest& wanted, std::size_t count,
                                         const LessonTest& enough, int location, std::optional<std::uint64_t> mark) {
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
    if (!mark || *mark > size) mark = first_mark(files, size, location);
    if (!walk_back(files, *mark, look_back, take, location)) {
        // Not in the modules' own form near the end: every record from the
        // start, keeping the last ones.
        found.clear();
        done = false;
        std::deque<LessonRecord> last;
        std::deque<std::string> spans;
        scan(files, size, [&](std::uint64_t, std::uint64_t, std::string_view bytes) {
            spans.emplace_back(bytes);
            if (spans.size() > look_back) spans.pop_front();
        }, location);
        for (const std::string& bytes : spans) {
            LessonRecord r = record_of(bytes, location);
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
    std::vector<LessonRecord> all;
    scan(files, size, [&](std::uint64_t, std::uint64_t, std::string_view bytes) {
        all.push_back(record_of(bytes, location));
    }, location);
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
    end.lessons_end = append_lesson(files, entry, at.lessons);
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
