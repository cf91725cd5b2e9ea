#pragma once

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// Asks for an amount of money in a box of its own (a fine, a refund), the answer as typed; checking it is the
// caller's. Tests switch on the test mode: no dialog opens, each question is recorded, and answers come from a
// script (cancel when it is empty).
class MoneyPrompt {
public:
    struct Request {
        QString title;
        QString label;
        QString initialText;
    };

    // The text typed, or nothing when the user cancelled.
    static std::optional<QString> ask(QWidget* parent, const QString& title, const QString& label,
                                      const QString& initialText);

    // Test hook.
    static void setTestMode(bool enabled);
    static void setNextAnswers(const QList<std::optional<QString>>& answers);
    static const QList<Request>& requests();
};
