#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;
class QWidget;

// Enter in a record form: in a single-line text box, a list or the date box it is swallowed and the focus moves on
// to the next field of its run (a text box's whole text selected where the form wants that) and, after the last
// field of a run, onto the form's save button. The date box first takes the date typed, or refuses it as Tab does
// and keeps the focus. A multi-line box keeps Enter for itself (a line break in the notes). On a focused button
// Enter presses it.
class EnterNavigator : public QObject {
public:
    enum class Selection { KeepCursor, SelectWholeText };

    EnterNavigator(const QList<QList<QWidget*>>& runs, QWidget* afterLastField, Selection selection,
                   const QList<QAbstractButton*>& buttons, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Place {
        int run = -1;
        int index = -1;
    };
    Place placeOf(QObject* watched) const;
    void moveOnFrom(const Place& place);

    QList<QList<QWidget*>> m_runs;
    QWidget* m_afterLastField;
    Selection m_selection;
};
