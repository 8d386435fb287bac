// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "records/lesson_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>

#include "runtime/base/error.hpp"
#include "runtime/disk/field_reader.hpp"
#include "runtime/base/number.hpp"
#include "runtime/base/text_format.hpp"

namespace korva {

std::string lesson_record_bytes(const LessonRecord& lesson) {
    std::string out;
    for (const std::string& text : {lesson.lesson_date, lesson.lesson_name, lesson.lesson_time}) out += text + "\r\n";
    for (float v : {lesson.keystrokes, lesson.errors, lesson.gross_rate, lesson.net_rate, lesson.error_percent})
        out += number_text(v) + "\r\n";
    return out;
}

namespace {

constexpr int ctrl_z = 26;
constexpr std::size_t field_limit = 255;

// Bytes of file 1 from `from` to `to` (fewer at its end) into `out`.
void read_span(Files& files, std::uint64_t from, std::uint64_t to, std::string& out, Location location) {
    out.resize(static_cast<std::size_t>(to - from));
    std::size_t used = 0;
    while (used < out.size()) {
        std::size_t n = files.read_part(from + used, out.data() + used, out.size() - used, location);
        if (n == 0) break;
        used += n;
    }
    out.resize(used);
}

// The bytes that end a field of each kind (a Ctrl-Z ends every one).
struct Stops {
    bool at[256] = {};
    constexpr explicit Stops(std::string_view chars) {
        at[ctrl_z] = true;
        for (char c : chars) at[static_cast<unsigned char>(c)] = true;
    }
};
constexpr Stops text_stops{",\r\n"};
constexpr Stops quoted_stops{"\""};
constexpr Stops number_stops{" ,\r\n"};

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
        if (run_to(i, quoted ? quoted_stops : text_stops) == more) return more;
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
        if (run_to(i, number_stops) == more) return more;
        while ((c = at(i)) == ' ') ++i;
        if (c == need) return more;
        return separator(i);
    }
    // Moves `i` to the first stop, the end of the bytes or the field's limit.
    Result run_to(std::size_t& i, const Stops& stops) const {
        const std::size_t limit = i + field_limit;
        const std::size_t last = std::min(limit, b_.size());
        const char* p = b_.data();
        while (i < last && !stops.at[static_cast<unsigned char>(p[i])]) ++i;
        if (i == b_.size() && i < limit && !eof_) return more;
        return ok;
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
                     const std::function<void(std::uint64_t, std::uint64_t, std::string_view)>& record,
                     Location location, const PartSeen& seen = {}) {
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

LessonRecord record_of(std::string_view bytes, Location location) {
    FieldReader reader(bytes);
    return read_lesson_record(reader, location);
}

// ---- reading from the end --------------------------------------------------

// How much of the file's end is looked at for its Ctrl-Z mark when reading
// from the end: a mark written after the records stands there.
constexpr std::uint64_t tail_part = 64 * 1024;

// The first Ctrl-Z among the file's last `tail_part` bytes (its size when
// there is none): where the records read from the end stop.
std::uint64_t tail_mark(Files& files, std::uint64_t size, Location location) {
    const std::uint64_t from = size > tail_part ? size - tail_part : 0;
    std::string tail;
    read_span(files, from, size, tail, location);
    const std::size_t z = tail.find(static_cast<char>(ctrl_z));
    return z == std::string::npos ? from + tail.size() : from + z;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A line as the modules write a number item: one number between blanks;
// its value (as the field reading gives it).
std::optional<float> number_line(std::string_view line) {
    std::string_view t = trimmed(line);
    if (t.empty()) return std::nullopt;
    for (char c : t)
        if (c == ' ' || c == ',') return std::nullopt;
    return parse_number(t);
}

// Whether number_line would give a value, without computing it where that
// is certain: a sign, digits and a point (at most 38 digits, so within a
// single's range). Anything else is asked of number_line.
bool is_number_line(std::string_view line) {
    std::string_view t = trimmed(line);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') ++digits;
        else if (t[i] == '.' && !point) point = true;
        else return number_line(line).has_value();
    }
    return digits > 0 && digits <= 38 ? true : number_line(line).has_value();
}

// A line as the modules write a text item (and no number, so that a record
// cannot be taken for one shifted by a line).
bool text_line(std::string_view line) {
    std::string_view t = line;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    if (t.size() > field_limit) return false;
    for (char c : t)
        if (c == ',' || c == static_cast<char>(ctrl_z)) return false;
    if (!t.empty() && t.front() == '"') return false;
    return trimmed(t).empty() || !parse_number(trimmed(t)).has_value();
}

// Walks the records before `end` from the last one back, at most
// `look_back` of them, while they are eight lines each in the form the
// modules write (three text lines, five number lines). Returns false when it
// meets anything else before `visit` has had enough (returned false), the
// limit or the file's start: the caller then reads from the start instead.
bool walk_back(Files& files, std::uint64_t end, std::size_t look_back,
               const std::function<bool(const LessonRecord&)>& visit, const LessonNameTest& name_wanted,
               Location location) {
    constexpr std::uint64_t part = 64 * 1024;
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
        // The fields as the field reading gives them from lines of this form:
        // a text without its leading blanks, a number's value.
        LessonRecord r;
        std::string* texts[3] = {&r.lesson_date, &r.lesson_name, &r.lesson_time};
        float* numbers[5] = {&r.keystrokes, &r.errors, &r.gross_rate, &r.net_rate, &r.error_percent};
        std::string_view number_lines[5];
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
            if (n >= 3) {
                if (!is_number_line(line)) return false;
                number_lines[n - 3] = line;
            } else {
                if (!text_line(line)) return false;
                line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
                texts[n]->assign(line);
            }
            q = s;
        }
        // A record whose name is not wanted is passed over without its numbers.
        if (name_wanted && !name_wanted(r.lesson_name)) continue;
        for (int k = 0; k < 5; ++k) *numbers[k] = *number_line(number_lines[k]);
        if (!visit(r)) return true;
    }
    return true;  // the file's start, or as far back as is looked
}

