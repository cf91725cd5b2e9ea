#pragma once

#include "ReportWindow.h"
#include "SeasonCalendar.h"

#include <QPageSize>

#include <functional>
#include <optional>

class QComboBox;

// A report of one season or of all, picked in its window. Every statistic's picker lists the seasons newest
// first, then "Undated" when some rows have no date, then "All Seasons".
class SeasonPickedReport : public ReportWindow {
    Q_OBJECT
public:
    // Lays out the report of one season, or of all when none, on the paper given.
    using Layout = std::function<std::unique_ptr<ReportDocument>(std::optional<int> season, const QPageSize& paper)>;
    // What the window shows when it opens.
    enum class Opening { AllSeasons, NewestSeason };

    // paper: what the preview and the PDF export lay the report out on.
    SeasonPickedReport(const QString& name, const QString& reportCaption, const QList<int>& seasons,
                       const SeasonCalendar& calendar, Layout layout, Opening opening, const QPageSize& paper,
                       QWidget* parent = nullptr);
    // Opens on the season given, or on all seasons when it is none or not among the seasons.
    SeasonPickedReport(const QString& name, const QString& reportCaption, const QList<int>& seasons,
                       const SeasonCalendar& calendar, Layout layout, std::optional<int> opening,
                       const QPageSize& paper, QWidget* parent = nullptr);

    QComboBox* seasonPicker() const { return m_seasons; }
    // The season shown, none for all.
    std::optional<int> season() const;

protected:
    std::unique_ptr<ReportDocument> layOut(const QPageSize& paper) const override;

private:
    void showSeason();

    Layout m_layout;
    QPageSize m_paper;
    QComboBox* m_seasons;
};
