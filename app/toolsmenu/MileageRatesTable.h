#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTableWidget>

#include <optional>

// The mileage rates by date of Tools > Options: a row per rate, the date it holds from ("From") and the rate per
// unit of distance as typed, kept in date order. The first row is the book's default rate, from the earliest date
// the book takes: its date is fixed and it cannot be removed.
class MileageRatesTable : public QTableWidget {
    Q_OBJECT
public:
    // A row as shown: its date (none for typed text that is no date) and its rate's text.
    struct Row {
        std::optional<QDate> from;
        QString dateText;
        QString rateText;
    };

    explicit MileageRatesTable(QWidget* parent = nullptr);

    // The first day of the earliest year the book takes: the default rate's date.
    static QDate earliestDate();

    // The rates in tenths of a cent, the first one from the earliest date.
    void setRates(const QList<QDate>& fromDates, const QList<int>& tenthCents);
    QList<Row> rows() const;

    // "Rate per mile" or "Rate per km".
    void setRateHeading(const QString& heading);

    QString firstRateText() const;
    void setFirstRateText(const QString& text);

    // A new row from today, or from the day after the latest rate when today has one, at the latest rate; its date
    // is opened for typing.
    void addRate();
    // The current row, unless it is the default rate's.
    void removeCurrentRate();

signals:
    // The first row's rate was edited in the table.
    void firstRateEdited(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void appendRow(const QDate& from, const QString& rateText);
    void showWholeHeadings();
    int rowOfDate(const QDate& date) const;

    bool m_settingFirstRate = false;
};
