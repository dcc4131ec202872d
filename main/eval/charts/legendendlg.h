// "Legendentexte bearbeiten": the old and new legend or label texts side by side (the new ones
// edited in place, row by row), the legend font, the sizes of legend and numbers, and a caption
// under the chart.
#pragma once
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTableWidget;
class TSlider;

class TLegendenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLegendenDlg(QWidget* parent = nullptr);

    QString Vorlage;
    int EditZeile = 0;
    QStringList AltListe;
    int LegendenProzent = 0; // 0 or less: not shown
    int ZahlenProzent = -1;  // 0 or less: not shown
    QString UntenText;       // empty: not shown
    bool OhneLegende = false;

    QTableWidget* TexteGrid;
    QLineEdit* Edit1;
    QCheckBox* AlleCbx;
    QLineEdit* BottomlineEd;
    QFrame* LegendenPnl;
    QFrame* ZahlenPnl;
    QFrame* UntenPnl;
    QLabel* ZahlenKopf;
    QLabel* FontNameLbl;
    TSlider* LegendenSlider;
    TSlider* ZahlenSlider;

    void SetVorlage(const QString& text) { Vorlage = text; }
    QString GetVorlage() const { return Vorlage; }
    void SetAlt(const QString& text);
    void SetNeu(const QString& text);
    QString GetAlt() const;
    QString GetNeu() const;
    void SetZeilenZahl(int n);
    QString GetSchrift() const;
    void SetSchrift(const QString& name);
    bool GetAlleAendern() const;

    // Opens the editor over row r of column "Neu" (1 <= r < row count; otherwise closes it).
    void ZeileBearbeiten(int r);
    // Stores an open edit and hides the editor.
    void EditSchliessen(bool speichern);
    void Uebertragen();
    void Zuruecksetzen();
    // The height the layout takes on showing.
    int Hoehe() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void accept() override;

private:
    QString Spalte(int c) const;
    void SpalteSetzen(int c, const QString& kopf, const QString& text);
};
