#pragma once

#include "RecordSet.h"
#include "ReportDefinition.h"
#include "SeasonCalendar.h"
#include "SeasonMoney.h"

// Season money: one group per contestant and season with a ruled row per category (its entries and sum), then the
// miles and the mileage deduction, prize money, income, costs and net; the report ends with a page that sums up
// every contestant. Portrait, 10000 twips wide.
class SeasonMoneyLayout {
public:
    static constexpr qreal kWidth = 10000;

    // seasonCaption names the seasons shown ("Season 2025–26", "All Seasons") under the report's caption; the
    // summary page at the end is made from the figures.
    static ReportDefinition definition(const QString& seasonCaption, const QList<SeasonMoney>& figures,
                                       const SeasonCalendar& calendar,
                                       const QPageSize& paper = ReportDefinition::paperFor(QLocale::system()));
    // One row per contestant, season and category, each carrying its season's figures.
    static RecordSetPtr rows(const QList<SeasonMoney>& figures, const SeasonCalendar& calendar);
};
