#pragma once

#include "EntryDeadlines.h"

#include <QAbstractTableModel>
#include <QList>

// What comes next, as a list: the closing dates and deadlines first, then the performances, each part by date, with
// the days left to each.
class UpcomingDatesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { When, DaysLeft, What, Rodeo, Contestant, EventType, ColumnCount };

    explicit UpcomingDatesModel(QList<EntryDate> upcoming, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const EntryDate& dateAt(int row) const { return m_dates.at(row); }

    // The day in the short form, with the time unless it is midnight (a day without a time).
    static QString whenText(const QDateTime& when);
    // "today", "1 day", "12 days".
    static QString daysLeftText(qint64 daysLeft);

private:
    QString text(const EntryDate& date, int column) const;

    QList<EntryDate> m_dates;
};
