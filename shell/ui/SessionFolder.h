#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace qm {

// Makes the session folder of a run that starts at `when`, in `sessionsRoot`, and gives its name.
// Each run has a folder of its own: the time's name (SessionFolderName), followed by " (2)",
// " (3)", ... when runs started within the same second have taken it, so that two running
// programs never save into one folder. The folder is taken by creating it, which only one can.
// First the temporary files that saves killed part-way left in earlier runs' folders are removed,
// as no later save of this run goes there to remove them. Raises an error naming the folder when
// none can be made.
QString NewSessionFolder(const QString& sessionsRoot, const QDateTime& when, const QLocale& locale = QLocale::system());

}  // namespace qm
