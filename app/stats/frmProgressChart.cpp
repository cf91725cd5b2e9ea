/*
 * Shows one contestant's progress as a line chart of points or times by event date, with a dashed
 * average line per season, and can save the view as a PNG. Three pickers form a chain: the
 * contestant decides which event types are offered, and both decide which horses are offered. Each
 * change refills the pickers further down the chain, then redraws once, because the refills block
 * their own signals. drawChart asks ProgressSeries for the data, builds a new chart from it, swaps
 * it into the view and keeps the series for series().
 */
#include "frmProgressChart.h"

#include "AppPaths.h"
#include "BuddyLabel.h"
#include "EscapeKey.h"
#include "FileChooser.h"
#include "HorseRecords.h"
#include "MessageBox.h"
#include "NameCollation.h"
#include "ProgramInfo.h"
#include "ShownDate.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMap>
#include <QPen>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {
// Midnight at the start of the day in local time, as milliseconds since the epoch, which is the x
// unit a QDateTimeAxis reads from a QLineSeries.
qreal msecs(const QDate& date)
{
    return static_cast<qreal>(date.startOfDay().toMSecsSinceEpoch());
}

// Lays the date axis out in whole days, a tick every few days, so that each label names its own date: a twentieth
// of the span (at least a day) before the first and after the last event, grown to a whole number of steps.
void layOutDates(QDateTimeAxis* axis, const QDate& first, const QDate& last)
{
    const qint64 span = first.daysTo(last);
    const qint64 room = std::max<qint64>(1, span / 20);
    const qint64 days = span + 2 * room;
    const qint64 steps = std::min<qint64>(days, 6);
    const qint64 step = (days + steps - 1) / steps;
    // Example: first 1 Jan and last 31 Jan give span 30, room 1, days 32 and 6 steps of 6 days.
    // The 4 spare days split 2 and 2, so the axis runs from 29 Dec to 3 Feb with 7 ticks. A single
    // event gives span 0, room 1 and 2 one-day steps, from the day before to the day after.
    const QDate start = first.addDays(-(room + (step * steps - days) / 2));
    const QDate end = start.addDays(step * steps);
    // An hour past midnight: a change to or from summer time on the way moves the ticks by an hour, never onto
    // the day before.
    axis->setRange(start.startOfDay().addSecs(3600), end.startOfDay().addSecs(3600));
    axis->setTickCount(static_cast<int>(steps) + 1);
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the platform reports no documents folder or that folder
    // does not exist.
    return documents.isEmpty() || !QDir(documents).exists() ? QDir::homePath() : documents;
}

// A name typed by the user is no path: separators would send the file elsewhere.
QString fileNamePart(QString text)
{
    static const QString unsafe = QStringLiteral("/\\:*?\"<>|");
    for (QChar& character : text) {
        // Control characters are replaced too; example: "A/B: C" becomes "A-B- C".
        if (unsafe.contains(character) || character.unicode() < 0x20)
            character = QLatin1Char('-');
    }
    return text.trimmed();
}

void sortByName(QStringList& names)
{
    // Uses the same NameCollation ordering that fillContestants applies to contestant names.
    std::sort(names.begin(), names.end(), NameCollation());
}
} // namespace

