#pragma once

// Helpers of the report tests: score rows written through the data library or held in memory, and the text of a
// PDF file page by page as pdftotext reads it.

#include "RecordSet.h"
#include "ReportDocument.h"
#include "_rodeo.h"

#include <QDate>
#include <QDateTime>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

struct ScoreRow {
    QString contestant;
    QString eventType;
    double points = 0;
    double time = 0;
    double award = 0;
    QDate date = QDate(2026, 6, 1);
    QString contestantID = QStringLiteral("C-2");
    QString city = QStringLiteral("Cody, WY");
    QString place;
    QString otherAward;
    QString horse;
    // As stored; empty: "Time" when there is a time, otherwise "Points".
    QString type;

    QString scoreType() const
    {
        if (!type.isEmpty())
            return type;
        return time > 0 ? QStringLiteral("Time") : QStringLiteral("Points");
    }
};

// Through AddScore, as the add scores form saves it, with the next S- identifier.
inline bool addScore(_rodeo& data, const ScoreRow& row)
{
    const RecordSetPtr highest = data.FetchScoreID();
    const qlonglong last = highest && !highest->isEmpty() ? highest->value(0, 0).toLongLong() : 0;
    QStringList text(12);
    text[0] = row.contestant;
    text[1] = row.eventType;
    text[2] = row.city;
    text[4] = row.place;
    text[5] = row.otherAward;
    text[6] = row.horse;
    text[9] = row.scoreType();
    text[10] = QStringLiteral("S-%1").arg(last + 1);
    text[11] = row.contestantID;
    return data.AddScore(text, static_cast<float>(row.points), static_cast<float>(row.time),
                         static_cast<float>(row.award), QDateTime(row.date, QTime(0, 0)));
}

inline bool addScores(_rodeo& data, const QList<ScoreRow>& rows)
{
    for (const ScoreRow& row : rows) {
        if (!addScore(data, row))
            return false;
    }
    return true;
}

// The rows as the score summary reads them, in the order given.
inline RecordSetPtr scoreRecordSet(const QList<ScoreRow>& rows)
{
    const QStringList columns = {QStringLiteral("Contestant"), QStringLiteral("EventType"),
                                 QStringLiteral("ScoreType"),  QStringLiteral("PointScore"),
                                 QStringLiteral("TimeScore"),  QStringLiteral("AwardAmount"),
                                 QStringLiteral("OtherAward"), QStringLiteral("Place"),
                                 QStringLiteral("City"),       QStringLiteral("EventDate")};
    std::vector<QVariant> cells;
    for (const ScoreRow& row : rows) {
        cells.insert(cells.end(), {row.contestant, row.eventType, row.scoreType(), row.points, row.time, row.award,
                                   row.otherAward, row.place, row.city, QDateTime(row.date, QTime(0, 0))});
    }
    return std::make_shared<RecordSet>(columns, std::move(cells));
}

// One entry per page, as pdftotext -layout lays the text out.
inline QStringList pdfPages(const QString& pdfPath)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral(PDFTOTEXT), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The document written as a PDF and read back: the lines of its pages with runs of blanks made single.
inline QString pdfText(const ReportDocument& document)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    QString error;
    EXPECT_TRUE(document.writePdf(path, &error)) << error.toStdString();
    QStringList lines;
    for (const QString& page : pdfPages(path))
        for (const QString& line : page.split(QLatin1Char('\n')))
            lines.append(line.simplified());
    return lines.join(QLatin1Char('\n'));
}
