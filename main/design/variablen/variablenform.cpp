// Computed-variables dialog.
#include "main/design/variablen/variablenform.h"

#include "common/base/listutils.h"
#include "common/base/progress.h"
#include "common/base/prompt.h"
#include "common/controls/colorscheme.h"
#include "common/surveydb/tableform.h"
#include "main/design/builder/builderstil.h"
#include "main/design/variablen/formeldlg.h"
#include "main/eval/dialogs/koppldlg.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Shows the steps of the computation on a progress bar and keeps the windows painted.
class BalkenFortschritt : public TProgress {
public:
    // Neither widget is owned. The text label may be null, the bar may not, since only the label
    // is tested before use.
    BalkenFortschritt(QProgressBar* bar, QLabel* text) : bar_(bar), text_(text) {}
    void begin(const QString& caption, qint64 total) override {
        if (text_ && !caption.isEmpty())
            text_->setText(caption);
        // A total of zero is raised to 1 because step divides by it.
        total_ = std::max<qint64>(1, total);
        // The bar runs on a fixed scale of 1000 parts, so a 64-bit total never has to fit the int
        // range of the bar.
        bar_->setRange(0, 1000);
        bar_->setValue(0);
        // Repaints the windows while the computation blocks the event loop, but holds back clicks
        // and keys so that no other action starts in the middle of it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void step(qint64 done, const QString& caption) override {
        if (text_ && !caption.isEmpty())
            text_->setText(caption);
        // Scales the progress to thousandths: 50 of 200 steps give 250. A count beyond the total
        // is held at 1000.
        bar_->setValue(int(std::min<qint64>(1000, done * 1000 / total_)));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void end() override { bar_->setValue(1000); }
    bool cancelled() const override { return false; }

private:
    QProgressBar* bar_;
    QLabel* text_;
    qint64 total_ = 1;
};

} // namespace

// The grid is the working copy of the definitions. laden fills it from the survey, clicks change
// its cells through the features and rule dialogs, and Definitionen reads it back when OK stores
// and computes. Cancelling drops those changes, but AlleLoeschenBtnClick works on the survey at
// once and is not undone by it.
TVariablenForm::TVariablenForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Orvanto - Berechnete Variablen zusammenstellen"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    Faerben(this, GetFormColor());
    resize(660, 460);

    auto* l = new QVBoxLayout(this);
    VariablenGrid = new QTableWidget(0, 4, this);
    VariablenGrid->setObjectName(QStringLiteral("VariablenGrid"));
    VariablenGrid->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Bezeichnung der neuen Variablen"),
                                              QStringLiteral("Merkmale"), QStringLiteral("Berechnung")});
    VariablenGrid->verticalHeader()->hide();
    VariablenGrid->verticalHeader()->setDefaultSectionSize(20);
    VariablenGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VariablenGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    VariablenGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    GitterFaerben(VariablenGrid);
    const int breiten[] = {25, 310, 130, 126};
    for (int c = 0; c < 4; ++c)
        VariablenGrid->setColumnWidth(c, breiten[c]);
    VariablenGrid->horizontalHeader()->setSectionResizeMode(colName, QHeaderView::Stretch);
    VariablenGrid->setToolTip(QStringLiteral("Eine Zeile anklicken, um die Merkmale oder die Berechnung festzulegen"));
    l->addWidget(VariablenGrid, 1);

    FortschrittPnl = new QFrame(this);
    FortschrittPnl->setFrameShape(QFrame::StyledPanel);
    Faerben(FortschrittPnl, ColorScheme[csWizardText]);
    auto* fl = new QVBoxLayout(FortschrittPnl);
    fl->addWidget(new QLabel(QStringLiteral("<b>Hinweis:</b>"), FortschrittPnl));
    FortschrittLbl = new QLabel(QStringLiteral("Die neuen Variablen werden berechnet."), FortschrittPnl);
    fl->addWidget(FortschrittLbl);
    fl->addWidget(new QLabel(QStringLiteral("Fortschritt"), FortschrittPnl));
    FortschrittBar = new QProgressBar(FortschrittPnl);
    FortschrittBar->setTextVisible(false);
    fl->addWidget(FortschrittBar);
    FortschrittPnl->hide();
    l->addWidget(FortschrittPnl);

    auto* leiste = new QWidget(this);
    Faerben(leiste, ColorScheme[csControlBar]);
    auto* bl = new QHBoxLayout(leiste);
    NeuBtn = new QPushButton(QStringLiteral("neue Variable zusammenstellen"), leiste);
    AlleLoeschenBtn = new QPushButton(QStringLiteral("alle Variablen löschen"), leiste);
    OKBtn = new QPushButton(QStringLiteral("&OK"), leiste);
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"), leiste);
    HelpBtn = new QPushButton(QStringLiteral("&Hilfe"), leiste);
    bl->addWidget(NeuBtn);
    bl->addWidget(AlleLoeschenBtn);
    bl->addStretch();
    bl->addWidget(OKBtn);
    bl->addWidget(CancelBtn);
    bl->addWidget(HelpBtn);
    l->addWidget(leiste);
    // Without this, Enter in the dialog would press one of the buttons, as push buttons in a
    // dialog are auto-default. The loop must come after the last button is created, since it
    // covers only those that exist by then.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    connect(VariablenGrid, &QTableWidget::cellClicked, this, &TVariablenForm::ZelleKlicken);
    connect(NeuBtn, &QPushButton::clicked, this, &TVariablenForm::NeuBtnClick);
    connect(AlleLoeschenBtn, &QPushButton::clicked, this, &TVariablenForm::AlleLoeschenBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TVariablenForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(30); });
    HilfeThemaSetzen(this, 30);
}

