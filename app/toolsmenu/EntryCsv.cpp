/*
 * Turns the texts of one row of an entries-for-the-season file into a checked entry, and later
 * into the data library's row. checkRow reports each problem through the callback it is given and
 * rewrites the contestant, identifier and status to the book's spellings. entryOf rereads the same
 * texts with the same readers (readMoment, readSlack, readCents), so a row that passed yields the
 * values that were checked. linksOf builds, from the book's tables, the score and money
 * identifiers and the links existing entries already hold; checkRow records in its LinksMet every
 * link a row takes, so no later row can take it again.
 */
#include "EntryCsv.h"

#include "LocaleFormats.h"
#include "SeasonEntry.h"
#include "ShownDate.h"
#include "StorableDate.h"

#include <QTime>

#include <array>

namespace {
// The longest texts the table's columns take, as the data library checks them; the dates, slack and fee, which are
// read rather than measured, as long as their written forms.
constexpr std::array<int, 21> kLengths = {71, 35, 100, 35, 100, 50,  19, 19, 19, 19, 5,
                                          50, 16, 35,  35, 12,  254, 35, 35, 35, 35};
// The statuses a file may name, in the order the problem text lists them.
const std::array<EntryStatus, 6> kStatuses = {EntryStatus::Planned,   EntryStatus::Entered, EntryStatus::DrawnOut,
                                              EntryStatus::TurnedOut, EntryStatus::Ran,     EntryStatus::Cancelled};

std::optional<QTime> readTime(const QString& text)
{
    // Formats are tried in order and the first that reads wins: "14:30" reads with H:mm, "2:30 PM"
    // with h:mm AP.
    for (const char* format : {"H:mm:ss", "H:mm", "h:mm AP", "h:mm:ss AP", "h:mmAP"}) {
        const QTime time = QTime::fromString(text, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

QDate readDay(const QString& text)
{
    // The whole text only: the ISO reader would take a day with anything after it.
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    // Falls back to the short date form the forms show when the text is not exactly an ISO day.
    return day.isValid() ? day : QDate::fromString(text, ShownDate::shortFormat());
}

// The listed spelling of a status, whatever its letter case; Planned for none.
QString listedStatus(const QString& text)
{
    // An empty status means Planned; a text matching none gives an empty result, which checkRow
    // reports, and a match in any letter case becomes the listed spelling.
    if (text.isEmpty())
        return entryStatusText(EntryStatus::Planned);
    for (EntryStatus status : kStatuses) {
        if (entryStatusText(status).compare(text, Qt::CaseInsensitive) == 0)
            return entryStatusText(status);
    }
    return {};
}

QString statusList()
{
    QStringList texts;
    for (EntryStatus status : kStatuses)
        texts << entryStatusText(status);
    return texts.join(QStringLiteral(", "));
}

// A day alone (midnight) stands for the whole of it: entries closing at any time that day close in time.
bool closesAfter(const QDateTime& close, const QDateTime& performance)
{
    // For example, a performance on 1 June at midnight accepts a close at 18:00 that day and
    // rejects one on 2 June; with a time given, any later close is rejected.
    if (performance.time() == QTime(0, 0))
        return close.date() > performance.date();
    return close > performance;
}

struct LinkField {
    EntryCsv::Field field;
    // What a problem calls the record, and whether it is a score (else a money entry).
    const char* what;
    bool score;
};
// ScoreID links a score and the other three link money entries; the flag picks which identifier
// set and key prefix a link is checked with.
constexpr std::array<LinkField, 4> kLinkFields = {{{EntryCsv::ScoreID, "score", true},
                                                   {EntryCsv::FeeMoneyID, "fee money entry", false},
                                                   {EntryCsv::FineMoneyID, "fine money entry", false},
                                                   {EntryCsv::RefundMoneyID, "refund money entry", false}}};

QString linkKey(bool score, const QString& id)
{
    // The prefix keeps a score and a money entry with the same identifier from counting as one
    // link.
    return (score ? QStringLiteral("score ") : QStringLiteral("money ")) + id;
}

void checkLinks(const QStringList& row, const EntryCsv::Links& links, EntryCsv::LinksMet* met, int rowNumber,
                const std::function<void(const QString&)>& problem)
{
    for (const LinkField& link : kLinkFields) {
        const QString id = row.at(link.field);
        if (id.isEmpty())
            continue;
        const QString what = QLatin1String(link.what);
        const QString key = linkKey(link.score, id);
        // Only the first failing check is reported: not in the book, held by an existing entry, or
        // taken by an earlier row. A link that passes all three is recorded whatever else is wrong
        // with the row.
        if (!(link.score ? links.scoreIDs : links.moneyIDs).contains(id)) {
            problem(QStringLiteral("%1 %2 not in the record book").arg(what, id));
        } else if (links.linkedBy.contains(key)) {
            problem(QStringLiteral("%1 %2 already linked to the entry %3").arg(what, id, links.linkedBy.value(key)));
        } else if (met->contains(key)) {
            problem(QStringLiteral("%1 %2 already linked on row %3").arg(what, id).arg(met->value(key)));
        } else {
            met->insert(key, rowNumber);
        }
    }
}

void checkDates(const QStringList& row, const std::function<void(const QString&)>& problem)
{
    // Each stays null unless its field reads as a storable moment, so the close and performance
    // comparison runs only when both did.
    std::array<QDateTime, 4> moments;
    // Walks the four fields from EntriesOpen through Performance, stored in moments from index 0
    // at EntriesOpen.
    for (int field = EntryCsv::EntriesOpen; field <= EntryCsv::Performance; ++field) {
        const std::optional<QDateTime> moment = EntryCsv::readMoment(row.at(field));
        const QString& name = EntryCsv::fieldNames().at(field);
        // nullopt means unreadable text; a null moment means an empty field, which passes because
        // these dates are optional.
        if (!moment || (!moment->isNull() && !moment->isValid())) {
            problem(QStringLiteral("%1 not a date").arg(name));
        } else if (moment->isValid() && !StorableDate::accepts(*moment)) {
            problem(QStringLiteral("%1 not between the years %2 and %3")
                        .arg(name)
                        .arg(StorableDate::kEarliestYear)
                        .arg(StorableDate::kLatestYear));
        } else {
            moments[static_cast<size_t>(field - EntryCsv::EntriesOpen)] = moment.value_or(QDateTime());
        }
    }
    const QDateTime& close = moments[EntryCsv::EntriesClose - EntryCsv::EntriesOpen];
    const QDateTime& performance = moments[EntryCsv::Performance - EntryCsv::EntriesOpen];
    if (close.isValid() && performance.isValid() && closesAfter(close, performance))
        problem(QStringLiteral("entries close after the performance"));
}
} // namespace

EntryCsv::Links EntryCsv::linksOf(const RecordSetPtr& scoreIDs, const RecordSetPtr& moneyIDs,
                                  const RecordSetPtr& entries)
{
    Links links;
    // Null record sets give empty sets, and identifiers come from the first column of scoreIDs and
    // moneyIDs.
    for (int row = 0; scoreIDs && row < scoreIDs->rowCount(); ++row)
        links.scoreIDs.insert(scoreIDs->value(row, 0).toString());
    for (int row = 0; moneyIDs && row < moneyIDs->rowCount(); ++row)
        links.moneyIDs.insert(moneyIDs->value(row, 0).toString());
    const int entryID = entries ? entries->columnIndex(QStringLiteral("EntryID")) : -1;
    // Existing links are keyed as a file's are, with the linking EntryID as value; when two
    // entries hold the same link, the later row's identifier is kept.
    for (const LinkField& link : kLinkFields) {
        const int column = entries ? entries->columnIndex(fieldNames().at(link.field)) : -1;
        for (int row = 0; column >= 0 && entryID >= 0 && row < entries->rowCount(); ++row) {
            const QString linked = entries->value(row, column).toString();
            if (!linked.isEmpty())
                links.linkedBy.insert(linkKey(link.score, linked), entries->value(row, entryID).toString());
        }
    }
    return links;
}

const QStringList& EntryCsv::fieldNames()
{
    static const QStringList names = {
        QStringLiteral("Contestant"),  QStringLiteral("ContestantID"), QStringLiteral("Rodeo"),
        QStringLiteral("City"),        QStringLiteral("Associations"), QStringLiteral("EventType"),
        QStringLiteral("EntriesOpen"), QStringLiteral("EntriesClose"), QStringLiteral("Deadline"),
        QStringLiteral("Performance"), QStringLiteral("Slack"),        QStringLiteral("Draw"),
        QStringLiteral("Fee"),         QStringLiteral("Horse"),        QStringLiteral("Partner"),
        QStringLiteral("Status"),      QStringLiteral("Notes"),        QStringLiteral("ScoreID"),
        QStringLiteral("FeeMoneyID"),  QStringLiteral("FineMoneyID"),  QStringLiteral("RefundMoneyID")};
    return names;
}

int EntryCsv::maxLength(int field)
{
    // at throws for a field outside the 21 lengths.
    return kLengths.at(static_cast<size_t>(field));
}

std::optional<QDateTime> EntryCsv::readMoment(const QString& text)
{
    // Runs of blanks collapse to one, so the split below sees single blanks.
    const QString trimmed = text.simplified();
    // An empty text gives a null moment rather than a failure.
    if (trimmed.isEmpty())
        return QDateTime();
    const QDate whole = readDay(trimmed);
    if (whole.isValid())
        return QDateTime(whole, QTime(0, 0));
    // The day and the time apart at a blank or the ISO 'T'; the last split that reads wins, since some short date
    // forms and times hold blanks of their own.
    for (qsizetype at = trimmed.size() - 1; at > 0; --at) {
        const QChar character = trimmed.at(at);
        if (character != QLatin1Char(' ') && !(character == QLatin1Char('T') && at == 10))
            continue;
        const QDate day = readDay(trimmed.left(at));
        const std::optional<QTime> time = day.isValid() ? readTime(trimmed.mid(at + 1)) : std::nullopt;
        if (time)
            return QDateTime(day, *time);
    }
    return std::nullopt;
}

std::optional<bool> EntryCsv::readSlack(const QString& text)
{
    const QString word = text.trimmed().toCaseFolded();
    // Empty means no slack; words are matched after trimming and case folding.
    if (word.isEmpty() || word == QLatin1String("0") || word == QLatin1String("no") || word == QLatin1String("false"))
        return false;
    if (word == QLatin1String("1") || word == QLatin1String("yes") || word == QLatin1String("true"))
        return true;
    return std::nullopt;
}

void EntryCsv::checkRow(QStringList* values, const ContestantFinder& findContestant, const Links& links, LinksMet* met,
                        int rowNumber, const std::function<void(const QString& problem)>& problem)
{
    QStringList& row = *values;
    if (!findContestant(&row[Contestant], &row[ContestantID]))
        problem(QStringLiteral("contestant not in the record book"));
    if (row.at(Rodeo).isEmpty())
        problem(QStringLiteral("rodeo missing"));
    checkDates(row, problem);
    // The optional is tested for whether the text read, not for its value, so "0" passes as well
    // as "1".
    if (!readSlack(row.at(Slack)))
        problem(QStringLiteral("slack not 0 or 1"));
    // An empty fee reads as 0, which is allowed; a negative one is not.
    const std::optional<qint64> fee =
        row.at(Fee).isEmpty() ? std::optional<qint64>(0) : LocaleFormats::readCents(row.at(Fee));
    if (!fee || *fee < 0)
        problem(QStringLiteral("fee not a money value of 0 or more"));
    else if (*fee > _rodeo::kMostCents)
        problem(QStringLiteral("fee more than 999,999,999.99"));
    const QString status = listedStatus(row.at(Status));
    if (status.isEmpty())
        problem(QStringLiteral("status not one of %1").arg(statusList()));
    else
        row[Status] = status;
    // The contestant and identifier come from the book, the dates, slack and fee are read, and the
    // status is listed, so only these free texts are measured.
    for (int field : {City, Associations, EventType, Draw, Horse, Partner, Notes, Rodeo, ScoreID, FeeMoneyID,
                      FineMoneyID, RefundMoneyID}) {
        if (row.at(field).size() > maxLength(field))
            problem(QStringLiteral("%1 longer than %2 characters").arg(fieldNames().at(field)).arg(maxLength(field)));
    }
    checkLinks(row, links, met, rowNumber, problem);
}

_rodeo::EntryRow EntryCsv::entryOf(const QStringList& values)
{
    // Read again as checkRow read them.
    _rodeo::EntryRow entry;
    // From addValidRows only valid rows arrive here, so the fallbacks to a null moment, no slack
    // or 0 cents stand only for empty fields.
    entry.contestantID = values.at(ContestantID);
    entry.contestant = values.at(Contestant);
    entry.rodeo = values.at(Rodeo);
    entry.city = values.at(City);
    entry.associations = values.at(Associations);
    entry.eventType = values.at(EventType);
    entry.entriesOpen = readMoment(values.at(EntriesOpen)).value_or(QDateTime());
    entry.entriesClose = readMoment(values.at(EntriesClose)).value_or(QDateTime());
    entry.deadline = readMoment(values.at(Deadline)).value_or(QDateTime());
    entry.performance = readMoment(values.at(Performance)).value_or(QDateTime());
    entry.slack = readSlack(values.at(Slack)).value_or(false);
    entry.draw = values.at(Draw);
    entry.feeCents = values.at(Fee).isEmpty() ? 0 : LocaleFormats::readCents(values.at(Fee)).value_or(0);
    entry.horse = values.at(Horse);
    entry.partner = values.at(Partner);
    entry.status = values.at(Status);
    entry.notes = values.at(Notes);
    entry.scoreID = values.at(ScoreID);
    entry.feeMoneyID = values.at(FeeMoneyID);
    entry.fineMoneyID = values.at(FineMoneyID);
    entry.refundMoneyID = values.at(RefundMoneyID);
    return entry;
}
