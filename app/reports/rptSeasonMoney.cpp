#include "rptSeasonMoney.h"

#include "ProgramInfo.h"
#include "ReportDocument.h"
#include "SeasonMoney.h"
#include "SeasonMoneyLayout.h"

#include <QComboBox>

namespace {
const QString kAllSeasons = QStringLiteral("All Seasons");

std::unique_ptr<ReportDocument> documentFor(const RecordSetPtr& money, const RecordSetPtr& scores,
                                            const SeasonCalendar& calendar, std::optional<int> season)
{
    const QList<SeasonMoney> figures = SeasonMoney::of(money.get(), scores.get(), calendar, season);
    const QString caption = calendar.caption(season);
    return std::make_unique<ReportDocument>(SeasonMoneyLayout::definition(caption, figures, calendar),
                                            SeasonMoneyLayout::rows(figures, calendar));
}
} // namespace

rptSeasonMoney::rptSeasonMoney(RecordSetPtr money, RecordSetPtr scores, const SeasonCalendar& calendar, QWidget* parent)
    : rptSeasonMoney(money, scores, calendar, SeasonMoney::seasons(money.get(), scores.get(), calendar), parent)
{
}

rptSeasonMoney::rptSeasonMoney(RecordSetPtr money, RecordSetPtr scores, const SeasonCalendar& calendar,
                               const QList<int>& seasons, QWidget* parent)
    : ReportWindow(
          documentFor(money, scores, calendar, seasons.isEmpty() ? std::nullopt : std::optional<int>(seasons.first())),
          ProgramInfo::title() + QStringLiteral("  -  Season Money"), QStringLiteral("Season Money.pdf"), parent),
      m_money(std::move(money)), m_scores(std::move(scores)), m_calendar(calendar), m_seasons(new QComboBox(this))
{
    setObjectName(QStringLiteral("rptSeasonMoney"));
    m_seasons->setObjectName(QStringLiteral("cboSeason"));
    for (const int year : seasons)
        m_seasons->addItem(m_calendar.name(year), year);
    m_seasons->addItem(kAllSeasons);
    addChoice(QStringLiteral("S&eason:"), m_seasons);
    connect(m_seasons, &QComboBox::currentIndexChanged, this, &rptSeasonMoney::showSeason);
}

std::optional<int> rptSeasonMoney::season() const
{
    const QVariant year = m_seasons->currentData();
    return year.isValid() ? std::optional<int>(year.toInt()) : std::nullopt;
}

void rptSeasonMoney::showSeason()
{
    setDocument(documentFor(m_money, m_scores, m_calendar, season()));
}
