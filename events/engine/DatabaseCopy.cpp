#include "DatabaseCopy.h"

#include "BookConnection.h"
#include "ChangeLock.h"
#include "Connection.h"
#include "DatabaseSchema.h"
#include "DerivedKeyCache.h"
#include "DurableFile.h"
#include "PendingPasswordChange.h"
#include "RecordIdentifiers.h"
#include "RecordRows.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// The page size of a record book file under the cipher settings it is written with.
constexpr qint64 kPageSize = 1024;
const QString kPartEnding = QStringLiteral(".part");

bool fail(EngineError* error, qint32 number, const QString& description)
{
    if (error)
        *error = {number, description};
    return false;
}

bool failFromEngine(EngineError* error, sqlite3* db)
{
    return fail(error, db ? sqlite3_extended_errcode(db) : SQLITE_CANTOPEN,
                db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("unable to open database file"));
}

// The key text for a copy of the file at sourcePath: the copy takes the source's salt, as a plain copy of the
// file would, so that the key derived for it is the one already derived for the source (or, with another
// password, derived once for both writing and checking the copy) instead of two more slow derivations.
QByteArray copyKey(const QString& sourcePath, const QString& password)
{
    QFile source(sourcePath);
    const QByteArray salt = source.open(QIODevice::ReadOnly) ? source.read(DerivedKeyCache::kSaltSize) : QByteArray();
    if (salt.size() != DerivedKeyCache::kSaltSize)
        return password.toUtf8();
    // "x'<key><salt>'": a raw key with the salt the new file is to have.
    QByteArray key = DerivedKeyCache::rawKeyText(password, salt);
    key.chop(1);
    return key + salt.toHex().toUpper() + '\'';
}

// The engine's online backup from an open source into a new file keyed with the password.
bool backUpInto(Connection& source, const QString& targetPath, const QString& password, EngineError* error)
{
    QFile::remove(targetPath);
    sqlite3* target = nullptr;
    const QByteArray path = QFile::encodeName(targetPath);
    // The owner's alone from its first byte: the engine would create it readable by others, and its journal takes
    // the file's permissions.
    const int created =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (created < 0)
        return fail(
            error, SQLITE_CANTOPEN,
            QStringLiteral("Could not create %1: %2").arg(targetPath, QString::fromLocal8Bit(std::strerror(errno))));
    ::close(created);
    if (sqlite3_open_v2(path.constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        failFromEngine(error, target);
        sqlite3_close(target);
        return false;
    }
    QFile::setPermissions(targetPath, kOwnerOnly);
    const QByteArray key = copyKey(source.databasePath(), password);
    bool ok = sqlite3_key(target, key.constData(), static_cast<int>(key.size())) == SQLITE_OK &&
              sqlite3_exec(target, "PRAGMA cipher_compatibility = 3;", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source.handle(), "main");
        ok = backup != nullptr;
        if (backup) {
            const int step = sqlite3_backup_step(backup, -1);
            ok = step == SQLITE_DONE;
            if (!ok)
                fail(error, step, QString::fromUtf8(sqlite3_errstr(step)));
            // A finish failure is the engine's account of a step that failed.
            ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
        }
    }
    if (!ok && (!error || !error->isSet()))
        failFromEngine(error, target);
    sqlite3_close(target);
    if (!ok)
        QFile::remove(targetPath);
    return ok;
}

// Replaces target by the file at from in one step; the file system's rename replaces atomically.
bool replace(const QString& from, const QString& target, EngineError* error)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    QFile::remove(from);
    return fail(error, SQLITE_CANTOPEN, QStringLiteral("Could not replace %1.").arg(target));
}

