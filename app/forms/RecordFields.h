#pragma once

#include "FieldSpec.h"
#include "RecordListModel.h"

#include <QList>

// The field tables and list columns the record forms share: the add and update form of a record show the same
// boxes in the same order.
namespace RecordFields {
// txtBox(0)..txtBox(11) of the contestant forms.
QList<FieldSpec> contestant();
// txtBox(0)..txtBox(15) of the address forms; the add form allows longer social-network addresses.
QList<FieldSpec> address(int socialNetworkMaxLength);
// Boxes 9 and up stand in the right column of the address forms.
inline constexpr int kAddressRightColumnFrom = 9;
// txtBox(0)..txtBox(13) of the owner forms.
QList<FieldSpec> owner();
// The owner record's column behind each owner box.
QStringList ownerColumns();

// The score forms' fields in row order: cboBox(0) contestant, cboBox(1) event type, datBox, then txtBox(0) city,
// txtBox(1) score with optBox(0) Points and optBox(1) Time beside it, txtBox(2)..txtBox(7), txtBox(8) notes.
QList<FieldSpec> addScore();
QList<FieldSpec> updateScore();

// The money forms' fields in row order: cboBox(0) contestant, cboBox(1) category, datBox, then txtBox(0) amount,
// txtBox(1) miles, txtBox(2) city or rodeo, txtBox(3) notes.
QList<FieldSpec> money();
// The money list, column 9 the entry's contestant identifier.
QList<RecordListModel::Column> moneyColumns();

QList<RecordListModel::Column> contestantColumns();
// The score list's columns by number, as scoreColumns() lists them; the last is the score's contestant identifier.
enum ScoreColumn {
    ControlColumn,
    ContestantColumn,
    EventColumn,
    DateColumn,
    CityColumn,
    PointsColumn,
    TimeColumn,
    TypeColumn,
    RoughStockColumn,
    PlaceColumn,
    AmountColumn,
    AwardColumn,
    HorseColumn,
    PartnerColumn,
    NotesColumn,
    ContestantIDColumn,
    ScoreColumnCount
};
QList<RecordListModel::Column> scoreColumns();
QList<RecordListModel::Column> addressColumns();

// First name, one blank, last name: the display name every form composes from boxes 0 and 2.
QString displayName(const QStringList& storedTexts);
} // namespace RecordFields
