/*
 * Every rodeo entry operation here ignores its arguments and reports failure. The bool methods
 * return false, and LoadEntries and FetchEntryID return nullptr, so callers get no record set.
 */
#include "rodeo.h"

bool rodeo::AddEntry(const EntryRow&)
{
    return false;
}

bool rodeo::UpdateEntry(const EntryRow&)
{
    return false;
}

bool rodeo::DeleteEntry(const QString&)
{
    return false;
}

RecordSetPtr rodeo::LoadEntries()
{
    return nullptr;
}

RecordSetPtr rodeo::FetchEntryID()
{
    return nullptr;
}

bool rodeo::RecordEntryResult(const QString&, const QStringList&, float, float, qint64, const QDateTime&)
{
    return false;
}

bool rodeo::AddEntryMoney(const QString&, EntryMoney, const QStringList&, qint64, const QDateTime&)
{
    return false;
}
