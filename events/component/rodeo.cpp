/*
 * Carries the component's shared machinery: creation and connection preparation, failure
 * reporting, and the write, query and delete-after-question skeletons that the table operations
 * hand their statements to, each statement being SQL with bound values. A write or query opens the
 * shared connection, runs inside one transaction, closes it and clears its errors; the first
 * engine failure goes to reportFailure in the operation's form, which fills the readable function,
 * number and description fields or shows a box. Long lists are read a stretch at a time on a
 * second connection kept open between calls until the list ends.
 */
#include "rodeo.h"

#include "ApplicationFolder.h"
#include "BookConnection.h"
#include "Connection.h"
#include "DatabasePassword.h"
#include "ErrorLog.h"
#include "RecordIdentifiers.h"
#include "RodeoValues.h"
#include "SchemaUpgrade.h"
#include "ValueCheck.h"

#include <QDateTime>
#include <QDir>

#include <optional>
#include <utility>

namespace {
const QString kLibraryTitle = QStringLiteral("Events");

// A creation failure queued by failNextCreationForTesting; armed is cleared by the
// prepareConnection that consumes it, so it affects one creation.
struct PendingCreationFailure {
    bool armed = false;
    EngineError failure;
};

PendingCreationFailure& pendingCreationFailure()
{
    // A function-local static: one pending failure shared by every instance in the process.
    static PendingCreationFailure pending;
    return pending;
}
} // namespace

using namespace RodeoValues;

// prepareConnection builds the actual connection from the database path and the password; this
// text is only kept for strConnect.
rodeo::rodeo(UserPrompt* prompt) : m_prompt(prompt)
{
    // The password stays inside the connection: it is not part of the readable connection text.
    m_strConnect = QStringLiteral("Provider=SQLCipher;Data Source=") + ApplicationFolder::databasePath() +
                   QStringLiteral(";User ID=;Persist Security Info=False;");
}

rodeo::~rodeo()
{
    if (m_conDataBase)
        m_conDataBase->clearErrors();
}

bool rodeo::prepareConnection(EngineError* error)
{
    PendingCreationFailure& pending = pendingCreationFailure();
    // A queued test failure comes before every other step and is used up here.
    if (pending.armed) {
        pending.armed = false;
        *error = pending.failure;
        return false;
    }
    // An empty cipher version is taken as an engine without encryption, and no connection is made.
    if (Connection::cipherVersion().isEmpty()) {
        error->number = 429;
        error->description = QStringLiteral("The database engine cannot encrypt; refusing to use it.");
        return false;
    }
    // Each preparation makes a fresh connection from the path and the password read now; clearing
    // its errors lets the first operation start from none.
    m_conDataBase = BookConnection::make(ApplicationFolder::databasePath(), DatabasePassword::read());
    m_conDataBase->clearErrors();
    return true;
}

std::unique_ptr<rodeo> rodeo::create(UserPrompt* prompt, RodeoCreationError* error)
{
    std::unique_ptr<rodeo> instance(new rodeo(prompt));
    EngineError failure;
    if (instance->prepareConnection(&failure))
        return instance;

    // On failure the partial connection is dropped, so the instance's later operations meet
    // noConnectionObject.
    if (instance->m_conDataBase)
        instance->m_conDataBase->clearErrors();
    instance->m_conDataBase.reset();
    instance->show(QStringLiteral("The database cannot be found!  If the database has been ") + kCrLf +
                       QStringLiteral("moved it must be relocated back to the original folder! "),
                   kLibraryTitle, UserPrompt::Icon::Error);
    // Only a log that cannot be written makes create answer nullptr; otherwise the instance is
    // answered without a connection. With a null error the caller gets nullptr and no reason.
    if (!ErrorLog::writeCreationEntry(ApplicationFolder::path(), failure.number, failure.description)) {
        if (error) {
            error->number = 75;
            error->description = QStringLiteral("Path/File access error: ") + ErrorLog::lastFailure();
        }
        return nullptr;
    }
    return instance;
}

