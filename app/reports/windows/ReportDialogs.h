#pragma once

#include <QString>

#include <functional>

class QPageSize;
class QPrinter;
class QWidget;

// The two modal dialogs of the report windows: the system's print dialog and the file chooser for PDF files.
// Tests answer in their place, so no test waits on a dialog.
class ReportDialogs {
public:
    // Lets the user pick a printer, pages and copies. True when the user chose to print.
    static bool choosePrinter(QPrinter& printer, int pageCount, QWidget* parent);
    // The paper the preview and the PDF export lay reports out on: the default printer's, or the locale's when
    // there is no default printer.
    static QPageSize preferredPaper();
    // Asks where to write a PDF file, starting from the suggested path. Empty when the user cancelled.
    static QString choosePdfFile(const QString& suggestedPath, QWidget* parent);

    // Test hooks: while set, they answer instead of the dialogs; an empty function puts the dialog back.
    static void setPrinterChoiceForTesting(std::function<bool(QPrinter& printer)> answer);
    static void setPdfFileChoiceForTesting(std::function<QString(const QString& suggestedPath)> answer);
};
