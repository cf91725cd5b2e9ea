/*
 * Shows the tax summary for one year's rows, supplied by the caller, with a year picker and a
 * contestant picker. Picking another year asks the reader for that year's rows. The contestant
 * list is then refilled, keeping the pick where it can, and the summary is laid out again. Picking
 * a contestant only lays the summary out again from the kept rows. The year reported is the one
 * the rows hold, not the picker's text.
 */
#include "rptTaxSummary.h"

#include "ProgramInfo.h"
#include "ReportDocument.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

namespace {
const QString kCaption = QStringLiteral("Tax Summary");
} // namespace

rptTaxSummary::rptTaxSummary(const ReportBuilders::TaxRows& rows, Reader reader, const QPageSize& paper,
                             QWidget* parent)
    : ReportWindow(ReportBuilders::taxSummary(rows, {}, paper).document,
                   ProgramInfo::title() + QStringLiteral("  -  ") + kCaption, kCaption + QStringLiteral(".pdf"),
                   parent),
      m_rows(rows), m_reader(std::move(reader)), m_paper(paper), m_years(new QComboBox(this)),
      m_contestants(new QComboBox(this))
{
    setObjectName(QStringLiteral("rptTaxSummary"));
    m_years->setObjectName(QStringLiteral("cboYear"));
    for (const int year : m_rows.years)
        m_years->addItem(QString::number(year), year);
    // findData gives -1 when the rows' year is not among their years, for example 0 with no dated
    // rows. The picker is then left with no item current.
    m_years->setCurrentIndex(m_years->findData(m_rows.year));
    m_contestants->setObjectName(QStringLiteral("cboContestant"));
    // The picker is still empty here, so contestantID reads as empty and the refill settles on
    // "All Contestants".
    listContestants();
    addChoice(QStringLiteral("&Year:"), m_years);
    addChoice(QStringLiteral("C&ontestant:"), m_contestants);
    // Connected after the pickers are filled, so setting them up fires neither slot.
    connect(m_years, &QComboBox::currentIndexChanged, this, &rptTaxSummary::showYear);
    connect(m_contestants, &QComboBox::currentIndexChanged, this, &rptTaxSummary::showChoice);
    // The lines as a preparer's spreadsheet takes them: every line stands on its own.
    offerCsv({ReportCsv::text(QStringLiteral("Contestant"), QStringLiteral("Contestant")),
              ReportCsv::number(QStringLiteral("Year"), QStringLiteral("Year")),
              ReportCsv::text(QStringLiteral("Form"), QStringLiteral("FormName")),
              ReportCsv::text(QStringLiteral("Part"), QStringLiteral("Kind")),
              ReportCsv::text(QStringLiteral("Line"), QStringLiteral("Line")),
              ReportCsv::text(QStringLiteral("Date"), QStringLiteral("Date")),
              ReportCsv::text(QStringLiteral("ID"), QStringLiteral("ID")),
              ReportCsv::text(QStringLiteral("Description"), QStringLiteral("Description")),
              ReportCsv::money(QStringLiteral("Amount"), QStringLiteral("Figure"))});
}

int rptTaxSummary::year() const
{
    // Taken from the rows last read, so it stays right even if the picker has not matched it.
    return m_rows.year;
}

QString rptTaxSummary::contestantID() const
{
    return m_contestants->currentData().toString();
}

void rptTaxSummary::listContestants()
{
    // Read before clearing, which would lose it.
    const QString shown = contestantID();
    // Blocks signals so that clearing and refilling do not call showChoice part-way; the caller
    // lays out once afterwards.
    const QSignalBlocker quiet(m_contestants);
    m_contestants->clear();
    m_contestants->addItem(QStringLiteral("All Contestants"), QString());
    for (const auto& [id, name] : m_rows.contestants)
        m_contestants->addItem(name, id);
    // A contestant missing from the new year gives -1, which max turns into 0 ("All Contestants").
    // For example, someone picked in one year with no lines in the next falls back to all.
    m_contestants->setCurrentIndex(std::max(0, m_contestants->findData(shown)));
}

void rptTaxSummary::showYear()
{
    const int year = m_years->currentData().toInt();
    // With no reader, or the same year picked again, the kept rows stay as they are.
    if (m_reader && year != m_rows.year) {
        m_rows = m_reader(year);
        listContestants();
    }
    showChoice();
}

void rptTaxSummary::showChoice()
{
    setDocument(layOut(m_paper));
}

std::unique_ptr<ReportDocument> rptTaxSummary::layOut(const QPageSize& paper) const
{
    // Lays out from the rows of the year last read, for the picked contestant or all when the ID
    // is empty.
    return ReportBuilders::taxSummary(m_rows, contestantID(), paper).document;
}
