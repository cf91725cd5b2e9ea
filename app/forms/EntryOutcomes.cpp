/*
 * Turns an entry's status change into money entries linked to that entry. afterStatusSaved rereads
 * the entry as stored and lets offersFor choose what its status and existing links still allow. It
 * then asks about each offer in turn: a yes or no for the fee, a typed amount for a fine or
 * refund. Each answer goes to record, which writes it through the book's AddEntryMoney. The
 * unnamed-namespace helpers give each offer its link, notes and wording, so category, linkOf and
 * notesOf must agree offer by offer.
 */
#include "EntryOutcomes.h"

#include "FormMessages.h"
#include "LocaleFormats.h"
#include "MoneyPrompt.h"
#include "ProgramInfo.h"

namespace {
constexpr qint64 kMostCents = _rodeo::kMostCents;

// Refund falls out of the switch to the last return, so the function returns a link on every path.
_rodeo::EntryMoney linkOf(EntryOutcomes::Offer offer)
{
    switch (offer) {
    case EntryOutcomes::Offer::Fee:
        return _rodeo::EntryMoney::Fee;
    case EntryOutcomes::Offer::Fine:
        return _rodeo::EntryMoney::Fine;
    case EntryOutcomes::Offer::Refund:
        break;
    }
    return _rodeo::EntryMoney::Refund;
}

// A fee is open only while no money entry links to it and it is above 0, so a fee of 0 or one
// already recorded is never offered.
bool feeOpen(const SeasonEntry& entry)
{
    return entry.feeMoneyID.isEmpty() && entry.feeCents > 0;
}

// The rodeo and, when it has one, its city, as the questions name it.
QString rodeoNamed(const SeasonEntry& entry)
{
    // Example: rodeo "Spring Classic" with city "Ada" gives "Spring Classic, Ada", and an empty
    // city gives the rodeo alone with no trailing comma.
    return entry.city.isEmpty() ? entry.rodeo : QStringLiteral("%1, %2").arg(entry.rodeo, entry.city);
}

// The money entry's notes say which entry it came from.
QString notesOf(EntryOutcomes::Offer offer, const SeasonEntry& entry)
{
    switch (offer) {
    case EntryOutcomes::Offer::Fee:
        // Each text ends with the entry's identifier, and the fine's text also carries the status
        // text in lower case.
        return QStringLiteral("Entry fee: %1 (entry %2)").arg(entry.rodeo, entry.entryID);
    case EntryOutcomes::Offer::Fine:
        return QStringLiteral("Fine, %1: %2 (entry %3)")
            .arg(entryStatusText(entry.status).toLower(), entry.rodeo, entry.entryID);
    case EntryOutcomes::Offer::Refund:
        break;
    }
    return QStringLiteral("Refund, cancelled: %1 (entry %2)").arg(entry.rodeo, entry.entryID);
}
} // namespace

QString EntryOutcomes::category(Offer offer)
{
    switch (offer) {
    case Offer::Fee:
        return QStringLiteral("Entry Fees");
    case Offer::Fine:
        return QStringLiteral("Other Cost");
    case Offer::Refund:
        break;
    }
    return QStringLiteral("Other Income");
}

// The order of appending is the order in which afterStatusSaved asks, so a drawn-out entry's fee
// question comes before its fine. Planned and Ran offer nothing.
QList<EntryOutcomes::Offer> EntryOutcomes::offersFor(const SeasonEntry& entry)
{
    QList<Offer> offers;
    switch (entry.status) {
    case EntryStatus::Entered:
        if (feeOpen(entry))
            offers << Offer::Fee;
        break;
    case EntryStatus::DrawnOut:
    case EntryStatus::TurnedOut:
        // Drawing or turning out does not bring the fee back.
        if (feeOpen(entry))
            offers << Offer::Fee;
        if (entry.fineMoneyID.isEmpty())
            offers << Offer::Fine;
        break;
    case EntryStatus::Cancelled:
        // For Cancelled only the refund link is checked; feeCents only fills in the default amount
        // in askAmount.
        if (entry.refundMoneyID.isEmpty())
            offers << Offer::Refund;
        break;
    case EntryStatus::Planned:
    case EntryStatus::Ran:
        break;
    }
    return offers;
}

QString EntryOutcomes::feeQuestion(const SeasonEntry& entry)
{
    return QStringLiteral("Record the entry fee of %1 for %2 as an Entry Fees money entry? ")
        .arg(LocaleFormats::currencyCents(entry.feeCents), rodeoNamed(entry));
}

