/*
 * Reads report data from a DataReport into bundles of record sets, then builds each report from a
 * bundle. The Rows, EntryRows, MileageRows and TaxRows readers each note the first failed read's
 * error and carry the season calendar or tax settings the layouts need. Each builder reduces a
 * bundle to figures and pairs a ReportDocument made from its layout's definition and rows with a
 * flag that is true when the figures are empty. The seasons and years functions list what a bundle
 * can be reported for, so one read can serve several builds.
 */
#include "ReportBuilders.h"

#include "AddressBookLayout.h"
#include "DataReport.h"
#include "EntriesLayout.h"
#include "EntrySchedule.h"
#include "HorseRecordsLayout.h"
#include "MileageLogLayout.h"
#include "PersonalBestsLayout.h"
#include "ReportDocument.h"
#include "ScoreSummaryLayout.h"
#include "SeasonEarnings.h"
#include "SeasonEarningsLayout.h"
#include "SeasonMoney.h"
#include "SeasonMoneyLayout.h"
#include "TaxSummaryLayout.h"
#include "TaxYear.h"

namespace {
// Keeps the reason of the first read that failed: later reads clear the data source's error.
void noteFailure(const RecordSetPtr& rows, const DataReport& source, ReportBuilders::Rows* read)
{
    // The error is taken only when this read gave no rows and none is held yet. If scores fail and
    // money then reads, the scores' reason stays even though the later read cleared the source's
    // error.
    if (!rows && !read->error.isSet())
        read->error = source.lastError();
}
} // namespace

ReportBuilders::Rows ReportBuilders::seasonRows(DataReport& source)
{
    Rows read;
    // When the command does not run, scores stays null and noteFailure records the source's error.
    if (source.cmdSeasonScores())
        read.scores = source.rscmdSeasonScores();
    noteFailure(read.scores, source, &read);
    // Closed whether or not the command ran, before money is read.
    source.closeSeasonScores();
    read.money = source.seasonMoney();
    noteFailure(read.money, source, &read);
    // Filled even when reads failed, since the builders still need it for captions.
    read.calendar = SeasonCalendar::fromSettings(source.settings());
    return read;
}

ReportBuilders::Rows ReportBuilders::scoreDetailRows(DataReport& source)
{
    Rows read;
    read.scores = source.scoreDetails();
    noteFailure(read.scores, source, &read);
    read.calendar = SeasonCalendar::fromSettings(source.settings());
    return read;
}

ReportBuilders::EntryRows ReportBuilders::entryRows(DataReport& source)
{
    EntryRows read;
    read.entries = source.entries();
    // A single read, so its error can be taken directly.
    if (!read.entries)
        read.error = source.lastError();
    read.calendar = SeasonCalendar::fromSettings(source.settings());
    return read;
}

ReportBuilders::MileageRows ReportBuilders::mileageRows(DataReport& source)
{
    MileageRows read;
    read.mileage = source.mileage();
    if (!read.mileage)
        read.error = source.lastError();
    return read;
}

ReportBuilders::TaxRows ReportBuilders::taxRows(DataReport& source, std::optional<int> year)
{
    TaxRows read;
    const auto failed = [&](const RecordSetPtr& rows) {
        if (!rows && !read.error.isSet())
            read.error = source.lastError();
        return !rows;
    };
    // Years are listed only when the dates read; otherwise they stay empty.
    if (const RecordSetPtr dates = source.taxDates(); !failed(dates))
        read.years = TaxYear::years(dates.get(), nullptr);
    // Without a year the first listed one is used; with no years, QList::value returns 0.
    read.year = year.value_or(read.years.value(0));
    read.money = source.taxMoney(read.year);
    // A failed read is recorded but does not stop the rest; later steps get null pointers from
    // get().
    failed(read.money);
    read.scores = source.taxScores(read.year);
    failed(read.scores);
    read.contestants = TaxYear::contestants(read.money.get(), read.scores.get());
    // Settings are read once and serve both the form choice and the vehicle costs.
    const RecordSetPtr settings = source.settings();
    read.choice = TaxForms::fromSettings(settings);
    read.vehicleCosts = SeasonCalendar::fromSettings(settings).vehicleCosts();
    return read;
}

ReportBuilders::Built ReportBuilders::scoreSummary(const GroupedRecordSet& scores, const QPageSize& paper)
{
    // The document prints the child rows, but the empty flag comes from the parent rows.
    return {std::make_unique<ReportDocument>(ScoreSummaryLayout::definition(paper), scores.children()),
            scores.parents().isEmpty()};
}

ReportBuilders::Built ReportBuilders::addressBook(const RecordSetPtr& addresses, const QPageSize& paper)
{
    // Counts as empty both when the read failed and when it found nothing.
    return {std::make_unique<ReportDocument>(AddressBookLayout::definition(paper), addresses),
            !addresses || addresses->isEmpty()};
}

ReportBuilders::Built ReportBuilders::seasonEarnings(const Rows& rows, std::optional<int> season,
                                                     const QPageSize& paper)
{
    // Failed scores give no figures and so an empty report; a failed money read passes a null
    // pointer.
    const QList<SeasonEarnings> figures =
        rows.scores ? SeasonEarnings::of(*rows.scores, season, rows.calendar, rows.money.get())
                    : QList<SeasonEarnings>();
    return {std::make_unique<ReportDocument>(SeasonEarningsLayout::definition(rows.calendar.caption(season), paper),
                                             SeasonEarningsLayout::rows(figures)),
            figures.isEmpty()};
}

