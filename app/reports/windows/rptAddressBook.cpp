/*
 * The address book window: it lays the address rows out on the preferred paper and offers a CSV
 * export of the contact fields.
 */
#include "rptAddressBook.h"

#include "ProgramInfo.h"
#include "ReportBuilders.h"
#include "ReportDialogs.h"
#include "ReportDocument.h"

rptAddressBook::rptAddressBook(const RecordSetPtr& addresses, QWidget* parent)
    : ReportWindow(ReportBuilders::addressBook(addresses, ReportDialogs::preferredPaper()).document,
                   ProgramInfo::title() + QStringLiteral("  -  Address Book"), QStringLiteral("Address Book.pdf"),
                   parent)
{
    setObjectName(QStringLiteral("rptAddressBook"));
    QList<CsvColumn> columns;
    // Each pair is the CSV heading and the field it reads, and the file's columns follow this
    // order.
    const char* const fields[][2] = {
        {"First Name", "FName"}, {"Middle Name", "MName"}, {"Last Name", "LName"},   {"Address 1", "Add1"},
        {"Address 2", "Add2"},   {"City", "City"},         {"State", "State"},       {"Zip", "Zip"},
        {"Country", "Country"},  {"Home Phone", "Phone1"}, {"Cell Phone", "Phone2"}, {"Work Phone", "Phone3"},
        {"Email", "Email"},      {"Twitter", "Twitter"},   {"MySpace", "MySpace"},   {"FaceBook", "FaceBook"}};
    for (const auto& field : fields)
        columns.append(ReportCsv::text(QLatin1String(field[0]), QLatin1String(field[1])));
    offerCsv(columns);
}
