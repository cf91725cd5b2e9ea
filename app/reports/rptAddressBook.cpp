/*
 * Opens the address book report in its own child window, laid out by the address book layout,
 * titled after the program and offering "Address Book.pdf" for export.
 */
#include "rptAddressBook.h"

#include "AddressBookLayout.h"
#include "ProgramInfo.h"
#include "ReportDocument.h"

rptAddressBook::rptAddressBook(const RecordSetPtr& addresses, QWidget* parent)
    : ReportWindow(std::make_unique<ReportDocument>(AddressBookLayout::definition(), addresses),
                   ProgramInfo::title() + QStringLiteral("  -  Address Book"), QStringLiteral("Address Book.pdf"),
                   parent)
{
    setObjectName(QStringLiteral("rptAddressBook"));
}
