// The report window.
#include "report/windows/ovreportform.h"

#include "common/base/prompt.h"
#include "common/controls/highdpi.h"
#include "common/controls/satellitenplatz.h"
#include "common/controls/zrmessagedlg.h"
#include "common/counting/frabosform.h"
#include "common/launch/launchargument.h"
#include "common/launch/startargument.h"
#include "common/settings/inifile.h"
#include "platform/report/reportengine.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/sanduhr.h"
#include "report/core/berichtsvorlagen.h"
#include "report/windows/auswahlmodell.h"
#include "report/windows/berichtsvorschau.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QtMath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Fallback for VorbelegungenAuswerten, used when orvanto4.ini has no entry "vorbelegungstext" in
// its section "report".
const QString kVorbelegungsText = QStringLiteral("Alle Schulungen 2025");
}

// kern_ is constructed before the body runs, because aufbauen hands it to the grid's model.
// MiniGraphAnlegen is called here directly, since the check boxes call it only when they are
// toggled, and BerichtBtnClick dereferences graph_ without a test. The report buttons stay
// disabled until a survey with answers is loaded.
TOVReportForm::TOVReportForm(TfrabosForm& frabos, const QString& programmOrdner, QWidget* parent)
    : QWidget(parent), frabos_(frabos), programmOrdner_(programmOrdner), kern_(frabos) {
    setWindowTitle(QStringLiteral("OrvReport 3.11 (2025/07)"));
    aufbauen();
    MiniGraphAnlegen();
    BerichtKnoepfeFreigeben(false);
}

// A window destroyed without a close event still stores its texts here. After closeEvent,
// geschlossen_ is true and this part is skipped, so nothing is saved or closed a second time. The
// texts go first, because HeaderEdExit writes only while db_ is open.
TOVReportForm::~TOVReportForm() {
    if (!geschlossen_) {
        HeaderEdExit();
        db_.Schliessen();
        kern_.Schliessen();
    }
    // The choice grid's model reads kern_, which goes before QWidget's destructor deletes the grid;
    // the model goes first, while kern_ still lives (the grid then shows nothing).
    delete modell_;
}

