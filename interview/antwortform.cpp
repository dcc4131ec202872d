// The answer form of the screen interview.
#include "interview/antwortform.h"

#include "common/base/prompt.h"
#include "common/controls/localnumber.h"
#include "common/controls/minmaxdlg.h"
#include "common/controls/numedit.h"
#include "common/controls/passworddlg.h"
#include "common/controls/textfolie.h"
#include "common/controls/zrmsgdlg.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "interview/speedbutton.h"
#include "platform/shell/externesprogramm.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace {

// Runs a screen interview page by page: a start page, a page per question or per block of linked
// scale questions, and a closing page that saves. ZeigeSeite clears the old page and builds the
// new one from the answers in interview_; before a step, AntwortenUebernehmen moves the controls'
// contents there. Seite, KoppelStart, KoppelEnde and AktKoppel hold the position, moveAction the
// direction. vorbereiten must succeed before the first page can appear. With fsimulation set, the
// same pages form a preview that takes over no answers and passes clicks on texts to callbacks.
constexpr int kLeisteHoehe = 50;

// Takes a colour as 0xRRGGBB and sets the alpha byte to opaque: 0x0073CEF0 becomes 0xFF73CEF0.
QColor farbe(quint32 rgb) {
    return QColor::fromRgb(QRgb(rgb | 0xFF000000u));
}

// Sets two palette roles because plain panels paint with Window and text inputs with Base. A child
// widget leaves its Window colour unpainted unless autoFillBackground is on.
void hintergrund(QWidget* w, const QColor& c) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// Labels draw with WindowText, text inputs with Text; setting both lets one helper serve either
// kind.
void textfarbe(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

// The size is in pixels, not points, and is held at 6 or more, since Qt refuses a pixel size of
// zero or less and the callers compute theirs from window heights. An empty name falls back to
// Arial.
QFont schrift(const QString& name, int pixel, bool fett = false) {
    QFont f(name.isEmpty() ? QStringLiteral("Arial") : name);
    f.setPixelSize(std::max(6, pixel));
    f.setBold(fett);
    return f;
}

// Rounds to the nearest integer with halves away from zero, so 2.5 gives 3; a plain conversion to
// int would cut it to 2.
int rund(double v) {
    return int(std::lround(v));
}

// The folie's lines from a text with line breaks ("^m" too).
QStringList folienZeilen(const QString& text) {
    // The order of the replacements does not matter, but both must come before the split, or a
    // carriage return would stay at the end of a line. "a^mb" gives two lines, and an empty text
    // gives one empty line, not an empty list.
    QString t = text;
    t.replace(QLatin1String("^m"), QLatin1String("\n"));
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t.split(QLatin1Char('\n'));
}

// A button of the form: never the focus and never a default button, so Enter stays with the form's
// own keys on every page.
QPushButton* knopf(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setMinimumHeight(34);
    return b;
}

// The caption of a scale point's button: "°" for the no-answer point, else as KnopfBeschriftung
// gives it (the shown scale number when `mitCode`).
QString skalenKnopfText(const TSkalenPunkt& p, bool mitCode) {
    return p.keineAngabe ? QString(QChar(0x00B0))
                         : KnopfBeschriftung(QLatin1Char('s'), p.item, mitCode, p.gezeigt);
}

} // namespace

// Creates the widgets once; the pages later move, fill, show and hide them. Just the answer texts
// and answer buttons are made anew for a page, in neueFolie and neuerKnopf. The lock and touch
// settings are read here and keep their value for the life of the form.
TAntwortForm_s::TAntwortForm_s(TTableForm* tf, QWidget* parent)
    : QDialog(parent), tf_(tf), interview_(std::make_unique<TInterview>(*tf)),
      tastatur_(std::make_unique<TExternesProgramm>()), stil_(TBildschirmStil::AntwortformVorgabe()) {
    setObjectName(QStringLiteral("AntwortForm_s"));
    setWindowTitle(QStringLiteral("Interview - Antworten eingeben"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    sperre_ = Settings().interviewlock;
    touch_ = Settings().touchscreen;
    setMinimumSize(800, 600);
    resize(800, 600);

    Panel1 = new QWidget(this);
    hintergrund(Panel1, QColor(0xF0, 0xF0, 0xF0));
    VorFragePanel = new QWidget(Panel1);
    VorFrageFolie = new TTextFolie(VorFragePanel);
    HeaderPanel = new QWidget(Panel1);
    hintergrund(HeaderPanel, QColor(0x73, 0xCE, 0xF0));
    HeaderFolie = new TTextFolie(HeaderPanel);
    HeaderFolie->SetAlignText(taCenter);
    HeaderFolie->setToolTip(QStringLiteral("Fragetext, bitte lesen"));
    HinterFragePanel = new QWidget(Panel1);
    HinterFrageFolie = new TTextFolie(HinterFragePanel);
    HinterFrageFolie->setToolTip(QStringLiteral("Hinweise zum Beantworten der Frage"));
    Antwortpanel = new QWidget(Panel1);
    hintergrund(Antwortpanel, farbe(stil_.ItemBgColor));
    InfoFolie = new TTextFolie(Antwortpanel);
    InfoFolie->hide();

    MassEdit = new TNumEdit(Antwortpanel);
    MassEdit->hide();
    // The inputs send their key presses through eventFilter first, so that arrows and Enter can
    // still turn the page while one of them has the focus.
    MassEdit->installEventFilter(this);
    MassLabel = new QLabel(Antwortpanel);
    MassLabel->hide();
    AuswahlCbx = new QComboBox(Antwortpanel);
    AuswahlCbx->hide();
    AuswahlCbx->installEventFilter(this);
    FreiAntMemo = new QPlainTextEdit(Antwortpanel);
    FreiAntMemo->hide();
    FreiAntMemo->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(MassEdit), static_cast<QWidget*>(FreiAntMemo)})
        hintergrund(w, Qt::white);
    // This panel covers the upper part of the answer area while the touch keyboard is open for an
    // "other" text; ShowSonstigesKeyboard fills it and HideKeyboard takes it away.
    VerdeckPnl = new QWidget(Antwortpanel);
    VerdeckPnl->hide();
    Itemfolie = new TTextFolie(VerdeckPnl);
    aktPfeilBtn = new TSpeedbutton(Antwortpanel);
    aktPfeilBtn->setText(QStringLiteral(">"));
    aktPfeilBtn->setCheckable(false);
    aktPfeilBtn->hide();

    SichernPanel = new QWidget(Panel1);
    hintergrund(SichernPanel, QColor(0xE8, 0xF5, 0xE0));
    SichernPanel->setFixedSize(420, 170);
    auto* sichernKopf = new QLabel(QStringLiteral("Die Daten sichern?"), SichernPanel);
    sichernKopf->setFont(schrift(QStringLiteral("Arial"), 22, true));
    sichernKopf->setGeometry(20, 16, 380, 36);
    auto* jaLbl = new QLabel(QStringLiteral("Ja  -->"), SichernPanel);
    jaLbl->setFont(schrift(QStringLiteral("Arial"), 18));
    jaLbl->setGeometry(40, 80, 100, 40);
    WeiterBtn2 = knopf(QStringLiteral("Weiter"), SichernPanel);
    WeiterBtn2->setGeometry(150, 80, 110, 40);
    NeinBtn2 = knopf(QStringLiteral("Nein"), SichernPanel);
    NeinBtn2->setGeometry(280, 80, 110, 40);
    SichernPanel->hide();

    PlatzhalterPnl = new QWidget(Panel1);
    // The button bar sits in a placeholder of its own, so that it can move to another parent above
    // the touch keyboard while its place at the bottom stays reserved. Which parent it has is also
    // the sign for whether it has been moved.
    ControlPnl = new QWidget(PlatzhalterPnl);
    hintergrund(ControlPnl, QColor(0xD8, 0xDE, 0xE6));
    NrLbl = new QLabel(QStringLiteral("Nr"), ControlPnl);
    NrLabel = new QLabel(ControlPnl);
    NrLabel->setToolTip(QStringLiteral("Nummer des Fragebogens"));
    NrLabel->setFrameShape(QFrame::StyledPanel);
    NrLabel->setAlignment(Qt::AlignCenter);
    ZurueckBtn = knopf(QStringLiteral("Zurück"), ControlPnl);
    VorwaertsBtn = knopf(QStringLiteral("Weiter"), ControlPnl);
    NeinBtn = knopf(QStringLiteral("Nein"), ControlPnl);
    NeinBtn->hide(); // the save panel has its own "Nein" (which ends the run): never both side by side
    WeiterBtn = knopf(QStringLiteral("weiter"), ControlPnl);
    WeiterBtn->hide();
    QuitBtn = knopf(QStringLiteral("Eingabe be&enden"), ControlPnl);
    AbbruchBtn = knopf(QStringLiteral("Abbrechen"), ControlPnl);
    KeyBoardBtn = knopf(QStringLiteral("Tastatur"), ControlPnl);
    HilfeBtn = knopf(QStringLiteral("Hilfe"), ControlPnl);
    OhneNrCbx = new QCheckBox(QStringLiteral("Ohne Nummern"), ControlPnl);
    OhneNrCbx->setFocusPolicy(Qt::NoFocus);

    // Clicks on preview texts are handed on 100 ms later, after the click signal has returned. A
    // callback that rebuilds the page deletes the answer texts, and without the delay that could
    // be the very one whose signal is still running.
    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, [this] {
        if (klickKommentar_) {
            if (KommentarBearbeiten)
                KommentarBearbeiten(klickFrage_);
        } else if (klickFrage_ >= 1 && FrageBearbeiten) {
            FrageBearbeiten(klickFrage_);
        }
    });

    connect(VorwaertsBtn, &QPushButton::clicked, this, &TAntwortForm_s::VorwaertsBtnClick);
    connect(WeiterBtn, &QPushButton::clicked, this, &TAntwortForm_s::WeiterBtnClick);
    connect(ZurueckBtn, &QPushButton::clicked, this, &TAntwortForm_s::zurueckbtnClick);
    connect(WeiterBtn2, &QPushButton::clicked, this, [this] { SichernClick(1); });
    connect(NeinBtn2, &QPushButton::clicked, this, &TAntwortForm_s::NeinBtn2Click);
    connect(NeinBtn, &QPushButton::clicked, this, [this] { SichernClick(0); });
    connect(AbbruchBtn, &QPushButton::clicked, this, &TAntwortForm_s::AbbruchBtnClick);
    connect(QuitBtn, &QPushButton::clicked, this, &TAntwortForm_s::QuitBtnClick);
    connect(KeyBoardBtn, &QPushButton::clicked, this, &TAntwortForm_s::KeyBoardBtnClick);
    connect(HilfeBtn, &QPushButton::clicked, this, &TAntwortForm_s::HilfeBtnClick);
    connect(OhneNrCbx, &QCheckBox::clicked, this, &TAntwortForm_s::OhneNrCbxClick);
    connect(aktPfeilBtn, &QAbstractButton::clicked, this, [this] { zeileWeiter(1); });
    connect(HeaderFolie, &TTextFolie::clicked, this, [this] {
        if (!fsimulation)
            return;
        // The header is the questionnaire's title on the start page and the question or block
        // heading elsewhere, so the click leads to different callbacks.
        if (Seite == 0) {
            if (TitelKlick)
                TitelKlick();
        } else {
            klickKommentar_ = true;
            // The marked row of a block comes first, then the first question of the block, then
            // the page. In a block of questions 4 to 7 with row 6 marked, the click reports 6;
            // with no row marked it reports 4.
            klickFrage_ = AktKoppel > 0 ? AktKoppel : (KoppelStart > 0 ? KoppelStart : Seite);
            Timer2->start();
        }
    });
    for (TTextFolie* f : {VorFrageFolie, HinterFrageFolie})
        connect(f, &TTextFolie::clicked, this, [this] {
            // Seite is 0 on the start page, where there is no question whose texts could be
            // edited.
            if (!fsimulation || Seite < 1)
                return;
            klickKommentar_ = true;
            klickFrage_ = AktKoppel > 0 ? AktKoppel : (KoppelStart > 0 ? KoppelStart : Seite);
            Timer2->start();
        });
    connect(InfoFolie, &TTextFolie::clicked, this, [this] {
        if (fsimulation && AnredeKlick)
            AnredeKlick();
    });
    // The panel and the unit label have no click signal of their own; eventFilter turns a mouse
    // release on them into a click on the question in their "frage" property.
    Antwortpanel->installEventFilter(this);
    MassLabel->installEventFilter(this);

    KeyBoardBtn->setVisible(touch_);
    if (sperre_) {
        HilfeBtn->hide();
        NrLbl->hide();
        OhneNrCbx->hide();
        NrLabel->setStyleSheet(QStringLiteral("background: #D8DEE6;"));
    }
    knopfleisteAnordnen();
}

