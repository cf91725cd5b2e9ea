/*
 * Makes the label, installs the list-box interface, and names the control from the text: "&Month:"
 * becomes "Month".
 */
#include "BuddyLabel.h"

#include "ComboBoxAccessible.h"

#include <QLabel>

QLabel* BuddyLabel::make(const QString& text, QWidget* control, QWidget* parent)
{
    ComboBoxAccessible::install();
    auto* label = new QLabel(text, parent);
    label->setBuddy(control);
    control->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    return label;
}
