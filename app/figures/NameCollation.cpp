/*
 * Compares and ranks names with a QCollator for the user's locale, applied to trimmed, case-folded
 * text, and breaks every collation tie by plain QString comparison of the original text. compare()
 * serves single comparisons; ranks() builds one sort key per text for long lists, and places()
 * turns those ranks into a lookup by text.
 */
#include "NameCollation.h"

#include <algorithm>
#include <numeric>

namespace {
QLocale sortingLocale()
{
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
}

// Case decides last, by the exact text, where capitals come first: the collator sees every text in one case.
QString comparable(const QString& text)
{
    return text.trimmed().toCaseFolded();
}
} // namespace

NameCollation::NameCollation() : m_collator(sortingLocale()) {}

int NameCollation::compare(const QString& left, const QString& right) const
{
    if (const int byLetters = m_collator.compare(comparable(left), comparable(right)))
        return byLetters;
    // Only texts identical in every code unit compare 0.
    return QString::compare(left, right);
}

std::vector<int> NameCollation::ranks(const QStringList& texts) const
{
    std::vector<int> order(static_cast<size_t>(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    // Sort keys once per text: far quicker than collating at every comparison of a long list.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(order.size());
    for (const QString& text : texts)
        keys.push_back(m_collator.sortKey(comparable(text)));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (const int byLetters = keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]))
            return byLetters < 0;
        return QString::compare(texts.at(a), texts.at(b)) < 0;
    });
    std::vector<int> rank(order.size());
    for (size_t position = 0; position < order.size(); ++position) {
        // "bo", "Al", "bo" sort as Al, bo, bo and get ranks 1, 0, 1; a next distinct text would
        // take its position, 3, so ranks can skip numbers.
        const bool same = position > 0 && texts.at(order[position]) == texts.at(order[position - 1]);
        rank[static_cast<size_t>(order[position])] =
            same ? rank[static_cast<size_t>(order[position - 1])] : static_cast<int>(position);
    }
    return rank;
}

QHash<QString, int> NameCollation::places(const QStringList& texts) const
{
    const std::vector<int> rank = ranks(texts);
    QHash<QString, int> place;
    place.reserve(texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        place.insert(texts.at(i), rank[static_cast<size_t>(i)]);
    return place;
}