// Ends the touch keyboard program with the form. The child widgets that HideKeyboard moves back
// still exist here, because Qt deletes them after this body has run.
TAntwortForm_s::~TAntwortForm_s() {
    HideKeyboard();
}

// Looks a question up by its number, counted from 1. The result can be null, for instance for page
// 0, so callers test it before use.
const TInterviewFrage* TAntwortForm_s::frage(int nr) const {
    return interview_->Fragen().Frage(nr);
}

QFont TAntwortForm_s::itemFont(int pixel) const {
    QFont f = schrift(stil_.Itemsfont, pixel);
    f.setBold(false);
    return f;
}

// The moved button bar counts as open too: ShowKeyboard moves it even where no keyboard program
// could be started, and the process alone would then report "closed".
bool TAntwortForm_s::TastaturOffen() const {
    return tastatur_->Laeuft() || ControlPnl->parentWidget() != PlatzhalterPnl;
}

// ------------------------------------------------------------------------------------------ style

void TAntwortForm_s::LoadStil(const QString& datei) {
    StilSetzen(StilLesen(datei, TBildschirmStil::AntwortformVorgabe()));
}

// Copies a style into the form: factors and switches into their members, colours into the panels.
// It does not redraw the answers, so a page on screen keeps its old item colours until
// RefreshAktSeite. A factor of zero or less for the start page text counts as 1.0.
void TAntwortForm_s::StilSetzen(const TBildschirmStil& stil) {
    stil_ = stil;
    fAnredeFontSize = stil.BsiAdressSize > 0 ? stil.BsiAdressSize : 1.0;
    fCodeZeigen = stil.ShowCoding;
    NummernVerbergen = stil.Numbers;
    fKeineAngabe = stil.noAnswer;
    fKaText = stil.noAnswerText;
    hintergrund(Antwortpanel, farbe(stil.ItemBgColor));
    hintergrund(VorFragePanel, farbe(stil.BeforeQuestBgColor));
    hintergrund(HinterFragePanel, farbe(stil.AfterQuestBgColor));
    for (TTextFolie* f : {VorFrageFolie, HinterFrageFolie, Itemfolie})
        hintergrund(f, f == VorFrageFolie ? farbe(stil.BeforeQuestBgColor)
                                          : f == HinterFrageFolie ? farbe(stil.AfterQuestBgColor)
                                                                  : farbe(stil.ItemBgColor));
    textfarbe(VorFrageFolie, farbe(stil.BeforeQuestfontColor));
    textfarbe(HinterFrageFolie, farbe(stil.AfterQuestfontColor));
    // These two colours are static, shared by all buttons of the class, so they have to be set
    // before a page paints its buttons.
    TSpeedbutton::Fuellfarbe = farbe(stil.ItemBgColor);
    TSpeedbutton::Linienfarbe = farbe(stil.CheckColor);
    // A real interview takes its window size from the width here. The preview just records it,
    // since SetBildBreite would write the value back to the configuration file each time a style
    // is applied.
    if (!fsimulation && stil.Width > 0)
        SetBildBreite(stil.Width);
    else
        fBildbreite = stil.Width;
}

void TAntwortForm_s::SetCodeZeigen(bool ein) {
    fCodeZeigen = ein;
    stil_.ShowCoding = ein;
}

// Call it before the window is shown and before vorbereiten: setWindowFlags hides a visible
// window, and the pages are built differently for the preview. Passing false resets the flag alone
// and brings back neither the window flags nor the hidden number fields.
void TAntwortForm_s::SetSimulation(bool ein) {
    fsimulation = ein;
    if (ein) {
        setWindowFlags(Qt::Window);
        NrLbl->hide();
        NrLabel->hide();
        OhneNrCbx->hide();
    }
}

// Does two different things. In the preview it records the width and writes it to the
// questionnaire's configuration, except for 0; the window keeps its size. In a real interview it
// resizes the window to fit the screen and places it, and writes nothing.
void TAntwortForm_s::SetBildBreite(int breite) {
    if (fsimulation) {
        fBildbreite = breite;
        stil_.Width = breite;
        if (breite != 0 && tf_)
            StilWertSchreiben(tf_->GetConfigName(), QStringLiteral("Width"), QString::number(breite));
        return;
    }
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int hoehe = s ? s->geometry().height() : 0;
    const QSize g = InterviewFenstergroesse(breite, hoehe);
    fBildbreite = g.width();
    // The constructor set a minimum of 800 by 600, which would hold the window larger than a
    // smaller target size. The minimum is therefore lowered first and the size set afterwards.
    setMinimumSize(std::min(800, g.width()), std::min(600, g.height()));
    resize(g);
    platzieren();
}

void TAntwortForm_s::platzieren() {
    // The kiosk window: top 0 on the monitor of the settings; mode 2 and -2 on the second monitor
    // (its real place), the others on the first; modes 3, 4, -3, -4 keep the left edge.
    const int modus = Settings().userwindow;
    // Without a second monitor, modes 2 and -2 use the first one as well.
    const int monitor = (modus == 2 || modus == -2) && MonitorCount() > 1 ? 1 : 0;
    const QRect m = MonitorRect(monitor);
    int links = x();
    // Centred horizontally: on a monitor 1920 wide starting at 0, a window 1200 wide goes to (1920
    // - 1200) / 2 = 360. Adding m.left() keeps this right on a monitor that starts elsewhere.
    if (modus >= -2 && modus <= 2)
        links = m.left() + (m.width() - width()) / 2;
    move(links, m.top());
}

// ------------------------------------------------------------------------------------------ preparing

bool TAntwortForm_s::vorbereiten() {
    // Loads the style, prepares the interview and shows the start page. On failure it shows the
    // message and returns false with no page built; vorbereitet_ then stays as it was, so
    // resizeEvent does not try to redraw a page on its account.
    if (tf_ && !tf_->GetConfigName().isEmpty())
        LoadStil(tf_->GetConfigName());
    QString fehler;
    if (!interview_->Vorbereiten(&fehler)) {
        AskUser(fehler, mtError, mbOK);
        return false;
    }
    vorbereitet_ = true;
    TitelZeile = tf_ ? AnzeigeText(tf_->GetInfo(QStringLiteral("header"))) : QString();
    setWindowTitle(QStringLiteral("Bildschirminterview:   ") + TitelZeile);
    if (fsimulation) {
        NrLbl->hide();
        NrLabel->hide();
        OhneNrCbx->hide();
    } else {
        OhneNrCbx->hide();
        HilfeBtn->hide();
        NrLabel->show();
        NrLbl->setVisible(!sperre_);
    }
    // Applied again after the loading, so that the style also takes effect where there was no
    // configuration name to load it from.
    StilSetzen(stil_);
    Seite = 0;
    ZeigeSeite(Seite);
    AktTyp = QLatin1Char('0');
    return true;
}

void TAntwortForm_s::GetBsiSizes() {
    // Takes the size factors from the question on screen, for a block from its first question, so
    // that one set of factors holds for the whole block.
    const int nr = KoppelStart > 0 ? KoppelStart : Seite;
    const TInterviewFrage* f = frage(nr);
    if (f) {
        fFrageFontSize = f->bsiFrage;
        fItemFontSize = f->bsiItem;
        fItemHeadFontSize = f->bsiItemHead;
        fHeadFontSize = f->bsiHead;
        fVorFrageFontSize = f->bsiKommentar;
        fHinterFrageFontSize = f->bsiHinweis;
        fUeberschriftFontSize = f->bsiUeberschrift;
    } else if (const TInterviewFrage* erste = frage(1)) {
        // Without a question on screen, as on the start page, the title factor comes from question
        // 1 and the other question factors are 1.
        fHeadFontSize = erste->bsiHead;
        fFrageFontSize = fItemFontSize = fItemHeadFontSize = fVorFrageFontSize = fHinterFrageFontSize =
            fUeberschriftFontSize = 1;
    }
    if (fsimulation && SetSpins) {
        // The first argument is the tag by which changeFontSize recognises the same factor when
        // the user changes it; the two numberings must stay equal.
        SetSpins(1, fFrageFontSize);
        SetSpins(2, fItemFontSize);
        SetSpins(3, fAnredeFontSize);
        SetSpins(4, fUeberschriftFontSize);
        SetSpins(5, fVorFrageFontSize);
        SetSpins(6, fHinterFrageFontSize);
        SetSpins(8, fItemHeadFontSize);
    }
}

