// Where a program's time goes, for the benchmarks: with the environment variable
// ZEMBLY_STAGE_TIMES naming a file, each stage marked appends a line
// "<milliseconds since the process was created> <stage>[ <subject>]" to it, and each total a
// line "total <milliseconds> <count> <name>" when the program (or the library holding it) ends.
// Without the variable a mark or a timed scope costs a look at one flag.
#pragma once

#include <string>

namespace gui {

void MarkStage(const char* stage);
void MarkStage(const char* stage, const std::string& subject);

// Time spent in one kind of step, summed over the run: a static object of the program or
// library, written when it is destroyed.
class StageTotal {
public:
    explicit StageTotal(const char* name) : name_(name) {}
    ~StageTotal();
    StageTotal(const StageTotal&) = delete;
    StageTotal& operator=(const StageTotal&) = delete;

    void Add(double milliseconds) {
        milliseconds_ += milliseconds;
        ++count_;
    }

private:
    const char* name_;
    double milliseconds_ = 0;
    long count_ = 0;
};

// Adds the time of its own life to a total when stage times are wanted.
class TimedStage {
public:
    explicit TimedStage(StageTotal& total);
    ~TimedStage();
    TimedStage(const TimedStage&) = delete;
    TimedStage& operator=(const TimedStage&) = delete;

private:
    StageTotal& total_;
    long long start_;  // 0 when stage times are not wanted
};

}  // namespace gui