// Reading is allowed to find nothing: false when the file is missing.
bool open_parts_if_there(Files& files, std::string_view name, std::uint64_t& size, Location location) {
    try {
        size = files.open_parts(name, location, lesson_file_read_cap);
    } catch (const RunError& e) {
        if (e.code == err::file_not_found) return false;
        throw;
    }
    return true;
}

}  // namespace

LessonFileShape lesson_file_shape(Files& files, Location location) {
    return scan(files, files.change_size(), {}, location);
}

RecordCut first_record_from(Files& files, std::uint64_t from, Location location) {
    RecordCut cut;
    bool found = false;
    const LessonFileShape shape = scan(files, files.change_size(), [&](std::uint64_t start, std::uint64_t, std::string_view) {
        if (found) return;
        if (start >= from) {
            cut.offset = start;
            found = true;
        } else {
            ++cut.records_before;
        }
    }, location);
    if (!found) cut.offset = shape.records_end;
    return cut;
}

std::uint64_t append_lesson(Files& files, const LessonRecord& lesson, Location location) {
    files.open_change(lesson_file, location, lesson_file_read_cap, false);
    const std::uint64_t end = write_appended(files, lesson, location);
    files.close_all(location);
    return end;
}

std::uint64_t write_appended(Files& files, const LessonRecord& lesson, Location location) {
    const std::string record = lesson_record_bytes(lesson);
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
        open_aside(aside, lesson_file, location);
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
    // A last record whose last field runs up to the end (or the mark) would
    // take the new record's first field into it: a line end comes between.
    std::string between;
    if (shape.records_end > 0 && shape.records_end == shape.mark) {
        char last = 0;
        files.read_part(shape.records_end - 1, &last, 1, location);
        if (last != '\r' && last != '\n' && last != ',' && last != ' ') between = "\r\n";
    }
    files.write_bytes(between + record, location);
    files.copy_changed(shape.mark, shape.size - shape.mark, location);
    return shape.records_end + between.size() + record.size();
}