// Stores a size factor that was changed in the preview. Tag 3, the start page text, goes into the
// style held in memory; the others go into a field of the question, so tag 2 writes bsiItemSize.
// The page is not redrawn here.
void TAntwortForm_s::changeFontSize(int tag, double wert) {
    static const QString felder[9] = {{},
                                      QStringLiteral("bsiFrageSize"),
                                      QStringLiteral("bsiItemSize"),
                                      {},
                                      QStringLiteral("bsiUeberschriftSize"),
                                      QStringLiteral("bsiKommentarSize"),
                                      QStringLiteral("bsiHinweisSize"),
                                      QStringLiteral("bsiHeadSize"),
                                      QStringLiteral("bsiItemHeadSize")};
    if (tag == 3) {
        fAnredeFontSize = wert;
        stil_.BsiAdressSize = wert;
        return;
    }
    if (tag < 1 || tag > 8)
        return;
    // On the start page the change goes to question 1, because GetBsiSizes reads the title factor
    // from there. Within a block it goes to the block's first question for the same reason.
    const int nr = Seite == 0 ? 1 : (KoppelStart > 0 ? KoppelStart : Seite);
    if (!tf_ || !frage(nr))
        return;
    // The questions are read again after a successful update; otherwise GetBsiSizes would go on
    // returning the old factor.
    if (tf_->updateFrage(nr, felder[tag], wert))
        interview_->FragenNeuLesen();
}

// ------------------------------------------------------------------------------------------ pages

TTextFolie* TAntwortForm_s::neueFolie(QWidget* parent, int frageNr) {
    // Creates a text of the current page and appends it to ItemList, from which seiteLeeren
    // deletes it. The order of creation matters: sonstigesMemo takes the last entry, and
    // zeileMarkieren counts a block's rows from behind its headings.
    auto* f = new TTextFolie(parent);
    f->setProperty("frage", frageNr);
    connect(f, &TTextFolie::clicked, this, [this, f] { textKlick(f->property("frage").toInt()); });
    ItemList << f;
    f->show();
    return f;
}

// Does nothing in a real interview. The number is kept in klickFrage_ until Timer2 fires, so a
// second click within the 100 ms replaces the first and restarts the wait.
void TAntwortForm_s::textKlick(int nr) {
    if (!fsimulation || nr < 1)
        return;
    klickKommentar_ = false;
    klickFrage_ = nr;
    Timer2->start();
}

// Creates an answer button and appends it to ButtonList. Buttons with the same group above 0
// exclude one another; group 0 leaves them independent, as multiple choice needs. tag is the item
// number or scale value that the button stands for.
TSpeedbutton* TAntwortForm_s::neuerKnopf(int gruppe, int tag, const QString& caption, int h) {
    auto* b = new TSpeedbutton(Antwortpanel);
    b->Gruppe = gruppe;
    b->Tag = tag;
    // Taken before the button is appended, so it is the button's index counted from 0.
    // AntwortenUebernehmen hands this index on for a single choice.
    b->Position = int(ButtonList.size());
    b->setText(caption);
    b->setFont(schrift(QStringLiteral("Arial"), h, true));
    b->setFixedSize(std::max(12, rund(h * 2.25)), std::max(8, h));
    if (!touch_)
        b->setToolTip(QStringLiteral("Antwort anklicken oder Zeichen auf der Tastatur eintippen"));
    connect(b, &QAbstractButton::clicked, this, [this, b] { knopfGeklickt(b); });
    ButtonList << b;
    b->show();
    return b;
}

void TAntwortForm_s::knopfGeklickt(TSpeedbutton* knopf) {
    // One button of a group down at a time; a down button clicked again goes up.
    if (knopf->isChecked() && knopf->Gruppe > 0)
        for (TSpeedbutton* b : std::as_const(ButtonList))
            if (b != knopf && b->Gruppe == knopf->Gruppe)
                b->setChecked(false);
    // In a block with several rows, a click also makes the row of that button the marked one, so
    // that the keys continue from there.
    if (KoppelStart > 0 && !EinzelKoppel)
        NextLineClick(knopf);
}

// Removes everything that belongs to the page on screen. Answers still in the controls are lost
// here, so a step that should keep them must call AntwortenUebernehmen first. It also resets the
// block state, which blockseite sets again when the next page is a block.
void TAntwortForm_s::seiteLeeren() {
    // Each entry is taken out of the list before its widget is deleted, so the lists hold no
    // pointer to a deleted widget.
    while (!ButtonList.isEmpty())
        delete ButtonList.takeLast();
    while (!ItemList.isEmpty())
        delete ItemList.takeLast();
    MassLabel->hide();
    MassEdit->hide();
    AuswahlCbx->hide();
    FreiAntMemo->hide();
    InfoFolie->hide();
    VorFrageFolie->Lines()->Clear();
    HinterFrageFolie->Lines()->Clear();
    aktPfeilBtn->hide();
    // The button bar and the text field may still sit on the cover panel or above the keyboard;
    // they go back to their usual parents before the next page lays them out.
    HideKeyboard();
    fokusZiel_ = nullptr;
    KoppelStart = 0;
    KoppelEnde = 0;
    AktKoppel = 0;
    EinzelKoppel = false;
    KopfFolien = 0;
    if (KoppelPanelHoehe)
        KoppelPanelHoehe(0);
}

int TAntwortForm_s::folieHoehe(TTextFolie* folie, const QString& text, const QFont& font, int zeilenProzent,
                               int breite) {
    // Fills a text with font, line height and width and returns the number of lines it needs, not
    // a height. Callers work the height out themselves, mostly as lines plus a half times the line
    // height. A font 32 pixels high at 125 percent gives lines of 40 pixels.
    folie->Setfont(font);
    folie->SetLineHeight(rund(QFontMetrics(font).height() * zeilenProzent / 100.0));
    folie->resize(breite, 10);
    folie->SetLines(folienZeilen(text));
    return folie->ZeilenZahl();
}

void TAntwortForm_s::panelsSetzen(int vor, int kopf, int hinter) {
    // Stacks the text before the question, the question, the text after it, the answer area and
    // the button bar from top to bottom. With a height of 900 and panels of 0, 120 and 40, the
    // answers start at 160 and get 900 - 160 - 50 = 690. A height of 0 hides the upper or lower
    // text panel.
    const int w = Panel1->width();
    const int h = Panel1->height();
    VorFragePanel->setGeometry(0, 0, w, vor);
    VorFrageFolie->setGeometry(10, 0, w - 20, vor);
    HeaderPanel->setGeometry(0, vor, w, kopf);
    HeaderFolie->setGeometry(10, 2, w - 20, std::max(0, kopf - 4));
    HinterFragePanel->setGeometry(0, vor + kopf, w, hinter);
    HinterFrageFolie->setGeometry(10, 0, w - 20, hinter);
    VorFragePanel->setVisible(vor > 0);
    HinterFragePanel->setVisible(hinter > 0);
    const int oben = vor + kopf + hinter;
    // The answer area keeps at least 50 pixels, even when long texts use up the window.
    Antwortpanel->setGeometry(0, oben, w, std::max(50, h - oben - kLeisteHoehe));
    PlatzhalterPnl->setGeometry(0, h - kLeisteHoehe, w, kLeisteHoehe);
    // While the bar is moved above the touch keyboard it keeps the geometry it was given there.
    if (ControlPnl->parentWidget() == PlatzhalterPnl)
        ControlPnl->setGeometry(0, 0, w, kLeisteHoehe);
    SichernPanel->move((w - SichernPanel->width()) / 2, (h - SichernPanel->height()) / 2);
    knopfleisteAnordnen();
}

// Some controls share a place on purpose: OhneNrCbx and HilfeBtn on the left, QuitBtn and
// AbbruchBtn on the right. Code that shows one of a pair has to hide the other, as startseite and
// seitenkopf do.
void TAntwortForm_s::knopfleisteAnordnen() {
    // Before the first layout the bar may have no width yet; the width of the form stands in for
    // it.
    const int w = ControlPnl->width() > 0 ? ControlPnl->width() : width();
    const int y = 8;
    NrLbl->setGeometry(10, y, 22, 34);
    NrLabel->setGeometry(34, y, 70, 34);
    OhneNrCbx->setGeometry(112, y, 130, 34);
    HilfeBtn->setGeometry(112, y, 80, 34);
    KeyBoardBtn->setGeometry(200, y, 90, 34);
    VorwaertsBtn->setGeometry(w / 2 + 5, y, 120, 34);
    ZurueckBtn->setGeometry(w / 2 - 5 - 120, y, 120, 34);
    NeinBtn->setGeometry(w / 2 + 135, y, 100, 34);
    QuitBtn->setGeometry(w - 170, y, 160, 34);
    AbbruchBtn->setGeometry(w - 130, y, 120, 34);
}

// Shows page 0 (start), 1 to n (questions) or anything above n (closing page); negative numbers
// become 0. The argument is also a result: a block or the closing page may end on another number,
// which is written back. The controls are filled from interview_, so answers must be taken over
// before the call.
void TAntwortForm_s::ZeigeSeite(int& seite) {
    seiteLeeren();
    SichernPanel->hide();
    // In the preview, Panel1 can belong to another window and then keeps its own size; otherwise
    // it fills this form.
    Panel1->setGeometry(0, 0, fsimulation && Panel1->parentWidget() != this ? Panel1->width() : width(),
                        fsimulation && Panel1->parentWidget() != this ? Panel1->height() : height());
    if (seite < 0)
        seite = 0;
    Seite = seite;
    const int n = interview_->FrageAnzahl();
    if (seite == 0) {
        startseite();
    } else if (seite > n) {
        schlussseite();
        // The closing page can itself call ZeigeSeite for the start page, so the number is read
        // back from Seite instead of being kept.
        seite = Seite;
    } else {
        const TKoppelBlock b = interview_->Fragen().Block(seite);
        if (b.start > 0) {
            // The whole block is shown whichever of its questions was asked for. Going back from
            // question 8 asks for 7, and if 5 to 7 form a block, the page starts with row 5 and
            // seite comes back as 7.
            blockseite(b.start);
            seite = Seite;
        } else {
            frageseite(seite);
        }
    }
    setProperty("SizeLbl", QStringLiteral("%1x%2").arg(Panel1->width()).arg(Panel1->height()));
    fokusSetzen();
}

