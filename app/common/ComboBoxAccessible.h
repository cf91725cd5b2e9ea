#pragma once

#include <QAccessibleWidget>

class QComboBox;

// What a screen reader hears of a list box. Qt's own interface on this platform gives the entry shown as the
// list's name and ignores its accessible name; this one names the list by its accessible name (its label's
// text) and gives the entry shown as its value.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox* list);

    // Makes every list box of the program use this interface; call before any list is shown.
    static void install();

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;

private:
    QComboBox* list() const;
    QList<QObject*> parts() const;
};
