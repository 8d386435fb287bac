/*
 * Runs a command line for the program, writes a DOS-style listing of a folder, or replaces the
 * process with a module from the current folder. A command is first tried as a "dir X: > FILE"
 * request, which is answered in-process: the drive letter becomes a folder, the folder becomes
 * lines, and the lines go to the file. Anything else is a forked child that runs while the backend
 * is suspended, and the parent waits for it. The hand-over forks nothing: it leaves three numbers
 * and this program's own path in the environment, then execs. The reading side takes the numbers
 * out of the environment once.
 */
#include "runtime/os_platform.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "runtime/cp437.hpp"
#include "runtime/error.hpp"
#include "runtime/files.hpp"

namespace korva {

namespace {

// The widest entry line: a 22-character name, 14 for the size and 16 for date and time. The folder
// line is cut to the same width.
constexpr std::size_t listing_width = 52;

// Changes a to z only, whatever the locale, so code page 437 letters above 127 pass through
// unchanged.
char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string trim(std::string_view text) {
    auto begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    auto end = text.find_last_not_of(' ');
    return std::string(text.substr(begin, end - begin + 1));
}

// "dir X: > FILE" (any case, the blanks optional, "X:\" accepted): the drive
// letter and the file name, or nothing when the command has another form.
struct DirCommand {
    // Upper case, A to Z, once parse_dir_command has succeeded.
    char drive;
    std::string file;
};

bool parse_dir_command(std::string_view command, DirCommand& out) {
    std::string text = trim(command);
    if (text.size() < 4) return false;
    if (ascii_upper(text[0]) != 'D' || ascii_upper(text[1]) != 'I' || ascii_upper(text[2]) != 'R') return false;
    std::size_t i = 3;
    if (text[i] != ' ') return false;
    while (i < text.size() && text[i] == ' ') ++i;
    // Both the letter and the colon must exist before text[i + 1] is read.
    if (i + 1 >= text.size()) return false;
    char drive = ascii_upper(text[i]);
    if (drive < 'A' || drive > 'Z' || text[i + 1] != ':') return false;
    i += 2;
    if (i < text.size() && text[i] == '\\') ++i;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size() || text[i] != '>') return false;
    std::string file = trim(std::string_view(text).substr(i + 1));
    if (file.empty()) return false;
    out = {drive, file};
    return true;
}

// 1234567 -> "1.234.567", as Spanish DOS groups thousands.
std::string grouped(unsigned long long value) {
    std::string digits = std::to_string(value);
    std::string out;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        // A dot goes in when the digits still to come are a multiple of three: with 7 digits that
        // is at k = 1 and k = 4. k > 0 keeps "123456" from starting with a dot.
        if (k > 0 && (digits.size() - k) % 3 == 0) out += '.';
        out += digits[k];
    }
    return out;
}

