#pragma once

#include "forms/FieldSpec.h"

#include <QList>
#include <QString>
#include <QStringList>

class BusyCursor;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// The labelled text boxes txtBox(0)..txtBox(n-1) of a record form, built from a table of FieldSpec, and what every
// form does with them: the stored (cased) values, Clear, and the required-field check.
class FieldTable {
public:
    // Boxes from rightColumnFrom on stand in a second column; -1 keeps them all in one.
    FieldTable(QWidget* form, const QList<FieldSpec>& specs, int rightColumnFrom = -1);

    QGridLayout* layout() const { return m_grid; }
    int count() const { return static_cast<int>(m_boxes.size()); }
    QLineEdit* box(int index) const { return m_boxes.at(index); }
    const QList<QLineEdit*>& boxes() const { return m_boxes; }
    QLabel* label(int index) const { return m_labels.at(index); }
    const FieldSpec& spec(int index) const { return m_specs.at(index); }

    // The box text as it is to be stored: the field's casing applied, the box left as it is.
    QString storedText(int index) const;
    // storedText of every box, in index order.
    QStringList storedTexts() const;

    // Every box emptied, lowest index first.
    void clear();

    // Tests the required fields in box order. At the first empty one: pointer back to normal, its message with an
    // error icon, the cursor into that box, and false.
    bool checkRequired(QWidget* messageParent, BusyCursor* busy = nullptr) const;

private:
    QList<FieldSpec> m_specs;
    QList<QLineEdit*> m_boxes;
    QList<QLabel*> m_labels;
    QGridLayout* m_grid;
};
