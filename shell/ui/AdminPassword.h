#pragma once

#include <string>

namespace qm {

// The administrator password is kept only as a salted PBKDF2-SHA256 digest, written
// "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>". An empty stored value stands for the
// built-in default password. The clear text is never stored, shown or logged.

// A new digest of the password, with a fresh random salt.
std::string DigestPassword(const std::string& password);
// Whether the typed password is the one stored; compared in constant time. A stored value not
// in digest form (written before digests were kept) is compared as it stands; a digest this
// program does not make (another round count) matches nothing.
bool PasswordMatches(const std::string& stored, const std::string& typed);
// The value to keep for a stored password: a digest of this program's own, or empty, as it is; a
// clear text (written before digests were kept) as its digest. Any other digest (another round
// count, a salt or key of another length) raises invalid argument (5) saying what is wrong.
// Installed as the platform's digestPassword.
std::string StoredPasswordForm(const std::string& stored);

}  // namespace qm