void rodeo::failNextCreationForTesting(qint32 number, const QString& description)
{
    pendingCreationFailure() = {true, {number, description}};
}

UserPrompt::Answer rodeo::show(const QString& text, const QString& title, UserPrompt::Icon icon,
                               UserPrompt::Buttons buttons, UserPrompt::Answer defaultAnswer)
{
    // Without a prompt nothing is shown: an Ok-only box answers Ok and any other answers No, so a
    // question such as a delete's is declined.
    if (!m_prompt)
        return buttons == UserPrompt::Buttons::Ok ? UserPrompt::Answer::Ok : UserPrompt::Answer::No;
    return m_prompt->show(text, title, icon, buttons, defaultAnswer);
}

void rodeo::reportFailure(const QString& operation, FailureForm form, const EngineError& failure)
{
    // Silent and SharedReporter store number and description; the box forms store only the
    // operation name and leave the other two fields as they were.
    switch (form) {
    case FailureForm::Silent:
        // Nothing is shown or logged, but the cause stays readable: a caller that got nothing can tell why.
        m_strFunction = operation;
        m_lngNumber = failure.number;
        m_strDescription = failure.description;
        return;
    case FailureForm::SharedReporter:
        m_strFunction = operation;
        m_lngNumber = failure.number;
        m_strDescription = failure.description;
        ReportError();
        return;
    case FailureForm::Logged:
    case FailureForm::Unlogged: {
        // A log that cannot be written loses the entry, but the user is told the failure and why the log was not.
        QString logFailure;
        // Only Logged tries the log; Unlogged goes straight to the box.
        if (form == FailureForm::Logged &&
            !ErrorLog::writeOperationEntry(ApplicationFolder::path(), operation, failure.number, failure.description))
            logFailure = kCrLf + kCrLf + ErrorLog::lastFailure();
        m_strFunction = operation;
        show(QStringLiteral("ERROR # ") + QString::number(failure.number) + kCrLf + kCrLf + failure.description +
                 kCrLf + QStringLiteral("In the Dynamic Link Library") + kCrLf + QStringLiteral("Function: ") +
                 m_strFunction + logFailure,
             kLibraryTitle, UserPrompt::Icon::Error);
        return;
    }
    }
}

void rodeo::ReportError()
{
    m_intFileNum = 1;
    // The log's own failure is appended to the box only when the reporter entry could not be
    // written.
    const QString logFailure =
        ErrorLog::writeReporterEntry(ApplicationFolder::path(), m_strFunction, m_lngNumber, m_strDescription)
            ? QString()
            : kCrLf + kCrLf + ErrorLog::lastFailure();
    show(QStringLiteral("ERROR NUMBER: ") + QString::number(m_lngNumber) + kCrLf + kCrLf + m_strDescription + kCrLf +
             kCrLf + QStringLiteral("Dynamic Link Library Function: ") + m_strFunction + logFailure,
         QStringLiteral("** DLL ERROR **"), UserPrompt::Icon::Error);
}

bool rodeo::refused(const QString& operation, FailureForm form, const ValueCheck& check)
{
    if (!check.refusal())
        return false;
    reportFailure(operation, form, *check.refusal());
    return true;
}

bool rodeo::write(const QString& operation, FailureForm form, const QList<Statement>& statements)
{
    if (!m_conDataBase) {
        reportFailure(operation, form, noConnectionObject());
        return false;
    }
    Connection& connection = *m_conDataBase;
    // The short-circuit stops at the first failing step, in the order open, begin, each statement,
    // commit; an empty list just opens, begins and commits.
    bool ok = connection.open() && connection.beginTrans();
    for (qsizetype i = 0; ok && i < statements.size(); ++i)
        ok = connection.execute(statements.at(i).sql, statements.at(i).values);
    ok = ok && connection.commitTrans();
    if (ok) {
        connection.close();
        return true;
    }
    // The error is read before rollback and close, so the report names the step that stopped the
    // write rather than one from the cleanup.
    const EngineError failure = connection.lastError();
    if (connection.inTransaction())
        connection.rollbackTrans();
    connection.close();
    reportFailure(operation, form, failure);
    // Cleared after reporting, so the next operation starts with no errors left over.
    connection.clearErrors();
    return false;
}

