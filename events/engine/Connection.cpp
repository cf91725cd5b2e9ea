/*
 * Wraps one handle to an existing encrypted SQLite file. open reads the file's leading salt, opens
 * the engine, keys it with text made from the password and that salt, and proves the key by
 * reading the schema. m_inTransaction tracks the one transaction, so close and a failed commit can
 * roll it back. execute prepares a statement or reuses the single kept one, binds values, and
 * steps every row into per-column ColumnReaders and a flat cell list. Those become a RecordSet,
 * and the statement is kept for the next identical call. Failures go through fail, which records
 * what lastError returns and yields false.
 */
#include "Connection.h"

#include "ColumnReader.h"
#include "DerivedKeyCache.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

// The cipher API is declared only when the codec is announced.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Numbers of the failures that do not come from the engine itself.
constexpr qint32 kEmptyStatement = SQLITE_MISUSE;
// Shares SQLITE_MISUSE with kEmptyStatement, so callers tell the two apart only by the
// description.
constexpr qint32 kNotOpen = SQLITE_MISUSE;
// Passed to sqlite3_busy_timeout: a locked file is retried for up to one second before the call
// fails with a busy code.
constexpr int kBusyTimeoutMs = 1000;

// Text is stored as UTF-8. A lone surrogate (it cannot be typed, but can be pasted) becomes U+FFFD on its own;
// the engine's UTF-16 reader would swallow the character after it.
QByteArray wellFormedUtf8(const QString& text)
{
    // Stays null until the first lone surrogate, so text with none is converted as it is, without
    // a copy. Example: 'a', U+D800, 'b' copies "a", appends U+FFFD, then appends 'b'.
    QString repaired;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high surrogate followed by a low one is a valid pair: both halves are kept together
        // and consumed.
        const bool pairStart = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pairStart) {
            if (!repaired.isNull())
                repaired.append(text.mid(i, 2));
            ++i;
            continue;
        }
        // Any surrogate reaching here is unpaired: a low one alone, or a high one at the end or
        // before a non-low character.
        if (c.isSurrogate()) {
            if (repaired.isNull())
                repaired = text.left(i);
            repaired.append(QChar(QChar::ReplacementCharacter));
            continue;
        }
        if (!repaired.isNull())
            repaired.append(c);
    }
    return (repaired.isNull() ? text : repaired).toUtf8();
}

// Binds value to the 1-based parameter index and returns false when the engine refuses it.
bool bindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    // A null QVariant of any type becomes SQL NULL before its type is looked at.
    if (value.isNull())
        return sqlite3_bind_null(statement, index) == SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        // UInt and Bool widen to 64-bit integers without loss; Bool binds as 0 or 1.
        return sqlite3_bind_int64(statement, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QDateTime:
        // Dates are stored as ISO 8601 text by recursing with a QString, which lands in the
        // default branch.
        return bindValue(statement, index, value.toDateTime().toString(Qt::ISODate));
    default: {
        const QByteArray text = wellFormedUtf8(value.toString());
        // SQLITE_TRANSIENT makes the engine copy the bytes, since text is destroyed when this
        // function returns.
        return sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    }
    }
}

// The file's first bytes (the key's salt). errno tells why a file that is there cannot be read.
QByteArray readSalt(const QString& path, int* error)
{
    *error = 0;
    // POSIX open keeps errno for the caller's choice of message; O_CLOEXEC keeps the descriptor
    // out of child processes.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return {};
    }
    QByteArray salt(DerivedKeyCache::kSaltSize, '\0');
    qsizetype got = 0;
    // Loops because read may return fewer bytes than asked for; an interrupted read is retried.
    while (got < salt.size()) {
        const ssize_t n = ::read(fd, salt.data() + got, static_cast<size_t>(salt.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        // End of file (n == 0) stops with error 0, so a file shorter than kSaltSize comes back
        // short and open reports it as not a database.
        if (n <= 0) {
            *error = n < 0 ? errno : 0;
            break;
        }
        got += n;
    }
    ::close(fd);
    // Cuts the unread tail of the zero-filled buffer, so the size tells how many bytes were read.
    salt.truncate(got);
    return salt;
}
} // namespace

