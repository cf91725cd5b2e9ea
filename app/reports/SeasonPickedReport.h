#pragma once

#include "ReportWindow.h"
#include "SeasonCalendar.h"

#include <functional>
#include <optional>

class QComboBox;

// A report of every season or of one, picked in its window: "All Seasons" first and shown at first, then each
// season, newest first, and "Undated" last when some rows have no date.
class SeasonPickedReport : public ReportWindow {
    Q_OBJECT
public:
    // Lays out the report of one season, or of all when none.
    using Layout = std::function<std::unique_ptr<ReportDocument>(std::optional<int> season)>;
    // A column of the CSV export: its heading, the report row's field, and the decimals of a number (-1: as it
    // is; dates are written as yyyy-MM-dd).
    struct CsvColumn {
        QString heading;
        QString field;
        int decimals = -1;
    };

    SeasonPickedReport(const QString& name, const QString& reportCaption, const QList<int>& seasons,
                       const SeasonCalendar& calendar, Layout layout, QWidget* parent = nullptr);

    // Adds "Export CSV...": one line of the file for each line of the report shown.
    void offerCsv(const QList<CsvColumn>& columns);
    // The report shown as CSV text.
    QByteArray csv() const;
    // Through the file chooser; false when nothing was written.
    bool exportCsv();

    QComboBox* seasonPicker() const { return m_seasons; }
    // The season shown, none for all.
    std::optional<int> season() const;

private:
    void showSeason();

    Layout m_layout;
    QComboBox* m_seasons;
    QString m_caption;
    QList<CsvColumn> m_csvColumns;
};
