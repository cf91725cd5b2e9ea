#pragma once

#include <QString>

// How the library's own message boxes reach the user: the program supplies an implementation. Without one,
// boxes are not shown and questions answer No.
class UserPrompt {
public:
    enum class Icon { Error, Warning, Question, Information };
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No };

    virtual ~UserPrompt() = default;
    virtual Answer show(const QString& text, const QString& title, Icon icon, Buttons buttons,
                        Answer defaultAnswer) = 0;
};