Connection::Connection(QString databasePath, QString password, BeforeOpen beforeOpen)
    : m_databasePath(std::move(databasePath)), m_password(std::move(password)), m_beforeOpen(std::move(beforeOpen))
{
}

// Copies the current password, which rekey updates, so a copy made after a rekey uses the new one.
std::unique_ptr<Connection> Connection::another() const
{
    return std::make_unique<Connection>(m_databasePath, m_password, m_beforeOpen);
}

Connection::~Connection()
{
    // Closing rolls back any unfinished transaction, so destroying a connection never commits it.
    close();
}

// Returns false so callers can write return fail(...).
bool Connection::fail(qint32 number, const QString& description)
{
    m_error.number = number;
    m_error.description = description;
    return false;
}

bool Connection::failFromEngine()
{
    // With no handle there is nothing to ask, so a fixed open failure is reported.
    if (!m_db)
        return fail(SQLITE_CANTOPEN, QStringLiteral("unable to open database file"));
    // Extended codes are switched on in open, so this can be finer than the primary code; callers
    // mask it with 0xff.
    const int code = sqlite3_extended_errcode(m_db);
    return fail(code, describeEngineFailure(code));
}

QString Connection::describeEngineFailure(int code) const
{
    const QString engineText = QString::fromUtf8(sqlite3_errmsg(m_db));
    // With the file open, what cannot be opened is the rollback journal beside it: the engine only says
    // "unable to open database file". A folder this user may not write to is the usual reason.
    const QString folder = QFileInfo(m_databasePath).absolutePath();
    // Masks the extended code down to its primary one. AT_EACCESS tests with the effective user
    // and group, and the errno of that failed test feeds strerror below.
    if ((code & 0xff) == SQLITE_CANTOPEN &&
        ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0) {
        return QStringLiteral("The journal file %1-journal cannot be created: the folder %2 may not be written to "
                              "(%3).")
            .arg(m_databasePath, folder, QString::fromLocal8Bit(std::strerror(errno)));
    }
    return engineText;
}

bool Connection::runSimple(const char* sql)
{
    // sqlite3_exec runs each semicolon-separated statement in sql in turn and stops at the first
    // error.
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    return failFromEngine();
}

QString Connection::cipherVersion()
{
    sqlite3* db = nullptr;
    QString version;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA cipher_version;", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            version = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
    }
    // Called even when opening failed, since the engine may still return a handle that must be
    // freed; closing a null handle does nothing.
    sqlite3_close(db);
    return version;
}

bool Connection::applyKeyAndSettings(const QByteArray& keyText)
{
    // The key must be set before anything reads the file, as the engine decrypts pages with it
    // from the first read.
    if (sqlite3_key(m_db, keyText.constData(), static_cast<int>(keyText.size())) != SQLITE_OK)
        return failFromEngine();
    // Keeps the file readable by newer cipher engines, whose defaults differ.
    if (!runSimple("PRAGMA cipher_compatibility = 3;"))
        return false;
    // A plain engine would ignore the key and write the file in the clear. The engine cannot change while the
    // process runs, so it is asked once.
    static const bool isCipher = !cipherVersion().isEmpty();
    if (!isCipher)
        return fail(SQLITE_NOTADB, QStringLiteral("The database engine cannot encrypt; refusing to use it."));
    // Reading the schema proves the key; a wrong one fails here with "file is not a database".
    return runSimple("SELECT count(*) FROM sqlite_master; PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;");
}

