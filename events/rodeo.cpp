/*
 * Runs the record book's reads and writes against one encrypted database connection and reports
 * their failures in one of four ways. Each writer checks its input array and numbers with
 * ValueCheck, turns the strings into bound, trimmed values, and hands one or more Statements to
 * write, which runs them all in a single transaction that it opens and closes itself. Reads go
 * through query and queryOn, and deletes go through deleteAfterQuestion, which commits only after
 * the user answers Yes. The FailureForm chosen by each operation decides whether a failure is kept
 * silently in m_strFunction, m_lngNumber and m_strDescription, shown and logged through
 * ReportError, or shown with or without an error.log entry. Instances come from create, which
 * calls prepareConnection. LoadListChunk keeps a second connection, m_listReader, open between
 * calls until a short chunk or EndListChunks drops it.
 */
#include "rodeo.h"

#include "ApplicationFolder.h"
#include "BookConnection.h"
#include "Connection.h"
#include "DatabasePassword.h"
#include "ErrorLog.h"
#include "RecordIdentifiers.h"
#include "SchemaUpgrade.h"
#include "ShownDate.h"
#include "ValueCheck.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>

#include <optional>
#include <utility>

namespace {
// Title of the error boxes that create, reportFailure and UpgradeDatabase show. ReportError and
// the delete question use their own titles.
const QString kLibraryTitle = QStringLiteral("Events");
// Line break used to join the lines of every message and question shown to the user.
const QString kCrLf = QStringLiteral("\r\n");
// The failure an operation meets when the instance has no connection object at all.
constexpr qint32 kNoConnectionObject = 91;

// A one-shot creation failure. failNextCreationForTesting arms it, and the next prepareConnection
// reports it and disarms it, so only one creation fails.
struct PendingCreationFailure {
    bool armed = false;
    EngineError failure;
};

// A function-local static, so one object is built on first use and every rodeo instance in the
// process shares it.
PendingCreationFailure& pendingCreationFailure()
{
    static PendingCreationFailure pending;
    return pending;
}

// What the escaping rule means for a stored value: the apostrophes it doubles are read back once by the engine,
// so the value is stored without NULs and without blanks at both ends. Values are bound, never spliced.
QVariant textValue(const QString& value)
{
    // NULs are removed before the blanks are trimmed, so a NUL between blanks cannot stop the
    // trim. For example, "\0 Al  " becomes " Al  " and then "Al".
    QString stored = value;
    stored.remove(QChar(u'\0'));
    qsizetype begin = 0;
    qsizetype end = stored.size();
    // Only U+0020 blanks are stripped from each end. Tabs and line breaks at the ends stay in the
    // value.
    while (begin < end && stored.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && stored.at(end - 1) == QLatin1Char(' '))
        --end;
    return stored.mid(begin, end - begin);
}

// strText holds every index the operation reads: the operations refuse shorter arrays first.
QVariant field(const QStringList& strText, int index)
{
    // QStringList::value answers an empty string for an index past the end, so a short array would
    // store empty text here, not fail.
    return textValue(strText.value(index));
}

// First name, one blank, last name; each part escaped on its own.
QVariant composedName(const QStringList& strText, int first, int last)
{
    // The join happens after each part is trimmed. First " Ann " and last "Lee" give "Ann Lee". An
    // empty first name gives " Lee", with its leading blank kept. The middle index between first
    // and last is not read here.
    return field(strText, first).toString() + QLatin1Char(' ') + field(strText, last).toString();
}

QVariant now()
{
    // Reads the clock on each call, so two now() values in one statement can differ slightly.
    return ValueCheck::storedMoment(QDateTime::currentDateTime());
}

QVariant moment(const QDateTime& value)
{
    return ValueCheck::storedMoment(value);
}

// How many values of strText each writing operation reads (indexes 0 .. n - 1).
constexpr int kConfigValues = 15;
// Index 12 holds ContestantID and indexes 0 to 2 hold the first, middle and last names (see
// contestantInsert).
constexpr int kAddContestantValues = 13;
// Same layout as adding, plus index 13, the stored Contestant name, which UpdateContestant takes
// as given and does not compose.
constexpr int kUpdateContestantValues = 14;
constexpr int kScoreValues = 12;
// Index 17 holds AddressID and index 16 holds FullName, both when adding and when updating.
constexpr int kAddressValues = 18;
// Index 5 holds MoneyID and index 6 holds ContestantID. Indexes 0 to 4 are Contestant, Category,
// City, ScoreID and Notes.
constexpr int kMoneyValues = 7;

// Miles and rate belong to mileage only: 0 is stored as no value.
QVariant positiveOrNull(qint64 value)
{
    // A value of 0 or below becomes a null typed as LongLong, so the column receives NULL. For
    // example, miles 0 gives NULL and miles 120 gives 120.
    return value > 0 ? QVariant(value) : QVariant(QMetaType(QMetaType::LongLong));
}

ValueCheck scoreCheck(const QStringList& strText, float sngPointScore, float sngTimeScore, float sngAwardAmount,
                      const QDateTime& datDate)
{
    // Each call in the chain can record a refusal. Checks that run after an earlier refusal make
    // no difference to what refused reports.
    ValueCheck check;
    check.array(strText, kScoreValues)
        .number(QStringLiteral("sngPointScore"), sngPointScore)
        .number(QStringLiteral("sngTimeScore"), sngTimeScore)
        .number(QStringLiteral("sngAwardAmount"), sngAwardAmount)
        .date(QStringLiteral("datDate"), datDate);
    // Returned by value, so the exact variants can chain a cents check onto the same ValueCheck
    // before handing it to refused.
    return check;
}

// A single-precision number goes in as its seven-significant-digit decimal text, so 14.386 reads back as 14.386.
QVariant number(float value)
{
    return QString::number(value, 'g', 7).toDouble();
}

// The largest prize the exact operations store, the limit of every amount.
constexpr qint64 kMostPrizeCents = _rodeo::kMostCents;

// The stored form of a prize in cents: the double nearest cents / 100, from which llround(value * 100) gives the
// cents back.
QVariant prizeValue(qint64 cents)
{
    // For example, 1999 cents becomes the double nearest 19.99. That is not exact, but times 100
    // it lies within a hair of 1999, so llround answers 1999.
    return static_cast<double>(cents) / 100.0;
}

QString scoreMoneyQuery()
{
    // The column order is part of the contract: DeleteScore reads columns 0 to 3 by position into
    // moneyEntryText as id, date, category and cents.
    return QStringLiteral(
        "SELECT MoneyID, EntryDate, Category, AmountCents FROM tblMoney WHERE ScoreID = ? ORDER BY ID;");
}

// A money entry as a question names it: "M-3  Entry Fees  3/14/2026  $150.00", in the user's short date and
// currency forms, as the forms show them.
QString moneyEntryText(const QString& id, const QVariant& date, const QString& category, qint64 cents)
{
    const QLocale shown = ShownDate::locale();
    // A value stored as a date-time gives its date. Otherwise the first ten characters are read as
    // an ISO date, so "2026-03-14T09:30:00" gives the 14th of March.
    QDate day = date.typeId() == QMetaType::QDateTime ? date.toDateTime().date() : QDate();
    if (!day.isValid())
        day = QDate::fromString(date.toString().left(10), Qt::ISODate);
    // A date that neither reading makes valid is shown as "no date", not as an empty field.
    const QString dayText = day.isValid() ? ShownDate::shortText(day) : QStringLiteral("no date");
    // An empty symbol lets the locale supply its own currency sign. 15000 cents is formatted as
    // 150.00 with two decimals in that locale's form.
    return QStringLiteral("%1  %2  %3  %4")
        .arg(id, category, dayText, shown.toCurrencyString(static_cast<double>(cents) / 100.0, QString(), 2));
}

QString deleteQuestion(const QString& what)
{
    // For "Score", this gives "Delete this Score Record?", a blank line, and the warning that it
    // cannot be recovered.
    return QStringLiteral("Delete this %1 Record?").arg(what) + kCrLf + kCrLf +
           QStringLiteral("Once deleted it can't be recovered!");
}
} // namespace

