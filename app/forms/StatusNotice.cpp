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

void StatusNotice::scoreSaved(const QString& scoreID)
{
    emit instance().saved(scoreID);
}
