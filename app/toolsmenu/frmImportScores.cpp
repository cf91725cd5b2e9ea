/*
 * A two-step record form for importing scores from a ScoreFile that has already been read. The
 * first page of the stacked widget shows one row per file column, with two sample values and a
 * combo box of score fields, plus the header, date order and decimal mark options. Next turns
 * these into a ScoreMatching, checks that it is usable, and runs the ScoreImport check against the
 * file and the ScoreImportBook. The second page previews the checked rows, lets rows be toggled
 * and unknown names be added or left out, and keeps a summary of counts up to date. Import adds
 * the rows through objRodeo and, on success, remembers the matching for files with the same
 * header.
 */
#include "frmImportScores.h"

#include "BuddyLabel.h"
#include "BusyCursor.h"
#include "FormMessages.h"
#include "ModGlobal.h"
#include "ScoreImportRowsModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The two choices for a name the book lacks, in the order the list offers them.
const QStringList kNameChoices = {QStringLiteral("Add as new contestant"), QStringLiteral("Leave their rows out")};
// The index of "Add as new contestant" in kNameChoices; index 1 is leave out, which the code
// writes as a bare 1.
constexpr int kAddName = 0;
// The columns of the names' list.
enum NameColumn { NameText, NameRows, NameChoice };
// How many rows the samples beside a column are looked for in.
constexpr qsizetype kSampleRows = 1000;

// Any separator other than a semicolon or a tab is named as commas.
QString separatorName(char separator)
{
    switch (separator) {
    case ';':
        return QStringLiteral("semicolons");
    case '\t':
        return QStringLiteral("tabs");
    default:
        return QStringLiteral("commas");
    }
}

// E.g. counted(1, "row", "rows") gives "1 row", and counted(3, ...) gives "3 rows".
QString counted(qsizetype count, const QString& one, const QString& many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

// E.g. 5 scores and 0 contestants give "5 scores", while 1 and 2 give "1 score and 2 new
// contestants".
QString scoresAndContestants(qsizetype scores, qsizetype contestants)
{
    const QString scoreText = counted(scores, QStringLiteral("score"), QStringLiteral("scores"));
    if (contestants == 0)
        return scoreText;
    return scoreText + QStringLiteral(" and ") +
           counted(contestants, QStringLiteral("new contestant"), QStringLiteral("new contestants"));
}

// The tables of both steps are read-only and select whole rows, several at a time; Tab moves out
// of a table rather than between its cells.
QTableView* makeTable(const QString& objectName, QWidget* parent)
{
    auto* table = new QTableView(parent);
    table->setObjectName(objectName);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// A bold label for step and column headings.
QLabel* stepLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}
} // namespace

frmImportScores::frmImportScores(ScoreFile file, const ScoreMatching& matching, ScoreImportBook book,
                                 const QString& fileName, QWidget* parent)
    : RecordForm(QStringLiteral("   Import Scores"), QStringLiteral("Import Scores"), parent), m_file(std::move(file)),
      m_matching(matching), m_book(std::move(book)), m_steps(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("frmImportScores"));
    m_steps->setObjectName(QStringLiteral("stkSteps"));
    // The order the pages are added in sets the step indexes: matching is 0 and preview is 1, as
    // showsMatching and showStep assume.
    m_steps->addWidget(makeMatchingStep(fileName));
    m_steps->addWidget(makePreviewStep());
    frame().addGrowingWidget(m_steps);

    m_back = frame().addButton(QStringLiteral("cmdBack"), QStringLiteral("&Back"));
    m_next = frame().addButton(QStringLiteral("cmdNext"), QStringLiteral("&Next"));
    m_importButton = frame().addButton(QStringLiteral("cmdImport"), QStringLiteral("&Import"));
    m_exit = frame().addButton(QStringLiteral("cmdExit"), QStringLiteral("e&Xit"));
    connect(m_back, &QPushButton::clicked, this, &frmImportScores::back);
    connect(m_next, &QPushButton::clicked, this, &frmImportScores::next);
    connect(m_importButton, &QPushButton::clicked, this, &frmImportScores::importRows);
    connect(m_exit, &QPushButton::clicked, this, &RecordForm::closeForm);

    // Tab runs down each step and on to its buttons; the hidden step's controls are passed over.
    QList<QWidget*> order = {m_header, m_dateOrder, m_decimalMark};
    // The step builders have already run, so every widget listed here exists.
    for (QComboBox* field : std::as_const(m_fields))
        order.append(field);
    order += {m_rowTable, m_nameTable, m_nameChoice, m_back, m_next, m_importButton, m_exit};
    // Chains each widget to the next one in the list.
    for (qsizetype index = 1; index < order.size(); ++index)
        QWidget::setTabOrder(order.at(index - 1), order.at(index));

    closeOnEscapeWhileUnchanged();
    // The form opens on the matching step.
    showStep(true);
}

