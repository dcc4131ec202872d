// TSchieberDlg "Darstellung als Schieberegler einstellen": which number and scale questions the web
// form shows as sliders, whether a slider shows its value and its end texts, and those texts. One
// row per offered question; rows whose type entry carries a block ("s5-2") share their settings.
// Made for one use; the caller writes the lists (each item followed by ";"), shows it and reads
// the strings back after OK.
#pragma once
#include <QDialog>
#include <QStringList>

class QFrame;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TSchieberDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSchieberDlg(QWidget* parent = nullptr);

    enum { cNr, cTyp, cSchieber, cMinText, cMaxText, cWert, cLabel, cFrage };

    // Lists with one item per question, each followed by ";": they set the row count.
    void Setnummernstr(const QString& s);
    void SetTypListe(const QStringList& typen);
    void SetmmListe(const QStringList& texte);

    QString nummernstr() const;
    QString SlidersStr() const;
    void SetSlidersStr(const QString& s);
    QString minTextStr() const;
    void SetminTextStr(const QString& s);
    QString MaxTextStr() const;
    void SetMaxTextStr(const QString& s);
    QString WertanzeigenStr() const;
    void SetWertanzeigenStr(const QString& s);
    QString LabelanzeigenStr() const;
    void SetLabelanzeigenStr(const QString& s);
    // Per row "<number>;<minimum text>><maximum text>", joined by "´".
    QString beschriftungstext() const;

    int Zeilen() const;
    QString Zelle(int row, int col) const; // row from 1
    void SetZelle(int row, int col, const QString& text);

    // A click (mouse up) into a cell.
    void ZelleKlick(int row, int col);
    // The label panel's "Übernehmen": false (panel stays open with a hint) when a text holds a
    // separator character.
    bool PanelUebernehmen();
    void PanelSchliessen();

    QTableWidget* KGrid;
    QFrame* WahlenPnl;
    QLineEdit* MinEd;
    QLineEdit* MaxEd;
    QPushButton* PanelOKBtn;
    QPushButton* PanelCancelBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HilfeBtn;
    int aktEdRow = 0;
    QChar aktTyp;

private:
    void zeilenSetzen(const QString& liste);
    void spalteSetzen(int col, const QStringList& werte);
    void optionSetzen(int col, const QString& s, const QString& vorgabe);
    QString spalte(int col, const QString& leer) const;
    void gruppeAngleichen(int row);
    void zeileFaerben(int row);
};
