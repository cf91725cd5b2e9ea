#pragma once

#include <QList>
#include <QString>
#include <Qt>

// How a box's text is stored; the box itself keeps what was typed.
enum class TextCasing { AsTyped, Upper, Lower };

// The kind of control a field is shown in.
enum class FieldKind {
    // A single-line text box, txtBox(n).
    Text,
    // A multi-line text box with a vertical scroll bar that takes line breaks; counted among the text boxes.
    Notes,
    // A drop-down list with an editable text part, cboBox(n).
    List,
    // A date picker, datBox.
    Date,
};

// An option button beside a field, optBox(n).
struct FieldOption {
    QString caption;
    QString toolTip;
};

// The text as it is stored under the casing.
inline QString casedText(const QString& text, TextCasing casing)
{
    switch (casing) {
    case TextCasing::Upper:
        return text.toUpper();
    case TextCasing::Lower:
        return text.toLower();
    case TextCasing::AsTyped:
        break;
    }
    return text;
}

// One labelled field of a record form.
struct FieldSpec {
    QString label;
    int maxLength = 35;
    TextCasing casing = TextCasing::AsTyped;
    // Non-empty for a field that must not be empty: shown when it is, in box order.
    QString missingMessage = {};
    QString toolTip = {};
    FieldKind kind = FieldKind::Text;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString labelToolTip = {};
    QList<FieldOption> options = {};
    // Non-empty for a single-line box that refuses typed or pasted text beyond maxLength with this message,
    // instead of cutting it.
    QString tooLongMessage = {};
};
