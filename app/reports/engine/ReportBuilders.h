#pragma once

#include "EngineError.h"
#include "RecordSet.h"
#include "SeasonCalendar.h"
#include "TaxForms.h"

#include <QDate>
#include <QList>
#include <QPageSize>

#include <memory>
#include <optional>

class DataReport;
class GroupedRecordSet;
class ReportDocument;

// Every report is put together here, once: its definition, its rows and the season it shows, on the paper given.
// The report windows, rodeo-report and the tests all lay a report out through these, so that what the preview, the
// print, the PDF and the command line show cannot drift apart.
class ReportBuilders {
public:
    // What the season reports are made from, read once: picking another season or paper reads nothing again.
    struct Rows {
        RecordSetPtr scores;
        RecordSetPtr money;
        SeasonCalendar calendar;
        // Why the first read that failed failed (its rows are then null); clear when every read succeeded.
        EngineError error;
    };

    // What the entries report is made from, read once.
    struct EntryRows {
        RecordSetPtr entries;
        SeasonCalendar calendar;
        EngineError error;
    };

    // What the mileage log is made from, read once.
    struct MileageRows {
        RecordSetPtr mileage;
        EngineError error;
    };

    // What the tax summary is made from: the years the book has, one year's rows (with the rows without a date) and
    // their contestants, read afresh for each year picked.
    struct TaxRows {
        // The year read; 0 when the book has no dated money entry or prize.
        int year = 0;
        RecordSetPtr money;
        RecordSetPtr scores;
        // Newest first; (identifier, name) in name order.
        QList<int> years;
        QList<std::pair<QString, QString>> contestants;
        TaxForms::Choice choice;
        SeasonCalendar::VehicleCosts vehicleCosts = SeasonCalendar::VehicleCosts::StandardMileageRate;
        EngineError error;
    };

    // A report laid out, and whether its figures hold nothing to show.
    struct Built {
        std::unique_ptr<ReportDocument> document;
        bool empty = true;
    };

    // The season scores (let go of by the data source), the money entries and the book's seasons.
    static Rows seasonRows(DataReport& source);
    // Every score with its city and horse, and the book's seasons.
    static Rows scoreDetailRows(DataReport& source);
    // Every entry for the season ahead, and the book's seasons.
    static EntryRows entryRows(DataReport& source);
    // Every mileage entry.
    static MileageRows mileageRows(DataReport& source);
    // The money entries and prizes of the year (the newest when none is given), the tax form and lines chosen and
    // the vehicle costs counted.
    static TaxRows taxRows(DataReport& source, std::optional<int> year = std::nullopt);

    static Built scoreSummary(const GroupedRecordSet& scores, const QPageSize& paper);
    static Built addressBook(const RecordSetPtr& addresses, const QPageSize& paper);
    // A season's report, or all seasons' when none; from seasonRows.
    static Built seasonEarnings(const Rows& rows, std::optional<int> season, const QPageSize& paper);
    static Built seasonMoney(const Rows& rows, std::optional<int> season, const QPageSize& paper);
    // From scoreDetailRows.
    static Built horseRecords(const Rows& rows, std::optional<int> season, const QPageSize& paper);
    static Built personalBests(const Rows& rows, std::optional<int> season, const QPageSize& paper);
    // From entryRows; upcoming and past as seen on the day given.
    static Built entries(const EntryRows& rows, std::optional<int> season, const QDate& today, const QPageSize& paper);
    // From mileageRows: one calendar year's log, of one contestant or (contestantID empty) of all.
    static Built mileageLog(const MileageRows& rows, int year, const QString& contestantID, const QPageSize& paper);

    // The year read of every contestant, or of the one given (a ContestantID); from taxRows.
    static Built taxSummary(const TaxRows& rows, const QString& contestantID, const QPageSize& paper);

    // The seasons each report's picker offers.
    static QList<int> seasonEarningsSeasons(const Rows& rows);
    static QList<int> seasonMoneySeasons(const Rows& rows);
    static QList<int> horseRecordSeasons(const Rows& rows);
    static QList<int> personalBestSeasons(const Rows& rows);
    static QList<int> entrySeasons(const EntryRows& rows);
    // The calendar years the mileage log's picker offers, newest first.
    static QList<int> mileageYears(const MileageRows& rows);
};
