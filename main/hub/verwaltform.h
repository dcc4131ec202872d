// TVerwaltform, "Befragungen verwalten": the chooser behind the four management tiles of the main
// window. Its pages list the management operations (copy, merge, data handling) and the add-on
// programs, each control carrying its operation number as its tag. Picking one closes the window
// with OK; the main window then hands the number to the management dispatcher. The window itself
// runs nothing.
#pragma once
#include <QDialog>
#include <QList>

class QPushButton;
class QTabWidget;
class QWidget;
class THeaderPanel;
class TTextFolie;

class TVerwaltform : public QDialog {
    Q_OBJECT
public:
    explicit TVerwaltform(QWidget* parent = nullptr);

    // The operation picked (0 until one is picked).
    int Nummer() const { return nummer_; }

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6;
    QPushButton *KopierBtn, *NetzBtn;                           // page "Kopieren"
    QPushButton *AddBtn, *WebBtn, *NetzAddBtn;                  // page "Daten zusammenfügen"
    QPushButton *GewichtenBtn, *VariablenBtn, *DatenLoeschBtn;  // page "Datenbehandlung"
    THeaderPanel *NetzVerteilKarte, *NetzAddKarte;
    TTextFolie *NetzverteilFolie, *NetzAddFolie;
    QList<THeaderPanel*> ProgrammKarten; // the add-on programs of the pages "Extras 1" to "Extras 3"
    QWidget* ControlPnl;
    QPushButton *CancelBtn, *HelpBtn;

    // Picks the operation of the sender's tag and closes with OK (every operation button).
    void KopierBtnClick(QObject* sender);
    // The same for the header panels of the add-on programs.
    void HeaderPanel12Click(QObject* sender);
    // A typed key letter: "b", "f", "g", "i", "k", "l", "v" or "z" picks its button when that is
    // visible and enabled. True when the key picked an operation.
    bool FormKeyPress(const QString& key);
    void CancelBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* seite(const QString& titel);
    QPushButton* knopf(QWidget* seite, const QString& bild, const QString& caption, const QString& hint, int tag,
                       THeaderPanel** karte, const QString& kartenTitel, TTextFolie** folie, const QString& text);
    QWidget* extras(const QString& titel, const QList<int>& programme);

    int nummer_ = 0;
};

// Adapts the network buttons to the network role: roles 1 and 4 merge from the server collection
// (10), role 4 also copies into it (11); role 2 hides both network buttons; role 0 merges from a
// folder (12); other roles keep the design (8 and 9).
void VerwaltEinrichten(TVerwaltform* form, int rolle);
// Shows page 0 "Kopieren", 1 "Daten zusammenfügen", 2 "Datenbehandlung" or 3 "Extras 1"; other
// values leave the current page.
void VerwaltSeiteWaehlen(TVerwaltform* form, int seite);
