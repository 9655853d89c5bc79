#pragma once

#include <QLocale>
#include <QtGlobal>
#include <clocale>

namespace qm::test {

// For a window test's initMain: the system locale is one whose decimal separator is a comma
// (make test generates de_DE.UTF-8).
inline void UseDecimalCommaLocale() { qputenv("LC_ALL", "de_DE.UTF-8"); }

// For its initTestCase: whether the locale took. The C library's numbers are set back to a decimal
// point, as at the program's start, since the model writes its numbers with one.
inline bool DecimalCommaLocaleInUse() {
    std::setlocale(LC_NUMERIC, "C");
    return QLocale::system().decimalPoint() == ",";
}

}  // namespace qm::test
