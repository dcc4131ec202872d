// "Abschnittsteuerung aktivieren": shows the sections of the survey (a section begins at every
// question with a heading), lets the user place the salutation, and returns the section string
// ("s;1;2;3"), the start string ("0;4;7;11") and the first question of each question's section.
// Made for one use; the caller sets the section list, the stored section string and the
// salutation, shows it (or not, to recompute the strings) and reads the strings after OK.
#pragma once
#include <QDialog>
#include <QStringList>

class QPushButton;
class QRadioButton;
class QTableWidget;

class TAbschnittDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAbschnittDlg(QWidget* parent = nullptr);

    // The section list (lines "<n>;<heading>;<first question>"). Reading it gives the table as
    // lines, the title and the salutation row included.
    void SetAbschnitttexte(const QStringList& liste);
    QStringList Abschnitttexte() const;
    // The stored section string: only its first character counts ("s", "p" or "f").
    void SetAbschnittStr(const QString& s);
    QString AbschnittStr() const;
    QString StartStr() const;
    // Per question the first question of its section; the question count is the open survey's
    // unless set.
    QString FragePosStr() const;
    void SetFrageAnzahl(int n) { frageAnzahl_ = n; }
    // The salutation: a text of at most two characters leaves only "permanent".
    void SetAnredeText(const QString& text);
    QString AnredeText() const { return anrede_; }
    // 1 separat, 2 permanent, 3 im 1. Frageabschnitt, 0 none selected.
    int AnredeAbschnitt() const;
    // The user asked to define further sections ("Weitere Abschnitte festlegen").
    bool AbschnitteBilden() const { return abschnitteBilden_; }

    QTableWidget* Grid;
    QRadioButton* SeparatRb;
    QRadioButton* PermanentRb;
    QRadioButton* ImAbschnittRb;
    QPushButton* OKBtn;
    QPushButton* WeitereBtn;
    QPushButton* CancelBtn;
    QPushButton* HilfeBtn;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void tabelleBauen();
    QString modus() const;
    QString spalte(int col) const;

    QStringList liste_;
    QString anrede_;
    bool abschnitteBilden_ = false;
    int frageAnzahl_ = -1;
};
