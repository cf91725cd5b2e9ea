/*
 * Turns the highest counter read from a table into the next text identifier.
 */
#include "RecordIdentifier.h"

namespace RecordIdentifier {

QString fromCounter(const QString& prefix, const RecordSetPtr& counter, const QString& field)
{
    qlonglong number = 0;
    if (counter && !counter->isEOF()) {
        const QVariant value = counter->field(field);
        const qlonglong highest = value.isNull() ? 0 : value.toLongLong();
        // A highest value of 41 gives the prefix plus 42; null or 0 gives 1.
        number = highest == 0 ? 1 : highest + 1;
    }
    return prefix + QString::number(number);
}

} // namespace RecordIdentifier
