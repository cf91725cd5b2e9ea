#pragma once

#include "DistanceUnit.h"
#include "SeasonCalendar.h"

#include <QDialog>
#include <QMap>
#include <QStringList>

#include <optional>

class MileageRatesTable;
class QComboBox;
class QLineEdit;
class TaxLinesTable;

// Tools > Options: the month the seasons start in, the mileage rates by date, the unit of distance, which vehicle
// costs the net counts, and the tax form with the line each money category goes on; stored in the record book
// itself so that its copies carry them.
class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    // The book's seasons as its settings say now (defaults when they cannot be read).
    static SeasonCalendar currentCalendar();

    QComboBox* seasonStart() const { return m_seasonStart; }
    // The default rate: the first row of the rates by date, shown in a box of its own.
    QLineEdit* mileageRate() const { return m_mileageRate; }
    MileageRatesTable* mileageRates() const { return m_mileageRates; }
    QComboBox* distance() const { return m_distance; }
    QComboBox* vehicleCosts() const { return m_vehicleCosts; }
    QComboBox* taxForm() const { return m_taxForm; }
    TaxLinesTable* taxLines() const { return m_taxLines; }

    // The checks, then the save of the settings and the rates; the dialog closes only when both were stored.
    void save();

private:
    void layOut();
    void load();
    void loadRates(const SeasonCalendar& calendar);
    void loadTaxLines();
    // The settings rows as stored, with one setting given another value.
    RecordSetPtr settingsWith(const QString& name, const QString& value) const;
    DistanceUnit::Unit shownUnit() const;
    void showUnit();
    // The rates of the table, checked in row order; false after telling the first refusal.
    bool checkedRates(QList<QDate>* fromDates, QList<qint32>* tenthCents);
    // A typed rate in tenths of a cent, or the message refusing it.
    std::optional<qint32> readRate(const QString& text, QString* refusal) const;
    bool fail(const QString& message, QWidget* focus);
    bool failInTable(const QString& message, int row, int column);

    QComboBox* m_seasonStart;
    QLineEdit* m_mileageRate;
    MileageRatesTable* m_mileageRates;
    QComboBox* m_distance;
    QComboBox* m_vehicleCosts;
    QComboBox* m_taxForm;
    TaxLinesTable* m_taxLines;
    // Every setting as stored, so that those the dialog does not show are saved as they were.
    QStringList m_settingNames;
    QStringList m_settingValues;
    // The rates of their own that seasons had before the rates by date: kept as stored.
    QMap<int, int> m_seasonRates;
};