void TAntwortForm_s::fokusSetzen() {
    // The page's input takes the keys; every other page gives them to the form itself, so that no
    // control of an earlier page (hidden now) keeps them: letters pick buttons, Enter steps on.
    if (fokusZiel_)
        fokusZiel_->setFocus(Qt::OtherFocusReason);
    else if (!fsimulation)
        setFocus(Qt::OtherFocusReason);
}

void TAntwortForm_s::RefreshAktSeite() {
    // Rebuilds the page on screen, for a block from its first question, since Seite points to the
    // last one there.
    int s = KoppelStart > 0 ? KoppelStart : Seite;
    if (s < 0)
        s = 0;
    // ZeigeSeite resets AktKoppel, so the marked row is remembered beforehand and marked again
    // afterwards.
    const int markiert = AktKoppel;
    GetBsiSizes();
    ZeigeSeite(s);
    if (markiert > 0 && KoppelStart > 0 && !EinzelKoppel)
        zeileMarkieren(markiert);
}

void TAntwortForm_s::startseite() {
    // F1 only where the help button is offered: in the preview, never in a real interview.
    HilfeThemaSetzen(this, fsimulation ? 4055 : 0);
    if (!fsimulation)
        NrLabel->setText(QString::number(interview_->BogenNummer()));
    // Arriving forwards means a new respondent, so the old answers are dropped. Arriving with
    // "Zurück" sets moveAction to -1 and keeps them, so that the respondent can look at the start
    // page and go on.
    if (!fsimulation && moveAction != -1)
        interview_->Leeren();
    AktTyp = QLatin1Char('0');
    GetBsiSizes();
    ZurueckBtn->setEnabled(false);
    VorwaertsBtn->setText(QStringLiteral("&Start"));
    QuitBtn->show();
    AbbruchBtn->hide();
    NeinBtn->hide();
    const int ph = Panel1->height();
    hintergrund(HeaderPanel, QColor(0xC0, 0xC0, 0xC0));
    textfarbe(HeaderFolie, Qt::black);
    hintergrund(HeaderFolie, QColor(0xC0, 0xC0, 0xC0));
    // The title gets a ninth of the height, more if it needs it. At 900 this is 100, with a font
    // of 100 / 3.2 = 31 pixels at factor 1; several lines raise the panel to lines plus a half
    // times the line height.
    int kopf = ph / 9;
    const QFont titel = schrift(stil_.Headfont, rund(kopf / 3.2 * fHeadFontSize), true);
    const int zeilen = folieHoehe(HeaderFolie, TitelZeile, titel, 125, Panel1->width() - 20);
    kopf = std::max(kopf, rund((zeilen + 0.5) * HeaderFolie->LineHeight()));
    panelsSetzen(0, kopf, 0);
    const QString anrede = AnredeAnzeigeText(tf_ ? tf_->GetInfo(QStringLiteral("response")) : QString());
    // The text size depends on the window height, the factor and the length of the text. The
    // result is in points and is turned into pixels below: 18 points become 18 * 96 / 72 = 24
    // pixels.
    const int groesse = AnredeSchriftgroesse(height() > 0 && !fsimulation ? height() : ph, fAnredeFontSize,
                                             int(anrede.size()));
    InfoFolie->setProperty("schriftgroesse", groesse);
    const QFont f = schrift(stil_.Addressfont, rund(groesse * 96.0 / 72.0));
    folieHoehe(InfoFolie, anrede, f, 125, Antwortpanel->width() - 40);
    InfoFolie->setGeometry(20, 20, Antwortpanel->width() - 40, Antwortpanel->height() - 20);
    textfarbe(InfoFolie, farbe(stil_.ItemfontColor));
    InfoFolie->show();
}

// Sets up what question and block pages share: bar buttons, colours and the three text panels. It
// must run before the answers are laid out, because panelsSetzen fixes the size of the answer area
// from which they compute their places.
void TAntwortForm_s::seitenkopf(const TInterviewFrage& f, const QString& text, bool mitVortext) {
    HilfeThemaSetzen(this, fsimulation ? 9400 : 0);
    VorwaertsBtn->setText(QStringLiteral("Weiter"));
    ZurueckBtn->setEnabled(true);
    QuitBtn->hide();
    AbbruchBtn->show();
    // Needed before any font is computed below. For a block it relies on KoppelStart being set
    // already.
    GetBsiSizes();
    hintergrund(HeaderPanel, QColor(0x73, 0xCE, 0xF0));
    hintergrund(HeaderFolie, farbe(stil_.QuestionBgColor));
    textfarbe(HeaderFolie, farbe(stil_.QuestionfontColor));
    const int ph = Panel1->height();
    const int breite = Panel1->width() - 20;
    // Text before the question (a block keeps it collapsed: its comment is the heading).
    int vor = 0;
    const QString vorText = mitVortext ? AnzeigeText(f.kommentar).trimmed() : QString();
    if (!vorText.isEmpty()) {
        // The division ph / 20 is an integer division: a height of 900 gives 45, and 45 / 2.5
        // gives 18 pixels at factor 1.
        const QFont vf = schrift(stil_.BeforeQuestfont, rund(ph / 20 / 2.5 * fVorFrageFontSize));
        const int z = folieHoehe(VorFrageFolie, vorText, vf, 120, breite);
        vor = rund((z + 0.5) * QFontMetrics(vf).height());
    }
    // The question; smaller when it needs more than two lines.
    int kopf = ph / 9;
    // At a height of 900, kopf is 100 and the question font 100 / 3.6 = 28 pixels. If the text
    // then needs three lines or more, it is set again at 100 / 4.8 = 21 pixels and its lines are
    // counted anew.
    QFont qf = schrift(stil_.Questionfont, rund(kopf / 3.6 * fFrageFontSize), true);
    int zeilen = folieHoehe(HeaderFolie, text, qf, 125, breite);
    if (zeilen > 2) {
        qf = schrift(stil_.Questionfont, rund(fFrageFontSize * kopf / 4.8), true);
        zeilen = folieHoehe(HeaderFolie, text, qf, 125, breite);
    }
    // The ninth of the height served just for the font size; the panel itself follows the number
    // of lines, so a short question leaves more room for the answers.
    kopf = rund((std::max(1, zeilen) + 0.5) * HeaderFolie->LineHeight());
    // Text after the question.
    int hinter = 0;
    const QString hinterText = AnzeigeText(f.anleitung).trimmed();
    if (!hinterText.isEmpty()) {
        const QFont hf = schrift(stil_.AfterQuestfont, rund(ph / 20 / 2.5 * fHinterFrageFontSize));
        const int z = folieHoehe(HinterFrageFolie, hinterText, hf, 120, breite);
        hinter = rund((z + 0.5) * HinterFrageFolie->LineHeight());
    }
    panelsSetzen(vor, kopf, hinter);
}

void TAntwortForm_s::frageseite(int nr) {
    const TInterviewFrage* f = frage(nr);
    if (!f)
        return;
    // AktTyp also steers the keyboard: keyPressEvent picks answers by letter for types 'a', 's'
    // and 'w' alone.
    AktTyp = f->typ;
    const QString text = (NummernVerbergen ? QString() : QStringLiteral("%1. ").arg(nr)) + AnzeigeText(f->frage);
    seitenkopf(*f, text, true);
    Antwortpanel->setProperty("frage", nr);
    const QChar t = f->typ;
    int zeilenZahl = f->itemCount;
    if (f->dropdown || t == QLatin1Char('m') || t == QLatin1Char('A') || t == QLatin1Char('F') || t == QLatin1Char('M'))
        zeilenZahl = 1;
    else if (t == QLatin1Char('s') && fKeineAngabe)
        zeilenZahl = f->itemCount + 1;
    // Works out rows, columns and row height for the answers in the space that seitenkopf has
    // left.
    iMass = ZeilenLayout(zeilenZahl, Antwortpanel->width(), Antwortpanel->height(),
                         fsimulation ? Panel1->height() : height());
    if (iMass.spalten < 4)
        fontfac = iMass.fontfac;
    else
        fontfac = 0.63; // four and more columns, as three
    iMass.fontfac = fontfac;
    // More than seven items in a column give flatter rows, so the font takes a larger share of the
    // row height. A row height of 60 gives 29 pixels with ten items and 20 with five, at factor 1.
    itemFontHoehe_ = rund((iMass.spItems > 7 ? iMass.hoehe / 2.1 : iMass.hoehe / 3.0) * fItemFontSize);
    // A dropdown setting has no effect on multiple choice and scales, which keep their buttons.
    const bool liste = f->dropdown && t != QLatin1Char('w') && t != QLatin1Char('s');
    if (t == QLatin1Char('m') && !f->dropdown) {
        massEingabe(*f);
        ShowKeyboard();
    } else if (t == QLatin1Char('f') && !f->dropdown) {
        freitextAufbauen(*f);
        ShowKeyboard();
    } else if (t == QLatin1Char('M')) {
        // Only its texts: nothing to answer, nothing stored.
    } else if (liste || t == QLatin1Char('A') || t == QLatin1Char('F')) {
        dropdownAufbauen(*f);
    } else if (t == QLatin1Char('a') || t == QLatin1Char('w') || t == QLatin1Char('s')) {
        itemsAufbauen(*f, zeilenZahl);
    }
}

