// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/system/os_platform.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/base/cp437.hpp"
#include "runtime/system/dir_listing.hpp"
#include "runtime/base/error.hpp"
#include "runtime/disk/files.hpp"
#include "runtime/base/number.hpp"
#include "runtime/base/trace.hpp"
#include "runtime/terminal/signals.hpp"
#include "runtime/terminal/terminal_handoff.hpp"

namespace korva {

namespace {

// Runs commands for the program and swaps the process for another one, keeping the terminal and
// errno in order along the way. A command is either a directory listing, written here without a
// child process, or a shell that run_child starts and waits for while a Suspended object holds the
// terminal released. A hand-over has no child: the common block goes into the environment as text
// and execv replaces the process, so that take_common_block can read it at the other end. An exec
// that fails returns here, and the terminal is resumed before the caller handles the error.
void write_lines(const std::string& file, const std::vector<std::string>& lines, Location location) {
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
    // A copy would call resume() a second time, possibly while the command still has the terminal.
    Suspended(const Suspended&) = delete;
    Suspended& operator=(const Suspended&) = delete;

private:
    Backend& backend_;
};

// In the child before exec: every signal the program catches, and Ctrl-C and
// Ctrl-\ (ignored by the program meanwhile), back to the default action, so
// that none of the program's handlers can run in the child. Signals stay
// blocked (since before the fork) until this is done.
void reset_signals_in_child(const sigset_t& mask) {
    struct sigaction deflt {};
    deflt.sa_handler = SIG_DFL;
    sigemptyset(&deflt.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig == SIGKILL || sig == SIGSTOP) continue;
        struct sigaction current {};
        // Numbers that the C library keeps for itself are refused here and skipped.
        if (::sigaction(sig, nullptr, &current) != 0) continue;
        // With SA_SIGINFO the handler is in sa_sigaction, so the flag alone counts as caught.
        // Other ignored signals stay ignored, and exec preserves that: a SIGHUP ignored under
        // nohup is ignored by the command too.
        bool caught = (current.sa_flags & SA_SIGINFO) != 0 || (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN);
        if (caught || sig == SIGINT || sig == SIGQUIT) ::sigaction(sig, &deflt, nullptr);
    }
    ::sigprocmask(SIG_SETMASK, &mask, nullptr);
}

// Runs a program with the terminal and waits for it. A program that cannot be
// started reports its errno through a pipe that closes by itself on a
// successful exec; that errno is raised.
void run_child(const std::string& file, const std::vector<std::string>& args, bool search_path, Location location) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) == -1) raise_errno(errno, location);

    // Text still buffered here would otherwise appear after the command's own output.
    std::fflush(nullptr);
    sigset_t all, mask;
    sigfillset(&all);
    ::sigprocmask(SIG_SETMASK, &all, &mask);
    pid_t pid = ::fork();
    if (pid == 0) {
        reset_signals_in_child(mask);
        ::close(report[0]);
        if (search_path)
            ::execvp(file.c_str(), argv.data());
        else
            ::execv(file.c_str(), argv.data());
        // Reached only when exec failed. The child leaves through _exit because exit would run the
        // atexit hooks inherited from the program, among them the one that restores the terminal.
        int e = errno;
        [[maybe_unused]] auto n = ::write(report[1], &e, sizeof e);
        ::_exit(127);
    }
    // Kept now because the sigprocmask and close calls below may overwrite errno.
    int fork_errno = errno;
    ::sigprocmask(SIG_SETMASK, &mask, nullptr);
    if (pid == -1) {
        ::close(report[0]);
        ::close(report[1]);
        raise_errno(fork_errno, location);
    }
    ::close(report[1]);
    int exec_errno = 0;
    ssize_t got;
    // Waits for the exec. Success closes the child's write end and read gives 0; failure delivers
    // one whole int. The parent's own write end must be closed first, or end of file would never
    // come.
    do got = ::read(report[0], &exec_errno, sizeof exec_errno);
    while (got == -1 && errno == EINTR);
    ::close(report[0]);
    int status;
    // The child is reaped even when its exec failed, so no zombie is left before the error is
    // raised.
    while (::waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
    if (got == static_cast<ssize_t>(sizeof exec_errno)) raise_errno(exec_errno, location);
}

