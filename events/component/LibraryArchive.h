#pragma once

#include "EventsExport.h"
#include "RecordBookArchive.h"

// The record book's copies as the program sees them: the book is the application folder's events/rodeo.mdb with
// the stored password, and replaced books are kept in the application folder's backups/ folder.
class LibraryArchive : public RecordBookArchive {
public:
    bool backUp(const QString& targetPath, QString* failure) override;
    CopyCheck inspect(const QString& copyPath, const QString& password, RecordBookSummary* summary,
                      QString* failure) override;
    bool restore(const QString& copyPath, const QString& copyPassword, QString* keptCopy, QString* failure) override;
    RunningHold holdWhileRunning() override;
};

extern "C" {
EVENTS_EXPORT RecordBookArchive* createRecordBookArchive();
}
