#pragma once

#include "EntrySchedule.h"
#include "RecordSet.h"
#include "ReportDefinition.h"
#include "SeasonCalendar.h"

// The entries: one group per season, in it the upcoming and the past entries under their headings, one ruled row
// per entry (date, time, what the date is, rodeo, city, contestant, event type, status, fee), and the season's fees
// paid and still to pay at its end; a report of all seasons ends with the totals of them all. Landscape, 14300 twips
// wide (Letter's and A4's body).
class EntriesLayout {
public:
    static constexpr qreal kWidth = 14300;

    // seasonCaption names the seasons shown ("Season 2026", "All Seasons"); the totals of all seasons print when
    // allSeasons is set.
    static ReportDefinition definition(const QString& seasonCaption, const QList<EntrySchedule::Season>& figures,
                                       bool allSeasons,
                                       const QPageSize& paper = ReportDefinition::paperFor(QLocale::system()));
    // One row per entry, each carrying its season's totals.
    static RecordSetPtr rows(const QList<EntrySchedule::Season>& figures, const SeasonCalendar& calendar);
    // The fee totals' texts as every money column prints them ("too large" past what the figures carry).
    static QString moneyText(qint64 cents);
};
