/*
 * Adds, changes, deletes and reads money entries in tblMoney. AddMoney and UpdateMoney run
 * moneyCheck through refused before any SQL is built, and a refusal returns false without writing.
 * moneyInsert and UpdateMoney read the same strText slots: 5 is the MoneyID, 6 the contestant's
 * ID, 0 the contestant, 1 the category, 2 the city, 3 the ScoreID and 4 the notes.
 */
#include "rodeo.h"

#include "RecordIdentifiers.h"
#include "RodeoValues.h"
#include "ValueCheck.h"

using namespace RodeoValues;

// Money entries.

bool rodeo::AddMoney(const QStringList& strText, qint64 amountCents, qint32 miles, qint32 rateTenthCents,
                     const QDateTime& datDate)
{
    if (refused(QStringLiteral("AddMoney"), FailureForm::Unlogged, moneyCheck(strText, amountCents, datDate)))
        return false;
    return write(QStringLiteral("AddMoney"), FailureForm::Unlogged,
                 {moneyInsert(strText, amountCents, miles, rateTenthCents, datDate)});
}

// Values follow the column list one for one. AddDate takes the current moment, and Purpose and
// DistanceUnit come from their named slots.
rodeo::Statement rodeo::moneyInsert(const QStringList& strText, qint64 amountCents, qint32 miles, qint32 rateTenthCents,
                                    const QDateTime& datDate)
{
    return {QStringLiteral("INSERT INTO tblMoney (MoneyID, ContestantID, Contestant, EntryDate, Category, "
                           "AmountCents, Miles, RateTenthCents, City, ScoreID, Notes, AddDate, Purpose, DistanceUnit) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
            {field(strText, 5), field(strText, 6), field(strText, 0), moment(datDate), field(strText, 1), amountCents,
             positiveOrNull(miles), positiveOrNull(rateTenthCents), field(strText, 2), field(strText, 3),
             field(strText, 4), now(), textOrNull(strText.value(kMoneyPurpose)), distanceUnit(strText)}};
}

bool rodeo::UpdateMoney(const QStringList& strText, qint64 amountCents, qint32 miles, qint32 rateTenthCents,
                        const QDateTime& datDate)
{
    if (refused(QStringLiteral("UpdateMoney"), FailureForm::Unlogged, moneyCheck(strText, amountCents, datDate)))
        return false;
    // An entry keeps its purpose and unit when a caller gives neither; a mileage entry always has a unit.
    const bool purposeGiven = strText.size() > kMoneyPurpose;
    const bool unitGiven = !textValue(strText.value(kMoneyDistanceUnit)).toString().isEmpty();
    // The purpose counts as given when the list merely reaches its slot, even if that slot is
    // empty. Otherwise Purpose = Purpose leaves the stored value and binds nothing, which is why
    // the value is appended only when given.
    const QString purpose = purposeGiven ? QStringLiteral("?") : QStringLiteral("Purpose");
    // For a mileage entry without a unit, coalesce keeps the stored unit and falls back to the
    // bound one only when the stored unit is null. Any other entry takes the bound unit outright.
    const QString unit =
        !isMileage(strText) || unitGiven ? QStringLiteral("?") : QStringLiteral("coalesce(DistanceUnit, ?)");
    QVariantList values{field(strText, 6),
                        field(strText, 0),
                        moment(datDate),
                        field(strText, 1),
                        amountCents,
                        positiveOrNull(miles),
                        positiveOrNull(rateTenthCents),
                        field(strText, 2),
                        field(strText, 3),
                        field(strText, 4),
                        now()};
    if (purposeGiven)
        values << textOrNull(strText.value(kMoneyPurpose));
    // Both forms of the unit take one bound value, so it is always appended. Slot 5, the MoneyID,
    // goes last for the WHERE.
    values << distanceUnit(strText) << field(strText, 5);
    return write(QStringLiteral("UpdateMoney"), FailureForm::Unlogged,
                 {{QStringLiteral("UPDATE tblMoney SET ContestantID = ?, Contestant = ?, EntryDate = ?, Category = ?, "
                                  "AmountCents = ?, Miles = ?, RateTenthCents = ?, City = ?, ScoreID = ?, Notes = ?, "
                                  "ModDate = ?, Purpose = %1, DistanceUnit = %2 WHERE MoneyID = ?;")
                       .arg(purpose, unit),
                   values}});
}

// Removes the entry and, in the same statement list, clears each of the three link columns of
// tblEntries that named it, stamping ModDate. The question asked first is fixed text and does not
// use the connection.
bool rodeo::DeleteMoney(const QString& strID)
{
    // An entry the money was recorded for loses only the link, so that it can be recorded again.
    const QVariant id = textValue(strID);
    QList<Statement> statements{{QStringLiteral("DELETE FROM tblMoney WHERE MoneyID = ?;"), {id}}};
    for (const QString& link :
         {QStringLiteral("FeeMoneyID"), QStringLiteral("FineMoneyID"), QStringLiteral("RefundMoneyID")})
        statements.append(
            {QStringLiteral("UPDATE tblEntries SET %1 = NULL, ModDate = ? WHERE %1 = ?;").arg(link), {now(), id}});
    return deleteAfterQuestion(statements, [](Connection*) { return deleteQuestion(QStringLiteral("Money Entry")); });
}

RecordSetPtr rodeo::LoadMoney()
{
    return query(QStringLiteral("LoadMoney"), FailureForm::Silent, {QStringLiteral("SELECT * FROM tblMoney;"), {}});
}

RecordSetPtr rodeo::LoadMoneyCategories()
{
    return query(QStringLiteral("LoadMoneyCategories"), FailureForm::Silent,
                 {QStringLiteral("SELECT Category, Kind FROM tblMoneyCategories ORDER BY ID;"), {}});
}

RecordSetPtr rodeo::FetchMoneyID()
{
    // The engine's own counter of the table, so an identifier once given is never given again, even after the
    // newest entries were deleted.
    return fetchIdentifier(QStringLiteral("FetchMoneyID"), RecordIdentifiers::money(), QStringLiteral("NewMoneyID"));
}
