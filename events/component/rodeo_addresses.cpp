/*
 * Adds, updates, deletes and reads rows of tblAddressBook for the rodeo class. Each write first
 * checks the string array's length against kAddressValues and stops with false when the check
 * refuses it. AddAddress and the batch code in rodeo_batch.cpp both build their insert with
 * addressInsert, so both use one column order.
 */
#include "rodeo.h"

#include "RecordIdentifiers.h"
#include "RodeoValues.h"
#include "ValueCheck.h"

using namespace RodeoValues;

// Address book.

bool rodeo::AddAddress(const QStringList& strText)
{
    if (refused(QStringLiteral("AddAddress"), FailureForm::Logged, ValueCheck().array(strText, kAddressValues)))
        return false;
    return write(QStringLiteral("AddAddress"), FailureForm::Logged, {addressInsert(strText)});
}

// The identifier at index 17 is bound first, to AddressID. Indexes 0 through 16 follow in column
// order, so index 16 lands in FullName, and the current time fills AddDate: 19 values for 19
// placeholders.
rodeo::Statement rodeo::addressInsert(const QStringList& strText)
{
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
    // The order differs from the insert. Index 16 comes first, for FullName, then 0 to 15, then
    // now() for ModDate, and index 17 last, for the WHERE clause.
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

// Only the address row itself is deleted, and only through deleteAfterQuestion.
bool rodeo::DeleteAddress(const QString& strID)
{
    return deleteAfterQuestion({QStringLiteral("DELETE FROM tblAddressBook WHERE AddressID = ?;"), {textValue(strID)}},
                               deleteQuestion(QStringLiteral("Address")));
}

RecordSetPtr rodeo::LoadAddressBook()
{
    return query(QStringLiteral("LoadAddressBook"), FailureForm::Silent,
                 {QStringLiteral("SELECT * FROM tblAddressBook;"), {}});
}

// The record set carries the identifier in a column named NewAddressID.
RecordSetPtr rodeo::FetchAddressID()
{
    return fetchIdentifier(QStringLiteral("FetchAddressID"), RecordIdentifiers::addresses(),
                           QStringLiteral("NewAddressID"));
}