// Builds single choice, multiple choice and scale questions. It first collects the rows with their
// stored state and then places them, so the types share one layout.
void TAntwortForm_s::itemsAufbauen(const TInterviewFrage& f, int zeilen) {
    const int h = std::max(8, rund(std::abs(itemFontHoehe_) * fItemFontSize * fontfac));
    const int knopfBreite = rund(h * 2.25);
    const double wert = fsimulation ? 0 : interview_->Wert(f.nr);
    // For the choice types the stored number is a set of bits in which item i has the value 2 to
    // the power of i - 1. Items 1 and 3 together are stored as 1 + 4 = 5. An empty answer counts
    // as no bits.
    const qint64 bits = TInterview::IstLeer(wert) ? 0 : qint64(std::llround(wert));
    struct Zeile {
        QString text;
        QString caption;
        int gruppe;
        int tag;
        bool unten;
    };
    QVector<Zeile> z;
    if (f.typ == QLatin1Char('s')) {
        // Scales store a value instead of bits, so a button is down when its own value equals the
        // stored one. The no-answer point is recognised by the constant KeineAngabe.
        for (const TSkalenPunkt& p : SkalenPunkte(f, fKeineAngabe)) {
            const bool ka = p.keineAngabe;
            z << Zeile{ka ? fKaText : ItemZeile(f, p.item),
                       skalenKnopfText(p, fCodeZeigen),
                       f.nr,
                       p.wert,
                       ka ? wert == TInterview::KeineAngabe : (!TInterview::IstLeer(wert) && p.wert == wert)};
        }
    } else {
        for (int i = 1; i <= f.itemCount; ++i) {
            const bool unten = bits != 0 && (bits & (qint64(1) << (i - 1))) != 0;
            z << Zeile{ItemZeile(f, i),
                       KnopfBeschriftung(f.typ, i, fCodeZeigen),
                       f.typ == QLatin1Char('a') ? f.nr : 0,
                       i,
                       unten};
        }
    }
    Q_UNUSED(zeilen);
    for (int k = 1; k <= z.size(); ++k) {
        const Zeile& zeile = z[k - 1];
        int links = iMass.links;
        int oben = (k - 1) * iMass.hoehe + iMass.hoehe / 2;
        // Items fill the first column from top to bottom, then the next. With five items per
        // column, item 7 has (7 - 1) / 5 = 1 and (7 - 1) % 5 = 1, the second row of the second
        // column.
        if (iMass.spalten > 1) {
            links = ((k - 1) / iMass.spItems) * iMass.breite + iMass.links;
            oben = ((k - 1) % iMass.spItems) * iMass.hoehe + iMass.hoehe / 2;
        }
        TTextFolie* t = neueFolie(Antwortpanel, f.nr);
        t->SetAlignText(taRightJustify);
        t->SetWordWrap(true);
        // The text leaves room for the button, which follows 16 pixels to its right. The text is
        // aligned to the right, so that it ends next to its button.
        t->setGeometry(links, oben - h / 2, std::max(20, iMass.breite - knopfBreite), iMass.hoehe);
        const QFont fo = itemFont(h);
        t->Setfont(fo);
        t->SetLineHeight(rund(QFontMetrics(fo).height() * 1.05));
        textfarbe(t, farbe(stil_.ItemfontColor));
        t->SetLines(folienZeilen(zeile.text));
        TSpeedbutton* b =
            neuerKnopf(f.typ == QLatin1Char('w') ? 0 : zeile.gruppe, zeile.tag, zeile.caption, h);
        b->move(t->x() + t->width() + 16, oben - h / 2);
        // setChecked does not emit clicked, so restoring the stored state does not run
        // knopfGeklickt.
        b->setChecked(zeile.unten);
    }
    if (f.sonstiges && f.typ != QLatin1Char('s'))
        sonstigesMemo(f);
}

// Places the "other" text field under the first line of the last item, whose font it shares. It
// has to run after the items were created.
void TAntwortForm_s::sonstigesMemo(const TInterviewFrage& f) {
    if (ItemList.isEmpty())
        return;
    TTextFolie* letzte = ItemList.last();
    const QFont fo = letzte->font();
    const int fh = QFontMetrics(fo).height();
    FreiAntMemo->setFont(fo);
    FreiAntMemo->setGeometry(letzte->x() + 30, letzte->y() + rund(fh * 1.25), letzte->width() - 30,
                             rund(fh * 1.1) + 12);
    FreiAntMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FreiAntMemo->setPlainText(fsimulation ? QString() : interview_->Freitext(f.nr).join(QLatin1Char('\n')));
    // Makes Enter and the arrow keys turn the page from this field; see eventFilter.
    einzeiligesTextfeld = true;
    FreiAntMemo->show();
    // The field lies within the area of the last item's text and would otherwise be partly covered
    // by it.
    FreiAntMemo->raise();
}

