#pragma once

#include "EngineError.h"
#include "EventsExport.h"
#include "RodeoFactory.h"
#include "UserPrompt.h"
#include "_rodeo.h"

#include <QList>
#include <QVariantList>

#include <memory>
#include <optional>

class ValueCheck;
namespace RecordIdentifiers {
struct Kind;
}

// The data component. Every operation opens its own connection, works inside one transaction and closes the
// connection again, so an instance keeps no state between calls. Failures are reported in the operation's form:
// logged (error.log and a box), unlogged (box only), through the shared reporter, or silently.
class rodeo : public _rodeo {
public:
    // Answers nullptr (with error filled) only when the creation failure itself could not be logged.
    static std::unique_ptr<rodeo> create(UserPrompt* prompt, RodeoCreationError* error = nullptr);
    ~rodeo() override;

    std::shared_ptr<Connection> conDataBase() const override { return m_conDataBase; }
    void setConDataBase(std::shared_ptr<Connection> connection) override { m_conDataBase = std::move(connection); }
    QString strFunction() const override { return m_strFunction; }
    void setStrFunction(const QString& value) override { m_strFunction = value; }
    qint32 lngNumber() const override { return m_lngNumber; }
    void setLngNumber(qint32 value) override { m_lngNumber = value; }
    QString strDescription() const override { return m_strDescription; }
    void setStrDescription(const QString& value) override { m_strDescription = value; }
    qint16 intFileNum() const override { return m_intFileNum; }
    void setIntFileNum(qint16 value) override { m_intFileNum = value; }
    QString strConnect() const override { return m_strConnect; }
    void setStrConnect(const QString& value) override { m_strConnect = value; }

    bool AddConfig(const QStringList& strText) override;
    bool AddEvent(const QStringList& strText) override;
    bool UpdateEvent(const QStringList& strText) override;
    bool AddAddress(const QStringList& strText) override;
    bool UpdateAddressBook(const QStringList& strText) override;
    bool DeleteAddress(const QString& strID) override;
    RecordSetPtr LoadConfig() override;
    RecordSetPtr LoadAddressBook() override;
    RecordSetPtr LoadScores() override;
    RecordSetPtr LoadEvents() override;
    RecordSetPtr LoadContestants() override;
    QVariant AddContestant(const QStringList& strText) override;
    bool UpdateContestant(const QStringList& strText) override;
    bool DeleteContestant(const QString& strID) override;
    bool UpdateConfig(const QStringList& strText) override;
    bool AddScore(const QStringList& strText, float sngPointScore, float sngTimeScore, float sngAwardAmount,
                  const QDateTime& datDate) override;
    bool UpdateScores(const QStringList& strText, float sngPointScore, float sngTimeScore, float sngAwardAmount,
                      const QDateTime& datDate) override;
    bool DeleteScore(const QString& strID) override;
    RecordSetPtr FetchScoreID() override;
    bool AddBlank(const QStringList& strText, const QString& strID) override;
    bool UpdateBlank(const QStringList& strText, const QString& strID) override;
    RecordSetPtr FetchLocationID() override;
    RecordSetPtr FetchContestantID() override;
    RecordSetPtr FetchAddressID() override;
    RecordSetPtr ValidateData(quint8 bytType) override;
    QString Clean(const QString& strText) const override;
    bool UpgradeDatabase() override;
    bool AddMoney(const QStringList& strText, qint64 amountCents, qint32 miles, qint32 rateTenthCents,
                  const QDateTime& datDate) override;
    bool UpdateMoney(const QStringList& strText, qint64 amountCents, qint32 miles, qint32 rateTenthCents,
                     const QDateTime& datDate) override;
    bool DeleteMoney(const QString& strID) override;
    RecordSetPtr LoadMoney() override;
    RecordSetPtr LoadMoneyCategories() override;
    RecordSetPtr FetchMoneyID() override;
    RecordSetPtr LoadSettings() override;
    bool SaveSettings(const QStringList& names, const QStringList& values) override;
    RecordSetPtr LoadHorses() override;
    bool RenameHorse(const QStringList& spellings, const QString& newName) override;
    RecordSetPtr LoadListChunk(quint8 bytList, qint64 lngAfterID, qint32 lngCount) override;
    void EndListChunks() override;
    bool HasRecords(quint8 bytType) override;
    RecordSetPtr LoadContestantNames() override;
    bool AddBatch(BatchTable table, const QList<BatchRow>& rows,
                  const std::function<bool(qsizetype)>& progress) override;
    bool AddBatchRows(BatchTable table, qsizetype total, const std::function<bool(BatchRow* row)>& next,
                      const std::function<bool(qsizetype)>& progress) override;
    bool AddScoreExact(const QStringList& strText, float sngPointScore, float sngTimeScore, qint64 awardCents,
                       const QDateTime& datDate) override;
    bool UpdateScoresExact(const QStringList& strText, float sngPointScore, float sngTimeScore, qint64 awardCents,
                           const QDateTime& datDate) override;
    RecordSetPtr LoadScoreMoney(const QString& strScoreID) override;
    bool AddEntry(const EntryRow& entry) override;
    bool UpdateEntry(const EntryRow& entry) override;
    bool DeleteEntry(const QString& strID) override;
    RecordSetPtr LoadEntries() override;
    RecordSetPtr FetchEntryID() override;
    bool RecordEntryResult(const QString& entryID, const QStringList& scoreText, float sngPointScore,
                           float sngTimeScore, qint64 awardCents, const QDateTime& datDate) override;
    bool AddEntryMoney(const QString& entryID, EntryMoney kind, const QStringList& moneyText, qint64 amountCents,
                       const QDateTime& datDate) override;
    bool AddScoreBatch(const QList<QStringList>& newContestants, qsizetype total,
                       const std::function<bool(BatchRow* row)>& next,
                       const std::function<bool(qsizetype)>& progress) override;