RecordSetPtr rodeo::query(const QString& operation, FailureForm form, const Statement& statement)
{
    if (!m_conDataBase) {
        reportFailure(operation, form, noConnectionObject());
        return {};
    }
    return queryOn(*m_conDataBase, operation, form, statement, AfterQuery::Close);
}

RecordSetPtr rodeo::queryOn(Connection& connection, const QString& operation, FailureForm form,
                            const Statement& statement, AfterQuery after)
{
    // Every step of the query skeleton is attempted; the first failure is the one reported.
    EngineError failure;
    // Only the first failure's error is kept; later failing steps, such as cleanup, do not replace
    // it.
    auto step = [&](bool succeeded) {
        if (!succeeded && !failure.isSet())
            failure = connection.lastError();
        return succeeded;
    };
    RecordSetPtr result;
    bool executed = false;
    if (step(connection.open())) {
        // A reading transaction: no write lock, so a read-only file reads and a writer's lock does not block.
        const bool begun = step(connection.beginReadTrans());
        // Only the silent form goes on past a failed step; the others stop before the query.
        if (begun || form == FailureForm::Silent)
            executed = step(connection.execute(statement.sql, statement.values, &result));
        // The commit ends the reading transaction even after a failed execute; its own failure
        // counts only when nothing failed before.
        if (connection.inTransaction())
            step(connection.commitTrans());
    }
    // KeepOpen leaves the connection open for the next stretch only when every step succeeded.
    if (after == AfterQuery::Close || failure.isSet())
        connection.close();
    connection.clearErrors();
    if (failure.isSet())
        reportFailure(operation, form, failure);
    // Rows are answered whenever execute succeeded, even if the commit then failed and was
    // reported.
    return executed ? result : RecordSetPtr();
}

bool rodeo::deleteAfterQuestion(const Statement& statement, const QString& question)
{
    return deleteAfterQuestion(QList<Statement>{statement}, [&](Connection*) { return question; });
}

bool rodeo::deleteAfterQuestion(const QList<Statement>& statements,
                                const std::function<QString(Connection*)>& questionFor)
{
    Connection* connection = m_conDataBase.get();
    // begun is false with no connection or a failed open or begin; questionFor is then given
    // nullptr.
    const bool begun = connection && connection->open() && connection->beginTrans();
    // Read inside the transaction, so that the question names exactly what the statements change.
    const QString question = questionFor(begun ? connection : nullptr);
    bool carriedOut = begun;
    for (qsizetype i = 0; carriedOut && i < statements.size(); ++i)
        carriedOut = connection->execute(statements.at(i).sql, statements.at(i).values);

    // The question is asked whatever happened before it.
    const UserPrompt::Answer answer = show(question, QStringLiteral("** WARNING **"), UserPrompt::Icon::Question,
                                           UserPrompt::Buttons::YesNo, UserPrompt::Answer::No);
    // Without a connection the answer is ignored and false answered, though the question was still
    // shown.
    if (!connection)
        return false;
    // Any answer but Yes rolls back what the statements did; failures on this path are not
    // reported, only cleared.
    if (answer != UserPrompt::Answer::Yes) {
        if (connection->inTransaction())
            connection->rollbackTrans();
        connection->close();
        connection->clearErrors();
        return false;
    }
    // Commits only after Yes and when every statement succeeded; otherwise the open transaction is
    // rolled back just below.
    carriedOut = carriedOut && connection->commitTrans();
    if (connection->inTransaction())
        connection->rollbackTrans();
    connection->close();
    connection->clearErrors();
    return carriedOut;
}

QString rodeo::Clean(const QString& strText) const
{
    QString cleaned = strText;
    // "O'Neil" becomes "O''Neil" and NULs are removed before textValue stores the result.
    cleaned.replace(QLatin1Char('\''), QStringLiteral("''"));
    cleaned.remove(QChar(u'\0'));
    return textValue(cleaned).toString();
}

