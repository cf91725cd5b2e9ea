#pragma once

#include "SeasonCalendar.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// Tools > Options: the month the seasons start in, the mileage rates and which vehicle costs the net counts,
// stored in the record book itself so that its copies carry them.
class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    // The book's seasons as its settings say now (defaults when they cannot be read).
    static SeasonCalendar currentCalendar();

    QComboBox* seasonStart() const { return m_seasonStart; }
    QLineEdit* mileageRate() const { return m_mileageRate; }
    QTableWidget* seasonRates() const { return m_seasonRates; }
    QComboBox* vehicleCosts() const { return m_vehicleCosts; }

    // The checks, then the save; the dialog closes only when the settings were stored.
    void save();

private:
    void showWholeHeadings();
    // The seasons as the month picked in the dialog names them.
    SeasonCalendar shownCalendar() const;
    void renameSeasons();
    void addSeasonRate();
    void removeSeasonRate();
    std::optional<SeasonCalendar> checkedCalendar();
    bool fail(const QString& message, int row = -1, int column = -1);

    QComboBox* m_seasonStart;
    QLineEdit* m_mileageRate;
    QTableWidget* m_seasonRates;
    QComboBox* m_vehicleCosts;
    // The start month the season rows are named by.
    int m_namedStartMonth = 1;
};
