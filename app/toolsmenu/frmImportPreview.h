#pragma once

#include "CsvImport.h"
#include "RecordForm.h"

class QLabel;
class QPushButton;
class ImportRowsModel;
class QTableView;

// Shows the rows read from a spreadsheet file, each with its problems, and adds the valid ones in one go.
class frmImportPreview : public RecordForm {
    Q_OBJECT
public:
    frmImportPreview(CsvImport import, const QString& fileName, QWidget* parent = nullptr);

private:
    void fillTable();
    void addValidRows();

    CsvImport m_import;
    QLabel* m_summary;
    ImportRowsModel* m_rows;
    QTableView* m_table;
    QPushButton* m_add;
};
