// "Farbwahl": the choice of a pastel colour from 35 swatches (light or dark) and seven own colours,
// which are kept in htmlcolors.pal in the survey's folder (a default copy lies in the program
// folder). The form stays above the other windows.
#pragma once
#include "main/eval/charts/pastellfarben.h"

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

    QVector<QFrame*> Swatches; // yel1 ... gra5: column by column, rows 1 to 5
    QVector<QFrame*> User;     // user1 ... user7
    QCheckBox* DunkelBtn;
    QPushButton* ZuruecksetzenBtn;
    QLabel* EigeneLbl;

    void SetPastellColor(quint32 farbe);
    void SetUserColors(bool ein);
    // "dunkel": rows 2 to 5 light or dark; own colours reloaded; the current swatch's colour taken.
    void DunkelUmschalten(bool dunkel);
    // Loads the own colours (copying the program folder's file first when the survey has none).
    void EigeneLaden();
    // Saves the own colours when the folder is set and exists.
    void EigeneSpeichern();
    // A new own colour for the bordered own swatch (user1 when none has the border).
    void EigeneFarbeSetzen(quint32 farbe);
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
};
