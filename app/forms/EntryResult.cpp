/*
 * Opens the score form that records an entry's result, or brings forward one already open. open
 * reads the entry as stored and refuses a missing entry or one that already has a score. It then
 * looks for the MDI workspace around the asking widget and for a frmAddScores there that already
 * records this entry. Only when none is found is a new form made, filled through rowOf and shown
 * as a workspace child or on its own.
 */
#include "EntryResult.h"

#include "EntryOutcomes.h"
#include "FormMessages.h"
#include "frmAddScores.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
QMdiArea* workspaceOf(QWidget* widget)
{
    // Walks up the parents to the first QMdiSubWindow; a widget outside any sub-window gives
    // nullptr.
    for (QWidget* parent = widget; parent; parent = parent->parentWidget()) {
        if (auto* childWindow = qobject_cast<QMdiSubWindow*>(parent))
            return childWindow->mdiArea();
    }
    return nullptr;
}

frmAddScores* openResultForm(QMdiArea* workspace, const QString& entryID)
{
    if (!workspace)
        return nullptr;
    // Matching is by resultEntryID, so asking again for the same entry returns the open form; a
    // minimized one is restored first.
    for (QMdiSubWindow* childWindow : workspace->subWindowList()) {
        auto* form = qobject_cast<frmAddScores*>(childWindow->widget());
        if (form && form->resultEntryID() == entryID) {
            if (childWindow->isMinimized())
                childWindow->showNormal();
            workspace->setActiveSubWindow(childWindow);
            return form;
        }
    }
    return nullptr;
}

// Copies only the fields the score form is given here, and every other field of the row stays
// default.
_rodeo::EntryRow rowOf(const SeasonEntry& entry)
{
    _rodeo::EntryRow row;
    row.entryID = entry.entryID;
    row.contestantID = entry.contestantID;
    row.contestant = entry.contestant;
    row.rodeo = entry.rodeo;
    row.city = entry.city;
    row.eventType = entry.eventType;
    row.performance = entry.performance;
    row.horse = entry.horse;
    row.partner = entry.partner;
    row.scoreID = entry.scoreID;
    return row;
}
} // namespace

QString EntryResult::alreadyRecorded(const QString& entryID, const QString& scoreID)
{
    return QStringLiteral("Entry %1 already has its result, score %2.\r\n\r\nCorrect that score with Update Scores. ")
        .arg(entryID, scoreID);
}

frmAddScores* EntryResult::open(QWidget* from, _rodeo* rodeo, const QString& entryID)
{
    // As stored now, not as a form last showed it: another window may have recorded the result meanwhile.
    const std::optional<SeasonEntry> entry = EntryOutcomes::stored(rodeo, entryID);
    if (!entry) {
        FormMessages::error(from, QStringLiteral("Select an entry from the list first! "));
        return nullptr;
    }
    if (!entry->scoreID.isEmpty()) {
        FormMessages::warning(from, alreadyRecorded(entry->entryID, entry->scoreID));
        return nullptr;
    }
    QMdiArea* workspace = workspaceOf(from);
    if (frmAddScores* open = openResultForm(workspace, entryID))
        return open;

    auto* form = new frmAddScores;
    form->recordResultOf(rowOf(*entry));
    if (!workspace) {
        // Without a workspace the form is its own window and deletes itself on closing; in a
        // workspace the sub-window carries that attribute instead.
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        return form;
    }
    QMdiSubWindow* childWindow = workspace->addSubWindow(form);
    childWindow->setAttribute(Qt::WA_DeleteOnClose);
    childWindow->show();
    workspace->setActiveSubWindow(childWindow);
    return form;
}
