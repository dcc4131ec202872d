// TKopierenDlg, "Befragungsdateien kopieren": the user picks the survey, the parts to copy (six
// groups and a checklist of file kinds and subfolders the survey's folder offers) and on the second
// page the target place and the new survey name; "START" copies. Hints for each group come from
// the file "copyinfos.txt" beside the program.
#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TTextFolie;

class TKopierenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKopierenDlg(QWidget* parent = nullptr);
    ~TKopierenDlg() override;

    // A text with "?" names a folder to choose in: the source becomes that folder's "*.qdf" pattern.
    // Any other text is the survey to copy, and the target is proposed from it.
    void SetQuelle(const QString& text);
    // Target folder := the folder above the survey's folder, name := the survey's name + "_neu".
    void ZielVorschlagen(const QString& datei);
    QString GetQuelle() const;
    // The copy's questions database when it was copied, else empty.
    QString GetZielDatei() const;
    // A questions database was copied.
    bool Kopiert() const { return kopiert_; }
    // The source was given as a folder to choose in.
    bool Waehlen() const { return waehlen_; }

    // The checklist follows the source's folder: one entry per offered candidate, all unticked.
    void DateiListeFuellen();
    // Ticks or clears the offered entries of `muster`.
    void MusterMarkieren(const QStringList& muster, bool angekreuzt);
    // The checklist shows exactly when the source is an existing file; the page "Ziel" is open
    // exactly when an entry is ticked. True when one is.
    bool AuswahlPruefen();
    // The entries ticked, in list order.
    QStringList Auswahl() const;
    // The group button `gruppe` (1 to 6) changed its state: its entries follow it.
    void GruppenBtnClick(int gruppe);
    void AlleBtnClick();
    void KeineBtnClick();
    // "&Weiter" goes to the page "Ziel"; "&Fertig" asks and copies.
    void OKBtnClick();
    // Copies; the dialog closes with OK unless the copy was refused.
    void StartBtnClick();
    void QuellWahlBtnClick();
    void ZielWahlBtnClick();
    void HinweiseZeigen(int tag);

    QTabWidget* PageControl1;
    QWidget *TabUmfang, *TabZiel;
    QLineEdit* QuellEd;
    QPushButton* QuellWahlBtn;
    QToolButton *FragebogenBtn, *AntwortenBtn, *InternetBtn, *TANBtn, *TeilnehmerBtn, *ScanBtn;
    QToolButton *AlleBtn, *KeineBtn;
    QWidget* ListPnl;
    QListWidget* FilesChkLbx;
    TTextFolie *Textfolie1, *Textfolie2, *Textfolie3;
    QLabel* QuellLbl;
    QLineEdit *ZielEd, *NameEd;
    QPushButton* ZielWahlBtn;
    QLabel* ZielPfadLbl;
    QPushButton* StartBtn;
    QPushButton *OKBtn, *CancelBtn, *HelpBtn;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* gruppenKnopf(int gruppe) const;
    void seiteGewechselt(int index);
    void zielAnzeigen();
    bool kopieren();

    QStringList angeboten_;
    bool kopiert_ = false;
    bool waehlen_ = false;
    QString hinweise_;
    QString zielDatei_;
};
