#include "SeasonPickedReport.h"

#include "ProgramInfo.h"
#include "ReportDocument.h"

#include <QComboBox>

SeasonPickedReport::SeasonPickedReport(const QString& name, const QString& reportCaption, const QList<int>& seasons,
                                       const SeasonCalendar& calendar, Layout layout, QWidget* parent)
    : ReportWindow(layout(std::nullopt), ProgramInfo::title() + QStringLiteral("  -  ") + reportCaption,
                   reportCaption + QStringLiteral(".pdf"), parent),
      m_layout(std::move(layout)), m_seasons(new QComboBox(this))
{
    setObjectName(name);
    m_seasons->setObjectName(QStringLiteral("cboSeason"));
    m_seasons->addItem(QStringLiteral("All Seasons"));
    for (const int season : seasons)
        m_seasons->addItem(calendar.name(season), season);
    addChoice(QStringLiteral("S&eason:"), m_seasons);
    connect(m_seasons, &QComboBox::currentIndexChanged, this, &SeasonPickedReport::showSeason);
}

std::optional<int> SeasonPickedReport::season() const
{
    const QVariant season = m_seasons->currentData();
    return season.isValid() ? std::optional<int>(season.toInt()) : std::nullopt;
}

void SeasonPickedReport::showSeason()
{
    setDocument(m_layout(season()));
}
