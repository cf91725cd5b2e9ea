#pragma once

#include "ReportBuilders.h"
#include "ReportWindow.h"

#include <QPageSize>

class QComboBox;

// The tax summary in its child window: a calendar year (the newest at first) and a contestant or all of them,
// picked in the window from the rows read when it opened; its CSV file holds the same lines for a tax preparer.
class rptTaxSummary : public ReportWindow {
    Q_OBJECT
public:
    // rows: ReportBuilders::taxRows.
    rptTaxSummary(const ReportBuilders::TaxRows& rows, const QPageSize& paper, QWidget* parent = nullptr);

    QComboBox* yearPicker() const { return m_years; }
    QComboBox* contestantPicker() const { return m_contestants; }
    // The year shown (0 when the book has no dated rows), and the contestant (empty for all).
    int year() const;
    QString contestantID() const;

protected:
    std::unique_ptr<ReportDocument> layOut(const QPageSize& paper) const override;

private:
    void showChoice();

    ReportBuilders::TaxRows m_rows;
    QPageSize m_paper;
    QComboBox* m_years;
    QComboBox* m_contestants;
};
