#pragma once

#include <QString>

// How a box's text is stored; the box itself keeps what was typed.
enum class TextCasing { AsTyped, Upper, Lower };

// One labelled single-line text box of a record form.
struct FieldSpec {
    QString label;
    int maxLength = 35;
    TextCasing casing = TextCasing::AsTyped;
    // Non-empty for a field that must not be empty: shown when it is, in box order.
    QString missingMessage = {};
    QString toolTip = {};
};