bool frmImportScores::showsMatching() const
{
    return m_steps->currentIndex() == 0;
}

QWidget* frmImportScores::makeMatchingStep(const QString& fileName)
{
    auto* page = new QWidget(m_steps);
    page->setObjectName(QStringLiteral("pageMatching"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stepLabel(QStringLiteral("Step 1 of 2: the score field each column of the file fills"), page));

    // Names the file by its last part, followed by the separator, the encoding name and the row
    // count that the file reports.
    auto* file =
        new QLabel(QStringLiteral("File: %1 (columns separated by %2, %3 text, %4)")
                       .arg(QFileInfo(fileName).fileName(), separatorName(m_file.separator()), m_file.encodingName(),
                            counted(m_file.rowCount(), QStringLiteral("row"), QStringLiteral("rows"))),
                   page);
    file->setObjectName(QStringLiteral("lblFile"));
    layout->addWidget(file);

    auto* options = new QHBoxLayout;
    m_header = new QCheckBox(QStringLiteral("First &row is a header"), page);
    m_header->setObjectName(QStringLiteral("chkHeader"));
    options->addWidget(m_header);
    options->addSpacing(20);
    m_dateOrder = new QComboBox(page);
    m_dateOrder->setObjectName(QStringLiteral("cboDateOrder"));
    // Each option's data is its enum value as an int, which chosenMatching casts back and
    // showMatching looks up.
    m_dateOrder->addItem(QStringLiteral("Day/Month/Year"), int(ScoreMatching::DateOrder::DayMonth));
    m_dateOrder->addItem(QStringLiteral("Month/Day/Year"), int(ScoreMatching::DateOrder::MonthDay));
    options->addWidget(BuddyLabel::make(QStringLiteral("&Dates:"), m_dateOrder, page));
    options->addWidget(m_dateOrder);
    options->addSpacing(20);
    m_decimalMark = new QComboBox(page);
    m_decimalMark->setObjectName(QStringLiteral("cboDecimalMark"));
    m_decimalMark->addItem(QStringLiteral("Point (1,234.56)"), int(ScoreMatching::DecimalSeparator::Point));
    m_decimalMark->addItem(QStringLiteral("Comma (1.234,56)"), int(ScoreMatching::DecimalSeparator::Comma));
    options->addWidget(BuddyLabel::make(QStringLiteral("Decimal &mark:"), m_decimalMark, page));
    options->addWidget(m_decimalMark);
    options->addStretch(1);
    layout->addLayout(options);

    auto* columns = new QWidget;
    columns->setObjectName(QStringLiteral("columnTable"));
    m_columnGrid = new QGridLayout(columns);
    m_columnGrid->setHorizontalSpacing(16);
    const QStringList headings = {QStringLiteral("Column"), QStringLiteral("First value"),
                                  QStringLiteral("Second value"), QStringLiteral("Field")};
    for (int column = 0; column < headings.size(); ++column)
        m_columnGrid->addWidget(stepLabel(headings.at(column), columns), 0, column);
    m_columnGrid->setColumnStretch(1, 1);
    m_columnGrid->setColumnStretch(2, 1);
    // The stretch on the row after the last column keeps the rows packed at the top.
    m_columnGrid->setRowStretch(m_file.columnCount() + 1, 1);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("scrColumns"));
    // The scroll area takes no focus, so Tab goes straight to the controls inside it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setMinimumSize(760, 300);
    scroll->setWidget(columns);
    layout->addWidget(scroll, 1);
    // Must run after m_columnGrid exists, and before showMatching, which needs the combo boxes
    // this adds.
    addColumnRows();

    // Connected before showMatching, so that setting the header box there refreshes the texts.
    connect(m_header, &QCheckBox::toggled, this, &frmImportScores::showColumnTexts);
    showMatching();
    return page;
}

