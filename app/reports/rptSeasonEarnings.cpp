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
    const QString caption = season ? QStringLiteral("Season %1").arg(*season) : kAllSeasons;
    return std::make_unique<ReportDocument>(SeasonEarningsLayout::definition(caption),
                                            SeasonEarningsLayout::rows(figures));
}

std::optional<int> newestSeason(const RecordSetPtr& scores)
{
    const QList<int> years = scores ? SeasonEarnings::years(*scores) : QList<int>();
    return years.isEmpty() ? std::nullopt : std::optional<int>(years.first());
}
} // namespace

rptSeasonEarnings::rptSeasonEarnings(RecordSetPtr scores, QWidget* parent)
    : ReportWindow(documentFor(scores, newestSeason(scores)),
                   ProgramInfo::title() + QStringLiteral("  -  Season Earnings"), QStringLiteral("Season Earnings.pdf"),
                   parent),
      m_scores(std::move(scores)), m_seasons(new QComboBox(this))
{
    setObjectName(QStringLiteral("rptSeasonEarnings"));
    m_seasons->setObjectName(QStringLiteral("cboSeason"));
    if (m_scores) {
        for (const int year : SeasonEarnings::years(*m_scores))
            m_seasons->addItem(QString::number(year), year);
    }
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
