#include <benchmark/benchmark.h>

#include <string>

#include "runtime/Archive.h"
#include "simulation/Project.h"
#include "tests/simrun/SimRun.h"
#include "tests/support/FixtureDatabase.h"

namespace {

// A history text of about 1 MB: weekly status lines, as the session file's last value holds it.
std::string HistoryText() {
    std::string line = "Monday: Worker Ada Lovelace worked 8 hours on task T12 (design review), cost $640.\r\n";
    std::string text;
    while (text.size() < (1u << 20)) text += line;
    return text;
}

const std::string& BenchFile() {
    static const std::string path = qm::test::TestTempDir() + "/history.qlf";
    return path;
}

void WriteHistory(const std::string& history) {
    qm::Archive archive;
    archive.OpenArchive(BenchFile(), qm::Archive::Mode::Write);
    archive.WriteProperty(history);
    archive.CloseArchive();
}

// Includes putting the file in place: written, flushed to disk (fsync) and renamed, so the
// wall time is mostly the disk's; the CPU time is the archive's.
void BM_ArchiveWriteHistory(benchmark::State& state) {
    const std::string history = HistoryText();
    for (auto _ : state) WriteHistory(history);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(history.size()));
}
BENCHMARK(BM_ArchiveWriteHistory);

// The same record kept in memory: the encoding alone.
void BM_ArchiveEncodeHistory(benchmark::State& state) {
    const std::string history = HistoryText();
    for (auto _ : state) {
        qm::Archive archive;
        archive.OpenMemory("history");
        archive.WriteProperty(history);
        benchmark::DoNotOptimize(archive.TakeBytes());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(history.size()));
}
BENCHMARK(BM_ArchiveEncodeHistory);

void BM_ArchiveReadHistory(benchmark::State& state) {
    const std::string history = HistoryText();
    WriteHistory(history);
    for (auto _ : state) {
        qm::Archive archive;
        archive.OpenArchive(BenchFile(), qm::Archive::Mode::Read);
        std::string read;
        archive.ReadProperty(read);
        benchmark::DoNotOptimize(read);
        archive.CloseArchive();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(history.size()));
}
BENCHMARK(BM_ArchiveReadHistory);

// The demo course's project at its end (its largest) written into memory whole, rules included,
// as the record each week started with did before it kept the rules aside. The counter is the
// record's size.
void BM_ArchiveWeekStartRecord(benchmark::State& state) {
    static const std::string demo = qm::test::BuildScenario("archive-demo.db", {"data/scenarios/demo.sql"});
    qm::simrun::SimRunOptions options;
    options.database = demo;
    options.autopilot = true;
    options.randomize = true;
    options.seed = 1;
    qm::simrun::SimRun run(options);
    run.Start();
    constexpr int MaxWeeks = 1000;
    for (int week = 0; week < MaxWeeks && !run.IsComplete(); ++week) run.RunOneWeek();
    size_t size = 0;
    for (auto _ : state) {
        qm::Archive archive;
        archive.OpenMemory("the record of the week's start");
        archive.WriteObject(run.CurrentProject());
        size = archive.TakeBytes().size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ArchiveWeekStartRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
