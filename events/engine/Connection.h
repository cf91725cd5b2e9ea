#pragma once

#include "EngineError.h"
#include "RecordSet.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// The engine layer: one connection to the encrypted database file. It is opened and closed by every operation,
// holds at most one transaction, runs statements with bound values and returns detached record sets.
class Connection {
public:
    // A step run before each opening of the file. The record book's own connections settle an interrupted
    // password change there (see BookConnection); the change and its recovery open files without one.
    using BeforeOpen = std::function<void(const QString& databasePath)>;

    Connection(QString databasePath, QString password, BeforeOpen beforeOpen = {});
    // Another connection, not opened yet, to the same file with the same password and step before opening.
    std::unique_ptr<Connection> another() const;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the existing file; never creates one. A missing, locked, foreign or wrongly keyed file fails.
    bool open();
    bool isOpen() const { return m_db != nullptr; }
    void close();

    // A writing transaction: takes the write lock at once, so a locked file fails here, not halfway through.
    bool beginTrans();
    // A reading transaction: takes no write lock, so it reads a read-only file and never waits on a writer's
    // reserved lock.
    bool beginReadTrans();
    bool commitTrans();
    bool rollbackTrans();
    bool inTransaction() const { return m_inTransaction; }

    // Runs one statement. Values are bound to its "?" placeholders in order. When the statement yields columns
    // and result is given, the rows arrive there as a detached record set. An empty statement text fails.
    bool execute(const QString& sql, const QVariantList& values = {}, RecordSetPtr* result = nullptr);

    const EngineError& lastError() const { return m_error; }
    void clearErrors() { m_error.clear(); }
    const QString& databasePath() const { return m_databasePath; }

    // Re-keys the open database with a new password.
    bool rekey(const QString& newPassword);
    // The engine's own handle, for engine features this layer does not wrap (online backup); nullptr when closed.
    sqlite3* handle() const { return m_db; }

    // Creates a new, empty encrypted database file (used by the install tool and tests).
    static bool createDatabase(const QString& path, const QString& password, EngineError* error);
    // The cipher engine's version, empty when the linked engine cannot encrypt.
    static QString cipherVersion();

private:
    bool fail(qint32 number, const QString& description);
    bool failFromEngine();
    bool runSimple(const char* sql);
    bool applyKeyAndSettings(const QByteArray& keyText);
    bool begin(const char* statement);
    QString describeEngineFailure(int code) const;
    // The last statement run, kept prepared, so that a batch running one insert many times compiles it once.
    void keepStatement(sqlite3_stmt* statement, const QString& sql);
    void dropKeptStatement();

    QString m_databasePath;
    QString m_password;
    BeforeOpen m_beforeOpen;
    sqlite3* m_db = nullptr;
    bool m_inTransaction = false;
    EngineError m_error;
    sqlite3_stmt* m_keptStatement = nullptr;
    QString m_keptSql;
};
