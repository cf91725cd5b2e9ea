#include "LengthLimit.h"

#include <QMetaObject>

LengthLimit::LengthLimit(int limit, QObject* parent) : QValidator(parent), m_limit(limit) {}

QValidator::State LengthLimit::validate(QString& input, int& position) const
{
    Q_UNUSED(position);
    if (input.size() <= m_limit)
        return Acceptable;
    // Said after the edit, not in the middle of the box's key or paste handling.
    if (!m_refusalPending) {
        m_refusalPending = true;
        auto* self = const_cast<LengthLimit*>(this);
        QMetaObject::invokeMethod(
            self,
            [self] {
                self->m_refusalPending = false;
                emit self->refused();
            },
            Qt::QueuedConnection);
    }
    return Invalid;
}
