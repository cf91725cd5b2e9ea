#pragma once

#include "ReportBuilders.h"
#include "ReportWindow.h"

#include <QPageSize>

#include <functional>

class QComboBox;

// The tax summary in its child window: a calendar year (the newest at first), its rows read afresh when another is
// picked, and one of the year's contestants or all of them; its CSV file holds the same lines for a tax preparer.
class rptTaxSummary : public ReportWindow {
    Q_OBJECT
public:
    // Reads the rows of a year (ReportBuilders::taxRows).
    using Reader = std::function<ReportBuilders::TaxRows(int year)>;

    // rows: the newest year's, as the reader gives them.
    rptTaxSummary(const ReportBuilders::TaxRows& rows, Reader reader, const QPageSize& paper,
                  QWidget* parent = nullptr);

    QComboBox* yearPicker() const { return m_years; }
    QComboBox* contestantPicker() const { return m_contestants; }
    // The year shown (0 when the book has no dated rows), and the contestant (empty for all).
    int year() const;
    QString contestantID() const;

protected:
    std::unique_ptr<ReportDocument> layOut(const QPageSize& paper) const override;

private:
    // The contestants of the year read, keeping the one picked when the year has them.
    void listContestants();
    void showYear();
    void showChoice();

    ReportBuilders::TaxRows m_rows;
    Reader m_reader;
    QPageSize m_paper;
    QComboBox* m_years;
    QComboBox* m_contestants;
};
