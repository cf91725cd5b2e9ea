#pragma once

#include <QDialog>

// The About box: product name, version, the About text and a button to the maker's web page. Shown modally,
// owned by the main window, loaded afresh every time.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    static const char* const kWebPage;

    explicit frmAbout(QWidget* parent = nullptr);

    // Fills the box from the application folder. Stops at the first step that fails and answers false; the box
    // is then not to be shown. A missing About text only leaves the text empty.
    bool load();

protected:
    void showEvent(QShowEvent* event) override;
};
