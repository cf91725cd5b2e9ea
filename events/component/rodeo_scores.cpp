/*
 * Writes, deletes and reads scores in tblScores, and reads horses, event types and the money
 * entries linked to a score. A score is written either with a float award, stored through
 * number(), or with an exact award in cents, checked against kMostPrizeCents and stored through
 * prizeValue. Both paths build their SQL with scoreInsert or scoreUpdate once refused has accepted
 * the check. DeleteScore asks before deleting, and its question lists the linked money entries,
 * read with the same query LoadScoreMoney uses.
 */
#include "rodeo.h"

#include "Connection.h"
#include "RecordIdentifiers.h"
#include "RodeoValues.h"
#include "ShownDate.h"
#include "ValueCheck.h"

using namespace RodeoValues;

namespace {
// Collects the checks of the slot list, both scores, the float award and the date in one
// ValueCheck, which refused then inspects.
ValueCheck scoreCheck(const QStringList& strText, float sngPointScore, float sngTimeScore, float sngAwardAmount,
                      const QDateTime& datDate)
{
    ValueCheck check;
    check.array(strText, kScoreValues)
        .number(QStringLiteral("sngPointScore"), sngPointScore)
        .number(QStringLiteral("sngTimeScore"), sngTimeScore)
        .number(QStringLiteral("sngAwardAmount"), sngAwardAmount)
        .date(QStringLiteral("datDate"), datDate);
    return check;
}

// A single-precision number goes in as its seven-significant-digit decimal text, so 14.386 reads back as 14.386.
QVariant number(float value)
{
    // Widening the float straight to double would keep its binary error, giving digits past the
    // seventh.
    return QString::number(value, 'g', 7).toDouble();
}

// The largest prize the exact operations store, the limit of every amount.
constexpr qint64 kMostPrizeCents = _rodeo::kMostCents;

// The stored form of a prize in cents: the double nearest cents / 100, from which llround(value * 100) gives the
// cents back.
QVariant prizeValue(qint64 cents)
{
    // For 12345 cents this is the double nearest 123.45. Times 100 it lies within rounding of
    // 12345, so llround returns 12345.
    return static_cast<double>(cents) / 100.0;
}

// DeleteScore reads the result by column number, so these four columns must stay in this order.
QString scoreMoneyQuery()
{
    return QStringLiteral(
        "SELECT MoneyID, EntryDate, Category, AmountCents FROM tblMoney WHERE ScoreID = ? ORDER BY ID;");
}

// A money entry as a question names it: "M-3  Entry Fees  3/14/2026  $150.00", in the user's short date and
// currency forms, as the forms show them.
QString moneyEntryText(const QString& id, const QVariant& date, const QString& category, qint64 cents)
{
    const QLocale shown = ShownDate::locale();
    // A date read as text, such as "2026-03-14T09:00:00", is parsed from its first ten characters,
    // "2026-03-14". Anything that yields no valid date shows as "no date".
    QDate day = date.typeId() == QMetaType::QDateTime ? date.toDateTime().date() : QDate();
    if (!day.isValid())
        day = QDate::fromString(date.toString().left(10), Qt::ISODate);
    const QString dayText = day.isValid() ? ShownDate::shortText(day) : QStringLiteral("no date");
    // An empty symbol lets QLocale use the locale's own currency symbol, here with two decimals.
    return QStringLiteral("%1  %2  %3  %4")
        .arg(id, category, dayText, shown.toCurrencyString(static_cast<double>(cents) / 100.0, QString(), 2));
}
} // namespace

// Scores and events.

rodeo::Statement rodeo::scoreInsert(const QStringList& strText, float sngPointScore, float sngTimeScore,
                                    const QVariant& award, const QDateTime& datDate)
{
    // ContestantID comes from slot 11 and is bound first. Slots 0 to 9 fill Contestant through
    // ScoreType, and slot 10 is the ScoreID, bound after the award.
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
    // Values follow the SET list in order, with slot 11 bound last as the ScoreID of the WHERE.
    QVariantList values{field(strText, 0), field(strText, 10)};
    for (int i = 1; i <= 9; ++i)
        values << field(strText, i);
    values << number(sngPointScore) << number(sngTimeScore) << award << moment(datDate) << field(strText, 11);
    return {QStringLiteral("UPDATE tblScores SET Contestant = ?, ContestantID = ?, EventType = ?, City = ?, "
                           "Animal = ?, Place = ?, OtherAward = ?, Horse = ?, Partner = ?, Notes = ?, "
                           "ScoreType = ?, PointScore = ?, TimeScore = ?, AwardAmount = ?, EventDate = ? "
                           "WHERE ScoreID = ?;"),
            values};
}

ValueCheck rodeo::exactScoreCheck(const QStringList& strText, float sngPointScore, float sngTimeScore,
                                  qint64 awardCents, const QDateTime& datDate)
{
    // The float award is checked as 0 here, since the award is checked as cents up to
    // kMostPrizeCents instead.
    return scoreCheck(strText, sngPointScore, sngTimeScore, 0, datDate)
        .cents(QStringLiteral("awardCents"), awardCents, kMostPrizeCents);
}

