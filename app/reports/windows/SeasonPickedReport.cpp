/*
 * Builds a report window with a season picker. The seasons are listed newest first with All
 * Seasons last, and each pick lays the report out again through the Layout function given. The
 * first constructor turns an Opening choice into a season and defers to the second, which lays out
 * the opening report before the window's own members exist.
 */
#include "SeasonPickedReport.h"

#include "ProgramInfo.h"
#include "ReportDocument.h"

#include <QComboBox>

namespace {
QList<int> newestFirst(QList<int> seasons)
{
    SeasonCalendar::sortNewestFirst(seasons);
    return seasons;
}

std::optional<int> openingSeason(const QList<int>& seasons, SeasonPickedReport::Opening opening)
{
    // NewestSeason with no seasons falls back to all seasons.
    if (opening == SeasonPickedReport::Opening::AllSeasons || seasons.isEmpty())
        return std::nullopt;
    return newestFirst(seasons).first();
}

std::optional<int> listed(const QList<int>& seasons, std::optional<int> season)
{
    // A season not in the list, for example 2019 when the seasons are 2021 and 2020, becomes none,
    // so the window opens on All Seasons.
    return season && seasons.contains(*season) ? season : std::nullopt;
}
} // namespace

SeasonPickedReport::SeasonPickedReport(const QString& name, const QString& reportCaption, const QList<int>& seasons,
                                       const SeasonCalendar& calendar, Layout layout, Opening opening,
                                       const QPageSize& paper, QWidget* parent)
    : SeasonPickedReport(name, reportCaption, seasons, calendar, std::move(layout), openingSeason(seasons, opening),
                         paper, parent)
{
}

// layout is called for the base class before m_layout takes it over; this works because the base
// class is built before the members.
SeasonPickedReport::SeasonPickedReport(const QString& name, const QString& reportCaption, const QList<int>& seasons,
                                       const SeasonCalendar& calendar, Layout layout, std::optional<int> opening,
                                       const QPageSize& paper, QWidget* parent)
    : ReportWindow(layout(listed(seasons, opening), paper),
                   ProgramInfo::title() + QStringLiteral("  -  ") + reportCaption,
                   reportCaption + QStringLiteral(".pdf"), parent),
      m_layout(std::move(layout)), m_paper(paper), m_seasons(new QComboBox(this))
{
    setObjectName(name);
    m_seasons->setObjectName(QStringLiteral("cboSeason"));
    for (const int season : newestFirst(seasons))
        m_seasons->addItem(calendar.name(season), season);
    // All Seasons carries no data, so season() reads it as none.
    m_seasons->addItem(QStringLiteral("All Seasons"));
    const std::optional<int> shown = listed(seasons, opening);
    m_seasons->setCurrentIndex(shown ? m_seasons->findData(*shown) : m_seasons->count() - 1);
    addChoice(QStringLiteral("S&eason:"), m_seasons);
    // Connected after the opening index is set, so setting it does not lay the report out a second
    // time.
    connect(m_seasons, &QComboBox::currentIndexChanged, this, &SeasonPickedReport::showSeason);
}

std::optional<int> SeasonPickedReport::season() const
{
    const QVariant season = m_seasons->currentData();
    return season.isValid() ? std::optional<int>(season.toInt()) : std::nullopt;
}

void SeasonPickedReport::showSeason()
{
    setDocument(m_layout(season(), m_paper));
}

std::unique_ptr<ReportDocument> SeasonPickedReport::layOut(const QPageSize& paper) const
{
    // Printing lays out the season picked now, on the printer's paper rather than on m_paper.
    return m_layout(season(), paper);
}
