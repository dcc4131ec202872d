/*
 * Leads through the choice of a survey, its evaluations, a picture format and the run options,
 * then shows the chosen evaluations on a timer and writes their charts to files. The hidden TForm1
 * holds the survey host and the wizard. TOvmatWizForm reads QuellZeilen from the host, keeps the
 * choice in ZielLbx and Indizes, and steps through it in NaechsteAuswertung. To end a run, Stop is
 * set, the timer sees it and closes the wizard, and the wizard posts NachrichtWizEnde, on which
 * TForm1 closes the survey and itself.
 */
#include "present/orvmat/ovmatwiz.h"
#include "common/controls/assistentrahmen.h"
#include "common/controls/pfadlabel.h"
#include "platform/file/gruppenordner.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/launch/launchargument.h"
#include "common/launch/startargument.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowmessage.h"
#include "platform/ui/windowplacement.h"
#include "present/core/automat.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

namespace OrvMat {

// ------------------------------------------------------------------------------- text store

namespace {
// A section starts with a line that begins with "[". Text lines may hold brackets further in, as
// "Wählen Sie mit [Öffnen ...]" does, but a text line beginning with one would end its section in
// TexteLesen.
const char* const kTexte =
    "[OvmatWiz0]\n"
    "Wählen Sie mit [Öffnen ...] die Befragung, deren gespeicherte Auswertungen der Automat "
    "nacheinander zeigen und als Bilder speichern soll.\n"
    "Die Befragung braucht Antworten und mindestens eine gespeicherte Auswertung.\n"
    "Danach geht es mit [Weiter] zur Auswahl und Reihenfolge der Auswertungen.\n"
    "[OvmatWiz7]\n"
    "Mit [Fertig] beginnt der Automat. Schließen Sie das Auswertungsfenster, um ihn anzuhalten.\n";
} // namespace

// Returns the lines between the named header and the next one, joined by line feeds. The name may
// come with or without brackets and in either case: "OvmatWiz7" becomes "[OvmatWiz7]" and yields
// the one line below that header. An unknown name gives an empty string.
QString TTexteForm::TexteLesen(const QString& abschnitt) {
    QString kopf = abschnitt.trimmed();
    if (!kopf.startsWith(QLatin1Char('[')))
        kopf = QLatin1Char('[') + kopf + QLatin1Char(']');
    const QStringList zeilen = QString::fromUtf8(kTexte).split(QLatin1Char('\n'));
    QStringList aus;
    bool drin = false;
    for (const QString& z : zeilen) {
        // Tested before the line is added, so that the next header does not end up in the text.
        // The section's own header is left out because drin becomes true only after its line was
        // looked at.
        if (drin && z.startsWith(QLatin1Char('[')))
            break;
        if (drin)
            aus << z;
        else if (z.trimmed().compare(kopf, Qt::CaseInsensitive) == 0)
            drin = true;
    }
    return aus.join(QLatin1Char('\n')).trimmed().left(10000);
}

// ------------------------------------------------------------------------------- small dialogs

TZeilenDlg::TZeilenDlg(QWidget* parent) : QDialog(parent) {
    HilfeThemaSetzen(this, 91);
    setWindowTitle(QStringLiteral("Namen festlegen"));
    auto* l = new QVBoxLayout(this);
    Edit = new QLineEdit(this);
    l->addWidget(Edit);
    auto* knoepfe = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    auto* ab = new QPushButton(QStringLiteral("&Abbrechen"), this);
    ok->setDefault(true);
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(ab);
    l->addLayout(knoepfe);
    // accept() gives the dialog the result 1, the value NeuerOrdner compares RunModal with.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ab, &QPushButton::clicked, this, &QDialog::reject);
}

TOrdnerDlg::TOrdnerDlg(const QString& start, QWidget* parent) : QDialog(parent) {
    HilfeThemaSetzen(this, 91);
    setWindowTitle(QStringLiteral("Ordner auswählen / anlegen"));
    resize(420, 460);
    auto* l = new QVBoxLayout(this);
    Modell = new QFileSystemModel(this);
    Modell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // The model reads no folders until it has a root path. The tree gets no root index of its own,
    // so the whole file system stays within reach.
    Modell->setRootPath(QDir::rootPath());
    Baum = new QTreeView(this);
    Baum->setModel(Modell);
    // Column 0 is the name; the model's further columns, such as size and date, are of no use for
    // choosing a folder.
    for (int c = 1; c < Modell->columnCount(); ++c)
        Baum->hideColumn(c);
    Baum->setHeaderHidden(true);
    l->addWidget(Baum);
    auto* knoepfe = new QHBoxLayout;
    NeuBtn = new QPushButton(QStringLiteral("Neuer &Ordner ..."), this);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    auto* ab = new QPushButton(QStringLiteral("&Abbrechen"), this);
    knoepfe->addWidget(NeuBtn);
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(ab);
    l->addLayout(knoepfe);
    connect(NeuBtn, &QPushButton::clicked, this, [this] { NeuerOrdner(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ab, &QPushButton::clicked, this, &QDialog::reject);
    SetOrdner(start);
}

// Empty when nothing is selected; NeuerOrdner then falls back to the home folder.
QString TOrdnerDlg::Ordner() const { return Modell->filePath(Baum->currentIndex()); }

void TOrdnerDlg::SetOrdner(const QString& ordner) {
    // A path the model cannot find gives an invalid index, which leaves the tree without a current
    // folder, so Ordner() is empty afterwards.
    const QModelIndex i = Modell->index(ordner);
    Baum->setCurrentIndex(i);
    Baum->scrollTo(i);
}

// Creates a folder below the selected one and selects it, so that OK takes it at once. With /daten
// selected and "Bilder" typed the new path is /daten/Bilder. Returns false when the name dialog is
// cancelled, the name is not usable or the folder cannot be created; the last two also show a
// message.
bool TOrdnerDlg::NeuerOrdner() {
    TZeilenDlg dlg(this);
    if (RunModal(&dlg) != 1)
        return false;
    const QString name = dlg.Edit->text().trimmed();
    // A name of one folder: no separators, no way up.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\'))) {
        AskUser(QStringLiteral("\"%1\" ist kein gültiger Ordnername.").arg(name), mtWarning, mbOK);
        return false;
    }
    const QString basis = Ordner().isEmpty() ? QDir::homePath() : Ordner();
    const QString neu = QDir(basis).filePath(name);
    if (!OrdnerAnlegen(neu)) {
        AskUser(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(neu), mtWarning, mbOK);
        return false;
    }
    SetOrdner(neu);
    return true;
}

// ------------------------------------------------------------------------------- main form

TForm1::TForm1(const QStringList& argumente, QWidget* parent) : QDialog(parent), argumente_(argumente) {
    HilfeThemaSetzen(this, 91);
    setWindowTitle(QStringLiteral("Orvanto Automat"));
    auto* l = new QVBoxLayout(this);
    EndeBtn = new QPushButton(QStringLiteral("Ende"), this);
    l->addWidget(EndeBtn);
    connect(EndeBtn, &QPushButton::clicked, this, &QWidget::close);
    ProgrammOrdner = ProgramFolder();
}

// The wizard is made without a parent widget, so Qt does not free it. It is deleted in the body,
// while the Host member it reaches through haupt_ still exists.
TForm1::~TForm1() {
    delete wizard_;
    wizard_ = nullptr;
}

// Shows the wizard and, when the first program argument names an existing survey, opens it and
// goes on to the selection: the two WeiterClick calls lead from page 0 to 1 and from 1 to 2. The
// ending is looked for in the argument as it came in, before it is decoded; .qdf and .qda both
// lead to the .qdf path.
void TForm1::Starten() {
    wizard_ = new TOvmatWizForm(this);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        // Centred across, and two thirds of the free height from the top. On a free area of 1920 x
        // 1040 at 0,0 a wizard of 640 x 460 stands at x = 1280 / 2 = 640 and y = 580 / 3 * 2 = 386
        // in whole numbers.
        wizard_->move(r.x() + (r.width() - wizard_->width()) / 2, r.y() + (r.height() - wizard_->height()) / 3 * 2);
    }
    wizard_->show();
    const QString arg = argumente_.value(1);
    if (arg.contains(QLatin1String(".qdf"), Qt::CaseInsensitive) || arg.contains(QLatin1String(".qda"), Qt::CaseInsensitive)) {
        const QString pfad = ChangeExtension(StartArgumentEntschluesseln(arg), QStringLiteral("qdf"));
        // Set before the survey is opened, so the main program is started again at the end even if
        // the survey is missing or was refused.
        MitBefragung = true;
        BefragungsPfad = pfad;
        if (QFileInfo::exists(pfad) && wizard_->BefragungWaehlen(pfad)) {
            wizard_->WeiterClick();
            wizard_->WeiterClick();
        }
    }
}

bool TForm1::event(QEvent* e) {
    if (e->type() == WindowMessage(NachrichtZeige)) {
        move(100, 100);
        show();
        return true;
    }
    if (e->type() == WindowMessage(NachrichtAuswertEnde)) {
        // Only the flag is set; the wizard's timer acts on it at its next timeout, so nothing is
        // torn down from within the message.
        if (wizard_)
            wizard_->Stop = true;
        return true;
    }
    if (e->type() == WindowMessage(NachrichtWizEnde)) {
        // closeEvent calls this again, which has no effect because the host does nothing once no
        // survey is open.
        Host.Schliessen(false);
        close();
        return true;
    }
    return QDialog::event(e);
}

// Closing comes from the Ende button or from NachrichtWizEnde. beendet_ lets a later close event
// pass without starting the main program a second time.
void TForm1::closeEvent(QCloseEvent* e) {
    e->accept();
    if (beendet_)
        return;
    beendet_ = true;
    if (wizard_) {
        // The timer stops before the survey is closed, or a step of the run could still come in
        // afterwards.
        wizard_->Timer().stop();
        wizard_->hide();
    }
    // The survey has to be released before the main program is started on it.
    Host.Schliessen(false);
    if (MitBefragung && !HauptprogrammStarten(ProgrammOrdner, BefragungsPfad))
        AskUser(QStringLiteral("Das Hauptprogramm orvanto4 konnte nicht gestartet werden."), mtWarning, mbOK);
    // The program ends with the main form's end.
    QTimer::singleShot(0, this, [this] { done(0); });
}

// ------------------------------------------------------------------------------- wizard

namespace {
// Adds a radio button to the layout and to the group under the id tag. The rest of the wizard asks
// the group for checkedId(), so the tag and not the position on the page carries the meaning. The
// button is returned so that the caller can check it as the default.
QRadioButton* knopf(QButtonGroup* g, QLayout* l, const QString& text, int tag) {
    auto* r = new QRadioButton(text);
    g->addButton(r, tag);
    l->addWidget(r);
    return r;
}

// One title for each page index, including pages 4 and 6, which the route leaves out. The order
// has to match the addWidget calls on Notebook.
const QStringList kKoepfe = {QStringLiteral("Begrüßung"),       QStringLiteral("Befragung wählen"),
                             QStringLiteral("Auswertungen auswählen und ordnen"), QStringLiteral("Zielformat"),
                             QStringLiteral("Zielnamen"),       QStringLiteral("Optionen"),
                             QStringLiteral("frei"),            QStringLiteral("Start")};
// Stands in AutoFileCombo for no control list. The text is compared with it before it is taken as
// a file name.
const QString kKeineListe = QStringLiteral("------");
} // namespace

// Builds the eight pages in index order, connects them with the step callbacks and shows page 0.
// The callbacks use the page indexes as plain numbers, so inserting or moving a page means
// changing the route tables, zustand, verlassen, betreten and kKoepfe too. Pages 4 and 6 are added
// although they are not on the way, which keeps the numbers of the later pages.
TOvmatWizForm::TOvmatWizForm(TForm1* haupt) : QDialog(nullptr), haupt_(haupt) {
    HilfeThemaSetzen(this, 91);
    // Deliberate: "Assistent", as every other wizard of the suite spells it.
    setWindowTitle(QStringLiteral("Assistent für Orvanto Automat"));
    resize(640, 460);
    auto* l = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    KopfLbl = new QLabel(this);
    QFont f = KopfLbl->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    KopfLbl->setFont(f);
    SeitenLbl = new QLabel(this);
    kopf->addWidget(KopfLbl, 1);
    kopf->addWidget(SeitenLbl);
    l->addLayout(kopf);
    Notebook = new QStackedWidget(this);
    l->addWidget(Notebook, 1);

    // 0 greeting
    auto* p0 = new QLabel(QStringLiteral("Der Orvanto Automat zeigt die gespeicherten Auswertungen einer Befragung "
                                         "nacheinander auf dem Bildschirm und speichert jede Grafik auf Wunsch als "
                                         "Bilddatei.\n\nWeiter mit [Weiter]."));
    p0->setWordWrap(true);
    Notebook->addWidget(p0);

    // 1 survey
    auto* p1 = new QWidget;
    auto* l1 = new QGridLayout(p1);
    HinweisLbl = new QLabel(TTexteForm::TexteLesen(QStringLiteral("OvmatWiz0")));
    HinweisLbl->setWordWrap(true);
    l1->addWidget(HinweisLbl, 0, 0, 1, 2);
    DirLbl1 = new QLabel;
    PfadLabel(DirLbl1, Settings().DataFolder);
    l1->addWidget(new QLabel(QStringLiteral("Ordner:")), 1, 0);
    l1->addWidget(DirLbl1, 1, 1);
    // "-->" means that no survey has been chosen. zustand compares the text with it to decide
    // about Weiter, and BefragungWaehlen replaces it, so the two places must use the same text.
    fileEd1 = new QLineEdit(QStringLiteral("-->"));
    fileEd1->setReadOnly(true);
    l1->addWidget(new QLabel(QStringLiteral("Auswertungen:")), 2, 0);
    l1->addWidget(fileEd1, 2, 1);
    AuswertOeffnenBtn = new QPushButton(QStringLiteral("Öffnen ..."));
    l1->addWidget(AuswertOeffnenBtn, 3, 1, Qt::AlignLeft);
    l1->setRowStretch(4, 1);
    connect(AuswertOeffnenBtn, &QPushButton::clicked, this, &TOvmatWizForm::AuswertOeffnenBtnClick);
    Notebook->addWidget(p1);

    // 2 selection
    auto* p2 = new QWidget;
    auto* l2 = new QGridLayout(p2);
    l2->addWidget(new QLabel(QStringLiteral("Auswertungen")), 0, 0);
    l2->addWidget(new QLabel(QStringLiteral("Gewählt für Automat")), 0, 2);
    QuellLbx = new QListWidget;
    QuellLbx->setToolTip(QStringLiteral("Doppelklick zeigt Auswertung"));
    ZielLbx = new QListWidget;
    // Both lists span rows 1 to 6, beside the six buttons that the loop below puts into column 1.
    // Row 7 belongs to the control list panel, so a seventh button needs the rows moved.
    l2->addWidget(QuellLbx, 1, 0, 6, 1);
    l2->addWidget(ZielLbx, 1, 2, 6, 1);
    const QList<QPair<QString, void (TOvmatWizForm::*)()>> befehle = {
        {QStringLiteral("Auswertung übernehmen"), &TOvmatWizForm::Uebernehmen},
        {QStringLiteral("Alle"), &TOvmatWizForm::AlleUebernehmen},
        {QStringLiteral("löschen"), &TOvmatWizForm::Loeschen},
        {QStringLiteral("nach oben"), &TOvmatWizForm::NachOben},
        {QStringLiteral("nach unten"), &TOvmatWizForm::NachUnten},
        {QStringLiteral("Automatikliste speichern"), &TOvmatWizForm::SteuerlisteSpeichern}};
    int zeile = 1;
    for (const auto& [text, fn] : befehle) {
        auto* b = new QPushButton(text);
        b->setObjectName(text);
        connect(b, &QPushButton::clicked, this, fn);
        l2->addWidget(b, zeile++, 1);
    }
    SteuerdatenPnl = new QWidget;
    auto* ls = new QHBoxLayout(SteuerdatenPnl);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->addWidget(new QLabel(QStringLiteral("Vorhandene Steuerdaten")));
    AutoFileCombo = new QComboBox;
    ls->addWidget(AutoFileCombo, 1);
    l2->addWidget(SteuerdatenPnl, 7, 0, 1, 3);
    SteuerdatenPnl->setVisible(false);
    // activated comes from the user's choice, not from setCurrentIndex. Filling the combo in
    // BefragungWaehlen therefore loads nothing yet, which matters because QuellLbx does not hold
    // the new survey's evaluations at that point.
    connect(AutoFileCombo, &QComboBox::activated, this, [this] {
        if (AutoFileCombo->currentText() != kKeineListe)
            SteuerlisteLaden(AutoFileCombo->currentText());
    });
    connect(QuellLbx, &QListWidget::itemDoubleClicked, this, [this] { QuelleAnzeigen(QuellLbx->currentRow()); });
    Notebook->addWidget(p2);

    // 3 format and size
    auto* p3 = new QWidget;
    auto* l3 = new QHBoxLayout(p3);
    auto* formate = new QGroupBox(QStringLiteral("Dateiformat"));
    auto* lf = new QVBoxLayout(formate);
    FormatGruppe = new QButtonGroup(this);
    // The ids are the positions in the endungen table of NaechsteAuswertung. The order on the page
    // is independent of them: "Nur Monitor" comes last and has id 1.
    knopf(FormatGruppe, lf, QStringLiteral("&Bitmap"), 2);
    knopf(FormatGruppe, lf, QStringLiteral("&EMF"), 3);
    knopf(FormatGruppe, lf, QStringLiteral("&PCX"), 4);
    knopf(FormatGruppe, lf, QStringLiteral("&JPG"), 5);
    knopf(FormatGruppe, lf, QStringLiteral("&SVG"), 6);
    knopf(FormatGruppe, lf, QStringLiteral("P&NG"), 7);
    knopf(FormatGruppe, lf, QStringLiteral("Nur &Monitor"), 1)->setChecked(true);
    TempJpgChk = new QCheckBox(QStringLiteral("&Temp.jpg"));
    TempJpgChk->setToolTip(QStringLiteral("Auswertungsbild als temp.jpg speichern"));
    lf->addWidget(TempJpgChk);
    l3->addWidget(formate);
    auto* groessen = new QGroupBox(QStringLiteral("Abmessungen"));
    auto* lg = new QVBoxLayout(groessen);
    GroesseGruppe = new QButtonGroup(this);
    const QStringList texte = AutomatGroessenTexte();
    // The ids start at 1 and go to AutomatGroesse as they are. The seventh entry, i = 6 with id 7,
    // is the default.
    for (int i = 0; i < texte.size(); ++i)
        knopf(GroesseGruppe, lg, texte[i], i + 1)->setChecked(i == 6);
    l3->addWidget(groessen);
    Notebook->addWidget(p3);

    // 4 target names (not on the way)
    Notebook->addWidget(new QLabel(QStringLiteral("Die Bilddateien heißen Nummer-Name.Endung.")));

    // 5 options
    auto* p5 = new QWidget;
    auto* l5 = new QHBoxLayout(p5);
    auto* monitor = new QGroupBox(QStringLiteral("Monitor"));
    auto* lm = new QVBoxLayout(monitor);
    MonitorGruppe = new QButtonGroup(this);
    knopf(MonitorGruppe, lm, QStringLiteral("Vor&gabe"), 1)->setChecked(true);
    knopf(MonitorGruppe, lm, QStringLiteral("&Vollbild"), 2);
    knopf(MonitorGruppe, lm, QStringLiteral("&Kein Bild"), 3);
    l5->addWidget(monitor);
    auto* dauer = new QGroupBox(QStringLiteral("Anzeigedauer"));
    auto* ld = new QVBoxLayout(dauer);
    AnzeigedauerCombo = new QComboBox;
    // The user may type a duration of their own, so Intervall works from the text and not from the
    // entry's index.
    AnzeigedauerCombo->setEditable(true);
    AnzeigedauerCombo->addItems(AnzeigedauerEintraege());
    AnzeigedauerCombo->setCurrentIndex(2);
    ld->addWidget(AnzeigedauerCombo);
    l5->addWidget(dauer);
    auto* ablauf = new QGroupBox(QStringLiteral("Ablauf"));
    auto* la = new QVBoxLayout(ablauf);
    AblaufGruppe = new QButtonGroup(this);
    knopf(AblaufGruppe, la, QStringLiteral("Endlos"), 1)->setChecked(true);
    knopf(AblaufGruppe, la, QStringLiteral("Einfach"), 2);
    l5->addWidget(ablauf);
    Notebook->addWidget(p5);

    // 6 free
    Notebook->addWidget(new QWidget);

    // 7 start
    auto* p7 = new QWidget;
    auto* l7 = new QGridLayout(p7);
    auto* starttext = new QLabel(TTexteForm::TexteLesen(QStringLiteral("OvmatWiz7")));
    starttext->setWordWrap(true);
    l7->addWidget(starttext, 0, 0, 1, 3);
    l7->addWidget(new QLabel(QStringLiteral("Zielordner:")), 1, 0);
    OrdnerEd = new QLineEdit;
    l7->addWidget(OrdnerEd, 1, 1);
    auto* ordnerBtn = new QPushButton(QStringLiteral("..."));
    l7->addWidget(ordnerBtn, 1, 2);
    l7->setRowStretch(2, 1);
    // Comes when Return is pressed or the field loses the focus, so a typed folder is created then
    // and not at each key.
    connect(OrdnerEd, &QLineEdit::editingFinished, this, [this] { OrdnerSetzen(OrdnerEd->text()); });
    connect(ordnerBtn, &QPushButton::clicked, this, [this] {
        TOrdnerDlg dlg(OrdnerEd->text(), this);
        if (RunModal(&dlg) == 1)
            OrdnerSetzen(dlg.Ordner());
    });
    Notebook->addWidget(p7);

    auto* unten = new QHBoxLayout;
    TKnopfTexte knopfTexte;
    knopfTexte.hilfe.clear();
    knopfTexte.zurueck = QStringLiteral("< Zurück");
    knopfTexte.weiter = QStringLiteral("Weiter >");
    knopfTexte.fertig = QStringLiteral("Fertig");
    knopfTexte.autoDefault = true;
    const TKnopfleiste k = AssistentKnopfleiste(this, unten, knopfTexte);
    ZurueckBtn = k.zurueck;
    WeiterBtn = k.weiter;
    FertigBtn = k.fertig;
    AbbrechenBtn = k.abbrechen;
    l->addLayout(unten);

    // The pages "Zielnamen" and "frei" are not on the way. Weiter needs a survey and a chosen
    // evaluation; the survey's evaluations and its control list are read when its page is left,
    // a changed control list is saved before the format page; Fertig starts the run.
    schritte_ = std::make_unique<TAssistentSchritte>(Notebook, k);
    // The table is indexed by the current page: 0, 1, 2, 3, 5, 7 is the way forward and vorige
    // leads back along it. The entries for 4 and 6 lead back onto the way. There is no range
    // check, so a ninth page needs a ninth entry in both tables.
    schritte_->naechste = [](int seite) {
        static const int ziel[] = {1, 2, 3, 5, 5, 7, 7, 7};
        return ziel[seite];
    };
    schritte_->vorige = [](int seite) {
        static const int ziel[] = {0, 0, 1, 2, 3, 3, 5, 5};
        return ziel[seite];
    };
    // Starten calls WeiterClick from code, where a disabled button holds nothing back, so the
    // button's state is asked here. Saving does not block the step: when the save dialog is
    // cancelled the page is still left and SteuerlisteGeaendert stays set.
    schritte_->verlassen = [this](int seite) {
        if (!WeiterBtn->isEnabled())
            return false;
        if (seite == 2 && SteuerlisteGeaendert)
            SteuerlisteSpeichern();
        return true;
    };
    // Page 1 lets the user go on once the placeholder in fileEd1 is replaced, page 2 once an
    // evaluation is chosen. Code that changes either of them calls KnoepfeStellen afterwards to
    // bring the buttons up to date.
    schritte_->zustand = [this](int s) {
        bool weiter = s < 7;
        if (s == 1)
            weiter = fileEd1->text() != QLatin1String("-->");
        if (s == 2)
            weiter = ZielLbx->count() > 0;
        return TAssistentSchritte::TZustand{s > 0, weiter, s == 7};
    };
    schritte_->gezeigt = [this](int seite) {
        KopfLbl->setText(kKoepfe.value(seite));
        SeitenLbl->setText(QStringLiteral("[%1 von %2]").arg(seite + 1).arg(8));
    };
    schritte_->betreten = [this](int seite) {
        if (seite == 2)
            auswertungenLesen();
    };
    schritte_->fertig = [this](int) { FertigClick(); };
    connect(ZurueckBtn, &QPushButton::clicked, this, &TOvmatWizForm::ZurueckClick);
    connect(WeiterBtn, &QPushButton::clicked, this, &TOvmatWizForm::WeiterClick);
    connect(FertigBtn, &QPushButton::clicked, this, [this] { schritte_->Fertig(); });
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QWidget::close);
    // "Kein Bild" needs a file to write.
    connect(FormatGruppe, &QButtonGroup::idToggled, this, [this] {
        // The signal comes for the button that goes off as well as for the one that goes on.
        // Asking checkedId() gives both calls the same answer.
        const bool monitor = FormatGruppe->checkedId() == 1;
        MonitorGruppe->button(3)->setEnabled(!monitor);
        // Disabling a button does not uncheck it, so a "Kein Bild" chosen earlier has to be moved
        // to "Vorgabe" here.
        if (monitor && MonitorGruppe->checkedId() == 3)
            MonitorGruppe->button(1)->setChecked(true);
    });
    // "Nur Monitor" was checked before the handler above was connected, so the matching state is
    // set by hand once.
    MonitorGruppe->button(3)->setEnabled(false);
    connect(MonitorGruppe, &QButtonGroup::idClicked, this, &TOvmatWizForm::AuswertFensterPlatzieren);
    connect(GroesseGruppe, &QButtonGroup::idClicked, this, &TOvmatWizForm::AuswertFensterPlatzieren);

