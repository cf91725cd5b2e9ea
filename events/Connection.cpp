#include "Connection.h"

#include "DerivedKeyCache.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>

// The cipher API is declared only when the codec is announced.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Numbers of the failures that do not come from the engine itself.
constexpr qint32 kEmptyStatement = SQLITE_MISUSE;
constexpr qint32 kNotOpen = SQLITE_MISUSE;
constexpr int kBusyTimeoutMs = 1000;

// A column's texts are looked up once for every cell, so the look-up's hash is a short multiply-and-shift over
// eight bytes at a time rather than Qt's general-purpose byte hash, which took a fifth of a long list's reading.
struct ColumnText {
    QByteArray bytes;
    friend bool operator==(const ColumnText& left, const ColumnText& right) { return left.bytes == right.bytes; }
};

size_t qHash(const ColumnText& text, size_t seed) noexcept
{
    const char* at = text.bytes.constData();
    qsizetype left = text.bytes.size();
    quint64 hash = seed ^ (static_cast<quint64>(left) * 0x9E3779B97F4A7C15ULL);
    while (left >= 8) {
        quint64 word;
        std::memcpy(&word, at, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
        hash ^= hash >> 32;
        at += 8;
        left -= 8;
    }
    quint64 tail = 0;
    std::memcpy(&tail, at, static_cast<size_t>(left));
    hash = (hash ^ tail) * 0xC4CEB9FE1A85EC53ULL;
    hash ^= hash >> 29;
    return static_cast<size_t>(hash);
}

// Reads one column of every row into the column's distinct values, giving each cell its place among them. Rows of
// a record book repeat their texts and numbers a lot (names, event types, cities, dates, amounts), so a value met
// before in the column is stored once, not decoded and stored again: fewer allocations and far less memory for a
// hundred thousand rows.
class ColumnReader {
public:
    ColumnReader(sqlite3_stmt* statement, int column) : m_column(column)
    {
        const char* declared = sqlite3_column_decltype(statement, column);
        m_isDateTime = declared && qstrcmp(declared, "DATETIME") == 0;
    }

    quint32 read(sqlite3_stmt* statement)
    {
        switch (sqlite3_column_type(statement, m_column)) {
        case SQLITE_NULL:
            if (m_nullPlace < 0) {
                m_nullPlace = static_cast<qint64>(m_values.size());
                m_values.emplace_back(QMetaType(QMetaType::QString));
            }
            return static_cast<quint32>(m_nullPlace);
        case SQLITE_INTEGER: {
            const qint64 number = sqlite3_column_int64(statement, m_column);
            return m_integers.place(static_cast<quint64>(number), m_values, [&] { return QVariant(number); });
        }
        case SQLITE_FLOAT: {
            const double number = sqlite3_column_double(statement, m_column);
            return m_reals.place(std::bit_cast<quint64>(number), m_values, [&] { return QVariant(number); });
        }
        case SQLITE_BLOB:
            m_values.emplace_back(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, m_column)),
                                             sqlite3_column_bytes(statement, m_column)));
            return static_cast<quint32>(m_values.size() - 1);
        default:
            break;
        }
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, m_column));
        const int size = sqlite3_column_bytes(statement, m_column);
        // Looked up in place: the key is built only for a text not met before.
        const ColumnText bytes{QByteArray::fromRawData(text, size)};
        if (m_last != m_known.cend() && m_last.key() == bytes)
            return m_last.value();
        if (m_sharing) {
            const auto known = m_known.constFind(bytes);
            if (known != m_known.cend()) {
                ++m_hits;
                m_last = known;
                return known.value();
            }
        }
        const auto place = static_cast<quint32>(m_values.size());
        m_values.push_back(m_isDateTime ? moment(bytes.bytes) : QVariant(QString::fromUtf8(text, size)));
        if (m_sharing && m_known.size() < kKnownTextLimit) {
            m_last = m_known.insert(ColumnText{QByteArray(text, size)}, place);
            // Texts that hardly repeat from the start (names, addresses) end the trial early: a list read a stretch
            // at a time would otherwise pay for the whole trial again with every stretch. Moments cost far more to
            // make than to look up, so they keep the whole trial.
            if (!m_isDateTime && m_known.size() == kTrialTexts && m_hits < kTrialTexts / 4) {
                m_sharing = false;
                m_known.clear();
                m_last = m_known.cend();
            }
        } else {
            // A column of (nearly) unique texts, such as identifiers, is not worth the look-ups.
            m_sharing = m_hits >= kKnownTextLimit / 4;
            m_last = m_known.cend();
        }
        return place;
    }

    // The column's values, each once, in no more room than they take; the reader is done with.
    std::vector<QVariant> takeValues()
    {
        m_values.shrink_to_fit();
        return std::move(m_values);
    }