// A name for the file being written in place of target that no earlier attempt used: the engine would play a
// journal left by a killed attempt back into a new file of the same name.
QString freshPartialPath(const QString& target, const QString& ending)
{
    return target + ending +
           QStringLiteral("-%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

// Removes what killed attempts at writing target left: partial files and their journals.
void removeLeftovers(const QString& target, const QString& ending)
{
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    const QStringList names =
        folder.entryList({info.fileName() + ending + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        QFile::remove(folder.filePath(name));
}

// Why the file at path cannot be a record book copy whatever its password, or an empty text when it could be one.
QString whyNoCopy(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    if (size == 0)
        return QStringLiteral("The file is empty: it is not a record book copy.");
    const QByteArray start = file.read(4096);
    if (start.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return QStringLiteral("The file is a database that is not encrypted: it is not a record book copy.");
    // An encrypted page is noise: it holds a zero byte or a byte sequence that is no text well before its end.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(start);
    const bool text = !utf8.hasError() && std::none_of(decoded.cbegin(), decoded.cend(), [](QChar c) {
        return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f';
    });
    if (text)
        return QStringLiteral("The file is a text file: it is not a record book copy.");
    if (size < kPageSize)
        return QStringLiteral("The file is shorter than one page of a record book (%1 bytes): it is not a record "
                              "book copy.")
            .arg(size);
    if (size % kPageSize != 0)
        return QStringLiteral("The file's length (%1 bytes) is not a whole number of pages: it is not a whole record "
                              "book copy.")
            .arg(size);
    return {};
}

bool writeVerified(const QString& sourcePath, const QString& sourcePassword, const QString& partialPath,
                   const QString& targetPassword, DatabaseCopy::Verification verification, EngineError* error)
{
    {
        Connection source(sourcePath, sourcePassword, BookConnection::settlingPendingChange());
        if (!source.open())
            return fail(error, source.lastError().number, source.lastError().description);
        if (!backUpInto(source, partialPath, targetPassword, error))
            return false;
    }
    if (DatabaseCopy::inspect(partialPath, targetPassword, nullptr, error, verification) == CopyCheck::Good)
        return true;
    QFile::remove(partialPath);
    return false;
}

QVariant single(Connection& connection, const QString& sql)
{
    RecordSetPtr rows;
    if (!connection.execute(sql, {}, &rows) || !rows || rows->isEmpty())
        return {};
    return rows->value(0, 0);
}

// A name in the folder that no file has yet: the stem, the moment, and a number when the moment is taken.
QString datedName(const QDir& folder, const QString& stem)
{
    const QString moment = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString name = QStringLiteral("%1-%2.mdb").arg(stem, moment);
    for (int n = 2; folder.exists(name); ++n)
        name = QStringLiteral("%1-%2-%3.mdb").arg(stem, moment).arg(n);
    return folder.filePath(name);
}
} // namespace

bool DatabaseCopy::copy(const QString& sourcePath, const QString& sourcePassword, const QString& targetPath,
                        const QString& targetPassword, EngineError* error)
{
    removeLeftovers(targetPath, kPartEnding);
    const QString partial = freshPartialPath(targetPath, kPartEnding);
    return writeVerified(sourcePath, sourcePassword, partial, targetPassword, Verification::Quick, error) &&
           replace(partial, targetPath, error);
}

CopyCheck DatabaseCopy::inspect(const QString& path, const QString& password, RecordBookSummary* summary,
                                EngineError* error, Verification verification)
{
    if (!QFileInfo(path).isFile()) {
        fail(error, SQLITE_CANTOPEN, QStringLiteral("Could not find file '%1'.").arg(path));
        return CopyCheck::Unreadable;
    }
    const QString noCopy = whyNoCopy(path);
    if (!noCopy.isEmpty()) {
        fail(error, SQLITE_NOTADB, noCopy);
        return CopyCheck::NotARecordBookCopy;
    }
    Connection connection(path, password, BookConnection::settlingPendingChange());
    if (!connection.open()) {
        fail(error, connection.lastError().number, connection.lastError().description);
        // A spoiled page of the schema fails the open itself: that is damage, as a spoiled page of rows is.
        const int primary = connection.lastError().number & 0xff;
        return primary == SQLITE_NOTADB    ? CopyCheck::WrongPassword
               : primary == SQLITE_CORRUPT ? CopyCheck::Damaged
                                           : CopyCheck::Unreadable;
    }
    RecordSetPtr check;
    const QString checkStatement = verification == Verification::Full ? QStringLiteral("PRAGMA integrity_check;")
                                                                      : QStringLiteral("PRAGMA quick_check;");
    if (!connection.execute(checkStatement, {}, &check)) {
        fail(error, connection.lastError().number, connection.lastError().description);
        return CopyCheck::Damaged;
    }
    if (!check || check->isEmpty() || check->value(0, 0).toString() != QLatin1String("ok")) {
        QStringList problems;
        for (int row = 0; check && row < check->rowCount() && row < 3; ++row)
            problems << check->value(row, 0).toString();
        fail(error, SQLITE_CORRUPT, QStringLiteral("The integrity check failed: %1").arg(problems.join(u"; ")));
        return CopyCheck::Damaged;
    }
    // A version no program makes would be taken for the first one and never upgraded; one from a newer program
    // would be read by rules it does not follow.
    if (verification == Verification::Full) {
        const QVariant version = single(connection, QStringLiteral("PRAGMA user_version;"));
        const QString problem = version.isNull()
                                    ? QStringLiteral("The file's record book version cannot be read: it is not a "
                                                     "record book copy.")
                                    : DatabaseSchema::versionProblem(version.toLongLong());
        if (!problem.isEmpty()) {
            fail(error, SQLITE_CORRUPT, problem);
            return CopyCheck::NotARecordBookCopy;
        }
    }
    // Only the program's own schema, whole and with nothing added (a trigger would run in the restored book). A
    // copy just written from the book itself is the book as it is, whatever it holds: backing it up stays possible.
    const QStringList differences =
        verification == Verification::Full ? DatabaseSchema::differences(connection) : QStringList();
    if (!differences.isEmpty()) {
        fail(error, SQLITE_CORRUPT,
             QStringLiteral("The file is not a record book of this program: ") + differences.join(QLatin1Char(' ')));
        return CopyCheck::NotARecordBookCopy;
    }
    // Identifiers that would collide: the next record added would take one a record already holds, and saving it
    // would overwrite both.
    const QStringList identifierProblems =
        verification == Verification::Full ? RecordIdentifiers::problems(connection) : QStringList();
    if (!identifierProblems.isEmpty()) {
        fail(error, SQLITE_CORRUPT, identifierProblems.join(QLatin1Char(' ')));
        return CopyCheck::Damaged;
    }
    // Rows the forms and the library would never write: the engine's check of the file does not hold rows to their
    // checks, and a value no form can show or correct would stay in the book for good.
    const QStringList rowProblems =
        verification == Verification::Full ? RecordRows::problems(connection) : QStringList();
    if (!rowProblems.isEmpty()) {
        fail(error, SQLITE_CORRUPT,
             QStringLiteral("The file holds rows the record book does not allow: ") +
                 rowProblems.join(QLatin1Char(' ')));
        return CopyCheck::Damaged;
    }
    if (!summary)
        return CopyCheck::Good;
    const auto rows = [&](const QString& table) {
        return single(connection, QStringLiteral("SELECT count(*) FROM %1;").arg(table));
    };
    RecordBookSummary found;
    const QVariant contestants = rows(QStringLiteral("tblContestants"));
    const QVariant scores = rows(QStringLiteral("tblScores"));
    const QVariant addresses = rows(QStringLiteral("tblAddressBook"));
    found.contestants = contestants.toLongLong();
    found.scores = scores.toLongLong();
    found.addresses = addresses.toLongLong();
    found.owner = single(connection, QStringLiteral("SELECT Owner FROM tblConfig ORDER BY ID LIMIT 1;")).toString();
    const QVariant newest = single(connection, QStringLiteral("SELECT max(EventDate) FROM tblScores;"));
    if (!newest.isNull())
        found.newestScore = newest.toDateTime().date();
    *summary = found;
    return CopyCheck::Good;
}

bool DatabaseCopy::putBack(const QString& keptPath, const QString& bookPath, EngineError* error)
{
    ChangeLock lock(bookPath);
    if (!lock.tryAcquire())
        return fail(error, SQLITE_BUSY, QStringLiteral("Another program is changing the record book."));
    if (keptPath.isEmpty()) {
        // There was no book before: none is left.
        return QFile::remove(bookPath) || !QFileInfo::exists(bookPath) ||
               fail(error, SQLITE_CANTOPEN, QStringLiteral("Could not remove %1.").arg(bookPath));
    }
    const QString partial = freshPartialPath(bookPath, QStringLiteral(".restoring"));
    QFile kept(keptPath);
    if (!kept.open(QIODevice::ReadOnly) || !DurableFile::copyPrivately(kept, partial))
        return fail(error, SQLITE_CANTOPEN, QStringLiteral("Could not copy %1 back.").arg(keptPath));
    if (DurableFile::replace(partial, bookPath))
        return true;
    QFile::remove(partial);
    return fail(error, SQLITE_CANTOPEN, QStringLiteral("Could not replace %1.").arg(bookPath));
}

bool DatabaseCopy::restore(const QString& copyPath, const QString& copyPassword, const QString& bookPath,
                           const QString& bookPassword, const QString& keepFolder, QString* keptCopy,
                           EngineError* error)
{
    // One writer of the book at a time: a password change running now would leave the book under one password
    // and the setting holding the other.
    ChangeLock lock(bookPath);
    if (!lock.tryAcquire())
        return fail(error, SQLITE_BUSY,
                    QStringLiteral("A password change is running on the record book. Try again when it has "
                                   "finished."));
    PendingPasswordChange::removeLeftovers(bookPath);
    const QString partial = freshPartialPath(bookPath, QStringLiteral(".restoring"));
    if (!writeVerified(copyPath, copyPassword, partial, bookPassword, Verification::Full, error))
        return false;
    QDir folder(keepFolder);
    if (!DurableFile::makePrivateFolder(keepFolder)) {
        QFile::remove(partial);
        return fail(error, SQLITE_CANTOPEN, QStringLiteral("Could not create the folder %1.").arg(keepFolder));
    }
    const QString kept = datedName(folder, QStringLiteral("rodeo-replaced"));
    if (QFileInfo::exists(bookPath)) {
        if (!QFile::copy(bookPath, kept)) {
            QFile::remove(partial);
            return fail(error, SQLITE_CANTOPEN, QStringLiteral("Could not keep the record book as %1.").arg(kept));
        }
        QFile::setPermissions(kept, kOwnerOnly);
        if (keptCopy)
            *keptCopy = kept;
    }
    return replace(partial, bookPath, error);
}
