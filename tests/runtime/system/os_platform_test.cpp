// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/system/os_platform.hpp"
#include "runtime/system/dir_listing.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "runtime/base/cp437.hpp"
#include "runtime/base/error.hpp"
#include "support/headless.hpp"
#include "runtime/terminal/terminal_handoff.hpp"
#include "support/run_error.hpp"
#include "support/temp_folder.hpp"

namespace korva {
namespace {

namespace fs = std::filesystem;
using testing::names_in;
using testing::read_file;
using testing::write_file;

// Path of the running test program, or an empty string when the link cannot be read. readlink
// writes no terminating null, so the string is built from the returned length.
std::string self_exe() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n < 0) return {};
    return std::string(buf, static_cast<std::size_t>(n));
}

// Splits a listing at CR LF and drops the line ends: "a\r\n\r\n" gives "a" and "". A last line
// without its CR LF is not returned but is reported as a failure, since start then stops short of
// the size. A lone CR or LF stays inside its line.
std::vector<std::string> crlf_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(bytes.substr(start, at - start));
    EXPECT_EQ(start, bytes.size()) << "text after the last line end";
    return lines;
}

// Makes a file the system can execute directly: the #! line names the interpreter and the owner
// gets the execute bit. Tests that need a file which cannot start call write_file instead.
void write_script(const fs::path& file, const std::string& body) {
    write_file(file, "#!/bin/sh\n" + body);
    fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

// 2026-03-07 10:30 local time.
std::time_t stamp() {
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 2 mean March 2026. With tm_isdst at
    // -1 mktime works out daylight saving itself; a wrong fixed value could move the hour that the
    // listing prints.
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 10;
    t.tm_min = 30;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Sets both the access and the modification time. The ASSERT leaves only this function, so the
// calling test goes on after a failure here.
void touch(const fs::path& file) {
    struct timespec times[2] = {{stamp(), 0}, {stamp(), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
}

// Gives each test a fresh work folder, which is also the current folder, and a separate folder to
// stand for a disk. The platform under test talks to backend_, whose suspend and resume counters
// show whether the terminal was released and taken back.
class OsPlatformTest : public ::testing::Test {
protected:
    OsPlatformTest()
        : env_({"KORVATEX_DRIVE_A", "KORVATEX_DRIVE_B", "KORVATEX_DRIVE_C", "HOME", "SHELL", "COMSPEC",
                common_block_variable, front_end_variable}),
          work_(folder_.path / "trabajo"),
          disk_(folder_.path / "disco") {
        fs::create_directories(work_);
        fs::create_directories(disk_);
        // The current folder belongs to the whole process. Relative names in commands, such as the
        // target after ">", land in work_, and drive A falls back to this folder when its variable
        // is unset.
        fs::current_path(work_);
        // Values from the environment the tests were started in would redirect drives or look like
        // a hand-over. HOME, SHELL and COMSPEC keep their values here, so a test that depends on
        // them must set them itself.
        for (const char* d : {"KORVATEX_DRIVE_A", "KORVATEX_DRIVE_B", "KORVATEX_DRIVE_C"}) ::unsetenv(d);
        ::unsetenv(common_block_variable);
        ::unsetenv(front_end_variable);
    }

    // A disk with files of known sizes and times, a folder and a hidden file.
    void fill_disk() {
        // The sizes are chosen for the totals line: 1234 + 10 + 5 + 0 = 1249 bytes in 4 files. The
        // hidden file's 3 bytes must not show up in it.
        write_file(disk_ / "NOTAS.TXT", std::string(1234, 'n'));
        write_file(disk_ / "nivel-i.tbc", std::string(10, 'm'));
        write_file(disk_ / "un nombre de archivo muy largo.texto", "12345");
        write_file(disk_ / "año.txt", "");
        write_file(disk_ / ".oculto", "abc");
        fs::create_directory(disk_ / "DOCS");
        // The times are set after everything is created, because writing a file or adding to a
        // folder renews its modification time. The hidden file is left out, as it is not listed.
        for (const char* n : {"NOTAS.TXT", "nivel-i.tbc", "un nombre de archivo muy largo.texto", "año.txt", "DOCS"})
            touch(disk_ / n);
    }

    // The name in file must be the target written in command; the two are not compared. An error
    // from run_command passes through to the test.
    std::vector<std::string> listing(const std::string& command, const std::string& file) {
        platform_.run_command(command, 300_loc);
        return crlf_lines(read_file(work_ / file));
    }

    // Members are built in this order, and it matters: work_ and disk_ are formed from
    // folder_.path, and platform_ is constructed with backend_.
    testing::TempFolder folder_;
    testing::Environment env_;
    fs::path work_, disk_;
    HeadlessBackend backend_;
    OsPlatform platform_{backend_};
};

// ---- dir listings -------------------------------------------------------------

TEST_F(OsPlatformTest, DirListingLayout) {
    fill_disk();
    ::setenv("KORVATEX_DRIVE_A", disk_.c_str(), 1);
    auto lines = listing("dir a: > LISTA.TXT", "LISTA.TXT");
    const std::string when = " 07-03-26  10:30";
    // Entries come sorted without regard to case. A short name takes 12 columns (8 + blank + 3)
    // and the size ends 14 columns later: "1.234" follows 9 blanks. A long name is cut to 22
    // characters, so its line has 22 + 14 + 16 = 52 columns, the widest allowed. The name with ñ
    // is compared in code page bytes, one for each character.
    const std::vector<std::string> entries = {
        std::string("año"_cp) + std::string(6, ' ') + "txt" + std::string(13, ' ') + "0" + when,
        "DOCS" + std::string(8, ' ') + "    <DIR>     " + when,
        "nivel-i  tbc" + std::string(12, ' ') + "10" + when,
        "NOTAS    TXT" + std::string(9, ' ') + "1.234" + when,
        "un nombre de archivo m" + std::string(13, ' ') + "5" + when,
    };
    // Five heading lines, the entries, then the totals and the free space: 5 + 5 + 2 = 12.
    ASSERT_EQ(lines.size(), 5 + entries.size() + 2);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], " El volumen de la unidad A es DISCO");
    EXPECT_EQ(lines[2], " Carpeta: " + fs::canonical(disk_).string());
    EXPECT_EQ(lines[3], " Directorio de A:\\");
    EXPECT_EQ(lines[4], "");
    for (std::size_t k = 0; k < entries.size(); ++k) EXPECT_EQ(lines[5 + k], entries[k]) << "entry " << k;
    EXPECT_EQ(lines[lines.size() - 2], "       4 archivo(s)" + std::string(10, ' ') + "1.249 bytes");
    // The free space depends on the machine, so only its form is checked: a number without leading
    // zeros, with a point before each group of three digits.
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex(" +[1-9][0-9]{0,2}(\\.[0-9]{3})* bytes libres")))
        << lines.back();
    // The number ends in column 34, as the total above it does (19 + 10 + 5), and " bytes libres"
    // adds 13.
    EXPECT_EQ(lines.back().size(), 34u + 13u);
    for (const auto& line : lines) EXPECT_LE(line.size(), 52u) << line;
    EXPECT_EQ(backend_.suspends, 0);  // no shell involved
}

