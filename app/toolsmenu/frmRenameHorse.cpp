/*
 * Lets the user pick one horse from the record book's horse list and give it a new name, merging
 * it into another horse when the typed name matches that horse. The constructor loads the names
 * once into m_horseNames and fills the combo box in the same order, so a combo index is also an
 * index into that list. exec refuses to open when the list is empty. save checks the choice and
 * the name, asks for confirmation with the number of scores affected, then passes every spelling
 * of the horse to objRodeo->RenameHorse and closes the dialog only when that call succeeds.
 */
#include "frmRenameHorse.h"

#include "BuddyLabel.h"
#include "MessageBox.h"
#include "ModGlobal.h"
#include "ProgramInfo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// As long as the scores' Horse field takes.
constexpr int kLongestName = 35;
} // namespace

frmRenameHorse::frmRenameHorse(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRenameHorse"));
    setWindowTitle(QStringLiteral("Rename Horse"));
    setModal(true);

    // When objRodeo is null, HorseName::of is given nullptr instead of a loaded set of horses.
    m_horseNames = HorseName::of(objRodeo ? objRodeo->LoadHorses() : nullptr);
    m_horses = new QComboBox(this);
    m_horses->setObjectName(QStringLiteral("cboHorse"));
    // Items are added in list order, so combo index n names m_horseNames[n]; save depends on this
    // to look up the chosen horse.
    for (const HorseName& horse : std::as_const(m_horseNames))
        m_horses->addItem(horse.name);
    m_newName = new QLineEdit(this);
    m_newName->setObjectName(QStringLiteral("txtNewName"));
    // The cap keeps a typed name within the length the scores' Horse field holds.
    m_newName->setMaxLength(kLongestName);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(BuddyLabel::make(QStringLiteral("&Horse:"), m_horses, this), 0, 0);
    grid->addWidget(m_horses, 0, 1);
    grid->addWidget(BuddyLabel::make(QStringLiteral("&New name:"), m_newName, this), 1, 0);
    grid->addWidget(m_newName, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(ok, &QPushButton::clicked, this, &frmRenameHorse::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int frmRenameHorse::exec()
{
    // The warning is owned by the parent because this dialog is never shown here; the caller gets
    // Rejected, as if the user had cancelled.
    if (m_horseNames.isEmpty()) {
        MessageBox::show(QStringLiteral("No Horse Records Were Found! "), ProgramInfo::title(),
                         MessageBox::Icon::Warning, MessageBox::Buttons::Ok, MessageBox::Answer::Ok, parentWidget());
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

bool frmRenameHorse::fail(const QString& message, QWidget* focus)
{
    MessageBox::show(message, ProgramInfo::title(), MessageBox::Icon::Warning, MessageBox::Buttons::Ok,
                     MessageBox::Answer::Ok, this);
    // Focus goes to the field at fault so the user can correct it straight away; every caller here
    // ignores the false return.
    focus->setFocus();
    return false;
}

void frmRenameHorse::save()
{
    const qsizetype chosen = m_horses->currentIndex();
    // currentIndex is -1 when the combo has no selection; the upper bound also catches a combo and
    // list that are out of step.
    if (chosen < 0 || chosen >= m_horseNames.size()) {
        fail(QStringLiteral("Select a horse! "), m_horses);
        return;
    }
    // Trimming makes a name of only spaces count as empty.
    const QString name = m_newName->text().trimmed();
    if (name.isEmpty()) {
        fail(QStringLiteral("Enter the horse's new name! "), m_newName);
        return;
    }
    const HorseName& horse = m_horseNames.at(chosen);
    // Another horse of that name: the two become one, under that horse's name.
    const qsizetype other = HorseName::find(m_horseNames, name);
    // A match on the chosen horse itself is a plain rename, not a merge.
    const bool merging = other >= 0 && other != chosen;
    // When merging, the other horse's stored spelling is used rather than the typed text, so both
    // horses end up under exactly one existing name.
    const QString newName = merging ? m_horseNames.at(other).name : name;
    const int changing = horse.runsChangedBy(newName);
    if (changing == 0) {
        fail(QStringLiteral("The horse already has that name! "), m_newName);
        return;
    }
    const QString question = merging
                                 ? QStringLiteral("Merge the horse \"%1\" into \"%2\"? %3 score(s) will be changed. ")
                                       .arg(horse.name, newName)
                                       .arg(changing)
                                 : QStringLiteral("Rename the horse \"%1\" to \"%2\"? %3 score(s) will be changed. ")
                                       .arg(horse.name, newName)
                                       .arg(changing);
    // No is the default answer; any answer but Yes leaves the dialog open and the book unchanged.
    if (MessageBox::show(question, ProgramInfo::title(), MessageBox::Icon::Question, MessageBox::Buttons::YesNo,
                         MessageBox::Answer::No, this) != MessageBox::Answer::Yes)
        return;
    // If the rename fails, the dialog stays open and no message is shown here.
    if (!objRodeo || !objRodeo->RenameHorse(horse.spellings, newName))
        return;
    accept();
}
