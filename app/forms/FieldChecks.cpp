#include "FieldChecks.h"

#include "BusyCursor.h"
#include "FormMessages.h"

#include <QComboBox>
#include <QLineEdit>

int FieldChecks::namedItem(const QComboBox* list)
{
    const QString typed = list->currentText().trimmed();
    if (typed.isEmpty())
        return -1;
    const int current = list->currentIndex();
    if (current >= 0 && list->itemText(current) == typed)
        return current;
    const int exact = list->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return exact >= 0 ? exact : list->findText(typed, Qt::MatchFixedString);
}

bool FieldChecks::refuse(QWidget* form, const QString& message, QWidget* focus, BusyCursor* busy, bool selectText)
{
    if (busy)
        busy->restore();
    FormMessages::error(form, message);
    focus->setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(focus); box && selectText)
        box->selectAll();
    return false;
}
