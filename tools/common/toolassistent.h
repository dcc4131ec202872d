// The tools' wizards on the satellites' wizard frame (common/controls/assistentrahmen.h): the
// decoration strip with the tool's title and its version line, the header with the page's title
// and counter, the pages, and the buttons "Zurück", "Weiter", "Fertig", "Abbrechen" (no help
// button). Each wizard fills the pages and names their steps in the frame's stepping.
#pragma once
#include "common/controls/assistentrahmen.h"

#include <QDialog>
#include <QString>

#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

class TToolAssistent : public QDialog {
    Q_OBJECT
public:
    // `bild` names a picture of the suite's set; `dekoText` stands on the decoration strip.
    TToolAssistent(const QString& caption, const QString& dekoText, const QString& bild, QWidget* parent = nullptr);

    QLabel* DekoLbl;
    QLabel* VerLbl; // the version line below the strip's text
    QLabel* HeaderPnl;
    QLabel* SeitenPnl;
    QStackedWidget* Notebook1;
    QPushButton* backbtn;
    QPushButton* nextBtn;
    QPushButton* fertigbtn;
    QPushButton* cancelbtn;

    // Adds a page with its leading text (may be empty) and returns the layout below it.
    QVBoxLayout* SeiteAnlegen(const QString& einleitung);
    // Header title and the counter text (already formatted by the wizard).
    void KopfSetzen(const QString& titel, const QString& zaehler);
    // The one stepping of the pages over the button row; Zurück, Weiter and Fertig go through it.
    TAssistentSchritte& Schritte() { return *schritte_; }
    const TAssistentSchritte& Schritte() const { return *schritte_; }
    void nextBtnClick();
    void backbtnClick();
    void fertigbtnClick();

private:
    std::unique_ptr<TAssistentSchritte> schritte_;
};
