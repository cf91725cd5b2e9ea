#pragma once

#include "RecordSet.h"
#include "ReportWindow.h"
#include "SeasonCalendar.h"

#include <optional>

class QComboBox;

// Season earnings in their child window, with a season picker: a single season (the newest at first), the undated
// scores when there are any, or all.
class rptSeasonEarnings : public ReportWindow {
    Q_OBJECT
public:
    // scores: the rows of the season scores command; kept, so that picking a season reads nothing again.
    explicit rptSeasonEarnings(RecordSetPtr scores, QWidget* parent = nullptr);
    // With the book's money entries and its seasons.
    rptSeasonEarnings(RecordSetPtr scores, RecordSetPtr money, const SeasonCalendar& calendar,
                      QWidget* parent = nullptr);

    QComboBox* seasonPicker() const { return m_seasons; }
    // The season shown (SeasonEarnings::kUndated for the undated scores), none for all.
    std::optional<int> season() const;

private:
    // seasons: those of the scores, newest first; the newest is shown first.
    rptSeasonEarnings(RecordSetPtr scores, RecordSetPtr money, const SeasonCalendar& calendar,
                      const QList<int>& seasons, QWidget* parent);
    void showSeason();

    RecordSetPtr m_scores;
    RecordSetPtr m_money;
    SeasonCalendar m_calendar;
    QComboBox* m_seasons;
};