void TAntwortForm_s::massEingabe(const TInterviewFrage& f) {
    const int W = Antwortpanel->width(), H = Antwortpanel->height();
    const int groesse = std::max(10, rund(0.48 * rund(std::abs(itemFontHoehe_) * fItemFontSize)));
    const QFont fo = schrift(stil_.Itemsfont, groesse);
    // The decimal comma is allowed just for questions with decimal places; the minus sign is
    // always allowed.
    MassEdit->SetallowedChars(f.stellen > 0 ? QStringLiteral("0123456789,-") : QStringLiteral("0123456789-"));
    MassEdit->setFont(fo);
    const double wert = fsimulation ? 0 : interview_->Wert(f.nr);
    // Shows a stored number with a decimal comma, so 12.5 appears as "12,5". An empty answer
    // leaves the field empty, which zahlPruefen reads as "no answer".
    MassEdit->setText(TInterview::IstLeer(wert) ? QString()
                                                : QString::number(wert, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')));
    const int hoehe = rund(QFontMetrics(fo).height() * 1.43);
    MassEdit->setGeometry(W * 37 / 100 - 40, H * 20 / 100, std::max(120, W / 5), hoehe);
    MassLabel->setFont(fo);
    textfarbe(MassLabel, farbe(stil_.ItemfontColor));
    // The label does not interpret the "^" format marks and would show them as text, so they are
    // removed.
    MassLabel->setText(ItemZeile(f, 1).remove(QLatin1String("^f")).remove(QLatin1String("^u")).remove(QLatin1String("^k")));
    MassLabel->setGeometry(MassEdit->x() + MassEdit->width() + 6, MassEdit->y(), std::max(40, W - MassEdit->x() - MassEdit->width() - 20), hoehe);
    MassLabel->setProperty("frage", f.nr);
    if (!touch_)
        MassEdit->setToolTip(QStringLiteral("Zahl eintippen"));
    MassEdit->show();
    MassLabel->show();
    // With the old number selected, the first digit typed replaces it.
    MassEdit->selectAll();
    fokusZiel_ = MassEdit;
}

void TAntwortForm_s::freitextAufbauen(const TInterviewFrage& f) {
    const int W = Antwortpanel->width();
    const int groesse = std::max(10, rund(0.40 * rund(std::abs(itemFontHoehe_) * fItemFontSize)));
    const QFont fo = schrift(stil_.Itemsfont, groesse);
    FreiAntMemo->setFont(fo);
    // With one line, Enter and the arrows turn the page; with more, they belong to the text.
    einzeiligesTextfeld = f.itemCount == 1;
    const int zeile = rund(QFontMetrics(fo).height() * 1.35);
    // Three lines in a font 20 pixels high give 3 * 27 + 10 = 91 pixels. The limit below keeps the
    // field inside the answer area.
    const int hoehe = (einzeiligesTextfeld ? zeile : zeile * std::max(1, f.itemCount)) + 10;
    FreiAntMemo->setLineWrapMode(einzeiligesTextfeld ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    FreiAntMemo->setGeometry(100, touch_ ? 10 : 100, std::max(100, W - 200), std::min(hoehe, Antwortpanel->height() - 110));
    FreiAntMemo->setPlainText(fsimulation ? QString() : interview_->Freitext(f.nr).join(QLatin1Char('\n')));
    if (!touch_)
        FreiAntMemo->setToolTip(QStringLiteral("Antwort eintippen"));
    FreiAntMemo->show();
    fokusZiel_ = FreiAntMemo;
}

// Entry 0 is the prompt and means "no answer"; the choices start at 1. AntwortenUebernehmen passes
// the selected index on as it is, so this order must not change.
void TAntwortForm_s::dropdownAufbauen(const TInterviewFrage& f) {
    const int W = Antwortpanel->width(), H = Antwortpanel->height();
    const int groesse = std::max(10, rund(0.40 * rund(std::abs(itemFontHoehe_) * fItemFontSize)));
    const QFont fo = schrift(stil_.Itemsfont, groesse);
    // The box is reused from page to page; with its signals blocked, refilling it looks to no
    // listener like a choice.
    AuswahlCbx->blockSignals(true);
    AuswahlCbx->clear();
    AuswahlCbx->setFont(fo);
    const double wert = fsimulation ? 0 : interview_->Wert(f.nr);
    int index = 0;
    if (f.typ == QLatin1Char('a')) {
        // Single choice from the items: the values are the items' bits.
        AuswahlCbx->addItem(QStringLiteral("- bitte wählen-"));
        for (int i = 1; i <= f.itemCount; ++i) {
            AuswahlCbx->addItem(ItemZeile(f, i).remove(QLatin1String("^f")));
            // Item 3 is stored as 2 to the power of 2 = 4, so a stored 4 selects entry 3.
            if (!TInterview::IstLeer(wert) && std::ldexp(1.0, i - 1) == wert)
                index = i;
        }
    } else {
        AuswahlCbx->addItem(f.listenKopf());
        AuswahlCbx->addItems(f.listenTexte());
        const QStringList werte = f.listenWerte();
        if (f.istFreitext()) {
            const QStringList text = fsimulation ? QStringList() : interview_->Freitext(f.nr);
            // indexOf returns -1 for a text that is not in the list, so adding 1 leads to the
            // prompt.
            index = text.isEmpty() ? 0 : int(f.listenTexte().indexOf(text.first())) + 1;
        } else if (f.typ == QLatin1Char('A')) {
            index = TInterview::IstLeer(wert) ? 0 : int(std::llround(wert));
        } else if (!TInterview::IstLeer(wert)) {
            // The first list value equal to the stored number wins; if there is none, the prompt
            // stays selected.
            for (int i = 0; i < werte.size() && index == 0; ++i) {
                double v = 0;
                if (TInterview::ZahlLesen(werte.at(i), &v) && v == wert)
                    index = i + 1;
            }
        }
    }
    // A stored index outside the present list also falls back to the prompt.
    AuswahlCbx->setCurrentIndex(index >= 0 && index < AuswahlCbx->count() ? index : 0);
    AuswahlCbx->blockSignals(false);
    AuswahlCbx->setGeometry(W * 37 / 100 - 40, H * 20 / 100, std::max(200, W * 45 / 100),
                            rund(QFontMetrics(fo).height() * 1.4) + 6);
    AuswahlCbx->show();
    fokusZiel_ = AuswahlCbx;
}

void TAntwortForm_s::blockseite(int start) {
    const TInterviewFrage* kopfFrage = frage(start);
    if (!kopfFrage)
        return;
    const TKoppelBlock block = interview_->Fragen().Block(start);
    // Must be set before seitenkopf, which takes its size factors from the first question of the
    // block by way of KoppelStart.
    KoppelStart = block.start;
    KoppelEnde = block.ende;
    EinzelKoppel = block.einzeln();
    Seite = KoppelStart;
    AktTyp = QLatin1Char('s');
    // A block of one question has its own text as heading. With several, the comment of the first
    // question is the common heading and the question texts stand in the rows.
    const QString text = EinzelKoppel ? (NummernVerbergen ? QString() : QStringLiteral("%1. ").arg(start)) +
                                            AnzeigeText(kopfFrage->frage)
                                      : AnzeigeText(kopfFrage->kommentar);
    seitenkopf(*kopfFrage, text, false);
    const int ph = Panel1->height();
    Antwortpanel->setProperty("frage", start);

    const int W = Antwortpanel->width(), H = Antwortpanel->height();
    const int anzahl = KoppelEnde - KoppelStart + 1;
    // t is the height of the headings, c the width of the row texts, d the height of a row. With
    // ph 900, H 700 and eight questions, t is 50 and d is 650 / 8.5 = 76. Up to four questions use
    // the fixed divisor 4.5, so that few rows do not grow without limit.
    const int t = EinzelKoppel ? rund(ph / 12.0) : rund(ph / 18.0);
    const int c = (EinzelKoppel ? W * 5 / 100 : W * 37 / 100) - 40;
    const int d = anzahl <= 4 ? rund((H - t) / 4.5) : rund((H - t) / (anzahl + 0.5));
    iMass = TZeilenMass{};
    iMass.links = 25;
    iMass.breite = c;
    iMass.hoehe = d;
    iMass.buttonFeldBreite = W - c;
    itemFontHoehe_ = anzahl <= 4 ? rund(d / 5.0) : rund(d / 4.2);

    // Column headings: the scale texts (and the no-answer text).
    const QVector<TSkalenPunkt> punkte = SkalenPunkte(*kopfFrage, fKeineAngabe);
    QStringList koepfe;
    for (const TSkalenPunkt& p : punkte)
        koepfe << (p.keineAngabe ? fKaText : ItemZeile(*kopfFrage, p.item));
    int laengste = 0;
    for (const QString& k : koepfe)
        laengste = std::max(laengste, int(k.size()));
    const int n = int(koepfe.size());
    // Width of a scale column: with W 1200 and several questions c is 404, so five points share
    // 796 pixels and get 796 / 5 - 20 = 139 each. At least 10 remain with many points.
    const int w = std::max(10, rund(double(iMass.buttonFeldBreite) / std::max(1, n) - 20));
    fKoppelZellenBreite = w;
    // The longest heading sets the font for the whole row: up to 20 characters full size, up to 40
    // at 80 percent, beyond that 60 percent.
    const double ff = laengste <= 20 ? 1.0 : laengste <= 40 ? 0.8 : 0.6;
    const QColor kopfFarbe = farbe(stil_.ItemBgColor).darker(100); // darkened by 8 below
    QColor dunkler(std::max(0, kopfFarbe.red() - 8), std::max(0, kopfFarbe.green() - 8), std::max(0, kopfFarbe.blue() - 8));
    const int x = iMass.breite + 40;
    for (int k = 0; k < n; ++k) {
        TTextFolie* h = neueFolie(Antwortpanel, start);
        h->SetAlignText(taCenter);
        h->SetWordWrap(true);
        hintergrund(h, dunkler);
        textfarbe(h, farbe(stil_.ItemHeadfontColor));
        const QFont hf = schrift(stil_.ItemsHeadfont, rund(t / 2.3 * ff * fItemHeadFontSize));
        h->Setfont(hf);
        h->SetLineHeight(rund(QFontMetrics(hf).height() * 1.2));
        h->SetLines(folienZeilen(koepfe.at(k)));
        int links, breiteK;
        // The outer headings are wider than the inner ones, to the left and right. The width is
        // cut so that it ends 4 pixels before the edge: with the numbers above, the last starts at
        // 4 * 151 + 444 = 1048 and gets 148 instead of 159.
        if (k == 0) {
            links = x - 20;
            breiteK = w + 20;
        } else if (k == n - 1) {
            links = (w + 12) * k + x;
            breiteK = w + 20;
        } else {
            links = (w + 12) * k + x - 3;
            breiteK = (w + 12) - 6;
        }
        h->setGeometry(links, iMass.hoehe / 4, std::min(breiteK, W - links - 4), t);
    }
    // The headings are the first entries of ItemList; zeileMarkieren adds this count to find the
    // text of a row.
    KopfFolien = n;

    // One row per question.
    const int zeilenFont = rund(std::abs(itemFontHoehe_) * fItemFontSize);
    for (int j = 0; j < anzahl; ++j) {
        const int nr = KoppelStart + j;
        const TInterviewFrage* zf = frage(nr);
        TTextFolie* r = neueFolie(Antwortpanel, nr);
        r->SetAlignText(taLeftJustify);
        r->SetWordWrap(true);
        const int oben = d / 3 + t + d * j;
        r->setGeometry(iMass.links, oben, iMass.breite, d);
        hintergrund(r, farbe(stil_.ItemBgColor));
        // Rows start out grey; zeileMarkieren gives the active one the item colour.
        textfarbe(r, QColor(0xC0, 0xC0, 0xC0));
        int fh = zeilenFont;
        QString zeilenText;
        if (!EinzelKoppel) {
            zeilenText = (NummernVerbergen ? QString() : QStringLiteral("%1. ").arg(nr)) + AnzeigeText(zf->frage);
            // Long questions get a smaller font: 20 characters give L = 12 and 100 percent, 60
            // give 36 and 82 percent, 150 give 90 and stop at the lower limit of 50 percent.
            const double L = zeilenText.size() * 60.0 / 100.0;
            fh = rund(fh * std::max(50.0, L < 19 ? 100.0 : 118.0 - L) / 100.0);
        } else if (!fCodeZeigen && fh < 30) {
            fh = rund(fh * 1.3);
        }
        const QFont rf = itemFont(fh);
        r->Setfont(rf);
        r->SetLineHeight(rund(QFontMetrics(rf).height() * 1.25));
        r->SetLines(folienZeilen(zeilenText));
        // The row's buttons.
        double b = 0.4 * (EinzelKoppel ? 0.6 * w : std::min(25.0 / 0.4, 0.9 * w));
        b = std::min(b, 25.0);
        int kh = rund(b);
        if (!fCodeZeigen)
            kh = rund(kh * 1.3);
        const double wert = fsimulation ? 0 : interview_->Wert(nr);
        int p = 0;
        for (const TSkalenPunkt& punkt : punkte) {
            ++p;
            // The question number is the group, so the rows exclude their buttons independently of
            // one another, and AntwortenUebernehmen can find the answer of each row.
            TSpeedbutton* k = neuerKnopf(nr, punkt.wert, skalenKnopfText(punkt, fCodeZeigen), kh);
            k->setFixedSize(std::max(12, rund(kh * 2.3)), std::max(8, kh));
            k->move(r->x() + r->width() + rund((w + 14) * (p - 1)) + w / 3, oben);
            k->setChecked(punkt.keineAngabe ? wert == TInterview::KeineAngabe
                                            : (!TInterview::IstLeer(wert) && punkt.wert == wert));
        }
    }
    // From here on Seite is the last question of the block, so that "Weiter" leads to the question
    // after it; the way back starts from KoppelStart instead.
    Seite = KoppelEnde;
}

// Decides how the interview ends: the preview and an empty questionnaire go back to the start
// page, a locked interview saves at once with thanks, and otherwise the panel asks whether to
// save.
void TAntwortForm_s::schlussseite() {
    AktTyp = QLatin1Char('0');
    hintergrund(HeaderPanel, QColor(0x60, 0xC0, 0x60));
    hintergrund(HeaderFolie, QColor(0x60, 0xC0, 0x60));
    textfarbe(HeaderFolie, Qt::white);
    const int kopf = Panel1->height() / 9;
    folieHoehe(HeaderFolie, QStringLiteral("Daten sichern"), schrift(stil_.Headfont, rund(kopf / 3.2), true), 125,
               Panel1->width() - 20);
    panelsSetzen(0, kopf, 0);
    AbbruchBtn->hide();
    QuitBtn->hide();
    ZurueckBtn->setEnabled(true);
    VorwaertsBtn->setText(QStringLiteral("Weiter"));
    if (fsimulation || interview_->NichtsBeantwortet()) {
        // Left as by "Nein": back to the start page.
        Seite = -1;
        uebernehmen = false;
        // Going forwards makes startseite empty the interview. The nested ZeigeSeite sets Seite to
        // 0, which the outer call then passes back to its caller.
        moveAction = 1;
        int s = 0;
        ZeigeSeite(s);
        return;
    }
    if (sperre_) {
        formularSpeichern(true);
        return;
    }
    // While this is set, the bar buttons and the arrow keys go to SichernClick instead of turning
    // pages.
    SichernModus = true;
    SichernPanel->show();
    SichernPanel->raise();
}

// ------------------------------------------------------------------------------------------ moving

void TAntwortForm_s::VorwaertsBtnClick() {
    aktPfeilBtn->hide();
    // WeiterBtnClick takes the answers over just when this is set; nachSichern clears it.
    uebernehmen = true;
    WeiterBtnClick();
}

void TAntwortForm_s::WeiterBtnClick() {
    if (SichernModus) {
        SichernClick(1);
        return;
    }
    if (!fsimulation && uebernehmen && Seite > 0) {
        // The first argument is the last question, the second the first one. If a number is not
        // accepted, the page stays.
        if (!AntwortenUebernehmen(Seite, KoppelStart > 0 ? KoppelStart : Seite))
            return;
    }
    moveAction = 1;
    int s = Seite + 1;
    ZeigeSeite(s);
    // A block page needs a marked row: without one AktKoppel is 0, no button belongs to it, and
    // letter keys would pick nothing.
    if (KoppelStart > 0 && !EinzelKoppel)
        zeileMarkieren(KoppelStart);
}

void TAntwortForm_s::zurueckbtnClick() {
    if (SichernModus) {
        SichernClick(-1);
        return;
    }
    uebernehmen = true;
    aktPfeilBtn->hide();
    if (!ZurueckBtn->isEnabled())
        return;
    // The start and closing pages have no answers to take over.
    if (!fsimulation && Seite > 0 && Seite <= interview_->FrageAnzahl()) {
        if (!AntwortenUebernehmen(Seite, KoppelStart > 0 ? KoppelStart : Seite))
            return;
    }
    // Set before ZeigeSeite, because startseite keeps the answers on the way back.
    moveAction = -1;
    int s = (KoppelStart > 0 ? KoppelStart : Seite) - 1;
    if (s < 0)
        s = 0;
    ZeigeSeite(s);
    // Coming from behind, the last row is marked, so that repeated "up" keys walk through the
    // block backwards.
    if (KoppelStart > 0 && !EinzelKoppel)
        zeileMarkieren(KoppelEnde);
    ZurueckBtn->setEnabled(Seite > 0);
}

bool TAntwortForm_s::zahlPruefen(int nr, double* wert, bool* leer) {
    // Checks the number field. False means the text is no number and the page must stay. True with
    // leer set means there is no answer; otherwise wert holds the number to store.
    const QString text = MassEdit->text().trimmed();
    *leer = text.isEmpty();
    if (*leer)
        return true;
    if (!TInterview::ZahlLesen(text, wert)) {
        AskUser(QStringLiteral("\"%1\" ist keine gültige Zahl!").arg(text), mtError, mbOK);
        MassEdit->setFocus();
        return false;
    }
    const TZahlGrenzen g = interview_->Grenzen(nr);
    if (*wert < g.min || *wert > g.max) {
        // Outside the limits a dialog offers the correction. If it yields a value, that replaces
        // the typed one; if not, the answer counts as empty and the step goes ahead.
        Tminmaxdlg dlg(this);
        dlg.SetPlatz(Tminmaxdlg::Platz::UeberBesitzer);
        dlg.Untergrenze = g.min;
        dlg.Obergrenze = g.max;
        dlg.MinMaxEdit->SetallowedChars(MassEdit->allowedChars());
        dlg.MinMaxEdit->setText(FloatToStrLocal(*wert));
        RunModal(&dlg);
        double neu = 0;
        if (dlg.Wert(&neu)) {
            *wert = neu;
        } else {
            *leer = true;
        }
    }
    return true;
}

// Moves the contents of the controls into interview_ for the questions von to bis, both included;
// note the order of the parameters. False comes from an invalid number alone and means that the
// caller must not leave the page.
bool TAntwortForm_s::AntwortenUebernehmen(int bis, int von) {
    if (fsimulation)
        return true;
    for (int nr = von; nr <= bis; ++nr) {
        const TInterviewFrage* f = frage(nr);
        if (!f)
            continue;
        const QChar t = f->typ;
        if (t == QLatin1Char('M'))
            continue; // nothing to take over
        const bool liste = (f->dropdown && t != QLatin1Char('w') && t != QLatin1Char('s')) || t == QLatin1Char('A') ||
                           t == QLatin1Char('F');
        // A visible text field is the sign that the question has an "other" answer. seiteLeeren
        // hides the field, so one left from an earlier page is not read.
        const QStringList sonstiges =
            FreiAntMemo->isVisible() ? FreiAntMemo->toPlainText().split(QLatin1Char('\n')) : QStringList();
        if (liste) {
            interview_->ListeUebernehmen(nr, AuswahlCbx->currentIndex());
        } else if (t == QLatin1Char('f')) {
            interview_->FreitextUebernehmen(nr, FreiAntMemo->toPlainText().split(QLatin1Char('\n')));
        } else if (t == QLatin1Char('m')) {
            double wert = 0;
            bool leer = false;
            if (!zahlPruefen(nr, &wert, &leer))
                return false;
            leer ? interview_->ZahlLeeren(nr) : interview_->ZahlUebernehmen(nr, wert);
        } else if (t == QLatin1Char('a')) {
            // -1 stands for "no button down"; otherwise this is the index of the button, counted
            // from 0.
            int letzter = -1;
            for (TSpeedbutton* b : std::as_const(ButtonList))
                if (b->isChecked())
                    letzter = b->Position;
            interview_->EinfachwahlUebernehmen(nr, letzter, int(ButtonList.size()), sonstiges);
        } else if (t == QLatin1Char('w')) {
            std::vector<bool> unten;
            for (TSpeedbutton* b : std::as_const(ButtonList))
                unten.push_back(b->isChecked());
            interview_->MehrfachwahlUebernehmen(nr, unten, sonstiges);
        } else if (t == QLatin1Char('s')) {
            // Looks just at the buttons of this row's group, as a block has all its rows in
            // ButtonList. The value stays 0 when no button is down.
            int tag = 0;
            for (TSpeedbutton* b : std::as_const(ButtonList))
                if (b->Gruppe == nr && b->isChecked())
                    tag = b->Tag;
            interview_->SkalaUebernehmen(nr, tag, fKeineAngabe);
        }
    }
    // The field is shared by free text and "other" answers, so its text must not reach the next
    // question.
    FreiAntMemo->clear();
    FreiAntMemo->hide();
    return true;
}

// Makes a row of the block the active one: its text gets the item colour, the others turn grey,
// and the arrow button moves beside it. Numbers outside the block are ignored.
void TAntwortForm_s::zeileMarkieren(int nr) {
    if (nr < KoppelStart || nr > KoppelEnde)
        return;
    // In a block of questions 4 to 7 with five headings, question 6 is entry 5 + 2 = 7.
    const int index = KopfFolien + (nr - KoppelStart);
    for (int i = KopfFolien; i < ItemList.size(); ++i)
        textfarbe(ItemList[i], i == index ? farbe(stil_.ItemfontColor) : QColor(0xC0, 0xC0, 0xC0));
    AktKoppel = nr;
    if (index < ItemList.size()) {
        TTextFolie* r = ItemList[index];
        aktPfeilBtn->setFixedSize(18, 22);
        aktPfeilBtn->move(std::max(0, r->x() - 22), r->y() + 3);
        aktPfeilBtn->setProperty("frage", nr);
        aktPfeilBtn->show();
        aktPfeilBtn->raise();
    }
    if (fsimulation && KoppelPanelHoehe)
        KoppelPanelHoehe(56);
}

// Moves the mark up or down by schritt. Beyond the last row this acts as "Weiter", before the
// first as "Zurück", including the taking over of the answers.
void TAntwortForm_s::zeileWeiter(int schritt) {
    const int neu = AktKoppel + schritt;
    if (neu > KoppelEnde) {
        aktPfeilBtn->hide();
        VorwaertsBtnClick();
        return;
    }
    if (neu < KoppelStart) {
        aktPfeilBtn->hide();
        zurueckbtnClick();
        return;
    }
    zeileMarkieren(neu);
}

void TAntwortForm_s::NextLineClick(TSpeedbutton* knopf) {
    if (knopf && knopf->Gruppe >= KoppelStart && knopf->Gruppe <= KoppelEnde)
        zeileMarkieren(knopf->Gruppe);
}

// ------------------------------------------------------------------------------------------ closing page

void TAntwortForm_s::SichernClick(int tag) {
    SichernModus = false;
    SichernPanel->hide();
    NeinBtn->hide();
    if (tag == -1) {
        // Back to the last question (or block) with its answers.
        Seite = interview_->FrageAnzahl() + 1;
        KoppelStart = 0;
        moveAction = -1;
        int s = Seite - 1;
        // If the last question belongs to a block, ZeigeSeite shows the whole block, and its last
        // row is marked below.
        ZeigeSeite(s);
        if (KoppelStart > 0 && !EinzelKoppel)
            zeileMarkieren(KoppelEnde);
        return;
    }
    if (tag == 1) {
        formularSpeichern(false);
        return;
    }
    // "Nein": nothing is stored; the next respondent starts.
    interview_->Leeren();
    nachSichern();
}

void TAntwortForm_s::NeinBtn2Click() {
    // The answers are dropped and the start page is up before the password is asked for. A wrong
    // password therefore leaves the form open, ready for the next respondent.
    SichernClick(0);
    if (fsimulation)
        return;
    // The save panel's "Nein" also ends the run (the runner then ends); with the lock only after the
    // password, as every other way out.
    if (!FormCloseQuery())
        return;
    HideKeyboard();
    done(mrNo);
}

// Stores the answers, shows the closing text if there is one and returns to the start page. With
// danken, the thanks appear before the storing starts.
void TAntwortForm_s::formularSpeichern(bool danken) {
    if (danken) {
        TZRMsgDlg dlg(this);
        dlg.SetMsgDlgType(2);
        dlg.SetMsgDlgMsg(QStringLiteral("Vielen Dank für die Beantwortung der Fragen!\r\nDie Antworten werden jetzt "
                                        "gespeichert."));
        dlg.SetMsgDlgButtons(mbOK);
        // At a height of 1050 and factor 1 this is 1050 / 70 * 1.6 = 24, passed as -24.
        dlg.SetFontHeight(-rund(height() / 70.0 * fAnredeFontSize * 1.6));
        RunModal(&dlg);
    }
    QString fehler;
    bool gespeichert = false;
    if (!interview_->AntwortenSpeichern(&fehler, &gespeichert)) {
        // Nothing stored, the answers stay: the closing page asks again.
        AskUser(fehler, mtError, mbOK);
        // The form goes back into the state of the save question, even when a locked interview
        // skipped it, so that "Weiter" can try the storing again.
        SichernModus = true;
        Seite = interview_->FrageAnzahl() + 1;
        SichernPanel->show();
        SichernPanel->raise();
        return;
    }
    // The closing text belongs to a stored questionnaire; one of two characters or fewer counts as
    // none.
    const QString abschluss = gespeichert && tf_ ? tf_->GetAppendix() : QString();
    if (abschluss.trimmed().size() > 2) {
        // The bar takes no clicks while the closing text is shown.
        ControlPnl->setEnabled(false);
        TZRMsgDlg dlg(this);
        dlg.SetMsgDlgType(4);
        dlg.SetMsgDlgMsg(AnzeigeText(abschluss));
        dlg.SetMsgDlgButtons(mbOK);
        dlg.SetFontHeight(-rund(height() / 70.0 * fAnredeFontSize * 1.6));
        RunModal(&dlg);
        ControlPnl->setEnabled(true);
    }
    nachSichern();
}

// Leads to the start page for the next respondent. moveAction must be 1 here, since startseite
// empties the interview just then.
void TAntwortForm_s::nachSichern() {
    Seite = -1;
    uebernehmen = false;
    moveAction = 1;
    int s = 0;
    ZeigeSeite(s);
}

void TAntwortForm_s::AbbruchBtnClick() {
    if (AskUser(QStringLiteral("Fragebogen wirklich abbrechen?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    // A locked interview stores what earlier steps have taken over; without the lock the answers
    // are dropped. If the storing fails, the page stays as it is.
    if (sperre_ && !fsimulation) {
        // The answers taken over so far are stored; the page on screen is not taken over.
        QString fehler;
        if (!interview_->AntwortenSpeichern(&fehler)) {
            AskUser(fehler, mtError, mbOK);
            return;
        }
    } else {
        interview_->Leeren();
    }
    FreiAntMemo->hide();
    nachSichern();
}

void TAntwortForm_s::QuitBtnClick() {
    if (fsimulation)
        return; // the preview stays; the design window is closed by its own button
    close();
}

void TAntwortForm_s::reject() {
    // Escape does not end a kiosk interview; the window system's close goes through closeEvent.
    if (fsimulation)
        QDialog::reject();
}

// Tells whether the form may close. The preview and an interview without the lock may do so at
// once; otherwise the password from the settings is asked for, with the touch keyboard open
// meanwhile.
bool TAntwortForm_s::FormCloseQuery() {
    if (!sperre_ || fsimulation)
        return true;
    TPasswordDlg dlg(this);
    dlg.setWindowTitle(QStringLiteral("Interview beenden"));
    ShowKeyboard();
    RunModal(&dlg);
    const bool ok = dlg.passwort() == Settings().interviewpassword;
    HideKeyboard();
    return ok;
}

void TAntwortForm_s::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    HideKeyboard();
    // done hides the dialog before the base class sees the event. QDialog::closeEvent calls reject
    // on a dialog that is still visible, and reject does nothing in a real interview, so the close
    // would be refused.
    done(QDialog::Accepted);
    QDialog::closeEvent(event);
}

void TAntwortForm_s::OhneNrCbxClick() {
    NummernVerbergen = OhneNrCbx->isChecked();
    QTimer::singleShot(100, this, &TAntwortForm_s::RefreshAktSeite);
}

void TAntwortForm_s::HilfeBtnClick() {
    ShowHelpTopic(18);
}

// ------------------------------------------------------------------------------------------ keys

void TAntwortForm_s::tasteAuswahl(const QString& taste) {
    QList<TSpeedbutton*> knoepfe;
    // In a block of several rows, a key acts on the marked row alone; on other pages it acts on
    // every button.
    for (TSpeedbutton* b : std::as_const(ButtonList))
        if (KoppelStart == 0 || EinzelKoppel || b->Gruppe == AktKoppel)
            knoepfe << b;
    // A key picks by caption: with the codes hidden only "°" and "#" match. "0" puts the buttons it
    // picks down, every other key toggles them.
    QStringList captions;
    for (TSpeedbutton* b : knoepfe)
        captions << b->text();
    // MinusZeichen keeps its state from one key to the next, so a scale value can be typed as a
    // minus sign followed by a digit.
    const bool nieder = TasteSetztNieder(taste, MinusZeichen);
    for (int i : TastenTreffer(captions, taste, &MinusZeichen)) {
        TSpeedbutton* b = knoepfe[i];
        b->setChecked(nieder || !b->isChecked());
        // setChecked emits no clicked signal, so the rule of one button per group has to be
        // applied by hand.
        knopfGeklickt(b);
    }
}

bool TAntwortForm_s::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        (watched == MassEdit || watched == FreiAntMemo || watched == AuswahlCbx)) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool pfeil = k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || k->key() == Qt::Key_Up ||
                           k->key() == Qt::Key_Down;
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const bool mehrzeilig = watched == FreiAntMemo && !einzeiligesTextfeld;
        if (watched == AuswahlCbx && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down))
            return false; // the list's own choice
        // Arrows and Enter turn the page from a field of one line. In a longer text the arrows do
        // so with Shift, and Enter does so while the text is still empty; otherwise both keys edit
        // the text.
        if ((pfeil && (!mehrzeilig || k->modifiers() == Qt::ShiftModifier)) ||
            (enter && (!mehrzeilig || FreiAntMemo->toPlainText().isEmpty()))) {
            keyPressEvent(k);
            return true;
        }
        if (watched == FreiAntMemo && touch_ && event->type() == QEvent::FocusIn)
            ShowSonstigesKeyboard();
        return false;
    }
    if (event->type() == QEvent::FocusIn && watched == FreiAntMemo && touch_)
        ShowSonstigesKeyboard();
    if (event->type() == QEvent::MouseButtonRelease && (watched == Antwortpanel || watched == MassLabel))
        textKlick(watched->property("frage").toInt());
    return QDialog::eventFilter(watched, event);
}

// Turns keys into steps: in a block they move from row to row, elsewhere from page to page. The
// keys that eventFilter takes from the inputs arrive here too.
void TAntwortForm_s::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool block = KoppelStart > 0 && !EinzelKoppel;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (block)
            zeileWeiter(-1);
        else
            zurueckbtnClick();
        event->accept();
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (block)
            zeileWeiter(1);
        else if (SichernModus)
            SichernClick(1);
        else
            VorwaertsBtnClick();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter has no effect on the save question, so holding it down through the pages does not
        // store the answers by itself.
        if (SichernModus) {
            event->accept();
            return;
        }
        if (block)
            zeileWeiter(1);
        else
            VorwaertsBtnClick();
        event->accept();
        return;
    case Qt::Key_Escape:
        // Accepting Escape keeps it from QDialog, which would call reject.
        event->accept();
        return;
    default:
        break;
    }
    const QString t = event->text();
    // While the "other" text has the focus, letters belong to that text and must not pick answers.
    if (!t.isEmpty() && !FreiAntMemo->hasFocus() &&
        (AktTyp == QLatin1Char('a') || AktTyp == QLatin1Char('s') || AktTyp == QLatin1Char('w'))) {
        tasteAuswahl(t);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAntwortForm_s::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // In the preview, Panel1 can be placed in another window, which then sets its size.
    if (Panel1->parentWidget() == this)
        Panel1->setGeometry(rect());
    knopfleisteAnordnen();
    // Sizes and fonts are computed from the window, so a new size means a new page. Before
    // vorbereiten has run there is no page to rebuild.
    if (vorbereitet_ && isVisible())
        RefreshAktSeite();
}

