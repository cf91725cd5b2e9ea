#pragma once

#include "UserPrompt.h"

// Shows the data library's boxes through the program's message box service.
class LibraryPrompt : public UserPrompt {
public:
    Answer show(const QString& text, const QString& title, Icon icon, Buttons buttons, Answer defaultAnswer) override;

    static LibraryPrompt* instance();
};
