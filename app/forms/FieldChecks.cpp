/*
 * Shared by the record forms to fill a contestant list, match typed names and refuse a field.
 * fillContestants reads through the global rsData and objRodeo, closing the recordset before it
 * touches the list.
 */
#include "FieldChecks.h"

#include "BusyCursor.h"
#include "FormMessages.h"
#include "ModGlobal.h"
#include "_rodeo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPair>

#include <algorithm>

void FieldChecks::fillContestants(QComboBox* list)
{
    BusyCursor busy;
    QList<QPair<QString, QString>> entries;
    // Without objRodeo, rsData is null and the list ends up empty with no current item.
    rsData = objRodeo ? objRodeo->LoadContestants() : nullptr;
    if (rsData) {
        for (rsData->moveFirst(); !rsData->isEOF(); rsData->moveNext())
            entries.append({rsData->field(QStringLiteral("Contestant")).toString(),
                            rsData->field(QStringLiteral("ContestantID")).toString()});
    }
    CloseRecordset();
    // The stable sort keeps the book's order among names that differ only in case.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& left, const auto& right) {
        return QString::compare(left.first, right.first, Qt::CaseInsensitive) < 0;
    });
    list->clear();
    for (const auto& entry : entries)
        list->addItem(entry.first, entry.second);
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

int FieldChecks::namedItem(const QComboBox* list)
{
    const QString typed = list->currentText().trimmed();
    if (typed.isEmpty())
        return -1;
    const int current = list->currentIndex();
    // Trying the current item first means that, of two items with the same text, the one picked
    // wins.
    if (current >= 0 && list->itemText(current) == typed)
        return current;
    // A case-sensitive match wins over a case-blind one: typed "Ann" picks "Ann" even when "ANN"
    // comes earlier.
    const int exact = list->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return exact >= 0 ? exact : list->findText(typed, Qt::MatchFixedString);
}

bool FieldChecks::refuse(QWidget* form, const QString& message, QWidget* focus, BusyCursor* busy, bool selectText)
{
    if (busy)
        busy->restore();
    FormMessages::error(form, message);
    focus->setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(focus); box && selectText)
        box->selectAll();
    return false;
}
