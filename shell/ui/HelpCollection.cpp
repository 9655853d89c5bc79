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

QFileInfo ShippedFile(const QFileInfo& file) {
    if (!file.isFile())
        Raise(kFileNotFound, kModule, "The help file '" + file.filePath().toStdString() + "' could not be found.");
    return file;
}

// A copy carries its original's time, so that any other shipped file, newer or older, shows.
bool IsCopyOf(const QFileInfo& copy, const QFileInfo& original) {
    return copy.isFile() && copy.size() == original.size() && copy.lastModified() == original.lastModified();
}

void CopyInto(const QFileInfo& source, const QString& copy) {
    QFile::remove(copy);
    QFile target(copy);
    if (!QFile::copy(source.filePath(), copy) || !target.open(QIODevice::ReadWrite) ||
        !target.setFileTime(source.lastModified(), QFileDevice::FileModificationTime))
        Raise(kPathFileAccessError, kModule, "The help file could not be copied to '" + copy.toStdString() + "'.");
}

}  // namespace

QString ShippedHelpCollection() {
    return QString::fromStdString(Platform().programFolder) + "/Data/Help/Quillmarsh.qhc";
}

QString WorkingHelpCollection(const QString& shippedCollection, const QString& workFolder) {
    if (!QDir().mkpath(workFolder))
        Raise(kPathFileAccessError, kModule, "The help folder '" + workFolder.toStdString() + "' could not be created.");
    const QFileInfo collection = ShippedFile(QFileInfo(shippedCollection));
    // The collection names the compiled help beside it, so the copies keep the two together.
    const QFileInfo help = ShippedFile(QFileInfo(collection.dir(), collection.completeBaseName() + ".qch"));
    const QString collectionCopy = workFolder + "/" + collection.fileName();
    const QString helpCopy = workFolder + "/" + help.fileName();
    // The help engine writes into its collection, so the help decides whether the copies are current.
    if (!IsCopyOf(QFileInfo(helpCopy), help) || !QFileInfo(collectionCopy).isFile()) {
        CopyInto(help, helpCopy);
        CopyInto(collection, collectionCopy);
    }
    return collectionCopy;
}

}  // namespace qm