// Letter case, extra blanks, a backslash after the drive and a missing blank before ">" must not
// change the result.
TEST_F(OsPlatformTest, DirCommandForms) {
    write_file(disk_ / "X.TXT", "x");
    ::setenv("KORVATEX_DRIVE_A", disk_.c_str(), 1);
    for (const char* command : {"DIR A: > L1", "  Dir a:>L1", "dir   a:\\  >   L1  ", "dir A: >L1"}) {
        // Removes the previous listing, so a form that writes nothing cannot pass on the old file.
        fs::remove(work_ / "L1");
        auto lines = listing(command, "L1");
        ASSERT_GE(lines.size(), 8u) << command;
        EXPECT_EQ(lines[3], " Directorio de A:\\") << command;
        EXPECT_EQ(lines[5].substr(0, 12), "X        TXT") << command;
    }
}

// Unset, drive A is the current folder and drive C is HOME; KORVATEX_DRIVE_C wins over HOME, as
// the last row shows with HOME at "/". The volume name is the folder's last component in capitals.
TEST_F(OsPlatformTest, DrivesMapToFolders) {
    write_file(disk_ / "DISCO.DAT", "d");
    fs::create_directories(folder_.path / "casa");
    write_file(folder_.path / "casa" / "CASA.DAT", "c");
    write_file(work_ / "AQUI.DAT", "a");
    const std::string casa = (folder_.path / "casa").string();
    const struct {
        const char* command;
        std::vector<std::pair<const char*, std::optional<std::string>>> env;
        std::string volume_line;
        std::string first_entry;
    } cases[] = {
        {"dir a: > L", {}, " El volumen de la unidad A es TRABAJO", "AQUI     DAT"},
        {"dir a: > L", {{"KORVATEX_DRIVE_A", disk_.string()}}, " El volumen de la unidad A es DISCO", "DISCO    DAT"},
        {"dir b: > L", {{"KORVATEX_DRIVE_B", disk_.string()}}, " El volumen de la unidad B es DISCO", "DISCO    DAT"},
        {"dir c: > L", {{"HOME", casa}}, " El volumen de la unidad C es CASA", "CASA     DAT"},
        {"dir c: > L", {{"HOME", "/"}, {"KORVATEX_DRIVE_C", casa}}, " El volumen de la unidad C es CASA",
         "CASA     DAT"},
    };
    for (const auto& c : cases) {
        for (const auto& [name, value] : c.env) testing::Environment::set(name, value);
        auto lines = listing(c.command, "L");
        // Clears the row's variables before any assertion can leave the loop, so they do not carry
        // over into the next row.
        for (const auto& [name, value] : c.env) ::unsetenv(name);
        ASSERT_GE(lines.size(), 8u) << c.command;
        EXPECT_EQ(lines[1], c.volume_line) << c.command;
        // The listing file itself is not there yet while the folder is read.
        EXPECT_EQ(lines[5].substr(0, 12), c.first_entry) << c.command;
        // One entry exactly: 5 heading lines + 1 + 2 closing lines.
        EXPECT_EQ(lines.size(), 8u) << c.command;
        fs::remove(work_ / "L");
    }
}

