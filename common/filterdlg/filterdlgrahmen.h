// The frame the filter dialogs of one question share: a small borderless tool window that stays on
// top and on the screen, a scroll box for the choices, a bar with "&Löschen" and a bar with "&OK"
// and "&Abbrechen". The raw-data list and the evaluation window both use the dialogs; where the two
// differ (sizes, a caption, the help button) the caller's style decides.
#pragma once
#include <QDialog>

class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// Who opens the dialog.
enum class TFilterDlgStil {
    Urliste,    // the raw-data list's overall filter form
    Auswertung, // the evaluation window's filter page (with a help button)
};

class TFilterDlgRahmen : public QDialog {
    Q_OBJECT
public:
    TFilterDlgRahmen(TFilterDlgStil stil, const QString& hinweis, QWidget* parent = nullptr);

    TFilterDlgStil Stil() const { return stil_; }

    QScrollArea* ScrollBox1;
    QWidget* Inhalt; // the generated choices go here
    QVBoxLayout* InhaltLayout;
    QPushButton* LoeschenBtn;
    QPushButton* OKBtn;
    QPushButton* AbbrechenBtn;
    QPushButton* HilfeBtn; // only in the evaluation's style

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Removes the generated choices.
    void InhaltLeeren();
    // Moves the dialog back onto the screen when its bottom or right edge lies beyond it.
    void AufBildschirmHalten();

private:
    TFilterDlgStil stil_;
};
