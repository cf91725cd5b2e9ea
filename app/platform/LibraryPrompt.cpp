/*
 * Forwards each of the data library's prompts unchanged to MessageBox::show, through one
 * LibraryPrompt shared by the whole process.
 */
#include "LibraryPrompt.h"

#include "MessageBox.h"

UserPrompt::Answer LibraryPrompt::show(const QString& text, const QString& title, Icon icon, Buttons buttons,
                                       Answer defaultAnswer)
{
    return MessageBox::show(text, title, icon, buttons, defaultAnswer);
}

LibraryPrompt* LibraryPrompt::instance()
{
    static LibraryPrompt prompt;
    return &prompt;
}