private:
    // Moments are stored as "yyyy-MM-ddTHH:mm:ss"; anything else is handed to the general parser.
    static QVariant moment(const QByteArray& text)
    {
        auto digits = [&](int at, int count) {
            int value = 0;
            for (int i = at; i < at + count; ++i) {
                const char c = text.at(i);
                if (c < '0' || c > '9')
                    return -1;
                value = value * 10 + (c - '0');
            }
            return value;
        };
        if (text.size() == 19 && text.at(4) == '-' && text.at(7) == '-' && text.at(10) == 'T') {
            const QDate date(digits(0, 4), digits(5, 2), digits(8, 2));
            const QTime time(digits(11, 2), digits(14, 2), digits(17, 2));
            if (date.isValid() && time.isValid())
                return QDateTime(date, time);
        }
        const QString value = QString::fromUtf8(text);
        const QDateTime parsed = QDateTime::fromString(value, Qt::ISODate);
        return parsed.isValid() ? QVariant(parsed) : QVariant(value);
    }

    static constexpr qsizetype kKnownTextLimit = 4096;
    static constexpr qsizetype kTrialTexts = 512;

    // Numbers of one kind met so far, by their bits, while they repeat often enough to be worth the look-ups
    // (identifiers never do).
    struct KnownNumbers {
        QHash<quint64, quint32> places;
        bool sharing = true;
        qsizetype hits = 0;

        template <class MakeValue> quint32 place(quint64 bits, std::vector<QVariant>& values, MakeValue makeValue)
        {
            if (sharing) {
                if (const auto known = places.constFind(bits); known != places.cend()) {
                    ++hits;
                    return *known;
                }
            }
            const auto place = static_cast<quint32>(values.size());
            values.push_back(makeValue());
            if (sharing && places.size() < kKnownTextLimit) {
                places.insert(bits, place);
                if (places.size() == kTrialTexts && hits < kTrialTexts / 4) {
                    sharing = false;
                    places.clear();
                }
            }
            return place;
        }
    };

    int m_column;
    bool m_isDateTime = false;
    std::vector<QVariant> m_values;
    qint64 m_nullPlace = -1;
    // The column's texts met so far and their places, up to the limit.
    QHash<ColumnText, quint32> m_known;
    QHash<ColumnText, quint32>::const_iterator m_last = m_known.cend();
    bool m_sharing = true;
    qsizetype m_hits = 0;
    KnownNumbers m_integers;
    KnownNumbers m_reals;
};

// Text is stored as UTF-8. A lone surrogate (it cannot be typed, but can be pasted) becomes U+FFFD on its own;
// the engine's UTF-16 reader would swallow the character after it.
QByteArray wellFormedUtf8(const QString& text)
{
    QString repaired;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool pairStart = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pairStart) {
            if (!repaired.isNull())
                repaired.append(text.mid(i, 2));
            ++i;
            continue;
        }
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

bool bindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, index) == SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return sqlite3_bind_int64(statement, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QDateTime:
        return bindValue(statement, index, value.toDateTime().toString(Qt::ISODate));
    default: {
        const QByteArray text = wellFormedUtf8(value.toString());
        return sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    }
    }
}

// The file's first bytes (the key's salt). errno tells why a file that is there cannot be read.
QByteArray readSalt(const QString& path, int* error)
{
    *error = 0;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return {};
    }
    QByteArray salt(DerivedKeyCache::kSaltSize, '\0');
    qsizetype got = 0;
    while (got < salt.size()) {
        const ssize_t n = ::read(fd, salt.data() + got, static_cast<size_t>(salt.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *error = n < 0 ? errno : 0;
            break;
        }
        got += n;
    }
    ::close(fd);
    salt.truncate(got);
    return salt;
}
} // namespace

Connection::Connection(QString databasePath, QString password, BeforeOpen beforeOpen)
    : m_databasePath(std::move(databasePath)), m_password(std::move(password)), m_beforeOpen(std::move(beforeOpen))
{
}

std::unique_ptr<Connection> Connection::another() const
{
    return std::make_unique<Connection>(m_databasePath, m_password, m_beforeOpen);
}

Connection::~Connection()
{
    close();
}

bool Connection::fail(qint32 number, const QString& description)
{
    m_error.number = number;
    m_error.description = description;
    return false;
}

