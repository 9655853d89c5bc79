#include "shell/ui/AdminPassword.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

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
    bool numeric = false;
    const int iterations = parts[1].toInt(&numeric);
    if (!numeric || iterations < 1) return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromHex(parts[3].toLatin1());
    return SameBytes(Derive(typed, salt, iterations), key);
}

std::string StoredPasswordForm(const std::string& stored) {
    if (stored.empty() || !DigestParts(stored).isEmpty()) return stored;
    return DigestPassword(stored);
}

}  // namespace qm
