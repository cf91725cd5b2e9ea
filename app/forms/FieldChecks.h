#pragma once

#include <QString>

class BusyCursor;
class QComboBox;
class QWidget;

// What the record forms' contestant lists and checks share: the book's contestants in a list, which item of a list
// the typed text names, and refusing a field.
namespace FieldChecks {
// Fills the list with every contestant of the book by name (any case, equal names as stored), each carrying its
// identifier, and chooses the first.
void fillContestants(QComboBox* list);
// The item the text typed in an editable list names: the current one when it matches exactly, else the first of the
// same spelling, else of the same letters in any case; -1 for none or an empty text.
int namedItem(const QComboBox* list);
// Shows the message (the busy cursor given back first), puts the cursor on the field and, for a text box, selects
// its text so that typing replaces it. Always false, the answer of a refused check.
bool refuse(QWidget* form, const QString& message, QWidget* focus, BusyCursor* busy, bool selectText = true);
} // namespace FieldChecks