// An absent drive is no run error: the message becomes the content of the listing file. A drive
// variable set to an empty text makes the drive absent instead of falling back to the current
// folder or HOME. Drive B has no fallback at all.
TEST_F(OsPlatformTest, AbsentDriveSaysSoInTheListing) {
    const std::string absent = "\r\n" + std::string(" Especificación de unidad no válida"_cp) + "\r\n";
    const struct {
        const char* command;
        const char* variable;
        std::optional<std::string> value;
    } cases[] = {
        {"dir b: > L", nullptr, {}},
        {"dir z: > L", nullptr, {}},
        {"dir a: > L", "KORVATEX_DRIVE_A", ""},
        {"dir c: > L", "KORVATEX_DRIVE_C", ""},
        {"dir c: > L", "HOME", std::nullopt},
        {"dir a: > L", "KORVATEX_DRIVE_A", "/no/existe/esta/carpeta"},
    };
    for (const auto& c : cases) {
        // A row with std::nullopt as its value takes the variable away, which is how drive C loses
        // HOME.
        if (c.variable) testing::Environment::set(c.variable, c.value);
        platform_.run_command(c.command, 300_loc);
        if (c.variable) ::unsetenv(c.variable);
        EXPECT_EQ(read_file(work_ / "L"), absent) << c.command << " " << (c.variable ? c.variable : "");
        fs::remove(work_ / "L");
    }
    EXPECT_EQ(backend_.suspends, 0);
}

TEST_F(OsPlatformTest, LongFolderPathIsShortenedToItsEnd) {
    // The 40 letters make the path too long for the line, whatever the temporary folder is called.
    fs::path deep = folder_.path / std::string(40, 'p') / "DISCO2";
    fs::create_directories(deep);
    ::setenv("KORVATEX_DRIVE_A", deep.c_str(), 1);
    auto lines = listing("dir a: > L", "L");
    ASSERT_EQ(lines.size(), 7u);
    // The heading takes 10 columns and the dots 3, which leaves the last 39 characters of the path
    // in a line of 52.
    EXPECT_EQ(lines[2].size(), 52u);
    EXPECT_EQ(lines[2].substr(0, 13), " Carpeta: ...");
    EXPECT_EQ(lines[2].substr(lines[2].size() - 7), "/DISCO2");
    // With no entries the totals follow the blank line directly, at index 5 of 7 lines.
    EXPECT_EQ(lines[5], "       0 archivo(s)" + std::string(14, ' ') + "0 bytes");
}

