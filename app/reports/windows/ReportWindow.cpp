/*
 * A report's child window that owns the laid-out ReportDocument and hands a plain pointer of it to
 * the ReportPreview below a single row of commands, with the page number pushed to the right by a
 * stretch. The paging buttons drive the preview, and its currentPageChanged signal comes back to
 * showPageNumber, which updates the label and enables or disables the paging buttons. Printing and
 * PDF export run through withProgress, which wraps the document's page-by-page job in a
 * cancellable progress window. Printing may first lay the report out again on the printer's paper
 * through the virtual layOut. Subclasses add their own controls with addChoice and addCommand, and
 * swap the document with setDocument.
 */
#include "ReportWindow.h"

#include "AppPaths.h"
#include "BuddyLabel.h"
#include "EscapeKey.h"
#include "FileChooser.h"
#include "MessageBox.h"
#include "PdfUnicodeCompletion.h"
#include "ProgramInfo.h"
#include "ReportDialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"

#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QStandardPaths>
#include <QVBoxLayout>

ReportWindow::ReportWindow(std::unique_ptr<ReportDocument> document, const QString& caption, const QString& pdfName,
                           QWidget* parent)
    : QWidget(parent), m_document(std::move(document)), m_preview(new ReportPreview(this)),
      m_pageNumber(new QLabel(this)), m_commands(new QHBoxLayout), m_pdfName(pdfName)
{
    setWindowTitle(caption);
    // A missing icon file leaves the window without an icon; the report still shows.
    setWindowIcon(QIcon(AppPaths::filePath(QStringLiteral("images/Quillmoor.ico"))));

    auto* commands = m_commands;
    // The four paging buttons are kept in members before the list is built, because showPageNumber
    // enables and disables them.
    m_firstPage =
        addButton(QStringLiteral("First Page"), QStringLiteral("cmdFirstPage"), [this] { m_preview->showPage(0); });
    // Previous and Next step from the preview's current page; showPageNumber disables them at the
    // first and last page.
    m_previousPage = addButton(QStringLiteral("Previous Page"), QStringLiteral("cmdPreviousPage"),
                               [this] { m_preview->showPage(m_preview->currentPage() - 1); });
    m_nextPage = addButton(QStringLiteral("Next Page"), QStringLiteral("cmdNextPage"),
                           [this] { m_preview->showPage(m_preview->currentPage() + 1); });
    m_lastPage = addButton(QStringLiteral("Last Page"), QStringLiteral("cmdLastPage"),
                           [this] { m_preview->showPage(m_preview->pageCount() - 1); });
    const QList<QPushButton*> buttons = {
        m_firstPage,
        m_previousPage,
        m_nextPage,
        m_lastPage,
        addButton(QStringLiteral("Zoom In"), QStringLiteral("cmdZoomIn"), [this] { m_preview->zoomIn(); }),
        addButton(QStringLiteral("Zoom Out"), QStringLiteral("cmdZoomOut"), [this] { m_preview->zoomOut(); }),
        addButton(QStringLiteral("Fit Width"), QStringLiteral("cmdFitWidth"), [this] { m_preview->fitWidth(); }),
        addButton(QStringLiteral("Print..."), QStringLiteral("cmdPrint"), [this] { print(); }),
        addButton(QStringLiteral("Export PDF..."), QStringLiteral("cmdExportPdf"), [this] { exportPdf(); }),
    };
    for (QPushButton* button : buttons)
        commands->addWidget(button);
    // The row ends with nine buttons, the stretch, then the page number; addChoice and addCommand
    // insert at count minus two, which depends on the stretch being second from the end.
    commands->addStretch();
    m_pageNumber->setObjectName(QStringLiteral("lblPage"));
    m_pageNumber->setAccessibleName(QStringLiteral("Page number"));
    commands->addWidget(m_pageNumber);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(commands);
    layout->addWidget(m_preview, 1);

    auto* printShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    // Ctrl+P works while focus is anywhere in this window or its children, not only on the window
    // itself.
    printShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(printShortcut, &QShortcut::activated, this, &ReportWindow::print);
    // A report holds nothing to save: Escape closes it.
    EscapeKey::closes(this);

    // Connected before the document is set, so page changes announced by setDocument reach the
    // label; the direct call after it fills the label and buttons in any case.
    connect(m_preview, &ReportPreview::currentPageChanged, this, &ReportWindow::showPageNumber);
    m_preview->setDocument(m_document.get());
    showPageNumber(m_preview->currentPage(), m_preview->pageCount());
}

