#include "forms/FieldTable.h"

#include "MessageBox.h"
#include "ProgramInfo.h"
#include "forms/BusyCursor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

FieldTable::FieldTable(QWidget* form, const QList<FieldSpec>& specs, int rightColumnFrom)
    : m_specs(specs), m_grid(new QGridLayout)
{
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(4);
    for (int index = 0; index < m_specs.size(); ++index) {
        const FieldSpec& spec = m_specs.at(index);
        auto* label = new QLabel(spec.label, form);
        label->setObjectName(QStringLiteral("lblBox(%1)").arg(index));
        auto* box = new QLineEdit(form);
        box->setObjectName(QStringLiteral("txtBox(%1)").arg(index));
        box->setMaxLength(spec.maxLength);
        box->setToolTip(spec.toolTip);
        box->setMinimumWidth(230);
        label->setBuddy(box);

        const bool right = rightColumnFrom >= 0 && index >= rightColumnFrom;
        const int row = right ? index - rightColumnFrom : index;
        const int column = right ? 2 : 0;
        m_grid->addWidget(label, row, column);
        m_grid->addWidget(box, row, column + 1);
        m_labels.append(label);
        m_boxes.append(box);
    }
    if (rightColumnFrom >= 0)
        m_grid->setColumnMinimumWidth(2, 120);
}

QString FieldTable::storedText(int index) const
{
    const QString text = m_boxes.at(index)->text();
    switch (m_specs.at(index).casing) {
    case TextCasing::Upper:
        return text.toUpper();
    case TextCasing::Lower:
        return text.toLower();
    case TextCasing::AsTyped:
        break;
    }
    return text;
}

QStringList FieldTable::storedTexts() const
{
    QStringList texts;
    texts.reserve(count());
    for (int index = 0; index < count(); ++index)
        texts.append(storedText(index));
    return texts;
}

void FieldTable::clear()
{
    for (QLineEdit* box : m_boxes)
        box->clear();
}

bool FieldTable::checkRequired(QWidget* messageParent, BusyCursor* busy) const
{
    for (int index = 0; index < count(); ++index) {
        const QString& message = m_specs.at(index).missingMessage;
        if (message.isEmpty() || !m_boxes.at(index)->text().isEmpty())
            continue;
        if (busy)
            busy->restore();
        MessageBox::show(message, ProgramInfo::title(), MessageBox::Icon::Error, MessageBox::Buttons::Ok,
                         MessageBox::Answer::Ok, messageParent);
        m_boxes.at(index)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}
