#include "RecordListForm.h"

#include "BuddyLabel.h"
#include "BusyCursor.h"
#include "FormMessages.h"
#include "ModGlobal.h"
#include "RecordFilterModel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

#include <malloc.h>

namespace {
// The first stretch fills a screen or two; the next ones are as long as keeps the window answering between them.
constexpr int kFirstChunkRows = 200;
constexpr int kChunkRows = 16384;
constexpr int kFirstPaintWaitMs = 100;
bool loaderHeld = false;
int firstChunkRows = kFirstChunkRows;
int chunkRows = kChunkRows;
} // namespace

void RecordListForm::holdLoaderForTesting(bool hold)
{
    loaderHeld = hold;
}

void RecordListForm::setStretchRowsForTesting(int first, int later)
{
    firstChunkRows = first > 0 ? first : kFirstChunkRows;
    chunkRows = later > 0 ? later : kChunkRows;
}

RecordListForm::RecordListForm(const QString& formTitle, const QString& heading, ListSpec spec, QWidget* parent)
    : RecordForm(formTitle, heading, parent), m_spec(std::move(spec)),
      m_model(new RecordListModel(m_spec.columns, this)),
      m_list(new RecordListView(m_model, m_spec.loadKeys, m_spec.columnWidth, this, m_spec.sorting)),
      m_filter(new QLineEdit(this)), m_lblID(new QLabel(this)), m_loader(new QTimer(this))
{
    m_loader->setSingleShot(true);
    m_loader->setInterval(0);
    connect(m_loader, &QTimer::timeout, this, &RecordListForm::loadNextChunk);
    auto* filterRow = new QWidget(this);
    auto* filterLayout = new QHBoxLayout(filterRow);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    m_filter->setParent(filterRow);
    QLabel* filterLabel = BuddyLabel::make(QStringLiteral(" Fi&lter:"), m_filter, filterRow);
    filterLabel->setObjectName(QStringLiteral("lblFilter"));
    m_filter->setObjectName(QStringLiteral("txtFilter"));
    m_filter->setToolTip(QStringLiteral(" Type to show only the records holding this text in any column "));
    m_filter->setClearButtonEnabled(true);
    filterLayout->addWidget(filterLabel);
    filterLayout->addWidget(m_filter, 1);
    frame().addWidget(filterRow);
    connect(m_filter, &QLineEdit::textChanged, m_list->filterModel(), &RecordFilterModel::setFilterText);

    m_list->setObjectName(m_spec.objectName);
    m_list->setToolTip(m_spec.toolTip);
    m_list->setAccessibleName(m_spec.accessibleName);
    m_list->setMinimumHeight(190);
    frame().addGrowingWidget(m_list);
    QWidget::setTabOrder(m_filter, m_list);
    m_list->viewport()->installEventFilter(this);
    m_lblID->setObjectName(QStringLiteral("lblID"));
    m_lblID->setVisible(false);
    connect(m_list, &RecordListView::loadRequested, this, &RecordListForm::loadSelectedRow);
    leaveOutOfChanges(filterRow);
    closeOnEscapeWhileUnchanged();
}

QString RecordListForm::loadedID() const
{
    return m_lblID->text();
}

void RecordListForm::fillList()
{
    BusyCursor busy;
    stopLoading();
    m_unshown.clear();
    m_unshownRows = 0;
    if (m_spec.validateKind != 0 && !RecordsExist(m_spec.validateKind)) {
        // Rows of records that are gone must not stay selectable.
        m_model->clear();
        busy.restore();
        FormMessages::warning(this, m_spec.noRecordsMessage);
        return;
    }
    m_model->clear();
    if (m_spec.chunkList != 0) {
        m_loading = true;
        m_lastID = 0;
        m_filterHint = m_filter->placeholderText();
        m_list->filterModel()->setWaiting(true);
        m_list->holdSorting(true);
        showLoadingLine();
        // The first screen of rows now, before the form paints; the rest between events, from the list's first
        // paint on (or a moment later should it not paint).
        readChunk();
        if (m_loading) {
            m_waitingForPaint = true;
            m_loader->start(kFirstPaintWaitMs);
        }
        return;
    }
    rsData = objRodeo ? (objRodeo.get()->*m_spec.load)() : nullptr;
    // The list takes the rows over instead of copying them; rsData is left empty, as after every read.
    RecordSetPtr rows = std::move(rsData);
    CloseRecordset();
    m_model->setRecords(std::move(rows));
}

// Between events: the next stretch, unless a test holds the loader.
void RecordListForm::loadNextChunk()
{
    if (!m_loading)
        return;
    if (loaderHeld) {
        m_loader->start(5);
        return;
    }
    readChunk();
}