// A control character becomes one question mark however many bytes it has in UTF-8, so the columns
// stay aligned: "a\nb" gives "a?b" padded to 8. The names start with rising letters, so the sorted
// listing has the order of the table.
TEST_F(OsPlatformTest, ControlCharactersInNamesAreListedAsQuestionMarks) {
    // The folder's own name has a line end too: it shows in the label and the path.
    fs::path odd = folder_.path / "dis\nco";
    fs::create_directories(odd);
    const struct {
        std::string name;
        std::string listed;  // the name area of the entry line
    } cases[] = {
        {"a\nb.txt", "a?b      txt"},
        {"c\rd.txt", "c?d      txt"},
        {"e\x1b[2J.txt", "e?[2J    txt"},
        {"f\x1a.txt", "f?       txt"},  // Ctrl-Z would end the listing file when read back
        {"g\x7f.txt", "g?       txt"},
        {"h\xe2\x97\x99.txt", "h?       txt"},  // the glyph of code 10
        {"i\xc2\x85.txt", "i?       txt"},      // a C1 control
    };
    for (const auto& c : cases) write_file(odd / c.name, "");
    ::setenv("KORVATEX_DRIVE_A", odd.c_str(), 1);
    auto lines = listing("dir a: > L", "L");
    ASSERT_EQ(lines.size(), 5 + std::size(cases) + 2) << "one line for each file";
    EXPECT_EQ(lines[1], " El volumen de la unidad A es DIS?CO");
    EXPECT_EQ(lines[2].substr(lines[2].size() - 7), "/dis?co");
    for (std::size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(lines[5 + k].substr(0, 12), cases[k].listed) << "entry " << k;
    // crlf_lines splits only at CR LF, so a lone line feed left in a name would not change the
    // number of lines. This look at the single bytes finds it.
    for (const auto& line : lines)
        for (unsigned char ch : line) EXPECT_TRUE(ch >= 0x20 && ch != 0x7F) << int(ch) << " in " << line;
}

TEST_F(OsPlatformTest, FailingToWriteTheListingIsARunError) {
    ::setenv("KORVATEX_DRIVE_A", disk_.c_str(), 1);
    try {
        // The folder nohay does not exist, so the target cannot be created. The location given
        // here must come back in the error.
        platform_.run_command("dir a: > nohay/L", 412_loc);
        FAIL() << "no error";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code, err::file_not_found);
        EXPECT_EQ(e.location, 412_loc);
    }
}

// ---- commands and the shell -----------------------------------------------------

