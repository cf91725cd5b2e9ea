/*
 * Stores the owner's details. AddConfig checks strText against kConfigValues, then writes a
 * tblConfig row from slots 0 to 14. In the same write it adds a contestant row with the fixed ID
 * "SV-01", whose name is composed from slots 0 to 2 and whose address and contact fields come from
 * slots 3 to 12. UpdateConfig rewrites only tblConfig.
 */
#include "rodeo.h"

#include "RodeoValues.h"
#include "ValueCheck.h"

using namespace RodeoValues;

// Owner information.

bool rodeo::AddConfig(const QStringList& strText)
{
    if (refused(QStringLiteral("AddConfig"), FailureForm::Logged, ValueCheck().array(strText, kConfigValues)))
        return false;
    QVariantList config;
    // Fifteen slots fill FName through Owner, and the current moment fills the sixteenth
    // placeholder, AddDate.
    for (int i = 0; i <= 14; ++i)
        config << field(strText, i);
    config << now();
    // Thirteen values for thirteen columns; no slot past 12 goes to the contestant row.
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
    // The UPDATE has no WHERE, so it rewrites every row of tblConfig. The owner's contestant row
    // is not touched.
    return write(QStringLiteral("UpdateConfig"), FailureForm::Logged,
                 {{QStringLiteral("UPDATE tblConfig SET FName = ?, MName = ?, LName = ?, Add1 = ?, Add2 = ?, "
                                  "City = ?, State = ?, Country = ?, Phone1 = ?, Email = ?, Twitter = ?, "
                                  "MySpace = ?, FaceBook = ?, URL = ?, Owner = ?, ModDate = ?;"),
                   values}});
}

RecordSetPtr rodeo::LoadConfig()
{
    return query(QStringLiteral("LoadConfig"), FailureForm::Silent, {QStringLiteral("SELECT * FROM tblConfig;"), {}});
}
