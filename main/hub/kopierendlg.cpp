// The copy dialog.
#include "main/hub/kopierendlg.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/controls/bilder.h"
#include "common/controls/headerpanel.h"
#include "common/controls/textfolie.h"
#include "main/hub/befragungskopie.h"
#include "main/hub/hubstil.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Lets the user pick a survey, tick the files that belong to it and copy them under a new name and
// folder. The source field drives everything: a change of its text refills the file list and
// releases the group buttons. Those buttons tick entries by name, and the ticked entries alone
// decide whether the target page can be reached and what is copied. START and the finishing OK
// button both end in kopieren, which passes the entries to TBefragungsKopie and keeps the outcome
// for GetZielDatei.
THeaderPanel* panel(QWidget* parent, const QString& caption) {
    auto* p = new THeaderPanel(parent);
    p->SetCaption(caption);
    p->SetTopColor(PanelFarbe());
    return p;
}

TTextFolie* folie(QWidget* parent) {
    auto* f = new TTextFolie(parent);
    f->SetLeftDist(4);
    f->SetRightDist(4);
    return f;
}

} // namespace

// Builds the two pages and loads the hints. The file list stays empty until the source text
// changes or the dialog is shown.
TKopierenDlg::TKopierenDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Befragungsdateien kopieren"));
    // CustomizeWindowHint drops the default decorations, so the title bar carries a close button
    // but none for minimising or maximising.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    Hintergrund(this, FormFarbe());
    setFixedSize(700, 470);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1, 1);

    // --- page "Umfang"
    TabUmfang = new QWidget;
    auto* umfang = new QVBoxLayout(TabUmfang);
    auto* quellPnl = panel(TabUmfang, QStringLiteral("Diese Befragung soll kopiert werden:"));
    auto* quellRow = new QHBoxLayout(quellPnl);
    quellRow->setContentsMargins(8, 2, 8, 6);
    quellRow->addWidget(new QLabel(QStringLiteral("Befragung:"), quellPnl));
    QuellEd = new QLineEdit(quellPnl);
    quellRow->addWidget(QuellEd, 1);
    QuellWahlBtn = new QPushButton(OrvBild(QStringLiteral("ordner_waehlen")), QStringLiteral("..."), quellPnl);
    QuellWahlBtn->setToolTip(QStringLiteral("Befragung wählen"));
    QuellWahlBtn->setFixedWidth(52);
    quellRow->addWidget(QuellWahlBtn);
    umfang->addWidget(quellPnl);

    auto* bereichPnl = panel(TabUmfang, QStringLiteral("Folgende Bereiche sollen kopiert werden:"));
    // No tag is set on the panel, so the filter reads 0 there and clears the hint of the button
    // the mouse has left.
    bereichPnl->installEventFilter(this);
    auto* bereich = new QHBoxLayout(bereichPnl);
    bereich->setContentsMargins(8, 2, 8, 8);
    auto* gruppen = new QGridLayout;
    gruppen->setSpacing(4);
    // Each row holds the member to fill, the text, the picture and the tag. Tags 1 to 6 are the
    // group numbers for KopierGruppe and gruppenKnopf; all tags also pick the hint text. Tags from
    // 10 on are plain push buttons that act on the groups.
    const std::tuple<QToolButton**, const char*, const char*, int> knoepfe[] = {
        {&FragebogenBtn, "Fragebogen", "sektion_fragebogen", 1},
        {&AntwortenBtn, "Antworten", "antworten", 2},
        {&InternetBtn, "Internet-Zugang", "internetformular", 3},
        {&TANBtn, "TANs", "tans", 4},
        {&TeilnehmerBtn, "Teilnehmerverwaltung", "teilnehmer", 5},
        {&ScanBtn, "Scan-Dateien", "scan", 6},
        {&AlleBtn, "Alle", "alle", 10},
        {&KeineBtn, "Keine", "keine", 11},
    };
    int i = 0;
    for (const auto& [ziel, text, bild, tag] : knoepfe) {
        auto* b = new QToolButton(bereichPnl);
        b->setText(QString::fromUtf8(text));
        b->setIcon(OrvBild(QString::fromLatin1(bild)));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Two narrow buttons and the grid spacing are as wide as one group button: 87 + 4 + 87 =
        // 178.
        b->setFixedSize(tag < 10 ? 178 : 87, 34);
        b->setProperty("tag", tag);
        b->setCheckable(tag < 10);
        b->installEventFilter(this);
        *ziel = b;
        if (tag < 10)
            gruppen->addWidget(b, i++, 0, 1, 2);
        // A structured binding cannot be captured by name in C++17, hence the copy into g.
        if (tag < 10)
            connect(b, &QToolButton::clicked, this, [this, g = tag] { GruppenBtnClick(g); });
    }
    // After the loop i is 6, the first row below the six group buttons; the stretch goes to row 7
    // and pushes the buttons up.
    gruppen->addWidget(AlleBtn, i, 0);
    gruppen->addWidget(KeineBtn, i, 1);
    gruppen->setRowStretch(i + 1, 1);
    bereich->addLayout(gruppen);
    ListPnl = new QWidget(bereichPnl);
    auto* listLayout = new QVBoxLayout(ListPnl);
    listLayout->setContentsMargins(0, 0, 0, 0);
    FilesChkLbx = new QListWidget(ListPnl);
    FilesChkLbx->setFixedWidth(130);
    FilesChkLbx->installEventFilter(this);
    listLayout->addWidget(FilesChkLbx);
    bereich->addWidget(ListPnl);
    auto* hinweise = new QVBoxLayout;
    Textfolie3 = folie(bereichPnl);
    Textfolie2 = folie(bereichPnl);
    Hintergrund(Textfolie2, QColor(0xff, 0xfb, 0xe8));
    Textfolie2->setAutoFillBackground(true);
    hinweise->addWidget(Textfolie3, 1);
    hinweise->addWidget(Textfolie2, 1);
    bereich->addLayout(hinweise, 1);
    umfang->addWidget(bereichPnl, 1);
    PageControl1->addTab(TabUmfang, QStringLiteral("Umfang"));

    // --- page "Ziel"
    TabZiel = new QWidget;
    auto* ziel = new QHBoxLayout(TabZiel);
    auto* zielPnl = panel(TabZiel, QStringLiteral("Name und Ordner der kopierten Befragung "));
    auto* form = new QGridLayout(zielPnl);
    form->setContentsMargins(10, 4, 10, 10);
    form->setVerticalSpacing(8);
    QuellLbl = new QLabel(QStringLiteral("Quelle:"), zielPnl);
    QFont fett = QuellLbl->font();
    fett.setBold(true);
    QuellLbl->setFont(fett);
    form->addWidget(QuellLbl, 0, 0, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("Zielort"), zielPnl), 1, 0);
    ZielEd = new QLineEdit(zielPnl);
    form->addWidget(ZielEd, 1, 1);
    ZielWahlBtn = new QPushButton(OrvBild(QStringLiteral("ordner_waehlen")), QStringLiteral("..."), zielPnl);
    ZielWahlBtn->setToolTip(QStringLiteral("Zielort wählen"));
    ZielWahlBtn->setFixedWidth(52);
    form->addWidget(ZielWahlBtn, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Befragungsname (Ziel)"), zielPnl), 2, 0);
    NameEd = new QLineEdit(zielPnl);
    form->addWidget(NameEd, 2, 1, 1, 2);
    ZielPfadLbl = new QLabel(QStringLiteral("Ziel:"), zielPnl);
    ZielPfadLbl->setWordWrap(true);
    ZielPfadLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addWidget(ZielPfadLbl, 3, 0, 1, 3);
    StartBtn = new QPushButton(OrvBild(QStringLiteral("start")), QStringLiteral("START"), zielPnl);
    StartBtn->setIconSize(QSize(24, 24));
    StartBtn->setMinimumHeight(36);
    form->addWidget(StartBtn, 4, 1, 1, 1, Qt::AlignLeft);
    form->setRowStretch(5, 1);
    form->setColumnStretch(1, 1);
    ziel->addWidget(zielPnl, 3);
    Textfolie1 = folie(TabZiel);
    ziel->addWidget(Textfolie1, 2);
    PageControl1->addTab(TabZiel, QStringLiteral("Ziel"));

    // --- buttons
    auto* control = new QWidget(this);
    Hintergrund(control, PanelFarbe());
    auto* bar = new QHBoxLayout(control);
    bar->setContentsMargins(8, 6, 8, 6);
    HelpBtn = new QPushButton(OrvBild(QStringLiteral("hilfe")), QStringLiteral("&Hilfe"), control);
    bar->addWidget(HelpBtn);
    bar->addStretch();
    OKBtn = new QPushButton(QStringLiteral("&Weiter"), control);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"), control);
    bar->addWidget(OKBtn);
    bar->addWidget(CancelBtn);
    layout->addWidget(control);

    // Typing refills the list at each keystroke. The refill blocks the list's signals, so the
    // check has to be called explicitly after it.
    connect(QuellEd, &QLineEdit::textChanged, this, [this] {
        DateiListeFuellen();
        AuswahlPruefen();
    });
    connect(QuellWahlBtn, &QPushButton::clicked, this, &TKopierenDlg::QuellWahlBtnClick);
    connect(ZielWahlBtn, &QPushButton::clicked, this, &TKopierenDlg::ZielWahlBtnClick);
    connect(ZielEd, &QLineEdit::textChanged, this, &TKopierenDlg::zielAnzeigen);
    connect(NameEd, &QLineEdit::textChanged, this, &TKopierenDlg::zielAnzeigen);
    connect(AlleBtn, &QToolButton::clicked, this, &TKopierenDlg::AlleBtnClick);
    connect(KeineBtn, &QToolButton::clicked, this, &TKopierenDlg::KeineBtnClick);
    // Covers ticks set by hand as well as those set by MusterMarkieren.
    connect(FilesChkLbx, &QListWidget::itemChanged, this, [this] { AuswahlPruefen(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, &TKopierenDlg::seiteGewechselt);
    connect(OKBtn, &QPushButton::clicked, this, &TKopierenDlg::OKBtnClick);
    connect(StartBtn, &QPushButton::clicked, this, &TKopierenDlg::StartBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TKopierenDlg::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(24); });
    HilfeThemaSetzen(this, 24);

    // The hints lie beside the program.
    const QString datei = ProgramFolder() + QStringLiteral("copyinfos.txt");
    // A missing hint file costs only the hints: the user is told and the dialog can still be used.
    if (!QFileInfo::exists(datei) || !ReadTextFile(datei, hinweise_))
        AskUser(QStringLiteral("Die Datei fehlt im Programmverzeichnis:\r\n") + QDir::toNativeSeparators(datei),
                mtInformation, mbOK);
}

TKopierenDlg::~TKopierenDlg() = default;

// ------------------------------------------------------------------------------ source and target

void TKopierenDlg::SetQuelle(const QString& text) {
    if (text.contains(QLatin1Char('?'))) {
        QuellEd->setText(text.left(text.size() - 1) + QStringLiteral("*.qdf"));
        waehlen_ = true;
    } else {
        QuellEd->setText(text);
        ZielVorschlagen(text);
    }
}

// The "::" calls the free function of the same name, which returns folder and name through its
// last two arguments. Setting the two fields refreshes the target label through zielAnzeigen.
void TKopierenDlg::ZielVorschlagen(const QString& datei) {
    QString ordner;
    QString name;
    ::ZielVorschlagen(datei, ordner, name);
    ZielEd->setText(ordner);
    NameEd->setText(name);
}

QString TKopierenDlg::GetQuelle() const {
    return QuellEd->text();
}

// Stays empty unless the questionnaire itself was copied, so a run that copied just other files
// gives no target. Callers should rely on this and not on the dialog result.
QString TKopierenDlg::GetZielDatei() const {
    return kopiert_ ? zielDatei_ : QString();
}

void TKopierenDlg::QuellWahlBtnClick() {
    const QFileInfo fi(QuellEd->text());
    const QString gewaehlt = PromptOpenFileName(this, QStringLiteral("Orvanto Befraung wählen"),
                                                fi.absolutePath() + QLatin1Char('/') + fi.fileName(),
                                                QStringLiteral("Orvanto Fragebogen (*.qdf)"));
    // Going through SetQuelle also replaces the target folder and name with a new proposal. After
    // a cancel the fields stay as they are.
    if (!gewaehlt.isEmpty())
        SetQuelle(gewaehlt);
    AuswahlPruefen();
}

void TKopierenDlg::ZielWahlBtnClick() {
    const QString gewaehlt =
        PromptSaveFileName(this, QStringLiteral("Zielort wählen"), AddBackslash(ZielEd->text()) + NameEd->text(),
                           QStringLiteral("Orvanto Fragebogen (*.qdf);;alle Dateien (*)"));
    // Takes just the folder of the chosen path: picking "D:/Kopien/neu.qdf" sets the folder
    // "D:/Kopien" and leaves NameEd alone.
    if (!gewaehlt.isEmpty())
        ZielEd->setText(AddBackslash(QFileInfo(gewaehlt).absolutePath()));
}

// The survey name is shown as a folder of its own: target "D:/Kopien/" and name "neu" give
// "D:/Kopien/neu/".
void TKopierenDlg::zielAnzeigen() {
    ZielPfadLbl->setText(QStringLiteral("Ziel: ") +
                         QDir::toNativeSeparators(AddBackslash(ZielEd->text()) + NameEd->text() + QLatin1Char('/')));
}

// ------------------------------------------------------------------------------ the choice

void TKopierenDlg::DateiListeFuellen() {
    const QFileInfo quelle(QuellEd->text());
    // The offer depends on the folder, not on the file, so "*.qdf" works as a source too. Row n of
    // the list is entry n of angeboten_; MusterMarkieren relies on this, so the list must not be
    // sorted or filtered by itself.
    angeboten_ = KopierAngebot(quelle.absolutePath());
    // Otherwise each new entry could raise itemChanged and run AuswahlPruefen on a half-filled
    // list. Callers check once afterwards.
    const QSignalBlocker block(FilesChkLbx);
    FilesChkLbx->clear();
    for (const QString& eintrag : std::as_const(angeboten_)) {
        auto* item = new QListWidgetItem(eintrag, FilesChkLbx);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // setChecked does not emit clicked, so GruppenBtnClick does not run here.
    for (int g = 1; g <= 6; ++g)
        gruppenKnopf(g)->setChecked(false);
}

// The names must match an offered entry exactly; those the folder does not offer are skipped.
// Entries already in the wanted state are left alone, which spares needless itemChanged signals.
void TKopierenDlg::MusterMarkieren(const QStringList& muster, bool angekreuzt) {
    for (const QString& m : muster) {
        const qsizetype pos = angeboten_.indexOf(m);
        if (pos < 0)
            continue;
        QListWidgetItem* item = FilesChkLbx->item(int(pos));
        const Qt::CheckState state = angekreuzt ? Qt::Checked : Qt::Unchecked;
        if (item->checkState() != state)
            item->setCheckState(state);
    }
}

// Brings the page in line with the current choice and reports whether at least one entry is
// ticked. The list is visible only while the source is an existing file, and the target tab is
// locked while nothing is ticked.
bool TKopierenDlg::AuswahlPruefen() {
    ListPnl->setVisible(QFileInfo(QuellEd->text()).isFile());
    const bool gewaehlt = !Auswahl().isEmpty();
    PageControl1->setTabEnabled(1, gewaehlt);
    return gewaehlt;
}

QStringList TKopierenDlg::Auswahl() const {
    QStringList result;
    for (int i = 0; i < FilesChkLbx->count(); ++i)
        if (FilesChkLbx->item(i)->checkState() == Qt::Checked)
            result << FilesChkLbx->item(i)->text();
    return result;
}

QToolButton* TKopierenDlg::gruppenKnopf(int gruppe) const {
    // The order must follow the tags 1 to 6 given in the constructor. Other numbers give null.
    const QList<QToolButton*> knoepfe = {FragebogenBtn, AntwortenBtn, InternetBtn, TANBtn, TeilnehmerBtn, ScanBtn};
    return gruppe >= 1 && gruppe <= 6 ? knoepfe.at(gruppe - 1) : nullptr;
}

// Expects the button to be in its new state already: Qt toggles a checkable button before it emits
// clicked, and AlleBtnClick and KeineBtnClick set the state themselves first.
void TKopierenDlg::GruppenBtnClick(int gruppe) {
    QToolButton* b = gruppenKnopf(gruppe);
    if (!b)
        return;
    MusterMarkieren(KopierGruppe(gruppe), b->isChecked());
    if (gruppe == 2) {
        // The answers are no use without their questionnaire.
        if (b->isChecked())
            FragebogenBtn->setChecked(true);
        // Runs when the answers are switched off as well, so an entry named by both groups is
        // ticked again while the questionnaire stays selected.
        MusterMarkieren(KopierGruppe(1), FragebogenBtn->isChecked());
    }
    AuswahlPruefen();
}

// setChecked alone would change just the look of the button, so the group's work is called
// directly.
void TKopierenDlg::AlleBtnClick() {
    for (int g = 1; g <= 6; ++g)
        if (!gruppenKnopf(g)->isChecked()) {
            gruppenKnopf(g)->setChecked(true);
            GruppenBtnClick(g);
        }
}

// Going upwards matters: the questionnaire button is already off when group 2 marks group 1 again,
// so that step unticks too.
void TKopierenDlg::KeineBtnClick() {
    for (int g = 1; g <= 6; ++g)
        if (gruppenKnopf(g)->isChecked()) {
            gruppenKnopf(g)->setChecked(false);
            GruppenBtnClick(g);
        }
}

// Numbers 0 and 100 are the standing texts of the two pages; the tag selects just the changing one
// in Textfolie2, and tag 0 empties it.
void TKopierenDlg::HinweiseZeigen(int tag) {
    Textfolie3->SetLines(SplitLines(KopierHinweis(hinweise_, 0)));
    Textfolie1->SetLines(SplitLines(KopierHinweis(hinweise_, 100)));
    Textfolie2->SetLines(tag == 0 ? QStringList() : SplitLines(KopierHinweis(hinweise_, tag)));
}

// ------------------------------------------------------------------------------ pages and buttons

void TKopierenDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each opening starts afresh on the first page. Refilling the list drops old ticks and picks
    // up files added since, and clearing kopiert_ keeps GetZielDatei from reporting an earlier
    // run.
    PageControl1->setCurrentIndex(0);
    DateiListeFuellen();
    AuswahlPruefen();
    kopiert_ = false;
    HinweiseZeigen(0);
    zielAnzeigen();
    PlaceOverOwner(this, parentWidget() ? parentWidget()->window() : nullptr, 60);
}

void TKopierenDlg::seiteGewechselt(int index) {
    // OKBtnClick switches the page without testing the choice, so the test has to be made here.
    if (index == 1) {
        if (!AuswahlPruefen()) {
            // Without the blocker, going back to page 0 would call this slot again from within
            // itself.
            const QSignalBlocker block(PageControl1);
            PageControl1->setCurrentIndex(0);
            AskUser(QStringLiteral("Zuerst festlegen was kopiert werden soll!"), mtWarning, mbOK);
        } else {
            QuellLbl->setText(QStringLiteral("Quelle: ") + QFileInfo(QuellEd->text()).completeBaseName());
        }
    }
    // Asks for the current page instead of using index, since the step above may have gone back to
    // page 0.
    OKBtn->setText(PageControl1->currentIndex() == 1 ? QStringLiteral("&Fertig") : QStringLiteral("&Weiter"));
}

void TKopierenDlg::OKBtnClick() {
    if (PageControl1->currentIndex() == 0) {
        PageControl1->setCurrentIndex(1); // the page change checks the choice
        return;
    }
    // Yes copies, No stays in the dialog, and Cancel closes it without copying, also with the
    // result Accepted.
    const int antwort = AskUser(QStringLiteral("Jetzt die ausgewählten Dateien kopieren?"), mtConfirmation, mbYesNoCancel);
    if (antwort == mrYes)
        StartBtnClick();
    else if (antwort == mrCancel)
        done(Accepted);
}

// Copies without the question that OKBtnClick asks first.
void TKopierenDlg::StartBtnClick() {
    if (kopieren())
        done(Accepted);
}

// The return value tells whether the dialog may close, not whether files were copied. It is false
// when the check or the copy is refused, so the user can correct the input, and true also when
// overwriting is declined or the copying was cancelled.
bool TKopierenDlg::kopieren() {
    const TBefragungsKopie kopie(QuellEd->text(), ZielEd->text(), NameEd->text());
    const QStringList eintraege = Auswahl();
    const QString grund = kopie.Pruefen(eintraege);
    // An empty reason means the check passed.
    if (!grund.isEmpty()) {
        AskUser(grund, mtWarning, mbOK);
        return false;
    }
    const QString ziel = kopie.Ziel();
    if (QFileInfo::exists(ziel) &&
        AskUser(QStringLiteral("Der Zielordner\r\n") + QDir::toNativeSeparators(ziel) +
                    QStringLiteral("\r\nist bereits vorhanden!\r\n\r\nDateien überschreiben?"),
                mtConfirmation, mbYesNo) != mrYes)
        return true;

    // The copy reports to the program's progress window, which also offers to cancel it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TKopierErgebnis r = kopie.Kopieren(eintraege);
    // Has to come before the messages below, or they would appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    // A refusal applies to the whole copy and keeps the dialog open; files that failed one by one
    // are listed in the closing message instead.
    if (!r.verweigert.isEmpty()) {
        AskUser(r.verweigert, mtError, mbOK);
        return false;
    }

    kopiert_ = r.fragebogenKopiert;
    zielDatei_ = kopie.ZielDatei();
    QString text = QStringLiteral("Insgesamt ^f%1^f Dateien kopiert!").arg(r.kopiert);
    if (r.abgebrochen)
        text += QStringLiteral("\r\n\r\nDas Kopieren wurde abgebrochen.");
    // The names are appended after arg() has run, so a "%1" in a file name is not replaced.
    if (!r.fehler.isEmpty())
        text += QStringLiteral("\r\n\r\nNicht kopiert:\r\n") + r.fehler.join(QStringLiteral("\r\n"));
    AskUser(text, r.fehler.isEmpty() ? mtInformation : mtWarning, mbOK);
    return true;
}

bool TKopierenDlg::eventFilter(QObject* watched, QEvent* event) {
    // Widgets without a tag give 0. The event is passed on, so the buttons still react to the
    // mouse as usual.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
        HinweiseZeigen(watched->property("tag").toInt());
    return QDialog::eventFilter(watched, event);
}