std::vector<LessonRecord> recent_lessons(Files& files, const LessonTest& wanted, std::size_t count,
                                         const LessonTest& enough, Location location, std::optional<std::uint64_t> mark,
                                         const LessonNameTest& name_wanted) {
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
    // Without the mark from the lesson end, the records are taken from the
    // end mark near the file's end (or the end): nothing before what is
    // walked is read, so the start costs the same with years of lessons. A
    // Ctrl-Z among the walked lines sends the reading to the file's start.
    if (!mark || *mark > size) mark = tail_mark(files, size, location);
    if (!walk_back(files, *mark, look_back, take, name_wanted, location)) {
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

namespace {
// What the lesson history holds of the file at a time; a record wider than
// that (a hand-made file of long blank runs) widens it.
constexpr std::size_t reader_part = 64 * 1024;
}  // namespace

LessonReader::LessonReader(Files& files, Location open_location)
    : files_(files), size_(files.open_parts(lesson_file, open_location, lesson_file_read_cap)) {}

void LessonReader::fill(std::size_t wanted, Location location) {
    const std::uint64_t read_to = base_ + part_.size();
    if (part_.size() - pos_ >= wanted || read_to >= size_) return;
    part_.erase(0, pos_);
    base_ += pos_;
    pos_ = 0;
    // Read in place behind what is kept: the part's memory is reused.
    const std::size_t kept = part_.size();
    const std::uint64_t to = std::min<std::uint64_t>(size_, base_ + std::max(wanted, reader_part));
    const auto count = static_cast<std::size_t>(to - read_to);
    part_.resize(kept + count);
    std::size_t used = 0;
    while (used < count) {
        std::size_t n = files_.read_part(read_to + used, part_.data() + kept + used, count - used, location);
        if (n == 0) break;
        used += n;
    }
    part_.resize(kept + used);
    if (used < count) size_ = read_to + used;  // the file is shorter than it was
}

bool LessonReader::at_end() {
    fill(1, loc::lesson_fields);
    return pos_ >= part_.size() || part_[pos_] == static_cast<char>(ctrl_z);
}

LessonRecord LessonReader::next(Location location) {
    // A record is read from the part; one that reaches the part's end before
    // the file's is read again from a wider part.
    for (std::size_t wanted = reader_part / 4;; wanted *= 2) {
        fill(wanted, location);
        const bool whole = base_ + part_.size() >= size_;
        FieldReader reader(std::string_view(part_).substr(pos_));
        try {
            LessonRecord r = read_lesson_record(reader, location);
            if (whole || pos_ + reader.position() < part_.size()) {
                pos_ += reader.position();
                return r;
            }
        } catch (const RunError& e) {
            if (whole || e.code != err::read_past_end) throw;
        }
    }
}

std::vector<LessonRecord> read_past_lessons(Files& files, Location location) {
    std::uint64_t size = 0;
    if (!open_parts_if_there(files, lesson_file, size, location)) return {};
    std::vector<LessonRecord> all;
    scan(files, size, [&](std::uint64_t, std::uint64_t, std::string_view bytes) {
        all.push_back(record_of(bytes, location));
    }, location);
    files.close_all(location);
    return all;
}

namespace {
// One part of "h:m:s": one or two digits with blanks around them.
std::optional<int> time_part(std::string_view part) {
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (part.empty() || part.size() > 2) return std::nullopt;
    int value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Characters `first` to `last` (counted from 1) of `text`, shorter where the
// text ends sooner.
std::string_view chars(std::string_view text, std::size_t first, std::size_t last) {
    if (first > text.size()) return {};
    return text.substr(first - 1, last - first + 1);
}

// A field of `width` positions; a wider text is written whole behind "%".
std::string number_field(const std::string& text, std::size_t width) {
    if (text.size() > width) return "%" + text;
    return right_aligned(text, width);
}

// The value rounded to `decimals` (0 or 2) places, halves away from zero;
// no minus sign when it rounds to zero.
std::string rounded_text(float value, int decimals) {
    double scale = decimals == 2 ? 100.0 : 1.0;
    double scaled = std::round(std::fabs(static_cast<double>(value)) * scale);
    char buf[64];
    if (scaled < 1e15) {
        auto units = static_cast<long long>(scaled);
        if (decimals == 2)
            std::snprintf(buf, sizeof buf, "%lld.%02lld", units / 100, units % 100);
        else
            std::snprintf(buf, sizeof buf, "%lld", units);
    } else {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, scaled / scale);
    }
    return (value < 0 && scaled != 0 ? "-" : "") + std::string(buf);
}
}  // namespace

std::string format_lesson_time(std::string_view t) {
    auto first = t.find(':');
    auto second = first == std::string_view::npos ? first : t.find(':', first + 1);
    if (second != std::string_view::npos && t.find(':', second + 1) == std::string_view::npos) {
        auto h = time_part(t.substr(0, first));
        auto m = time_part(t.substr(first + 1, second - first - 1));
        auto s = time_part(t.substr(second + 1));
        if (h && m && s) return two_digits(*h) + ":" + two_digits(*m) + ":" + two_digits(*s);
    }
    std::string shown(chars(t, 1, 3));
    if (t.size() >= 6 && t[5] == ':') {
        shown += "0";
        shown += chars(t, 5, 6);
        shown += "0";
        shown += t.back();
    } else {
        shown += chars(t, 5, 7);
        shown += "00";
    }
    return shown;
}

std::string lesson_line(const LessonRecord& r) {
    std::string line = " ";
    line += fitted(r.lesson_date, 8);
    line += "  ";
    line += fitted(r.lesson_name, 9);
    line += " ";
    line += fitted(format_lesson_time(r.lesson_time), 8);
    line += "      ";
    line += number_field(rounded_text(r.keystrokes, 0), 5);
    line += "     ";
    line += number_field(rounded_text(r.errors, 0), 4);
    line += "     ";
    line += number_field(rounded_text(r.gross_rate, 0), 4);
    line += "     ";
    line += number_field(rounded_text(r.net_rate, 0), 4);
    line += "    ";
    line += number_field(rounded_text(r.error_percent, 2), 5);
    return line;
}

}  // namespace korva