bool Connection::failFromEngine()
{
    if (!m_db)
        return fail(SQLITE_CANTOPEN, QStringLiteral("unable to open database file"));
    const int code = sqlite3_extended_errcode(m_db);
    return fail(code, describeEngineFailure(code));
}

QString Connection::describeEngineFailure(int code) const
{
    const QString engineText = QString::fromUtf8(sqlite3_errmsg(m_db));
    // With the file open, what cannot be opened is the rollback journal beside it: the engine only says
    // "unable to open database file". A folder this user may not write to is the usual reason.
    const QString folder = QFileInfo(m_databasePath).absolutePath();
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
    sqlite3_close(db);
    return version;
}

bool Connection::applyKeyAndSettings(const QByteArray& keyText)
{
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
    m_error.clear();
    if (m_db)
        return true;
    const QByteArray path = QFile::encodeName(m_databasePath);
    if (m_beforeOpen)
        m_beforeOpen(m_databasePath);
    if (!QFileInfo(m_databasePath).isFile())
        return fail(SQLITE_CANTOPEN, QStringLiteral("Could not find file '%1'.").arg(m_databasePath));
    int readError = 0;
    const QByteArray salt = readSalt(m_databasePath, &readError);
    if (readError == EACCES || readError == EPERM)
        return fail(
            SQLITE_PERM,
            QStringLiteral("Permission denied: this user may not read the database file '%1'.").arg(m_databasePath));
    if (readError != 0)
        return fail(SQLITE_IOERR_READ, QStringLiteral("The database file '%1' cannot be read: %2.")
                                           .arg(m_databasePath, QString::fromLocal8Bit(std::strerror(readError))));
    if (salt.size() < DerivedKeyCache::kSaltSize)
        return fail(SQLITE_NOTADB, QStringLiteral("file is not a database"));

    // One thread uses a connection, so the engine need not lock around every call.
    if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        failFromEngine();
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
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
    m_inTransaction = false;
    return runSimple("ROLLBACK;");
}

bool Connection::execute(const QString& sql, const QVariantList& values, RecordSetPtr* result)
{
    if (!m_db)
        return fail(kNotOpen, QStringLiteral("Operation is not allowed when the object is closed."));
    if (sql.trimmed().isEmpty())
        return fail(kEmptyStatement, QStringLiteral("Command text was not set for the command object."));

    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &statement, nullptr) != SQLITE_OK) {
        return failFromEngine();
    }
    if (!statement)
        return fail(kEmptyStatement, QStringLiteral("Command text was not set for the command object."));
    if (sqlite3_bind_parameter_count(statement) != values.size()) {
        sqlite3_finalize(statement);
        return fail(SQLITE_RANGE, QStringLiteral("Wrong number of values for the statement's parameters."));
    }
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

    std::vector<quint32> cells;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        for (ColumnReader& reader : readers)
            cells.push_back(reader.read(statement));
    }
    if (step != SQLITE_DONE) {
        failFromEngine();
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_finalize(statement);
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

bool Connection::rekey(const QString& newPassword)
{
    if (!m_db)
        return fail(kNotOpen, QStringLiteral("Operation is not allowed when the object is closed."));
    const QByteArray key = newPassword.toUtf8();
    if (sqlite3_rekey(m_db, key.constData(), static_cast<int>(key.size())) != SQLITE_OK)
        return failFromEngine();
    m_password = newPassword;
    return true;
}

bool Connection::createDatabase(const QString& path, const QString& password, EngineError* error)
{
    auto report = [&](qint32 number, const QString& description) {
        if (error) {
            error->number = number;
            error->description = description;
        }
        return false;
    };
    if (QFileInfo::exists(path))
        return report(SQLITE_CANTOPEN, QStringLiteral("The file already exists: %1").arg(path));
    if (cipherVersion().isEmpty())
        return report(SQLITE_NOTADB, QStringLiteral("The database engine cannot encrypt; refusing to use it."));

    sqlite3* db = nullptr;
    const QByteArray encoded = QFile::encodeName(path);
    if (sqlite3_open_v2(encoded.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        report(sqlite3_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_close(db);
        return false;
    }
    const QByteArray key = password.toUtf8();
    bool ok = sqlite3_key(db, key.constData(), static_cast<int>(key.size())) == SQLITE_OK;
    ok = ok && sqlite3_exec(db,
                            "PRAGMA cipher_compatibility = 3; PRAGMA journal_mode = DELETE;"
                            " CREATE TABLE spurvane_probe(x); DROP TABLE spurvane_probe;",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        report(sqlite3_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_close(db);
    if (!ok)
        QFile::remove(path);
    return ok;
}