ReportWindow::~ReportWindow()
{
    // m_document is destroyed right after this body, while the preview, a child widget, is deleted
    // only later by QWidget's destructor; clearing the preview's pointer first means it never
    // holds a freed document.
    m_preview->setDocument(nullptr);
}

void ReportWindow::addChoice(const QString& labelText, QWidget* control)
{
    QLabel* label = BuddyLabel::make(labelText, control, this);
    // Before the stretch that pushes the page number to the right.
    const int at = m_commands->count() - 2;
    // On a fresh window the row has 11 items, so at is 9: the label goes to 9, the control to 10,
    // and the stretch and page number move to 11 and 12.
    m_commands->insertWidget(at, label);
    m_commands->insertWidget(at + 1, control);
}

void ReportWindow::addCommand(QWidget* command)
{
    // Also goes before the stretch, so commands follow the common buttons and any choices added
    // earlier. After one addChoice the row has 13 items, and the command lands at 11, just before
    // the stretch.
    m_commands->insertWidget(m_commands->count() - 2, command);
}

void ReportWindow::setDocument(std::unique_ptr<ReportDocument> document)
{
    // The preview is switched to the new document before m_document takes it over and frees the
    // old one, so the preview never points at a freed document.
    m_preview->setDocument(document.get());
    m_document = std::move(document);
    // A new layout may have fewer pages, so the view goes back to the first page and the label is
    // refreshed directly.
    m_preview->showPage(0);
    showPageNumber(m_preview->currentPage(), m_preview->pageCount());
}

QPushButton* ReportWindow::addButton(const QString& caption, const QString& name, const std::function<void()>& command)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, command);
    return button;
}

void ReportWindow::showPageNumber(int page, int pageCount)
{
    // page is zero-based: page 0 of 3 reads "Page 1 of 3", with First and Previous disabled and
    // Next and Last enabled. With one page, all four buttons are disabled.
    m_pageNumber->setText(QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount));
    m_firstPage->setEnabled(page > 0);
    m_previousPage->setEnabled(page > 0);
    m_nextPage->setEnabled(page + 1 < pageCount);
    m_lastPage->setEnabled(page + 1 < pageCount);
}

bool ReportWindow::withProgress(const QString& what,
                                const std::function<bool(const std::function<bool(int, int)>&)>& job)
{
    // The range starts at the shown document's page count; the job's callback then sets the total
    // it reports, which can differ for a document laid out on the printer's paper.
    QProgressDialog progress(what, QStringLiteral("Cancel"), 0, m_document->pageCount(), this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    // Shown only if the job is still running after 800 ms, and not closed or reset when the value
    // reaches the maximum; the dialog goes away when this function returns.
    progress.setMinimumDuration(800);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // Cleared for each job, so a cancel in an earlier job cannot hide a later failure.
    m_cancelled = false;
    // The job calls this as pages are done, and returning false asks it to stop once Cancel has
    // been pressed. Callers read m_cancelled afterwards and show an error only when the job failed
    // without a cancel.
    const bool done = job([&](int pagesDone, int pageTotal) {
        progress.setMaximum(pageTotal);
        progress.setValue(pagesDone);
        m_cancelled = progress.wasCanceled();
        return !m_cancelled;
    });
    return done;
}

std::unique_ptr<ReportDocument> ReportWindow::layOut(const QPageSize& paper) const
{
    // A copy of the definition with only the paper replaced, laid out anew over the same rows; the
    // shown document is left as it is.
    ReportDefinition definition = m_document->definition();
    definition.paper = paper;
    return std::make_unique<ReportDocument>(std::move(definition), m_document->rows());
}

void ReportWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // The printer keeps its own paper: the report follows it, not the other way round.
    printer.setPageOrientation(m_document->definition().orientation);
    // With full page on, drawing coordinates start at the paper's corner rather than at the
    // printable area.
    printer.setFullPage(true);
    printer.setDocName(windowTitle());
    printer.setCreator(ProgramInfo::title());
    // When the printer dialog is cancelled, nothing is printed and no message is shown.
    if (!ReportDialogs::choosePrinter(printer, m_document->pageCount(), this))
        return;
    // On the chosen printer's paper, laid out again when the preview shows other paper.
    const QPageSize paper = printer.pageLayout().pageSize();
    std::unique_ptr<ReportDocument> onPrinterPaper;
    // The report is laid out again only for a valid paper that differs from its own; otherwise the
    // shown document prints as it is.
    if (paper.isValid() && !paper.isEquivalentTo(m_document->definition().paper))
        onPrinterPaper = layOut(paper);
    const ReportDocument& document = onPrinterPaper ? *onPrinterPaper : *m_document;
    int first = 0;
    int last = -1;
    // fromPage is one-based and 0 when no range was entered, so pages 2 to 5 become first 1 and
    // last 4. Without a range or a current page, first 0 and last -1 are passed on.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = printer.toPage() - 1;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = m_preview->currentPage();
    }
    const bool printed = withProgress(QStringLiteral("Printing..."), [&](const auto& progress) {
        return document.print(printer, first, last, progress);
    });
    // A cancel is not reported as an error.
    if (!printed && !m_cancelled)
        MessageBox::show(QStringLiteral("The report could not be printed. "), ProgramInfo::title(),
                         MessageBox::Icon::Error, MessageBox::Buttons::Ok, MessageBox::Answer::Ok, this);
}