// The instance has no connection yet: m_conDataBase stays empty until prepareConnection makes one.
rodeo::rodeo(UserPrompt* prompt) : m_prompt(prompt)
{
    // The password stays inside the connection: it is not part of the readable connection text.
    m_strConnect = QStringLiteral("Provider=SQLCipher;Data Source=") + ApplicationFolder::databasePath() +
                   QStringLiteral(";User ID=;Persist Security Info=False;");
}

rodeo::~rodeo()
{
    // Clears the errors still held by the connection before the members are destroyed.
    if (m_conDataBase)
        m_conDataBase->clearErrors();
}

// Answers false with error filled in, and leaves m_conDataBase untouched on both failure paths.
bool rodeo::prepareConnection(EngineError* error)
{
    PendingCreationFailure& pending = pendingCreationFailure();
    // The armed test failure is checked first, so a test can make creation fail even when the
    // engine works.
    if (pending.armed) {
        pending.armed = false;
        *error = pending.failure;
        return false;
    }
    // An engine without a cipher version is refused with number 429 before the password is read or
    // the file opened.
    if (Connection::cipherVersion().isEmpty()) {
        error->number = 429;
        error->description = QStringLiteral("The database engine cannot encrypt; refusing to use it.");
        return false;
    }
    // The connection is built from the database path and the stored password. The password is
    // never kept in m_strConnect.
    m_conDataBase = BookConnection::make(ApplicationFolder::databasePath(), DatabasePassword::read());
    m_conDataBase->clearErrors();
    return true;
}

// Building the connection can fail and the instance is still returned. Its operations then meet
// the no-connection failure 91 instead. Only when error.log cannot be written is nullptr returned,
// and then number 75 and the log's reason are written into error, if one was given.
std::unique_ptr<rodeo> rodeo::create(UserPrompt* prompt, RodeoCreationError* error)
{
    std::unique_ptr<rodeo> instance(new rodeo(prompt));
    EngineError failure;
    if (instance->prepareConnection(&failure))
        return instance;

    // Clearing and resetting here ensures that every later operation on this instance takes the
    // no-connection branch.
    if (instance->m_conDataBase)
        instance->m_conDataBase->clearErrors();
    instance->m_conDataBase.reset();
    // The user sees this message before the log is written, whatever the cause of the failure.
    instance->show(QStringLiteral("The database cannot be found!  If the database has been ") + kCrLf +
                       QStringLiteral("moved it must be relocated back to the original folder! "),
                   kLibraryTitle, UserPrompt::Icon::Error);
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
    // Arms the one-shot failure that the next prepareConnection consumes, on any instance.
    pendingCreationFailure() = {true, {number, description}};
}

UserPrompt::Answer rodeo::show(const QString& text, const QString& title, UserPrompt::Icon icon,
                               UserPrompt::Buttons buttons, UserPrompt::Answer defaultAnswer)
{
    // Without a prompt, an Ok-only box answers Ok and every other set of buttons answers No. So a
    // delete question without a prompt is never confirmed.
    if (!m_prompt)
        return buttons == UserPrompt::Buttons::Ok ? UserPrompt::Answer::Ok : UserPrompt::Answer::No;
    return m_prompt->show(text, title, icon, buttons, defaultAnswer);
}

// Silent and SharedReporter keep all three of operation, number and description. Logged and
// Unlogged keep only the operation name in m_strFunction and put the number and text into the
// message.
void rodeo::reportFailure(const QString& operation, FailureForm form, const EngineError& failure)
{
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
        // Only the Logged form writes to error.log. Unlogged shows the same message without an
        // entry.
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
    // ReportError reads m_strFunction, m_lngNumber and m_strDescription, so they must be set
    // first, as the SharedReporter branch of reportFailure does.
    m_intFileNum = 1;
    // Writes the entry before showing the box. When the write fails, the box carries the log's
    // reason after a blank line.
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
    // No refusal means the caller goes on. Otherwise the refusal is reported in the caller's form
    // and true tells the caller to return false at once.
    if (!check.refusal())
        return false;
    reportFailure(operation, form, *check.refusal());
    return true;
}

bool rodeo::write(const QString& operation, FailureForm form, const QList<Statement>& statements)
{
    // Without a connection the operation fails with 91 in the caller's form, and the engine is
    // never touched.
    if (!m_conDataBase) {
        reportFailure(operation, form,
                      {kNoConnectionObject, QStringLiteral("Object variable or With block variable not set")});
        return false;
    }
    Connection& connection = *m_conDataBase;
    // Because of the short circuit, a failed open skips beginTrans, and the first failed statement
    // stops the rest and the commit. An empty list opens, begins and commits, and answers true.
    bool ok = connection.open() && connection.beginTrans();
    for (qsizetype i = 0; ok && i < statements.size(); ++i)
        ok = connection.execute(statements.at(i).sql, statements.at(i).values);
    ok = ok && connection.commitTrans();
    if (ok) {
        connection.close();
        return true;
    }
    // The error is taken before rollback and close, so the report names the step that failed
    // rather than anything the cleanup does.
    const EngineError failure = connection.lastError();
    if (connection.inTransaction())
        connection.rollbackTrans();
    connection.close();
    reportFailure(operation, form, failure);
    // Errors are cleared only after reportFailure has read them, so the next operation starts with
    // none.
    connection.clearErrors();
    return false;
}

