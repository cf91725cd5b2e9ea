/*
 * Keeps one process-wide map from salt plus a SHA-256 of the password to the finished key text, so
 * rawKeyText runs the slow derivation in deriveKey only on the first request for a given password
 * and salt. The derivations counter goes up only on those misses, and clear empties the map but
 * leaves the count as it was.
 */
#include "DerivedKeyCache.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMessageAuthenticationCode>

namespace {
QHash<QByteArray, QByteArray>& cache()
{
    static QHash<QByteArray, QByteArray> keys;
    return keys;
}

int derivations = 0;

// Only a hash of the password is kept beside the key, to tell passwords apart.
QByteArray hashOf(const QString& password)
{
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256);
}
} // namespace

// Each block is HMAC(password, salt + big-endian block number), XORed with iterations-1 further
// chained HMACs; blocks are joined until keySize is reached. SHA-1 gives 20 bytes per block, so
// keySize 32 takes two blocks (40 bytes) cut to 32; keySize 0 returns an empty array.
QByteArray DerivedKeyCache::deriveKey(const QByteArray& password, const QByteArray& salt, int iterations, int keySize)
{
    QByteArray derived;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha1, password);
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

QByteArray DerivedKeyCache::rawKeyText(const QString& password, const QByteArray& salt)
{
    // The password itself is never a map key; only its hash is.
    const QByteArray cacheKey = salt + hashOf(password);
    auto found = cache().constFind(cacheKey);
    if (found != cache().cend())
        return *found;

    const QByteArray key = deriveKey(password.toUtf8(), salt, kIterations, kKeySize);
    ++derivations;
    // The engine's raw-key form: 32 bytes become 64 upper-case hex digits between x' and '.
    const QByteArray keyText = "x'" + key.toHex().toUpper() + "'";
    cache().insert(cacheKey, keyText);
    return keyText;
}

void DerivedKeyCache::clear()
{
    cache().clear();
}

int DerivedKeyCache::derivationCount()
{
    return derivations;
}
