/*
 * Gives QComboBox widgets an accessibility interface of their own. install registers makeInterface
 * once as a factory, and Qt then asks that factory for each list box. The interface names the list
 * by its accessible name, or else by the text of a label whose buddy it is. It exposes the popup
 * view as a child, and for a list that takes typing also its line edit.
 */
#include "ComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
QAccessibleInterface* makeInterface(const QString& className, QObject* object)
{
    // Only the class name QComboBox gets this interface; every other class gets nullptr from this
    // factory.
    if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
        return new ComboBoxAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

// The words of the label leading to the control, without its access key mark and colon.
QString labelText(const QWidget* control)
{
    if (!control->parentWidget())
        return {};
    // findChildren searches the whole tree under the parent. The first label whose buddy is the
    // control gives the name; with none, the name is empty.
    for (const QLabel* label : control->parentWidget()->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
    }
    return {};
}
} // namespace

ComboBoxAccessible::ComboBoxAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

void ComboBoxAccessible::install()
{
    // A function-local static runs its initialiser once, so repeated calls register the factory
    // only once; BuddyLabel calls this for every label it makes.
    static const bool installed = [] {
        QAccessible::installFactory(&makeInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

QComboBox* ComboBoxAccessible::list() const
{
    return static_cast<QComboBox*>(widget());
}

QString ComboBoxAccessible::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name: {
        const QString name = list()->accessibleName();
        return name.isEmpty() ? labelText(list()) : name;
    }
    case QAccessible::Value:
        // A list that takes typing gives what is typed in its line edit as its value.
        return list()->isEditable() ? list()->lineEdit()->text() : list()->currentText();
    default:
        return QAccessibleWidget::text(kind);
    }
}

// The popup list, and the text box of a list that takes typing.
QList<QObject*> ComboBoxAccessible::parts() const
{
    // The view comes first and the line edit last; focusChild relies on that order.
    QList<QObject*> found;
    if (list()->view())
        found.append(list()->view());
    if (list()->isEditable() && list()->lineEdit())
        found.append(list()->lineEdit());
    return found;
}

int ComboBoxAccessible::childCount() const
{
    return static_cast<int>(parts().size());
}

QAccessibleInterface* ComboBoxAccessible::child(int index) const
{
    const QList<QObject*> found = parts();
    if (index < 0 || index >= found.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(found.at(index));
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // A null child, or one that is not among the parts, gives -1.
    return child ? static_cast<int>(parts().indexOf(child->object())) : -1;
}

QAccessibleInterface* ComboBoxAccessible::focusChild() const
{
    // A list that takes typing passes the focus to its text box.
    return list()->isEditable() ? child(childCount() - 1) : nullptr;
}
