#pragma once

#include <QByteArray>
#include <QString>

// Deriving the cipher key from the password is deliberately slow. Every operation opens its own connection, so
// the key is derived once per password and salt (the salt is unique to a file) and the raw key is used afterwards.
namespace DerivedKeyCache {
inline constexpr int kSaltSize = 16;
inline constexpr int kKeySize = 32;
inline constexpr int kIterations = 64000;

// The raw key for a file with the given salt (the file's first 16 bytes), as the "x'…'" key text.
QByteArray rawKeyText(const QString& password, const QByteArray& salt);
// PBKDF2 with HMAC-SHA1, the key derivation of the database format.
QByteArray deriveKey(const QByteArray& password, const QByteArray& salt, int iterations, int keySize);
void clear();
// Test hook: how many keys this process has derived. There is one engine library per process, so this counts the
// data library's connections and the reports' connection alike.
int derivationCount();
} // namespace DerivedKeyCache