ReportBuilders::Built ReportBuilders::seasonMoney(const Rows& rows, std::optional<int> season, const QPageSize& paper)
{
    // Unlike the builders around it, both pointers go to SeasonMoney::of with no check, null where
    // a read failed.
    const QList<SeasonMoney> figures = SeasonMoney::of(rows.money.get(), rows.scores.get(), rows.calendar, season);
    return {std::make_unique<ReportDocument>(
                SeasonMoneyLayout::definition(rows.calendar.caption(season), figures, rows.calendar, paper),
                SeasonMoneyLayout::rows(figures, rows.calendar)),
            figures.isEmpty()};
}

ReportBuilders::Built ReportBuilders::horseRecords(const Rows& rows, std::optional<int> season, const QPageSize& paper)
{
    const QList<HorseRecord> horses =
        rows.scores ? HorseRecord::of(*rows.scores, season, rows.calendar) : QList<HorseRecord>();
    return {std::make_unique<ReportDocument>(HorseRecordsLayout::definition(rows.calendar.caption(season), paper),
                                             HorseRecordsLayout::rows(horses)),
            horses.isEmpty()};
}

ReportBuilders::Built ReportBuilders::personalBests(const Rows& rows, std::optional<int> season, const QPageSize& paper)
{
    const QList<PersonalBests> bests =
        rows.scores ? PersonalBests::of(*rows.scores, season, rows.calendar) : QList<PersonalBests>();
    return {std::make_unique<ReportDocument>(PersonalBestsLayout::definition(rows.calendar.caption(season), paper),
                                             PersonalBestsLayout::rows(bests)),
            bests.isEmpty()};
}

ReportBuilders::Built ReportBuilders::entries(const EntryRows& rows, std::optional<int> season, const QDate& today,
                                              const QPageSize& paper)
{
    // seasonEntriesFrom is given the entries as read, null when the read failed.
    const QList<EntrySchedule::Season> figures =
        EntrySchedule::of(seasonEntriesFrom(rows.entries), season, rows.calendar, today);
    return {std::make_unique<ReportDocument>(
                EntriesLayout::definition(rows.calendar.caption(season), figures, !season.has_value(), paper),
                EntriesLayout::rows(figures, rows.calendar), today),
            figures.isEmpty()};
}

ReportBuilders::Built ReportBuilders::mileageLog(const MileageRows& rows, int year, const QString& contestantID,
                                                 const QPageSize& paper)
{
    const QList<MileageLog> logs = MileageLog::of(rows.mileage.get(), year, contestantID);
    QString contestantName;
    // Names are looked up only for a given contestant; with an empty ID the name stays empty. When
    // several contestants share the ID, the last one's name wins.
    const QList<MileageLog::Contestant> contestants =
        contestantID.isEmpty() ? QList<MileageLog::Contestant>() : MileageLog::contestants(rows.mileage.get());
    for (const MileageLog::Contestant& contestant : contestants) {
        if (contestant.id == contestantID)
            contestantName = contestant.name;
    }
    return {std::make_unique<ReportDocument>(
                MileageLogLayout::definition(year, contestantName, logs,
                                             MileageLog::undatedTrips(rows.mileage.get(), contestantID), paper),
                MileageLogLayout::rows(logs)),
            logs.isEmpty()};
}

ReportBuilders::Built ReportBuilders::taxSummary(const TaxRows& rows, const QString& contestantID,
                                                 const QPageSize& paper)
{
    const QList<TaxYear> figures =
        TaxYear::of(rows.money.get(), rows.scores.get(), rows.choice, rows.vehicleCosts, rows.year, contestantID);
    return {std::make_unique<ReportDocument>(TaxSummaryLayout::definition(rows.year, paper),
                                             TaxSummaryLayout::rows(figures)),
            figures.isEmpty()};
}

QList<int> ReportBuilders::seasonEarningsSeasons(const Rows& rows)
{
    // SeasonEarnings::years is given the money here, as in the build.
    return rows.scores ? SeasonEarnings::years(*rows.scores, rows.calendar, rows.money.get()) : QList<int>();
}

QList<int> ReportBuilders::seasonMoneySeasons(const Rows& rows)
{
    return SeasonMoney::seasons(rows.money.get(), rows.scores.get(), rows.calendar);
}

QList<int> ReportBuilders::horseRecordSeasons(const Rows& rows)
{
    return rows.scores ? HorseRecord::seasons(*rows.scores, rows.calendar) : QList<int>();
}

QList<int> ReportBuilders::personalBestSeasons(const Rows& rows)
{
    // The seasons come from SeasonEarnings::years on the scores alone, without the money argument.
    return rows.scores ? SeasonEarnings::years(*rows.scores, rows.calendar) : QList<int>();
}

QList<int> ReportBuilders::entrySeasons(const EntryRows& rows)
{
    return EntrySchedule::seasons(seasonEntriesFrom(rows.entries), rows.calendar);
}

QList<int> ReportBuilders::mileageYears(const MileageRows& rows)
{
    // Takes a null pointer when the mileage read failed.
    return MileageLog::years(rows.mileage.get());
}