void RecordListForm::readChunk()
{
    m_waitingForPaint = false;
    const int rows = m_model->rowCount() == 0 && m_unshown.empty() ? firstChunkRows : chunkRows;
    const RecordSetPtr chunk = objRodeo ? objRodeo->LoadListChunk(m_spec.chunkList, m_lastID, rows) : nullptr;
    const int read = chunk ? chunk->rowCount() : 0;
    const int idColumn = chunk ? chunk->columnIndex(QStringLiteral("ID")) : -1;
    if (read > 0 && idColumn >= 0) {
        m_lastID = chunk->value(read - 1, idColumn).toLongLong();
        m_unshown.push_back(chunk);
        m_unshownRows += read;
    } else if (chunk && m_model->rowCount() == 0 && m_unshown.empty()) {
        // An empty list still takes the set's columns.
        m_model->setRecords(chunk);
    }
    // A failed read ends the list where it is, as a failed whole read leaves it empty.
    const bool whole = !chunk || read < rows || idColumn < 0;
    // The view lays out every row it has each time rows are added, so the stretches join the list once they
    // hold as many rows as it shows: a few layouts in all, rather than one more for every stretch.
    if (whole || m_unshownRows >= m_model->rowCount())
        showUnshownRows();
    if (whole) {
        stopLoading();
        emit listLoaded();
        return;
    }
    showLoadingLine();
    m_loader->start(0);
}

RecordListForm::~RecordListForm()
{
    if (m_loading && objRodeo)
        objRodeo->EndListChunks();
    // A long list leaves its freed memory with the allocator, in pieces the next list may not fit; the system gets
    // it back at once instead.
    m_unshown.clear();
    m_model->clear();
    malloc_trim(0);
}

void RecordListForm::showUnshownRows()
{
    for (RecordSetPtr& rows : m_unshown)
        m_model->appendRecords(std::move(rows));
    m_unshown.clear();
    m_unshownRows = 0;
}

void RecordListForm::stopLoading()
{
    m_loader->stop();
    if (!m_loading)
        return;
    m_loading = false;
    // A list stopped before its last stretch gives its connection back.
    if (objRodeo)
        objRodeo->EndListChunks();
    m_filter->setPlaceholderText(m_filterHint);
    m_list->holdSorting(false);
    m_list->filterModel()->setWaiting(false);
}

void RecordListForm::showLoadingLine()
{
    m_filter->setPlaceholderText(QStringLiteral("Loading %1\u2026 %2 so far")
                                     .arg(m_spec.recordsName, QLocale().toString(m_model->rowCount() + m_unshownRows)));
}

bool RecordListForm::eventFilter(QObject* watched, QEvent* event)
{
    // The stretch after the first one waits until the first rows are on the screen.
    if (m_waitingForPaint && watched == m_list->viewport() && event->type() == QEvent::Paint) {
        m_waitingForPaint = false;
        if (m_loading)
            m_loader->start(0);
    }
    return RecordForm::eventFilter(watched, event);
}

void RecordListForm::closeEvent(QCloseEvent* event)
{
    RecordForm::closeEvent(event);
    // A closed form reads nothing more, at once.
    if (event->isAccepted() && m_loading) {
        m_loader->stop();
        m_loading = false;
        if (objRodeo)
            objRodeo->EndListChunks();
    }
}

void RecordListForm::loadSelectedRow()
{
    const int row = m_list->selectedRow();
    if (row < 0)
        return;
    BusyCursor busy;
    m_lblID->setText(m_model->key(row));
    loadRow(row);
    keepAsShown();
}

void RecordListForm::loadRow(int row)
{
    // Whole, even where a box takes fewer characters than its column keeps: an update must not cut it.
    for (int index = 0; index < fields().count(); ++index)
        fields().showWhole(index, m_model->text(row, m_spec.firstBoxColumn + index));
}

void RecordListForm::clearForm()
{
    fields().clear();
    m_lblID->clear();
    forgetShown();
    m_list->clearRowSelection();
    m_list->setFocus();
}

void RecordListForm::startOver()
{
    clearForm();
    fillList();
    m_list->setFocus();
}

bool RecordListForm::checkLoaded(const QString& message, BusyCursor* busy)
{
    if (!loadedID().isEmpty())
        return true;
    if (busy)
        busy->restore();
    FormMessages::error(this, message);
    m_list->setFocus();
    return false;
}

void RecordListForm::deleteLoaded()
{
    const QString id = loadedID();
    if (id.isEmpty())
        return;
    const bool deleted = objRodeo && (objRodeo.get()->*m_spec.remove)(id);
    if (!deleted) {
        FormMessages::information(this, m_spec.notDeletedText);
        return;
    }
    if (FormMessages::successQuestion(this, m_spec.deletedText, m_spec.deleteAnotherText,
                                      QStringLiteral("Record Removed Successfully")))
        startOver();
    else
        closeForm();
}