void TOVReportForm::aufbauen() {
    FbgEd = new QLineEdit;
    FbgEd->setReadOnly(true);
    OpenFbgBtn = new QToolButton;
    OpenFbgBtn->setText(QStringLiteral("..."));
    auto* oben = new QHBoxLayout;
    oben->addWidget(FbgEd, 1);
    oben->addWidget(OpenFbgBtn);

    auto knopf = [](const QString& text, int tag) {
        auto* b = new QPushButton(text);
        // The property holds the report kind; the click handler below reads it back and passes it
        // to BerichtBtnClick.
        b->setProperty("tag", tag);
        b->setMinimumSize(110, 64);
        return b;
    };
    BerichtBtn1 = knopf(QStringLiteral("Säulen"), 1);
    BerichtBtn2 = knopf(QStringLiteral("Mittelwerte"), 2);
    BerichtBtn3 = knopf(QStringLiteral("Boxplots"), 3);
    BerichtBtn4 = knopf(QStringLiteral("links/rechts"), 9);
    BerichtBtn4->setVisible(false);
    ProzentCbx = new QCheckBox(QStringLiteral("prozentual"));
    ProzentCbx->setChecked(true);
    LangTextcbx = new QCheckBox(QStringLiteral("groß"));
    KurzlegendeCbx = new QCheckBox(QStringLiteral("Kurzlegende"));
    // Never shown and without a text: the box only carries the start mode. FormShow checks it when
    // there is a start code; MiniGraphAnlegen and BerichtBtnClick read it.
    StartModusCbx = new QCheckBox;
    StartModusCbx->setVisible(false);
    auto* optionen = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(BerichtBtn1), static_cast<QWidget*>(BerichtBtn2),
                       static_cast<QWidget*>(BerichtBtn3), static_cast<QWidget*>(BerichtBtn4)})
        optionen->addWidget(w);
    auto* boxen = new QVBoxLayout;
    boxen->addWidget(ProzentCbx);
    boxen->addWidget(LangTextcbx);
    boxen->addWidget(KurzlegendeCbx);
    optionen->addLayout(boxen);
    optionen->addStretch();

    AuswertungenHeaderPnl = new QLabel(QStringLiteral("Auswertungen"));
    // A QLabel does not fill its background by default; without this the Window colour set in
    // BerichtKnoepfeFreigeben would not show.
    AuswertungenHeaderPnl->setAutoFillBackground(true);
    AuswahlGrid = new QTableView;
    modell_ = new TAuswahlModell(kern_, this);
    AuswahlGrid->setModel(modell_);
    AuswahlGrid->verticalHeader()->setVisible(false);
    AuswahlGrid->setSelectionMode(QAbstractItemView::NoSelection);
    AuswahlGrid->horizontalHeader()->setStretchLastSection(true);
    AlleBtn = new QPushButton(QStringLiteral("Alle"));
    KeineBtn = new QPushButton(QStringLiteral("Keine"));
    InversBtn = new QPushButton(QStringLiteral("Invers"));
    EinfachWahlBtn = new QPushButton(QStringLiteral("Einfachwahlen"));
    MehrfachWahlBtn = new QPushButton(QStringLiteral("Mehrfachwahlen"));
    SkalaBtn = new QPushButton(QStringLiteral("Skala"));
    MasszahlBtn = new QPushButton(QStringLiteral("Maßzahl"));
    auto* wahl = new QVBoxLayout;
    for (QPushButton* b : {AlleBtn, KeineBtn, InversBtn, EinfachWahlBtn, MehrfachWahlBtn, SkalaBtn, MasszahlBtn})
        wahl->addWidget(b);
    // These four stay pressed, so each one can add its question type and take it away again; Alle,
    // Keine and Invers act once per click.
    for (QPushButton* b : {EinfachWahlBtn, MehrfachWahlBtn, SkalaBtn, MasszahlBtn})
        b->setCheckable(true);
    wahl->addStretch();
    auto* frageFlaeche = new QWidget;
    auto* fl = new QVBoxLayout(frageFlaeche);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(AuswertungenHeaderPnl);
    auto* gridZeile = new QHBoxLayout;
    gridZeile->addWidget(AuswahlGrid, 1);
    gridZeile->addLayout(wahl);
    fl->addLayout(gridZeile, 1);

    HeaderEd = new QLineEdit(QStringLiteral("- bitte einsetzen -"));
    VorwortMemo = new QPlainTextEdit(QStringLiteral("Hinweise:"));
    conclusionMemo = new QPlainTextEdit(QStringLiteral("Zusammenfassung:"));
    PfadCbx = new QCheckBox(QStringLiteral("Pfad einsetzen"));
    PfadCbx->setChecked(true);
    HelpBtn = new QPushButton(QStringLiteral("Hilfe"));
    auto* textFlaeche = new QWidget;
    auto* tl = new QVBoxLayout(textFlaeche);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addWidget(new QLabel(QStringLiteral("Überschrift:")));
    tl->addWidget(HeaderEd);
    tl->addWidget(new QLabel(QStringLiteral("Vorwort:")));
    tl->addWidget(VorwortMemo, 1);
    tl->addWidget(new QLabel(QStringLiteral("Zusammenfassung:")));
    tl->addWidget(conclusionMemo, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(PfadCbx);
    unten->addStretch();
    unten->addWidget(HelpBtn);
    tl->addLayout(unten);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(frageFlaeche);
    splitter->addWidget(textFlaeche);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(oben);
    lay->addLayout(optionen);
    lay->addWidget(splitter, 1);
    resize(870, 795);

    // Closes the window 100 ms after a start code's preview has ended. The delay lets
    // BerichtBtnClick and its caller return to the event loop before closeEvent runs.
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &QWidget::close);
    connect(OpenFbgBtn, &QToolButton::clicked, this, &TOVReportForm::OpenFbgBtnClick);
    for (QPushButton* b : {BerichtBtn1, BerichtBtn2, BerichtBtn3, BerichtBtn4})
        connect(b, &QPushButton::clicked, this, [this, b] { BerichtBtnClick(b->property("tag").toInt()); });
    connect(LangTextcbx, &QCheckBox::toggled, this, &TOVReportForm::MiniGraphAnlegen);
    connect(KurzlegendeCbx, &QCheckBox::toggled, this, &TOVReportForm::MiniGraphAnlegen);
    connect(AlleBtn, &QPushButton::clicked, this, [this] { AlleBtnClick(1); });
    connect(KeineBtn, &QPushButton::clicked, this, [this] { AlleBtnClick(2); });
    connect(InversBtn, &QPushButton::clicked, this, [this] { AlleBtnClick(3); });
    // The letter is the question type that kern_.TypAuswaehlen receives. The lambda below copies
    // it, because this array is gone once aufbauen returns.
    const std::pair<QPushButton*, char> typen[] = {{EinfachWahlBtn, 'a'}, {MehrfachWahlBtn, 'w'}, {SkalaBtn, 's'}, {MasszahlBtn, 'm'}};
    for (const auto& [b, t] : typen)
        connect(b, &QPushButton::toggled, this, [this, t = t](bool an) {
            kern_.TypAuswaehlen(QLatin1Char(t), an);
            modell_->markenGeaendert();
        });
    // Selection is switched off in the grid, so a press is what changes a choice: in columns 0 to
    // 3 it toggles the row's mark, further right it does nothing.
    connect(AuswahlGrid, &QTableView::pressed, this, [this](const QModelIndex& i) {
        if (i.column() <= 3)
            modell_->umschalten(i.row());
    });
    // Sent on Return and when the field loses the focus. QPlainTextEdit has no such signal, which
    // is why eventFilter stores the memos' texts on FocusOut.
    connect(HeaderEd, &QLineEdit::editingFinished, this, &TOVReportForm::HeaderEdExit);
    // The text area's height goes to the memo being typed in; the heading and the splitter share it.
    for (QWidget* w : {static_cast<QWidget*>(HeaderEd), static_cast<QWidget*>(VorwortMemo),
                       static_cast<QWidget*>(conclusionMemo)})
        w->installEventFilter(this);
    connect(splitter, &QSplitter::splitterMoved, this, [this] { TextflaecheTeilen(nullptr); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(86); });
    HilfeThemaSetzen(this, 86);
}

