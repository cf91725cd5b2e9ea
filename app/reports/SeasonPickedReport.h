#pragma once

#include "ReportWindow.h"
#include "SeasonCalendar.h"

#include <functional>
#include <optional>

class QComboBox;

// A report of every season or of one, picked in its window: "All Seasons" first and shown at first, then each
// season, newest first.
class SeasonPickedReport : public ReportWindow {
    Q_OBJECT
public:
    // Lays out the report of one season, or of all when none.
    using Layout = std::function<std::unique_ptr<ReportDocument>(std::optional<int> season)>;

    SeasonPickedReport(const QString& name, const QString& reportCaption, const QList<int>& seasons,
                       const SeasonCalendar& calendar, Layout layout, QWidget* parent = nullptr);

    QComboBox* seasonPicker() const { return m_seasons; }
    // The season shown, none for all.
    std::optional<int> season() const;

private:
    void showSeason();

    Layout m_layout;
    QComboBox* m_seasons;
};
