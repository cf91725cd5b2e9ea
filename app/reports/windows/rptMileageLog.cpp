/*
 * Shows the mileage log in a report window, first laid out for the newest year and all
 * contestants. The constructor then fills a year picker and a contestant picker from the same
 * rows. A change in either picker lays the log out again from the kept rows, for the picked year
 * and contestant. layOut takes the paper as an argument, so it can lay out for a page size other
 * than the one kept in m_paper.
 */
#include "rptMileageLog.h"

#include "MileageLog.h"
#include "ProgramInfo.h"
#include "ReportDocument.h"

#include <QComboBox>

namespace {
const QString kCaption = QStringLiteral("Mileage Log");

// Takes the first year that mileageYears lists, or 0 when it lists none; the year picker is filled
// from the same list.
int newestYear(const ReportBuilders::MileageRows& rows)
{
    const QList<int> years = ReportBuilders::mileageYears(rows);
    return years.isEmpty() ? 0 : years.first();
}
} // namespace

rptMileageLog::rptMileageLog(const ReportBuilders::MileageRows& rows, const QPageSize& paper, QWidget* parent)
    : ReportWindow(ReportBuilders::mileageLog(rows, newestYear(rows), {}, paper).document,
                   ProgramInfo::title() + QStringLiteral("  -  ") + kCaption, kCaption + QStringLiteral(".pdf"),
                   parent),
      m_rows(rows), m_paper(paper), m_years(new QComboBox(this)), m_contestants(new QComboBox(this))
{
    setObjectName(QStringLiteral("rptMileageLog"));
    m_years->setObjectName(QStringLiteral("cboYear"));
    // The first item added becomes the current one, so the picker starts on the same year that the
    // base's first document was laid out for.
    for (const int year : ReportBuilders::mileageYears(rows))
        m_years->addItem(QString::number(year), year);
    m_contestants->setObjectName(QStringLiteral("cboContestant"));
    // Empty data stands for all contestants. This is the same empty ID that the constructor passes
    // to mileageLog.
    m_contestants->addItem(QStringLiteral("All Contestants"), QString());
    for (const MileageLog::Contestant& contestant : MileageLog::contestants(rows.mileage.get()))
        m_contestants->addItem(contestant.name, contestant.id);
    addChoice(QStringLiteral("&Year:"), m_years);
    addChoice(QStringLiteral("&Contestant:"), m_contestants);
    // Connected only after the items are in, so filling the pickers does not lay the log out
    // again.
    connect(m_years, &QComboBox::currentIndexChanged, this, &rptMileageLog::showPicked);
    connect(m_contestants, &QComboBox::currentIndexChanged, this, &rptMileageLog::showPicked);
    // Each column pairs a heading with the row's field name; Rate keeps three decimals and
    // Deduction is written as money.
    offerCsv({ReportCsv::text(QStringLiteral("Contestant"), QStringLiteral("Contestant")),
              ReportCsv::text(QStringLiteral("Year"), QStringLiteral("YearName")),
              ReportCsv::text(QStringLiteral("Date"), QStringLiteral("Date")),
              ReportCsv::text(QStringLiteral("Destination"), QStringLiteral("Destination")),
              ReportCsv::text(QStringLiteral("Business Purpose"), QStringLiteral("Purpose")),
              ReportCsv::number(QStringLiteral("Distance"), QStringLiteral("Distance")),
              ReportCsv::text(QStringLiteral("Unit"), QStringLiteral("Unit")),
              ReportCsv::number(QStringLiteral("Rate"), QStringLiteral("Rate"), 3),
              ReportCsv::money(QStringLiteral("Deduction"), QStringLiteral("Deduction"))});
}

int rptMileageLog::year() const
{
    // With no years the picker has no current item, and toInt on the invalid data gives 0.
    return m_years->currentData().toInt();
}

QString rptMileageLog::contestantID() const
{
    return m_contestants->currentData().toString();
}

void rptMileageLog::showPicked()
{
    // Always uses the paper given at construction.
    setDocument(layOut(m_paper));
}

std::unique_ptr<ReportDocument> rptMileageLog::layOut(const QPageSize& paper) const
{
    return ReportBuilders::mileageLog(m_rows, year(), contestantID(), paper).document;
}
