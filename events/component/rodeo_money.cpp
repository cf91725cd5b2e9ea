#include "rodeo.h"

#include "RecordIdentifiers.h"
#include "RodeoValues.h"
#include "ValueCheck.h"

using namespace RodeoValues;

// Money entries.

bool rodeo::AddMoney(const QStringList& strText, qint64 amountCents, qint32 miles, qint32 rateTenthCents,
                     const QDateTime& datDate)
{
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
