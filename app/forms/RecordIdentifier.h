#pragma once

#include "RecordSet.h"

#include <QString>

namespace RecordIdentifier {
// The next text identifier from a table's highest counter (the one-row set of a Fetch operation): the prefix and
// the counter plus 1, or 1 when the counter is null or 0. Without a set the number stays 0.
QString fromCounter(const QString& prefix, const RecordSetPtr& counter, const QString& field);
} // namespace RecordIdentifier
