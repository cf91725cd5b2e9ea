/*
 * Folds spelling rows by HorseRecord::keyOf into horses, picks each one's shown name and sorts
 * them by collation. find and runsChangedBy then work on that list.
 */
#include "HorseNames.h"

#include "HorseRecords.h"
#include "NameCollation.h"

#include <QMap>

#include <algorithm>

QList<HorseName> HorseName::of(const RecordSetPtr& spellings)
{
    if (!spellings)
        return {};
    const int horseColumn = spellings->columnIndex(QStringLiteral("Horse"));
    const int runsColumn = spellings->columnIndex(QStringLiteral("Runs"));
    // Without either column the result is empty rather than partial.
    if (horseColumn < 0 || runsColumn < 0)
        return {};
    struct Horse {
        QStringList spellings;
        QList<int> spellingRuns;
        // Runs per spelling as shown, surrounding blanks aside.
        QMap<QString, int> shown;
        int runs = 0;
    };
    QMap<QString, Horse> byKey;
    for (int row = 0; row < spellings->rowCount(); ++row) {
        const QString spelling = spellings->value(row, horseColumn).toString();
        const QString key = HorseRecord::keyOf(spelling);
        // A blank spelling folds to an empty key and is skipped.
        if (key.isEmpty())
            continue;
        const int runs = spellings->value(row, runsColumn).toInt();
        Horse& horse = byKey[key];
        horse.spellings.append(spelling);
        horse.spellingRuns.append(runs);
        // Spellings that differ only in blanks pool here: "Star" with 3 and " Star " with 2 give
        // "Star" 5, while spellings keeps both rows.
        horse.shown[spelling.trimmed()] += runs;
        horse.runs += runs;
    }
    QList<HorseName> horses;
    horses.reserve(byKey.size());
    for (const Horse& horse : std::as_const(byKey)) {
        HorseName name{{}, horse.spellings, horse.spellingRuns, horse.runs};
        int most = 0;
        // shown iterates in key order, and only a strictly larger count replaces, so a tie goes to
        // the earlier key. With every count at 0 the name stays empty.
        for (auto it = horse.shown.cbegin(); it != horse.shown.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                name.name = it.key();
            }
        }
        horses.append(std::move(name));
    }
    const NameCollation collator;
    // stable_sort keeps byKey's order among names the collation ranks equal.
    std::stable_sort(horses.begin(), horses.end(), [&collator](const HorseName& a, const HorseName& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return horses;
}

qsizetype HorseName::find(const QList<HorseName>& horses, const QString& text)
{
    const QString key = HorseRecord::keyOf(text);
    // Matches only each horse's chosen name, not its other spellings; the first match wins.
    for (qsizetype index = 0; index < horses.size(); ++index)
        if (HorseRecord::keyOf(horses.at(index).name) == key)
            return index;
    return -1;
}

int HorseName::runsChangedBy(const QString& newName) const
{
    int changed = 0;
    for (qsizetype index = 0; index < spellings.size(); ++index)
        if (spellings.at(index) != newName)
            changed += spellingRuns.value(index);
    return changed;
}