RecordSetPtr rodeo::query(const QString& operation, FailureForm form, const Statement& statement)
{
    if (!m_conDataBase) {
        reportFailure(operation, form,
                      {kNoConnectionObject, QStringLiteral("Object variable or With block variable not set")});
        return {};
    }
    // Plain queries close the connection when they finish. Only LoadListChunk asks queryOn to keep
    // it open.
    return queryOn(*m_conDataBase, operation, form, statement, AfterQuery::Close);
}

RecordSetPtr rodeo::queryOn(Connection& connection, const QString& operation, FailureForm form,
                            const Statement& statement, AfterQuery after)
{
    // Every step of the query skeleton is attempted; the first failure is the one reported.
    EngineError failure;
    // Records the first failing step's error and ignores later ones, so the report names where
    // things first went wrong.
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
        // Ends the read transaction whenever one is open, even when the query failed, before the
        // connection may close.
        if (connection.inTransaction())
            step(connection.commitTrans());
    }
    // A connection kept open between chunks is closed anyway after any failure, so the next chunk
    // starts from a clean open.
    if (after == AfterQuery::Close || failure.isSet())
        connection.close();
    connection.clearErrors();
    if (failure.isSet())
        reportFailure(operation, form, failure);
    // Rows are answered only when execute succeeded. If execute worked but the commit then failed,
    // the rows are still returned and the failure is reported as well.
    return executed ? result : RecordSetPtr();
}

bool rodeo::deleteAfterQuestion(const Statement& statement, const QString& question)
{
    // The fixed question ignores the connection, so nothing is read before asking.
    return deleteAfterQuestion(QList<Statement>{statement}, [&](Connection*) { return question; });
}

bool rodeo::deleteAfterQuestion(const QList<Statement>& statements,
                                const std::function<QString(Connection*)>& questionFor)
{
    Connection* connection = m_conDataBase.get();
    // Statements run inside an open transaction before the question, but they stay uncommitted
    // until the answer is Yes.
    const bool begun = connection && connection->open() && connection->beginTrans();
    // Read inside the transaction, so that the question names exactly what the statements change.
    const QString question = questionFor(begun ? connection : nullptr);
    // A failed statement stops the rest. Its failure is not reported through reportFailure: the
    // caller only gets false.
    bool carriedOut = begun;
    for (qsizetype i = 0; carriedOut && i < statements.size(); ++i)
        carriedOut = connection->execute(statements.at(i).sql, statements.at(i).values);

    // The question is asked whatever happened before it.
    const UserPrompt::Answer answer = show(question, QStringLiteral("** WARNING **"), UserPrompt::Icon::Question,
                                           UserPrompt::Buttons::YesNo, UserPrompt::Answer::No);
    // With no connection the question is still shown, but the answer cannot change anything.
    if (!connection)
        return false;
    // Any answer but Yes, including the No given without a prompt, rolls back every statement
    // already run.
    if (answer != UserPrompt::Answer::Yes) {
        if (connection->inTransaction())
            connection->rollbackTrans();
        connection->close();
        connection->clearErrors();
        return false;
    }
    // The commit is tried only when every statement succeeded. A failed statement leaves
    // carriedOut false, so even a Yes ends in the rollback below.
    carriedOut = carriedOut && connection->commitTrans();
    // After a skipped or failed commit the transaction may still be open. Rolling it back leaves
    // the connection with none before it closes.
    if (connection->inTransaction())
        connection->rollbackTrans();
    connection->close();
    connection->clearErrors();
    return carriedOut;
}

// Doubles each apostrophe, then removes NULs and end blanks as textValue does. For example, "
// O'Neil " becomes "O''Neil".
QString rodeo::Clean(const QString& strText) const
{
    QString cleaned = strText;
    cleaned.replace(QLatin1Char('\''), QStringLiteral("''"));
    cleaned.remove(QChar(u'\0'));
    return textValue(cleaned).toString();
}

// Owner information.