// Pads on the left only; a text already wider than the column is returned whole and pushes what
// follows to the right.
std::string right(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string left(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// A name that DOS could hold: up to 8 characters, optionally a dot and up to
// 3 more, no blanks.
bool fits_8_3(const std::string& name, std::string& base, std::string& ext) {
    if (name.empty() || name.find(' ') != std::string::npos) return false;
    auto dot = name.find('.');
    // Without a dot, `dot` is npos and substr takes the whole name. A second dot is refused below,
    // so "a.tar.gz" is shown as a long name.
    base = name.substr(0, dot);
    ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (dot != std::string::npos && ext.find('.') != std::string::npos) return false;
    return !base.empty() && base.size() <= 8 && ext.size() <= 3;
}

struct Entry {
    std::string name;  // code page 437
    bool directory;
    unsigned long long size;
    std::time_t modified;
};

std::string entry_line(const Entry& e) {
    // Name columns (12, or up to 22 for a name DOS could not hold), the size
    // right-aligned in 14, then date and time: at most 52 characters.
    std::string base, ext, name_area;
    if (fits_8_3(e.name, base, ext))
        name_area = left(base, 8) + " " + left(ext, 3);
    else
        name_area = left(e.name.substr(0, 22), 12);
    // The <DIR> text is already 14 wide. A size is padded to 13 and gets one more blank, which
    // keeps it apart from the name; a grouped size of 14 characters fills the column without it.
    std::string size_area = e.directory ? std::string("    <DIR>     ") : right(grouped(e.size), 13);
    if (size_area.size() < 14) size_area.insert(0, 1, ' ');
    std::tm local{};
    localtime_r(&e.modified, &local);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, " %02d-%02d-%02d  %02d:%02d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year % 100, local.tm_hour, local.tm_min);
    return name_area + size_area + stamp;
}

// Keeps the end of a long path, which names the folder itself.
std::string fitted_path(const std::string& prefix, const std::string& path) {
    if (prefix.size() + path.size() <= listing_width) return prefix + path;
    // With the 10-character prefix " Carpeta: ", 39 characters of the path remain after the dots.
    // The path is longer than 42 here, so the subtraction in substr cannot wrap.
    std::size_t room = listing_width - prefix.size() - 3;
    return prefix + "..." + path.substr(path.size() - room);
}

void write_lines(const std::string& file, const std::vector<std::string>& lines, int location) {
    Files out;
    out.open_write(file, location);
    for (const auto& line : lines) out.write_text_item(line, location);
    out.close_all(location);
}

// Restores the terminal to the program however the command ended.
class Suspended {
public:
    explicit Suspended(Backend& backend) : backend_(backend) { backend_.suspend(true); }
    ~Suspended() { backend_.resume(); }
    // A copy would resume the backend a second time.
    Suspended(const Suspended&) = delete;
    Suspended& operator=(const Suspended&) = delete;

private:
    Backend& backend_;
};

// Runs a program with the terminal and waits for it. Ctrl-C and Ctrl-\ belong
// to the child meanwhile, so the parent ignores them. A program that cannot be
// started reports its errno through a pipe that closes by itself on a
// successful exec; that errno is raised.
void run_child(const std::string& file, const std::vector<std::string>& args, bool search_path, int location) {
    // The pointers refer to the strings in `args`, which must stay unchanged until the exec; execv
    // needs the closing null.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) == -1) raise_errno(errno, location);

    // Ignored before the fork, so there is no moment when the child runs and Ctrl-C would still
    // end the parent.
    struct sigaction ignore {}, old_int{}, old_quit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &old_int);
    ::sigaction(SIGQUIT, &ignore, &old_quit);
    auto restore_signals = [&] {
        ::sigaction(SIGINT, &old_int, nullptr);
        ::sigaction(SIGQUIT, &old_quit, nullptr);
    };

    // Text still in stdio buffers must appear before the command's own output.
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == -1) {
        // Saved first, because the calls that clean up may change errno.
        int e = errno;
        restore_signals();
        ::close(report[0]);
        ::close(report[1]);
        raise_errno(e, location);
    }
    if (pid == 0) {
        // An ignored signal stays ignored across exec, so without this reset Ctrl-C would not stop
        // the command.
        struct sigaction deflt {};
        deflt.sa_handler = SIG_DFL;
        sigemptyset(&deflt.sa_mask);
        ::sigaction(SIGINT, &deflt, nullptr);
        ::sigaction(SIGQUIT, &deflt, nullptr);
        ::close(report[0]);
        if (search_path)
            ::execvp(file.c_str(), argv.data());
        else
            ::execv(file.c_str(), argv.data());
        int e = errno;
        [[maybe_unused]] auto n = ::write(report[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(report[1]);
    // The parent's write end has to be closed by now, or the read would never meet end of file. It
    // then blocks until the exec: success gives 0 bytes, failure gives one whole int.
    int exec_errno = 0;
    ssize_t got;
    do got = ::read(report[0], &exec_errno, sizeof exec_errno);
    while (got == -1 && errno == EINTR);
    ::close(report[0]);
    int status;
    // Also reaps a child whose exec failed, before its errno is raised below. The exit status is
    // collected but not used.
    while (::waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
    restore_signals();
    if (got == static_cast<ssize_t>(sizeof exec_errno)) raise_errno(exec_errno, location);
}

std::string interactive_shell() {
    // A variable that is set but empty counts as unset.
    for (const char* variable : {"COMSPEC", "SHELL"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "/bin/sh";
}

}  // namespace

std::string drive_folder(char drive) {
    drive = ascii_upper(drive);
    if (drive < 'A' || drive > 'Z') return {};
    std::string variable = std::string("KORVATEX_DRIVE_") + drive;
    // The mapping is looked up before the built-in drives, so it can also replace A: and C:.
    if (const char* mapped = std::getenv(variable.c_str())) return mapped;
    if (drive == 'A') {
        char cwd[PATH_MAX];
        return ::getcwd(cwd, sizeof cwd) ? cwd : ".";
    }
    if (drive == 'C') {
        const char* home = std::getenv("HOME");
        return home ? home : "";
    }
    return {};
}

std::vector<std::string> drive_listing(char drive) {
    drive = ascii_upper(drive);
    const std::vector<std::string> absent = {"", std::string(" Especificación de unidad no válida"_cp)};
    std::string folder = drive_folder(drive);
    if (folder.empty()) return absent;
    char resolved[PATH_MAX];
    // Resolves links and relative parts such as ".", so the last component is a real folder name
    // that can serve as the volume label.
    if (!::realpath(folder.c_str(), resolved)) return absent;
    std::string real = resolved;
    DIR* dir = ::opendir(real.c_str());
    if (!dir) return absent;

    // Hidden names (a leading dot) are left out, as DOS leaves out hidden
    // files; this also covers "." and "..", since a drive is shown as a root.
    std::vector<Entry> entries;
    while (dirent* d = ::readdir(dir)) {
        std::string name = d->d_name;
        if (name.empty() || name[0] == '.') continue;
        struct stat st;
        // Flag 0 follows symbolic links: a link is listed with the type, size and date of its
        // target, and a dangling one is skipped.
        if (::fstatat(::dirfd(dir), d->d_name, &st, 0) == -1) continue;
        bool directory = S_ISDIR(st.st_mode);
        if (!directory && !S_ISREG(st.st_mode)) continue;
        entries.push_back({utf8_to_cp437(name), directory, static_cast<unsigned long long>(st.st_size), st.st_mtime});
    }
    ::closedir(dir);
    // Ignores ASCII case; names that differ only in case fall back to their bytes, so "README"
    // comes before "Readme" whatever order readdir gave.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        std::string ua = a.name, ub = b.name;
        std::transform(ua.begin(), ua.end(), ua.begin(), ascii_upper);
        std::transform(ub.begin(), ub.end(), ub.begin(), ascii_upper);
        return ua != ub ? ua < ub : a.name < b.name;
    });

    // For the root folder "/" nothing follows the last slash, so the label is empty and the "no
    // tiene etiqueta" line is used.
    std::string label = utf8_to_cp437(real.substr(real.rfind('/') + 1));
    std::transform(label.begin(), label.end(), label.begin(), ascii_upper);
    label = label.substr(0, 11);
    std::string letter(1, drive);

    std::vector<std::string> lines;
    lines.push_back("");
    lines.push_back(label.empty() ? " El volumen de la unidad " + letter + " no tiene etiqueta"
                                  : " El volumen de la unidad " + letter + " es " + label);
    lines.push_back(fitted_path(" Carpeta: ", utf8_to_cp437(real)));
    lines.push_back(" Directorio de " + letter + ":\\");
    lines.push_back("");
    unsigned long long files = 0, bytes = 0;
    for (const auto& e : entries) {
        lines.push_back(entry_line(e));
        if (!e.directory) ++files, bytes += e.size;
    }
    struct statvfs fs;
    // Stays 0 when statvfs fails. The factors are widened before multiplying so the product is not
    // computed in a narrower type.
    unsigned long long free_bytes = 0;
    if (::statvfs(real.c_str(), &fs) == 0)
        free_bytes = static_cast<unsigned long long>(fs.f_bavail) * static_cast<unsigned long long>(fs.f_frsize);
    // 8 + 11 + 15 characters make 34, the width used for the free space below, so both byte counts
    // end in the same column.
    lines.push_back(right(std::to_string(files), 8) + " archivo(s)" + right(grouped(bytes), 15) + " bytes");
    lines.push_back(right(grouped(free_bytes), 34) + " bytes libres");
    return lines;
}

void OsPlatform::run_command(std::string_view command, int location) {
    DirCommand dir;
    if (parse_dir_command(command, dir)) {
        // The listing is complete before write_lines opens the file, so a new file in the listed
        // folder does not appear in its own listing.
        write_lines(dir.file, drive_listing(dir.drive), location);
        return;
    }
    // A command of blanks only also opens the interactive shell. A shell name without a slash is
    // searched for in PATH.
    if (trim(command).empty()) {
        std::string shell = interactive_shell();
        Suspended held(backend_);
        run_child(shell, {shell}, shell.find('/') == std::string::npos, location);
        return;
    }
    Suspended held(backend_);
    // Only a failure to start /bin/sh itself is raised; a command the shell cannot find just ends
    // with a status nobody reads.
    run_child("/bin/sh", {"/bin/sh", "-c", cp437_to_utf8(command)}, false, location);
}

void OsPlatform::hand_over(std::string_view module, const CommonBlock& common, int location) {
    const std::string name = cp437_to_utf8(module);
    const std::string path = "./" + name;
    struct stat st;
    // Checked first, so a missing module is raised before the environment or the terminal is
    // touched.
    if (::stat(path.c_str(), &st) == -1) raise_errno(errno, location);

    char self[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n == -1) raise_errno(errno, location);
    // readlink adds no terminator; the size passed to it leaves room for this one.
    self[n] = '\0';
    char numbers[96];
    // Nine significant digits bring back each float exactly; 1, 2.5 and 0 become "1 2.5 0".
    std::snprintf(numbers, sizeof numbers, "%.9g %.9g %.9g", static_cast<double>(common.entry_marker),
                  static_cast<double>(common.exercise_level), static_cast<double>(common.level_parameter));
    if (::setenv(common_block_variable, numbers, 1) == -1 || ::setenv(front_end_variable, self, 1) == -1) {
        int e = errno;
        ::unsetenv(common_block_variable);
        raise_errno(e, location);
    }

    backend_.suspend(false);
    std::fflush(nullptr);
    char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
    ::execv(path.c_str(), argv);
    // Still here: the module could not be started. The program carries on,
    // without leaving the hand-over contract in the environment.
    int e = errno;
    ::unsetenv(common_block_variable);
    ::unsetenv(front_end_variable);
    backend_.resume();
    raise_errno(e, location);
}

// All or nothing: "1 2.5 0" fills the block, while "1 2", a non-finite value or trailing text
// leaves it as constructed. The variable is removed in every case, so later children do not
// inherit it and a second call finds nothing.
CommonBlock take_common_block() {
    CommonBlock block;
    const char* text = std::getenv(common_block_variable);
    if (text) {
        float values[3];
        const char* p = text;
        bool ok = true;
        for (float& v : values) {
            char* end = nullptr;
            v = static_cast<float>(std::strtod(p, &end));
            // strtod leaves `end` at `p` when it finds no number, which is also how a missing
            // value shows.
            if (end == p || !std::isfinite(v)) {
                ok = false;
                break;
            }
            p = end;
        }
        while (ok && *p == ' ') ++p;
        if (ok && *p == '\0') block = {values[0], values[1], values[2]};
    }
    ::unsetenv(common_block_variable);
    return block;
}

}  // namespace korva
