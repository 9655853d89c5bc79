/*
 * Builds one process-wide QApplication on first call; argc and argv are static so they outlive it,
 * and the platform is chosen before it exists.
 */
#include "bench/OffscreenApplication.h"

#include <QApplication>

namespace qm::bench {

QApplication& OffscreenApplication() {
    static int argc = 1;
    static char name[] = "qm-bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

}  // namespace qm::bench