QString EntryOutcomes::amountTitle(Offer offer)
{
    return offer == Offer::Refund ? QStringLiteral("Refund") : QStringLiteral("Fine");
}

QString EntryOutcomes::amountLabel(Offer offer, const SeasonEntry& entry)
{
    if (offer == Offer::Refund)
        return QStringLiteral("Refund for %1, cancelled, recorded as Other Income.\nAmount (leave empty for none):")
            .arg(rodeoNamed(entry));
    return QStringLiteral("Fine for %1, %2, recorded as Other Cost.\nAmount (leave empty for none):")
        .arg(rodeoNamed(entry), entryStatusText(entry.status).toLower());
}

// An empty or all-space text refuses nothing and means no money. Text that reads as 0 or less, or
// does not read at all, gets the first message, and more than kMostCents gets the second.
QString EntryOutcomes::amountRefusal(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return {};
    const std::optional<qint64> cents = LocaleFormats::readCents(typed.trimmed());
    if (!cents || *cents <= 0)
        return QStringLiteral("Enter the amount as a money value greater than 0, or leave it empty for none! ");
    if (*cents > kMostCents)
        return QStringLiteral("Amount can't be more than %1! ").arg(LocaleFormats::currencyCents(kMostCents));
    return {};
}

std::optional<SeasonEntry> EntryOutcomes::stored(_rodeo* rodeo, const QString& entryID)
{
    if (!rodeo)
        return std::nullopt;
    // Every stored entry is loaded afresh and searched in order, so the result includes writes
    // made since a form last read the book.
    for (const SeasonEntry& entry : seasonEntriesFrom(rodeo->LoadEntries())) {
        if (entry.entryID == entryID)
            return entry;
    }
    return std::nullopt;
}

bool EntryOutcomes::afterStatusSaved(QWidget* parent, _rodeo* rodeo, const QString& entryID,
                                     const QString& previousStatus)
{
    const std::optional<SeasonEntry> entry = stored(rodeo, entryID);
    // Nothing is offered when the entry is gone or when its status text still equals the one from
    // before the save.
    if (!entry || entryStatusText(entry->status) == previousStatus)
        return false;
    bool recorded = false;
    for (const Offer offer : offersFor(*entry)) {
        if (offer == Offer::Fee) {
            // The fee is not typed but confirmed at its stored amount. A "no" records nothing for
            // it, and the loop moves on to the next offer.
            if (FormMessages::question(parent, feeQuestion(*entry), ProgramInfo::title(), true))
                recorded = record(rodeo, offer, *entry, entry->feeCents) || recorded;
            continue;
        }
        if (const std::optional<qint64> cents = askAmount(parent, offer, *entry))
            recorded = record(rodeo, offer, *entry, *cents) || recorded;
    }
    return recorded;
}

std::optional<qint64> EntryOutcomes::askAmount(QWidget* parent, Offer offer, const SeasonEntry& entry)
{
    // A refund is the fee back unless the rodeo says otherwise.
    QString typed =
        offer == Offer::Refund && entry.feeCents > 0 ? LocaleFormats::currencyCents(entry.feeCents) : QString();
    // The loop ends only on a cancel, an empty answer or an accepted amount; a refused amount
    // shows its message and asks again.
    for (;;) {
        const std::optional<QString> answer =
            MoneyPrompt::ask(parent, amountTitle(offer), amountLabel(offer, entry), typed);
        if (!answer || answer->trimmed().isEmpty())
            return std::nullopt;
        const QString refusal = amountRefusal(*answer);
        if (refusal.isEmpty())
            return LocaleFormats::readCents(answer->trimmed());
        FormMessages::error(parent, refusal);
        // Asked again with what was typed, so that nothing typed is lost.
        typed = *answer;
    }
}

// Returns what AddEntryMoney returns, and the money is dated today at midnight.
bool EntryOutcomes::record(_rodeo* rodeo, Offer offer, const SeasonEntry& entry, qint64 cents)
{
    // 0 contestant, 1 category, 2 city, 3 the score it pays for, 4 notes, 5 new identifier (given by the book),
    // 6 contestant's identifier. A fee paid for a run already recorded pays for that score.
    const QStringList moneyText = {
        entry.contestant,      category(offer), entry.city,        offer == Offer::Fee ? entry.scoreID : QString(),
        notesOf(offer, entry), QString(),       entry.contestantID};
    return rodeo->AddEntryMoney(entry.entryID, linkOf(offer), moneyText, cents,
                                QDateTime(QDate::currentDate(), QTime(0, 0)));
}
