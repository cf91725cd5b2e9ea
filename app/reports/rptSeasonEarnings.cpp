#include "rptSeasonEarnings.h"

#include "ProgramInfo.h"
#include "ReportDocument.h"
#include "SeasonEarnings.h"
#include "SeasonEarningsLayout.h"

#include <QComboBox>

namespace {
const QString kAllSeasons = QStringLiteral("All Seasons");

std::unique_ptr<ReportDocument> documentFor(const RecordSetPtr& scores, std::optional<int> season)
{
    const QList<SeasonEarnings> figures = scores ? SeasonEarnings::of(*scores, season) : QList<SeasonEarnings>();
    QString caption = kAllSeasons;
    if (season)
        caption = *season == SeasonEarnings::kUndated ? SeasonEarnings::seasonName(*season)
                                                      : QStringLiteral("Season %1").arg(*season);
    return std::make_unique<ReportDocument>(SeasonEarningsLayout::definition(caption),
                                            SeasonEarningsLayout::rows(figures));
}
} // namespace

rptSeasonEarnings::rptSeasonEarnings(RecordSetPtr scores, QWidget* parent)
    : rptSeasonEarnings(scores, scores ? SeasonEarnings::years(*scores) : QList<int>(), parent)
{
}

rptSeasonEarnings::rptSeasonEarnings(RecordSetPtr scores, const QList<int>& seasons, QWidget* parent)
    : ReportWindow(documentFor(scores, seasons.isEmpty() ? std::nullopt : std::optional<int>(seasons.first())),
                   ProgramInfo::title() + QStringLiteral("  -  Season Earnings"), QStringLiteral("Season Earnings.pdf"),
                   parent),
      m_scores(std::move(scores)), m_seasons(new QComboBox(this))
{
    setObjectName(QStringLiteral("rptSeasonEarnings"));
    m_seasons->setObjectName(QStringLiteral("cboSeason"));
    for (const int year : seasons)
        m_seasons->addItem(SeasonEarnings::seasonName(year), year);
    m_seasons->addItem(kAllSeasons);
    addChoice(QStringLiteral("S&eason:"), m_seasons);
    connect(m_seasons, &QComboBox::currentIndexChanged, this, &rptSeasonEarnings::showSeason);
}

std::optional<int> rptSeasonEarnings::season() const
{
    const QVariant year = m_seasons->currentData();
    return year.isValid() ? std::optional<int>(year.toInt()) : std::nullopt;
}

void rptSeasonEarnings::showSeason()
{
    setDocument(documentFor(m_scores, season()));
}