// ------------------------------------------------------------------------------------------ touch keyboard

void TAntwortForm_s::ShowKeyboard() {
    if (!touch_)
        return;
    tastatur_->Starten(Settings().touchkeyboard); // no keyboard installed: the bar moves all the same
    // A change of parent hides a widget in Qt, so the bar has to be shown again. Its lower edge
    // lies at half the height, which leaves the lower half to the keyboard.
    ControlPnl->setParent(Panel1);
    ControlPnl->setGeometry(5, Panel1->height() / 2 - kLeisteHoehe, Panel1->width() - 10, kLeisteHoehe);
    ControlPnl->show();
    ControlPnl->raise();
}

void TAntwortForm_s::HideKeyboard() {
    if (!touch_)
        return;
    tastatur_->Beenden();
    // This also runs with each page change, when the bar is mostly in its usual place; it is then
    // left alone.
    if (ControlPnl->parentWidget() != PlatzhalterPnl) {
        ControlPnl->setParent(PlatzhalterPnl);
        ControlPnl->setGeometry(0, 0, PlatzhalterPnl->width(), kLeisteHoehe);
        ControlPnl->show();
    }
    VerdeckPnl->hide();
    if (FreiAntMemo->parentWidget() != Antwortpanel) {
        FreiAntMemo->setParent(Antwortpanel);
        if (FreiPos > 0)
            FreiAntMemo->move(FreiAntMemo->x(), FreiPos);
        FreiPos = 0;
    }
}