void frmImportScores::addColumnRows()
{
    // The controls go into the widget that the grid lays out.
    QWidget* columns = m_columnGrid->parentWidget();
    for (int column = 0; column < m_file.columnCount(); ++column) {
        auto* field = new QComboBox(columns);
        field->setObjectName(QStringLiteral("cboField(%1)").arg(column));
        // Every combo box lists every score field, LeaveOut among them, with the field as int
        // data.
        for (ScoreField option : allScoreFields())
            field->addItem(fieldCaption(option), int(option));
        auto* first = new QLabel(columns);
        first->setObjectName(QStringLiteral("lblFirstValue(%1)").arg(column));
        auto* second = new QLabel(columns);
        second->setObjectName(QStringLiteral("lblSecondValue(%1)").arg(column));
        // The column's name label is the buddy of its field box; showColumnTexts sets its text.
        QLabel* name = BuddyLabel::make(QString(), field, columns);
        name->setObjectName(QStringLiteral("lblColumn(%1)").arg(column));
        m_columnGrid->addWidget(name, column + 1, 0);
        m_columnGrid->addWidget(first, column + 1, 1);
        m_columnGrid->addWidget(second, column + 1, 2);
        m_columnGrid->addWidget(field, column + 1, 3);
        // The four lists stay parallel: index i holds column i's controls.
        m_columnNames.append(name);
        m_firstValues.append(first);
        m_secondValues.append(second);
        m_fields.append(field);
    }
}

