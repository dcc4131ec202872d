// Tminmaxdlg, "fehlerhafter Wert": asks again for a number that lies outside its allowed range.
// The caller sets the bounds and the typed text, shows it and reads the text afterwards. "&OK",
// Enter, Escape and the window's close box all close it only with a number within the bounds (a
// text that is no number is reported), so the caller always reads a value it asked for. Only
// crossed bounds, within which no number lies, let Escape and the close box leave it without an
// answer (the entry emptied, the result cancel). One dialog for every caller; the caller chooses
// the place.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class TNumEdit;

class Tminmaxdlg : public QDialog {
    Q_OBJECT
public:
    // Where the dialog opens: centred on the screen with its top edge 200 pixels down, or
    // centred on its owner window.
    enum class Platz { ObenMitte, UeberBesitzer };

    explicit Tminmaxdlg(QWidget* parent = nullptr);

    double Untergrenze = 0;
    double Obergrenze = 0;
    void SetPlatz(Platz platz) { platz_ = platz; }

    QLabel* GrenzLbl;
    TNumEdit* MinMaxEdit;
    QPushButton* OKBtn;

    // The entry as a number in the user's format; false when it is none.
    bool Wert(double* wert) const;
    // Closes with OK when the entry is a number within the bounds; reports a text that is no
    // number and keeps the dialog open otherwise.
    void OKBtnClick();
    // Escape and the close box: as OK; with crossed bounds the dialog is left without an answer.
    void reject() override;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void platzieren();
    Platz platz_ = Platz::ObenMitte;
};