// Gives the exact writes the prize form that prizeValue makes.
QVariant rodeo::exactPrize(qint64 awardCents)
{
    return prizeValue(awardCents);
}

bool rodeo::AddScore(const QStringList& strText, float sngPointScore, float sngTimeScore, float sngAwardAmount,
                     const QDateTime& datDate)
{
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

// The award arrives as whole cents, so no float rounding reaches the stored prize beyond
// prizeValue's division.
bool rodeo::AddScoreExact(const QStringList& strText, float sngPointScore, float sngTimeScore, qint64 awardCents,
                          const QDateTime& datDate)
{
    if (refused(QStringLiteral("AddScoreExact"), FailureForm::Unlogged,
                exactScoreCheck(strText, sngPointScore, sngTimeScore, awardCents, datDate)))
        return false;
    return write(QStringLiteral("AddScoreExact"), FailureForm::Unlogged,
                 {scoreInsert(strText, sngPointScore, sngTimeScore, exactPrize(awardCents), datDate)});
}

bool rodeo::UpdateScoresExact(const QStringList& strText, float sngPointScore, float sngTimeScore, qint64 awardCents,
                              const QDateTime& datDate)
{
    if (refused(QStringLiteral("UpdateScoresExact"), FailureForm::Unlogged,
                exactScoreCheck(strText, sngPointScore, sngTimeScore, awardCents, datDate)))
        return false;
    return write(QStringLiteral("UpdateScoresExact"), FailureForm::Unlogged,
                 {scoreUpdate(strText, sngPointScore, sngTimeScore, exactPrize(awardCents), datDate)});
}

bool rodeo::DeleteScore(const QString& strID)
{
    const QVariant id = textValue(strID);
    // The money entries paid for the score stay, with their money; only their link to it goes, in the same
    // transaction, so that no entry points at a score that is not there.
    const QList<Statement> statements{
        {QStringLiteral("DELETE FROM tblScores WHERE ScoreID = ?;"), {id}},
        {QStringLiteral("UPDATE tblMoney SET ScoreID = '', ModDate = ? WHERE ScoreID = ?;"), {now(), id}},
        {QStringLiteral("UPDATE tblEntries SET ScoreID = NULL, ModDate = ? WHERE ScoreID = ?;"), {now(), id}}};
    // The plain question is kept when there is no connection, the look-up fails or the score has
    // no money entries. Otherwise one line per entry is appended, in ID order.
    return deleteAfterQuestion(statements, [&](Connection* connection) {
        QString question = deleteQuestion(QStringLiteral("Score"));
        RecordSetPtr linked;
        if (!connection || !connection->execute(scoreMoneyQuery(), {id}, &linked) || !linked || linked->isEmpty())
            return question;
        question += kCrLf + kCrLf + QStringLiteral("Money entries paid for this score (they stay, without the link):");
        // Columns 0 to 3 are MoneyID, EntryDate, Category and AmountCents, in scoreMoneyQuery's
        // order.
        for (int row = 0; row < linked->rowCount(); ++row)
            question += kCrLf + moneyEntryText(linked->value(row, 0).toString(), linked->value(row, 1),
                                               linked->value(row, 2).toString(), linked->value(row, 3).toLongLong());
        return question;
    });
}

RecordSetPtr rodeo::LoadScoreMoney(const QString& strScoreID)
{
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
    return query(QStringLiteral("LoadEvents"), FailureForm::Silent,
                 {QStringLiteral("SELECT EventName FROM tblEvents;"), {}});
}

// Event types come with the database and are not edited.
bool rodeo::AddEvent(const QStringList&)
{
    // Always refuses, so a caller's add or change of an event fails.
    return false;
}

bool rodeo::UpdateEvent(const QStringList&)
{
    return false;
}

// Horses.

RecordSetPtr rodeo::LoadHorses()
{
    // Read from the horse index alone; the blank spellings are left out here so that no caller meets them.
    return query(
        QStringLiteral("LoadHorses"), FailureForm::Silent,
        {QStringLiteral("SELECT Horse, count(*) AS Runs FROM tblScores WHERE Horse > '' GROUP BY Horse;"), {}});
}

bool rodeo::RenameHorse(const QStringList& spellings, const QString& newName)
{
    // The table's length check refuses a name too long, and with it the whole transaction.
    const QString name = newName.trimmed();
    // Every spelling gets one UPDATE to the same trimmed name. Spellings {"Blue", "blue "} with "
    // Blue Moon " leave both sets of rows reading "Blue Moon", and a spelling met twice matches
    // nothing the second time.
    QList<Statement> statements;
    for (const QString& spelling : spellings)
        statements.append({QStringLiteral("UPDATE tblScores SET Horse = ? WHERE Horse = ?;"), {name, spelling}});
    return write(QStringLiteral("RenameHorse"), FailureForm::Logged, statements);
}
