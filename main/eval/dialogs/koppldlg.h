// TKoppelDlg, "Kopplungen festlegen": the choice of the questions that form a coupling of the
// evaluation or the members of a computed variable. One grid row per question with its mark
// ("X" chosen, " " choosable, "-" blocked), its text and its type text (type letter and width,
// e.g. "a5"). Only questions of the type of the first choice can join, among the allowed letters;
// in combination mode any choice question of the same letter can join while the widths of all
// chosen rows stay within 32.
#pragma once
#include "platform/ui/helptopic.h"
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class THeaderPanel;

class TKoppelDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKoppelDlg(QWidget* parent = nullptr);

    // The allowed type letters: those letters of `letters` that are in "awsmf".
    void SetErlaubteTypen(const QString& letters);
    // Type texts and question texts, one per question (row r = question r); an empty list changes
    // nothing.
    void SetTypen(const QStringList& typen);
    void SetMerkmale(const QStringList& merkmale);
    // The number or letter of the new coupling.
    void SetNummer(int nummer);
    void SetNummer(QChar zeichen);
    void SetBezeichnung(const QString& name);
    QString GetBezeichnung() const;
    // The chosen rows as ";"-joined numbers in the order they were chosen; setting it recomputes
    // every mark.
    void SetAuswahl(const QString& auswahl);
    QString GetAuswahl() const { return auswahl_; }

    // Becomes the window caption and the heading when shown.
    QString Caption;
    // Combined-variable mode (with the width limit of 32).
    bool Kombination = false;
    int HelpContext = HilfeThema(40);

    // The mark of row r (from 1): "X", " " or "-".
    QString Marke(int row) const;
    int Zeilen() const { return typen_.size(); }
    // A click on row r (from 1): a chosen row leaves the choice, a choosable one joins it.
    void ZeileKlicken(int row);

    THeaderPanel* KopfPnl;
    QTableWidget* KGrid;
    QLabel* NrLbl;
    QLineEdit* Koppeled;
    QLabel* KoppelLbl;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    QPushButton* LoeschenBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum Mark { Gewaehlt, Waehlbar, Gesperrt };
    void zeilenAnpassen(int n);
    void breitenGrenze();
    void zeichnen();
    static int breite(const QString& typ);
    static QChar buchstabe(const QString& typ) { return typ.isEmpty() ? QChar() : typ.at(0); }

    QString erlaubt_ = QStringLiteral("awsmf");
    QStringList typen_;
    QStringList merkmale_;
    QList<Mark> marken_; // index 0 = row 1
    QString auswahl_;
};
