#pragma once

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// Asks for a password in a masked box. Tests switch on the test mode: no dialog opens, each question is recorded
// (never an answer), and answers come from a script (cancel when it is empty).
class PasswordPrompt {
public:
    struct Request {
        QString title;
        QString label;
    };

    // The password typed, or nothing when the user cancelled.
    static std::optional<QString> ask(QWidget* parent, const QString& title, const QString& label);

    // Test hook.
    static void setTestMode(bool enabled);
    static void setNextAnswers(const QList<std::optional<QString>>& answers);
    static const QList<Request>& requests();
};
