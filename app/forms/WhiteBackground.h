#pragma once

#include <QObject>

class QWidget;

// Paints a form's background white. A white palette would do the same, but the style keeps the controls it has
// drawn by their palette, and every child of a form with a palette of its own resolves one of its own too: each
// form opened would add to that store until it is full.
class WhiteBackground : public QObject {
    Q_OBJECT
public:
    explicit WhiteBackground(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};
