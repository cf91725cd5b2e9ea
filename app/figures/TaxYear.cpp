/*
 * Turns money rows and score rows into one TaxYear per contestant for a chosen calendar year, and
 * lists the years and contestants those rows hold. TaxYear::of finds each column by name, drops
 * rows of other contestants or other years, sets undated rows aside, and hands each dated row to
 * that contestant's YearBuilder: money rows go by category, score awards as prize money. Each
 * builder groups entries into lines keyed by their place on the page. finish() then sorts the
 * entries, applies deductible shares and splits the lines into income and expenses with their
 * totals. Names come from a ContestantNames fed with every kept row, and the results are ordered
 * by collated name.
 */
#include "TaxYear.h"

#include "BookVocabulary.h"
#include "ContestantNames.h"
#include "MoneySum.h"
#include "NameCollation.h"
#include "SeasonMoney.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>

// Caption and key of the prize line when no form is chosen; its rank of -1 puts it before every
// category.
const QString TaxYear::kPrizeMoney = QStringLiteral("Prize money");

namespace {
// Where a line stands on the page: its place on the form (without a form: prize money first, then the book's
// category order, then the other categories by name), and its key.
using LineKey = std::pair<int, QString>;

// Column indices of one record set, -1 where a column is absent; score rows reuse the slots, so
// "what" holds the event type and "cents" the award.
struct Columns {
    int id = -1;
    int contestantID = -1;
    int contestant = -1;
    int date = -1;
    int what = -1;
    int cents = -1;
    int miles = -1;
    int unit = -1;
    int city = -1;

    // Miles, unit and city may be missing; without any of the other six, the loops in TaxYear::of
    // skip the whole set.
    bool usable() const { return std::min({id, contestantID, contestant, date, what, cents}) >= 0; }
};

Columns moneyColumns(const RecordSet* money)
{
    // A missing record set yields all -1 columns, which usable() rejects.
    if (!money)
        return {};
    return {money->columnIndex(QStringLiteral("MoneyID")),    money->columnIndex(QStringLiteral("ContestantID")),
            money->columnIndex(QStringLiteral("Contestant")), money->columnIndex(QStringLiteral("EntryDate")),
            money->columnIndex(QStringLiteral("Category")),   money->columnIndex(QStringLiteral("AmountCents")),
            money->columnIndex(QStringLiteral("Miles")),      money->columnIndex(QStringLiteral("DistanceUnit")),
            money->columnIndex(QStringLiteral("City"))};
}

Columns scoreColumns(const RecordSet* scores)
{
    if (!scores)
        return {};
    return {scores->columnIndex(QStringLiteral("ScoreID")),
            scores->columnIndex(QStringLiteral("ContestantID")),
            scores->columnIndex(QStringLiteral("Contestant")),
            scores->columnIndex(QStringLiteral("EventDate")),
            scores->columnIndex(QStringLiteral("EventType")),
            scores->columnIndex(QStringLiteral("AwardAmount")),
            -1,
            -1,
            scores->columnIndex(QStringLiteral("City"))};
}

QString text(const RecordSet& rows, int row, int column)
{
    // Trimmed, and empty for an absent column, so callers need only test isEmpty.
    return column >= 0 ? rows.value(row, column).toString().trimmed() : QString();
}

// An unknown category gets the count, ranking after every known one; the LineKey's name then
// orders unknown categories among themselves.
int categoryRank(const QString& category)
{
    const QList<BookVocabulary::Category> categories = BookVocabulary::moneyCategories();
    for (int i = 0; i < categories.size(); ++i) {
        if (categories.at(i).name == category)
            return i;
    }
    return static_cast<int>(categories.size());
}

class YearBuilder {
public:
    // Keeps a pointer to choice, so the choice must outlive the builder; in TaxYear::of both live
    // within that one call. The memo caption is fixed here from the vehicle-cost setting.
    YearBuilder(const TaxForms::Choice& choice, SeasonCalendar::VehicleCosts vehicleCosts)
        : m_choice(&choice), m_formLines(TaxForms::lines(choice.form))
    {
        m_figures.form = choice.form;
        m_figures.vehicleCosts = vehicleCosts;
        m_figures.memo.line.caption = SeasonMoney::memoText(vehicleCosts);
    }

