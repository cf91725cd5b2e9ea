#pragma once

#include "FieldSpec.h"

#include <QList>
#include <QString>
#include <QStringList>

class BusyCursor;
class DateBox;
class NotesBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

// The labelled fields of a record form, built from a table of FieldSpec in row order: text boxes txtBox(0)..,
// the multi-line notes box among them, lists cboBox(0).., the date pickers datBox, datBox(1).. and option buttons
// optBox(0).. beside a field. Also what every form does with its text boxes: the stored (cased) values, Clear, and the
// required-field check.
class FieldTable {
public:
    // Rows from rightColumnFrom on stand in a second column; -1 keeps them all in one.
    FieldTable(QWidget* form, const QList<FieldSpec>& specs, int rightColumnFrom = -1);

    QGridLayout* layout() const { return m_grid; }

    // The text boxes, in index order (single-line and notes boxes alike).
    int count() const { return static_cast<int>(m_textRows.size()); }
    // The single-line box of an index; nullptr for the notes box.
    QLineEdit* box(int index) const;
    QWidget* textControl(int index) const { return m_controls.at(m_textRows.at(index)); }
    QLabel* label(int index) const { return m_labels.at(m_textRows.at(index)); }
    const FieldSpec& spec(int index) const { return m_specs.at(m_textRows.at(index)); }
    QString text(int index) const;
    // Puts text into a box whole: a box whose maximum length is shorter takes the text's length as its limit
    // until it is cleared. A box with a tooLongMessage refuses longer typed or pasted text with that message.
    void showWhole(int index, const QString& text);

    // Gives a text box's field other words: its label (and so the box's accessible name), the box's tool tip and
    // the message that refuses text too long for it.
    void relabel(int index, const QString& label, const QString& toolTip, const QString& tooLongMessage);

    QComboBox* list(int index) const { return m_lists.at(index); }
    // The first date picker (datBox), or the one of an index; nullptr when the form has none.
    DateBox* datePicker(int index = 0) const { return m_datePickers.value(index); }
    QRadioButton* option(int index) const { return m_options.at(index); }

    // Every field's control in row order, a field's option buttons right after it.
    QList<QWidget*> focusOrder() const;
    // Runs of fields through which Enter moves on: every field's control in row order, option buttons aside.
    QList<QList<QWidget*>> enterChains() const;

    // The box text as it is to be stored: the field's casing applied, the box left as it is.
    QString storedText(int index) const;
    // storedText of every box, in index order.
    QStringList storedTexts() const;

    // Every text box emptied, lowest index first, with its maximum length back.
    void clear();

    // Tests the required fields in box order. At the first empty one: pointer back to normal, its message with an
    // error icon, the cursor into that box, and false.
    bool checkRequired(QWidget* messageParent, BusyCursor* busy = nullptr) const;

private:
    QWidget* makeControl(QWidget* form, const FieldSpec& spec);

    QList<FieldSpec> m_specs;
    QList<QWidget*> m_controls;
    QList<QLabel*> m_labels;
    QList<int> m_textRows;
    QList<QComboBox*> m_lists;
    QList<DateBox*> m_datePickers;
    QList<QRadioButton*> m_options;
    QGridLayout* m_grid;
};
