#pragma once

#include "ProgressSeries.h"
#include "RecordSet.h"

#include <QWidget>

class QChart;
class QChartView;
class QComboBox;
class QLabel;

// A contestant's points or times in one event type by event date, as a line chart with each season's average.
// The pickers offer the contestants that have scores and, for the one picked, the event types they have scores in,
// and the horses of those scores (all horses, or one).
class frmProgressChart : public QWidget {
    Q_OBJECT
public:
    // scores: rows with ContestantID, Contestant, EventType, ScoreType, PointScore, TimeScore and EventDate.
    explicit frmProgressChart(RecordSetPtr scores, QWidget* parent = nullptr,
                              const SeasonCalendar& calendar = SeasonCalendar());

    QSize sizeHint() const override { return {820, 560}; }

    // What the chart shows now.
    const ProgressSeries& series() const { return m_series; }
    QChart* chart() const;
    // Writes the chart as a PNG picture; false when the file cannot be written.
    bool savePicture(const QString& path) const;

private:
    void fillContestants();
    void fillEventTypes();
    void fillHorses();
    void drawChart();
    void saveAsPicture();

    RecordSetPtr m_scores;
    SeasonCalendar m_calendar;
    QComboBox* m_contestants;
    QComboBox* m_eventTypes;
    QComboBox* m_horses;
    QLabel* m_noScores;
    QChartView* m_view;
    ProgressSeries m_series;
};