    TaxYear& figures() { return m_figures; }

    void addMoney(const QString& category, TaxYear::Entry entry)
    {
        // The vehicle cost the setting does not use goes to the memo: fuel when the standard
        // mileage rate is taken, mileage otherwise. Memo entries add to the memo's own sum only,
        // never to incomeCents or expenseCents.
        const bool standardRate = m_figures.vehicleCosts == SeasonCalendar::VehicleCosts::StandardMileageRate;
        if ((category == SeasonMoney::kFuel && standardRate) || (category == SeasonMoney::kMileage && !standardRate)) {
            MoneySum::addTo(&m_figures.memo.enteredCents, entry.cents);
            m_figures.memo.entries.append(std::move(entry));
            return;
        }
        const bool income = SeasonMoney::isIncome(category);
        // Without a form each category is its own line, keyed by category rank, captioned by the
        // category and given no code.
        if (m_choice->form == TaxForms::Form::None) {
            add({categoryRank(category), category}, {QString(), category, income}, std::move(entry));
            return;
        }
        // With a form, the line code from TaxForms decides, so several categories may add into one
        // line.
        addToLine(TaxForms::lineOf(*m_choice, category, income), std::move(entry));
    }

    // Score awards; without a form their rank of -1 makes the prize line come first.
    void addPrize(TaxYear::Entry entry)
    {
        if (m_choice->form == TaxForms::Form::None)
            add({-1, TaxYear::kPrizeMoney}, {QString(), TaxYear::kPrizeMoney, true}, std::move(entry));
        else
            addToLine(TaxForms::prizeMoneyLine(m_choice->form), std::move(entry));
    }

    // Meant to be called once per builder, since it moves the lines and figures out. QMap iterates
    // by LineKey, so lines come out in form order (or prize, book order, then names) within income
    // and within expenses.
    TaxYear finish()
    {
        for (TaxYear::LineFigures& line : m_lines) {
            // A stable sort keeps rows of the same date in the order they were read.
            std::stable_sort(line.entries.begin(), line.entries.end(),
                             [](const TaxYear::Entry& a, const TaxYear::Entry& b) { return a.date < b.date; });
            // Income counts in full; an expense line counts its deductible share of the line's
            // total, rounded once on the total rather than per entry. Example: entries of 333 and
            // 333 on a 50% line give 666 entered and 333 counted.
            line.amountCents =
                line.line.income ? line.enteredCents : TaxYear::shareOf(line.enteredCents, line.line.deductiblePercent);
            if (line.line.income) {
                MoneySum::addTo(&m_figures.incomeCents, line.amountCents);
                m_figures.income.append(std::move(line));
            } else {
                MoneySum::addTo(&m_figures.expenseCents, line.amountCents);
                m_figures.expenses.append(std::move(line));
            }
        }
        // The memo takes no share: its amount is what was entered.
        m_figures.memo.amountCents = m_figures.memo.enteredCents;
        return std::move(m_figures);
    }

private:
    // A code that is not among the form's lines matches nothing, and the entry is dropped.
    void addToLine(const QString& code, TaxYear::Entry entry)
    {
        for (int i = 0; i < m_formLines.size(); ++i) {
            if (m_formLines.at(i).code == code) {
                add({i, code}, m_formLines.at(i), std::move(entry));
                return;
            }
        }
    }

    void add(const LineKey& key, const TaxForms::Line& line, TaxYear::Entry entry)
    {
        // operator[] creates the line with its first entry; the line description is set again on
        // each entry, always the same value for that key.
        TaxYear::LineFigures& figures = m_lines[key];
        figures.line = line;
        MoneySum::addTo(&figures.enteredCents, entry.cents);
        figures.entries.append(std::move(entry));
    }

