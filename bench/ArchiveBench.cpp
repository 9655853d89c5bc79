#include <benchmark/benchmark.h>

#include <string>

#include "runtime/Archive.h"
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

void BM_ArchiveWriteHistory(benchmark::State& state) {
    const std::string history = HistoryText();
    for (auto _ : state) WriteHistory(history);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(history.size()));
}
BENCHMARK(BM_ArchiveWriteHistory);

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

}  // namespace
