#pragma once

#include "UserPrompt.h"

#include <QList>
#include <QString>

class QWidget;

// Every message box of the program goes through here. Tests switch on the test mode: no dialog opens, each
// box is recorded, and answers come from a script (or the box's default when the script is empty).
class MessageBox {
public:
    using Icon = UserPrompt::Icon;
    using Buttons = UserPrompt::Buttons;
    using Answer = UserPrompt::Answer;

    struct Record {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
        Answer defaultAnswer;
    };

    static Answer show(const QString& text, const QString& title, Icon icon, Buttons buttons = Buttons::Ok,
                       Answer defaultAnswer = Answer::Ok, QWidget* parent = nullptr);

    // Test hook.
    static void setTestMode(bool enabled);
    static bool testMode();
    static void setNextAnswers(const QList<Answer>& answers);
    static void setNextAnswer(Answer answer) { setNextAnswers({answer}); }
    static const QList<Record>& records();
    static void clearRecords();

private:
    static Answer showDialog(const QString& text, const QString& title, Icon icon, Buttons buttons,
                             Answer defaultAnswer, QWidget* parent);
};