    const TaxForms::Choice* m_choice;
    QList<TaxForms::Line> m_formLines;
    TaxYear m_figures;
    QMap<LineKey, TaxYear::LineFigures> m_lines;
};

// The distance shows only for the mileage category and only when positive. Example: a mileage row
// of 42 with no unit and city "Springfield" gives the category, "42 mi" and "Springfield", joined
// by ", ".
QString moneyWhat(const RecordSet& money, int row, const Columns& columns, const QString& category)
{
    QStringList parts{category};
    const qint64 distance = columns.miles >= 0 ? money.value(row, columns.miles).toLongLong() : 0;
    if (category == SeasonMoney::kMileage && distance > 0) {
        const QString unit = text(money, row, columns.unit);
        parts.append(QStringLiteral("%1 %2").arg(distance).arg(unit.isEmpty() ? QStringLiteral("mi") : unit));
    }
    if (const QString city = text(money, row, columns.city); !city.isEmpty())
        parts.append(city);
    return parts.join(QStringLiteral(", "));
}

// The event type, then the city when there is one.
QString scoreWhat(const RecordSet& scores, int row, const Columns& columns)
{
    QStringList parts{text(scores, row, columns.what)};
    if (const QString city = text(scores, row, columns.city); !city.isEmpty())
        parts.append(city);
    return parts.join(QStringLiteral(", "));
}
} // namespace

qint64 TaxYear::netCents() const
{
    // Expenses hold the counted shares, so this is income less the deductible amounts.
    return MoneySum::subtract(incomeCents, expenseCents);
}

qint64 TaxYear::shareOf(qint64 cents, int percent)
{
    // A full share, and any amount that MoneySum::exact rejects, pass through unchanged.
    if (percent == 100 || !MoneySum::exact(cents))
        return cents;
    // Rounds the magnitude, so halves go away from zero on both sides: 1001 cents at 50% is (50050
    // + 50) / 100 = 501, and -1001 gives -501.
    const qint64 whole = cents < 0 ? -cents : cents;
    const qint64 share = (whole * percent + 50) / 100;
    return cents < 0 ? -share : share;
}

QList<TaxYear> TaxYear::of(const RecordSet* money, const RecordSet* scores, const TaxForms::Choice& choice,
                           SeasonCalendar::VehicleCosts vehicleCosts, int year, const QString& onlyContestant)
{
    // QMap keeps the builders ordered by contestant ID, which is the order the results are built
    // in before the name sort.
    QMap<QString, YearBuilder> builders;
    QHash<QString, QList<Entry>> undated;
    ContestantNames names;
    // Files one row. It returns the ID and entry only for rows dated in the year. Names are
    // recorded for undated rows too, so a contestant's name may come from them.
    const auto place = [&](const RecordSet& rows, int row, const Columns& columns, qint64 cents,
                           const QString& what) -> std::optional<std::pair<QString, Entry>> {
        const QString id = rows.value(row, columns.contestantID).toString();
        if (!onlyContestant.isEmpty() && id != onlyContestant)
            return std::nullopt;
        const QDate date = SeasonCalendar::storedDate(rows.value(row, columns.date));
        // Invalid dates pass this test and are filed as undated below.
        if (date.isValid() && date.year() != year)
            return std::nullopt;
        const QString name = rows.value(row, columns.contestant).toString();
        names.see(id, name, date);
        Entry entry{date, rows.value(row, columns.id).toString(), what, name, cents};
        if (!date.isValid()) {
            // A contestant with only undated rows gets no builder, and so no TaxYear.
            undated[id].append(std::move(entry));
            return std::nullopt;
        }
        // Creating the builder here lets the callers' builders.find always succeed.
        if (!builders.contains(id))
            builders.insert(id, YearBuilder(choice, vehicleCosts));
        return std::make_pair(id, std::move(entry));
    };

    const Columns moneyAt = moneyColumns(money);
    // usable() is tested first, so money is never dereferenced when it is null or lacks a column.
    for (int row = 0; moneyAt.usable() && row < money->rowCount(); ++row) {
        const QString category = money->value(row, moneyAt.what).toString();
        // Money amounts are stored in cents already.
        const qint64 cents = money->value(row, moneyAt.cents).toLongLong();
        if (auto placed = place(*money, row, moneyAt, cents, moneyWhat(*money, row, moneyAt, category)))
            builders.find(placed->first)->addMoney(category, std::move(placed->second));
    }
    const Columns scoreAt = scoreColumns(scores);
    for (int row = 0; scoreAt.usable() && row < scores->rowCount(); ++row) {
        const QVariant award = scores->value(row, scoreAt.cents);
        // Awards are converted to cents; null and zero awards add no entry, while negative ones
        // stay and count negative.
        const qint64 cents = award.isNull() ? 0 : SeasonMoney::centsOf(award.toDouble());
        if (cents == 0)
            continue;
        if (auto placed = place(*scores, row, scoreAt, cents, scoreWhat(*scores, row, scoreAt)))
            builders.find(placed->first)->addPrize(std::move(placed->second));
    }

    QList<TaxYear> result;
    result.reserve(builders.size());
    for (auto it = builders.begin(); it != builders.end(); ++it) {
        TaxYear figures = it->finish();
        figures.contestantID = it.key();
        figures.contestant = names.of(it.key());
        figures.year = year;
        // undated.value gives an empty list for a contestant without undated rows.
        figures.undated = undated.value(it.key());
        // Until here each entry carries its own row's name; every entry of the result is rewritten
        // to the one name ContestantNames settled on.
        for (QList<Entry>* entries : {&figures.undated, &figures.memo.entries}) {
            for (Entry& entry : *entries)
                entry.contestant = figures.contestant;
        }
        for (QList<LineFigures>* lines : {&figures.income, &figures.expenses}) {
            for (LineFigures& line : *lines) {
                for (Entry& entry : line.entries)
                    entry.contestant = figures.contestant;
            }
        }
        result.append(std::move(figures));
    }
    const NameCollation collation;
    // Ties of collated name fall back to the ID, so contestants sharing a name keep a fixed order.
    std::stable_sort(result.begin(), result.end(), [&collation](const TaxYear& a, const TaxYear& b) {
        if (const int byName = collation.compare(a.contestant, b.contestant); byName != 0)
            return byName < 0;
        return a.contestantID < b.contestantID;
    });
    return result;
}