    // A single shot is started again only after a step is done. The display time thus counts from
    // the finished step, and slow drawing or a message box does not pile up timeouts.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Stop is looked at before the next step. laeuft_ has to be false before close(), or
        // closeEvent would refuse it and start the timer again.
        if (Stop) {
            laeuft_ = false;
            close();
            return;
        }
        NaechsteAuswertung();
        if (laeuft_)
            timer_.start();
    });
    SeiteZeigen(0);
}

TOvmatWizForm::~TOvmatWizForm() = default;

int TOvmatWizForm::Seite() const { return Notebook->currentIndex(); }

void TOvmatWizForm::SeiteZeigen(int seite) {
    schritte_->Zeigen(seite);
}

void TOvmatWizForm::WeiterClick() {
    schritte_->Weiter();
}

// Fills the selection page for the open survey. The evaluations come first, because
// SteuerlisteLaden checks the control list against their number and takes the names from them.
// Then a new evaluation window is made as preview with the first evaluation in it; without enough
// answers there is none and the lists stand alone. The buttons come last, since Weiter depends on
// the loaded choice.
void TOvmatWizForm::auswertungenLesen() {
    AuswertListeLesen();
    if (AutoFileCombo->currentText() != kKeineListe && !AutoFileCombo->currentText().isEmpty())
        SteuerlisteLaden(AutoFileCombo->currentText());
    if (haupt_->Host.FensterErzeugen(haupt_, 1)) {
        AuswertFensterPlatzieren();
        if (!QuellZeilen.isEmpty()) {
            haupt_->Host.Anwenden(QuellZeilen.first());
            QuellLbx->setCurrentRow(0);
        }
    }
    schritte_->KnoepfeStellen();
}