RecordSetPtr rodeo::LoadListChunk(quint8 bytList, qint64 lngAfterID, qint32 lngCount)
{
    // The table comes from this fixed choice, never from the caller's text. ID is the stored order itself, so a
    // stretch starts where the last one ended without counting the rows before it.
    QString sql;
    // Only 1 to 5 choose a table; any other value answers an empty pointer without touching a
    // connection or reporting anything.
    switch (bytList) {
    case 1:
        sql = QStringLiteral("SELECT * FROM tblScores WHERE ID > ? ORDER BY ID LIMIT ?;");
        break;
    case 2:
        sql = QStringLiteral("SELECT * FROM tblContestants WHERE ID > ? ORDER BY ID LIMIT ?;");
        break;
    case 3:
        sql = QStringLiteral("SELECT * FROM tblAddressBook WHERE ID > ? ORDER BY ID LIMIT ?;");
        break;
    case 4:
        sql = QStringLiteral("SELECT * FROM tblMoney WHERE ID > ? ORDER BY ID LIMIT ?;");
        break;
    case 5:
        sql = QStringLiteral("SELECT * FROM tblEntries WHERE ID > ? ORDER BY ID LIMIT ?;");
        break;
    default:
        return {};
    }
    if (!m_conDataBase)
        return query(QStringLiteral("LoadListChunk"), FailureForm::Silent, {sql, {lngAfterID, lngCount}});
    // A list read from its start takes a fresh connection: the book or its password may have changed since.
    if (lngAfterID == 0 || !m_listReader)
        m_listReader = m_conDataBase->another();
    RecordSetPtr rows = queryOn(*m_listReader, QStringLiteral("LoadListChunk"), FailureForm::Silent,
                                {sql, {lngAfterID, lngCount}}, AfterQuery::KeepOpen);
    // A failed read or a short stretch ends the list: lngCount 100 with 37 rows releases the
    // reader. When the last stretch is exactly full, the reader stays open until the next call
    // answers no rows.
    if (!rows || rows->rowCount() < lngCount)
        EndListChunks();
    return rows;
}

void rodeo::EndListChunks()
{
    m_listReader.reset();
}

RecordSetPtr rodeo::fetchIdentifier(const QString& operation, const RecordIdentifiers::Kind& kind,
                                    const QString& answer)
{
    const RecordIdentifiers::Question highest = RecordIdentifiers::highestInUse(kind, answer);
    return query(operation, FailureForm::SharedReporter, {highest.sql, highest.values});
}

// Lookups and placeholders.

namespace {
// The question behind ValidateData and HasRecords: the rows of the kind that are there.
std::optional<std::pair<QString, QVariantList>> recordsOfKind(quint8 bytType)
{
    // Six kinds are known; kind 4 is the scores whose EventDate is on or after the moment 31 days
    // before the call.
    switch (bytType) {
    case 1:
        return std::pair{QStringLiteral("SELECT ScoreID FROM tblScores"), QVariantList{}};
    case 2:
        return std::pair{QStringLiteral("SELECT ContestantID FROM tblContestants"), QVariantList{}};
    case 3:
        return std::pair{QStringLiteral("SELECT AddressID FROM tblAddressBook"), QVariantList{}};
    case 4:
        return std::pair{QStringLiteral("SELECT ScoreID FROM tblScores WHERE EventDate >= ?"),
                         QVariantList{moment(QDateTime::currentDateTime().addDays(-31))}};
    case 5:
        return std::pair{QStringLiteral("SELECT MoneyID FROM tblMoney"), QVariantList{}};
    case 6:
        return std::pair{QStringLiteral("SELECT EntryID FROM tblEntries"), QVariantList{}};
    default:
        return std::nullopt;
    }
}
} // namespace