// A null record set, or one without its date column, adds nothing; rows without a valid date are
// ignored.
QList<int> TaxYear::years(const RecordSet* money, const RecordSet* scores)
{
    QSet<int> found;
    for (const auto& [rows, column] :
         {std::pair(money, QStringLiteral("EntryDate")), std::pair(scores, QStringLiteral("EventDate"))}) {
        const int date = rows ? rows->columnIndex(column) : -1;
        for (int row = 0; date >= 0 && row < rows->rowCount(); ++row) {
            if (const QDate day = SeasonCalendar::storedDate(rows->value(row, date)); day.isValid())
                found.insert(day.year());
        }
    }
    QList<int> years(found.cbegin(), found.cend());
    // Newest year first.
    std::sort(years.begin(), years.end(), std::greater<>());
    return years;
}

// Reads a set only when its ID, name and date columns are all present. Each row is shown to
// ContestantNames with its date, valid or not, and the first row of an ID fixes its place before
// the sort.
QList<std::pair<QString, QString>> TaxYear::contestants(const RecordSet* money, const RecordSet* scores)
{
    ContestantNames names;
    QStringList order;
    QSet<QString> seen;
    for (const auto& [rows, column] :
         {std::pair(money, QStringLiteral("EntryDate")), std::pair(scores, QStringLiteral("EventDate"))}) {
        const int id = rows ? rows->columnIndex(QStringLiteral("ContestantID")) : -1;
        const int name = rows ? rows->columnIndex(QStringLiteral("Contestant")) : -1;
        const int date = rows ? rows->columnIndex(column) : -1;
        for (int row = 0; std::min({id, name, date}) >= 0 && row < rows->rowCount(); ++row) {
            const QString contestantID = rows->value(row, id).toString();
            names.see(contestantID, rows->value(row, name).toString(),
                      SeasonCalendar::storedDate(rows->value(row, date)));
            if (!seen.contains(contestantID)) {
                seen.insert(contestantID);
                order.append(contestantID);
            }
        }
    }
    QList<std::pair<QString, QString>> result;
    for (const QString& contestantID : std::as_const(order))
        result.append({contestantID, names.of(contestantID)});
    const NameCollation collation;
    // Same order as TaxYear::of: collated name, then ID.
    std::stable_sort(result.begin(), result.end(), [&collation](const auto& a, const auto& b) {
        if (const int byName = collation.compare(a.second, b.second); byName != 0)
            return byName < 0;
        return a.first < b.first;
    });
    return result;
}
