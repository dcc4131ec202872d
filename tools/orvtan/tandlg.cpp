// The TAN list generator's wizard.
#include "tools/orvtan/tandlg.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/tanliste.h"
#include "common/controls/assistentrahmen.h"
#include "common/settings/settings.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "tools/orvtan/tangenerator.h"
#include "tools/orvtan/tanlistenmodell.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Leads through four pages: introduction, choice of survey, TAN settings with the grid, and a log.
// The TANs live in modell_, filled by the generator, by a list file or by typing in the grid;
// surveyPath_ says for which survey they are saved. The functions given to schritte_ decide which
// page follows and which buttons work. Fertig writes the lists and keeps a copy in gesichert_,
// against which ListeGeaendert compares later changes to decide whether saving is due again.
constexpr int kSeiten = 4;
// Indexed by page number, so the order has to match the order in which the constructor adds the
// pages.
const char* const kKoepfe[kSeiten] = {"Aufgabe des Assistenten", "Befragung wählen", "TANs konfigurieren", nullptr};
// The total the page counter names.
constexpr int kSeitenzaehler = 8;

} // namespace

// Builds the frame, then the pages in order, then the stepping, and connects the signals last. The
// order matters: Notebook1->widget(n) fetches a page that was added just before, and the stepping
// functions use the labels, the buttons and modell_.
TTanDlg::TTanDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("TAN-Generator     TAN-Listen erzeugen"));
    // F1 opens the page about the TAN lists (its help button the contents).
    HilfeThemaSetzen(this, 9504);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    resize(820, 560);
    const TAssistentTeile t = AssistentRahmenBauen(this, QStringLiteral("tans"), {QStringLiteral("TAN-Listen erzeugen")},
                                                   false);
    Bild = t.Bild;
    HeaderPnl = t.HeaderPnl;
    SeitenPnl = t.SeitenPnl;
    Notebook1 = t.Notebook1;
    HelpBtn = t.HelpBtn;
    backbtn = t.backBtn;
    nextBtn = t.nextBtn;
    fertigbtn = t.FertigBtn;
    fertigbtn->setText(QStringLiteral("Fertig"));
    cancelbtn = t.cancelBtn;

    QVBoxLayout* s0 = AssistentSeite(
        Notebook1, QStringLiteral("Dieser Assistent hilft Ihnen dabei, für eine Befragung eine TAN-Liste zu erzeugen."));
    s0->addStretch();

    QVBoxLayout* s1 =
        AssistentSeite(Notebook1, QStringLiteral("Wählen Sie die Befragung aus, für die TANs erzeugt werden sollen."));
    auto* fbgGrp = new QGroupBox(QStringLiteral("Mit Orvanto erstellter Fragebogen"), Notebook1->widget(1));
    auto* fl = new QHBoxLayout(fbgGrp);
    FbgNameEd = new QLineEdit(fbgGrp);
    FbgNameEd->setReadOnly(true);
    FbgNameEd->setPlaceholderText(QStringLiteral("- noch keine Befragung gewählt -"));
    OpenFgbnBtn = new QToolButton(fbgGrp);
    OpenFgbnBtn->setText(QStringLiteral("..."));
    OpenFgbnBtn->setToolTip(QStringLiteral("Befragung wählen"));
    fl->addWidget(FbgNameEd, 1);
    fl->addWidget(OpenFgbnBtn);
    s1->addSpacing(12);
    s1->addWidget(fbgGrp);
    s1->addStretch();

    QVBoxLayout* s2 =
        AssistentSeite(Notebook1, QStringLiteral("Legen Sie hier fest, wie die TANs gebildet werden sollen."));
    auto* spalten = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    auto* zahlGrp = new QGroupBox(Notebook1->widget(2));
    auto* zl = new QFormLayout(zahlGrp);
    AnzahlSpinEd = new QSpinBox(zahlGrp);
    // These limits and those of the length below bound what GenerateTans can pass to the
    // generator, as it takes both values unchecked from the edits.
    AnzahlSpinEd->setRange(10, 19999);
    AnzahlSpinEd->setValue(10);
    LaengenEd = new QSpinBox(zahlGrp);
    LaengenEd->setRange(4, 20);
    LaengenEd->setValue(6);
    zl->addRow(QStringLiteral("Anzahl:"), AnzahlSpinEd);
    zl->addRow(QStringLiteral("Stellenzahl:"), LaengenEd);
    links->addWidget(zahlGrp);
    auto* zeichenGrp = new QGroupBox(QStringLiteral("Diese Zeichen verwenden"), Notebook1->widget(2));
    auto* cl = new QVBoxLayout(zeichenGrp);
    ZiffernChk = new QCheckBox(QStringLiteral("Ziffern"), zeichenGrp);
    ZiffernChk->setChecked(true);
    BuchstabenChk = new QCheckBox(QStringLiteral("Großbuchstaben"), zeichenGrp);
    KleinbuchstabenChk = new QCheckBox(QStringLiteral("Kleinbuchstaben"), zeichenGrp);
    cl->addWidget(ZiffernChk);
    cl->addWidget(BuchstabenChk);
    cl->addWidget(KleinbuchstabenChk);
    links->addWidget(zeichenGrp);
    auto* listeGrp = new QGroupBox(QStringLiteral("TAN-Liste"), Notebook1->widget(2));
    auto* ll = new QVBoxLayout(listeGrp);
    tanskomplettBtn = new QRadioButton(QStringLiteral("komplett"), listeGrp);
    tansErgaenzenBtn = new QRadioButton(QStringLiteral("nur ergänzen"), listeGrp);
    // With this default, generating adds to the TANs in the grid, and ConfirmReplaceTans has
    // nothing to ask.
    tansErgaenzenBtn->setChecked(true);
    SpeedButton3 = new QPushButton(QStringLiteral("TANs erzeugen"), listeGrp);
    TansOpenBtn = new QPushButton(QStringLiteral("TANs einlesen"), listeGrp);
    ll->addWidget(tanskomplettBtn);
    ll->addWidget(tansErgaenzenBtn);
    ll->addWidget(SpeedButton3);
    ll->addWidget(TansOpenBtn);
    links->addWidget(listeGrp);
    ProgressBar1 = new QProgressBar(Notebook1->widget(2));
    ProgressBar1->setValue(0);
    links->addWidget(ProgressBar1);
    links->addStretch();
    spalten->addLayout(links);
    auto* gridGrp = new QGroupBox(QStringLiteral("TAN-Liste"), Notebook1->widget(2));
    auto* gl = new QVBoxLayout(gridGrp);
    modell_ = new TTanListenModell(this);
    TanGrid = new QTableView(gridGrp);
    TanGrid->setModel(modell_);
    TanGrid->horizontalHeader()->hide();
    TanGrid->verticalHeader()->hide();
    TanGrid->verticalHeader()->setDefaultSectionSize(TanGrid->fontMetrics().height() + 6);
    TanGrid->setColumnWidth(0, 22);
    TanGrid->setColumnWidth(1, 190);
    TanGrid->horizontalHeader()->setStretchLastSection(true);
    // A single click is left out on purpose of the triggers that open an editor: in column 0 it
    // toggles the row's mark instead.
    TanGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    gl->addWidget(TanGrid);
    spalten->addWidget(gridGrp, 1);
    s2->addLayout(spalten, 1);

    QVBoxLayout* s3 = AssistentSeite(Notebook1);
    logMemo = new QPlainTextEdit(Notebook1->widget(3));
    logMemo->setReadOnly(true);
    s3->addWidget(logMemo, 1);

    // Weiter on the survey page only once a survey is chosen; Fertig once there are TANs, which it
    // saves on the log page, and then closes the wizard.
    schritte_ = std::make_unique<TAssistentSchritte>(
        Notebook1, TKnopfleiste{HelpBtn, backbtn, nextBtn, fertigbtn, cancelbtn});
    // The enabled state of nextBtn stands for the page's condition, so a call of nextBtnClick from
    // code is held back just like a click.
    schritte_->verlassen = [this](int) { return nextBtn->isEnabled(); };
    // Goes 0, 1, 2 and ends there: the log page 3 is reached through Fertig, not through Weiter.
    schritte_->naechste = [](int seite) { return seite < 2 ? seite + 1 : -1; };
    // Goes from 3 to 2 and from 2 to 1; the survey page has no way back to the introduction.
    schritte_->vorige = [](int seite) { return seite >= 2 ? seite - 1 : -1; };
    // The three values are for Zurück, Weiter and Fertig, in this order. On page 1 Weiter waits
    // for a survey path. Fertig needs at least two entries in the grid, but stays on after a
    // finished run, when it closes the wizard.
    schritte_->zustand = [this](int seite) {
        return TAssistentSchritte::TZustand{seite >= 2, seite == 0 || (seite == 1 && !surveyPath_.isEmpty()),
                                            schritte_->Beendet() || (seite >= 2 && modell_->tans().size() >= 2)};
    };
    // The log page has no heading of its own: it keeps the heading and counter of the TAN page.
    schritte_->gezeigt = [this](int seite) {
        if (!kKoepfe[seite])
            return;
        HeaderPnl->setText(QString::fromUtf8(kKoepfe[seite]));
        SeitenPnl->setText(QStringLiteral("[%1 von %2]").arg(seite + 1).arg(kSeitenzaehler));
    };
    // Deliberate: a failed save keeps "Fertig", and its next click saves again. "schließen" after a
    // failure told a finished run and left no way to store the list the grid holds: closing lost
    // every TAN generated, loaded or typed since.
    schritte_->fertig = [this](int) {
        // The log page comes first, so that the messages of SaveTanFiles are written where the
        // user sees them.
        ShowPage(3);
        if (SaveTanFiles()) {
            // Taken before the run counts as finished, since ListeGeaendert compares with it from
            // then on. It holds the grid's full list with any empty entries, not the filtered one
            // that was written; otherwise an unchanged grid could look changed.
            gesichert_ = modell_->tans();
            schritte_->LaufBeendet();
        }
    };
    // Deliberate: a list changed after saving (generated again, loaded, a TAN typed over) brings
    // saving back, where "schließen" once closed without a word and the files kept the first run, so
    // that TANs handed out from the grid were unknown to the survey. A mark is never saved and
    // changes nothing.
    connect(modell_, &QAbstractItemModel::modelReset, this, &TTanDlg::ListeGeaendert);
    connect(modell_, &QAbstractItemModel::dataChanged, this, &TTanDlg::ListeGeaendert);
    connect(modell_, &QAbstractItemModel::rowsInserted, this, &TTanDlg::ListeGeaendert);
    connect(modell_, &QAbstractItemModel::rowsRemoved, this, &TTanDlg::ListeGeaendert);
    connect(nextBtn, &QPushButton::clicked, this, &TTanDlg::nextBtnClick);
    connect(backbtn, &QPushButton::clicked, this, &TTanDlg::backbtnClick);
    connect(fertigbtn, &QPushButton::clicked, this, &TTanDlg::fertigbtnClick);
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TTanDlg::HelpBtnClick);
    connect(OpenFgbnBtn, &QToolButton::clicked, this, &TTanDlg::OpenFgbnBtnClick);
    connect(SpeedButton3, &QPushButton::clicked, this, &TTanDlg::SpeedButton3Click);
    connect(TansOpenBtn, &QPushButton::clicked, this, &TTanDlg::TansOpenBtnClick);
    // Column 0 holds the mark; clicks in the other columns do nothing here.
    connect(TanGrid, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 0)
            TanGridClick(i.row());
    });
    // Comes last, because showing a page runs the functions set above.
    ShowPage(0);
}