frmProgressChart::frmProgressChart(RecordSetPtr scores, QWidget* parent, const SeasonCalendar& calendar)
    : QWidget(parent), m_scores(std::move(scores)), m_calendar(calendar), m_contestants(new QComboBox(this)),
      m_eventTypes(new QComboBox(this)), m_horses(new QComboBox(this)), m_noScores(new QLabel(this)),
      m_view(new QChartView(this))
{
    setObjectName(QStringLiteral("frmProgressChart"));
    setWindowTitle(ProgramInfo::title() + QStringLiteral("  -  Progress Chart"));
    setWindowIcon(QIcon(AppPaths::filePath(QStringLiteral("images/Quillmoor.ico"))));
    // A chart to look at, as a report is: nothing to lose.
    EscapeKey::closes(this);

    m_contestants->setObjectName(QStringLiteral("cboContestant"));
    m_eventTypes->setObjectName(QStringLiteral("cboEventType"));
    m_horses->setObjectName(QStringLiteral("cboHorse"));
    m_noScores->setObjectName(QStringLiteral("lblNoScores"));
    m_view->setObjectName(QStringLiteral("chtProgress"));
    m_view->setAccessibleName(QStringLiteral("Progress chart"));
    m_view->setRenderHint(QPainter::Antialiasing);
    auto* save = new QPushButton(QStringLiteral("Save as PN&G..."), this);
    save->setObjectName(QStringLiteral("cmdSavePicture"));
    save->setAccessibleName(QStringLiteral("Save as PNG"));
    save->setAutoDefault(false);

    auto* pickers = new QHBoxLayout;
    pickers->addWidget(BuddyLabel::make(QStringLiteral("C&ontestant:"), m_contestants, this));
    pickers->addWidget(m_contestants, 2);
    pickers->addSpacing(12);
    pickers->addWidget(BuddyLabel::make(QStringLiteral("E&vent Type:"), m_eventTypes, this));
    pickers->addWidget(m_eventTypes, 2);
    pickers->addSpacing(12);
    pickers->addWidget(BuddyLabel::make(QStringLiteral("Ho&rse:"), m_horses, this));
    pickers->addWidget(m_horses, 1);
    pickers->addSpacing(12);
    pickers->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(pickers);
    layout->addWidget(m_noScores);
    layout->addWidget(m_view, 1);

    connect(save, &QPushButton::clicked, this, &frmProgressChart::saveAsPicture);
    // The fills run before the pickers' signals are connected, so the items they add trigger no
    // drawing, and one drawChart shows the first contestant's chart.
    fillContestants();
    fillEventTypes();
    fillHorses();
    drawChart();
    // Each handler refills only the pickers below the one changed, in chain order, because each
    // fill reads the current choices above it.
    connect(m_contestants, &QComboBox::currentIndexChanged, this, [this] {
        fillEventTypes();
        fillHorses();
        drawChart();
    });
    connect(m_eventTypes, &QComboBox::currentIndexChanged, this, [this] {
        fillHorses();
        drawChart();
    });
    connect(m_horses, &QComboBox::currentIndexChanged, this, &frmProgressChart::drawChart);
    m_contestants->setFocus();
}

void frmProgressChart::fillContestants()
{
    // By identifier, named as the newest score names them (scores arrive in date order).
    QMap<QString, QString> nameOf;
    // Without a record set or either column the loop does not run and the picker stays empty.
    const int id = m_scores ? m_scores->columnIndex(QStringLiteral("ContestantID")) : -1;
    const int name = m_scores ? m_scores->columnIndex(QStringLiteral("Contestant")) : -1;
    // QMap::insert replaces, so the last row for an identifier gives the name, and the map
    // iterates by identifier.
    for (int row = 0; id >= 0 && name >= 0 && row < m_scores->rowCount(); ++row)
        nameOf.insert(m_scores->value(row, id).toString(), m_scores->value(row, name).toString());
    QList<QPair<QString, QString>> entries;
    for (auto it = nameOf.cbegin(); it != nameOf.cend(); ++it)
        entries.append({it.value(), it.key()});
    const NameCollation collation;
    // Stable, so contestants with the same name stay in identifier order. Each item shows the name
    // and carries the identifier as data, which the other fills and drawChart read.
    std::stable_sort(entries.begin(), entries.end(),
                     [&collation](const auto& a, const auto& b) { return collation(a.first, b.first); });
    for (const auto& [contestant, contestantID] : entries)
        m_contestants->addItem(contestant, contestantID);
}

