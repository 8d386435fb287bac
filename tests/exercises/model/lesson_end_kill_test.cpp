// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// A lesson end killed at every moment of its commit, on a large lesson file:
// at each step that changes the disk in turn, and after random delays. Once
// the next program has started (and finished what it finds half done), each
// lesson is in all its files or in none of them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "records/key_history.hpp"
#include "records/key_stats.hpp"
#include "exercises/model/lesson_end.hpp"
#include "records/results.hpp"
#include "records/lesson_file.hpp"
#include "runtime/disk/file_system.hpp"
#include "support/disk_files.hpp"
#include "support/run_error.hpp"
#include "support/temp_folder.hpp"

namespace korva::exercises {
namespace {

using testing::read_file;
using testing::write_file;

constexpr char marker_key = 'z';

// Where a module's lesson end names its failures.
constexpr LessonEndLocations module_locations{911_loc, 931_loc, 940_loc, 941_loc, 921_loc};

LessonRecord lesson(const std::string& name) {
    return lesson_record("07-03-26", name, {300, 3, 60000, 300.0f, 270, 1});
}

int steps_taken = 0;
int kill_at = 0;

void count_step() {
    if (++steps_taken == kill_at) ::raise(SIGKILL);
}

// What an unkilled child reports: the steps its work took and their time.
struct ChildRun {
    int steps = 0;
    long long micros = 0;
};

// Runs `work` in a child process, killed at its `step`th change of the disk
// (0: never), or by the parent `delay` after the work began (when set).
// Returns whether it was killed; `run` (when given) gets what an unkilled
// child reports.
bool in_child(const std::function<void()>& work, int step, std::chrono::microseconds delay = {},
              ChildRun* run = nullptr) {
    int out[2];
    if (::pipe(out) != 0) return false;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        steps_taken = 0;
        kill_at = step;
        file_system::step_hook = count_step;
        if (::write(out[1], "s", 1) != 1) ::_exit(4);
        const auto start = std::chrono::steady_clock::now();
        try {
            work();
        } catch (const RunError&) {
            ::_exit(3);
        }
        ChildRun done{steps_taken, std::chrono::duration_cast<std::chrono::microseconds>(
                                       std::chrono::steady_clock::now() - start).count()};
        if (::write(out[1], &done, sizeof done) != sizeof done) ::_exit(4);
        ::_exit(0);
    }
    ::close(out[1]);
    char started = 0;
    if (::read(out[0], &started, 1) == 1 && delay.count() > 0) {
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
    }
    ChildRun done;
    bool told = ::read(out[0], &done, sizeof done) == sizeof done;
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (run && told) *run = done;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return !told;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    return false;
}

void end_lesson(const std::string& name) {
    Files files;
    // Noted as the last lesson too, which goes with the commit (and may miss it).
    record_lesson(files, lesson(name), {{marker_key, {1, 0}}}, true, module_locations);
}

// What each file holds of the lessons tried: how many of them, and whether
// each is in every file or in none.
struct Agreement {
    int in_lessons = 0, in_keys = 0, in_history = 0;
    int partial = 0;
};

// The large lesson file's first records, which no lesson end changes.
std::string old_lessons;

Agreement agreement(const std::vector<std::string>& tried) {
    Agreement a;
    std::map<std::string, int> in_lessons;
    const std::string bytes = read_file("CURSO.INF");
    EXPECT_EQ(bytes.compare(0, old_lessons.size(), old_lessons), 0) << "the old records stay as they were";
    // The records added after them, read whole: no file is ever torn.
    for (const LessonRecord& r : read_lessons(std::string_view(bytes).substr(old_lessons.size())))
        ++in_lessons[r.lesson_name];
    const KeyHistory history = parse_key_history(read_file("HISTORIA.INF"));
    for (const std::string& name : tried) {
        int l = in_lessons.count(name) ? in_lessons[name] : 0;
        int h = times_finished(history, name);
        EXPECT_LE(l, 1) << name;
        a.in_lessons += l;
        a.in_history += h;
        if (l != h) ++a.partial;
    }
    // alumno.dat names a lesson that was recorded (or the one before).
    const std::string record = read_file("alumno.dat");
    const std::string last = record.substr(record.rfind("\r\n", record.size() - 3) + 2);
    const std::string last_name = last.substr(0, last.size() - 2);
    EXPECT_TRUE(last_name == "INICIAR" || in_lessons.count(last_name)) << last_name << " noted but not recorded";
    KeyStats stats = parse_key_stats(read_file("TECLAS.INF"), 1_loc);
    a.in_keys = stats.count(marker_key) ? stats[marker_key].typed : 0;
    if (a.in_keys != a.in_lessons) ++a.partial;
    return a;
}

// The kills test the order of the steps, not the disk's flushes: the folder
// is on a memory file system where there is one, so that hundreds of lesson
// ends take seconds.
std::unique_ptr<testing::TempFolder> quick_folder() {
    testing::Environment env({"TMPDIR"});
    if (::access("/dev/shm", W_OK) == 0) testing::Environment::set("TMPDIR", "/dev/shm");
    return std::make_unique<testing::TempFolder>();
}

bool intent_left() { return std::filesystem::exists(std::filesystem::path(cp437_to_utf8(intent_file))); }

// A lesson file of 5,000 lessons, and one lesson in the other files.
void large_disk() {
    old_lessons.clear();
    for (int i = 0; i < 5000; ++i) old_lessons += lesson_record_bytes(lesson("VELOC1-01"));
    write_file("CURSO.INF", old_lessons);
    write_file("alumno.dat", "Ana\r\n\r\n\r\n\r\n\r\n\r\nINICIAR\r\n");
    end_lesson("PRIMERA");
}

TEST(LessonEndKilled, AtEveryStepOfTheCommitEachLessonIsInAllItsFilesOrInNone) {
    auto folder = quick_folder();
    large_disk();
    std::vector<std::string> tried{"PRIMERA"};
    ChildRun counted;
    in_child([] { end_lesson("CUENTA"); }, 0, {}, &counted);
    tried.push_back("CUENTA");
    const int steps = counted.steps;
    ASSERT_GT(steps, 10) << "the steps of a lesson end are counted";
    int kills = 0, left_half_done = 0, recovery_kills = 0;
    for (int round = 0; kills < 250; ++round) {
        for (int step = 1; step <= steps + 1; ++step) {
            std::string name = "K" + std::to_string(round) + "-" + std::to_string(step);
            tried.push_back(name);
            if (!in_child([&] { end_lesson(name); }, step)) continue;
            ++kills;
            if (intent_left()) {
                ++left_half_done;
                // The next program killed while it finishes the change, at
                // each of its steps: the one after it still finishes it.
                for (int again = 1; again <= 2; ++again) {
                    if (in_child([] { finish_lesson_end(950_loc); }, again)) ++recovery_kills;
                    if (!intent_left()) break;
                }
            }
            finish_lesson_end(950_loc);  // as the next module's start does
            EXPECT_FALSE(intent_left()) << name;
            Agreement a = agreement(tried);
            EXPECT_EQ(a.partial, 0) << name << ": " << a.in_lessons << " in CURSO.INF, " << a.in_keys
                                    << " in TECLAS.INF, " << a.in_history << " in HISTORIA.INF";
            if (a.partial != 0) return;
        }
    }
    Agreement a = agreement(tried);
    std::printf("%d kills, at each of the %d steps in turn, %d left half done and finished by the next start "
                "(%d kills of that); %d of %zu lessons recorded, %d partial\n",
                kills, steps, left_half_done, recovery_kills, a.in_lessons, tried.size(), a.partial);
    EXPECT_GT(left_half_done, 0) << "some kills fall between the intent and its end";
    EXPECT_GT(a.in_lessons, 2) << "some lessons are recorded";
    EXPECT_LT(a.in_lessons, static_cast<int>(tried.size())) << "some are not";
}

TEST(LessonEndKilled, AfterRandomDelaysEachLessonIsInAllItsFilesOrInNone) {
    auto folder = quick_folder();
    large_disk();
    std::vector<std::string> tried{"PRIMERA"};
    std::vector<long long> runs;
    for (int i = 0; i < 3; ++i) {
        std::string name = "CUENTA" + std::to_string(i);
        ChildRun run;
        in_child([&] { end_lesson(name); }, 0, {}, &run);
        tried.push_back(name);
        runs.push_back(run.micros);
    }
    // The delays span a lesson end as long as the latest unkilled ones took
    // (the machine's load changes it).
    auto whole = [&] {
        std::vector<long long> last(runs.end() - std::min<std::size_t>(runs.size(), 5), runs.end());
        std::sort(last.begin(), last.end());
        return std::max<long long>(2, last[last.size() / 2]);
    };
    std::mt19937 rng(20270101);
    int kills = 0;
    for (int i = 0; i < 200; ++i) {
        std::string name = "R" + std::to_string(i);
        tried.push_back(name);
        const auto delay = std::uniform_int_distribution<long long>(1, whole() * 6 / 5)(rng);
        ChildRun run;
        if (in_child([&] { end_lesson(name); }, 0, std::chrono::microseconds(delay), &run))
            ++kills;
        else
            runs.push_back(run.micros);
        finish_lesson_end(950_loc);
        Agreement a = agreement(tried);
        EXPECT_EQ(a.partial, 0) << name << ": " << a.in_lessons << " in CURSO.INF, " << a.in_keys
                                << " in TECLAS.INF, " << a.in_history << " in HISTORIA.INF";
        if (a.partial != 0) return;
    }
    Agreement a = agreement(tried);
    std::printf("%d of 200 lesson ends killed after random delays (a lesson end: %lld us); %d of %zu lessons "
                "recorded, %d partial\n",
                kills, whole(), a.in_lessons, tried.size(), a.partial);
    EXPECT_GT(kills, 60) << "a good share of the lesson ends are killed";
}

}  // namespace
}  // namespace korva::exercises
