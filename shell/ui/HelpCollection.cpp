#include "shell/ui/HelpCollection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <filesystem>
#include <optional>
#include <system_error>

#include "runtime/Platform.h"
#include "runtime/RegularFileReader.h"
#include "runtime/RuntimeError.h"

namespace qm {

namespace {

const char* const kModule = "frmHelp";
constexpr int32_t kFileNotFound = 53;
constexpr int32_t kPathFileAccessError = 75;
constexpr int32_t kBadFileFormat = 321;

// Why a help file cannot be read whole, if it cannot: both help files are SQLite databases, and
// a truncated file, an empty one or one of other bytes fails SQLite's own check.
std::optional<QString> Damage(const QFileInfo& file) {
    if (file.size() == 0) return "it is empty";
    std::optional<QString> damage;
    const QString connection = "help check " + QUuid::createUuid().toString();
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", connection);
        database.setDatabaseName(file.filePath());
        database.setConnectOptions("QSQLITE_OPEN_READONLY");
        const bool opened = database.open();
        QSqlQuery check(database);
        auto damaged = [](const QString& why) { return "it is damaged (" + why.trimmed() + ")"; };
        if (!opened)
            damage = damaged(database.lastError().databaseText());
        else if (!check.exec("PRAGMA quick_check"))
            damage = damaged(check.lastError().databaseText());
        else if (!check.next() || check.value(0).toString() != "ok")
            damage = damaged(check.value(0).toString());
        else if (!check.exec("SELECT count(*) FROM sqlite_master") || !check.next() || check.value(0).toInt() == 0)
            damage = "it holds no tables";
    }
    QSqlDatabase::removeDatabase(connection);
    return damage;
}

QFileInfo ShippedFile(const QFileInfo& file) {
    if (!file.isFile())
        Raise(kFileNotFound, kModule, "The help file '" + file.filePath().toStdString() + "' could not be found.");
    if (const std::optional<QString> damage = Damage(file))
        Raise(kBadFileFormat, kModule,
              "The help file '" + file.filePath().toStdString() + "' could not be read: " + damage->toStdString() + ".");
    return file;
}

// The program alone makes the copies, so a link in a copy's place is another's: the help engine,
// which writes into its collection, would write through it into the file it names.
bool IsOwnCopy(const QFileInfo& copy) { return copy.isFile() && !copy.isSymLink(); }

// A copy carries its original's time, so that any other shipped file, newer or older, shows.
bool IsCopyOf(const QFileInfo& copy, const QFileInfo& original) {
    return IsOwnCopy(copy) && copy.size() == original.size() && copy.lastModified() == original.lastModified();
}

// Whatever has a copy's name is a damaged copy, made again: a file, a link (removed, never
// followed) or a folder with all it holds, which would keep the name taken for good.
void RemoveWhateverIsAt(const QString& path) {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(path).toStdString()), ignored);
}

void CopyInto(const QFileInfo& source, const QString& copy) {
    RemoveWhateverIsAt(copy);
    QFile target(copy);
    if (!QFile::copy(source.filePath(), copy) || !target.open(QIODevice::ReadWrite) ||
        !target.setFileTime(source.lastModified(), QFileDevice::FileModificationTime))
        Raise(kPathFileAccessError, kModule, "The help file could not be copied to '" + copy.toStdString() + "'.");
}

// The size and time of the shipped collection its copy was made from. The help engine writes
// into the copy, so the copy itself cannot tell.
QByteArray Origin(const QFileInfo& shipped) {
    return QByteArray::number(shipped.size()) + " " + QByteArray::number(shipped.lastModified().toMSecsSinceEpoch());
}

// The record holds two numbers, a few tens of bytes; a longer one is not the program's.
constexpr std::uintmax_t kOriginLimit = 64;

// The record's bytes, or none when it is not a regular file within the limit, which counts as a
// damaged copy. The program alone writes the record, so a link in its place is refused too.
QByteArray ReadOrigin(const QString& file) {
    const RegularFileBytes record = ReadRegularFile(QFile::encodeName(file).toStdString(), kOriginLimit, LinkInPlace::Refuse);
    return record.outcome == FileReadOutcome::Read ? QByteArray::fromStdString(record.bytes) : QByteArray();
}

// Made anew, as the copies are: whatever has the record's name, a link above all, is removed and
// never written through.
void WriteOrigin(const QString& file, const QByteArray& origin) {
    RemoveWhateverIsAt(file);
    QFile record(file);
    if (!record.open(QIODevice::WriteOnly | QIODevice::NewOnly) || record.write(origin) != origin.size())
        Raise(kPathFileAccessError, kModule, "The help file's record '" + file.toStdString() + "' could not be written.");
}

}  // namespace

QString ShippedHelpCollection() {
    return QString::fromStdString(Platform().programFolder) + "/Data/Help/Quillmarsh.qhc";
}

QString WorkingHelpCollection(const QString& shippedCollection, const QString& workFolder, HelpCopies copies) {
    if (!QDir().mkpath(workFolder))
        Raise(kPathFileAccessError, kModule, "The help folder '" + workFolder.toStdString() + "' could not be created.");
    const QFileInfo collection = ShippedFile(QFileInfo(shippedCollection));
    // The collection names the compiled help beside it, so the copies keep the two together.
    const QFileInfo help = ShippedFile(QFileInfo(collection.dir(), collection.completeBaseName() + ".qch"));
    const QString collectionCopy = workFolder + "/" + collection.fileName();
    const QString helpCopy = workFolder + "/" + help.fileName();
    const QString originRecord = collectionCopy + ".origin";
    // Each copy is looked at once, its size and kind taken from that one look.
    const QFileInfo helpCopyFile(helpCopy), collectionCopyFile(collectionCopy);
    const bool current = copies == HelpCopies::WhenChanged && IsCopyOf(helpCopyFile, help) &&
                         ReadOrigin(originRecord) == Origin(collection) && !Damage(helpCopyFile) &&
                         IsOwnCopy(collectionCopyFile) && !Damage(collectionCopyFile);
    if (!current) {
        CopyInto(help, helpCopy);
        CopyInto(collection, collectionCopy);
        WriteOrigin(originRecord, Origin(collection));
    }
    return collectionCopy;
}

}  // namespace qm
