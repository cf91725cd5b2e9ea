#pragma once

#include "PersonalBests.h"
#include "RecordSet.h"
#include "ReportDefinition.h"

// Personal bests: one group per contestant, then a ruled table with a row for each best of each event type (the
// fastest time or the highest points, the biggest cheque, the best placing) with the day, the city and the horse
// of the run it came from. An event type's rows stay together on one page, under its name. Portrait, 10000 twips
// wide.
class PersonalBestsLayout {
public:
    static constexpr qreal kWidth = 10000;

    static ReportDefinition definition(const QString& seasonCaption,
                                       const QPageSize& paper = ReportDefinition::paperFor(QLocale::system()));
    // One row per line of the report (ContestantID, Contestant, EventType, Wins, Best, Mark, Date, City, Horse);
    // the event type and its wins are printed on its first line only, and carried on every line as LineEventType
    // and LineWins. An event type without any best has one line.
    static RecordSetPtr rows(const QList<PersonalBests>& bests);
};
