#include "shell/ui/HelpCollection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "runtime/Platform.h"
#include "runtime/RuntimeError.h"

namespace qm {

namespace {

const char* const kModule = "frmHelp";
constexpr int32_t kFileNotFound = 53;
constexpr int32_t kPathFileAccessError = 75;

// Copies the file into the folder unless the copy there is at least as new.
void RefreshCopy(const QFileInfo& source, const QString& folder) {
    if (!source.isFile())
        Raise(kFileNotFound, kModule, "The help file '" + source.filePath().toStdString() + "' could not be found.");
    const QString copy = folder + "/" + source.fileName();
    if (QFileInfo(copy).lastModified() >= source.lastModified()) return;
    QFile::remove(copy);
    if (!QFile::copy(source.filePath(), copy))
        Raise(kPathFileAccessError, kModule, "The help file could not be copied to '" + copy.toStdString() + "'.");
}

}  // namespace

QString ShippedHelpCollection() {
    return QString::fromStdString(Platform().programFolder) + "/Data/Help/Quillmarsh.qhc";
}

QString WorkingHelpCollection(const QString& shippedCollection, const QString& workFolder) {
    if (!QDir().mkpath(workFolder))
        Raise(kPathFileAccessError, kModule, "The help folder '" + workFolder.toStdString() + "' could not be created.");
    const QFileInfo collection(shippedCollection);
    // The collection names the compiled help beside it, so the copies keep the two together.
    RefreshCopy(QFileInfo(collection.dir(), collection.completeBaseName() + ".qch"), workFolder);
    RefreshCopy(collection, workFolder);
    return workFolder + "/" + collection.fileName();
}

}  // namespace qm
