/*
 * Holds one shared notice object. show emits its noticed signal for any non-empty text.
 * withNewBest asks the registered teller about a saved score, shows any new best in the status bar
 * and appends it to the save answer.
 */
#include "StatusNotice.h"

StatusNotice& StatusNotice::instance()
{
    static StatusNotice notice;
    return notice;
}

void StatusNotice::show(const QString& text)
{
    if (!text.isEmpty())
        emit instance().noticed(text);
}

void StatusNotice::setNewBestTeller(QObject* owner, NewBestTeller teller)
{
    instance().m_tellerOwner = owner;
    instance().m_teller = std::move(teller);
}

QString StatusNotice::withNewBest(const QString& answer, const QString& scoreID)
{
    const StatusNotice& notice = instance();
    // QPointer turns null once the owner is destroyed, so a teller whose owner is gone is never
    // called.
    if (!notice.m_tellerOwner || !notice.m_teller)
        return answer;
    const QString newBest = notice.m_teller(scoreID);
    if (newBest.isEmpty())
        return answer;
    show(newBest);
    return answer + QStringLiteral("\r\n\r\n") + newBest;
}