bool rodeo::AddConfig(const QStringList& strText)
{
    // A refusal is reported before any value is built, so a short array never reaches the
    // database.
    if (refused(QStringLiteral("AddConfig"), FailureForm::Logged, ValueCheck().array(strText, kConfigValues)))
        return false;
    // The owner's details go into two rows in one transaction: the tblConfig row, and a contestant
    // row with the fixed ID "SV-01" and the composed name. If either insert fails, neither row
    // stays.
    QVariantList config;
    // Indexes 0 to 14 fill FName through Owner in that order, and AddDate follows.
    for (int i = 0; i <= 14; ++i)
        config << field(strText, i);
    config << now();
    const QVariantList owner{QStringLiteral("SV-01"),
                             composedName(strText, 0, 2),
                             field(strText, 3),
                             field(strText, 4),
                             field(strText, 5),
                             field(strText, 6),
                             field(strText, 7),
                             field(strText, 8),
                             field(strText, 9),
                             field(strText, 10),
                             field(strText, 11),
                             field(strText, 12),
                             now()};
    return write(QStringLiteral("AddConfig"), FailureForm::Logged,
                 {{QStringLiteral("INSERT INTO tblConfig (FName, MName, LName, Add1, Add2, City, State, Country, "
                                  "Phone1, Email, Twitter, MySpace, FaceBook, URL, Owner, AddDate) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                   config},
                  {QStringLiteral("INSERT INTO tblContestants (ContestantID, Contestant, Add1, Add2, City, State, "
                                  "Country, Phone1, Email, Twitter, MySpace, FaceBook, AddDate) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                   owner}});
}

bool rodeo::UpdateConfig(const QStringList& strText)
{
    if (refused(QStringLiteral("UpdateConfig"), FailureForm::Logged, ValueCheck().array(strText, kConfigValues)))
        return false;
    QVariantList values;
    for (int i = 0; i <= 14; ++i)
        values << field(strText, i);
    values << now();
    // The UPDATE has no WHERE clause, so it sets these values on every row of tblConfig. ModDate
    // takes the call's moment.
    return write(QStringLiteral("UpdateConfig"), FailureForm::Logged,
                 {{QStringLiteral("UPDATE tblConfig SET FName = ?, MName = ?, LName = ?, Add1 = ?, Add2 = ?, "
                                  "City = ?, State = ?, Country = ?, Phone1 = ?, Email = ?, Twitter = ?, "
                                  "MySpace = ?, FaceBook = ?, URL = ?, Owner = ?, ModDate = ?;"),
                   values}});
}

RecordSetPtr rodeo::LoadConfig()
{
    // A failed read answers a null pointer and keeps its cause only in m_strFunction, m_lngNumber
    // and m_strDescription.
    return query(QStringLiteral("LoadConfig"), FailureForm::Silent, {QStringLiteral("SELECT * FROM tblConfig;"), {}});
}

// Contestants.

QVariant rodeo::AddContestant(const QStringList& strText)
{
    // The answer is a QVariant holding the bool result of the check and the write.
    if (refused(QStringLiteral("AddContestant"), FailureForm::Logged,
                ValueCheck().array(strText, kAddContestantValues)))
        return false;
    return write(QStringLiteral("AddContestant"), FailureForm::Logged, {contestantInsert(strText)});
}

// Also used by AddBatchRows, which writes a new identifier into index 12 before calling this.
rodeo::Statement rodeo::contestantInsert(const QStringList& strText)
{
    // ContestantID comes from index 12, the name parts from 0 to 2, and Contestant is composed
    // from 0 and 2. Indexes 3 to 11 then fill Add1 through FaceBook.
    QVariantList values{field(strText, 12), field(strText, 0), field(strText, 1), field(strText, 2),
                        composedName(strText, 0, 2)};
    for (int i = 3; i <= 11; ++i)
        values << field(strText, i);
    values << now();
    return {QStringLiteral("INSERT INTO tblContestants (ContestantID, FName, MName, LName, Contestant, Add1, "
                           "Add2, City, State, Country, Phone1, Twitter, MySpace, FaceBook, AddDate) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
            values};
}

bool rodeo::UpdateContestant(const QStringList& strText)
{
    if (refused(QStringLiteral("UpdateContestant"), FailureForm::Logged,
                ValueCheck().array(strText, kUpdateContestantValues)))
        return false;
    // Bound in SQL order: Contestant from 13, indexes 0 to 11 for FName through FaceBook, ModDate,
    // then ContestantID from 12 for the WHERE.
    QVariantList values{field(strText, 13)};
    for (int i = 0; i <= 11; ++i)
        values << field(strText, i);
    values << now() << field(strText, 12);
    return write(QStringLiteral("UpdateContestant"), FailureForm::Logged,
                 {{QStringLiteral("UPDATE tblContestants SET Contestant = ?, FName = ?, MName = ?, LName = ?, "
                                  "Add1 = ?, Add2 = ?, City = ?, State = ?, Country = ?, Phone1 = ?, Twitter = ?, "
                                  "MySpace = ?, FaceBook = ?, ModDate = ? WHERE ContestantID = ?;"),
                   values},
                  // Every table that keeps a copy of the name follows it, so one person stays one.
                  {QStringLiteral("UPDATE tblScores SET Contestant = ? WHERE ContestantID = ?;"),
                   {field(strText, 13), field(strText, 12)}},
                  {QStringLiteral("UPDATE tblMoney SET Contestant = ? WHERE ContestantID = ?;"),
                   {field(strText, 13), field(strText, 12)}},
                  {QStringLiteral("UPDATE tblEntries SET Contestant = ? WHERE ContestantID = ?;"),
                   {field(strText, 13), field(strText, 12)}}});
}

bool rodeo::DeleteContestant(const QString& strID)
{
    // Only the contestant row is deleted here. Rows in other tables that carry the same
    // ContestantID are not changed by this call.
    return deleteAfterQuestion(
        {QStringLiteral("DELETE FROM tblContestants WHERE ContestantID = ?;"), {textValue(strID)}},
        deleteQuestion(QStringLiteral("Contestant")));
}

RecordSetPtr rodeo::LoadContestants()
{
    return query(QStringLiteral("LoadContestants"), FailureForm::Silent,
                 {QStringLiteral("SELECT * FROM tblContestants;"), {}});
}

RecordSetPtr rodeo::LoadContestantNames()
{
    // Names sort without regard to case, and equal names keep the order of their ID.
    return query(QStringLiteral("LoadContestantNames"), FailureForm::Silent,
                 {QStringLiteral("SELECT ContestantID, Contestant FROM tblContestants "
                                 "ORDER BY Contestant COLLATE NOCASE, ID;"),
                  {}});
}

RecordSetPtr rodeo::LoadListChunk(quint8 bytList, qint64 lngAfterID, qint32 lngCount)
{
    // The table comes from this fixed choice, never from the caller's text. ID is the stored order itself, so a
    // stretch starts where the last one ended without counting the rows before it.
    QString sql;
    // 1 is scores, 2 contestants, 3 addresses, 4 money and 5 entries. Any other number answers a
    // null pointer with nothing reported.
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
    // Without a connection the plain query path reports the no-connection failure silently and
    // answers nothing.
    if (!m_conDataBase)
        return query(QStringLiteral("LoadListChunk"), FailureForm::Silent, {sql, {lngAfterID, lngCount}});
    // A list read from its start takes a fresh connection: the book or its password may have changed since.
    if (lngAfterID == 0 || !m_listReader)
        m_listReader = m_conDataBase->another();
    // lngAfterID is the last ID the caller has already seen. For example, 0 reads from the first
    // row and 500 reads the rows after ID 500, up to lngCount of them.
    RecordSetPtr rows = queryOn(*m_listReader, QStringLiteral("LoadListChunk"), FailureForm::Silent,
                                {sql, {lngAfterID, lngCount}}, AfterQuery::KeepOpen);
    // A failed read or a short chunk ends the list. With a count of 500, a chunk of 120 rows
    // releases the reader, so the next call opens a fresh one.
    if (!rows || rows->rowCount() < lngCount)
        EndListChunks();
    return rows;
}

void rodeo::EndListChunks()
{
    // Releases the second connection. A caller that stops reading before the list ends calls this,
    // so the connection is not held on to.
    m_listReader.reset();
}

RecordSetPtr rodeo::fetchIdentifier(const QString& operation, const RecordIdentifiers::Kind& kind,
                                    const QString& answer)
{
    // RecordIdentifiers builds the SQL, and answer names the column the caller reads. A failure
    // goes through ReportError, so it is logged and shown.
    const RecordIdentifiers::Question highest = RecordIdentifiers::highestInUse(kind, answer);
    return query(operation, FailureForm::SharedReporter, {highest.sql, highest.values});
}

RecordSetPtr rodeo::FetchContestantID()
{
    return fetchIdentifier(QStringLiteral("FetchContestantID"), RecordIdentifiers::contestants(),
                           QStringLiteral("NewContestantID"));
}

// Scores and events.

rodeo::Statement rodeo::scoreInsert(const QStringList& strText, float sngPointScore, float sngTimeScore,
                                    const QVariant& award, const QDateTime& datDate)
{
    // ContestantID comes from index 11, indexes 0 to 9 fill Contestant through ScoreType, and
    // ScoreID comes from index 10. The award arrives already formed, so the float and exact
    // writers share this statement.
    QVariantList values{field(strText, 11)};
    for (int i = 0; i <= 9; ++i)
        values << field(strText, i);
    values << number(sngPointScore) << number(sngTimeScore) << award << field(strText, 10) << moment(datDate);
    return {QStringLiteral("INSERT INTO tblScores (ContestantID, Contestant, EventType, City, Animal, Place, "
                           "OtherAward, Horse, Partner, Notes, ScoreType, PointScore, TimeScore, AwardAmount, "
                           "ScoreID, EventDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
            values};
}

rodeo::Statement rodeo::scoreUpdate(const QStringList& strText, float sngPointScore, float sngTimeScore,
                                    const QVariant& award, const QDateTime& datDate)
{
    QVariantList values{field(strText, 0), field(strText, 10)};
    for (int i = 1; i <= 9; ++i)
        values << field(strText, i);
    // Bound in SQL order, with the row picked by index 11 in the WHERE.
    values << number(sngPointScore) << number(sngTimeScore) << award << moment(datDate) << field(strText, 11);
    return {QStringLiteral("UPDATE tblScores SET Contestant = ?, ContestantID = ?, EventType = ?, City = ?, "
                           "Animal = ?, Place = ?, OtherAward = ?, Horse = ?, Partner = ?, Notes = ?, "
                           "ScoreType = ?, PointScore = ?, TimeScore = ?, AwardAmount = ?, EventDate = ? "
                           "WHERE ScoreID = ?;"),
            values};
}

bool rodeo::AddScore(const QStringList& strText, float sngPointScore, float sngTimeScore, float sngAwardAmount,
                     const QDateTime& datDate)
{
    // Unlogged: a failure is shown to the user but not written to error.log.
    if (refused(QStringLiteral("AddScore"), FailureForm::Unlogged,
                scoreCheck(strText, sngPointScore, sngTimeScore, sngAwardAmount, datDate)))
        return false;
    return write(QStringLiteral("AddScore"), FailureForm::Unlogged,
                 {scoreInsert(strText, sngPointScore, sngTimeScore, number(sngAwardAmount), datDate)});
}

bool rodeo::UpdateScores(const QStringList& strText, float sngPointScore, float sngTimeScore, float sngAwardAmount,
                         const QDateTime& datDate)
{
    if (refused(QStringLiteral("UpdateScores"), FailureForm::Unlogged,
                scoreCheck(strText, sngPointScore, sngTimeScore, sngAwardAmount, datDate)))
        return false;
    return write(QStringLiteral("UpdateScores"), FailureForm::Unlogged,
                 {scoreUpdate(strText, sngPointScore, sngTimeScore, number(sngAwardAmount), datDate)});
}

bool rodeo::AddScoreExact(const QStringList& strText, float sngPointScore, float sngTimeScore, qint64 awardCents,
                          const QDateTime& datDate)
{
    // The float award check is given 0, so only the cents check, limited by kMostPrizeCents,
    // decides about the prize.
    if (refused(QStringLiteral("AddScoreExact"), FailureForm::Unlogged,
                scoreCheck(strText, sngPointScore, sngTimeScore, 0, datDate)
                    .cents(QStringLiteral("awardCents"), awardCents, kMostPrizeCents)))
        return false;
    return write(QStringLiteral("AddScoreExact"), FailureForm::Unlogged,
                 {scoreInsert(strText, sngPointScore, sngTimeScore, prizeValue(awardCents), datDate)});
}

bool rodeo::UpdateScoresExact(const QStringList& strText, float sngPointScore, float sngTimeScore, qint64 awardCents,
                              const QDateTime& datDate)
{
    if (refused(QStringLiteral("UpdateScoresExact"), FailureForm::Unlogged,
                scoreCheck(strText, sngPointScore, sngTimeScore, 0, datDate)
                    .cents(QStringLiteral("awardCents"), awardCents, kMostPrizeCents)))
        return false;
    return write(QStringLiteral("UpdateScoresExact"), FailureForm::Unlogged,
                 {scoreUpdate(strText, sngPointScore, sngTimeScore, prizeValue(awardCents), datDate)});
}

bool rodeo::DeleteScore(const QString& strID)
{
    // tblMoney's link becomes empty text while tblEntries' becomes NULL, so the two tables mark an
    // unlinked row differently.
    const QVariant id = textValue(strID);
    // The money entries paid for the score stay, with their money; only their link to it goes, in the same
    // transaction, so that no entry points at a score that is not there.
    const QList<Statement> statements{
        {QStringLiteral("DELETE FROM tblScores WHERE ScoreID = ?;"), {id}},
        {QStringLiteral("UPDATE tblMoney SET ScoreID = '', ModDate = ? WHERE ScoreID = ?;"), {now(), id}},
        {QStringLiteral("UPDATE tblEntries SET ScoreID = NULL, ModDate = ? WHERE ScoreID = ?;"), {now(), id}}};
    // The money list is read inside the transaction before the UPDATE clears ScoreID. After the
    // UPDATE, the same read would find no rows.
    return deleteAfterQuestion(statements, [&](Connection* connection) {
        QString question = deleteQuestion(QStringLiteral("Score"));
        RecordSetPtr linked;
        // With no connection, a failed read or no linked rows, the question stays the plain delete
        // question.
        if (!connection || !connection->execute(scoreMoneyQuery(), {id}, &linked) || !linked || linked->isEmpty())
            return question;
        question += kCrLf + kCrLf + QStringLiteral("Money entries paid for this score (they stay, without the link):");
        for (int row = 0; row < linked->rowCount(); ++row)
            question += kCrLf + moneyEntryText(linked->value(row, 0).toString(), linked->value(row, 1),
                                               linked->value(row, 2).toString(), linked->value(row, 3).toLongLong());
        return question;
    });
}

RecordSetPtr rodeo::LoadScoreMoney(const QString& strScoreID)
{
    // Uses the same columns as the DeleteScore question: MoneyID, EntryDate, Category and
    // AmountCents, in ID order.
    return query(QStringLiteral("LoadScoreMoney"), FailureForm::Silent, {scoreMoneyQuery(), {textValue(strScoreID)}});
}

RecordSetPtr rodeo::LoadScores()
{
    return query(QStringLiteral("LoadScores"), FailureForm::Silent, {QStringLiteral("SELECT * FROM tblScores;"), {}});
}

RecordSetPtr rodeo::FetchScoreID()
{
    return fetchIdentifier(QStringLiteral("FetchScoreID"), RecordIdentifiers::scores(), QStringLiteral("NewScoreID"));
}

RecordSetPtr rodeo::LoadEvents()
{
    // Only the names are read. A failure answers a null pointer silently.
    return query(QStringLiteral("LoadEvents"), FailureForm::Silent,
                 {QStringLiteral("SELECT EventName FROM tblEvents;"), {}});
}

// Event types come with the database and are not edited.
bool rodeo::AddEvent(const QStringList&)
{
    return false;
}

bool rodeo::UpdateEvent(const QStringList&)
{
    return false;
}

// Address book.

bool rodeo::AddAddress(const QStringList& strText)
{
    if (refused(QStringLiteral("AddAddress"), FailureForm::Logged, ValueCheck().array(strText, kAddressValues)))
        return false;
    // Logged: a failure is both shown and written to error.log.
    return write(QStringLiteral("AddAddress"), FailureForm::Logged, {addressInsert(strText)});
}

rodeo::Statement rodeo::addressInsert(const QStringList& strText)
{
    // AddressID comes from index 17, indexes 0 to 16 fill FName through FullName, and AddDate
    // follows.
    QVariantList values{field(strText, 17)};
    for (int i = 0; i <= 16; ++i)
        values << field(strText, i);
    values << now();
    return {QStringLiteral("INSERT INTO tblAddressBook (AddressID, FName, MName, LName, Add1, Add2, City, "
                           "State, Zip, Country, Phone1, Phone2, Phone3, Email, Twitter, MySpace, FaceBook, "
                           "FullName, AddDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
            values};
}

bool rodeo::UpdateAddressBook(const QStringList& strText)
{
    if (refused(QStringLiteral("UpdateAddressBook"), FailureForm::Logged, ValueCheck().array(strText, kAddressValues)))
        return false;
    // FullName from 16 is bound first, then 0 to 15, ModDate, and AddressID from 17 for the WHERE.
    QVariantList values{field(strText, 16)};
    for (int i = 0; i <= 15; ++i)
        values << field(strText, i);
    values << now() << field(strText, 17);
    return write(QStringLiteral("UpdateAddressBook"), FailureForm::Logged,
                 {{QStringLiteral("UPDATE tblAddressBook SET FullName = ?, FName = ?, MName = ?, LName = ?, "
                                  "Add1 = ?, Add2 = ?, City = ?, State = ?, Zip = ?, Country = ?, Phone1 = ?, "
                                  "Phone2 = ?, Phone3 = ?, Email = ?, Twitter = ?, MySpace = ?, FaceBook = ?, "
                                  "ModDate = ? WHERE AddressID = ?;"),
                   values}});
}

bool rodeo::DeleteAddress(const QString& strID)
{
    // Only the tblAddressBook row with this AddressID goes, and only after the user answers Yes.
    return deleteAfterQuestion({QStringLiteral("DELETE FROM tblAddressBook WHERE AddressID = ?;"), {textValue(strID)}},
                               deleteQuestion(QStringLiteral("Address")));
}

RecordSetPtr rodeo::LoadAddressBook()
{
    return query(QStringLiteral("LoadAddressBook"), FailureForm::Silent,
                 {QStringLiteral("SELECT * FROM tblAddressBook;"), {}});
}

RecordSetPtr rodeo::FetchAddressID()
{
    return fetchIdentifier(QStringLiteral("FetchAddressID"), RecordIdentifiers::addresses(),
                           QStringLiteral("NewAddressID"));
}

// Lookups and placeholders.

namespace {
// The question behind ValidateData and HasRecords: the rows of the kind that are there.
std::optional<std::pair<QString, QVariantList>> recordsOfKind(quint8 bytType)
{
    // Each SQL text is returned without a closing semicolon, so ValidateData can add one and
    // HasRecords can add LIMIT 1.
    switch (bytType) {
    case 1:
        return std::pair{QStringLiteral("SELECT ScoreID FROM tblScores"), QVariantList{}};
    case 2:
        return std::pair{QStringLiteral("SELECT ContestantID FROM tblContestants"), QVariantList{}};
    case 3:
        return std::pair{QStringLiteral("SELECT AddressID FROM tblAddressBook"), QVariantList{}};
    case 4:
        // Kind 4 is the scores whose EventDate lies within the 31 days before the call, counted
        // from the current time of day.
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
    // Every known kind reads its identifiers silently. A failure leaves its cause in the stored
    // fields.
    return query(QStringLiteral("ValidateData"), FailureForm::Silent, statement);
}

bool rodeo::HasRecords(quint8 bytType)
{
    const auto question = recordsOfKind(bytType);
    // An unknown kind answers false without touching the database.
    if (!question)
        return false;
    // The first row answers; a long table is not read to the end.
    const RecordSetPtr first = query(QStringLiteral("HasRecords"), FailureForm::Silent,
                                     {question->first + QStringLiteral(" LIMIT 1;"), question->second});
    // A failed read also answers false, so false alone does not tell an empty table from an
    // unreadable one. The silent form keeps the cause.
    return first && !first->isEmpty();
}

RecordSetPtr rodeo::FetchLocationID()
{
    // MAX over an empty table gives a single row holding NULL under NewLocationID. A failure goes
    // through ReportError.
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
    // The backups folder inside the application folder is passed to the upgrade along with the
    // path and password.
    const SchemaUpgrade::Result result =
        SchemaUpgrade::upgradeRecordBook(ApplicationFolder::databasePath(), DatabasePassword::read(),
                                         QDir(ApplicationFolder::path()).filePath(QStringLiteral("backups")));
    switch (result.outcome) {
    case SchemaUpgrade::Outcome::Current:
    case SchemaUpgrade::Outcome::Upgraded:
        return true;
    // A book newer than this program is shown and kept in the stored fields, but it is not written
    // to error.log.
    case SchemaUpgrade::Outcome::TooNew:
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
    // A readable book whose upgrade failed is shown and logged, and the caller gets false.
    reportFailure(QStringLiteral("UpgradeDatabase"), FailureForm::Logged, result.error);
    return false;
}

// Money entries.

bool rodeo::AddMoney(const QStringList& strText, qint64 amountCents, qint32 miles, qint32 rateTenthCents,
                     const QDateTime& datDate)
{
    // Only the array, the cents (limited by kMostCents) and the date are checked. Miles and rate
    // are not checked, and values of 0 or below are stored as NULL.
    if (refused(QStringLiteral("AddMoney"), FailureForm::Unlogged,
                ValueCheck()
                    .array(strText, kMoneyValues)
                    .cents(QStringLiteral("amountCents"), amountCents, kMostCents)
                    .date(QStringLiteral("datDate"), datDate)))
        return false;
    return write(QStringLiteral("AddMoney"), FailureForm::Unlogged,
                 {moneyInsert(strText, amountCents, miles, rateTenthCents, datDate)});
}

rodeo::Statement rodeo::moneyInsert(const QStringList& strText, qint64 amountCents, qint32 miles, qint32 rateTenthCents,
                                    const QDateTime& datDate)
{
    // MoneyID comes from index 5, ContestantID from 6, and Contestant, Category, City, ScoreID and
    // Notes from 0 to 4. AmountCents is bound as the whole number given.
    return {QStringLiteral("INSERT INTO tblMoney (MoneyID, ContestantID, Contestant, EntryDate, Category, "
                           "AmountCents, Miles, RateTenthCents, City, ScoreID, Notes, AddDate) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
            {field(strText, 5), field(strText, 6), field(strText, 0), moment(datDate), field(strText, 1), amountCents,
             positiveOrNull(miles), positiveOrNull(rateTenthCents), field(strText, 2), field(strText, 3),
             field(strText, 4), now()}};
}

bool rodeo::UpdateMoney(const QStringList& strText, qint64 amountCents, qint32 miles, qint32 rateTenthCents,
                        const QDateTime& datDate)
{
    if (refused(QStringLiteral("UpdateMoney"), FailureForm::Unlogged,
                ValueCheck()
                    .array(strText, kMoneyValues)
                    .cents(QStringLiteral("amountCents"), amountCents, kMostCents)
                    .date(QStringLiteral("datDate"), datDate)))
        return false;
    // Same index layout as the insert, with MoneyID from index 5 kept for the WHERE.
    return write(QStringLiteral("UpdateMoney"), FailureForm::Unlogged,
                 {{QStringLiteral("UPDATE tblMoney SET ContestantID = ?, Contestant = ?, EntryDate = ?, Category = ?, "
                                  "AmountCents = ?, Miles = ?, RateTenthCents = ?, City = ?, ScoreID = ?, Notes = ?, "
                                  "ModDate = ? WHERE MoneyID = ?;"),
                   {field(strText, 6), field(strText, 0), moment(datDate), field(strText, 1), amountCents,
                    positiveOrNull(miles), positiveOrNull(rateTenthCents), field(strText, 2), field(strText, 3),
                    field(strText, 4), now(), field(strText, 5)}}});
}

bool rodeo::DeleteMoney(const QString& strID)
{
    // An entry the money was recorded for loses only the link, so that it can be recorded again.
    const QVariant id = textValue(strID);
    QList<Statement> statements{{QStringLiteral("DELETE FROM tblMoney WHERE MoneyID = ?;"), {id}}};
    // %1 is filled only from these three fixed column names, so each entry link that points at
    // this money is cleared in its own statement.
    for (const QString& link :
         {QStringLiteral("FeeMoneyID"), QStringLiteral("FineMoneyID"), QStringLiteral("RefundMoneyID")})
        statements.append(
            {QStringLiteral("UPDATE tblEntries SET %1 = NULL, ModDate = ? WHERE %1 = ?;").arg(link), {now(), id}});
    // The question is fixed and reads nothing through the connection it is given.
    return deleteAfterQuestion(statements, [](Connection*) { return deleteQuestion(QStringLiteral("Money Entry")); });
}

RecordSetPtr rodeo::LoadMoney()
{
    return query(QStringLiteral("LoadMoney"), FailureForm::Silent, {QStringLiteral("SELECT * FROM tblMoney;"), {}});
}

RecordSetPtr rodeo::LoadMoneyCategories()
{
    // Categories come back in ID order, each with its Kind.
    return query(QStringLiteral("LoadMoneyCategories"), FailureForm::Silent,
                 {QStringLiteral("SELECT Category, Kind FROM tblMoneyCategories ORDER BY ID;"), {}});
}

RecordSetPtr rodeo::FetchMoneyID()
{
    // The engine's own counter of the table, so an identifier once given is never given again, even after the
    // newest entries were deleted.
    return fetchIdentifier(QStringLiteral("FetchMoneyID"), RecordIdentifiers::money(), QStringLiteral("NewMoneyID"));
}

// Settings stored in the book.

RecordSetPtr rodeo::LoadSettings()
{
    return query(QStringLiteral("LoadSettings"), FailureForm::Silent,
                 {QStringLiteral("SELECT Name, Value FROM tblSettings;"), {}});
}

bool rodeo::SaveSettings(const QStringList& names, const QStringList& values)
{
    // values must have at least as many items as names. Extra values are never read.
    if (refused(QStringLiteral("SaveSettings"), FailureForm::Logged, ValueCheck().array(values, names.size())))
        return false;
    // The whole table is emptied and refilled in one transaction. A failed insert rolls back the
    // delete too, so the old settings stay. An empty names list just empties the table.
    QList<Statement> statements{{QStringLiteral("DELETE FROM tblSettings;"), {}}};
    for (qsizetype i = 0; i < names.size(); ++i)
        statements.append({QStringLiteral("INSERT INTO tblSettings (Name, Value) VALUES (?, ?);"),
                           {textValue(names.at(i)), textValue(values.at(i))}});
    return write(QStringLiteral("SaveSettings"), FailureForm::Logged, statements);
}

namespace {
// Describes a batch by table: the operation name used in reports, the number of values checked,
// the index that receives the new identifier, and the identifier kind.
struct BatchShape {
    QString operation;
    int values;
    int identifierIndex;
    RecordIdentifiers::Kind identifiers;
};

BatchShape batchShape(_rodeo::BatchTable table)
{
    switch (table) {
    case _rodeo::BatchTable::Contestants:
        return {QStringLiteral("AddContestant"), kAddContestantValues, 12, RecordIdentifiers::contestants()};
    case _rodeo::BatchTable::Addresses:
        return {QStringLiteral("AddAddress"), kAddressValues, 17, RecordIdentifiers::addresses()};
    case _rodeo::BatchTable::Money:
        // Money, and any value outside the two cases above, falls through to the money shape after
        // the switch.
        break;
    }
    return {QStringLiteral("AddMoney"), kMoneyValues, 5, RecordIdentifiers::money()};
}

ValueCheck batchRowCheck(_rodeo::BatchTable table, const _rodeo::BatchRow& row)
{
    // Every table checks the array length. Only money rows also check their cents and date.
    ValueCheck check = ValueCheck().array(row.strText, batchShape(table).values);
    if (table == _rodeo::BatchTable::Money)
        check.cents(QStringLiteral("amountCents"), row.amountCents, _rodeo::kMostCents)
            .date(QStringLiteral("datDate"), row.datDate);
    return check;
}
} // namespace

// Every row is checked here before the first write, and AddBatchRows checks each one again as it
// takes it.
bool rodeo::AddBatch(BatchTable table, const QList<BatchRow>& rows, const std::function<bool(qsizetype)>& progress)
{
    // Every row is checked before the first one is written.
    const FailureForm form = table == BatchTable::Money ? FailureForm::Unlogged : FailureForm::Logged;
    for (const BatchRow& row : rows) {
        if (refused(batchShape(table).operation, form, batchRowCheck(table, row)))
            return false;
    }
    qsizetype next = 0;
    // The lambda hands the rows out in list order. next counts how many have been handed out so
    // far.
    return AddBatchRows(
        table, rows.size(),
        [&rows, &next](BatchRow* row) {
            *row = rows.at(next++);
            return true;
        },
        progress);
}

// All rows go in one transaction. next supplies each row, and progress is called with how many
// rows are done. A false from either one cancels and rolls back without any report.
bool rodeo::AddBatchRows(BatchTable table, qsizetype total, const std::function<bool(BatchRow* row)>& next,
                         const std::function<bool(qsizetype)>& progress)
{
    const BatchShape shape = batchShape(table);
    const FailureForm form = table == BatchTable::Money ? FailureForm::Unlogged : FailureForm::Logged;
    // Without a connection the batch fails with 91 before progress or next is ever called.
    if (!m_conDataBase) {
        reportFailure(shape.operation, form,
                      {kNoConnectionObject, QStringLiteral("Object variable or With block variable not set")});
        return false;
    }
    // Often enough for a moving bar and a quick cancel, seldom enough to cost nothing.
    constexpr qsizetype kProgressEvery = 250;
    Connection& connection = *m_conDataBase;
    bool cancelled = false;
    bool refusedRow = false;
    qlonglong nextNumber = 1;
    BatchRow row;
    bool ok = connection.open() && connection.beginTrans();
    for (qsizetype i = 0; ok && i < total; ++i) {
        // Called before row i is taken, so progress(i) means i rows are written: at 0, 250, 500
        // and so on.
        if (progress && i % kProgressEvery == 0 && !progress(i)) {
            cancelled = true;
            break;
        }
        // The counter, raised past every identifier a row holds, read inside the transaction. Each insert moves it
        // on by one, so it is read once and counted on from there.
        if (i == 0) {
            RecordSetPtr counter;
            const RecordIdentifiers::Question question =
                RecordIdentifiers::highestOfAll(shape.identifiers, QStringLiteral("Counter"));
            ok = connection.execute(question.sql, question.values, &counter);
            if (!ok)
                break;
            const QVariant highest =
                counter && !counter->isEOF() ? counter->field(QStringLiteral("Counter")) : QVariant();
            // For example, a highest identifier of 41 gives the rows 42, 43 and so on after the
            // prefix. A NULL or 0 starts them at 1.
            nextNumber = highest.isNull() || highest.toLongLong() == 0 ? 1 : highest.toLongLong() + 1;
        }
        if (!next(&row)) {
            cancelled = true;
            break;
        }
        // A refused row is reported by refused itself, and it stops the batch before any
        // identifier is given to it.
        if (refused(shape.operation, form, batchRowCheck(table, row))) {
            refusedRow = true;
            break;
        }
        // Safe to index because batchRowCheck has just checked the array length. Any identifier
        // the caller put there is replaced.
        row.strText[shape.identifierIndex] = shape.identifiers.prefix + QString::number(nextNumber++);
        const Statement statement =
            table == BatchTable::Contestants ? contestantInsert(row.strText)
            : table == BatchTable::Addresses
                ? addressInsert(row.strText)
                : moneyInsert(row.strText, row.amountCents, row.miles, row.rateTenthCents, row.datDate);
        ok = connection.execute(statement.sql, statement.values);
    }
    // A last call with the total lets the caller show completion, and it can still cancel the
    // batch before the commit.
    if (ok && !cancelled && !refusedRow && progress && !progress(total))
        cancelled = true;
    // With total 0 the loop never runs, progress(0) is called once, and an empty transaction
    // commits, so the answer is true.
    ok = ok && !cancelled && !refusedRow && connection.commitTrans();
    if (ok) {
        connection.close();
        return true;
    }
    const EngineError failure = connection.lastError();
    if (connection.inTransaction())
        connection.rollbackTrans();
    connection.close();
    // A cancelled batch is not reported, and a refused row was already reported, so only an engine
    // failure is reported here.
    if (!cancelled && !refusedRow)
        reportFailure(shape.operation, form, failure);
    connection.clearErrors();
    return false;
}

// Entry points for the program.

_rodeo* createRodeo(UserPrompt* prompt, RodeoCreationError* error)
{
    // The caller takes ownership of the released pointer. It is null only when create returned
    // null.
    return rodeo::create(prompt, error).release();
}

void overrideApplicationFolderForTesting(const QString* folder)
{
    // A null pointer passes an empty folder to overrideForTesting.
    ApplicationFolder::overrideForTesting(folder ? *folder : QString());
}

// Horses.

RecordSetPtr rodeo::LoadHorses()
{
    // Read from the horse index alone; the blank spellings are left out here so that no caller meets them.
    return query(
        QStringLiteral("LoadHorses"), FailureForm::Silent,
        {QStringLiteral("SELECT Horse, count(*) AS Runs FROM tblScores WHERE Horse > '' GROUP BY Horse;"), {}});
}

// Each spelling is matched exactly as given, and the spellings themselves are not trimmed. An
// empty list commits an empty transaction and answers true.
bool rodeo::RenameHorse(const QStringList& spellings, const QString& newName)
{
    // The table's length check refuses a name too long, and with it the whole transaction.
    const QString name = newName.trimmed();
    QList<Statement> statements;
    for (const QString& spelling : spellings)
        statements.append({QStringLiteral("UPDATE tblScores SET Horse = ? WHERE Horse = ?;"), {name, spelling}});
    // Logged: a rejected rename is shown and written to error.log, and no spelling is changed.
    return write(QStringLiteral("RenameHorse"), FailureForm::Logged, statements);
}
