#pragma once

#include <QString>
#include <QValidator>

// A box's maximum length that refuses an edit going beyond it instead of cutting it: typed or pasted text that
// would make the box longer leaves the box as it was, and refused() follows once the edit is over (once for a
// burst of keys). Text the program puts in raises the limit first (setLimit), so a stored value shows whole.
class LengthLimit : public QValidator {
    Q_OBJECT
public:
    LengthLimit(int limit, QObject* parent);

    int limit() const { return m_limit; }
    void setLimit(int limit) { m_limit = limit; }
    // What the box says when it refuses, for whoever reports refused().
    const QString& refusal() const { return m_refusal; }
    void setRefusal(const QString& refusal) { m_refusal = refusal; }

    State validate(QString& input, int& position) const override;

signals:
    void refused();

private:
    int m_limit;
    QString m_refusal;
    // A refusal already waiting to be said.
    mutable bool m_refusalPending = false;
};
