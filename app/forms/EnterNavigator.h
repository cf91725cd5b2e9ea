#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;
class QLineEdit;
class QWidget;

// Enter in a record form: in a text box it is swallowed and the cursor moves on to the next box (its whole text
// selected where the form wants that) and, after the last box, onto the form's save button; on a focused button
// Enter presses it.
class EnterNavigator : public QObject {
public:
    enum class Selection { KeepCursor, SelectWholeText };

    EnterNavigator(const QList<QLineEdit*>& boxes, QWidget* afterLastBox, Selection selection,
                   const QList<QAbstractButton*>& buttons, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveOnFrom(int boxIndex);

    QList<QLineEdit*> m_boxes;
    QWidget* m_afterLastBox;
    Selection m_selection;
};