void TOvmatWizForm::ZurueckClick() {
    schritte_->Zurueck();
}

void TOvmatWizForm::AuswertOeffnenBtnClick() {
    // A label text that begins with "--" is no folder; the dialog then gets an empty start folder.
    const QString start = DirLbl1->text().startsWith(QLatin1String("--")) ? QString() : DirLbl1->text();
    const QString datei = PromptOpenFileName(this, QStringLiteral("Befragung öffnen"), start,
                                             QStringLiteral("Befragungen (*.qdf)"));
    if (!datei.isEmpty())
        BefragungWaehlen(datei);
}

// Opens the survey in the host and sets up the pages that depend on it. AuswertungDa is asked
// before the host is touched, so a survey without evaluations (1) or answers (2) is turned away
// while the one opened before stays open. Any other value but 0, also the -1 for a missing
// TableForm, counts as an error.
bool TOvmatWizForm::BefragungWaehlen(const QString& qdf) {
    const int da = TableForm ? TableForm->AuswertungDa(qdf) : -1;
    if (da != 0) {
        AskUser(da == 1   ? QStringLiteral("Befragung enthält noch keine Auswertungen!")
                : da == 2 ? QStringLiteral("Die gewählte Befragung enthält keine Antworten!")
                          : QStringLiteral("Fehler beim Öffnen der Befragung!"),
                mtInformation, mbOK);
        return false;
    }
    QString fehler;
    if (!haupt_->Host.Oeffnen(qdf, &fehler)) {
        AskUser(fehler, mtInformation, mbOK);
        return false;
    }
    // The host's path is used and not the parameter, because the host prefers the file name the
    // survey module reports.
    const QFileInfo fi(haupt_->Host.Qdf());
    BefragungsOrdner = fi.absolutePath();
    BasisName = fi.completeBaseName();
    PfadLabel(DirLbl1, BefragungsOrdner);
    fileEd1->setText(BasisName + QStringLiteral(".qal"));
    AutoFileCombo->clear();
    AutoFileCombo->addItem(kKeineListe);
    const QStringList listen = SteuerlistenImOrdner(BefragungsOrdner, BasisName);
    AutoFileCombo->addItems(listen);
    // Index 0 is the entry for no list, so 1 is the first control list found. It is only selected
    // here and gets loaded in auswertungenLesen.
    AutoFileCombo->setCurrentIndex(listen.isEmpty() ? 0 : 1);
    SteuerdatenPnl->setVisible(!listen.isEmpty());
    OrdnerSetzen(BefragungsOrdner);
    schritte_->KnoepfeStellen();
    return true;
}

