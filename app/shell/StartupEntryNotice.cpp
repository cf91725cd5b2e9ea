/*
 * Builds and shows the start-up notice of entries that are due. tell reads the entries through the
 * data library and lets EntryDeadlines pick those due at the season clock's time. When there are
 * any, it shows text's wording in a Yes/No box over the main window, with Yes as the default
 * button. Yes triggers the calendar's menu action, which it finds by name among the main window's
 * children.
 */
#include "StartupEntryNotice.h"

#include "MessageBox.h"
#include "ModGlobal.h"
#include "ProgramInfo.h"
#include "SeasonClock.h"
#include "SeasonEntry.h"

#include <QAction>
#include <QStringList>
#include <QWidget>

QString StartupEntryNotice::text(const QList<EntryDate>& items)
{
    QStringList lines;
    for (const EntryDate& item : items)
        lines << EntryDeadlines::noticeLine(item);
    // One item is named in the singular; otherwise the count leads, so three items read "3 entries
    // need your attention:".
    const QString heading = items.size() == 1 ? QStringLiteral("An entry needs your attention:")
                                              : QStringLiteral("%1 entries need your attention:").arg(items.size());
    return heading + QStringLiteral("\r\n\r\n") + lines.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n\r\nOpen the Entries Calendar now? ");
}

bool StartupEntryNotice::tell(QWidget* mainWindow)
{
    if (!objRodeo || !mainWindow)
        return false;
    const EntryDeadlines deadlines(seasonEntriesFrom(objRodeo->LoadEntries()));
    const QList<EntryDate> items = deadlines.noticeItems(SeasonClock::now());
    if (items.isEmpty())
        return false;
    const MessageBox::Answer answer = MessageBox::show(text(items), ProgramInfo::title(), MessageBox::Icon::Information,
                                                       MessageBox::Buttons::YesNo, MessageBox::Answer::Yes, mainWindow);
    // No still answers true, because the notice was shown.
    if (answer != MessageBox::Answer::Yes)
        return true;
    // Through the menu command, as the user would open it, so that it opens as every other time.
    if (auto* openCalendar = mainWindow->findChild<QAction*>(QLatin1String(kCalendarCommand)))
        openCalendar->trigger();
    return true;
}
