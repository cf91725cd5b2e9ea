#include "RecordListForm.h"

#include "BuddyLabel.h"
#include "BusyCursor.h"
#include "FormMessages.h"
#include "ModGlobal.h"
#include "RecordFilterModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

RecordListForm::RecordListForm(const QString& formTitle, const QString& heading, ListSpec spec, QWidget* parent)
    : RecordForm(formTitle, heading, parent), m_spec(std::move(spec)),
      m_model(new RecordListModel(m_spec.columns, this)),
      m_list(new RecordListView(m_model, m_spec.loadKeys, m_spec.columnWidth, this, m_spec.sorting)),
      m_filter(new QLineEdit(this)), m_lblID(new QLabel(this))
{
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
    m_lblID->setObjectName(QStringLiteral("lblID"));
    m_lblID->setVisible(false);
    connect(m_list, &RecordListView::loadRequested, this, &RecordListForm::loadSelectedRow);
}

QString RecordListForm::loadedID() const
{
    return m_lblID->text();
}

void RecordListForm::fillList()
{
    BusyCursor busy;
    if (m_spec.validateKind != 0 && !RecordsExist(m_spec.validateKind)) {
        // Rows of records that are gone must not stay selectable.
        m_model->clear();
        busy.restore();
        FormMessages::warning(this, m_spec.noRecordsMessage);
        return;
    }
    m_model->clear();
    rsData = objRodeo ? (objRodeo.get()->*m_spec.load)() : nullptr;
    // The list takes the rows over instead of copying them; rsData is left empty, as after every read.
    RecordSetPtr rows = std::move(rsData);
    CloseRecordset();
    m_model->setRecords(std::move(rows));
}

void RecordListForm::loadSelectedRow()
{
    const int row = m_list->selectedRow();
    if (row < 0)
        return;
    BusyCursor busy;
    m_lblID->setText(m_model->key(row));
    loadRow(row);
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