TVariablenForm::~TVariablenForm() = default;

// A cell without an item reads as empty, so callers need not tell the two apart.
QString TVariablenForm::Zelle(int row, int col) const {
    const QTableWidgetItem* item = VariablenGrid->item(row, col);
    return item ? item->text() : QString();
}

// An existing item is reused rather than replaced, because the name cell also carries the
// reference number of the variable in its user data. A new item passes to the grid, which deletes
// it.
void TVariablenForm::SetZelle(int row, int col, const QString& text) {
    QTableWidgetItem* item = VariablenGrid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        VariablenGrid->setItem(row, col, item);
    }
    item->setText(text);
}

// ------------------------------------------------------------------------------------ loading

void TVariablenForm::laden() {
    TTableForm* tf = TableForm;
    // Dropping the rows also drops their reference numbers, so none of them can stick to a newly
    // loaded variable.
    VariablenGrid->setRowCount(0);
    if (tf && tf->FragenDB().isOpen()) {
        tf->FragenEinlesen(true);
        const QList<TVariablenDefinition> defs = VariablenLaden(*tf);
        VariablenGrid->setRowCount(int(defs.size()));
        for (int r = 0; r < defs.size(); ++r) {
            SetZelle(r, colName, defs.at(r).name);
            SetZelle(r, colMerkmale, defs.at(r).merkmale);
            SetZelle(r, colRegel, defs.at(r).regel);
            // The reference number ties the row to the stored variable even when the name is
            // edited or rows above are removed. Rows added later have no such data and read as 0.
            VariablenGrid->item(r, colName)->setData(Qt::UserRole, defs.at(r).refNrQ);
        }
    }
    aufraeumen();
    // Set even when no survey is open. Showing the dialog again then keeps the grid as it is
    // instead of reading it anew.
    geladen_ = true;
}

// Goes from the bottom up so that a removal does not shift rows still to be tested. Of three rows
// where only the second has no features, that one goes, the third moves up, and an empty row is
// added, which again makes three. The numbers are written last because both steps change them.
void TVariablenForm::aufraeumen() {
    // Rows without features go, except the last; the grid ends with one empty row.
    for (int r = VariablenGrid->rowCount() - 2; r >= 0; --r)
        if (Zelle(r, colMerkmale).isEmpty())
            VariablenGrid->removeRow(r);
    const int n = VariablenGrid->rowCount();
    if (n == 0 || !Zelle(n - 1, colName).isEmpty() || !Zelle(n - 1, colMerkmale).isEmpty())
        VariablenGrid->insertRow(n);
    for (int r = 0; r < VariablenGrid->rowCount(); ++r) {
        SetZelle(r, colNr, QString::number(r + 1));
        // Fills the gaps with empty items, since Definitionen reads the user data of the name item
        // without testing for null.
        for (int c = colName; c <= colRegel; ++c)
            if (!VariablenGrid->item(r, c))
                SetZelle(r, c, QString());
    }
}

void TVariablenForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    PlaceOverOwner(this, parentWidget());
    if (!geladen_)
        laden();
    // The last row is the empty entry row and does not count. With three variables the grid has
    // four rows and the value is 3: in add-only mode rows 0 to 2 are then locked and row 3 stays
    // open. It is taken at each showing, so variables added earlier count as existing the next
    // time.
    anzahlAlt_ = VariablenGrid->rowCount() - 1;
    AlleLoeschenBtn->setEnabled(!nurHinzufuegen_);
}

QList<TVariablenDefinition> TVariablenForm::Definitionen() const {
    QList<TVariablenDefinition> defs;
    // Stops before the last row, which aufraeumen keeps as the empty entry row.
    for (int r = 0; r + 1 < VariablenGrid->rowCount(); ++r) {
        TVariablenDefinition d;
        d.refNrQ = VariablenGrid->item(r, colName)->data(Qt::UserRole).toInt();
        d.name = Zelle(r, colName);
        d.merkmale = Zelle(r, colMerkmale);
        // A row can reach this point without a rule, for instance when its first feature is of
        // type "m", for which MerkmaleZusammenstellen presets nothing.
        d.regel = Zelle(r, colRegel).isEmpty() ? QStringLiteral("Masszahl;mitte") : Zelle(r, colRegel);
        defs << d;
    }
    return defs;
}

// ------------------------------------------------------------------------------------ editing

QString TVariablenForm::typen() const {
    // The string starts at 0 but the questions at 1, so the letter of question 1 is at position 0.
    // Without a survey the result is empty.
    QString t;
    if (!TableForm)
        return t;
    const TFragenliste& liste = TableForm->Fragenliste();
    for (int i = 1; i < liste.count() && i <= TableForm->FrageAnzahl(); ++i)
        t += liste.at(i)->Typ;
    return t;
}

void TVariablenForm::ZelleKlicken(int row, int col) {
    if (row < 0 || (nurHinzufuegen_ && row < anzahlAlt_))
        return;
    // The number, name and features columns lead to the features dialog. The rule column does
    // nothing until features are chosen, because the first feature decides which rule dialog fits.
    if (col <= colMerkmale)
        MerkmaleZusammenstellen(row);
    else if (!Zelle(row, colMerkmale).isEmpty())
        RegelWaehlen(row);
}

