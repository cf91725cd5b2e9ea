#pragma once

#include "RecordForm.h"
#include "ScoreFile.h"
#include "ScoreImport.h"
#include "ScoreImportBook.h"
#include "ScoreMatching.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class ScoreImportRowsModel;

// Tools > Import Scores: a spreadsheet file of scores in two steps. First which score field each column fills, with
// the date order, decimal mark and header row; then every row as it will be read, with its problems, its duplicate
// mark and Import choice, and the names the book lacks, each to be added or left out. Import adds the rows chosen,
// with the new contestants, in one transaction, and the matching is remembered for the next file of the same header.
class frmImportScores : public RecordForm {
    Q_OBJECT
public:
    frmImportScores(ScoreFile file, const ScoreMatching& matching, ScoreImportBook book, const QString& fileName,
                    QWidget* parent = nullptr);

    const ScoreImport& import() const { return m_import; }
    // The step shown: the matching (true) or the preview.
    bool showsMatching() const;

private:
    QWidget* makeMatchingStep(const QString& fileName);
    QWidget* makePreviewStep();
    void addColumnRows();
    // The column's heading and sample values, as the header check box says the file's rows begin.
    void showColumnTexts();
    void showMatching();
    // The matching the step's controls hold.
    ScoreMatching chosenMatching() const;
    bool matchingIsUsable(const ScoreMatching& matching);
    void next();
    void back();
    void fillNames();
    void showNameChoice();
    void chooseForSelectedNames(int choice);
    void showSummary();
    void importRows();
    void showStep(bool matching);

    ScoreFile m_file;
    ScoreMatching m_matching;
    ScoreImportBook m_book;
    ScoreImport m_import;

    QStackedWidget* m_steps;
    // The matching step.
    QCheckBox* m_header;
    QComboBox* m_dateOrder;
    QComboBox* m_decimalMark;
    QGridLayout* m_columnGrid;
    QList<QLabel*> m_columnNames;
    QList<QLabel*> m_firstValues;
    QList<QLabel*> m_secondValues;
    QList<QComboBox*> m_fields;
    // The preview step.
    QLabel* m_summary;
    ScoreImportRowsModel* m_rows;
    QTableView* m_rowTable;
    QLabel* m_namesLabel;
    QStandardItemModel* m_names;
    QTableView* m_nameTable;
    QLabel* m_nameChoiceLabel;
    QComboBox* m_nameChoice;

    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_importButton;
    QPushButton* m_exit;
};
