#include "shell/ui/AdminPassword.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include "runtime/RuntimeError.h"

namespace qm {

namespace {

const char* const kScheme = "pbkdf2-sha256";
const char* const kDefaultPassword = "tulip";
constexpr int kIterations = 120000;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

QByteArray Derive(const std::string& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QByteArray::fromStdString(password), salt,
                                              iterations, kKeyBytes);
}

// Equal length and content, looking at every byte whatever the first difference.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
    unsigned difference = a.size() == b.size() ? 0u : 1u;
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// The parts of a value in digest form, or none for a value that is not.
QStringList DigestParts(const std::string& stored) {
    QStringList parts = QString::fromStdString(stored).split('$');
    if (parts.size() != 4 || parts[0] != kScheme) return {};
    return parts;
}

bool IsHexOfLength(const QString& text, qsizetype bytes) {
    if (text.size() != 2 * bytes) return false;
    for (QChar c : text)
        if (!c.isDigit() && !(c >= 'a' && c <= 'f') && !(c >= 'A' && c <= 'F')) return false;
    return true;
}

// What is wrong with digest parts this program did not make, or nothing when it could have made
// them. Only its own round count is read: a digest from a file could otherwise ask for billions
// of rounds and keep a login busy for hours.
std::string ForeignDigestProblem(const QStringList& parts) {
    bool numeric = false;
    const qlonglong iterations = parts[1].toLongLong(&numeric);
    if (!numeric || iterations != kIterations)
        return "the administrator password is a digest of " + parts[1].toStdString() + " rounds, not of the " +
               std::to_string(kIterations) + " this program makes";
    if (!IsHexOfLength(parts[2], kSaltBytes) || !IsHexOfLength(parts[3], kKeyBytes))
        return "the administrator password's digest does not hold a salt and a key of the lengths this program makes";
    return {};
}

}  // namespace

std::string DigestPassword(const std::string& password) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(Derive(password, salt, kIterations).toHex()))
        .toStdString();
}

bool PasswordMatches(const std::string& stored, const std::string& typed) {
    if (stored.empty()) return SameBytes(QByteArray::fromStdString(typed), kDefaultPassword);
    const QStringList parts = DigestParts(stored);
    if (parts.isEmpty()) return SameBytes(QByteArray::fromStdString(typed), QByteArray::fromStdString(stored));
    if (!ForeignDigestProblem(parts).empty()) return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromHex(parts[3].toLatin1());
    return SameBytes(Derive(typed, salt, kIterations), key);
}

std::string StoredPasswordForm(const std::string& stored) {
    if (stored.empty()) return stored;
    const QStringList parts = DigestParts(stored);
    if (parts.isEmpty()) return DigestPassword(stored);
    if (const std::string problem = ForeignDigestProblem(parts); !problem.empty())
        Raise(ErrorNumber::InvalidArgument, "AdminPassword", problem);
    return stored;
}

}  // namespace qm