// With null both memos become freely resizable; otherwise the active one does and the other is
// fixed. Example: line spacing 16, document margin 4, frame width 1 and no contents margins give 3
// * 16 + 2 * 4 + 2 * 1 = 58 pixels for the fixed memo, unless ScaleByDpi(20) is larger.
void TOVReportForm::TextflaecheTeilen(QPlainTextEdit* aktiv) {
    for (QPlainTextEdit* m : {VorwortMemo, conclusionMemo}) {
        // The memo not typed in keeps three whole lines in view, so its text stays readable.
        const int dreiZeilen = 3 * m->fontMetrics().lineSpacing() + 2 * qCeil(m->document()->documentMargin()) +
                               2 * m->frameWidth() + m->contentsMargins().top() + m->contentsMargins().bottom();
        if (!aktiv || m == aktiv) {
            // setFixedHeight sets the minimum and the maximum alike, so both must be reset here,
            // or a memo once fixed would stay at three lines.
            m->setMinimumHeight(ScaleByDpi(20));
            m->setMaximumHeight(QWIDGETSIZE_MAX);
        } else {
            m->setFixedHeight(qMax(ScaleByDpi(20), dreiZeilen));
        }
    }
}

// Only watches the focus of the heading and the two memos. The event is always passed on to the
// base class, so the fields still handle it themselves.
bool TOVReportForm::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        if (o == HeaderEd)
            TextflaecheTeilen(nullptr);
        else if (o == VorwortMemo || o == conclusionMemo)
            TextflaecheTeilen(static_cast<QPlainTextEdit*>(o));
    } else if (e->type() == QEvent::FocusOut && (o == VorwortMemo || o == conclusionMemo)) {
        HeaderEdExit();
    }
    return QWidget::eventFilter(o, e);
}

// Replaces the drawing object by one of 720 x 120, or 1080 x 240 with "groß" checked. The report
// rows in db_ are emptied as well, because they were built with the former settings; in the
// constructor db_ is not open yet, hence the test.
void TOVReportForm::MiniGraphAnlegen() {
    const bool gross = LangTextcbx->isChecked();
    graph_ = std::make_unique<TMiniGraph>(gross ? 1080 : 720, gross ? 240 : 120);
    // The screen's resolution is taken over in start mode only, so StartModusCbx has to be set
    // before this method runs.
    if (StartModusCbx->isChecked())
        if (QScreen* s = QGuiApplication::primaryScreen())
            graph_->screendpi = s->logicalDotsPerInch();
    if (db_.isOpen())
        db_.AuswertungenLeeren();
}