// Row i of QuellLbx stands for QuellZeilen[i], and the numbers in Indizes count on that, so
// neither may be sorted or filtered alone. The name shown is the part before the first semicolon:
// "A;B;C" is listed as "A".
void TOvmatWizForm::AuswertListeLesen() {
    QuellLbx->clear();
    QuellZeilen = haupt_->Host.AuswertZeilen();
    for (const QString& z : QuellZeilen)
        QuellLbx->addItem(z.section(QLatin1Char(';'), 0, 0));
}

// Replaces the choice by the one in a control list file of the survey's folder. ZielLbx and
// Indizes are cleared only after the file was read and understood, so a missing or faulty list
// leaves the present choice as it is.
bool TOvmatWizForm::SteuerlisteLaden(const QString& datei) {
    QStringList zeilen;
    const QString pfad = QDir(BefragungsOrdner).filePath(datei);
    if (!QFileInfo::exists(pfad) || !ReadTextLines(pfad, zeilen))
        return false;
    QList<int> indizes;
    QString fehler;
    // Only the first line counts; an empty file gives an empty text here. The numbers start at 1
    // and must not exceed the count passed in, because item(n - 1) below is used without a null
    // check.
    if (!SteuerlisteLesen(zeilen.value(0), QuellLbx->count(), indizes, &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return false;
    }
    ZielLbx->clear();
    Indizes.clear();
    for (int n : indizes) {
        ZielLbx->addItem(QuellLbx->item(n - 1)->text());
        Indizes << QString::number(n);
    }
    SteuerlisteGeaendert = false;
    schritte_->KnoepfeStellen();
    return true;
}

// Writes the choice as one line of numbers, such as "3;1;2" for the third, first and second
// evaluation. When writing fails SteuerlisteGeaendert stays set, so the list still counts as
// unsaved.
bool TOvmatWizForm::SteuerlisteSchreiben(const QString& pfad) {
    QString fehler;
    if (!WriteTextLines(pfad, {Indizes.join(QLatin1Char(';'))}, {}, &fehler)) {
        AskUser(QStringLiteral("Die Automatikliste kann nicht gespeichert werden:\r\n") + fehler, mtError, mbOK);
        return false;
    }
    SteuerlisteGeaendert = false;
    // The list under the survey's own name goes into the survey at once: its side file is
    // deleted when the automat ends.
    if (TableForm && QFileInfo(pfad).absoluteFilePath() == QFileInfo(ChangeExtension(haupt_->Host.Qdf(), QStringLiteral("qsz"))).absoluteFilePath())
        TableForm->ImportList(QStringLiteral("evalists"), QStringLiteral("qsz"), false);
    const QString name = QFileInfo(pfad).fileName();
    // The combo holds bare file names that SteuerlisteLaden looks up in the survey's folder, so a
    // list saved elsewhere is not added. findText keeps a list that was overwritten from appearing
    // twice.
    if (QFileInfo(pfad).absolutePath() == QFileInfo(BefragungsOrdner).absoluteFilePath() && AutoFileCombo->findText(name) < 0)
        AutoFileCombo->addItem(name);
    return true;
}

void TOvmatWizForm::SteuerlisteSpeichern() {
    // Suggests the list selected in the combo, or the survey's name with .qsz when none is.
    const QString vorschlag = AutoFileCombo->currentText() == kKeineListe || AutoFileCombo->currentText().isEmpty()
                                  ? BasisName + QStringLiteral(".qsz")
                                  : AutoFileCombo->currentText();
    QString pfad = PromptSaveFileName(this, QStringLiteral("Automatikliste speichern"),
                                      QDir(BefragungsOrdner).filePath(vorschlag), QStringLiteral("Automatiklisten (*.qsz)"));
    if (pfad.isEmpty())
        return;
    if (!pfad.endsWith(QLatin1String(".qsz"), Qt::CaseInsensitive))
        pfad += QStringLiteral(".qsz");
    SteuerlisteSchreiben(pfad);
}

// To be called after each change the user makes to ZielLbx and Indizes: it marks the list for
// saving and lets Weiter follow whether anything is chosen.
void TOvmatWizForm::geaendert() {
    SteuerlisteGeaendert = true;
    schritte_->KnoepfeStellen();
}

// Appends the current evaluation without looking for it in the choice, so one evaluation can be
// shown several times in a run. ZielLbx and Indizes grow together; Indizes takes the row plus one,
// "1" for row 0, as the control list file has it.
void TOvmatWizForm::Uebernehmen() {
    const int i = QuellLbx->currentRow();
    if (i < 0)
        return;
    ZielLbx->addItem(QuellLbx->item(i)->text());
    Indizes << QString::number(i + 1);
    geaendert();
}

// Adds to the present choice and does not replace it: with two entries chosen and five evaluations
// there are seven afterwards.
void TOvmatWizForm::AlleUebernehmen() {
    for (int i = 0; i < QuellLbx->count(); ++i) {
        ZielLbx->addItem(QuellLbx->item(i)->text());
        Indizes << QString::number(i + 1);
    }
    geaendert();
}

void TOvmatWizForm::Loeschen() {
    const int i = ZielLbx->currentRow();
    if (i < 0)
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here. The same position
    // goes from Indizes, or the names and numbers below it would no longer belong together.
    delete ZielLbx->takeItem(i);
    Indizes.removeAt(i);
    geaendert();
}

void TOvmatWizForm::NachOben() {
    const int i = ZielLbx->currentRow();
    if (i <= 0)
        return;
    // takeItem runs before insertItem, so the new row counts in the shortened list: from A, B, C
    // with i = 2 comes A, B and then A, C, B. The selection moves along, so repeated clicks carry
    // the same entry further up.
    ZielLbx->insertItem(i - 1, ZielLbx->takeItem(i));
    Indizes.swapItemsAt(i, i - 1);
    ZielLbx->setCurrentRow(i - 1);
    geaendert();
}

void TOvmatWizForm::NachUnten() {
    const int i = ZielLbx->currentRow();
    if (i < 0 || i + 1 >= ZielLbx->count())
        return;
    // Here too the row counts after the removal: from A, B, C with i = 0 comes B, C, and inserting
    // at 1 gives B, A, C. The check above keeps i + 1 within the list.
    ZielLbx->insertItem(i + 1, ZielLbx->takeItem(i));
    Indizes.swapItemsAt(i, i + 1);
    ZielLbx->setCurrentRow(i + 1);
    geaendert();
}

void TOvmatWizForm::QuelleAnzeigen(int zeile) {
    // currentRow() is -1 when no row is selected, hence the lower limit.
    if (zeile >= 0 && zeile < QuellZeilen.size())
        haupt_->Host.Anwenden(QuellZeilen[zeile]);
}

// Takes over the target folder, whether it is the survey's own, typed or picked, and creates it at
// once, so that a folder that cannot be made is reported before the run. NaechsteAuswertung reads
// the path from OrdnerEd.
bool TOvmatWizForm::OrdnerSetzen(const QString& ordner) {
    if (ordner.trimmed().isEmpty())
        return false;
    if (!OrdnerAnlegen(ordner)) {
        AskUser(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(ordner), mtWarning, mbOK);
        return false;
    }
    OrdnerEd->setText(ordner);
    return true;
}

// Places the evaluation window for what it serves at the moment. While the wizard is shown and no
// run is on, it is the preview and the monitor choice is left aside; otherwise that choice decides
// between full screen, hidden and a window of the chosen size. Without a window there is nothing
// to do.
void TOvmatWizForm::AuswertFensterPlatzieren() {
    TAuswertform* w = haupt_->Host.Fenster();
    if (!w)
        return;
    const QSize g = AutomatGroesse(GroesseGruppe->checkedId());
    if (!laeuft_ && isVisible()) {
        VorschauPlatzieren(w, g);
        return;
    }
    switch (MonitorGruppe->checkedId()) {
    case 2:
        w->showFullScreen();
        break;
    case 3:
        // Nothing on the monitor: the pictures are drawn without the window.
        w->hide();
        break;
    default: {
        // The chart's size with room for the window's own parts, as far as the screen holds it: the
        // pictures are drawn at their own size whatever the window's. The window stands in the
        // screen's top left corner.
        if (w->isFullScreen())
            w->showNormal();
        // A chart of 800 x 600 asks for a window of 880 x 640.
        ResizeOnScreen(w, QSize(g.width() + 80, g.height() + 40));
        const QScreen* s = QGuiApplication::primaryScreen();
        PlaceWindow(w, s ? s->availableGeometry().topLeft() : QPoint(0, 0));
        w->show();
    }
    }
    VorDasAuswertFenster();
}

void TOvmatWizForm::VorschauPlatzieren(TAuswertform* w, const QSize& g) {
    // Deliberate: while the wizard is filled in, the evaluation window is its preview and the two
    // stand side by side, so that neither hides the other: the wizard at the right edge of the
    // screen, the evaluation window in the room left of it at the chosen size as far as that room
    // holds it (never below its minimum size: on a screen too narrow for both the wizard stays in
    // front). The monitor mode and the size itself take effect with the run.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect frei = s->availableGeometry();
    const QSize rahmen = size().grownBy(WindowFrameMargins(this));
    // QRect::right() is the last column inside, hence the + 1: with a free area of 1920 columns
    // from 0 and a wizard 660 wide with its frame, x is 1919 + 1 - 660 = 1260.
    PlaceWindow(this, QPoint(frei.right() + 1 - rahmen.width(), frameGeometry().top()));
    if (w->isFullScreen())
        w->showNormal();
    const QMargins r = WindowFrameMargins(w);
    const QSize platz(frei.width() - rahmen.width() - r.left() - r.right(), frei.height() - r.top() - r.bottom());
    // On that screen, with frame margins of 10 left and right, 1240 columns remain: a chart 1024
    // wide gets its 1104, one 1280 wide is cut from 1360 to 1240. On a screen of 900 columns only
    // 220 would remain, and the minimum width of 320 set in FensterErzeugen wins.
    ResizeOnScreen(w, QSize(qMin(g.width() + 80, platz.width()), qMin(g.height() + 40, platz.height()))
                          .expandedTo(w->minimumSize()));
    PlaceWindow(w, frei.topLeft());
    w->show();
    VorDasAuswertFenster();
    // Once more with the real frames.
    const auto nochmal = [this] {
        // By the time the frames are known the run may have begun, or the wizard or the evaluation
        // window may be gone, so the state is asked again. The window is fetched anew from the
        // host and not kept in the lambda.
        if (!laeuft_ && isVisible() && haupt_->Host.Fenster())
            VorschauPlatzieren(haupt_->Host.Fenster(), AutomatGroesse(GroesseGruppe->checkedId()));
    };
    if (!IsFramed(this))
        WhenFramed(this, QStringLiteral("vorschau"), nochmal);
    if (!IsFramed(w))
        WhenFramed(w, QStringLiteral("vorschau"), nochmal);
}

// Brings the wizard to the front while both windows are visible. During a run with a hidden wizard
// it returns early, so the evaluation window keeps the front. A widget has a window handle only
// once its native window exists, so both handles are checked before they are linked.
void TOvmatWizForm::VorDasAuswertFenster() {
    TAuswertform* w = haupt_->Host.Fenster();
    if (!w || !isVisible() || !w->isVisible())
        return;
    // While both are shown the wizard belongs to the evaluation window, so that the window manager
    // keeps it in front however the evaluation window is shown again.
    if (QWindow* eigen = windowHandle(); eigen && w->windowHandle())
        eigen->setTransientParent(w->windowHandle());
    raise();
    activateWindow();
}

int TOvmatWizForm::Intervall() const { return AnzeigedauerMs(AnzeigedauerCombo->currentText()); }

// Starts the run: the first evaluation comes at once, the following ones by the timer. Without a
// choice or an evaluation window nothing happens and the wizard stays as it is.
void TOvmatWizForm::FertigClick() {
    if (ZielLbx->count() == 0 || !haupt_->Host.Fenster())
        return;
    // With "Kein Bild" the evaluation window is hidden, so the wizard stays on screen as the place
    // from which the run can be ended.
    if (MonitorGruppe->checkedId() != 3)
        hide();
    haupt_->Host.Fenster()->SetHostControl(this);
    // NaechsteAuswertung counts up before it shows, so -1 makes the first step use entry 0.
    position_ = -1;
    // Must be set before the window is placed: with "Kein Bild" the wizard is still visible, and
    // AuswertFensterPlatzieren would take the call for a preview.
    laeuft_ = true;
    AuswertFensterPlatzieren();
    // Clears a stop left from before the run. It has to come before the first step, which may set
    // Stop itself when a picture cannot be written.
    Stop = false;
    NaechsteAuswertung();
    // If the run has ended within the first step, the timer must not be started for it again.
    if (!laeuft_)
        return;
    timer_.setInterval(Intervall());
    timer_.start();
}

// Moves on one entry, applies it to the evaluation window and writes the pictures asked for. With
// three entries position_ goes 0, 1, 2; after that "Einfach" closes the wizard, while "Endlos"
// begins again at 0.
void TOvmatWizForm::NaechsteAuswertung() {
    const int anzahl = ZielLbx->count();
    if (anzahl == 0)
        return;
    if (position_ < anzahl - 1) {
        ++position_;
    } else if (AblaufGruppe->checkedId() == 2) {
        timer_.stop();
        // Cleared before close(), because closeEvent refuses to close while a run is on. It also
        // keeps the timer's handler from starting the timer again.
        laeuft_ = false;
        close();
        return;
    } else {
        position_ = 0;
    }
    // A missing or unreadable number becomes 0, which the range check below turns away. The
    // numbers start at 1, so "3" stands for QuellZeilen[2].
    const int index = Indizes.value(position_).toInt();
    if (index >= 1 && index <= QuellZeilen.size())
        haupt_->Host.Anwenden(QuellZeilen[index - 1]);
    TAuswertform* w = haupt_->Host.Fenster();
    if (!w)
        return;
    const QSize groesse = AutomatGroesse(GroesseGruppe->checkedId());
    const int format = FormatGruppe->checkedId();
    // By the format's tag: 1 the monitor alone, 2 bitmap, 3 metafile, 4 PCX, 5 JPEG, 6 SVG, 7 PNG.
    static const char* const endungen[] = {".bmp", ".bmp", ".bmp", ".emf", ".pcx", ".jpg", ".svg", ".png"};
    // A step writes none, one or two files: temp.jpg has the same name at each step, while the
    // other file is named by position and evaluation. Both are drawn at the chosen size, whatever
    // the window's own size is.
    QStringList dateien;
    if (TempJpgChk->isChecked())
        dateien << QDir(OrdnerEd->text()).filePath(QStringLiteral("temp.jpg"));
    if (format != 1)
        dateien << QDir(OrdnerEd->text()).filePath(
            AutomatDateiname(position_, ZielLbx->item(position_)->text(), QString::fromLatin1(endungen[qBound(1, format, 7)])));
    for (const QString& d : dateien) {
        QString fehler;
        if (!w->GrafikAlsDatei(d, groesse, &fehler)) {
            // One message, then the run ends: a loop would repeat it at every step.
            Stop = true;
            AskUser(QStringLiteral("Die Grafik kann nicht gespeichert werden:\r\n") + fehler, mtError, mbOK);
            break;
        }
    }
}

// FertigClick makes the wizard the evaluation window's control, so its request to close arrives
// here. Starting the timer anew with 300 ms cuts a long display time short, and the timeout then
// sees Stop and ends the run. Outside a run only the flag is set, and FertigClick clears it.
bool TOvmatWizForm::event(QEvent* e) {
    if (e->type() == WindowMessage(NachrichtAuswertSchliessen)) {
        // The evaluation window was closed during the run: end soon.
        Stop = true;
        if (laeuft_)
            timer_.start(300);
        return true;
    }
    return QDialog::event(e);
}

// A close during a run is refused at first and only asks for the stop: after 300 ms the timer's
// handler clears laeuft_ and calls close() again, which then goes through. This way the run ends
// between two steps and not within one.
void TOvmatWizForm::closeEvent(QCloseEvent* e) {
    if (laeuft_) {
        Stop = true;
        timer_.start(300);
        e->ignore();
        return;
    }
    e->accept();
    // Tells the main form that the wizard is done; it closes the survey and itself on this
    // message. Without it the hidden main form would keep the program running.
    PostWindowMessage(haupt_, TForm1::NachrichtWizEnde);
}

} // namespace OrvMat
