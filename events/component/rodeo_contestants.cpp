/*
 * Adds, updates, deletes and reads rows of tblContestants. Every write first checks the string
 * array's length and stops when the check refuses it. contestantInsert builds the insert for both
 * AddContestant and the batch code in rodeo_batch.cpp. UpdateContestant sends its change together
 * with updates that copy the new name into the score, money and entry tables.
 */
#include "rodeo.h"

#include "RecordIdentifiers.h"
#include "RodeoValues.h"
#include "ValueCheck.h"

using namespace RodeoValues;

// Contestants.

QVariant rodeo::AddContestant(const QStringList& strText)
{
    if (refused(QStringLiteral("AddContestant"), FailureForm::Logged,
                ValueCheck().array(strText, kAddContestantValues)))
        return false;
    return write(QStringLiteral("AddContestant"), FailureForm::Logged, {contestantInsert(strText)});
}

// Index 12 goes to ContestantID, indexes 0 to 2 to the name parts, and their composed name to
// Contestant. Indexes 3 to 11 go to Add1 through FaceBook, and now() fills AddDate: 15 values for
// 15 placeholders.
rodeo::Statement rodeo::contestantInsert(const QStringList& strText)
{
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
    // Index 13 is the full name, written to Contestant, and indexes 0 to 11 follow. now() fills
    // ModDate, and index 12, the identifier, is bound last for the WHERE clause.
    QVariantList values{field(strText, 13)};
    for (int i = 0; i <= 11; ++i)
        values << field(strText, i);
    values << now() << field(strText, 12);
    // All four statements are handed to write as one list. Each copy of the name takes index 13
    // and is matched on index 12, the same values as the main row.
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

// Only the tblContestants row is deleted by this statement. Score, money and entry rows keep the
// contestant's identifier and name.
bool rodeo::DeleteContestant(const QString& strID)
{
    return deleteAfterQuestion(
        {QStringLiteral("DELETE FROM tblContestants WHERE ContestantID = ?;"), {textValue(strID)}},
        deleteQuestion(QStringLiteral("Contestant")));
}

RecordSetPtr rodeo::LoadContestants()
{
    return query(QStringLiteral("LoadContestants"), FailureForm::Silent,
                 {QStringLiteral("SELECT * FROM tblContestants;"), {}});
}

// Sorted by name regardless of letter case. Contestants of the same name keep the order of their
// ID column.
RecordSetPtr rodeo::LoadContestantNames()
{
    return query(QStringLiteral("LoadContestantNames"), FailureForm::Silent,
                 {QStringLiteral("SELECT ContestantID, Contestant FROM tblContestants "
                                 "ORDER BY Contestant COLLATE NOCASE, ID;"),
                  {}});
}

RecordSetPtr rodeo::FetchContestantID()
{
    return fetchIdentifier(QStringLiteral("FetchContestantID"), RecordIdentifiers::contestants(),
                           QStringLiteral("NewContestantID"));
}
