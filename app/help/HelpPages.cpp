#include "HelpPages.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace {
// To give a new form its help page, add one line: the form's object name and the page in resources/help.
const QHash<QString, QString>& pagesByForm()
{
    static const QHash<QString, QString> pages = {
        {QStringLiteral("frmMain"), QStringLiteral("welcome.html")},
        {QStringLiteral("frmSplash"), QStringLiteral("welcome.html")},
        {QStringLiteral("frmAbout"), QStringLiteral("welcome.html")},
        {QStringLiteral("frmAddConfig"), QStringLiteral("first-start.html")},
        {QStringLiteral("frmUpdateConfig"), QStringLiteral("first-start.html")},
        {QStringLiteral("frmAddContestant"), QStringLiteral("contestants.html")},
        {QStringLiteral("frmUpdateContestant"), QStringLiteral("contestants.html")},
        {QStringLiteral("frmAddScores"), QStringLiteral("scores.html")},
        {QStringLiteral("frmUpdateScores"), QStringLiteral("scores.html")},
        {QStringLiteral("frmAddMoney"), QStringLiteral("scores.html")},
        {QStringLiteral("frmUpdateMoney"), QStringLiteral("scores.html")},
        {QStringLiteral("frmAddAddress"), QStringLiteral("address-book.html")},
        {QStringLiteral("frmUpdateAddress"), QStringLiteral("address-book.html")},
        {QStringLiteral("rptScores"), QStringLiteral("reports.html")},
        {QStringLiteral("rptAddressBook"), QStringLiteral("reports.html")},
        {QStringLiteral("rptSeasonEarnings"), QStringLiteral("reports.html#season-earnings")},
        {QStringLiteral("rptSeasonMoney"), QStringLiteral("reports.html#season-money")},
        {QStringLiteral("frmProgressChart"), QStringLiteral("reports.html#progress-chart")},
        {QStringLiteral("frmOptions"), QStringLiteral("tools.html#options")},
        {QStringLiteral("frmImportPreview"), QStringLiteral("tools.html")},
    };
    return pages;
}

} // namespace

QString HelpPages::pageOf(const QString& formName)
{
    return pagesByForm().value(formName);
}

QString HelpPages::pageFor(const QWidget* widget)
{
    if (!widget)
        return {};
    // A form inside its window: a record form in a child window, or a part of a dialog with a page of its own.
    for (const QWidget* at = widget; at && !at->isWindow() && !qobject_cast<const QMdiArea*>(at);
         at = at->parentWidget()) {
        const QString page = pageOf(at->objectName());
        if (!page.isEmpty())
            return page;
    }
    // The window itself; for a main window, the form in its active child window first.
    const QWidget* window = widget->window();
    const auto* workspace = window->findChild<const QMdiArea*>();
    if (const QMdiSubWindow* child = workspace ? workspace->activeSubWindow() : nullptr; child && child->widget()) {
        const QString page = pageOf(child->widget()->objectName());
        if (!page.isEmpty())
            return page;
    }
    return pageOf(window->objectName());
}
