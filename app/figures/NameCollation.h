#pragma once

#include <QCollator>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// Orders names as a person sorts them in the user's language: by their letters first, so "Ávila" stands with the
// A's and "émile" with the E's, then by their accents; a leading or trailing blank counts for nothing. Names
// that differ only in letter case come capitals first, and two texts that differ at all never compare equal,
// so names spelled differently stay apart however close they sort.
class NameCollation {
public:
    // In the default locale; where that names no language (the plain C locale), as English does.
    NameCollation();

    int compare(const QString& left, const QString& right) const;
    bool operator()(const QString& left, const QString& right) const { return compare(left, right) < 0; }

    // The place of each text among the texts sorted (0 for the first); equal texts share a place.
    std::vector<int> ranks(const QStringList& texts) const;
    // The same places by text, for sorting many short lists drawn from the texts without collating them again.
    QHash<QString, int> places(const QStringList& texts) const;

private:
    QCollator m_collator;
};
