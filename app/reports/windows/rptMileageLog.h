#pragma once

#include "ReportBuilders.h"
#include "ReportWindow.h"

#include <QPageSize>

class QComboBox;

// The mileage log in its child window, with a year picker (the calendar years with dated mileage entries, newest
// first; it opens on the newest) and a contestant picker ("All Contestants", then each contestant with mileage
// entries, in name order).
class rptMileageLog : public ReportWindow {
    Q_OBJECT
public:
    // rows: ReportBuilders::mileageRows.
    rptMileageLog(const ReportBuilders::MileageRows& rows, const QPageSize& paper, QWidget* parent = nullptr);

    QComboBox* yearPicker() const { return m_years; }
    QComboBox* contestantPicker() const { return m_contestants; }
    // The year shown (0 when the book has no dated mileage entries), and the contestant (empty for all).
    int year() const;
    QString contestantID() const;

protected:
    std::unique_ptr<ReportDocument> layOut(const QPageSize& paper) const override;

private:
    void showPicked();

    ReportBuilders::MileageRows m_rows;
    QPageSize m_paper;
    QComboBox* m_years;
    QComboBox* m_contestants;
};
