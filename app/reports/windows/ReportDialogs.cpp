/*
 * Opens the print dialog and the PDF save dialog for the report windows, unless a test has set a
 * function in its place. Each hook lives in a function-local static; while it holds a function,
 * that function's answer is returned and no dialog opens, and setting an empty function brings the
 * dialog back.
 */
#include "ReportDialogs.h"

#include "ReportDefinition.h"

#include <QFileDialog>
#include <QLocale>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
std::function<bool(QPrinter&)>& printerChoice()
{
    static std::function<bool(QPrinter&)> answer;
    return answer;
}

std::function<QString(const QString&)>& pdfFileChoice()
{
    static std::function<QString(const QString&)> answer;
    return answer;
}
} // namespace

bool ReportDialogs::choosePrinter(QPrinter& printer, int pageCount, QWidget* parent)
{
    // A set hook answers with the printer as it is; no dialog is built and no page range is set.
    if (printerChoice())
        return printerChoice()(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    // Page numbers run from 1 to the document's page count, so the user cannot pick a page outside
    // the report.
    dialog.setMinMax(1, pageCount);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
                      QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

QPageSize ReportDialogs::preferredPaper()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // With no default printer an empty page size is passed on, so paperFor falls back to the
    // locale's paper.
    return ReportDefinition::paperFor(printer.isNull() ? QPageSize() : printer.defaultPageSize(), QLocale::system());
}

QString ReportDialogs::choosePdfFile(const QString& suggestedPath, QWidget* parent)
{
    if (pdfFileChoice())
        return pdfFileChoice()(suggestedPath);
    // The file dialog returns an empty string on cancel, and callers read that as "nothing
    // chosen".
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Export PDF"), suggestedPath,
                                        QStringLiteral("PDF files (*.pdf)"));
}

void ReportDialogs::setPrinterChoiceForTesting(std::function<bool(QPrinter&)> answer)
{
    printerChoice() = std::move(answer);
}

void ReportDialogs::setPdfFileChoiceForTesting(std::function<QString(const QString&)> answer)
{
    pdfFileChoice() = std::move(answer);
}
