/*
 * Builds a record form's grid of labelled fields from FieldSpec rows and serves its text boxes by
 * index. For each row, makeControl makes one control, names it by its kind and counter, and
 * records text rows in m_textRows. The text-box methods map a text index through m_textRows to
 * that row's spec, label and control. Option buttons are numbered across all rows, and focusOrder
 * relies on that order. A single-line box holds its limit either in maxLength or in a LengthLimit
 * validator, and setBoxLimit changes whichever one it has.
 */
#include "FieldTable.h"

#include "BuddyLabel.h"
#include "BusyCursor.h"
#include "DateBox.h"
#include "LengthLimit.h"
#include "MessageBox.h"
#include "NotesBox.h"
#include "ProgramInfo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace {
LengthLimit* lengthLimit(const QLineEdit* box)
{
    // validator() returns a const pointer, so the cast lets the limit be changed; a box without a
    // LengthLimit gives nullptr.
    return qobject_cast<LengthLimit*>(const_cast<QValidator*>(box->validator()));
}

// The box's maximum length: the limit that refuses longer text, or the box's own, which cuts it.
void setBoxLimit(QLineEdit* box, int limit)
{
    // Setting maxLength on a refusing box would silently cut longer text instead of refusing it,
    // so that box's validator limit is changed instead.
    if (LengthLimit* refusing = lengthLimit(box))
        refusing->setLimit(limit);
    else
        box->setMaxLength(limit);
}
} // namespace

FieldTable::FieldTable(QWidget* form, const QList<FieldSpec>& specs, int rightColumnFrom)
    : m_specs(specs), m_grid(new QGridLayout)
{
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(4);
    for (int row = 0; row < m_specs.size(); ++row) {
        const FieldSpec& spec = m_specs.at(row);
        QWidget* control = makeControl(form, spec);
        QLabel* label = BuddyLabel::make(spec.label, control, form);
        // lblBox(n) for txtBox(n), lblCboBox(n) for cboBox(n), lblDatBox for datBox, lblDatBox(n) for datBox(n).
        const QString controlName = control->objectName();
        label->setObjectName(controlName.startsWith(QLatin1String("txt"))
                                 ? QStringLiteral("lbl") + controlName.mid(3)
                                 : QStringLiteral("lbl") + controlName.at(0).toUpper() + controlName.mid(1));
        label->setToolTip(spec.labelToolTip);

        // Example: with rightColumnFrom 4, row 5 goes to grid row 1 in columns 2 and 3, while -1
        // keeps every row in columns 0 and 1.
        const bool right = rightColumnFrom >= 0 && row >= rightColumnFrom;
        const int gridRow = right ? row - rightColumnFrom : row;
        const int column = right ? 2 : 0;
        // The notes label aligns to the top, beside the first line of the taller box.
        m_grid->addWidget(label, gridRow, column, spec.kind == FieldKind::Notes ? Qt::AlignTop : Qt::Alignment());
        if (spec.options.isEmpty()) {
            m_grid->addWidget(control, gridRow, column + 1);
        } else {
            auto* beside = new QHBoxLayout;
            beside->setSpacing(12);
            beside->addWidget(control);
            for (const FieldOption& option : spec.options) {
                auto* button = new QRadioButton(option.caption, form);
                // Buttons are numbered across all rows, so the first button of a later field
                // follows the last button of an earlier one.
                button->setObjectName(QStringLiteral("optBox(%1)").arg(m_options.size()));
                button->setToolTip(option.toolTip);
                beside->addWidget(button);
                m_options.append(button);
            }
            beside->addStretch(1);
            m_grid->addLayout(beside, gridRow, column + 1);
        }
        m_labels.append(label);
        m_controls.append(control);
    }
    if (rightColumnFrom >= 0)
        m_grid->setColumnMinimumWidth(2, 120);
}

