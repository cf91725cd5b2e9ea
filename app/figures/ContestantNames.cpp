#include "ContestantNames.h"

void ContestantNames::see(const QString& contestantID, const QString& name, const QDate& date)
{
    auto found = m_names.find(contestantID);
    if (found == m_names.end()) {
        m_names.insert(contestantID, {name, date});
        return;
    }
    // An undated row is older than any dated one.
    const bool newer = date.isValid() ? !found->date.isValid() || date >= found->date : !found->date.isValid();
    if (newer)
        *found = {name, date};
}