std::string interactive_shell() {
    for (const char* variable : {"COMSPEC", "SHELL"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "/bin/sh";
}

}  // namespace

void OsPlatform::run_command(std::string_view command, Location location) {
    DirCommand dir;
    if (parse_dir_command(command, dir)) {
        write_lines(dir.file, drive_listing(dir.drive), location);
        return;
    }
    // True for an empty command and for one of blanks only.
    if (command.find_first_not_of(" ") == std::string_view::npos) {
        std::string shell = interactive_shell();
        signals::TerminalSignalsIgnored to_child;
        // Declared after to_child and so destroyed before it: the terminal is resumed before
        // to_child ends.
        Suspended held(backend_);
        // A bare name such as "bash" is looked up in PATH; "/bin/bash" is run as it stands.
        run_child(shell, {shell}, shell.find('/') == std::string::npos, location);
        return;
    }
    signals::TerminalSignalsIgnored to_child;
    Suspended held(backend_);
    // Only a failure to start /bin/sh raises an error; a command the shell cannot find just ends
    // the shell with a status.
    run_child("/bin/sh", {"/bin/sh", "-c", cp437_to_utf8(command)}, false, location);
}

void OsPlatform::hand_over(std::string_view module, const CommonBlock& common, Location location) {
    const std::string name = cp437_to_utf8(module);
    const std::string path = "./" + name;
    struct stat st;
    // A missing module is reported here, before the environment or the terminal is touched.
    if (::stat(path.c_str(), &st) == -1) raise_errno(errno, location);

    char self[PATH_MAX];
    // readlink adds no terminating zero, so one byte is held back for it.
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n == -1) raise_errno(errno, location);
    self[n] = '\0';
    const std::string numbers = format_common_block(common);
    if (::setenv(common_block_variable, numbers.c_str(), 1) == -1 || ::setenv(front_end_variable, self, 1) == -1) {
        int e = errno;
        ::unsetenv(common_block_variable);
        raise_errno(e, location);
    }

    int e = exec_handing_over(backend_, path, name);
    // Still here: the module could not be started. The program carries on,
    // without leaving the hand-over contract in the environment.
    ::unsetenv(common_block_variable);
    ::unsetenv(front_end_variable);
    raise_errno(e, location);
}

int exec_handing_over(Backend& backend, const std::string& path, const std::string& name) {
    std::string handoff = backend.hand_off(resolved_path(path));
    // An empty string means there is nothing to pass on, and the variable is not set.
    if (!handoff.empty() && ::setenv(terminal_handoff_variable, handoff.c_str(), 1) == -1) {
        int e = errno;
        backend.resume();
        return e;
    }
    // exec discards unwritten stdio buffers.
    std::fflush(nullptr);
    char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
    KORVA_TRACE("exec %s, bloque común %s", path.c_str(),
                std::getenv(common_block_variable) ? std::getenv(common_block_variable) : "-");
    ::execv(path.c_str(), argv);
    int e = errno;
    KORVA_TRACE("exec de %s fallido: %s", path.c_str(), std::strerror(e));
    ::unsetenv(terminal_handoff_variable);
    backend.resume();
    return e;
}

int OsPlatform::hand_back(const std::string& program, const CommonBlock& common) {
    if (::setenv(common_block_variable, format_common_block(common).c_str(), 1) == -1) return errno;
    return exec_handing_over(backend_, program, program);
}

std::string format_common_block(const CommonBlock& block) {
    // Nine significant digits give every single-precision value back exactly.
    char numbers[96];
    // The longest form, such as -1.23456789e-38, takes 15 characters, so three with two blanks and
    // the final zero need 48 of the 96.
    std::snprintf(numbers, sizeof numbers, "%.9g %.9g %.9g", static_cast<double>(block.entry_marker),
                  static_cast<double>(block.exercise_level), static_cast<double>(block.level_parameter));
    return numbers;
}

std::optional<CommonBlock> parse_common_block(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    float values[3];
    for (int i = 0; i < 3; ++i) {
        // The first two numbers end at a blank, the third takes all that is left. "555 2 60" is
        // cut at 3, leaving "2 60", then at 1, leaving "60"; "555 2" finds no second blank and is
        // rejected.
        std::size_t blank = i < 2 ? text.find(' ') : text.size();
        if (blank == std::string_view::npos) return std::nullopt;
        std::optional<float> value = parse_number(text.substr(0, blank));
        if (!value) return std::nullopt;
        values[i] = *value;
        text.remove_prefix(i < 2 ? blank + 1 : blank);
    }
    return CommonBlock{values[0], values[1], values[2]};
}

CommonBlock take_common_block() {
    CommonBlock block;
    // The text belongs to the environment, so it is parsed into floats before unsetenv removes it.
    if (const char* text = std::getenv(common_block_variable))
        block = parse_common_block(text).value_or(CommonBlock{});
    ::unsetenv(common_block_variable);
    return block;
}

}  // namespace korva