int TTanDlg::Seite() const {
    return Notebook1->currentIndex();
}

TTanDlg::~TTanDlg() = default;

void TTanDlg::ShowPage(int seite) {
    schritte_->Zeigen(seite);
}

void TTanDlg::nextBtnClick() {
    schritte_->Weiter();
}

void TTanDlg::backbtnClick() {
    schritte_->Zurueck();
}

// Takes the survey from the file dialog or from a caller. The buttons are set again only on page
// 1, since that is the one page whose buttons depend on the path.
void TTanDlg::SetSurveyPath(const QString& pfad) {
    surveyPath_ = pfad;
    FbgNameEd->setText(QDir::toNativeSeparators(pfad));
    if (Seite() == 1)
        schritte_->KnoepfeStellen();
}

void TTanDlg::OpenFgbnBtnClick() {
    const QString pfad = PromptOpenFileName(this, QStringLiteral("Befragung wählen"), GetDataFolder(),
                                            QStringLiteral("Orvanto Befragungen (*.dbt *.qdf);;Alle Dateien (*)"));
    // An empty result leaves the survey chosen before in place.
    if (!pfad.isEmpty())
        SetSurveyPath(pfad);
}

// Asked before generating and before loading; false means that the caller has to leave the list
// alone. The question comes up only with "komplett" chosen and more than one entry in the grid.
bool TTanDlg::ConfirmReplaceTans() {
    if (modell_->tans().size() <= 1 || !tanskomplettBtn->isChecked())
        return true;
    if (AskUser(QStringLiteral("Achtung, alte TANs werden gelöscht!\r\nNeue TANs sollten nur erzeugt werden,\r\nwenn "
                               "noch keine TANs verschickt wurden!\r\n\r\nTANs jetzt neu erzeugen?"),
                mtWarning, mbYesNo) != mrYes)
        return false;
    // GenerateTans starts from the list in the model, so emptying it here is what turns adding
    // into replacing.
    modell_->setTans({});
    return true;
}

