// TWichtWizard, "Gewichtung der geöffneten Befragung": the weighting wizard of the main program's
// management functions. It works on a copy of the open survey in a private temporary folder from
// the start; the survey that was open stays as it is. Pages: 0 task, 1 choice of the features,
// 2 targets, 3 the weighted distribution, 4 saving as a new survey beside the questionnaire.
#pragma once
#include "common/controls/assistentrahmen.h"
#include "main/eval/wicht/wichtung.h"

#include <QDialog>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableView;
class TRotatePanel;
class TTableForm;
class TZaehlForm;

// Paints the weighting grid's two-part cells (counted share top right, target bold below) and
// edits a target with digits, "," and "-".
class TWichtDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int Seite = 1; // the wizard page the grid stands on
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
};

class TWichtWizard : public QDialog {
    Q_OBJECT
public:
    // Works on `tf` (the program's TableForm when null).
    explicit TWichtWizard(QWidget* parent = nullptr, TTableForm* tf = nullptr);
    ~TWichtWizard() override;

    // Copies the open survey into a private temporary folder and opens the copy; false (reported)
    // when that fails, the open survey then stays open.
    bool Starten();
    int Seite() const;
    void SeiteEinstellen(int seite);
    void MerkmalWaehlen(int merkmal, int nr);
    bool GewichtungPruefen();
    void SpeichernVorbereiten();
    bool SpeichernBtnClick();
    // The message of a weighting run's result 1 (cancelled) or 2 (draws ran out).
    static QString ErgebnisMeldung(int ergebnis);

    TWichtung Wichtung;
    TWichtModell* Modell;
    // Called before each cell is drawn from (column, row).
    std::function<void(int, int)> ZellHinweis;
    QString Originalpfad() const { return original_; }
    QString Arbeitskopie() const;

    QStackedWidget* Notebook1;
    QLabel *HeaderPnl, *SeitenPnl, *GitterHinweis, *DirLbl, *ErrorLbl;
    QLabel* DekoBild; // the decoration picture on the strip
    QPushButton *backBtn, *nextBtn, *fertigBtn, *cancelBtn, *HelpBtn, *SpeichernBtn;
    QSpinBox *MM1SpinEd, *MM2SpinEd;
    QLineEdit *mm1Ed, *mm2Ed, *NameOld, *NameNew;
    QTableView* WichtGrid;
    // The grid with its name panels: A's question text turned beside the rows, B's above the
    // columns; moved with the grid between pages 1 to 3.
    QWidget* GitterPnl;
    TRotatePanel* mm1NamePnl;
    QLabel* mm2NamePnl;
    QListWidget* DatenLbx;
    // The question list opened under a feature edit by a double click; its "tag" is the feature.
    QListWidget* FragenLbx;
    void FragenListeOeffnen(int merkmal);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    // What a shown page brings: its heading and counter, the grid, the counts, the saving.
    void seiteGezeigt(int seite);
    // Puts the grid with its panels (and the hint that stands for it) on page `seite` (1 to 3).
    void gitterAufSeite(int seite);
    void nextBtnClick();
    void backBtnClick();
    void gitterAufbauen();
    void namenSetzen();
    // The widths of the grid's columns: the item texts 85, each value column as its figures need.
    void spaltenBreiten();
    void verteilungZaehlen();
    void zurueckZumOriginal();
    QWidget* textSeite(const QStringList& zeilen);

    TTableForm* tf_;
    std::unique_ptr<TZaehlForm> zaehl_;
    std::unique_ptr<TWichtOrdner> temp_;
    std::unique_ptr<TAssistentSchritte> schritte_; // the one stepping of the wizards
    TWichtDelegate* delegate_;
    QString original_, ordner_, name_, kopie_;
    bool gespeichert_ = false;
    bool offen_ = false;
    bool gewichtet_ = false;
};

// Management operation 3: the wizard on the program's open survey, modally.
void GewichtungStarten(QWidget* owner);