bool Connection::open()
{
    // Cleared first so lastError describes only this call; an already open connection returns at
    // once without running m_beforeOpen again.
    m_error.clear();
    if (m_db)
        return true;
    const QByteArray path = QFile::encodeName(m_databasePath);
    // Runs before any check of the file, so the checks below see the file as the step left it.
    if (m_beforeOpen)
        m_beforeOpen(m_databasePath);
    if (!QFileInfo(m_databasePath).isFile())
        return fail(SQLITE_CANTOPEN, QStringLiteral("Could not find file '%1'.").arg(m_databasePath));
    int readError = 0;
    const QByteArray salt = readSalt(m_databasePath, &readError);
    // Permission errors are told apart from other read errors so the message names what stopped
    // the opening.
    if (readError == EACCES || readError == EPERM)
        return fail(
            SQLITE_PERM,
            QStringLiteral("Permission denied: this user may not read the database file '%1'.").arg(m_databasePath));
    if (readError != 0)
        return fail(SQLITE_IOERR_READ, QStringLiteral("The database file '%1' cannot be read: %2.")
                                           .arg(m_databasePath, QString::fromLocal8Bit(std::strerror(readError))));
    // A file shorter than the salt, an empty one included, cannot hold an encrypted book.
    if (salt.size() < DerivedKeyCache::kSaltSize)
        return fail(SQLITE_NOTADB, QStringLiteral("file is not a database"));

    // One thread uses a connection, so the engine need not lock around every call.
    if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // The error is read before closing, while the handle can still describe it.
        failFromEngine();
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // On failure the handle is closed and cleared, so isOpen stays false and a later open starts
    // over.
    if (!applyKeyAndSettings(DerivedKeyCache::rawKeyText(m_password, salt))) {
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    return true;
}

void Connection::close()
{
    if (!m_db)
        return;
    // The kept statement is finalized first, so the handle is not closed with a statement still
    // held.
    dropKeptStatement();
    if (m_inTransaction)
        sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
    m_inTransaction = false;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool Connection::beginTrans()
{
    return begin("BEGIN IMMEDIATE;");
}

bool Connection::beginReadTrans()
{
    return begin("BEGIN DEFERRED;");
}

bool Connection::begin(const char* statement)
{
    if (!m_db)
        return fail(kNotOpen, QStringLiteral("Operation is not allowed when the object is closed."));
    if (!runSimple(statement))
        return false;
    // Set only after BEGIN succeeded, so a failed begin leaves no transaction to commit or roll
    // back.
    m_inTransaction = true;
    return true;
}

bool Connection::commitTrans()
{
    if (!m_db || !m_inTransaction)
        return fail(kNotOpen, QStringLiteral("No transaction is active."));
    if (!runSimple("COMMIT;")) {
        // A failed commit leaves the transaction open; undo it so the file stays as before.
        sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
        m_inTransaction = false;
        return false;
    }
    m_inTransaction = false;
    return true;
}

bool Connection::rollbackTrans()
{
    if (!m_db || !m_inTransaction)
        return fail(kNotOpen, QStringLiteral("No transaction is active."));
    // Cleared before the rollback runs, so even a failed rollback leaves the connection outside a
    // transaction.
    m_inTransaction = false;
    return runSimple("ROLLBACK;");
}

bool Connection::execute(const QString& sql, const QVariantList& values, RecordSetPtr* result)
{
    if (!m_db)
        return fail(kNotOpen, QStringLiteral("Operation is not allowed when the object is closed."));
    // Whitespace-only text is refused before the engine sees it.
    if (sql.trimmed().isEmpty())
        return fail(kEmptyStatement, QStringLiteral("Command text was not set for the command object."));

    sqlite3_stmt* statement = nullptr;
    // Reuse needs the exact same text. The swap takes ownership and leaves m_keptStatement null,
    // so each failure path below finalizes statement and nothing is freed twice.
    if (m_keptStatement && sql == m_keptSql) {
        std::swap(statement, m_keptStatement);
        // The kept statement was already reset in keepStatement; clearing sets the previous values
        // back to NULL before the new ones are bound.
        sqlite3_clear_bindings(statement);
    } else {
        const QByteArray text = sql.toUtf8();
        // Only the first statement in text is compiled; no tail pointer is asked for, so any text
        // after it is not run.
        if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &statement, nullptr) != SQLITE_OK)
            return failFromEngine();
    }
    // Preparing succeeds with a null statement when the text holds only comments or whitespace.
    if (!statement)
        return fail(kEmptyStatement, QStringLiteral("Command text was not set for the command object."));
    // Counts must match exactly: two '?' placeholders with three values fails with SQLITE_RANGE.
    if (sqlite3_bind_parameter_count(statement) != values.size()) {
        sqlite3_finalize(statement);
        return fail(SQLITE_RANGE, QStringLiteral("Wrong number of values for the statement's parameters."));
    }
    // Engine parameters are numbered from 1, hence i + 1.
    for (int i = 0; i < values.size(); ++i) {
        if (!bindValue(statement, i + 1, values.at(i))) {
            failFromEngine();
            sqlite3_finalize(statement);
            return false;
        }
    }

    const int columnCount = sqlite3_column_count(statement);
    QStringList columns;
    for (int c = 0; c < columnCount; ++c)
        columns << QString::fromUtf8(sqlite3_column_name(statement, c));
    std::vector<ColumnReader> readers;
    readers.reserve(static_cast<size_t>(columnCount));
    for (int c = 0; c < columnCount; ++c)
        readers.emplace_back(statement, c);

    // Cells are row-major, one quint32 per column per row: 3 rows of 2 columns give 6 entries, row
    // 0's two first.
    std::vector<quint32> cells;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        for (ColumnReader& reader : readers)
            cells.push_back(reader.read(statement));
    }
    // Any result but SQLITE_DONE is a stepping error; the rows read so far are dropped and the
    // statement is not kept.
    if (step != SQLITE_DONE) {
        failFromEngine();
        sqlite3_finalize(statement);
        return false;
    }
    // Kept even when no result is wanted or there are no columns, so an insert repeated in a batch
    // is compiled once.
    keepStatement(statement, sql);
    // Rows are built only when asked for and the statement has columns; a statement with columns
    // but no rows still yields an empty record set.
    if (result && columnCount > 0) {
        // A growing array ends with up to as much room again as it uses; a long list would keep it all.
        cells.shrink_to_fit();
        std::vector<std::vector<QVariant>> values;
        values.reserve(readers.size());
        for (ColumnReader& reader : readers)
            values.push_back(reader.takeValues());
        *result = std::make_shared<RecordSet>(std::move(columns), std::move(values), std::move(cells));
    }
    return true;
}