// Works on a copy of the grid's list and hands it back to the model only on success, so a failure
// half way leaves the grid as it was when the method began. The caller has to ask
// ConfirmReplaceTans first.
bool TTanDlg::GenerateTans() {
    QStringList tans = modell_->tans();
    const QString alphabet =
        TanAlphabet(ZiffernChk->isChecked(), BuchstabenChk->isChecked(), KleinbuchstabenChk->isChecked());
    ProgressBar1->setRange(0, AnzahlSpinEd->value());
    // The generator gets no progress function, so the bar jumps from empty to full and stays empty
    // after a failure.
    ProgressBar1->setValue(0);
    QString fehler;
    if (!TansErzeugen(tans, AnzahlSpinEd->value(), LaengenEd->value(), alphabet, &fehler)) {
        AskUser(fehler, mtWarning, mbOK);
        return false;
    }
    ProgressBar1->setValue(AnzahlSpinEd->value());
    modell_->setTans(tans);
    return true;
}

void TTanDlg::SpeedButton3Click() {
    if (ConfirmReplaceTans())
        GenerateTans();
    // Applies the Fertig rule of the stepping at once, because the list has changed without a
    // change of page.
    fertigbtn->setEnabled(schritte_->Beendet() || modell_->tans().size() >= 2);
}

