// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Stand-in for an exercise module. It records what it was handed, then hands
// control back to the front end the way a real module does:
//   - appends one line "<KORVATEX_COMMON as received><TAB><argv[0] name>" to
//     the file named by KORVATEX_TEST_RECORD (default module-record.txt here);
//   - sets KORVATEX_COMMON to "555 <level> <parameter>", keeping the level and
//     parameter it received (0 when missing);
//   - replaces itself with $KORVATEX_FRONT_END (exit 3 when that is not set,
//     4 when the record cannot be written or the front end cannot start).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    const char* received = std::getenv("KORVATEX_COMMON");
    std::string common = received ? received : "";
    std::string name = argc > 0 && argv[0] ? argv[0] : "";
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);

    const char* record = std::getenv("KORVATEX_TEST_RECORD");
    if (!record || !*record) record = "module-record.txt";
    std::FILE* out = std::fopen(record, "a");
    if (!out) return 4;
    std::fprintf(out, "%s\t%s\n", common.c_str(), name.c_str());
    if (std::fclose(out) != 0) return 4;

    const char* front_end = std::getenv("KORVATEX_FRONT_END");
    if (!front_end || !*front_end) return 3;

    std::istringstream numbers(common);
    std::string marker, level, parameter;
    numbers >> marker >> level >> parameter;
    if (level.empty()) level = "0";
    if (parameter.empty()) parameter = "0";
    std::string returned = "555 " + level + " " + parameter;
    setenv("KORVATEX_COMMON", returned.c_str(), 1);

    char* args[] = {const_cast<char*>(front_end), nullptr};
    execv(front_end, args);
    std::perror("test_module: cannot start the front end");
    return 4;
}
