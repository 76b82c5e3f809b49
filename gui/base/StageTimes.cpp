/*
 * Gives the benchmarks a log of where a program's time goes. A single process-wide log is built on
 * first use. It opens the file named by the environment variable in append mode and records the
 * process creation time as its zero point. If the variable is missing or too long, or the process
 * times cannot be read, no file is opened, and every entry point then only checks `On()`.
 * `MarkStage` writes a stamped line at once. `TimedStage` reads the performance counter when it is
 * built and adds the elapsed milliseconds to its `StageTotal` when it is destroyed. The total
 * writes its sum and count when it is destroyed.
 */
#include <windows.h>

#include "StageTimes.h"

#include <cstdio>

namespace gui {

namespace {

class StageLog {
public:
    // A function-local static: it is built once, on the first call from any entry point. C++11
    // makes that first construction thread-safe.
    static StageLog& Instance() {
        static StageLog log;
        return log;
    }

    bool On() const { return file_ != nullptr; }

    void Total(const char* name, double milliseconds, long count) {
        std::fprintf(file_, "total %.2f %ld %s\n", milliseconds, count, name);
        std::fflush(file_);
    }

    void Mark(const char* stage, const std::string& subject) {
        FILETIME now;
        GetSystemTimePreciseAsFileTime(&now);
        // `FILETIME` counts 100-nanosecond units, so dividing by 10,000 gives milliseconds. For
        // example, 25,000,000 units after creation is written as 2500.00.
        const double milliseconds = static_cast<double>(Ticks(now) - Ticks(created_)) / 10000.0;
        // Written at once: the benchmark may end the process at any moment.
        std::fprintf(file_, "%.2f %s%s%s\n", milliseconds, stage, subject.empty() ? "" : " ",
                     subject.c_str());
        std::fflush(file_);
    }

private:
    StageLog() {
        char path[MAX_PATH] = {};
        // The call returns 0 when the variable is absent. It returns the size it needs, which is
        // at least the buffer size, when the value does not fit.
        const DWORD length = GetEnvironmentVariableA("ZEMBLY_STAGE_TIMES", path, sizeof path);
        if (length == 0 || length >= sizeof path) return;
        FILETIME exit, kernel, user;
        // The creation time is the zero point of every mark. Without it, `file_` stays null and
        // logging stays off.
        if (!GetProcessTimes(GetCurrentProcess(), &created_, &exit, &kernel, &user)) return;
        file_ = std::fopen(path, "ab");  // lines end in LF alone, for the scripts that read them
    }

    static long long Ticks(const FILETIME& time) {
        ULARGE_INTEGER value;
        value.LowPart = time.dwLowDateTime;
        value.HighPart = time.dwHighDateTime;
        return static_cast<long long>(value.QuadPart);
    }

    FILE* file_ = nullptr;
    FILETIME created_{};
};

}  // namespace

namespace {
long long PerformanceCount() {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}
}  // namespace

StageTotal::~StageTotal() {
    // A total that never had a timed scope added to it writes no line.
    if (StageLog::Instance().On() && count_ > 0)
        StageLog::Instance().Total(name_, milliseconds_, count_);
}

TimedStage::TimedStage(StageTotal& total)
    : total_(total), start_(StageLog::Instance().On() ? PerformanceCount() : 0) {}

TimedStage::~TimedStage() {
    if (!start_) return;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // Counts over frequency give seconds. For example, 3,000,000 counts at 10,000,000 per second
    // is 0.3 s, which adds 300 ms.
    total_.Add(1000.0 * static_cast<double>(PerformanceCount() - start_) /
               static_cast<double>(frequency.QuadPart));
}

void MarkStage(const char* stage) {
    if (StageLog::Instance().On()) StageLog::Instance().Mark(stage, std::string());
}

void MarkStage(const char* stage, const std::string& subject) {
    if (StageLog::Instance().On()) StageLog::Instance().Mark(stage, subject);
}

}  // namespace gui
