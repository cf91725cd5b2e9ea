/*
 * Turns a password and salt into a hex key literal through PBKDF2 with HMAC-SHA1, and remembers
 * the result per database file path in a process-wide table. rawKeyText reuses the remembered text
 * only while both the password's SHA-256 and the salt match the ones it was derived from.
 * Otherwise it derives the key again and overwrites the entry. clear empties the table.
 */
#include "DerivedKeyCache.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMessageAuthenticationCode>

namespace {
struct CacheEntry {
    QByteArray passwordHash;
    QByteArray salt;
    QByteArray keyText;
};

QHash<QString, CacheEntry>& cache()
{
    static QHash<QString, CacheEntry> entries;
    return entries;
}

// Only a hash of the password is kept beside the key, to notice a changed setting.
QByteArray hashOf(const QString& password)
{
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256);
}
} // namespace

QByteArray DerivedKeyCache::deriveKey(const QByteArray& password, const QByteArray& salt, int iterations,
                                      int keySize)
{
    QByteArray derived;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha1, password);
    // Each block adds one 20-byte SHA-1 output, so a keySize of 32 takes blocks 1 and 2, 40 bytes,
    // which left cuts to 32. A keySize of zero or less runs no block and yields an empty key.
    for (quint32 block = 1; derived.size() < keySize; ++block) {
        QByteArray blockIndex(4, '\0');
        blockIndex[0] = static_cast<char>((block >> 24) & 0xff);
        blockIndex[1] = static_cast<char>((block >> 16) & 0xff);
        blockIndex[2] = static_cast<char>((block >> 8) & 0xff);
        blockIndex[3] = static_cast<char>(block & 0xff);
        mac.reset();
        mac.addData(salt);
        mac.addData(blockIndex);
        QByteArray u = mac.result();
        QByteArray t = u;
        // With fewer than two iterations, t stays the first HMAC alone.
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (int j = 0; j < t.size(); ++j)
                t[j] = static_cast<char>(t[j] ^ u[j]);
        }
        derived += t;
    }
    return derived.left(keySize);
}

QByteArray DerivedKeyCache::rawKeyText(const QString& filePath, const QString& password, const QByteArray& salt)
{
    const QByteArray passwordHash = hashOf(password);
    auto found = cache().constFind(filePath);
    if (found != cache().cend() && found->passwordHash == passwordHash && found->salt == salt)
        return found->keyText;

    const QByteArray key = deriveKey(password.toUtf8(), salt, kIterations, kKeySize);
    const QByteArray keyText = "x'" + key.toHex().toUpper() + "'";
    cache().insert(filePath, {passwordHash, salt, keyText});
    return keyText;
}

void DerivedKeyCache::clear()
{
    cache().clear();
}