TEST_F(OsPlatformTest, InteractiveShellIsComspecElseShell) {
    // An empty command asks for the interactive shell. Each script writes its own name and its
    // argument count, so the marker shows which one ran and that it got no arguments. An empty
    // COMSPEC counts as unset.
    const fs::path one = folder_.path / "uno.sh", two = folder_.path / "dos.sh";
    const fs::path marker = folder_.path / "marca";
    write_script(one, "echo \"uno $#\" > '" + marker.string() + "'\n");
    write_script(two, "echo \"dos $#\" > '" + marker.string() + "'\n");
    const struct {
        std::optional<std::string> comspec, shell;
        std::string ran;
    } cases[] = {
        {std::nullopt, one.string(), "uno 0\n"},
        {two.string(), one.string(), "dos 0\n"},
        {"", two.string(), "dos 0\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Two rows in a row expect the same text; without this removal the last one could pass on
        // the marker of the row before.
        fs::remove(marker);
        testing::Environment::set("COMSPEC", c.comspec);
        testing::Environment::set("SHELL", c.shell);
        platform_.run_command("", 20_loc);
        ++n;
        EXPECT_EQ(read_file(marker), c.ran);
        EXPECT_EQ(backend_.suspends, n);
        EXPECT_EQ(backend_.resumes, n);
    }
}

TEST_F(OsPlatformTest, ShellThatCannotStartIsARunErrorAndTheTerminalComesBack) {
    const fs::path plain = folder_.path / "plano.sh";
    write_file(plain, "echo nada\n");  // not executable
    const struct {
        std::string shell;
        int code;
    } cases[] = {
        {(folder_.path / "no-existe").string(), err::file_not_found},
        {plain.string(), err::access_denied},
    };
    ::unsetenv("COMSPEC");
    int n = 0;
    for (const auto& c : cases) {
        ::setenv("SHELL", c.shell.c_str(), 1);
        try {
            platform_.run_command("", 21_loc);
            // ADD_FAILURE does not leave the test, so the remaining row still runs and n keeps in
            // step with the counters.
            ADD_FAILURE() << c.shell << ": no error";
        } catch (const RunError& e) {
            EXPECT_EQ(e.code, c.code) << c.shell;
            EXPECT_EQ(e.location, 21_loc);
        }
        ++n;
        // The terminal is released before the shell is tried, so the error path has to resume it
        // once as well. The counters add up over the rows.
        EXPECT_EQ(backend_.suspends, n);
        EXPECT_EQ(backend_.resumes, n);
    }
}

// A signal handler may portably write only a volatile sig_atomic_t or a lock-free atomic.
volatile std::sig_atomic_t interrupts_seen = 0;
void note_signal(int) { interrupts_seen = interrupts_seen + 1; }

TEST_F(OsPlatformTest, CommandRunsThroughShWhileInterruptsAreIgnored) {
    // The handler makes the difference visible: a signal that is ignored leaves the counter at 0,
    // while one that is caught raises it. $PPID in the command is this test program, the parent of
    // the shell.
    struct sigaction mine {}, before{}, after{};
    mine.sa_handler = note_signal;
    sigemptyset(&mine.sa_mask);
    interrupts_seen = 0;
    ::sigaction(SIGINT, &mine, &before);
    // The command interrupts its parent (this program): it must survive, and
    // the command must go on to the end.
    platform_.run_command(std::string("kill -INT $PPID; echo año > salida.txt"_cp), 30_loc);
    ::sigaction(SIGINT, &before, &after);
    // The second sigaction call both restores the old action and reports the current one, which
    // must be the handler set above: run_command has to put it back.
    EXPECT_EQ(after.sa_handler, note_signal);
    EXPECT_EQ(interrupts_seen, 0);
    EXPECT_EQ(read_file(work_ / "salida.txt"), "año\n");  // UTF-8 for the system
    EXPECT_EQ(backend_.suspends, 1);
    EXPECT_EQ(backend_.resumes, 1);
}

// Records how Ctrl-C and Ctrl-\ would be handled at the moment the terminal
// leaves raw mode and at the moment it is back in it.
class SignalProbe : public HeadlessBackend {
public:
    // The base class runs first, so its counters still work, and then the signal actions are
    // recorded.
    void suspend(bool keep) override {
        HeadlessBackend::suspend(keep);
        at_suspend = dispositions();
    }
    void resume() override {
        HeadlessBackend::resume();
        at_resume = dispositions();
    }
    // A null new action makes sigaction report without changing anything. The order is SIGINT,
    // then SIGQUIT, the same as in the expected lists.
    static std::vector<void (*)(int)> dispositions() {
        std::vector<void (*)(int)> out;
        for (int sig : {SIGINT, SIGQUIT}) {
            struct sigaction now {};
            ::sigaction(sig, nullptr, &now);
            out.push_back(now.sa_handler);
        }
        return out;
    }
    // Both stay empty until the terminal is suspended or resumed, so comparing them with two
    // expected entries also proves that the call took place.
    std::vector<void (*)(int)> at_suspend, at_resume;
};

// In line mode these keys are signals: the program ignores them from before
// the terminal leaves raw mode until after it is back, on every path.
TEST_F(OsPlatformTest, InterruptsAreIgnoredWhileTheTerminalIsInLineMode) {
    struct sigaction mine {}, old_int{}, old_quit{};
    mine.sa_handler = note_signal;
    sigemptyset(&mine.sa_mask);
    ::sigaction(SIGINT, &mine, &old_int);
    ::sigaction(SIGQUIT, &mine, &old_quit);
    const std::vector<void (*)(int)> ignored = {SIG_IGN, SIG_IGN};
    const std::vector<void (*)(int)> ours = {note_signal, note_signal};
    ::unsetenv("COMSPEC");
    ::setenv("SHELL", "/bin/true", 1);
    // Covers both ways of starting a child: a command given as text, and the interactive shell,
    // here /bin/true because it ends at once.
    for (const char* command : {"true", ""}) {
        SCOPED_TRACE(*command ? "a command" : "the shell");
        // A new probe for each round keeps the records of the first from standing in for the
        // second.
        SignalProbe probe;
        OsPlatform platform(probe);
        platform.run_command(command, 31_loc);
        EXPECT_EQ(probe.at_suspend, ignored);
        EXPECT_EQ(probe.at_resume, ignored);
        EXPECT_EQ(SignalProbe::dispositions(), ours);
    }
    // A shell that cannot start: the same order on the way back.
    ::setenv("SHELL", (folder_.path / "no-existe").c_str(), 1);
    SignalProbe probe;
    OsPlatform platform(probe);
    // The error leaves run_command as an exception, so the handlers must be restored on that path
    // too, after the terminal has been resumed.
    EXPECT_THROW(platform.run_command("", 32_loc), RunError);
    EXPECT_EQ(probe.at_resume, ignored);
    EXPECT_EQ(SignalProbe::dispositions(), ours);
    ::sigaction(SIGINT, &old_int, nullptr);
    ::sigaction(SIGQUIT, &old_quit, nullptr);
}

// The command starts as a program started from a shell would: Ctrl-C and
// Ctrl-\ with their default action, nothing blocked, even though the program
// catches signals of its own and blocks none.
TEST_F(OsPlatformTest, TheCommandStartsWithDefaultSignalsAndNoneBlocked) {
    struct sigaction mine {}, old_usr1{}, old_int{};
    mine.sa_handler = note_signal;
    sigemptyset(&mine.sa_mask);
    ::sigaction(SIGUSR1, &mine, &old_usr1);
    ::sigaction(SIGINT, &mine, &old_int);
    // Here /proc/self is the grep process, which shows what it inherited. Exec resets caught
    // signals to their default, but ignored signals and the blocked mask survive it, so the
    // ignoring done around a command must be undone in the child.
    platform_.run_command("grep -E '^Sig(Blk|Ign)' /proc/self/status > senales.txt", 33_loc);
    ::sigaction(SIGUSR1, &old_usr1, nullptr);
    ::sigaction(SIGINT, &old_int, nullptr);
    std::string status = read_file(work_ / "senales.txt");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(status, m, std::regex("SigBlk:\\s*([0-9a-f]+)"))) << status;
    EXPECT_EQ(std::stoull(m[1], nullptr, 16), 0u) << status;
    ASSERT_TRUE(std::regex_search(status, m, std::regex("SigIgn:\\s*([0-9a-f]+)"))) << status;
    unsigned long long ignored = std::stoull(m[1], nullptr, 16);
    // Signal n is bit n - 1 of the mask: SIGINT, 2 on Linux, is 0x2 and SIGQUIT, 3, is 0x4. Other
    // bits are not checked, as they may come from whoever started the tests.
    EXPECT_EQ(ignored & (1ull << (SIGINT - 1)), 0u) << status;
    EXPECT_EQ(ignored & (1ull << (SIGQUIT - 1)), 0u) << status;
}

