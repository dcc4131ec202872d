// TwichtAnzeige, "Fortschritt der Gewichtung": the progress window of the weighting, shown without
// waiting while the weighting wizard works: two bars (all of it, the present step) and the labels
// the wizard writes. "&Abbrechen" sets the survey module's weighting abort flag and closes it; the
// weighting stops at its next look at the flag.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class TBalken;
class TTableForm;

class TwichtAnzeige : public QDialog {
    Q_OBJECT
public:
    // Works on `tf` (the program's TableForm when null).
    explicit TwichtAnzeige(QWidget* parent = nullptr, TTableForm* tf = nullptr);

    TBalken* GesamtAnz;
    TBalken* DetailAnz;
    QLabel* FertigLbl;   // after "fertig:"
    QLabel* VersucheLbl; // after "Versuche:"
    QLabel* Label3;      // after "bearbeite:"
    QPushButton* AbbrechenBtn;

    void AbbrechenBtnClick();

private:
    TTableForm* tf_;
};
