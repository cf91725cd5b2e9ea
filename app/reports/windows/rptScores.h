#pragma once

#include "ReportWindow.h"

class GroupedRecordSet;

// The score summary by contestant in its child window.
class rptScores : public ReportWindow {
    Q_OBJECT
public:
    explicit rptScores(const GroupedRecordSet& scores, QWidget* parent = nullptr);
};
