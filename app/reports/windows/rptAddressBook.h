#pragma once

#include "RecordSet.h"
#include "ReportWindow.h"

// The address book report in its child window.
class rptAddressBook : public ReportWindow {
    Q_OBJECT
public:
    explicit rptAddressBook(const RecordSetPtr& addresses, QWidget* parent = nullptr);
};
