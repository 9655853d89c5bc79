/*
 * Times simulation weeks for benchmarks and turns the readings into counters. TimeAutopilotWeeks
 * and TimeDemoCourse make a session with the benchmark timer paused and hand it to TimeWeeks.
 * TimeWeeks appends one wall and one thread-processor reading per week to a vector the caller
 * owns, and the timer is paused again while the session is dropped. ReportWeekTimes and the
 * medians read that vector afterwards; it is only ever appended to, so readings gather across
 * iterations unless the caller clears it.
 */
#include "bench/AutopilotRun.h"

#include <time.h>

#include <algorithm>
#include <chrono>

#include "runtime/RandomSource.h"

namespace qm::bench {

std::unique_ptr<simrun::SimRun> AutopilotRun(const std::string& scenario) {
    simrun::SimRunOptions options;
    options.database = scenario;
    options.autopilot = true;
    options.randomize = false;
    options.seed = 1;
    return std::make_unique<simrun::SimRun>(options);
}

namespace {

// CLOCK_THREAD_CPUTIME_ID counts only this thread's processor time; seconds and nanoseconds are
// joined into milliseconds, e.g. 2 s and 500,000,000 ns give 2500.
double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The pointer to member lets one routine read either clock. An even count yields the upper middle
// value: readings 1, 2, 3, 4 give index 2, so 3; no readings give 0.
double Median(const std::vector<WeekTime>& times, double WeekTime::*clock) {
    if (times.empty()) return 0;
    std::vector<double> values;
    for (const WeekTime& time : times) values.push_back(time.*clock);
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Weeks after which a course is given up as stuck.
constexpr int MaxWeeks = 1000;

}  // namespace

double MedianWall(const std::vector<WeekTime>& times) { return Median(times, &WeekTime::wall); }

double MedianCpu(const std::vector<WeekTime>& times) { return Median(times, &WeekTime::cpu); }

void TimeAutopilotWeeks(benchmark::State& state, const std::string& scenario, int weeks, std::vector<WeekTime>& times) {
    state.PauseTiming();
    auto run = AutopilotRun(scenario);
    run->Start();
    state.ResumeTiming();
    TimeWeeks(*run, weeks, times);
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
}

// Unlike TimeAutopilotWeeks, the session's Start runs inside the timed region here.
void TimeDemoCourse(benchmark::State& state, const std::string& database, std::vector<WeekTime>& times) {
    state.PauseTiming();
    simrun::SimRunOptions options;
    options.database = database;
    options.autopilot = true;
    options.randomize = true;
    options.seed = 1;
    auto run = std::make_unique<simrun::SimRun>(options);
    state.ResumeTiming();
    run->Start();
    // As qm-simrun does before the first week: every course runs the same weeks.
    Random().Seed(*options.seed);
    TimeWeeks(*run, MaxWeeks, times);
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
}

// Completion is checked before each week, so a project that finishes early adds fewer than `weeks`
// readings.
void TimeWeeks(simrun::SimRun& run, int weeks, std::vector<WeekTime>& times) {
    for (int week = 0; week < weeks && !run.IsComplete(); ++week) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMilliseconds();
        run.RunOneWeek();
        times.push_back({std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                         ThreadCpuMilliseconds() - cpuStart});
    }
}

void ReportWeekTimes(benchmark::State& state, const std::vector<WeekTime>& times) {
    double longest = 0;
    for (const WeekTime& time : times) longest = std::max(longest, time.wall);
    state.counters["median_week_ms"] = MedianWall(times);
    state.counters["longest_week_ms"] = longest;
    state.counters["median_week_cpu_ms"] = MedianCpu(times);
}

}  // namespace qm::bench
