// "Farbwahl": the colour choice of the chart dialogs, the web form designer and the screen interview
// designer. 35 swatches in the light or dark pastel set or the saturated set, and seven own colours,
// which are kept in htmlcolors.pal in the survey's folder (a default copy lies in the program
// folder); a right click on an own colour picks a new one in the system's colour dialog. The form
// stays above the other windows.
#pragma once
#include "common/controls/pastellfarben.h"

#include <QColor>
#include <QDialog>
#include <QVector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

class TPastellForm : public QDialog {
    Q_OBJECT
public:
    explicit TPastellForm(QWidget* parent = nullptr);

    quint32 pastellColor = 0; // 00BBGGRR
    QFrame* AktuellesFeld = nullptr;
    QString Ordner;          // folder of htmlcolors.pal (with or without a trailing "/")
    QString ProgrammOrdner;  // folder of the default copy
    bool UserColors = true;
    bool satt = false;       // the saturated set is shown
    bool nurDunkel = false;  // only the dark pastel set is offered

    QVector<QFrame*> Swatches; // yel1 ... gra5: column by column, rows 1 to 5
    QVector<QFrame*> User;     // user1 ... user7
    QCheckBox* DunkelBtn;
    QPushButton* ZuruecksetzenBtn;
    QLabel* EigeneLbl;

    void SetPastellColor(quint32 farbe);
    // Shows or hides the own colours with "dunkel", "Zurücksetzen" and their label.
    void SetUserColors(bool ein);
    // True: the saturated set (no "dunkel"); false: the light pastel set with "dunkel".
    void SetSatt(bool ein);
    // Only the dark pastel set, without "dunkel".
    void SetNurDunkel(bool ein);
    // The caption.
    void SetHeader(const QString& text) { setWindowTitle(text); }
    // "dunkel": rows 2 to 5 light or dark; own colours reloaded; the current swatch's colour taken.
    void DunkelUmschalten(bool dunkel);
    // Loads the own colours (copying the program folder's file first when the survey has none).
    void EigeneLaden();
    // Saves the own colours when the folder is set and exists.
    void EigeneSpeichern();
    // A new own colour for `feld`, or, without one, for the bordered own swatch (user1 when none
    // has the border); then saved.
    void EigeneFarbeSetzen(quint32 farbe, QFrame* feld = nullptr);
    // "Zurücksetzen": the program folder's file over the survey's one, then reloaded.
    void EigeneZuruecksetzen();
    // The swatch's colour (a swatch of this form).
    static quint32 FeldFarbe(const QFrame* feld);
    QString Datei() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Faerben(QFrame* feld, quint32 farbe);
    // Colours the swatches with `satz`, reloads the own colours and keeps the marked place chosen.
    void SatzZeigen(TPastellSatz satz);
    void KnoepfeZeigen();
};
