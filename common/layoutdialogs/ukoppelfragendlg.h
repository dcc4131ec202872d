// TKoppelFragenDlg "Fragen zu Blöcken zusammenfassen (blocken)": a grid of all questions in which
// the user forms blocks of neighbouring questions of the same type code (clicks into the "Block"
// column; a right click or "Neuer Frageblock" starts a block) and types a width per question. It
// works on "|"-separated lists that the caller builds and reads back (see TKoppelRaster); it
// touches no database itself.
#pragma once
#include "common/layoutdialogs/koppelraster.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class TKoppelModell;
class TLimitedEdit;

class TKoppelFragenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKoppelFragenDlg(QWidget* parent = nullptr);
    ~TKoppelFragenDlg() override;

    QPushButton* NeuerBlockBtn; // "Neuer Frageblock"
    QLabel* HinweisLbl;
    TLimitedEdit* FrageBreitenEd;
    QCheckBox* ItemsbreitenChk;
    QTableView* kGrid;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HilfeBtn;

    // The blockable type letters; set before the lists.
    void SetKoppelTypen(const QString& buchstaben);
    // The lists, written in the order FragStr, TypStr, KoppelStr, spbrstr.
    void SetFragStr(const QString& liste);
    QString FragStr() const { return raster_.FragStr(); }
    void SetTypStr(const QString& liste);
    QString TypStr() const { return raster_.TypStr(); }
    void SetKoppelStr(const QString& liste);
    QString KoppelStr() const { return raster_.KoppelStr(); }
    void Setspbrstr(const QString& liste);
    QString spbrstr() const { return raster_.spbrstr(); }
    int FrSpaltenbreite() const;
    void SetFrSpaltenbreite(int wert);
    bool FrSpalte() const;
    void SetFrSpalte(bool wert);
    void SetMaxFrSpalte(int wert);

    const TKoppelRaster& Raster() const { return raster_; }
    // A mouse button released over cell (row from 1, column); `rechts` for the right button.
    void ZelleKlick(int row, int spalte, bool rechts = false);
    // A width typed into row `row`; refused with a message unless a whole number of 0 to 2000.
    bool BreiteEingeben(int row, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aktualisieren();
    TKoppelRaster raster_;
    TKoppelModell* modell_;
};
