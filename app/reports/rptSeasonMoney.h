#pragma once

#include "RecordSet.h"
#include "ReportWindow.h"
#include "SeasonCalendar.h"

#include <optional>

class QComboBox;

// Season money in its child window, with a season picker: a single season (the newest at first) or all.
class rptSeasonMoney : public ReportWindow {
    Q_OBJECT
public:
    rptSeasonMoney(RecordSetPtr money, RecordSetPtr scores, const SeasonCalendar& calendar, QWidget* parent = nullptr);

    QComboBox* seasonPicker() const { return m_seasons; }
    std::optional<int> season() const;

private:
    rptSeasonMoney(RecordSetPtr money, RecordSetPtr scores, const SeasonCalendar& calendar, const QList<int>& seasons,
                   QWidget* parent);
    void showSeason();

    RecordSetPtr m_money;
    RecordSetPtr m_scores;
    SeasonCalendar m_calendar;
    QComboBox* m_seasons;
};
