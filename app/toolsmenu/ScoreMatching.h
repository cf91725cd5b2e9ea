#pragma once

#include "RecordSet.h"
#include "ScoreField.h"

#include <QList>
#include <QString>

#include <optional>

class ScoreFile;
class _rodeo;

// Which score field each column of a file fills, and how its values are written: the order of day and month in
// its dates (ISO dates, 2025-03-14, read in either), its decimal separator and whether its first row is a header.
//
// The matching the user last imported a file with is remembered in the book's settings under the name
// "ScoreColumns:" and a hash of the file's header (letter case and blanks aside), so that a file of the same
// header opens with it. The value is one letter per column after the date order, decimal separator and header
// letters, so a file of more than 32 columns, or one without a header row, is not remembered.
class ScoreMatching {
public:
    using DateOrder = ScoreDateOrder;
    using DecimalSeparator = ScoreDecimalSeparator;

    // One per column of the file.
    QList<ScoreField> fields;
    DateOrder dateOrder = DateOrder::MonthDay;
    DecimalSeparator decimalSeparator = DecimalSeparator::Point;
    bool firstRowIsHeader = true;

    // The column's field, LeaveOut past the last column.
    ScoreField field(int column) const;
    // The first column that fills the field, or -1.
    int columnOf(ScoreField field) const;

    // From the header's words (English, and those of association results: "Pl", "Money", "Rodeo", ...) and, for
    // columns the header does not name or a file without a header, from the values; the date order from dates
    // that only one order can read (03/14/2025), else the system's; the decimal separator from the numbers, else
    // the system's. Each field is given to one column at most.
    static ScoreMatching guess(const ScoreFile& file);

    // The remembered form and back; fromSetting answers nothing for a value that does not fit the column count.
    QString toSetting() const;
    static std::optional<ScoreMatching> fromSetting(const QString& value, int columnCount);
    // The setting's name for the file: empty when its matching is not remembered (see above).
    static QString settingName(const ScoreFile& file);

    // The matching remembered for a file of the same header among the book's settings (LoadSettings).
    static std::optional<ScoreMatching> remembered(const RecordSetPtr& settings, const ScoreFile& file);
    // Keeps the matching in the book's settings for the next file of the same header (the other settings kept as
    // they are). True when kept, or when this file's matching is not remembered at all.
    static bool remember(_rodeo& data, const ScoreFile& file, const ScoreMatching& matching);

    bool operator==(const ScoreMatching& other) const = default;
};
