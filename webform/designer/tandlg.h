// The designer's TAN list dialog "Liste mit TANs erzeugen" (not the TAN generator program's wizard
// of the same name): shows all, free and used TANs of a survey, makes new TANs from the system's
// random source, reads TANs from a file, refreshes the lists from the data collection point and
// copies a list to the clipboard. It writes no TAN file except on the refresh from the DSP; its
// callers save what `Tans()` returns.
#pragma once
#include "common/settings/dspinfo.h"
#include "webform/core/tanerzeugung.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class TDSPConnect;

namespace Webform {

class TTanDlg : public QDialog {
    Q_OBJECT
public:
    // `befragung` is the survey's questions database (its folder, the TAN files of the refresh).
    TTanDlg(TDSPConnect& dsp, const QString& befragung, QWidget* parent = nullptr);

    // --- Properties ---
    // The TANs of the new list (struck-out rows and rows under two characters left out).
    QString Tans() const;
    void SetTans(const QString& text);
    void SetFreieTans(const QString& text);
    int TanAnzahl() const;
    void SetTanAnzahl(int anzahl);
    void SetSeite(int seite);
    TDspInfo DspInfoP() const { return fDSPinfoP; }
    void SetDspInfoP(const TDspInfo& info);

    QStringList tanlist;
    QStringList freietanlist;

    // --- Operations ---
    void NeueTansBilden();
    bool ErsetzenBestaetigen();
    void TanDateiEinlesen(const QString& datei);
    void TansVomDspHolen();
    // The row of the new list holding `tan` toggles its mark ("-" strikes it out).
    void TanUmschalten(const QString& tan);
    QVector<TTanZeile> NeueListe() const;

    // --- Handlers ---
    void TabBarChange(int index);
    void ErzeugenBtnClick();
    void EinlesenBtnClick();
    void KopierenBtnClick();
    void OKBtnClick();

    // --- Controls ---
    QTabBar* TabBar;
    QStackedWidget* Seiten;
    QTableWidget *AlleGrid, *FreiGrid, *VerbrauchtGrid, *NeuGrid;
    QPushButton *AktualisierenBtn1, *AktualisierenBtn2;
    QCheckBox *ZiffernChk, *GrossChk, *KleinChk, *SonderChk;
    QLineEdit* SonderEd;
    QPushButton *ErzeugenBtn, *EinlesenBtn;
    QRadioButton *KomplettRbn, *ErgaenzenRbn;
    QSpinBox *StellenEd, *AnzahlEd;
    QPushButton *OKBtn, *AbbrechenBtn, *KopierenBtn;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zeilenSetzen(QTableWidget* grid, const QStringList& tans);
    void neueListeSetzen(const QVector<TTanZeile>& zeilen);
    void faerben(QTableWidget* grid);
    QString ordner() const;

    TDSPConnect& dsp_;
    QString befragung_;
    TDspInfo fDSPinfoP;
    int fTanAnzahl = 10;
};

} // namespace Webform