void ReportWindow::exportPdf()
{
    // The suggested file is the report's PDF name in the user's Documents folder, or in the home
    // folder when that folder is missing.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QString path = ReportDialogs::choosePdfFile(QDir(folder).filePath(m_pdfName), this);
    if (path.isEmpty())
        return;
    // The suffix is added when it is absent in any case: "Scores" becomes "Scores.pdf", while
    // "Scores.PDF" stays as it is.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    // A PDF left as Qt wrote it (another Qt release) is logged in the program's error.log.
    PdfUnicodeCompletion::setErrorLogFolder(AppPaths::applicationFolder());
    QString error;
    const bool written = withProgress(QStringLiteral("Writing the PDF file..."), [&](const auto& progress) {
        // The PDF is written from the shown document on the preview's paper; unlike printing, it
        // is not laid out again on other paper.
        return m_document->writePdf(path, &error, progress);
    });
    if (!written && !m_cancelled)
        MessageBox::show(QStringLiteral("The PDF file could not be written: \r\n\r\n") +
                             QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + error,
                         ProgramInfo::title(), MessageBox::Icon::Error, MessageBox::Buttons::Ok, MessageBox::Answer::Ok,
                         this);
}

void ReportWindow::offerCsv(const QList<CsvColumn>& columns)
{
    // Each call adds another button, and the columns replace any given earlier.
    m_csvColumns = columns;
    QPushButton* button =
        addButton(QStringLiteral("Export CSV..."), QStringLiteral("cmdExportCsv"), [this] { exportCsv(); });
    button->setAccessibleName(QStringLiteral("Export CSV"));
    addCommand(button);
}

QByteArray ReportWindow::csv() const
{
    // Uses the rows of the document shown now, so after setDocument the CSV follows the new
    // layout's rows.
    return ReportCsv::of(m_document->rows().get(), m_csvColumns);
}

bool ReportWindow::exportCsv()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    // The PDF name without its suffix gives the CSV name: "Address Book.pdf" suggests "Address
    // Book.csv".
    QString name = m_pdfName;
    if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name.chop(4);
    const FileChooser::Choice choice =
        FileChooser::save(this, QStringLiteral("Export CSV"), QDir(folder).filePath(name + QStringLiteral(".csv")),
                          {QStringLiteral("CSV files (*.csv)")});
    if (choice.path.isEmpty())
        return false;
    // QSaveFile writes aside and replaces the chosen file only on commit, so a failed open, short
    // write or commit leaves any existing file as it was.
    QSaveFile file(choice.path);
    const QByteArray text = csv();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        MessageBox::show(QStringLiteral("The CSV file could not be written: \r\n\r\n") +
                             QDir::toNativeSeparators(choice.path) + QStringLiteral("\r\n") + file.errorString(),
                         ProgramInfo::title(), MessageBox::Icon::Error, MessageBox::Buttons::Ok, MessageBox::Answer::Ok,
                         this);
        return false;
    }
    return true;
}
