/*
 * A record form that previews a CsvImport already read from a file. A label names the file, a
 * summary counts the rows that can be added and the rows left out, and a read-only table shows
 * every row through ImportRowsModel. Add Valid Rows gives the import to the record book through
 * objRodeo, with a progress dialog that can cancel it, then reports the result and closes the form
 * on success. The row model holds a pointer to m_import, the form's own member.
 */
#include "frmImportPreview.h"

#include "FormMessages.h"
#include "ImportRowsModel.h"
#include "ModGlobal.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>

namespace {
bool forContestants(const CsvImport& import)
{
    return import.kind() == CsvImport::Kind::Contestants;
}

// Money, and any kind not listed, falls through to "Money Entries".
QString formTitle(const CsvImport& import)
{
    switch (import.kind()) {
    case CsvImport::Kind::Contestants:
        return QStringLiteral("Contestants");
    case CsvImport::Kind::Addresses:
        return QStringLiteral("Addresses");
    case CsvImport::Kind::Entries:
        return QStringLiteral("Entries");
    case CsvImport::Kind::Money:
        break;
    }
    return QStringLiteral("Money Entries");
}

// Singular when count is 1, e.g. "1 contestant" but "3 contestants"; any kind other than the three
// named reads as address book entries.
QString pluralOf(const CsvImport& import, int count)
{
    if (import.kind() == CsvImport::Kind::Money)
        return count == 1 ? QStringLiteral("money entry") : QStringLiteral("money entries");
    if (import.kind() == CsvImport::Kind::Entries)
        return count == 1 ? QStringLiteral("entry") : QStringLiteral("entries");
    if (forContestants(import))
        return count == 1 ? QStringLiteral("contestant") : QStringLiteral("contestants");
    return count == 1 ? QStringLiteral("address book entry") : QStringLiteral("address book entries");
}
} // namespace

frmImportPreview::frmImportPreview(CsvImport import, const QString& fileName, QWidget* parent)
    : RecordForm(QStringLiteral("   Import ") + formTitle(import), QStringLiteral("Import  ") + formTitle(import),
                 parent),
      m_import(std::move(import)), m_summary(new QLabel(this)), m_rows(new ImportRowsModel(&m_import, this)),
      m_table(new QTableView(this)), m_add(nullptr)
{
    setObjectName(QStringLiteral("frmImportPreview"));
    // Replaces the shared objRodeo with a new one, which addValidRows writes through.
    objRodeo = NewRodeo();

    auto* file = new QLabel(QStringLiteral(" File: ") + QFileInfo(fileName).fileName(), this);
    file->setObjectName(QStringLiteral("lblFile"));
    frame().addWidget(file);
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    frame().addWidget(m_summary);

    m_table->setObjectName(QStringLiteral("tblRows"));
    m_table->setModel(m_rows);
    m_table->setAccessibleName(QStringLiteral("Rows read from the file"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->setVisible(false);
    m_table->setMinimumSize(760, 260);
    frame().addWidget(m_table);

    // m_add must exist before fillTable runs, since fillTable sets whether it is enabled.
    m_add = frame().addButton(QStringLiteral("cmdImport"), QStringLiteral("&Add Valid Rows"));
    QPushButton* exit = frame().addButton(QStringLiteral("cmdExit"), QStringLiteral("e&Xit"));
    connect(m_add, &QPushButton::clicked, this, &frmImportPreview::addValidRows);
    connect(exit, &QPushButton::clicked, this, &RecordForm::closeForm);
    fillTable();
    m_table->setFocus();
}

void frmImportPreview::fillTable()
{
    // Only the second column is sized to its contents.
    m_table->resizeColumnToContents(1);

    const int valid = m_import.validCount();
    // Rows with problems are those that are not valid, e.g. 12 read with 9 valid leaves 3 out.
    const int problems = static_cast<int>(m_import.rowCount()) - valid;
    QString summary = QStringLiteral(" %1 rows read: %2 can be added, %3 with problems will be left out.")
                          .arg(m_import.rowCount())
                          .arg(valid)
                          .arg(problems);
    // The ignored columns are listed only when there are any.
    if (!m_import.ignoredColumns().isEmpty())
        summary += QStringLiteral(" Columns ignored: %1.").arg(m_import.ignoredColumns().join(QStringLiteral(", ")));
    m_summary->setText(summary);
    m_table->setAccessibleDescription(summary);
    // With nothing to add, the button stays disabled.
    m_add->setEnabled(valid > 0);
}

void frmImportPreview::addValidRows()
{
    const int valid = m_import.validCount();
    // The bar runs from 0 to the valid count.
    QProgressDialog progress(QStringLiteral("Adding %1 %2...").arg(valid).arg(pluralOf(m_import, valid)),
                             QStringLiteral("Cancel"), 0, valid, this);
    progress.setObjectName(QStringLiteral("dlgImportProgress"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only when adding lasts over half a second. Auto reset and auto close are
    // off, so reaching the maximum neither hides the dialog nor clears its state.
    progress.setMinimumDuration(500);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    bool cancelled = false;
    // Called as rows are added. It moves the bar, lets the dialog take a Cancel click, and returns
    // false to stop adding once cancelled.
    const auto told = [&progress, &cancelled](qsizetype done, qsizetype) {
        progress.setValue(static_cast<int>(done));
        QCoreApplication::processEvents();
        cancelled = progress.wasCanceled();
        return !cancelled;
    };
    // With no objRodeo, nothing is attempted and the import counts as failed.
    const bool added = objRodeo && m_import.addValidRows(*objRodeo, told);
    progress.close();
    // A cancel is reported as a cancel even when addValidRows returned false.
    if (cancelled) {
        FormMessages::information(
            this, QStringLiteral("The import was cancelled. No %1 were added. ").arg(pluralOf(m_import, valid)));
        return;
    }
    if (!added) {
        FormMessages::error(this,
                            QStringLiteral("None of the %1 %2 were added. ").arg(valid).arg(pluralOf(m_import, valid)));
        return;
    }
    FormMessages::information(this, QStringLiteral("%1 %2 added. ").arg(valid).arg(pluralOf(m_import, valid)));
    // The form closes only after every valid row has been added.
    closeForm();
}
