// The question option dialogs of the web form designers: drop-down lists, read-only and hidden
// free-text fields, answer checks, the captions of the TAN fields and the column widths of coupled
// blocks. Each dialog is made for one
// use; the caller sets the type entries, then the question texts, then the option strings, shows it
// and reads the option strings back after OK. The dialogs store nothing themselves.
#pragma once
#include "common/layoutdialogs/frageoptionsraster.h"

#include <QDialog>
#include <QStringList>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TLimitedEdit;

// A grid with one row per question: the columns "Nr", "Typ", the option columns and "Frage".
// Row k (from 1) stands for question k.
class TFrageOptionenDlg : public QDialog {
    Q_OBJECT
public:
    QTableWidget* KGrid;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HilfeBtn;

    // The type entries ("a5", "w3", ...): as many rows as entries; rows a dialog does not offer
    // are hidden and get the option columns' defaults. An empty list changes nothing.
    void SetTypListe(const QStringList& typen);
    // The question texts; numbers the rows.
    void SetmmListe(const QStringList& texte);
    void SetNrListe(const QStringList& nummern);

    int Zeilen() const;
    QString Zelle(int row, int col) const; // row from 1
    void SetZelle(int row, int col, const QString& text);
    QString Typ(int row) const;
    bool ZeileSichtbar(int row) const;

    // A click (mouse up) into a cell.
    virtual void ZelleKlick(int row, int col);

protected:
    struct TSpalte {
        QString titel;
        int breite;
        QString vorgabe;
    };
    // `optionen`: the option columns (from column 2 on); `angeboten`: the type letters whose rows
    // are shown (empty: all).
    TFrageOptionenDlg(QWidget* parent, const QString& titel, int typBreite, const QList<TSpalte>& optionen,
                      int frageBreite, const QString& angeboten, int hilfe);

    QString spalte(int col) const;
    void setSpalte(int col, const QString& optionen);
    void umschalten(int row, int col);
    void zeileFaerben(int row);
    int frageSpalte() const { return 2 + int(optionen_.size()); }

    QList<TSpalte> optionen_;
    QString angeboten_;
};

// "Fragen festlegen, die als Drop-Down-Liste erscheinen sollen": single-choice questions only.
class TDropDownDlg : public TFrageOptionenDlg {
    Q_OBJECT
public:
    explicit TDropDownDlg(QWidget* parent = nullptr);
    QString dropdownStr() const;
    // Rows whose type is neither a, f nor m get "-".
    void SetdropdownStr(const QString& s);
};

// "Fragen mit Schreibschutz festlegen": free-text questions (f, F) only.
class TReadOnlyDlg : public TFrageOptionenDlg {
    Q_OBJECT
public:
    explicit TReadOnlyDlg(QWidget* parent = nullptr);
    QString ReadOnlyStr() const;
    void SetReadOnlyStr(const QString& s); // rows other than f and F get "-"
    QString HiddenStr() const;
    void SetHiddenStr(const QString& s);
};

// "Formularprüfungen für die Fragen festlegen": minimum, maximum and mandatory per question, with
// the count panel for multiple choice, numbers and free texts.
class TFormularChecksDlg : public TFrageOptionenDlg {
    Q_OBJECT
public:
    explicit TFormularChecksDlg(QWidget* parent = nullptr);

    QString minStr() const;
    void SetminStr(const QString& s);
    QString MaxStr() const;
    void SetMaxStr(const QString& s);
    QString ZwangStr() const;
    void SetZwangStr(const QString& s);

    void ZelleKlick(int row, int col) override;
    // The count panel's "Übernehmen": its values into the row it was opened for.
    void PanelUebernehmen();
    void PanelSchliessen();

    QFrame* WahlenPnl;
    QLabel* PanelTitel;
    TLimitedEdit* MinEd;
    TLimitedEdit* MaxEd;
    QPushButton* PanelOKBtn;
    QPushButton* PanelCancelBtn;
    int aktEdRow = 0;
    QChar aktTyp;

private:
    TPruefZeile zeile(int row) const;
    void setZeile(int row, const TPruefZeile& z);
};

// "Beschriftungen ändern": the captions of the TAN field, its unit and the TAN repetition.
class TSonstigeTextDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSonstigeTextDlg(QWidget* parent = nullptr);
    // Three lines joined by CR LF; an edit without a line keeps its text.
    QString Texte() const;
    void SetTexte(const QString& texte);

    QLineEdit* TanCaptionEd;
    QLineEdit* TanEinheitEd;
    QLineEdit* TanWdhEd;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

// "Breite der Spalten festlegen": the column width of each question of coupled blocks. Both lists
// hold one item per question joined by "|": `gstr` the block number ("0" none, shown empty), `bstr`
// the width. A click into "Breite" opens a number editor over the cell; leaving it writes the cell.
class TKoppelSpaltenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKoppelSpaltenDlg(QWidget* parent = nullptr);

    void Setgstr(const QString& s);
    QString gstr() const { return fgstr; }
    // Sets the row count to its items and fills the table.
    void Setbstr(const QString& s);
    QString bstr() const;

    // A click into a cell (row from 1).
    void ZelleKlick(int row, int col);
    // The editor's text into its cell; the editor hides.
    void EditorVerlassen();

    QTableWidget* KGrid;
    TLimitedEdit* BreitenEd;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    int aktCol = 0, aktRow = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void fuellen();
    QString fgstr, fbstr;
};