void frmProgressChart::fillEventTypes()
{
    // Blocked so that clearing and refilling does not fire the handler that refills the horses and
    // redraws; the caller does both afterwards.
    const QSignalBlocker quiet(m_eventTypes);
    // Read before clear(), which empties the current text.
    const QString previous = m_eventTypes->currentText();
    m_eventTypes->clear();
    const QString contestantID = m_contestants->currentData().toString();
    const int id = m_scores ? m_scores->columnIndex(QStringLiteral("ContestantID")) : -1;
    const int event = m_scores ? m_scores->columnIndex(QStringLiteral("EventType")) : -1;
    QStringList eventTypes;
    for (int row = 0; id >= 0 && event >= 0 && row < m_scores->rowCount(); ++row) {
        const QString eventType = m_scores->value(row, event).toString();
        if (m_scores->value(row, id).toString() == contestantID && !eventTypes.contains(eventType))
            eventTypes.append(eventType);
    }
    sortByName(eventTypes);
    m_eventTypes->addItems(eventTypes);
    // The same event type for the next contestant, where they have it.
    if (const int keep = m_eventTypes->findText(previous); keep >= 0)
        m_eventTypes->setCurrentIndex(keep);
}

void frmProgressChart::fillHorses()
{
    const QSignalBlocker quiet(m_horses);
    // The horse key is remembered, not the shown name.
    const QString previous = m_horses->currentData().toString();
    m_horses->clear();
    // Its data is an empty key, which ProgressSeries::of reads as no horse filter and which
    // findData(previous) matches when All horses was chosen.
    m_horses->addItem(QStringLiteral("All horses"), QString());
    const QString contestantID = m_contestants->currentData().toString();
    const QString eventType = m_eventTypes->currentText();
    const int id = m_scores ? m_scores->columnIndex(QStringLiteral("ContestantID")) : -1;
    const int event = m_scores ? m_scores->columnIndex(QStringLiteral("EventType")) : -1;
    const int horse = m_scores ? m_scores->columnIndex(QStringLiteral("Horse")) : -1;
    // Each horse once, under the spelling used most in the whole book, as the horse records name it.
    QMap<QString, QMap<QString, int>> spellings;
    QSet<QString> here;
    for (int row = 0; id >= 0 && event >= 0 && horse >= 0 && row < m_scores->rowCount(); ++row) {
        const QString spelling = m_scores->value(row, horse).toString().trimmed();
        const QString key = HorseRecord::keyOf(spelling);
        if (key.isEmpty())
            continue;
        // Spellings are counted over every row of the book, but only horses seen in this
        // contestant's event type are listed.
        ++spellings[key][spelling];
        if (m_scores->value(row, id).toString() == contestantID && m_scores->value(row, event).toString() == eventType)
            here.insert(key);
    }
    QList<QPair<QString, QString>> horses;
    for (auto it = spellings.cbegin(); it != spellings.cend(); ++it) {
        if (!here.contains(it.key()))
            continue;
        // On QMap iterators max_element compares the counts, and on a tie the first spelling in
        // key order wins. Example: "Blaze" 3 times and "blaze" once show as "Blaze".
        const auto most = std::max_element(it.value().cbegin(), it.value().cend());
        horses.append({most.key(), it.key()});
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Case-insensitive and stable, so horses with the same shown name keep key order.
    std::stable_sort(horses.begin(), horses.end(),
                     [&collator](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    for (const auto& [name, key] : horses)
        m_horses->addItem(name, key);
    // The same horse for the next event type, where it ran there.
    if (const int keep = m_horses->findData(previous); keep >= 0)
        m_horses->setCurrentIndex(keep);
}

QChart* frmProgressChart::chart() const
{
    return m_view->chart();
}

void frmProgressChart::drawChart()
{
    // Without a record set an empty series is used, so the no-scores message shows.
    m_series = m_scores
                   ? ProgressSeries::of(*m_scores, m_contestants->currentData().toString(), m_eventTypes->currentText(),
                                        m_calendar, m_horses->currentData().toString())
                   : ProgressSeries();
    // A new chart on each draw; the axes and series below are parented to it and go with it.
    auto* chart = new QChart;
    chart->setTitle(m_contestants->currentText() + QStringLiteral("  -  ") + m_eventTypes->currentText());
    m_noScores->setText(m_series.points.isEmpty()
                            ? QStringLiteral("No points or times of this contestant in this event type to show. ")
                            : QString());
    m_noScores->setVisible(m_series.points.isEmpty());
    if (!m_series.points.isEmpty()) {
        auto* dates = new QDateTimeAxis(chart);
        dates->setFormat(ShownDate::shortFormat());
        dates->setTitleText(QStringLiteral("Event Date"));
        auto* values = new QValueAxis(chart);
        values->setTitleText(m_series.scoreType);
        chart->addAxis(dates, Qt::AlignBottom);
        chart->addAxis(values, Qt::AlignLeft);

        auto* scores = new QLineSeries(chart);
        scores->setObjectName(QStringLiteral("scores"));
        scores->setName(m_series.scoreType);
        scores->setPointsVisible(true);
        for (const ProgressSeries::Point& point : m_series.points)
            scores->append(msecs(point.date), point.value);
        chart->addSeries(scores);
        scores->attachAxis(dates);
        scores->attachAxis(values);

        // One flat line per season; the legend names the first only.
        for (int index = 0; index < m_series.seasons.size(); ++index) {
            const ProgressSeries::SeasonAverage& season = m_series.seasons.at(index);
            auto* average = new QLineSeries(chart);
            average->setObjectName(QStringLiteral("average %1").arg(season.year));
            average->setName(QStringLiteral("Season Average"));
            QPen pen(Qt::darkRed);
            pen.setStyle(Qt::DashLine);
            pen.setWidth(2);
            average->setPen(pen);
            // A season with one event has a line of zero length, so its points are shown to leave
            // a visible dot.
            average->setPointsVisible(season.first == season.last);
            average->append(msecs(season.first), season.average);
            average->append(msecs(season.last), season.average);
            chart->addSeries(average);
            average->attachAxis(dates);
            average->attachAxis(values);
            if (index > 0) {
                // Every season line has the same name, so only the first shows in the legend.
                for (QLegendMarker* marker : chart->legend()->markers(average))
                    marker->setVisible(false);
            }
        }
        // Runs after every series is attached; the points are date-sorted, so first and last span
        // the data.
        layOutDates(dates, m_series.points.first().date, m_series.points.last().date);
        const auto highest = std::max_element(
            m_series.points.cbegin(), m_series.points.cend(),
            [](const ProgressSeries::Point& a, const ProgressSeries::Point& b) { return a.value < b.value; });
        // The axis starts at zero and leaves a tenth above the highest value, which
        // applyNiceNumbers then rounds to readable ticks. Example: a highest value of 42 gives a
        // range up to 46.2 before rounding.
        values->setRange(0.0, highest->value * 1.1);
        values->applyNiceNumbers();
    }
    QChart* previous = m_view->chart();
    m_view->setChart(chart);
    // setChart releases the view's ownership of the old chart, so it is deleted here; the first
    // draw deletes the chart the view started with.
    delete previous;
}

bool frmProgressChart::savePicture(const QString& path) const
{
    // Renders the view as it looks now; QPixmap::save returns false when the file cannot be
    // written.
    return m_view->grab().save(path, "PNG");
}

void frmProgressChart::saveAsPicture()
{
    const QString suggested =
        QDir(documentsFolder())
            .filePath(QStringLiteral("Progress - %1 - %2.png")
                          .arg(fileNamePart(m_contestants->currentText()), fileNamePart(m_eventTypes->currentText())));
    const FileChooser::Choice choice = FileChooser::save(this, QStringLiteral("Save Chart as PNG"), suggested,
                                                         {QStringLiteral("PNG pictures (*.png)")});
    // An empty path means the user cancelled.
    if (choice.path.isEmpty())
        return;
    QString path = choice.path;
    // Adds .png only when no suffix was typed; any other suffix is kept, and the file is still
    // written as PNG.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    if (!savePicture(path))
        MessageBox::show(QStringLiteral("The picture could not be written: \r\n\r\n") + QDir::toNativeSeparators(path),
                         ProgramInfo::title(), MessageBox::Icon::Error, MessageBox::Buttons::Ok, MessageBox::Answer::Ok,
                         this);
}
