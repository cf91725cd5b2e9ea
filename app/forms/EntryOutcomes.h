#pragma once

#include "SeasonEntry.h"
#include "_rodeo.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// What an entry's new status offers to record as money, each linked to the entry so that it is recorded once:
// Entered offers its fee (an Entry Fees entry); Drawn out and Turned out keep the fee (offered when not yet
// recorded) and ask for a fine (an Other Cost entry); Cancelled, a rain-out, offers a refund (Other Income), the
// fee by default. A fee of 0 is never offered, nor money the entry already links to.
class EntryOutcomes {
public:
    enum class Offer { Fee, Fine, Refund };

    // The stored money categories each offer records under.
    static QString category(Offer offer);
    // What an entry offers at its status, in the order they are asked, as the entry is stored (its links filled in).
    static QList<Offer> offersFor(const SeasonEntry& entry);

    // The questions' texts.
    static QString feeQuestion(const SeasonEntry& entry);
    static QString amountTitle(Offer offer);
    static QString amountLabel(Offer offer, const SeasonEntry& entry);
    // Why a typed amount is refused (empty: none refused); an empty amount is no money at all.
    static QString amountRefusal(const QString& typed);

    // After a form saved the entry with another status than before (previousStatus empty for a new entry): reads the
    // entry as stored, asks each offer's question and records what the user gives. Whether any money was recorded.
    static bool afterStatusSaved(QWidget* parent, _rodeo* rodeo, const QString& entryID, const QString& previousStatus);

    // The entry as stored; nothing when the book has no such entry or could not be read.
    static std::optional<SeasonEntry> stored(_rodeo* rodeo, const QString& entryID);

private:
    // The amount in cents the user gives for a fine or refund; nothing for none.
    static std::optional<qint64> askAmount(QWidget* parent, Offer offer, const SeasonEntry& entry);
    static bool record(_rodeo* rodeo, Offer offer, const SeasonEntry& entry, qint64 cents);
};