void TOVReportForm::BerichtKnoepfeFreigeben(bool an) {
    for (QPushButton* b : {BerichtBtn1, BerichtBtn2, BerichtBtn3, BerichtBtn4})
        b->setEnabled(an);
    AuswertungenHeaderPnl->setText(an ? QStringLiteral("Auswertungen") : QStringLiteral("Befragung ohne Daten!"));
    QPalette pal = AuswertungenHeaderPnl->palette();
    pal.setColor(QPalette::Window, an ? BgrFarbe(0x00E1FFE2) : BgrFarbe(0x00E6E6FF));
    AuswertungenHeaderPnl->setPalette(pal);
}

void TOVReportForm::fehler(const QString& text) { ZRMessageDlg(text, 1, 4); }

// A survey the caller named that is not there; the main program's "no survey" is no error.
void TOVReportForm::fehltMelden(const QString& pfad) {
    if (!pfad.isEmpty() && QFileInfo(pfad).fileName() != QLatin1String(KeinFragebogenArgument))
        fehler(QStringLiteral("Die Befragung %1 wurde nicht gefunden.").arg(pfad));
}

// Splits the first argument into path, filter and start code, settles the survey's path, sets the
// start mode, places the window, then loads the survey, applies the filter and runs the report.
// Each stage needs the one before it; without a path, or when loading fails, the rest is left out.
void TOVReportForm::FormShow(const QStringList& args) {
    orvantoStarten_ = false;
    const QString ini = QDir(programmOrdner_).filePath(QStringLiteral("orvanto4.ini"));
    // value(1) gives an empty string when there is no argument, whereas a[1] further down needs
    // the size test.
    const QString roh = args.value(1);
    const TBerichtsArgument teile = BerichtsArgumentZerlegen(
        roh, [](const QString& p) { return QFileInfo(p).isFile(); });
    QString pfad;
    if (!teile.filter.isEmpty()) {
        // A filter names its survey itself; the hand-over file is not read.
        pfad = StartArgumentEntschluesseln(teile.pfad);
        // With a filter, the main program is started again on closing only if the decoded path is
        // an existing file.
        orvantoStarten_ = QFileInfo(pfad).isFile();
        if (!orvantoStarten_) {
            fehltMelden(pfad);
            pfad.clear();
        }
    } else {
        QStringList a = args;
        if (a.size() > 1)
            a[1] = teile.pfad;
        const TStartArgument arg = StartArgumentLesen(a, ini);
        pfad = arg.existiert ? arg.path : QString();
        orvantoStarten_ = arg.vonAufrufer;
        if (!arg.existiert)
            fehltMelden(arg.path);
    }
    // The start code is kept before loading, because FragebogenLaden tests it for "9". The
    // explicit MiniGraphAnlegen covers the case that LangTextcbx was already checked and so sends
    // no toggled signal.
    if (!teile.startcode.isEmpty()) {
        startauswertung_ = teile.startcode;
        StartModusCbx->setChecked(true);
        LangTextcbx->setChecked(true);
        MiniGraphAnlegen();
    }
    SatellitenFensterPlatzieren(this, true);
    if (pfad.isEmpty())
        return;
    OpenFbgBtn->setVisible(false);
    // Must follow the placing of the window, since the size it has now becomes the minimum. With
    // userwindow 0 it becomes the maximum too, and the window can no longer be resized.
    setMinimumSize(size());
    if (SatellitenPlatzEinstellung().userwindow == 0)
        setMaximumSize(size());
    if (!FragebogenLaden(pfad))
        return;
    if (!teile.filter.isEmpty()) {
        int frage = 0;
        QString wert, err;
        if (!AussenfilterLesen(teile.filter, frage, wert, &err) || !kern_.AussenfilterSetzen(frage, wert, &err))
            fehler(err);
        else
            FilterAktualisieren();
    }
    if (!kern_.HatAntworten())
        return;
    // Only the codes "1" and "9" run a report by themselves; any other code merely leaves the
    // window in start mode. The call returns after the preview is closed.
    if (startauswertung_ == QLatin1String("1"))
        BerichtBtnClick(Saeulen);
    else if (startauswertung_ == QLatin1String("9"))
        BerichtBtnClick(LinksRechts);
}