// ---- hand-over -----------------------------------------------------------------

TEST_F(OsPlatformTest, HandOverToAMissingModuleKeepsTheTerminal) {
    // A missing module is noticed before the terminal is released, so both counters stay at 0,
    // unlike a module that exists but cannot start.
    try {
        platform_.hand_over("nivel-i.tbc", {1, 2, 3}, 910_loc);
        FAIL() << "returned";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code, err::file_not_found);
        EXPECT_EQ(e.location, 910_loc);
    }
    EXPECT_EQ(backend_.suspends, 0);
    EXPECT_EQ(backend_.resumes, 0);
    EXPECT_EQ(std::getenv(common_block_variable), nullptr);
}

TEST_F(OsPlatformTest, HandOverThatCannotStartTakesTheTerminalBack) {
    write_file(work_ / "texto.tbc", "no es un programa\n");  // not executable
    // The file may be executed but has neither a #! line nor a program header, so exec itself
    // refuses it. The length 11 counts the 4 control bytes and the 7 characters of " basura".
    write_file(work_ / "basura.tbc", std::string("\x01\x02\x03\x04 basura", 11));
    fs::permissions(work_ / "basura.tbc", fs::perms::owner_all);
    const struct {
        const char* module;
        int code;
    } cases[] = {{"texto.tbc", err::access_denied}, {"basura.tbc", err::other_failure}};
    int n = 0;
    for (const auto& c : cases) {
        try {
            platform_.hand_over(c.module, {1, 2, 3}, 911_loc);
            ADD_FAILURE() << c.module << " returned";
        } catch (const RunError& e) {
            EXPECT_EQ(e.code, c.code) << c.module;
            EXPECT_EQ(e.location, 911_loc);
        }
        ++n;
        EXPECT_EQ(backend_.suspends, n);
        EXPECT_EQ(backend_.resumes, n);
        // The variables meant for the next program must be gone after a failed start, or a command
        // run later would inherit them.
        EXPECT_EQ(std::getenv(common_block_variable), nullptr);
        EXPECT_EQ(std::getenv(front_end_variable), nullptr);
    }
}

