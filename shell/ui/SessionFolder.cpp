/*
 * Makes one run's session folder under the sessions root. It creates the root, clears leftover
 * temporary save files from each existing subfolder, and then claims a name. The claim is made by
 * creating the folder with mkdir, moving through numbered variants of the time-based name until
 * one is free.
 */
#include "shell/ui/SessionFolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "runtime/AtomicFileWriter.h"
#include "runtime/RuntimeError.h"
#include "shell/ui/SessionFolderName.h"

namespace qm {

namespace {

constexpr int32_t kPathFileAccessError = 75;
// Runs started within one second, far more than a person starts.
constexpr int kRunsPerSecond = 1000;

// Only real subfolders are listed, hidden ones included; links to folders are left out, so no
// leftovers are removed through a link.
void RemoveLeftoversOfEarlierRuns(const QDir& sessions) {
    for (const QString& folder : sessions.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden))
        AtomicFileWriter::RemoveLeftovers(QFile::encodeName(sessions.filePath(folder)).toStdString());
}

}  // namespace

QString NewSessionFolder(const QString& sessionsRoot, const QDateTime& when, const QLocale& locale) {
    const QDir sessions(sessionsRoot);
    if (!QDir().mkpath(sessionsRoot))
        Raise(kPathFileAccessError, "SessionFolder",
              "The session folder '" + sessionsRoot.toStdString() + "' could not be created.");
    RemoveLeftoversOfEarlierRuns(sessions);
    const QString name = SessionFolderName(when, locale);
    QString taken = name;
    // The plain name is tried first, then " (2)" up to " (1000)", which makes 1000 names in all.
    // Run is the suffix given to the next name if this one is taken.
    for (int run = 2; run <= kRunsPerSecond + 1; ++run) {
        // This uses mkdir rather than QDir::mkpath, because mkpath also succeeds when the folder
        // already exists. With mkdir, creating the folder is both the test and the claim.
        if (::mkdir(QFile::encodeName(sessions.filePath(taken)).constData(), 0777) == 0) return taken;
        // Any failure other than an existing folder is not cured by another name, so the loop
        // stops and errno keeps the cause for the message.
        if (errno != EEXIST) break;
        taken = name + QString(" (%1)").arg(run);
    }
    // This is reached when every name was taken or a mkdir failed for another reason; errno from
    // the last mkdir gives the reason.
    Raise(kPathFileAccessError, "SessionFolder",
          "The session folder '" + sessions.filePath(taken).toStdString() + "' could not be created: " +
              std::strerror(errno) + ".");
}

}  // namespace qm