// The file is tested before anything is touched, so a wrong path leaves the open survey as it was.
// False means no survey was loaded; a report database that fails to open is only reported, and the
// result is still true.
bool TOVReportForm::FragebogenLaden(const QString& pfad) {
    if (!QFileInfo(pfad).isFile())
        return false;
    // Has to come before db_.Schliessen and before the fields are refilled, or the texts would be
    // lost or land in the next survey's database.
    HeaderEdExit(); // the texts typed for the survey open so far
    db_.Schliessen();
    FbgEd->setText(pfad);
    QString err;
    if (!kern_.FragebogenLaden(pfad, &err)) {
        modell_->neuLaden();
        BerichtKnoepfeFreigeben(false);
        fehler(err);
        return false;
    }
    // The list is built for start code "9" only. A failure is reported and loading goes on.
    if (startauswertung_ == QLatin1String("9") && kern_.HatAntworten() && !kern_.LinksRechtsListeBilden(&err))
        fehler(err);
    modell_->neuLaden();
    if (!kern_.HatAntworten())
        ZRMessageDlg(QStringLiteral("Die Befragung enthält noch keine Antworten!"), 0, 4);
    BerichtKnoepfeFreigeben(kern_.HatAntworten());
    QString beiseite;
    if (!db_.OpenBerichtsDB(TBerichtsDB::DateiName(pfad), &err, &beiseite)) {
        fehler(err);
    } else {
        const TBerichtsTexte t = db_.TexteLaden();
        HeaderEd->setText(t.Ueberschrift);
        VorwortMemo->setPlainText(t.Vorwort);
        conclusionMemo->setPlainText(t.Zusammenfassung);
    }
    if (!kern_.Hinweis().isEmpty())
        ZRMessageDlg(kern_.Hinweis(), mtWarning, mbOK);
    // Comes after the stored texts were put in, because a pre-assignment replaces heading and
    // foreword.
    VorbelegungenAuswerten();
    return true;
}

// Relies on kern_ holding the filter already. With no stored heading, a filter line such as
// "Filter: Alter = 3" becomes the heading "Alter = 3". The pre-assignments come last, so their
// text wins over both.
void TOVReportForm::FilterAktualisieren() {
    QString err;
    if (!kern_.FilterSpeichern(&err))
        fehler(err);
    // A stored heading keeps its foreword; without one the filter names the report.
    const TBerichtsTexte t = db_.TexteLaden();
    HeaderEd->setText(t.Ueberschrift);
    if (!t.Ueberschrift.isEmpty()) {
        VorwortMemo->setPlainText(t.Vorwort);
    } else {
        QString z = kern_.FilterZeile();
        z.remove(QStringLiteral("Filter: "));
        HeaderEd->setText(z.trimmed());
    }
    VorbelegungenAuswerten();
}

void TOVReportForm::VorbelegungenAuswerten() {
    // Zero or less means no pre-assignment took effect; heading, foreword and marks then stay
    // untouched.
    if (kern_.VorbelegungenAuswerten() <= 0)
        return;
    // Pre-assigned questions stay unchosen; the foreword is cleared, and foreword and heading name
    // the pre-assignment.
    const QString text = TIniFile(QDir(programmOrdner_).filePath(QStringLiteral("orvanto4.ini")))
                             .readString(QStringLiteral("report"), QStringLiteral("vorbelegungstext"), kVorbelegungsText);
    VorwortMemo->clear();
    VorwortMemo->setPlainText(text);
    HeaderEd->setText(text);
    modell_->markenGeaendert();
}

// Stores heading, foreword and summary together, whichever field was left. It does nothing while
// no database is open, so it can be called at any time, but it must run before db_ is closed.
void TOVReportForm::HeaderEdExit() {
    if (!db_.isOpen())
        return;
    QString err;
    if (!db_.TexteSpeichern({HeaderEd->text(), VorwortMemo->toPlainText(), conclusionMemo->toPlainText()}, &err))
        fehler(err);
}

