/*
 * Builds fresh field tables and list columns on each call for the contestant, address, owner,
 * score and money forms. A form's boxes follow its table's order. For contestants and addresses,
 * the list columns after the control column follow those boxes one for one, and ownerColumns()
 * does the same for the owner boxes, so a box's index finds its column. The plain rows give label,
 * length, casing and further texts by position. The score and money rows use named members and
 * small file-local builders. displayName() joins two stored texts into the name the lists show.
 */
#include "RecordFields.h"

#include <QStringList>

namespace RecordFields {

// Twelve rows in box order. Only the two starred name rows carry a fourth text, the message for an
// empty entry, and State and Country are kept upper case. The social-network rows allow 45
// characters, the others 35.
QList<FieldSpec> contestant()
{
    return {
        {QStringLiteral(" * First Name"), 35, TextCasing::AsTyped,
         QStringLiteral("Enter the contestants's first name! ")},
        {QStringLiteral(" Mid Name / Initial"), 35},
        {QStringLiteral(" * Last Name"), 35, TextCasing::AsTyped,
         QStringLiteral("Enter the contestants's last name! ")},
        {QStringLiteral(" Address"), 35},
        {QStringLiteral(" Address"), 35},
        {QStringLiteral(" City"), 35},
        {QStringLiteral(" State / Province"), 35, TextCasing::Upper},
        {QStringLiteral(" Country"), 35, TextCasing::Upper},
        {QStringLiteral(" Telephone"), 35},
        {QStringLiteral(" Twitter"), 45},
        {QStringLiteral(" My Space"), 45},
        {QStringLiteral(" Face Book"), 45},
    };
}

// Sixteen rows; beyond the contestant table it adds postal code, three phones and email. More rows
// carry a missing-entry text here, including the unstarred main address, city, state and country.
// Email allows 65 characters and is kept lower case.
QList<FieldSpec> address(int socialNetworkMaxLength)
{
    return {
        {QStringLiteral(" * First Name"), 35, TextCasing::AsTyped, QStringLiteral("First Name is missing! ")},
        {QStringLiteral(" Mid Name / Initial"), 35},
        {QStringLiteral(" * Last Name"), 35, TextCasing::AsTyped, QStringLiteral("Last Name is missing! ")},
        {QStringLiteral(" Address"), 35, TextCasing::AsTyped, QStringLiteral("Main address is missing! ")},
        {QStringLiteral(" Address"), 35},
        {QStringLiteral(" City"), 35, TextCasing::AsTyped, QStringLiteral("City Name is missing! ")},
        {QStringLiteral(" State / Province"), 35, TextCasing::Upper, QStringLiteral("State / Province is missing! ")},
        {QStringLiteral(" Postal Code"), 35, TextCasing::Upper},
        {QStringLiteral(" Country"), 35, TextCasing::Upper, QStringLiteral("Country is missing! ")},
        {QStringLiteral(" Home Phone"), 35},
        {QStringLiteral(" Cell Phone"), 35},
        {QStringLiteral(" Work Phone"), 35},
        {QStringLiteral(" Email Address"), 65, TextCasing::Lower},
        {QStringLiteral(" Twitter"), socialNetworkMaxLength},
        {QStringLiteral(" MySpace"), socialNetworkMaxLength},
        {QStringLiteral(" Face Book"), socialNetworkMaxLength},
    };
}

// Fourteen rows in the same order as ownerColumns(), entry for entry, so box i is stored in column
// ownerColumns()[i]; a row added or moved here needs the same change there. The social-network and
// web rows pass an empty fourth value so that a fifth text can follow it.
QList<FieldSpec> owner()
{
    return {
        {QStringLiteral(" * First Name"), 35, TextCasing::AsTyped, QStringLiteral("First Name is missing! ")},
        {QStringLiteral(" Middle Name or Initial"), 35},
        {QStringLiteral(" * Last Name"), 35, TextCasing::AsTyped, QStringLiteral("Last Name is missing! ")},
        {QStringLiteral(" * Address"), 35, TextCasing::AsTyped, QStringLiteral("Address is missing! ")},
        {QStringLiteral(" Address"), 35},
        {QStringLiteral(" * City"), 35, TextCasing::AsTyped, QStringLiteral("City Name is missing! ")},
        {QStringLiteral(" * State / Province"), 35, TextCasing::Upper, QStringLiteral("State/Province is missing! ")},
        {QStringLiteral(" * Country"), 35, TextCasing::Upper, QStringLiteral("Country is missing! ")},
        {QStringLiteral(" Telephone"), 35},
        {QStringLiteral(" Email Address"), 65, TextCasing::Lower},
        {QStringLiteral(" Twitter"), 45, TextCasing::AsTyped, {}, QStringLiteral(" Twitter address")},
        {QStringLiteral(" My Space"), 45, TextCasing::AsTyped, {}, QStringLiteral(" My Space address")},
        {QStringLiteral(" Face Book"), 45, TextCasing::AsTyped, {}, QStringLiteral(" Face Book address")},
        {QStringLiteral(" Web Site"), 65, TextCasing::Lower, {}, QStringLiteral(" Web site URL (www.example.com)")},
    };
}

// Record column names, not labels: Phone1 backs the Telephone box and URL the Web Site box.
QStringList ownerColumns()
{
    return {QStringLiteral("FName"),    QStringLiteral("MName"), QStringLiteral("LName"),   QStringLiteral("Add1"),
            QStringLiteral("Add2"),     QStringLiteral("City"),  QStringLiteral("State"),   QStringLiteral("Country"),
            QStringLiteral("Phone1"),   QStringLiteral("Email"), QStringLiteral("Twitter"), QStringLiteral("MySpace"),
            QStringLiteral("FaceBook"), QStringLiteral("URL")};
}

namespace {
// Used as the label tooltip of the score notes row and as both tooltips of the money notes row.
const QString kNotesToolTip = QStringLiteral(" Brief notes (250 characters max!)");

// Each option pairs its caption with the tooltip shown over it.
QList<FieldOption> pointsOrTime()
{
    return {{QStringLiteral("Points"), QStringLiteral(" Click here for a points event ")},
            {QStringLiteral("Time"), QStringLiteral(" Click here for a timed event ")}};
}

// A drop-down row: one text serves as the tooltip of both the box and its label, and the length
// and casing stay at the field's defaults.
FieldSpec list(const QString& label, const QString& toolTip)
{
    return {.label = label, .toolTip = toolTip, .kind = FieldKind::List, .labelToolTip = toolTip};
}

// A text row with the default casing; passing {} for either tooltip leaves that tooltip empty.
FieldSpec text(const QString& label, int maxLength, const QString& toolTip, const QString& labelToolTip)
{
    return {.label = label, .maxLength = maxLength, .toolTip = toolTip, .labelToolTip = labelToolTip};
}

// Seven characters, centred, with the Points and Time options attached; both score forms use this
// one definition, so a change here applies to each.
FieldSpec score()
{
    return {.label = QStringLiteral(" * Score (points or time)"),
            .maxLength = 7,
            .alignment = Qt::AlignHCenter,
            .options = pointsOrTime()};
}

// Right-aligned, like the money form's Amount row, which has the same 16-character limit.
FieldSpec cashPrize()
{
    // Room for every amount up to 999,999,999.99 in the currency form, with a sign.
    return {.label = QStringLiteral(" Cash Prize Amount"),
            .maxLength = 16,
            .toolTip = QStringLiteral(" Cash prize amount "),
            .alignment = Qt::AlignRight};
}

// The notes row of both score forms, 254 characters; only the box tooltip differs between them,
// and the label tooltip is kNotesToolTip in each.
FieldSpec notes(const QString& toolTip)
{
    return {.label = QStringLiteral(" Notes"),
            .maxLength = 254,
            .toolTip = toolTip,
            .kind = FieldKind::Notes,
            .labelToolTip = kNotesToolTip};
}
} // namespace

// Twelve rows in screen order. The first two are drop-down lists, and the date row sets only its
// label and kind. Most text rows use the same text for the box and label tooltips; Placement Won
// has no label tooltip.
QList<FieldSpec> addScore()
{
    const QString roughStock = QStringLiteral(" Animal name or number for rough stock events only ");
    const QString otherAward = QStringLiteral(" Trophy, buckle, etc. ");
    const QString horse = QStringLiteral(" Name of the horse used in this event ");
    const QString partner = QStringLiteral(" Partner, hazer, team mate, etc. ");
    const QString city = QStringLiteral(" City where this event occurred ");
    return {
        list(QStringLiteral(" * Contestant"), QStringLiteral(" Select contestant's name from drop-down list ")),
        list(QStringLiteral(" * Event Type"), QStringLiteral(" Select event type from drop-down list ")),
        {.label = QStringLiteral(" * Event Date"), .kind = FieldKind::Date},
        text(QStringLiteral(" * City  State/Province"), 35, city, city),
        score(),
        text(QStringLiteral(" Rough Stock Name"), 35, roughStock, roughStock),
        text(QStringLiteral(" Placement Won"), 35, QStringLiteral(" Place in this event (1st, 2nd, etc,) "), {}),
        cashPrize(),
        text(QStringLiteral(" Other Award"), 35, otherAward, otherAward),
        text(QStringLiteral(" Horse Ridden"), 35, horse, horse),
        text(QStringLiteral(" Partner / Team Mate"), 35, partner, partner),
        notes(QStringLiteral(" Brief notes (250 characters max!) ")),
    };
}

// The boxes without a limit of their own stop at their column's width, as on the add form: longer text could
// only be refused when saving.
QList<FieldSpec> updateScore()
{
    const QString otherAward = QStringLiteral(" Trophy, buckle, etc. ");
    const QString horse = QStringLiteral(" Name of the horse used in this event ");
    const QString partner = QStringLiteral(" Partner, hazer, team mate, etc. ");
    // The same rows, order and limits as addScore(), so the boxes of the two forms line up. Only
    // texts differ: no tooltips on the two lists, a shorter city tooltip, a starred Placement
    // label without tooltips, and another notes tooltip.
    return {
        list(QStringLiteral(" * Contestant"), {}),
        list(QStringLiteral(" * Event Type"), {}),
        {.label = QStringLiteral(" * Event Date"), .kind = FieldKind::Date},
        text(QStringLiteral(" * City  State/Province"), 35, QStringLiteral(" City"), {}),
        score(),
        text(QStringLiteral(" Rough Stock Name"), 35,
             QStringLiteral(" Animal name or number for rough stock events only "),
             QStringLiteral(" Animal name or numbe for rough stock events only ")),
        text(QStringLiteral(" * Placement"), 35, {}, {}),
        cashPrize(),
        text(QStringLiteral(" Other Award"), 35, otherAward, otherAward),
        text(QStringLiteral(" Horse Ridden"), 35, horse, horse),
        text(QStringLiteral(" Partner / Team Mate"), 35, partner, partner),
        notes(QStringLiteral(" Brief notes limited to 250 characters max! ")),
    };
}

// Seven rows in screen order. Amount takes 16 characters right-aligned, as a cash prize does, and
// Miles takes 7. Only Miles and City / Rodeo carry a too-long message. The notes row here allows
// 250 characters, with kNotesToolTip on both the box and the label.
QList<FieldSpec> money()
{
    const QString city = QStringLiteral(" City or rodeo this money was for ");
    return {
        list(QStringLiteral(" * Contestant"), QStringLiteral(" Select contestant's name from drop-down list ")),
        list(QStringLiteral(" * Category"), QStringLiteral(" Select the kind of cost or income from the list ")),
        {.label = QStringLiteral(" * Date"), .kind = FieldKind::Date},
        {.label = QStringLiteral(" * Amount"),
         .maxLength = 16,
         .toolTip = QStringLiteral(" Amount paid or received; for mileage it is worked out from the miles "),
         .alignment = Qt::AlignRight},
        {.label = QStringLiteral(" Miles (mileage only)"),
         .maxLength = 7,
         .toolTip = QStringLiteral(" Miles driven, for mileage entries "),
         .alignment = Qt::AlignRight,
         .tooLongMessage = QStringLiteral("Miles can't be longer than 7 digits! ")},
        {.label = QStringLiteral(" City / Rodeo"),
         .maxLength = 35,
         .toolTip = city,
         .labelToolTip = city,
         .tooLongMessage = QStringLiteral("City / Rodeo can't be longer than 35 characters! ")},
        {.label = QStringLiteral(" Notes"),
         .maxLength = 250,
         .toolTip = kNotesToolTip,
         .kind = FieldKind::Notes,
         .labelToolTip = kNotesToolTip},
    };
}

// Each column pairs its header with the record field it reads and, where one is given, a display
// format. Amount and Rate read fields formatted as cents and as tenths of a cent, while Distance
// is shown as a plain number.
QList<RecordListModel::Column> moneyColumns()
{
    using Format = RecordListModel::Format;
    return {
        {QStringLiteral("Control"), QStringLiteral("MoneyID")},
        {QStringLiteral("Contestant"), QStringLiteral("Contestant")},
        {QStringLiteral("Date"), QStringLiteral("EntryDate"), Format::ShortDate},
        {QStringLiteral("Category"), QStringLiteral("Category")},
        {QStringLiteral("Amount"), QStringLiteral("AmountCents"), Format::Cents},
        // In the entry's own unit (Unit: mi or km).
        {QStringLiteral("Distance"), QStringLiteral("Miles"), Format::Number},
        {QStringLiteral("City / Rodeo"), QStringLiteral("City")},
        {QStringLiteral("Score"), QStringLiteral("ScoreID")},
        {QStringLiteral("Notes"), QStringLiteral("Notes")},
        {QStringLiteral("CID"), QStringLiteral("ContestantID")},
        // The rate a mileage entry's amount was worked out at.
        {QStringLiteral("Rate"), QStringLiteral("RateTenthCents"), Format::TenthCents},
        {QStringLiteral("Purpose"), QStringLiteral("Purpose")},
        {QStringLiteral("Unit"), QStringLiteral("DistanceUnit")},
    };
}

// Filled by enum index rather than in sequence, so each column sits at the position its
// ScoreColumn name gives and callers can address a column by that name. The list starts as
// ScoreColumnCount (16) default columns, and any slot not assigned below would stay default.
QList<RecordListModel::Column> scoreColumns()
{
    using Format = RecordListModel::Format;
    QList<RecordListModel::Column> columns(ScoreColumnCount);
    columns[ControlColumn] = {QStringLiteral("Control"), QStringLiteral("ScoreID")};
    columns[ContestantColumn] = {QStringLiteral("Contestant"), QStringLiteral("Contestant")};
    columns[EventColumn] = {QStringLiteral("Event"), QStringLiteral("EventType")};
    columns[DateColumn] = {QStringLiteral("Date"), QStringLiteral("EventDate"), Format::ShortDate};
    columns[CityColumn] = {QStringLiteral("City"), QStringLiteral("City")};
    columns[PointsColumn] = {QStringLiteral("Points"), QStringLiteral("PointScore"), Format::Number};
    columns[TimeColumn] = {QStringLiteral("Time"), QStringLiteral("TimeScore"), Format::Number};
    columns[TypeColumn] = {QStringLiteral("Type"), QStringLiteral("ScoreType")};
    columns[RoughStockColumn] = {QStringLiteral("Rough Stock"), QStringLiteral("Animal")};
    columns[PlaceColumn] = {QStringLiteral("Place"), QStringLiteral("Place")};
    // Award amounts use Format::Currency, whereas the money list's amounts use Format::Cents.
    columns[AmountColumn] = {QStringLiteral("Amount"), QStringLiteral("AwardAmount"), Format::Currency};
    columns[AwardColumn] = {QStringLiteral("Award"), QStringLiteral("OtherAward")};
    columns[HorseColumn] = {QStringLiteral("Horse"), QStringLiteral("Horse")};
    columns[PartnerColumn] = {QStringLiteral("Partner"), QStringLiteral("Partner")};
    columns[NotesColumn] = {QStringLiteral("Notes"), QStringLiteral("Notes")};
    columns[ContestantIDColumn] = {QStringLiteral("CID"), QStringLiteral("ContestantID")};
    return columns;
}

// Fourteen columns: the control identifier, the composed display name, then the twelve contestant
// boxes in the order of contestant(). There is no email column, since the contestant table has no
// email row.
QList<RecordListModel::Column> contestantColumns()
{
    return {
        {QStringLiteral("Control"), QStringLiteral("ContestantID")},
        {QStringLiteral("Contestant"), QStringLiteral("Contestant")},
        {QStringLiteral("First Name"), QStringLiteral("FName")},
        {QStringLiteral("Mid Name"), QStringLiteral("MName")},
        {QStringLiteral("Last Name"), QStringLiteral("LName")},
        {QStringLiteral("Address"), QStringLiteral("Add1")},
        {QStringLiteral("Address"), QStringLiteral("Add2")},
        {QStringLiteral("City"), QStringLiteral("City")},
        {QStringLiteral("State"), QStringLiteral("State")},
        {QStringLiteral("Country"), QStringLiteral("Country")},
        {QStringLiteral("Phone"), QStringLiteral("Phone1")},
        {QStringLiteral("Twitter"), QStringLiteral("Twitter")},
        {QStringLiteral("My Space"), QStringLiteral("MySpace")},
        {QStringLiteral("Face Book"), QStringLiteral("FaceBook")},
    };
}

// Seventeen columns: the control identifier, then one column per address box in the order of
// address(). The third phone's header reads Alternate where the form says Work Phone.
QList<RecordListModel::Column> addressColumns()
{
    return {
        {QStringLiteral("Control"), QStringLiteral("AddressID")},
        {QStringLiteral("First Name"), QStringLiteral("FName")},
        {QStringLiteral("Mid Name"), QStringLiteral("MName")},
        {QStringLiteral("Last Name"), QStringLiteral("LName")},
        {QStringLiteral("Address"), QStringLiteral("Add1")},
        {QStringLiteral("Address"), QStringLiteral("Add2")},
        {QStringLiteral("City"), QStringLiteral("City")},
        {QStringLiteral("State"), QStringLiteral("State")},
        {QStringLiteral("Post Code"), QStringLiteral("Zip")},
        {QStringLiteral("Country"), QStringLiteral("Country")},
        {QStringLiteral("Home Phone"), QStringLiteral("Phone1")},
        {QStringLiteral("Cell Phone"), QStringLiteral("Phone2")},
        {QStringLiteral("Alternate"), QStringLiteral("Phone3")},
        {QStringLiteral("Email"), QStringLiteral("Email")},
        {QStringLiteral("Twitter"), QStringLiteral("Twitter")},
        {QStringLiteral("My Space"), QStringLiteral("MySpace")},
        {QStringLiteral("Face Book"), QStringLiteral("FaceBook")},
    };
}

// Uses boxes 0 and 2 and skips the middle name. value() gives an empty string for a missing entry,
// so {"Ann", "J", "Lee"} yields "Ann Lee" and an empty list yields a single blank.
QString displayName(const QStringList& storedTexts)
{
    return storedTexts.value(0) + QLatin1Char(' ') + storedTexts.value(2);
}

} // namespace RecordFields