void TTanDlg::TansOpenBtnClick() {
    const QString datei = PromptOpenFileName(this, QStringLiteral("Liste einlesen"), GetDataFolder(),
                                             QStringLiteral("Orvanto TAN-Liste (*.ta0);;Alle Dateien (*)"));
    // The file is chosen before the question, so leaving the file dialog without a choice cannot
    // empty the list.
    if (!datei.isEmpty() && ConfirmReplaceTans())
        LoadTanList(datei);
}

// Reads the file into a list of its own first; when that fails, the grid is not touched.
void TTanDlg::LoadTanList(const QString& datei) {
    QStringList zeilen;
    QString fehler;
    if (!TanListeLesen(datei, zeilen, &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return;
    }
    const QStringList alt = modell_->tans();
    // With 50 TANs in the grid and 20 in the file, "nur ergänzen" gives 70 with the grid's own
    // first, and "komplett" gives the 20 of the file.
    modell_->setTans(tanskomplettBtn->isChecked() || alt.size() <= 2 ? zeilen : alt + zeilen);
}

// Writes the grid's TANs for the chosen survey and logs the outcome. The result decides the run:
// on false the stepping is not told that it ended, so Fertig can try again.
bool TTanDlg::SaveTanFiles() {
    logMemo->clear();
    QStringList tans;
    // Empty entries are left out of the files but stay in the grid.
    for (const QString& t : modell_->tans())
        if (!t.isEmpty())
            tans << t;
    QString fehler;
    // One call writes both lists, so the log names the two files only after it has succeeded.
    if (!TanListenSchreiben(surveyPath_, tans, &fehler)) {
        logMemo->appendPlainText(QStringLiteral("Die TAN-Listen wurden nicht gesichert:"));
        logMemo->appendPlainText(fehler);
        AskUser(fehler + QStringLiteral("\r\n\r\nDie bisherigen TAN-Listen sind unverändert."), mtError, mbOK);
        return false;
    }
    logMemo->appendPlainText(QStringLiteral("TAN-Datei gesichert: ") + QDir::toNativeSeparators(TanDateiName(surveyPath_)));
    logMemo->appendPlainText(QStringLiteral("TA0-Datei gesichert: ") + QDir::toNativeSeparators(Ta0DateiName(surveyPath_)));
    return true;
}

// Runs on every change the model signals, which includes marks. Before a finished run there is
// nothing to reopen, and comparing the contents keeps the run finished when the same TANs are
// merely set again.
void TTanDlg::ListeGeaendert() {
    if (schritte_->Beendet() && modell_->tans() != gesichert_)
        schritte_->LaufWiederOffen();
}

// Saves or closes, depending on whether schritte_ holds the run as finished.
void TTanDlg::fertigbtnClick() {
    schritte_->Fertig();
}

void TTanDlg::HelpBtnClick() {
    ShowHelpTopic(0);
}

void TTanDlg::TanGridClick(int zeile) {
    modell_->markeUmschalten(zeile);
}

// Finds the folder in which the file dialogs start. The entry in ovwin.ini counts only while
// orvanto4.ini does not exist; if that entry is empty or there is no such file, GetDatenPfad
// decides, even for a missing orvanto4.ini.
QString TTanDlg::GetDataFolder() {
    const QString ini = ProgramFolder() + QStringLiteral("orvanto4.ini");
    const QString alt = ProgramFolder() + QStringLiteral("ovwin.ini");
    if (!QFileInfo::exists(ini) && QFileInfo::exists(alt)) {
        const QString wert =
            ReadIniString(alt, QStringLiteral("daten"), QStringLiteral("datenpfad"), QString());
        if (!wert.isEmpty())
            return ResolvePathPlaceholders(wert);
    }
    return GetDatenPfad(ini);
}