// Waits again when a signal interrupts the wait. A child ended by a signal gives -1, which matches
// none of the exit codes the tests expect.
int wait_exit_code(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(OsPlatformTest, HandOverReplacesTheProgramAndPassesTheCommonBlock) {
    write_script(work_ / "modulo.sh",
                 "printf '%s\\n%s\\n' \"$KORVATEX_COMMON\" \"$KORVATEX_FRONT_END\" > entorno.txt\n");
    // A successful hand-over replaces the calling process, so it runs in a child, and the parent
    // checks what the module wrote.
    pid_t pid = ::fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        HeadlessBackend backend;
        OsPlatform platform(backend);
        // No exception may leave the child, or it would go on as a second copy of the test run.
        // _exit ends it without running destructors for the fixture, which still belongs to the
        // parent; code 2 means that hand_over came back.
        try {
            platform.hand_over("modulo.sh", {1, 2.5f, -3}, 5_loc);
        } catch (...) {
        }
        ::_exit(2);
    }
    ASSERT_EQ(wait_exit_code(pid), 0);
    // The front end passed to the module is the path of the calling program itself, here the test
    // binary.
    EXPECT_EQ(read_file(work_ / "entorno.txt"), "1 2.5 -3\n" + self_exe() + "\n");
}

TEST_F(OsPlatformTest, HandBackStartsTheFrontEndWithTheBlockOrSaysWhyNot) {
    write_script(work_ / "korvatex.sh", "printf '%s\\n' \"$KORVATEX_COMMON\" > entorno.txt\n");
    const std::string front_end = (work_ / "korvatex.sh").string();
    pid_t pid = ::fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        HeadlessBackend backend;
        OsPlatform platform(backend);
        (void)platform.hand_back(front_end, {555, 2, 60});
        ::_exit(2);
    }
    ASSERT_EQ(wait_exit_code(pid), 0);
    EXPECT_EQ(read_file(work_ / "entorno.txt"), "555 2 60\n");

    // hand_back reports a failed start as an errno value rather than a RunError. The counter below
    // starts from 0 because the child used a backend of its own.
    EXPECT_EQ(platform_.hand_back((work_ / "no-existe").string(), {555, 1, 0}), ENOENT);
    EXPECT_EQ(backend_.suspends, 1) << "the terminal was handed over before the attempt";
}

// A backend that hands on a given text and notes, in a file, the program it
// was for.
class HandingBackend : public HeadlessBackend {
public:
    explicit HandingBackend(std::filesystem::path note) : note_(std::move(note)) {}
    // Releases the terminal as suspend does and returns the text for the next program. The program
    // name goes to a file because this object disappears when exec succeeds.
    std::string hand_off(const std::string& program) override {
        suspend(false);
        std::FILE* f = std::fopen(note_.c_str(), "w");
        if (f != nullptr) {
            std::fputs(program.c_str(), f);
            std::fclose(f);
        }
        return "1 2 3 keys%41";
    }

private:
    std::filesystem::path note_;
};

// The terminal's hand-over text goes into the next program's environment,
// made for its path with links resolved; a failed exec takes the terminal
// back and leaves no such text behind.
TEST_F(OsPlatformTest, TheTerminalIsHandedToTheNextProgramInItsEnvironment) {
    write_script(work_ / "modulo-real.sh", "printf '%s\\n' \"$KORVATEX_TERMINAL\" > entorno.txt\n");
    // A relative link target is resolved from the folder of the link, so this points to the script
    // beside it.
    std::filesystem::create_symlink("modulo-real.sh", work_ / "modulo.sh");
    pid_t pid = ::fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        HandingBackend backend(work_ / "programa.txt");
        // The second argument is the path to execute. Coming back at all is a failure: the child
        // then exits with 2 for an error value and 3 for a 0, while the script ends with 0.
        int e = exec_handing_over(backend, "./modulo.sh", "modulo.sh");
        ::_exit(e == 0 ? 3 : 2);
    }
    ASSERT_EQ(wait_exit_code(pid), 0);
    EXPECT_EQ(read_file(work_ / "entorno.txt"), "1 2 3 keys%41\n");
    EXPECT_EQ(read_file(work_ / "programa.txt"), std::filesystem::canonical(work_ / "modulo-real.sh").string());

    HandingBackend backend(work_ / "otro.txt");
    // The fixture's own list of variables does not include this one.
    testing::Environment env({terminal_handoff_variable});
    EXPECT_EQ(exec_handing_over(backend, (work_ / "no-existe").string(), "no-existe"), ENOENT);
    EXPECT_EQ(backend.suspends, 1);
    EXPECT_EQ(backend.resumes, 1) << "the terminal taken back";
    EXPECT_EQ(std::getenv(terminal_handoff_variable), nullptr);
}

