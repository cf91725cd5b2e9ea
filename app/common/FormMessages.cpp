/*
 * Wrappers over MessageBox::show. The three notices share okBox: one Ok button under the program
 * title. The questions map Yes to true, so test mode scripts and records them like any other box.
 */
#include "FormMessages.h"

#include "MessageBox.h"
#include "ProgramInfo.h"

namespace FormMessages {
namespace {
void okBox(QWidget* parent, const QString& text, MessageBox::Icon icon)
{
    MessageBox::show(text, ProgramInfo::title(), icon, MessageBox::Buttons::Ok, MessageBox::Answer::Ok, parent);
}
} // namespace

void error(QWidget* parent, const QString& text)
{
    okBox(parent, text, MessageBox::Icon::Error);
}

void warning(QWidget* parent, const QString& text)
{
    okBox(parent, text, MessageBox::Icon::Warning);
}

void information(QWidget* parent, const QString& text)
{
    okBox(parent, text, MessageBox::Icon::Information);
}

bool question(QWidget* parent, const QString& text, const QString& title, bool yesIsDefault)
{
    const MessageBox::Answer answer =
        MessageBox::show(text, title, MessageBox::Icon::Question, MessageBox::Buttons::YesNo,
                         yesIsDefault ? MessageBox::Answer::Yes : MessageBox::Answer::No, parent);
    return answer == MessageBox::Answer::Yes;
}

bool everythingCorrect(QWidget* parent)
{
    // Yes is the default, so Enter confirms, and an empty test script answers true.
    return question(parent, QStringLiteral("Is everything correct? "), ProgramInfo::title(), true);
}

bool successQuestion(QWidget* parent, const QString& done, const QString& another, const QString& title)
{
    // No is the default, so Enter does not start another round. The CR LF pair leaves one empty
    // line, which showDialog turns into plain line feeds.
    return question(parent, done + QStringLiteral("\r\n\r\n") + another, title, false);
}
} // namespace FormMessages
