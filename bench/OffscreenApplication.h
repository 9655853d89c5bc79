#pragma once

class QApplication;

namespace qm::bench {

// The application that painting and windows need, made on first use. The benchmarks run
// without a display: the offscreen platform unless QT_QPA_PLATFORM names another.
QApplication& OffscreenApplication();

}  // namespace qm::bench