void Connection::keepStatement(sqlite3_stmt* statement, const QString& sql)
{
    // Finalizes the previously kept statement; finalizing a null one does nothing.
    dropKeptStatement();
    // Reset ends the run and releases its locks while keeping the compiled form; bindings stay
    // until execute clears them.
    sqlite3_reset(statement);
    m_keptStatement = statement;
    m_keptSql = sql;
}

void Connection::dropKeptStatement()
{
    sqlite3_finalize(m_keptStatement);
    m_keptStatement = nullptr;
    m_keptSql.clear();
}

bool Connection::rekey(const QString& newPassword)
{
    if (!m_db)
        return fail(kNotOpen, QStringLiteral("Operation is not allowed when the object is closed."));
    dropKeptStatement();
    const QByteArray key = newPassword.toUtf8();
    if (sqlite3_rekey(m_db, key.constData(), static_cast<int>(key.size())) != SQLITE_OK)
        return failFromEngine();
    // Stored only after the engine succeeds, so another() and later opens use the password now in
    // force.
    m_password = newPassword;
    return true;
}

bool Connection::createDatabase(const QString& path, const QString& password, EngineError* error)
{
    // Fills error only when one was given and always returns false, like fail but for this static
    // function.
    auto report = [&](qint32 number, const QString& description) {
        if (error) {
            error->number = number;
            error->description = description;
        }
        return false;
    };
    // Never overwrites: an existing path fails before anything is opened.
    if (QFileInfo::exists(path))
        return report(SQLITE_CANTOPEN, QStringLiteral("The file already exists: %1").arg(path));
    if (cipherVersion().isEmpty())
        return report(SQLITE_NOTADB, QStringLiteral("The database engine cannot encrypt; refusing to use it."));

    sqlite3* db = nullptr;
    const QByteArray encoded = QFile::encodeName(path);
    if (sqlite3_open_v2(encoded.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // Plain sqlite3_errcode here, since extended codes are not switched on for this handle.
        report(sqlite3_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_close(db);
        return false;
    }
    const QByteArray key = password.toUtf8();
    bool ok = sqlite3_key(db, key.constData(), static_cast<int>(key.size())) == SQLITE_OK;
    // Creating and dropping a table makes the engine write the file under the key, leaving it
    // encrypted with an empty schema.
    ok = ok && sqlite3_exec(db,
                            "PRAGMA cipher_compatibility = 3; PRAGMA journal_mode = DELETE;"
                            " CREATE TABLE spurvane_probe(x); DROP TABLE spurvane_probe;",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        report(sqlite3_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_close(db);
    // A half-made file is removed only after its handle is closed.
    if (!ok)
        QFile::remove(path);
    return ok;
}