void TAntwortForm_s::ShowSonstigesKeyboard() {
    // Meant for the "other" text of choice questions. The test for the cover panel also stops a
    // second run: the setFocus at the end raises FocusIn, which comes back here through
    // eventFilter, and FreiPos would be overwritten.
    if (!touch_ || (AktTyp != QLatin1Char('a') && AktTyp != QLatin1Char('w')) || ControlPnl->parentWidget() == VerdeckPnl ||
        ItemList.isEmpty())
        return;
    tastatur_->Starten(Settings().touchkeyboard);
    // The cover panel ends at half the window height. With a height of 1000 and text panels of 160
    // together it is 500 - 160 = 340 high; the bar then lies at 290 and the text field at 210.
    const int h = std::max(80, Panel1->height() / 2 - VorFragePanel->height() - HeaderPanel->height() -
                                   HinterFragePanel->height());
    VerdeckPnl->setGeometry(0, 0, Antwortpanel->width(), h);
    hintergrund(VerdeckPnl, farbe(stil_.ItemBgColor));
    VerdeckPnl->show();
    VerdeckPnl->raise();
    ControlPnl->setParent(VerdeckPnl);
    ControlPnl->setGeometry(0, h - kLeisteHoehe, VerdeckPnl->width(), kLeisteHoehe);
    ControlPnl->show();
    FreiPos = FreiAntMemo->y();
    FreiAntMemo->setParent(VerdeckPnl);
    FreiAntMemo->move(FreiAntMemo->x(), std::max(0, ControlPnl->y() - 80));
    FreiAntMemo->show();
    TTextFolie* letzte = ItemList.last();
    // The last item's own text is hidden by the cover panel, so a copy with the same font and
    // lines is placed above the field.
    Itemfolie->Setfont(letzte->font());
    Itemfolie->SetLineHeight(letzte->LineHeight());
    Itemfolie->SetAlignText(taLeftJustify);
    Itemfolie->SetLines(letzte->Lines()->List());
    Itemfolie->setGeometry(letzte->x(), std::max(0, FreiAntMemo->y() - letzte->height() - 10), letzte->width(),
                           letzte->height());
    Itemfolie->show();
    FreiAntMemo->setFocus();
}

void TAntwortForm_s::KeyBoardBtnClick() {
    // Acts as a switch: a moved bar means open, so the keyboard closes. Otherwise it opens in the
    // form that suits the page, with the cover panel for an "other" text of a choice question.
    if (ControlPnl->parentWidget() != PlatzhalterPnl)
        HideKeyboard();
    else if (FreiPos > 0 || (FreiAntMemo->isVisible() && (AktTyp == QLatin1Char('a') || AktTyp == QLatin1Char('w'))))
        ShowSonstigesKeyboard();
    else
        ShowKeyboard();
}