RecordSetPtr rodeo::ValidateData(quint8 bytType)
{
    Statement statement;
    // No question of an unknown kind: the empty statement fails and the answer is nothing.
    if (const auto question = recordsOfKind(bytType))
        statement = {question->first + QLatin1Char(';'), question->second};
    // query still runs the empty statement in the silent form.
    return query(QStringLiteral("ValidateData"), FailureForm::Silent, statement);
}

bool rodeo::HasRecords(quint8 bytType)
{
    const auto question = recordsOfKind(bytType);
    if (!question)
        return false;
    // The first row answers; a long table is not read to the end.
    const RecordSetPtr first = query(QStringLiteral("HasRecords"), FailureForm::Silent,
                                     {question->first + QStringLiteral(" LIMIT 1;"), question->second});
    // A failed query answers null and so false, the same answer as an empty table.
    return first && !first->isEmpty();
}

RecordSetPtr rodeo::FetchLocationID()
{
    return query(QStringLiteral("FetchLocationID"), FailureForm::SharedReporter,
                 {QStringLiteral("SELECT MAX(ID) AS [NewLocationID] FROM tblLocations"), {}});
}

bool rodeo::AddBlank(const QStringList&, const QString&)
{
    return write(QStringLiteral("AddBlank"), FailureForm::Unlogged, {{QString(), {}}});
}

bool rodeo::UpdateBlank(const QStringList&, const QString&)
{
    return true;
}

// Record book version.

bool rodeo::UpgradeDatabase()
{
    const SchemaUpgrade::Result result =
        SchemaUpgrade::upgradeRecordBook(ApplicationFolder::databasePath(), DatabasePassword::read(),
                                         QDir(ApplicationFolder::path()).filePath(QStringLiteral("backups")));
    // Both a current book and a just-upgraded one count as success.
    switch (result.outcome) {
    case SchemaUpgrade::Outcome::Current:
    case SchemaUpgrade::Outcome::Upgraded:
        return true;
    case SchemaUpgrade::Outcome::TooNew:
        // A book too new is shown with its description and its fields are stored, but it is not
        // logged.
        m_strFunction = QStringLiteral("UpgradeDatabase");
        m_lngNumber = result.error.number;
        m_strDescription = result.error.description;
        show(result.error.description, kLibraryTitle, UserPrompt::Icon::Error);
        return false;
    case SchemaUpgrade::Outcome::Failed:
        break;
    }
    // A book that cannot be read at all is not this step's to report: the first read after it says why.
    if (!result.readable)
        return true;
    reportFailure(QStringLiteral("UpgradeDatabase"), FailureForm::Logged, result.error);
    return false;
}

// Settings stored in the book.

RecordSetPtr rodeo::LoadSettings()
{
    return query(QStringLiteral("LoadSettings"), FailureForm::Silent,
                 {QStringLiteral("SELECT Name, Value FROM tblSettings;"), {}});
}

bool rodeo::SaveSettings(const QStringList& names, const QStringList& values)
{
    // values must hold at least as many entries as names; extra values are ignored.
    if (refused(QStringLiteral("SaveSettings"), FailureForm::Logged, ValueCheck().array(values, names.size())))
        return false;
    // The whole table is replaced inside one transaction, so a failing insert rolls back the
    // delete too; empty names clear every setting.
    QList<Statement> statements{{QStringLiteral("DELETE FROM tblSettings;"), {}}};
    for (qsizetype i = 0; i < names.size(); ++i)
        statements.append({QStringLiteral("INSERT INTO tblSettings (Name, Value) VALUES (?, ?);"),
                           {textValue(names.at(i)), textValue(values.at(i))}});
    return write(QStringLiteral("SaveSettings"), FailureForm::Logged, statements);
}

// Entry points for the program.

_rodeo* createRodeo(UserPrompt* prompt, RodeoCreationError* error)
{
    // The caller takes ownership of the raw pointer; it is nullptr when create failed.
    return rodeo::create(prompt, error).release();
}

void overrideApplicationFolderForTesting(const QString* folder)
{
    // A null folder is passed on as an empty string.
    ApplicationFolder::overrideForTesting(folder ? *folder : QString());
}
