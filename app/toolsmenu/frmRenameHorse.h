#pragma once

#include "HorseNames.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

// Utilities > Rename Horse: gives every spelling of a horse one new name across all scores, in one transaction.
// A name that is another horse's merges the two.
class frmRenameHorse : public QDialog {
    Q_OBJECT
public:
    explicit frmRenameHorse(QWidget* parent = nullptr);

    QComboBox* horses() const { return m_horses; }
    QLineEdit* newName() const { return m_newName; }
    const QList<HorseName>& horseNames() const { return m_horseNames; }

    // The checks, the question naming how many scores change, then the rename; closes when it was done.
    void save();
    // A book without horses gets the older windows' answer and no dialog.
    int exec() override;

private:
    bool fail(const QString& message, QWidget* focus);

    QList<HorseName> m_horseNames;
    QComboBox* m_horses;
    QLineEdit* m_newName;
};
