/*
 * Builds the season earnings window and rebuilds its document whenever another season is picked.
 * The scores, money entries and calendar are stored once, and each pick runs documentFor on them
 * again, so nothing is read from the book anew. The delegating constructors first work out the
 * seasons the scores hold, then fill the picker with one item per season plus a last "All Seasons"
 * item.
 */
#include "rptSeasonEarnings.h"

#include "ProgramInfo.h"
#include "ReportDocument.h"
#include "SeasonEarnings.h"
#include "SeasonEarningsLayout.h"

#include <QComboBox>

namespace {
const QString kAllSeasons = QStringLiteral("All Seasons");

// With no scores the document is built from an empty list of figures, so the window still opens
// with an empty report under the season's caption.
std::unique_ptr<ReportDocument> documentFor(const RecordSetPtr& scores, const RecordSetPtr& money,
                                            const SeasonCalendar& calendar, std::optional<int> season)
{
    const QList<SeasonEarnings> figures =
        scores ? SeasonEarnings::of(*scores, season, calendar, money.get()) : QList<SeasonEarnings>();
    const QString caption = calendar.caption(season);
    return std::make_unique<ReportDocument>(SeasonEarningsLayout::definition(caption),
                                            SeasonEarningsLayout::rows(figures));
}
} // namespace

rptSeasonEarnings::rptSeasonEarnings(RecordSetPtr scores, QWidget* parent)
    : rptSeasonEarnings(scores, nullptr, SeasonCalendar(), parent)
{
}

rptSeasonEarnings::rptSeasonEarnings(RecordSetPtr scores, RecordSetPtr money, const SeasonCalendar& calendar,
                                     QWidget* parent)
    : rptSeasonEarnings(scores, money, calendar,
                        scores ? SeasonEarnings::years(*scores, calendar, money.get()) : QList<int>(), parent)
{
}

rptSeasonEarnings::rptSeasonEarnings(RecordSetPtr scores, RecordSetPtr money, const SeasonCalendar& calendar,
                                     const QList<int>& seasons, QWidget* parent)
    : ReportWindow(
          documentFor(scores, money, calendar, seasons.isEmpty() ? std::nullopt : std::optional<int>(seasons.first())),
          ProgramInfo::title() + QStringLiteral("  -  Season Earnings"), QStringLiteral("Season Earnings.pdf"), parent),
      m_scores(std::move(scores)), m_money(std::move(money)), m_calendar(calendar), m_seasons(new QComboBox(this))
{
    setObjectName(QStringLiteral("rptSeasonEarnings"));
    m_seasons->setObjectName(QStringLiteral("cboSeason"));
    // Each season item carries its year as item data; the "All Seasons" item added after them
    // carries none, which season() reads as "no season".
    for (const int year : seasons)
        m_seasons->addItem(SeasonEarnings::nameOfSeason(year, m_calendar), year);
    m_seasons->addItem(kAllSeasons);
    addChoice(QStringLiteral("S&eason:"), m_seasons);
    // Connected only after the items are added, so filling the picker does not rebuild the
    // document that the constructor has just made.
    connect(m_seasons, &QComboBox::currentIndexChanged, this, &rptSeasonEarnings::showSeason);
}

std::optional<int> rptSeasonEarnings::season() const
{
    const QVariant year = m_seasons->currentData();
    // An item without data (the "All Seasons" item) gives no season, which documentFor reads as
    // every season.
    return year.isValid() ? std::optional<int>(year.toInt()) : std::nullopt;
}

void rptSeasonEarnings::showSeason()
{
    setDocument(documentFor(m_scores, m_money, m_calendar, season()));
}