QWidget* FieldTable::makeControl(QWidget* form, const FieldSpec& spec)
{
    switch (spec.kind) {
    case FieldKind::List: {
        auto* list = new QComboBox(form);
        // Lists, pickers and text boxes each have their own counter, so txtBox(1) is the second
        // text box rather than the second row.
        list->setObjectName(QStringLiteral("cboBox(%1)").arg(m_lists.size()));
        list->setEditable(true);
        // Typed text stays typed text: Enter must not add it to the list.
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setToolTip(spec.toolTip);
        list->setMinimumWidth(230);
        // The box keeps its width whatever the entries: measuring every name of a long list to fit the widest
        // would slow the form's opening and let one long name widen the whole form.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(20);
        m_lists.append(list);
        return list;
    }
    case FieldKind::Date: {
        auto* picker = new DateBox(form);
        // The first picker is an unnumbered datBox, and the ones after it are datBox(1), datBox(2)
        // and so on.
        picker->setObjectName(m_datePickers.isEmpty() ? QStringLiteral("datBox")
                                                      : QStringLiteral("datBox(%1)").arg(m_datePickers.size()));
        picker->setCalendarPopup(true);
        picker->setToolTip(spec.toolTip);
        // Example: the label "&Entries open:*" gives the field name "Entries open".
        picker->setFieldName(
            QString(spec.label).remove(QLatin1Char('*')).remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
        m_datePickers.append(picker);
        return picker;
    }
    case FieldKind::Notes: {
        auto* notes = new NotesBox(spec.maxLength, form);
        notes->setObjectName(QStringLiteral("txtBox(%1)").arg(m_textRows.size()));
        notes->setToolTip(spec.toolTip);
        notes->setMinimumWidth(230);
        notes->setFixedHeight(notes->fontMetrics().lineSpacing() * 4 + 10);
        // Read before the control is appended, m_controls.size() is this control's row index.
        m_textRows.append(static_cast<int>(m_controls.size()));
        return notes;
    }
    case FieldKind::Text:
        break;
    }
    auto* box = new QLineEdit(form);
    box->setObjectName(QStringLiteral("txtBox(%1)").arg(m_textRows.size()));
    // Without a tooLongMessage, maxLength cuts longer text. With one, the LengthLimit refuses it
    // and emits refused, which shows the error and puts the focus back in the box.
    if (spec.tooLongMessage.isEmpty()) {
        box->setMaxLength(spec.maxLength);
    } else {
        auto* limit = new LengthLimit(spec.maxLength, box);
        limit->setRefusal(spec.tooLongMessage);
        box->setValidator(limit);
        QObject::connect(limit, &LengthLimit::refused, box, [box, limit] {
            MessageBox::show(limit->refusal(), ProgramInfo::title(), MessageBox::Icon::Error, MessageBox::Buttons::Ok,
                             MessageBox::Answer::Ok, box->window());
            box->setFocus(Qt::OtherFocusReason);
        });
    }
    box->setToolTip(spec.toolTip);
    box->setAlignment(spec.alignment | Qt::AlignVCenter);
    // A box with options beside it is narrower, so the buttons fit in the same cell.
    box->setMinimumWidth(spec.options.isEmpty() ? 230 : 80);
    m_textRows.append(static_cast<int>(m_controls.size()));
    return box;
}

QLineEdit* FieldTable::box(int index) const
{
    return qobject_cast<QLineEdit*>(textControl(index));
}

QString FieldTable::text(int index) const
{
    if (QLineEdit* line = box(index))
        return line->text();
    // A text row that is not a QLineEdit can only be the notes box, because makeControl gives text
    // rows just those two kinds.
    return static_cast<NotesBox*>(textControl(index))->toPlainText();
}

void FieldTable::showWhole(int index, const QString& text)
{
    if (QLineEdit* line = box(index)) {
        // Example: a box with maxLength 35 given 40 characters takes 40 as its limit so the whole
        // text shows, and clear brings back 35.
        setBoxLimit(line, std::max(spec(index).maxLength, static_cast<int>(text.size())));
        line->setText(text);
        return;
    }
    static_cast<NotesBox*>(textControl(index))->showWhole(text);
}

void FieldTable::relabel(int index, const QString& label, const QString& toolTip, const QString& tooLongMessage)
{
    // index is a text-box index mapped to its row, and the stored spec itself is changed, so later
    // spec(index) calls see the new words.
    FieldSpec& spec = m_specs[m_textRows.at(index)];
    spec.label = label;
    spec.toolTip = toolTip;
    spec.tooLongMessage = tooLongMessage;
    this->label(index)->setText(label);
    QWidget* control = textControl(index);
    control->setAccessibleName(QString(label).remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    control->setToolTip(toolTip);
    if (QLineEdit* line = box(index)) {
        if (LengthLimit* refusing = lengthLimit(line))
            refusing->setRefusal(tooLongMessage);
    }
}

QList<QWidget*> FieldTable::focusOrder() const
{
    QList<QWidget*> order;
    qsizetype option = 0;
    // option runs on across rows in the same order in which the constructor appended buttons to
    // m_options.
    for (int row = 0; row < m_specs.size(); ++row) {
        order.append(m_controls.at(row));
        // The options stand beside their field: a choice made there, before the fields below.
        for (qsizetype beside = 0; beside < m_specs.at(row).options.size(); ++beside)
            order.append(m_options.at(option++));
    }
    return order;
}

QList<QList<QWidget*>> FieldTable::enterChains() const
{
    // The date box moves on like any other field, so the lists, the date and the boxes are one run.
    return {m_controls};
}

QString FieldTable::storedText(int index) const
{
    // The casing applies to the returned copy only, so the box still shows what was typed.
    return casedText(text(index), spec(index).casing);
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
    for (int index = 0; index < count(); ++index) {
        if (QLineEdit* line = box(index)) {
            line->clear();
            setBoxLimit(line, spec(index).maxLength);
        } else {
            static_cast<NotesBox*>(textControl(index))->clearText();
        }
    }
}

bool FieldTable::checkRequired(QWidget* messageParent, BusyCursor* busy) const
{
    for (int index = 0; index < count(); ++index) {
        const QString& message = spec(index).missingMessage;
        // Only specs with a missingMessage are tested, and any untrimmed text, spaces included,
        // counts as filled.
        if (message.isEmpty() || !text(index).isEmpty())
            continue;
        // The busy cursor is given back before the message box, so the pointer is normal while the
        // message waits.
        if (busy)
            busy->restore();
        MessageBox::show(message, ProgramInfo::title(), MessageBox::Icon::Error, MessageBox::Buttons::Ok,
                         MessageBox::Answer::Ok, messageParent);
        textControl(index)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}
