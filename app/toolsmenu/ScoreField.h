#pragma once

#include <QChar>
#include <QList>
#include <QString>

#include <optional>

// The score fields a column of a spreadsheet file can fill, in the order the column matching offers them.
enum class ScoreField {
    LeaveOut,
    Contestant,
    EventType,
    Date,
    City,
    Points,
    Time,
    ScoreType,
    Animal,
    Place,
    PrizeMoney,
    OtherAward,
    Horse,
    Partner,
    Notes,
};

// How a file writes its values: the order of day and month in its dates, and its decimal separator.
enum class ScoreDateOrder { DayMonth, MonthDay };
enum class ScoreDecimalSeparator { Point, Comma };

// The text the column matching shows for the field: "(leave out)", "Contestant", "Event type", ...
QString fieldCaption(ScoreField field);
// Every field in the order offered, "(leave out)" first.
QList<ScoreField> allScoreFields();
// The letter a remembered matching keeps for the field ('-' for leave out), and the field of a letter.
QChar fieldCode(ScoreField field);
std::optional<ScoreField> fieldOfCode(QChar code);
// The field a column's header names, letter case, blanks and punctuation aside: the book's own column names as an
// export writes them ("PointScore", "EventDate"), the fields' captions and the words of association results
// ("Pl", "Money", "Rodeo", "Stock", ...). LeaveOut for the identifiers an export writes; nothing for a word it
// does not know.
std::optional<ScoreField> fieldOfHeader(QStringView header);