// ---- the common block -------------------------------------------------------------

TEST(TakeCommonBlock, ParsesThreeNumbersAndRemovesTheVariable) {
    // Text that is not three finite numbers gives a block of zeros, the same as an unset variable;
    // no part of it is kept, so "1 2" does not yield a marker of 1.
    testing::Environment env({common_block_variable});
    const struct {
        std::optional<std::string> text;
        float marker, level, parameter;
    } cases[] = {
        {"1 2 3", 1, 2, 3},
        {"555 2.5 -1", 555, 2.5f, -1},
        {"  7 8 9 ", 7, 8, 9},
        {"0.333333343 1e3 0", 0.333333343f, 1000, 0},
        {std::nullopt, 0, 0, 0},
        {"", 0, 0, 0},
        {"1 2", 0, 0, 0},
        {"1 2 x", 0, 0, 0},
        {"a b c", 0, 0, 0},
        {"1 2 3 4", 0, 0, 0},
        {"1 2 nan", 0, 0, 0},
        {"1 1e99 3", 0, 0, 0},
    };
    for (const auto& c : cases) {
        testing::Environment::set(common_block_variable, c.text);
        CommonBlock block = take_common_block();
        std::string label = c.text.value_or("(unset)");
        EXPECT_EQ(block.entry_marker, c.marker) << label;
        EXPECT_EQ(block.exercise_level, c.level) << label;
        EXPECT_EQ(block.level_parameter, c.parameter) << label;
        // The variable is removed even when its text was refused, so programs started later do not
        // inherit it.
        EXPECT_EQ(std::getenv(common_block_variable), nullptr) << label;
    }
}

// ---- the stand-in exercise module ------------------------------------------------

TEST_F(OsPlatformTest, TestModuleRecordsAndHandsBack) {
    const fs::path module = fs::path(self_exe()).parent_path() / "test_module";
    if (!fs::exists(module)) GTEST_SKIP() << "no test_module next to the tests";
    // The same program is copied under two names because its record includes the name it was
    // started with.
    fs::copy_file(module, work_ / "nivel-i.tbc");
    fs::copy_file(module, work_ / "nivel-ii.tbc");
    const fs::path front = work_ / "frente.sh";
    write_script(front, "printf '%s|%s\\n' \"$KORVATEX_COMMON\" \"$0\" >> frente.txt\n");
    const struct {
        const char* name;
        const char* common;
        bool front_end;
        int exit_code;
    } cases[] = {
        {"nivel-i.tbc", "1 2 3", true, 0},
        {"nivel-ii.tbc", "1 4.5 7", true, 0},
        {"nivel-ii.tbc", "9 9 9", false, 3},
    };
    for (const auto& c : cases) {
        std::string common = std::string("KORVATEX_COMMON=") + c.common;
        std::string front_end = "KORVATEX_FRONT_END=" + front.string();
        std::string record = "KORVATEX_TEST_RECORD=registro.txt";
        // The array points into the strings above, which must stay alive and unchanged until
        // execve. The module gets just these variables and nothing from the test's own
        // environment.
        std::vector<char*> envp = {common.data(), record.data()};
        if (c.front_end) envp.push_back(front_end.data());
        // execve finds the end of the list by this null pointer.
        envp.push_back(nullptr);
        std::string path = "./" + std::string(c.name);
        char* argv[] = {const_cast<char*>(c.name), nullptr};
        pid_t pid = ::fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            ::execve(path.c_str(), argv, envp.data());
            ::_exit(99);
        }
        // The child exits with 99 if the module cannot be started, which no row expects. Without a
        // front end the module must end with 3.
        EXPECT_EQ(wait_exit_code(pid), c.exit_code) << c.name;
    }
    EXPECT_EQ(read_file(work_ / "registro.txt"),
              "1 2 3\tnivel-i.tbc\n1 4.5 7\tnivel-ii.tbc\n9 9 9\tnivel-ii.tbc\n");
    // The module hands back 555 as the first number and leaves the other two as they came: "1 4.5
    // 7" becomes "555 4.5 7". The third run had no front end, so it adds no line here although it
    // is in the record.
    EXPECT_EQ(read_file(work_ / "frente.txt"), "555 2 3|" + front.string() + "\n555 4.5 7|" + front.string() + "\n");
}

}  // namespace
}  // namespace korva