    // What the exact score operations refuse, the batches of scores too, and the stored form of their prize.
    static ValueCheck exactScoreCheck(const QStringList& strText, float sngPointScore, float sngTimeScore,
                                      qint64 awardCents, const QDateTime& datDate);
    static QVariant exactPrize(qint64 awardCents);

    // Test hook: the next creation fails to prepare its connection with this failure.
    static void failNextCreationForTesting(qint32 number, const QString& description);

private:
    enum class FailureForm { Logged, Unlogged, SharedReporter, Silent };
    struct Statement {
        QString sql;
        QVariantList values;
    };

    explicit rodeo(UserPrompt* prompt);
    bool prepareConnection(EngineError* error);

    // True, after reporting the refusal in the operation's failure form, when the check refused a value.
    bool refused(const QString& operation, FailureForm form, const ValueCheck& check);
    bool write(const QString& operation, FailureForm form, const QList<Statement>& statements);
    RecordSetPtr query(const QString& operation, FailureForm form, const Statement& statement);
    // The highest identifier number of the kind in use, answered as the column named answer.
    RecordSetPtr fetchIdentifier(const QString& operation, const RecordIdentifiers::Kind& kind, const QString& answer);
    enum class AfterQuery { Close, KeepOpen };
    RecordSetPtr queryOn(Connection& connection, const QString& operation, FailureForm form, const Statement& statement,
                         AfterQuery after);
    static Statement contestantInsert(const QStringList& strText);
    // The score statements of the float and the exact operations, the prize already in its stored form.
    static Statement scoreInsert(const QStringList& strText, float sngPointScore, float sngTimeScore,
                                 const QVariant& award, const QDateTime& datDate);
    static Statement scoreUpdate(const QStringList& strText, float sngPointScore, float sngTimeScore,
                                 const QVariant& award, const QDateTime& datDate);
    static Statement addressInsert(const QStringList& strText);
    static Statement moneyInsert(const QStringList& strText, qint64 amountCents, qint32 miles, qint32 rateTenthCents,
                                 const QDateTime& datDate);
    // The entries' writes, which read the book inside their transaction before they change it: work answers false
    // to roll everything back, filling refusal when the user is to be told why; false without a refusal or a
    // failure of the engine is a quiet decline.
    bool writeChecked(const QString& operation,
                      const std::function<bool(Connection& connection, std::optional<EngineError>* refusal)>& work);
    // The batches' one transaction. work runs inside it and tells how it ended: a refusal it has reported itself,
    // a cancel that is not reported, or a failure of the engine, reported once here; anything but Done rolls back.
    enum class BatchEnd { Done, Cancelled, Refused, Failed };
    bool writeBatch(const QString& operation, FailureForm form, const std::function<BatchEnd(Connection&)>& work);
    BatchEnd addTableRows(Connection& connection, BatchTable table, qsizetype total,
                          const std::function<bool(BatchRow* row)>& next,
                          const std::function<bool(qsizetype)>& progress);
    bool addScoreRows(const QString& operation, const QList<QStringList>& newContestants, qsizetype total,
                      const std::function<bool(BatchRow* row)>& next, const std::function<bool(qsizetype)>& progress);
    bool deleteAfterQuestion(const Statement& statement, const QString& question);
    // The statements run in one transaction before the question; questionFor, given the connection inside that
    // transaction (nullptr when none could begin), words the question.
    bool deleteAfterQuestion(const QList<Statement>& statements,
                             const std::function<QString(Connection*)>& questionFor);
    void reportFailure(const QString& operation, FailureForm form, const EngineError& failure);
    void ReportError();
    UserPrompt::Answer show(const QString& text, const QString& title, UserPrompt::Icon icon,
                            UserPrompt::Buttons buttons = UserPrompt::Buttons::Ok,
                            UserPrompt::Answer defaultAnswer = UserPrompt::Answer::Ok);

    std::shared_ptr<Connection> m_conDataBase;
    // The open connection of a list being read a stretch at a time (see LoadListChunk).
    std::unique_ptr<Connection> m_listReader;
    QString m_strFunction;
    qint32 m_lngNumber = 0;
    QString m_strDescription;
    qint16 m_intFileNum = 0;
    QString m_strConnect;
    UserPrompt* m_prompt = nullptr;
};

extern "C" {
EVENTS_EXPORT _rodeo* createRodeo(UserPrompt* prompt, RodeoCreationError* error);
EVENTS_EXPORT void overrideApplicationFolderForTesting(const QString* folder);
}
