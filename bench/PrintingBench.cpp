#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <utility>

#include "bench/OffscreenApplication.h"
#include "runtime/ui/PrintableGrid.h"
#include "runtime/ui/Printing.h"
#include "tests/support/RecordingPrinter.h"

namespace {

using qm::bench::OffscreenApplication;

// A risks plan's event and a week's figure, the event a long text of numbered words.
class LongTextGrid : public qm::PrintableGrid {
public:
    LongTextGrid(std::string text, int32_t eventWidth) : text_(std::move(text)), eventWidth_(eventWidth) {}
    int32_t Rows() const override { return 2; }
    int32_t Cols() const override { return 2; }
    int32_t ColWidth(int32_t col) const override { return col == 0 ? eventWidth_ : 700; }
    QFont CellFont() const override { return qm::PrinterFont(); }
    int32_t CellMargin() const override { return 50; }
    std::string CellText(int32_t row, int32_t col) const override {
        if (row == 0) return col == 0 ? "Event" : "W1";
        return col == 0 ? text_ : "40";
    }
    int16_t CellAlignment(int32_t, int32_t col) const override { return col == 0 ? 1 : 7; }

private:
    std::string text_;
    int32_t eventWidth_;
};

// Printing an event of state.range(1) words: argument 0 one word a line, in a row higher than
// many pages; argument 1 one line in a column wider than a page, running on across many parts.
void BM_PrintLongText(benchmark::State& state) {
    OffscreenApplication();
    const bool across = state.range(0) == 1;
    std::string text;
    for (int64_t word = 1; word <= state.range(1); ++word) text += "Word" + std::to_string(word) + (across ? " " : "\n");
    qm::test::RecordingPrinter measure;
    const double pageWidth = qm::MetricsOf(measure, qm::PrinterFont()).printableWidth;
    const LongTextGrid grid(text, across ? static_cast<int32_t>(std::lround(pageWidth * 1.3)) : 2000);
    for (auto _ : state) {
        qm::test::RecordingPrinter printer;
        qm::PrintGrid(printer, grid, "Risks/Opportunities Plan");
        benchmark::DoNotOptimize(printer.Texts().size());
    }
}
BENCHMARK(BM_PrintLongText)->Args({0, 2000})->Args({0, 5000})->Args({1, 2000})->Args({1, 5000})->Unit(benchmark::kMillisecond);

}  // namespace