void TOVReportForm::OpenFbgBtnClick() {
    const QString alt = FbgEd->text();
    const QString start = QFileInfo::exists(alt) ? QFileInfo(alt).absolutePath() : QString();
    const QString datei = PromptOpenFileName(this, QStringLiteral("Befragung öffnen"), start,
                                             QStringLiteral("Orvanto Befragung (*.qdf);;Alle Dateien (*)"));
    if (!datei.isEmpty())
        FragebogenLaden(datei);
}

// The tag is 1 for all, 2 for none, 3 for inverting; kern_ changes the choice and the grid is then
// refreshed. The type buttons follow: pressed after "Alle", released after the other two.
void TOVReportForm::AlleBtnClick(int tag) {
    kern_.AuswahlSetzen(tag);
    for (QPushButton* b : {EinfachWahlBtn, MehrfachWahlBtn, SkalaBtn, MasszahlBtn}) {
        // Without the blocker setChecked would send toggled and call TypAuswaehlen. After
        // "Invers", releasing a pressed "Skala" button would then change the scale questions that
        // were just inverted.
        const QSignalBlocker block(b);
        b->setChecked(tag == 1);
    }
    modell_->markenGeaendert();
}

// FillAuswertungen fills the rows in db_, the template receives the texts, and the engine joins
// both into pages for the preview. Returns false without an open database or when filling or
// loading the template fails; otherwise it returns true once the preview is closed.
bool TOVReportForm::BerichtBtnClick(int art) {
    if (!db_.isOpen())
        return false;
    HeaderEdExit();
    TPreparedReport bericht;
    {
        // Lives only in this block, which ends before the preview opens; bericht is declared
        // outside because the preview takes it over.
        Sanduhr sanduhr;
        QString err;
        TBerichtsOptionen opt;
        opt.prozentual = ProzentCbx->isChecked();
        opt.gross = LangTextcbx->isChecked();
        opt.kurzlegende = KurzlegendeCbx->isChecked();
        opt.pfad = PfadCbx->isChecked();
        if (!kern_.FillAuswertungen(art, db_, *graph_, opt, &err)) {
            fehler(err);
            return false;
        }
        TReportTemplate vorlage;
        if (!BerichtsVorlageLaden(opt.gross, StartModusCbx->isChecked(), vorlage, &err)) {
            fehler(err);
            return false;
        }
        BerichtsTexteSetzen(vorlage, HeaderEd->text(), kern_.FilterZeile(), VorwortMemo->toPlainText(),
                            conclusionMemo->toPlainText(), opt.pfad ? FbgEd->text() : QString());
        TReportRows daten(QStringLiteral("test1"));
        for (const TBerichtsDB::Zeile& z : db_.Auswertungen())
            daten.append({{QStringLiteral("Titel"), z.Titel}, {QStringLiteral("Items"), z.Items}, {QStringLiteral("Grafik"), z.Grafik}});
        bericht = TReportEngine::prepare(vorlage, {&daten});
    }
    TBerichtsVorschau vorschau(std::move(bericht), FbgEd->text(), this);
    // The preview is a local object, so the pointer is valid only until RunModal returns and is
    // reset right after. VorschauGezeigt has to be called before RunModal, which blocks until the
    // dialog ends.
    vorschau_ = &vorschau;
    if (VorschauGezeigt)
        VorschauGezeigt(vorschau);
    RunModal(&vorschau);
    vorschau_ = nullptr;
    // A window started with a code closes itself after its report; without one it stays open for
    // the next.
    if (!startauswertung_.isEmpty())
        Timer1->start();
    return true;
}

// The texts are stored while db_ is still open. geschlossen_ then tells the destructor that this
// work is done.
void TOVReportForm::closeEvent(QCloseEvent* e) {
    HeaderEdExit();
    db_.Schliessen();
    kern_.Schliessen();
    geschlossen_ = true;
    e->accept();
    // Runs last, when database and core are closed, and passes on the path shown in FbgEd.
    if (orvantoStarten_)
        HauptprogrammStarten(programmOrdner_, FbgEd->text());
}
