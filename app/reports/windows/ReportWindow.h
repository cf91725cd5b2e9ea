#pragma once

#include "ReportCsv.h"

#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;
class QPageSize;
class QPushButton;
class ReportDocument;
class ReportPreview;

// A report's child window: the preview and the commands to page, zoom, print and export it as PDF (and as CSV, for
// a report that offers it). Ctrl+P prints, on the paper of the printer chosen; Escape closes it.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    // pdfName is the file name the PDF export suggests ("Address Book.pdf").
    ReportWindow(std::unique_ptr<ReportDocument> document, const QString& caption, const QString& pdfName,
                 QWidget* parent = nullptr);
    ~ReportWindow() override;

    // Room for most of a page: the child window opens at this size.
    QSize sizeHint() const override { return {940, 680}; }

    const ReportDocument& document() const { return *m_document; }
    ReportPreview* preview() const { return m_preview; }

    // Through the system's print dialog; the pages the user picks.
    void print();
    // Through the file chooser; every page.
    void exportPdf();

    using CsvColumn = ReportCsv::Column;
    // Adds "Export CSV...": one line of the file for each line of the report shown.
    void offerCsv(const QList<CsvColumn>& columns);
    bool offersCsv() const { return !m_csvColumns.isEmpty(); }
    // The report shown as CSV text.
    QByteArray csv() const;
    // Through the file chooser; false when nothing was written.
    bool exportCsv();

protected:
    // A control of the report's own (with its label as buddy) after the commands.
    void addChoice(const QString& labelText, QWidget* control);
    // A command of the report's own, after the common ones.
    void addCommand(QWidget* command);
    // Shows another laying out of the report from its first page.
    void setDocument(std::unique_ptr<ReportDocument> document);
    // The report shown, laid out again on other paper (a printer's). This one keeps the report's design and
    // changes its paper; a report whose design depends on the page's size lays itself out again.
    virtual std::unique_ptr<ReportDocument> layOut(const QPageSize& paper) const;

private:
    QPushButton* addButton(const QString& caption, const QString& name, const std::function<void()>& command);
    void showPageNumber(int page, int pageCount);
    // Paints pages with a cancellable progress window that appears when the job takes a while.
    bool withProgress(const QString& what, const std::function<bool(const std::function<bool(int, int)>&)>& job);

    std::unique_ptr<ReportDocument> m_document;
    ReportPreview* m_preview;
    QLabel* m_pageNumber;
    QHBoxLayout* m_commands;
    QPushButton* m_firstPage = nullptr;
    QPushButton* m_previousPage = nullptr;
    QPushButton* m_nextPage = nullptr;
    QPushButton* m_lastPage = nullptr;
    QString m_pdfName;
    QList<CsvColumn> m_csvColumns;
    bool m_cancelled = false;
};
