// TKopfFussDlg "Kopf/Fusszeile": the page header and footer texts with their placeholders
// ("&[page]", "&[file]", "&[folder]", "&[date]", "&[time]", "&[line]"), their fonts and the pages
// they appear on (0 "alle", 1 "nur erste", 2 "erste nicht"). A placeholder button switches its
// placeholder on and off in the memo last used; a font button chooses a font of 8 to 12 points.
#pragma once
#include <QDialog>
#include <QFont>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

class TKopfFussDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKopfFussDlg(QWidget* parent = nullptr);

    QPlainTextEdit* KopfMemo;
    QPlainTextEdit* FussMemo;
    QComboBox* Headerseitencombo;
    QComboBox* footerseitencombo;
    QPushButton* KopfFontBtn;
    QPushButton* FussFontBtn;
    QList<QPushButton*> PlatzhalterKnoepfe; // "Seite", "Datei", "Ordner", "Datum", "Zeit", "Linie"
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    QFont Headfont() const { return fheadfont; }
    void SetHeadfont(const QFont& f) { fheadfont = f; }
    QFont Footfont() const { return ffootfont; }
    void SetFootfont(const QFont& f) { ffootfont = f; }
    bool stilneu() const { return fStilneu; }
    void Setstilneu(bool v) { fStilneu = v; }
    int HeaderPages() const;
    void SetHeaderPages(int n);
    int FooterPages() const;
    void SetFooterPages(int n);
    // Texts with CR LF line breaks.
    void SetKopfText(const QString& text);
    QString KopfText() const;
    void SetFussText(const QString& text);
    QString FussText() const;

    // Switches the placeholder in the memo last used (the header memo at first).
    void MakroUmschalten(const QString& platzhalter);
    // The font dialog for the header (true) or the footer font.
    void FontBtnClick(bool kopf);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void memoAktiv(QPlainTextEdit* memo);
    QFont fheadfont, ffootfont;
    bool fStilneu = false;
    QPlainTextEdit* letzterMemo_ = nullptr;
};
