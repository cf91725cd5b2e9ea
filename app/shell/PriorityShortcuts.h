#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Lets a window's own shortcuts win over the focused control anywhere inside it, child windows included. A text
// box claims Ctrl+X (cut) and Ctrl+A (select all) for itself before the shortcuts are looked at; for the given
// keys that claim is refused, so the window's action runs and the text box never sees the key. Keys given as a
// text box's own stay with a text box (a list or date box typed into included) and win everywhere else.
class PriorityShortcuts : public QObject {
    Q_OBJECT
public:
    // Watches the whole application for as long as it lives.
    PriorityShortcuts(QWidget* window, const QList<QKeySequence>& keys, const QList<QKeySequence>& textBoxKeys = {});
    ~PriorityShortcuts() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    QList<QKeySequence> m_keys;
    QList<QKeySequence> m_textBoxKeys;
};
