/*
 * Maps ScoreField values to one-letter codes and captions through one table, and matches
 * spreadsheet column headers to fields. A header is cut down to its case-folded letters and
 * digits. It is looked up first in a word list built once, then against the captions, so "Prize
 * Money", "prize_money" and "PRIZE-MONEY" all give PrizeMoney.
 */
#include "ScoreField.h"

#include <QHash>

namespace {
struct FieldText {
    ScoreField field;
    char code;
    const char* caption;
};

// The order here is the order allScoreFields returns. The codes are all distinct, so fieldOfCode
// maps each back to one field.
constexpr FieldText kFields[] = {
    {ScoreField::LeaveOut, '-', "(leave out)"},
    {ScoreField::Contestant, 'C', "Contestant"},
    {ScoreField::EventType, 'E', "Event type"},
    {ScoreField::Date, 'D', "Date"},
    {ScoreField::City, 'L', "City"},
    {ScoreField::Points, 'P', "Points"},
    {ScoreField::Time, 'T', "Time"},
    {ScoreField::ScoreType, 'Y', "Score type"},
    {ScoreField::Animal, 'A', "Animal"},
    {ScoreField::Place, 'R', "Place"},
    {ScoreField::PrizeMoney, 'M', "Prize money"},
    {ScoreField::OtherAward, 'W', "Other award"},
    {ScoreField::Horse, 'H', "Horse"},
    {ScoreField::Partner, 'B', "Partner"},
    {ScoreField::Notes, 'N', "Notes"},
};

// Header words in the form headerKey gives them, blank-separated.
struct HeaderWords {
    ScoreField field;
    const char* words;
};

// The words are already in headerKey form, lower case with no blanks or punctuation, since only
// such words can equal a key. LeaveOut's words set identifier and number columns aside; a word
// given in two lists would keep the later list's field.
constexpr HeaderWords kHeaderWords[] = {
    {ScoreField::LeaveOut, "id scoreid contestantid moddate no number entryid back backnumber"},
    {ScoreField::Contestant, "contestant contestantname name fullname rider roper competitor athlete member "
                             "participant entrant cowboy cowgirl contestants"},
    {ScoreField::EventType, "eventtype event eventname events discipline class"},
    {ScoreField::Date, "date eventdate rodeodate day when dateofevent perfdate performancedate"},
    {ScoreField::City, "city location rodeo rodeoname town venue where citystate citystateprovince cityandstate "
                       "placeofevent"},
    {ScoreField::Points, "points pointscore score pts marks scores pointsscored"},
    {ScoreField::Time, "time timescore seconds secs times runtime timesecs"},
    {ScoreField::ScoreType, "scoretype type pointsortime scorekind"},
    {ScoreField::Animal, "animal stock roughstock roughstockname bull bronc animalname draw"},
    {ScoreField::Place, "place pl plc placing placement placementwon rank position pos finish"},
    {ScoreField::PrizeMoney, "prizemoney prize money earnings earned payout winnings won amount awardamount cashprize "
                             "cashprizeamount cash purse paid moneywon prizeamount"},
    {ScoreField::OtherAward, "otheraward award awards trophy buckle"},
    {ScoreField::Horse, "horse horseridden horsename mount"},
    {ScoreField::Partner, "partner teammate partnerteammate hazer partnername"},
    {ScoreField::Notes, "notes note comments comment remarks memo"},
};

QHash<QString, ScoreField> headerWords()
{
    QHash<QString, ScoreField> byWord;
    for (const HeaderWords& list : kHeaderWords) {
        // SkipEmptyParts keeps doubled blanks in the lists from adding an empty word.
        for (const QString& word : QString::fromLatin1(list.words).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            byWord.insert(word, list.field);
    }
    return byWord;
}

// Letters and digits only, case-folded: "Event Type", "event_type" and "EVENT-TYPE" are one header.
QString headerKey(QStringView header)
{
    QString key;
    key.reserve(header.size());
    for (const QChar character : header) {
        // Blanks, underscores, hyphens and other punctuation drop out: "Event Type" becomes
        // "eventtype".
        if (character.isLetterOrNumber())
            key.append(character.toCaseFolded());
    }
    return key;
}
} // namespace

QString fieldCaption(ScoreField field)
{
    for (const FieldText& text : kFields) {
        if (text.field == field)
            return QString::fromLatin1(text.caption);
    }
    return {};
}

QList<ScoreField> allScoreFields()
{
    QList<ScoreField> fields;
    for (const FieldText& text : kFields)
        fields.append(text.field);
    return fields;
}

QChar fieldCode(ScoreField field)
{
    for (const FieldText& text : kFields) {
        if (text.field == field)
            return QLatin1Char(text.code);
    }
    // A field missing from the table gets '-', LeaveOut's code, so fieldOfCode reads it back as
    // left out.
    return QLatin1Char('-');
}

std::optional<ScoreField> fieldOfCode(QChar code)
{
    for (const FieldText& text : kFields) {
        if (QLatin1Char(text.code) == code)
            return text.field;
    }
    return std::nullopt;
}

std::optional<ScoreField> fieldOfHeader(QStringView header)
{
    // The word table is built on the first call and kept for every later one.
    static const QHash<QString, ScoreField> words = headerWords();
    const QString key = headerKey(header);
    const auto found = words.constFind(key);
    // A header such as "Pts" gives the key "pts" and finds Points here.
    if (found != words.cend())
        return *found;
    // The captions, in whatever case the user typed them.
    for (const FieldText& text : kFields) {
        // LeaveOut is skipped, so a column headed "Leave out" is not set aside by matching the
        // "(leave out)" caption.
        if (text.field != ScoreField::LeaveOut && headerKey(QString::fromLatin1(text.caption)) == key)
            return text.field;
    }
    return std::nullopt;
}
