/*
 * Builds the modal owner-information dialog, centres it on its screen when shown, and turns every
 * rejection into a question about ending the program. Saving trims and checks the owner fields,
 * appends the full name and two empty texts, and passes them to AddConfig. Only a successful save
 * accepts the dialog; a failed save leaves it open with an error.
 */
#include "frmAddConfig.h"

#include "FormMessages.h"
#include "ModGlobal.h"
#include "RecordFields.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

// CustomizeWindowHint drops the default title-bar buttons, so only the title, system menu and
// close button listed here appear.
frmAddConfig::frmAddConfig(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_frame(this, QStringLiteral("   Owner Information"), QStringLiteral("Owner Information"))
{
    setObjectName(QStringLiteral("frmAddConfig"));
    setModal(true);
    objRodeo = NewRodeo();

    FieldTable& fields = m_frame.addFields(RecordFields::owner());
    QPushButton* save = m_frame.addButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    QPushButton* clear = m_frame.addButton(QStringLiteral("cmdClear"), QStringLiteral("&Clear"));
    QPushButton* exit = m_frame.addButton(QStringLiteral("cmdExit"), QStringLiteral("e&Xit"));
    m_frame.finish({}, {save, clear, exit}, save, EnterNavigator::Selection::KeepCursor);

    connect(save, &QPushButton::clicked, this, &frmAddConfig::save);
    connect(clear, &QPushButton::clicked, this, &frmAddConfig::clearForm);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    fields.box(0)->setFocus();
}

void frmAddConfig::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // screen() can be null, and the dialog then keeps its position. Otherwise its own centre is
    // moved onto the centre of the available area: an area centred at (960,520) and a rect centred
    // at (200,150) give the position (760,370).
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmAddConfig::reject()
{
    const bool leave =
        FormMessages::question(this,
                               QStringLiteral("This form must be completed before Spurvane can continue! \r\n\r\n"
                                              "Do you want to exit the Spurvane program now? "),
                               QStringLiteral("Continue or Exit"), false);
    // Answering no returns without hiding, so the dialog stays up and modal until it is saved.
    if (!leave)
        return;
    ShutDown();
    // Only reached when ShutDown does not end the process (tests): the dialog still goes away.
    QDialog::reject();
}

void frmAddConfig::clearForm()
{
    // Empties every owner box and puts focus back on the first one.
    m_frame.fields().clear();
    m_frame.fields().box(0)->setFocus();
}

void frmAddConfig::save()
{
    if (!FormMessages::everythingCorrect(this))
        return;
    TrimTextBoxes(this);
    FieldTable& fields = m_frame.fields();
    if (!fields.checkRequired(this))
        return;

    QStringList strText = fields.storedTexts();
    // After the boxes come the full name, then two empty texts filling the places AddConfig takes
    // after it.
    strText << RecordFields::displayName(strText) << QString() << QString();
    const bool saved = objRodeo && objRodeo->AddConfig(strText);
    if (!saved) {
        FormMessages::error(this, QStringLiteral("Owner information was not saved! "));
        return;
    }
    // The information box is shown while the dialog is still up, before accept hides it.
    FormMessages::information(this, QStringLiteral("Owner information is saved! "));
    // Hiding ends the modal run; accept() hides without a close event, so the close question stays away.
    accept();
}
