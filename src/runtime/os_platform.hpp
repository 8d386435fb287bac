// The real operating system behind Platform: commands run with the terminal
// handed to them, the directory listing of a drive written as a DOS-style
// file, and the hand-over that replaces this program with an exercise module.
//
// Drives are folders: A: is the current folder (the student's disk), C: is
// $HOME, the others are absent; KORVATEX_DRIVE_<letter> maps a drive to any
// folder (an empty value makes it absent).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/console.hpp"
#include "runtime/platform.hpp"

namespace korva {

class OsPlatform : public Platform {
public:
    explicit OsPlatform(Backend& backend) : backend_(backend) {}

    // "" runs the interactive shell (COMSPEC, else SHELL, else /bin/sh);
    // "dir X: > FILE" writes the listing of drive X to FILE without a shell;
    // anything else runs through /bin/sh -c. The terminal is suspended while
    // the command runs; its exit status is not looked at.
    void run_command(std::string_view command, int location) override;
    void hand_over(std::string_view module, const CommonBlock& common, int location) override;

private:
    Backend& backend_;
};

// The folder behind a drive letter, or "" when the drive is absent.
std::string drive_folder(char drive);

// The DOS-style listing of a drive as code page 437 lines (without line ends).
std::vector<std::string> drive_listing(char drive);

}  // namespace korva
