#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace qm {

// The name of a run's session folder: the date and the time in the locale's formats joined by
// one blank, with "/" and ":" (and every other character a file name cannot hold) turned
// into ".". Two starts within the same second share a folder.
QString SessionFolderName(const QDateTime& when, const QLocale& locale = QLocale::system());

}  // namespace qm