bool TVariablenForm::MerkmaleZusammenstellen(int row) {
    TTableForm* tf = TableForm;
    if (!tf || row < 0 || row >= VariablenGrid->rowCount())
        return false;
    TKoppelDlg dlg(this);
    dlg.resize(640, 480);
    // These are the four type letters for which RegelWaehlen has a dialog.
    dlg.SetErlaubteTypen(QStringLiteral("sawm"));
    // Features are the questions of the survey; a variable is computed from answers, not from
    // other variables.
    QStringList typListe, texte;
    const TFragenliste& liste = tf->Fragenliste();
    // Question numbers start at 1, while the two lists start at 0, so question n is found at index
    // n - 1.
    for (int i = 1; i < liste.count() && i <= tf->FrageAnzahl(); ++i) {
        const TFrage& f = *liste.at(i);
        // Type letter followed by the number of items: a question of type "a" with 5 items becomes
        // "a5".
        typListe << QString(f.Typ) + QString::number(f.items);
        texte << (f.KoppelText.isEmpty() ? f.FrageText : f.KoppelText);
    }
    dlg.SetTypen(typListe);
    dlg.SetMerkmale(texte);
    dlg.SetNummer(Zelle(row, colNr).toInt());
    dlg.Kombination = Zelle(row, colRegel).contains(QLatin1String("combi"));
    dlg.SetAuswahl(Zelle(row, colMerkmale));
    dlg.SetBezeichnung(Zelle(row, colName));
    dlg.Caption = QStringLiteral("Die Merkmale für neue Variable zusammenstellen");
    dlg.HelpContext = HilfeThema(30);
    if (RunModal(&dlg) != mrOk)
        return false;
    const QString auswahl = dlg.GetAuswahl();
    QString name = dlg.GetBezeichnung();
    // A selection without a name gets one from its row, "Variable 3" for row index 2. Without a
    // selection the name is cleared as well. aufraeumen then takes the row out, which is how a
    // single variable is removed.
    if (!auswahl.isEmpty() && name.isEmpty())
        name = QStringLiteral("Variable %1").arg(row + 1);
    if (auswahl.isEmpty())
        name.clear();
    SetZelle(row, colMerkmale, auswahl);
    SetZelle(row, colName, name);
    // Only a row without a rule gets a preset, so changing the features keeps a rule chosen
    // earlier. The first feature decides: "3;5" gives question 3, index 2 in the type list. An
    // index outside the list yields an empty string and no preset.
    if (!auswahl.isEmpty() && Zelle(row, colRegel).isEmpty()) {
        const QString erster = typListe.value(auswahl.section(QLatin1Char(';'), 0, 0).toInt() - 1);
        const QChar typ = erster.isEmpty() ? QChar() : erster.at(0);
        if (typ == QLatin1Char('a') || typ == QLatin1Char('w'))
            SetZelle(row, colRegel, QStringLiteral("Mehrfachwahl;or"));
        else if (typ == QLatin1Char('s'))
            SetZelle(row, colRegel, QStringLiteral("Masszahl;mitte"));
    }
    aufraeumen();
    // True only when features were confirmed and are not empty; NeuBtnClick goes on to the rule on
    // that condition.
    return !auswahl.isEmpty();
}

bool TVariablenForm::RegelWaehlen(int row) {
    TTableForm* tf = TableForm;
    if (!tf)
        return false;
    // The first number in the features cell picks the dialog. An empty cell converts to 0 and is
    // turned away by the range test below, as question numbers start at 1.
    const int erstes = Zelle(row, colMerkmale).section(QLatin1Char(';'), 0, 0).toInt();
    const TFragenliste& liste = tf->Fragenliste();
    if (erstes < 1 || erstes >= liste.count())
        return false;
    const QChar typ = liste.at(erstes)->Typ;
    // The pointer deletes the dialog on every way out. Although this window is its parent, a
    // deleted child takes itself off the parent's list, so it is not deleted twice.
    std::unique_ptr<TFormelBasisDlg> dlg;
    if (typ == QLatin1Char('a') || typ == QLatin1Char('w'))
        dlg = std::make_unique<TFormelWahlenDlg>(this);
    else if (typ == QLatin1Char('m') || typ == QLatin1Char('s'))
        dlg = std::make_unique<TFormelDlg>(this);
    else
        return false;
    dlg->SetName(Zelle(row, colName));
    // Without a stored rule the defaults checked by the dialog's constructor stand.
    if (!Zelle(row, colRegel).isEmpty())
        dlg->SetRegel(Zelle(row, colRegel));
    if (RunModal(dlg.get()) != mrOk)
        return false;
    SetZelle(row, colRegel, dlg->Regel());
    return true;
}

void TVariablenForm::NeuBtnClick() {
    // The last row is the empty entry row. Once filled it keeps its index as long as the rows
    // above have features, because the new entry row goes in below it, so the same number serves
    // for the rule. Cancelling the rule dialog keeps the variable with its preset rule.
    const int row = VariablenGrid->rowCount() - 1;
    if (MerkmaleZusammenstellen(row))
        RegelWaehlen(row);
}