void frmImportScores::showColumnTexts()
{
    const bool header = m_header->isChecked();
    const QStringList headings = m_file.header();
    // With a header, the samples start at the second row and the headings name the columns.
    const qsizetype firstRow = header ? 1 : 0;
    for (int column = 0; column < m_fields.size(); ++column) {
        // value() gives an empty heading for a column past the end of the header.
        const QString heading = header ? headings.value(column) : QString();
        // A column without a heading of its own is named by its place; the access key mark is no part of a name.
        const QString name = heading.isEmpty() ? QStringLiteral("Column %1").arg(column + 1) : heading;
        m_columnNames.at(column)->setTextFormat(Qt::PlainText);
        // E.g. a heading "Time & Points" is set as "Time && Points", so it shows with a single &
        // and no access key.
        m_columnNames.at(column)->setText(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        m_fields.at(column)->setAccessibleName(name);
        // The first two values the column holds, so that a column mostly empty still shows what it is.
        QStringList samples;
        // Stops at two non-empty values or after kSampleRows rows past the first row, e.g. a
        // column that is empty in its first 1000 rows shows no samples.
        for (qsizetype row = firstRow; row < m_file.rowCount() && row < firstRow + kSampleRows && samples.size() < 2;
             ++row) {
            const QString value = m_file.cell(row, column).trimmed().toString();
            if (!value.isEmpty())
                samples.append(value);
        }
        // value() gives empty text when fewer than two samples were found.
        m_firstValues.at(column)->setText(samples.value(0));
        m_secondValues.at(column)->setText(samples.value(1));
    }
}

void frmImportScores::showMatching()
{
    // setChecked emits toggled only when the state changes; the explicit showColumnTexts call
    // below covers the case where it does not.
    m_header->setChecked(m_matching.firstRowIsHeader);
    m_dateOrder->setCurrentIndex(m_dateOrder->findData(int(m_matching.dateOrder)));
    m_decimalMark->setCurrentIndex(m_decimalMark->findData(int(m_matching.decimalSeparator)));
    for (int column = 0; column < m_fields.size(); ++column)
        m_fields.at(column)->setCurrentIndex(m_fields.at(column)->findData(int(m_matching.field(column))));
    showColumnTexts();
}

ScoreMatching frmImportScores::chosenMatching() const
{
    ScoreMatching matching;
    matching.firstRowIsHeader = m_header->isChecked();
    matching.dateOrder = static_cast<ScoreMatching::DateOrder>(m_dateOrder->currentData().toInt());
    matching.decimalSeparator = static_cast<ScoreMatching::DecimalSeparator>(m_decimalMark->currentData().toInt());
    // Fields are appended in column order, so fields.at(i) is column i's choice.
    for (QComboBox* field : m_fields)
        matching.fields.append(static_cast<ScoreField>(field->currentData().toInt()));
    return matching;
}

bool frmImportScores::matchingIsUsable(const ScoreMatching& matching)
{
    // One column per field: which of two would the score take?
    for (int column = 0; column < matching.fields.size(); ++column) {
        const ScoreField field = matching.fields.at(column);
        // A column other than this one for the same field means two columns share it, e.g. columns
        // 2 and 5 both set to Date.
        const int first = matching.columnOf(field);
        if (field != ScoreField::LeaveOut && first != column) {
            FormMessages::warning(this, QStringLiteral("The columns \"%1\" and \"%2\" both fill %3. Choose another "
                                                       "field, or (leave out), for one of them. ")
                                            .arg(m_fields.at(first)->accessibleName(),
                                                 m_fields.at(column)->accessibleName(), fieldCaption(field)));
            // Focus goes to the column being checked, so its field can be changed at once.
            m_fields.at(column)->setFocus();
            return false;
        }
    }
    // Without these no row could be a score.
    QStringList missing;
    for (ScoreField needed : {ScoreField::Contestant, ScoreField::EventType, ScoreField::Date, ScoreField::City}) {
        // A negative column means no column fills the field.
        if (matching.columnOf(needed) < 0)
            missing.append(fieldCaption(needed));
    }
    // Either points or time is enough; one combined entry is listed only when both are missing.
    if (matching.columnOf(ScoreField::Points) < 0 && matching.columnOf(ScoreField::Time) < 0)
        missing.append(fieldCaption(ScoreField::Points) + QStringLiteral(" or ") + fieldCaption(ScoreField::Time));
    if (!missing.isEmpty()) {
        FormMessages::warning(this, QStringLiteral("Every score needs a contestant, an event type, a date, a city and "
                                                   "its points or time. Choose the column for: %1. ")
                                        .arg(missing.join(QStringLiteral(", "))));
        // The guard covers a file with no columns.
        if (!m_fields.isEmpty())
            m_fields.first()->setFocus();
        return false;
    }
    return true;
}

QWidget* frmImportScores::makePreviewStep()
{
    auto* page = new QWidget(m_steps);
    page->setObjectName(QStringLiteral("pagePreview"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stepLabel(QStringLiteral("Step 2 of 2: the rows as they will be imported"), page));
    m_summary = new QLabel(page);
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);

    // The row model reads m_import through a pointer and has rows only after next runs the check.
    m_rows = new ScoreImportRowsModel(&m_import, this);
    m_rowTable = makeTable(QStringLiteral("tblRows"), page);
    m_rowTable->setModel(m_rows);
    // Undoes makeTable's stretch of the last column; resizeColumnsToContents in next sizes the
    // columns instead.
    m_rowTable->horizontalHeader()->setStretchLastSection(false);
    m_rowTable->setMinimumSize(760, 240);
    layout->addWidget(BuddyLabel::make(QStringLiteral("Rows &of the file:"), m_rowTable, page));
    layout->addWidget(m_rowTable, 3);
    // Space flips the Import tick of the rows selected, wherever in the row the cursor stands.
    auto* flip = new QShortcut(QKeySequence(Qt::Key_Space), m_rowTable, nullptr, nullptr, Qt::WidgetShortcut);
    connect(flip, &QShortcut::activated, this, [this] {
        QModelIndexList rows = m_rowTable->selectionModel()->selectedRows();
        // With no row selected, the current row is flipped.
        if (rows.isEmpty() && m_rowTable->currentIndex().isValid())
            rows.append(m_rowTable->currentIndex());
        for (const QModelIndex& row : std::as_const(rows))
            m_rows->toggle(row.row());
    });
    // Toggled rows change the counts, so the summary is redone on every change to the model's
    // data.
    connect(m_rows, &QAbstractItemModel::dataChanged, this, &frmImportScores::showSummary);

    m_names = new QStandardItemModel(this);
    m_nameTable = makeTable(QStringLiteral("tblNames"), page);
    m_nameTable->setModel(m_names);
    m_nameTable->setMinimumHeight(110);
    m_namesLabel = BuddyLabel::make(QStringLiteral("N&ames not in your records:"), m_nameTable, page);
    layout->addWidget(m_namesLabel);
    layout->addWidget(m_nameTable, 1);
    // Moving the selection shows the choice the selected names share.
    connect(m_nameTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmImportScores::showNameChoice);

    auto* choiceRow = new QHBoxLayout;
    m_nameChoice = new QComboBox(page);
    m_nameChoice->setObjectName(QStringLiteral("cboNameChoice"));
    m_nameChoice->addItems(kNameChoices);
    m_nameChoiceLabel = BuddyLabel::make(QStringLiteral("&Choice for the selected names:"), m_nameChoice, page);
    choiceRow->addWidget(m_nameChoiceLabel);
    choiceRow->addWidget(m_nameChoice);
    choiceRow->addStretch(1);
    layout->addLayout(choiceRow);
    // activated fires only on the user's choice and not on setCurrentIndex, so showNameChoice
    // setting the box never applies a choice.
    connect(m_nameChoice, &QComboBox::activated, this, &frmImportScores::chooseForSelectedNames);
    return page;
}

void frmImportScores::next()
{
    // An unusable matching leaves the form on step 1, with a warning already shown.
    const ScoreMatching matching = chosenMatching();
    if (!matchingIsUsable(matching))
        return;
    // The matching is kept only once it is usable, and importRows remembers this one.
    m_matching = matching;
    {
        BusyCursor busy;
        // Checks every row of the file under this matching against the book.
        m_import.check(m_file, m_matching, m_book);
        QList<ScoreField> shown;
        // Only fields that some column fills become preview columns, and LeaveOut never does.
        for (ScoreField field : allScoreFields()) {
            if (field != ScoreField::LeaveOut && m_matching.columnOf(field) >= 0)
                shown.append(field);
        }
        m_rows->showChecked(shown);
        fillNames();
        showSummary();
    }
    showStep(false);
    m_rowTable->resizeColumnsToContents();
    // An empty file leaves no current cell.
    if (m_rows->rowCount() > 0)
        m_rowTable->setCurrentIndex(m_rows->index(0, 0));
    m_rowTable->setFocus();
}

// Nothing of the check is undone here; Next checks the file again with whatever matching is chosen
// then.
void frmImportScores::back()
{
    // The matching stays as the user left it.
    showStep(true);
    if (!m_fields.isEmpty())
        m_fields.first()->setFocus();
}

void frmImportScores::fillNames()
{
    // clear() also drops the header labels, so they are set again.
    m_names->clear();
    m_names->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Rows"), QStringLiteral("Choice")});
    // The rows follow unknownNames order, so a table row number indexes unknownNames directly,
    // which showNameChoice and chooseForSelectedNames rely on.
    for (const ScoreImport::UnknownName& name : m_import.unknownNames()) {
        QList<QStandardItem*> items = {new QStandardItem(name.name), new QStandardItem(QString::number(name.rows)),
                                       new QStandardItem(kNameChoices.at(name.add ? kAddName : 1))};
        m_names->appendRow(items);
    }
    const bool any = m_names->rowCount() > 0;
    // The names' widgets show only when at least one name is unknown.
    for (QWidget* part : {static_cast<QWidget*>(m_namesLabel), static_cast<QWidget*>(m_nameTable),
                          static_cast<QWidget*>(m_nameChoiceLabel), static_cast<QWidget*>(m_nameChoice)})
        part->setVisible(any);
    if (any) {
        m_nameTable->resizeColumnsToContents();
        // Selecting row 0 calls showNameChoice through the selection signal.
        m_nameTable->selectRow(0);
    }
    // Also called directly, so an empty list clears the choice box.
    showNameChoice();
}

void frmImportScores::showNameChoice()
{
    // The choice of the names selected when they agree, else none.
    int shown = -1;
    const QModelIndexList selected = m_nameTable->selectionModel()->selectedRows();
    for (const QModelIndex& row : selected) {
        const int choice = m_import.unknownNames().at(row.row()).add ? kAddName : 1;
        // E.g. three selected names all to be added give 0, while a mix of add and leave out gives
        // -1, an empty box, and ends the loop.
        shown = row == selected.first() || shown == choice ? choice : -1;
        if (shown < 0)
            break;
    }
    // Blocks the box's signals while its index is set from the names.
    const QSignalBlocker quiet(m_nameChoice);
    m_nameChoice->setCurrentIndex(shown);
}

void frmImportScores::chooseForSelectedNames(int choice)
{
    const QModelIndexList selected = m_nameTable->selectionModel()->selectedRows();
    // With nothing selected, or no choice made, nothing changes.
    if (selected.isEmpty() || choice < 0)
        return;
    for (const QModelIndex& row : selected) {
        m_import.chooseToAdd(row.row(), choice == kAddName);
        m_names->item(row.row(), NameChoice)->setText(kNameChoices.at(choice));
    }
    // The rows model is told first, so the rows of those names update before the counts are
    // redone.
    m_rows->choicesChanged();
    showSummary();
}

void frmImportScores::showSummary()
{
    const ScoreImport::Counts counts = m_import.counts();
    const QString summary =
        QStringLiteral("%1 read: %2 valid, %3 with problems; %4 already in your records, %5 repeated in the file; "
                       "%6 not in your records. To import: %7.")
            .arg(counted(counts.rows, QStringLiteral("row"), QStringLiteral("rows")))
            .arg(counts.valid)
            .arg(counts.withProblems)
            .arg(counts.duplicatesOfBook)
            .arg(counts.repeatsInFile)
            .arg(counted(counts.unknownNames, QStringLiteral("name"), QStringLiteral("names")))
            .arg(scoresAndContestants(counts.toImport, counts.newContestants));
    m_summary->setText(summary);
    m_rowTable->setAccessibleDescription(summary);
    // Import is enabled only when at least one row would be imported.
    m_importButton->setEnabled(counts.toImport > 0);
}

void frmImportScores::showStep(bool matching)
{
    // true shows step 1 with Next; false shows step 2 with Back and Import; Exit is shown on both
    // steps.
    m_steps->setCurrentIndex(matching ? 0 : 1);
    m_back->setVisible(!matching);
    m_next->setVisible(matching);
    m_importButton->setVisible(!matching);
}

void frmImportScores::importRows()
{
    const ScoreImport::Counts counts = m_import.counts();
    const QString what = scoresAndContestants(counts.toImport, counts.newContestants);
    // The bar starts sized to the number of rows counted for import.
    QProgressDialog progress(QStringLiteral("Importing %1...").arg(what), QStringLiteral("Cancel"), 0,
                             static_cast<int>(counts.toImport), this);
    progress.setObjectName(QStringLiteral("dlgImportProgress"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    bool cancelled = false;
    const auto told = [&progress, &cancelled](qsizetype done, qsizetype total) {
        // Each report's total resets the maximum, so the bar follows the total that addRows
        // reports.
        progress.setMaximum(static_cast<int>(total));
        progress.setValue(static_cast<int>(done));
        QCoreApplication::processEvents();
        cancelled = progress.wasCanceled();
        return !cancelled;
    };
    // objRodeo is created if it is missing; with none, nothing is added and the failure message is
    // shown.
    if (!objRodeo)
        objRodeo = NewRodeo();
    const bool added = objRodeo && m_import.addRows(*objRodeo, told);
    progress.close();
    // A cancel is reported as a cancel, whatever addRows returned.
    if (cancelled) {
        FormMessages::information(this, QStringLiteral("The import was cancelled. No scores or contestants were "
                                                       "added. "));
        return;
    }
    if (!added) {
        FormMessages::error(this, QStringLiteral("None of the %1 were added. ").arg(what));
        return;
    }
    // The next file of the same header opens with this matching.
    QString done = QStringLiteral("%1 added. ").arg(what);
    // Failing to remember the matching does not undo the import; it only adds a note to the
    // message.
    if (!ScoreMatching::remember(*objRodeo, m_file, m_matching))
        done += QStringLiteral("The matching of the columns could not be kept for the next file. ");
    FormMessages::information(this, done);
    closeForm();
}
