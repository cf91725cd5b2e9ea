#include "rptTaxSummary.h"

#include "ProgramInfo.h"
#include "ReportDocument.h"

#include <QComboBox>

namespace {
const QString kCaption = QStringLiteral("Tax Summary");

int newestYear(const ReportBuilders::TaxRows& rows)
{
    const QList<int> years = ReportBuilders::taxYears(rows);
    return years.isEmpty() ? 0 : years.first();
}
} // namespace

rptTaxSummary::rptTaxSummary(const ReportBuilders::TaxRows& rows, const QPageSize& paper, QWidget* parent)
    : ReportWindow(ReportBuilders::taxSummary(rows, newestYear(rows), {}, paper).document,
                   ProgramInfo::title() + QStringLiteral("  -  ") + kCaption, kCaption + QStringLiteral(".pdf"),
                   parent),
      m_rows(rows), m_paper(paper), m_years(new QComboBox(this)), m_contestants(new QComboBox(this))
{
    setObjectName(QStringLiteral("rptTaxSummary"));
    m_years->setObjectName(QStringLiteral("cboYear"));
    for (const int year : ReportBuilders::taxYears(m_rows))
        m_years->addItem(QString::number(year), year);
    m_contestants->setObjectName(QStringLiteral("cboContestant"));
    m_contestants->addItem(QStringLiteral("All Contestants"), QString());
    for (const auto& [id, name] : ReportBuilders::taxContestants(m_rows))
        m_contestants->addItem(name, id);
    addChoice(QStringLiteral("&Year:"), m_years);
    addChoice(QStringLiteral("C&ontestant:"), m_contestants);
    connect(m_years, &QComboBox::currentIndexChanged, this, &rptTaxSummary::showChoice);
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
    return m_years->currentData().toInt();
}

QString rptTaxSummary::contestantID() const
{
    return m_contestants->currentData().toString();
}

void rptTaxSummary::showChoice()
{
    setDocument(layOut(m_paper));
}

std::unique_ptr<ReportDocument> rptTaxSummary::layOut(const QPageSize& paper) const
{
    return ReportBuilders::taxSummary(m_rows, year(), contestantID(), paper).document;
}