void TVariablenForm::AlleLoeschenBtnClick() {
    TTableForm* tf = TableForm;
    if (!tf || nurHinzufuegen_)
        return;
    if (AskUser(QStringLiteral("Alle berechneten Variablen löschen?\r\n\r\nIhre Werte und die gespeicherten "
                               "Auswertungen, die sie verwenden, werden gelöscht!"),
                mtConfirmation, mbYesNo) != mrYes)
        return;
    // Clearing the grid and tidying it leaves a single empty entry row, ready for a new variable.
    VariablenGrid->setRowCount(0);
    aufraeumen();
    if (!tf->VariablenLoeschen())
        AskUser(QStringLiteral("Die Variablen konnten nicht gelöscht werden!\r\n%1").arg(tf->LastError()), mtError, mbOK);
    anzahlAlt_ = 0;
}

// ------------------------------------------------------------------------------------ storing and computing

bool TVariablenForm::rechnen(QString* fehler) {
    TTableForm* tf = TableForm;
    // In the window its own panel shows the progress; without it the program's progress window does.
    if (!isVisible())
        return VariablenWerteBerechnen(*tf, fehler);
    FortschrittPnl->show();
    BalkenFortschritt fortschritt(FortschrittBar, FortschrittLbl);
    // The progress object is local to this call, so the former one must be put back before
    // returning; otherwise the program would keep a pointer to a destroyed object.
    TProgress* vorher = CurrentProgress();
    SetProgress(&fortschritt);
    const bool ok = VariablenWerteBerechnen(*tf, fehler);
    SetProgress(vorher);
    FortschrittPnl->hide();
    return ok;
}

bool TVariablenForm::VariablenBerechnen() {
    TTableForm* tf = TableForm;
    // Having nothing to compute counts as success: no open survey, no computed variables or no
    // answers yet. Callers see false only after an error message.
    if (!tf || !tf->FragenDB().isOpen() || tf->HoleVariablenAnzahl() < 1 || !tf->AntwortenDa())
        return true;
    // A dialog that was never shown has not run laden, which also reads in the questions through
    // FragenEinlesen.
    if (!geladen_)
        laden();
    QString fehler;
    if (rechnen(&fehler))
        return true;
    AskUser(QStringLiteral("Die berechneten Variablen konnten nicht berechnet werden!\r\n%1").arg(fehler), mtError, mbOK);
    return false;
}

bool TVariablenForm::speichernUndRechnen() {
    TTableForm* tf = TableForm;
    if (!tf)
        return false;
    const QList<TVariablenDefinition> neu = Definitionen();
    // The stored definitions are read again to compare them with the grid. The difference is a
    // list of reference numbers, from which the names for the question are looked up.
    const QList<TVariablenDefinition> alt = VariablenLaden(*tf);
    const QList<int> weg = EntfernteVariablen(alt, neu);
    if (!weg.isEmpty()) {
        QStringList namen;
        for (const TVariablenDefinition& a : alt)
            if (weg.contains(a.refNrQ))
                namen << a.name;
        // Asked before anything is written, so a refusal leaves the survey unchanged and the
        // dialog open.
        if (AskUser(QStringLiteral("Diese Variablen werden entfernt:\r\n%1\r\n\r\nIhre Werte und die gespeicherten "
                                   "Auswertungen, die sie verwenden, werden gelöscht!\r\n\r\nVariablen entfernen?")
                        .arg(namen.join(QStringLiteral(", "))),
                    mtConfirmation, mbYesNo) != mrYes)
            return false;
    }
    QString fehler;
    // Storing has to come before computing, since the computation is handed only the survey and
    // not the list from the grid.
    if (!VariablenSpeichern(*tf, neu, &fehler)) {
        AskUser(QStringLiteral("Die Variablen konnten nicht gespeichert werden!\r\n%1").arg(fehler), mtError, mbOK);
        return false;
    }
    // With no variables left there is nothing to compute, and storing the empty list is enough.
    if (!neu.isEmpty() && !rechnen(&fehler)) {
        AskUser(QStringLiteral("Die Variablen konnten nicht berechnet werden!\r\n%1").arg(fehler), mtError, mbOK);
        return false;
    }
    return true;
}

void TVariablenForm::OKBtnClick() {
    // Keeps the window from taking further clicks while the work runs, as the progress display
    // handles events in between. It is enabled again in either case, so that after a failure or a
    // refusal the user can go on editing.
    setEnabled(false);
    const bool ok = speichernUndRechnen();
    setEnabled(true);
    if (ok)
        accept();
}
