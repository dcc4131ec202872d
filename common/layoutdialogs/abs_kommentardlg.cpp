// In-between texts dialog.
#include "common/layoutdialogs/abs_kommentardlg.h"

#include "common/base/prompt.h"
#include "common/layoutdialogs/dialogstil.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "common/layoutdialogs/utextuebersicht.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

using namespace SurveySchema;

namespace {

// Scope guard for filling the memos from code. While one lives, the counter is above zero and
// memoGeaendert returns at once, so loading a question is not mistaken for typing. A counter
// rather than a flag lets guards nest, and the destructor lowers it on every way out of the block.
struct Laden {
    int& zaehler;
    explicit Laden(int& z) : zaehler(z) { ++zaehler; }
    ~Laden() { --zaehler; }
};

} // namespace

// Without a table form the global TableForm is taken. That may be null too, which is why the
// methods that touch the table test tf_ first.
TAbsKommentarDlg::TAbsKommentarDlg(QWidget* parent, TTableForm* tf)
    : QDialog(parent), tf_(tf ? tf : TableForm) {
    setWindowTitle(QStringLiteral("Zwischenüberschriften und zusätzliche Informationstexte"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(770, 482);
    setMaximumSize(1200, 1600);
    resize(820, 580);
    DlgFaerben(this, GetFormColor());

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    Textfolie1 = new QLabel(QStringLiteral("Vor und nach jeder Frage können zusätzliche Textpassagen erscheinen,\n"
                                           "z.B. für Zwischenüberschriften (Abschnitte), Anleitungen oder Leithinweise."),
                            this);
    Textfolie1->setContentsMargins(12, 8, 12, 8);
    DlgFaerben(Textfolie1, ColorScheme[csCommentPanel]);
    haupt->addWidget(Textfolie1);

    auto* mitte = new QHBoxLayout;
    mitte->setContentsMargins(10, 10, 10, 10);
    auto* spalte = new QSplitter(Qt::Vertical, this);
    // Builds one row of the splitter: caption on the left, memo on the right. The memo pointer is
    // taken by reference, so the call fills the member itself; lbl and unter are optional outputs.
    // The returned row widget lets a caller hide the whole row or add something beside the memo.
    auto zeile = [&](const QString& titel, QPlainTextEdit*& memo, QLabel** lbl, QLabel** unter) {
        auto* w = new QWidget(spalte);
        auto* g = new QHBoxLayout(w);
        g->setContentsMargins(0, 2, 0, 2);
        auto* links = new QVBoxLayout;
        auto* l = new QLabel(titel, w);
        l->setFixedWidth(110);
        links->addWidget(l);
        if (unter) {
            *unter = new QLabel(QStringLiteral("(Abschnitt)"), w);
            links->addWidget(*unter);
        }
        links->addStretch();
        g->addLayout(links);
        memo = new QPlainTextEdit(w);
        // Needed for the FocusIn branch of eventFilter, which remembers the memo that the link and
        // picture buttons work on.
        memo->installEventFilter(this);
        g->addWidget(memo, 1);
        if (lbl)
            *lbl = l;
        return w;
    };
    QWidget* ueb = zeile(QStringLiteral("Überschrift:"), UeberschriftDBMemo, &UeberschriftLbl, &AbschnittLbl);
    // Kept so that SetUeberschriften can hide caption and memo together.
    ueberschriftZeile_ << ueb;
    QWidget* vor = zeile(QStringLiteral("davor:"), VortextDBMemo, nullptr, nullptr);
    BlockHinweisPnl = new QFrame(vor);
    {
        DlgFaerben(BlockHinweisPnl, ColorScheme[csError].lighter(170));
        BlockHinweisPnl->setFrameShape(QFrame::StyledPanel);
        auto* b = new QVBoxLayout(BlockHinweisPnl);
        auto* t = new QLabel(QStringLiteral("<b>Geblockte Frage</b><br>Innerhalb eines Frageblocks können keine "
                                            "Zwischentexte eingefügt werden!"),
                             BlockHinweisPnl);
        t->setWordWrap(true);
        b->addWidget(t);
        // The cast holds because zeile gives each row widget a QHBoxLayout; changing the layout
        // type there breaks this line.
        static_cast<QHBoxLayout*>(vor->layout())->addWidget(BlockHinweisPnl);
        BlockHinweisPnl->setFixedWidth(220);
        BlockHinweisPnl->hide();
    }
    zeile(QStringLiteral("Fragetext"), FrageDBMemo, nullptr, nullptr);
    QFont fett = FrageDBMemo->font();
    fett.setBold(true);
    FrageDBMemo->setFont(fett);
    FrageDBMemo->setFrameShape(QFrame::Box);
    zeile(QStringLiteral("dahinter:"), NachtextDBMemo, nullptr, nullptr);
    for (QPlainTextEdit* m : {UeberschriftDBMemo, VortextDBMemo, NachtextDBMemo})
        EditFaerben(m, Qt::white);
    mitte->addWidget(spalte, 1);

    // The right side: question number, links, buttons.
    auto* rechts = new QVBoxLayout;
    auto* frageBox = new QFrame(this);
    DlgFaerben(frageBox, ColorScheme[csControlBar]);
    auto* fb = new QGridLayout(frageBox);
    fb->addWidget(new QLabel(QStringLiteral("Frage"), frageBox), 0, 0, 1, 2);
    FrageNr = new QLineEdit(QStringLiteral("1"), frageBox);
    FrageNr->setMaxLength(3);
    // Zero digits are allowed, so the field can be empty while a number is being typed. Blaettern
    // handles that case, and numbers beyond the last question are clamped there as well.
    FrageNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), FrageNr));
    QFont gross = FrageNr->font();
    gross.setPointSize(20);
    gross.setBold(true);
    FrageNr->setFont(gross);
    FrageNr->setFixedWidth(80);
    FrageNr->setAlignment(Qt::AlignCenter);
    FrageNr->installEventFilter(this);
    SpinUp = new QToolButton(frageBox);
    SpinUp->setArrowType(Qt::UpArrow);
    SpinDown = new QToolButton(frageBox);
    SpinDown->setArrowType(Qt::DownArrow);
    fb->addWidget(FrageNr, 1, 0, 2, 1);
    fb->addWidget(SpinUp, 1, 1);
    fb->addWidget(SpinDown, 2, 1);
    rechts->addWidget(frageBox);
    direktaenderncbx = new QCheckBox(QStringLiteral("Änderungen direkt übernehmen"), this);
    direktaenderncbx->setChecked(true);
    rechts->addWidget(direktaenderncbx);
    // The web form designers' overview of all texts (shown in their profile only).
    UebersichtPnl = new QFrame(this);
    UebersichtPnl->setFrameShape(QFrame::StyledPanel);
    auto* up = new QVBoxLayout(UebersichtPnl);
    up->addWidget(new QLabel(QStringLiteral("Übersichten"), UebersichtPnl));
    const QStringList uebersichten = {QStringLiteral("Überschriften"), QStringLiteral("davor"),
                                      QStringLiteral("dahinter"), QStringLiteral("Alle Texte")};
    for (int i = 0; i < uebersichten.size(); ++i) {
        auto* b = new QPushButton(uebersichten.at(i), UebersichtPnl);
        b->setFocusPolicy(Qt::NoFocus);
        // i is captured by value because the loop variable is gone when the click arrives. The
        // overview types count from 1: "Überschriften" passes 1, "Alle Texte" passes 4.
        connect(b, &QPushButton::clicked, this, [this, i] { TexteUebersichtZeigen(i + 1); });
        UebersichtBtns << b;
        up->addWidget(b);
    }
    UebersichtPnl->hide();
    rechts->addWidget(UebersichtPnl);
    GrafikPnl = new QFrame(this);
    GrafikPnl->setFrameShape(QFrame::StyledPanel);
    auto* gp = new QVBoxLayout(GrafikPnl);
    gp->addWidget(new QLabel(QStringLiteral("Verlinkungen"), GrafikPnl));
    LinkBtn = new QPushButton(QStringLiteral("Link"), GrafikPnl);
    GrafikBtn = new QPushButton(QStringLiteral("Grafik"), GrafikPnl);
    MarkierenBtn = new QPushButton(QStringLiteral("Markieren"), GrafikPnl);
    EntfernenBtn = new QPushButton(QStringLiteral("Entfernen"), GrafikPnl);
    for (QPushButton* b : {LinkBtn, GrafikBtn, MarkierenBtn, EntfernenBtn}) {
        // The buttons take no focus on a click, so the memo being edited keeps its focus and caret
        // while the link functions work on it.
        b->setFocusPolicy(Qt::NoFocus);
        gp->addWidget(b);
    }
    rechts->addWidget(GrafikPnl);
    rechts->addStretch();
    mitte->addLayout(rechts);
    haupt->addLayout(mitte, 1);

    HilfeBtn = new QPushButton(QStringLiteral("&Hilfe"));
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    haupt->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}, HilfeBtn));
    // Enter belongs to the question number and the memos, not to a button.
    for (QPushButton* b : {HilfeBtn, OKBtn, CancelBtn}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // The up arrow moves to the next higher question number, the down arrow to the lower one.
    // Neither forces a reload, unlike Enter in the number field.
    connect(SpinUp, &QToolButton::clicked, this, [this] { Blaettern(1, false); });
    connect(SpinDown, &QToolButton::clicked, this, [this] { Blaettern(-1, false); });
    connect(OKBtn, &QPushButton::clicked, this, &TAbsKommentarDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TAbsKommentarDlg::reject);
    connect(HilfeBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(17); });
    connect(LinkBtn, &QPushButton::clicked, this, &TAbsKommentarDlg::LinkBtnClick);
    connect(GrafikBtn, &QPushButton::clicked, this, &TAbsKommentarDlg::GrafikBtnClick);
    connect(MarkierenBtn, &QPushButton::clicked, this, &TAbsKommentarDlg::MarkierenBtnClick);
    connect(EntfernenBtn, &QPushButton::clicked, this, &TAbsKommentarDlg::EntfernenBtnClick);
    // All four memos report through one slot, which tells them apart by the pointer captured here.
    for (QPlainTextEdit* m : {UeberschriftDBMemo, VortextDBMemo, FrageDBMemo, NachtextDBMemo})
        connect(m, &QPlainTextEdit::textChanged, this, [this, m] { memoGeaendert(m); });
    HilfeThemaSetzen(this, 17);

    // Comes before the first use of LinkMemoForm, on the next line.
    LayoutFormenAnlegen();
    LinkMemoForm->aMemo = VortextDBMemo;
    SetHauptprogramm(SettingsProgram() == TSettingsProgram::MainProgram);
}

// Outside the main program the check box is hidden and ticked, so aenderungenBestaetigen agrees
// without asking. The flag also decides in FrageZeigen whether questions inside a block are
// locked; a change takes effect there when a question is next shown.
void TAbsKommentarDlg::SetHauptprogramm(bool wert) {
    hauptprogramm_ = wert;
    direktaenderncbx->setVisible(wert);
    if (!wert)
        direktaenderncbx->setChecked(true);
}

// In the web profile the switch governs the overview panel, because the link panel stays visible
// there anyway; otherwise it governs the link panel. SetWebProfil applies the same rule from its
// side, so the two setters may be called in either order.
void TAbsKommentarDlg::SetGrafiken(bool wert) {
    grafiken_ = wert;
    if (webProfil_)
        UebersichtPnl->setVisible(wert);
    else
        GrafikPnl->setVisible(wert);
}

void TAbsKommentarDlg::SetWebProfil(bool wert) {
    webProfil_ = wert;
    GrafikPnl->setVisible(wert || grafiken_);
    UebersichtPnl->setVisible(wert && grafiken_);
}

// The form lives on the stack for the length of the modal run. It is moved to the left edge of
// this dialog and keeps its own height on the screen.
void TAbsKommentarDlg::TexteUebersichtZeigen(int typ) {
    TTexteForm f(this, tf_);
    f.SetTypwahl(typ);
    f.move(x(), f.y());
    RunModal(&f);
}

// Affects visibility alone. A hidden heading memo is still loaded by FrageZeigen and written back
// by speichern, so a stored heading is not blanked by hiding the row.
void TAbsKommentarDlg::SetUeberschriften(bool wert) {
    fUeberschriften = wert;
    for (QWidget* w : std::as_const(ueberschriftZeile_))
        w->setVisible(wert);
}

void TAbsKommentarDlg::SetStartFrage(int nr) {
    const int anzahl = tf_ ? tf_->FrageAnzahl() : 0;
    // The lower bound is applied last, so the result is at least 1 even with no questions. With 25
    // questions, 40 becomes 25 and 0 becomes 1.
    fStartFrage = std::max(1, std::min(nr, anzahl));
    FrageZeigen(fStartFrage);
}

// Reads the field, not the table: while the user is typing, this can differ from the question
// whose texts are in the memos. An empty field gives 0.
int TAbsKommentarDlg::AngezeigteFrage() const {
    return FrageNr->text().toInt();
}

void TAbsKommentarDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The start question once, when the dialog opens; later activations and shows (after the link
    // or picture form closed, after the window was minimised) leave the question and the caret
    // where the user is.
    if (gezeigt_)
        return;
    gezeigt_ = true;
    // The table has to be open before FrageZeigen moves in it and reads its fields. The start
    // question may have been set earlier, so it is shown again from fStartFrage.
    if (tf_ && !tf_->TableF.isOpen())
        tf_->TableF.open();
    FrageZeigen(fStartFrage);
    VortextDBMemo->setFocus();
    SetUeberschriften(fUeberschriften);
}

// Moves the table to question n and fills the memos from it. Pending edits are dropped here, so a
// caller that wants to keep them must run Uebernehmen first, as Blaettern does.
void TAbsKommentarDlg::FrageZeigen(int n) {
    if (!tf_ || !tf_->FragenDB().isOpen())
        return;
    if (tf_->TableF.state() == SqlTable::State::Edit)
        tf_->TableF.cancel();
    n = std::max(1, std::min(n, tf_->FrageAnzahl()));
    // From here on the number returned by GotoFrage counts, not the requested one; the number
    // field and the block test both use it.
    const int gezeigt = tf_->GotoFrage(n);
    {
        // The guard must cover all the setPlainText calls. Without it each of them would fire
        // textChanged, put the record into edit state and set the change flags.
        Laden l(laden_);
        FrageNr->setText(QString::number(gezeigt));
        const SqlTable& t = tf_->TableF;
        UeberschriftDBMemo->setPlainText(AlsMemoText(t.value(Q::Ueberschrift).toString()));
        VortextDBMemo->setPlainText(AlsMemoText(t.value(Q::Kommentar).toString()));
        FrageDBMemo->setPlainText(AlsMemoText(t.value(Q::Frage).toString()));
        NachtextDBMemo->setPlainText(AlsMemoText(t.value(Q::Anleitung).toString()));
    }
    KommentarChanged = false;
    FrageChanged = false;
    const int gruppe = tf_->TableF.value(Q::Gruppe).toInt();
    // A question is locked when its group number is set and differs from its own number. With
    // group 5 on questions 5, 6 and 7, question 5 stays editable while 6 and 7 are locked. The
    // main program locks none.
    blockZeigen(!hauptprogramm_ && gruppe != 0 && gruppe != gezeigt);
}

void TAbsKommentarDlg::blockZeigen(bool imBlock) {
    // FrageDBMemo is left out: the question text itself stays editable inside a block, and just
    // the texts around it are locked.
    for (QPlainTextEdit* m : {UeberschriftDBMemo, VortextDBMemo, NachtextDBMemo}) {
        m->setReadOnly(imBlock);
        m->setEnabled(!imBlock);
        m->setFrameShape(imBlock ? QFrame::NoFrame : QFrame::StyledPanel);
        EditFaerben(m, imBlock ? ColorScheme[csControlBar] : QColor(Qt::white));
    }
    UeberschriftLbl->setText(imBlock ? QStringLiteral("Blockbereich") : QStringLiteral("Überschrift:"));
    AbschnittLbl->setText(imBlock ? QStringLiteral("-------------") : QStringLiteral("(Abschnitt)"));
    BlockHinweisPnl->setVisible(imBlock);
}

// Switches the record from browse to edit state and does nothing in any other state, so it can be
// called repeatedly. speichern depends on it, since it writes in edit state alone.
void TAbsKommentarDlg::bearbeiten() {
    if (tf_ && tf_->TableF.isOpen() && tf_->TableF.state() == SqlTable::State::Browse)
        tf_->TableF.edit();
}

// Notes that something changed but copies no text. The memos hold the new wording until speichern
// transfers it to the record.
void TAbsKommentarDlg::memoGeaendert(QPlainTextEdit* memo) {
    if (laden_ > 0)
        return;
    bearbeiten();
    if (memo == FrageDBMemo)
        FrageChanged = true;
    else
        KommentarChanged = true;
}

// Writes all four texts, whichever of them was changed, and posts the record. It returns silently
// when the record is not in edit state, so bearbeiten must have run before. The change flags are
// left alone; Uebernehmen resets them.
void TAbsKommentarDlg::speichern() {
    if (!tf_ || tf_->TableF.state() != SqlTable::State::Edit)
        return;
    SqlTable& t = tf_->TableF;
    t.setValue(Q::Ueberschrift, AlsSpeicherText(UeberschriftDBMemo->toPlainText()));
    t.setValue(Q::Kommentar, AlsSpeicherText(VortextDBMemo->toPlainText()));
    t.setValue(Q::Frage, AlsSpeicherText(FrageDBMemo->toPlainText()));
    t.setValue(Q::Anleitung, AlsSpeicherText(NachtextDBMemo->toPlainText()));
    if (!t.post())
        AskUser(QStringLiteral("Die Texte der Frage %1 konnten nicht gespeichert werden!\r\n%2")
                    .arg(FrageNr->text(), t.lastError()),
                mtError, mbOK);
}

bool TAbsKommentarDlg::aenderungenBestaetigen() {
    // A ticked box short-circuits the expression, so the question is not asked.
    return direktaenderncbx->isChecked() ||
           AskUser(QStringLiteral("Änderungen übernehmen?"), mtConfirmation, mbYesNo) == mrYes;
}

// Settles the pending edit before the dialog leaves a question or closes with OK: changed and
// confirmed texts are saved, otherwise an open edit is cancelled. The flags are cleared in both
// cases.
void TAbsKommentarDlg::Uebernehmen() {
    if (!tf_)
        return;
    if ((KommentarChanged || FrageChanged) && aenderungenBestaetigen())
        speichern();
    else if (tf_->TableF.state() == SqlTable::State::Edit)
        tf_->TableF.cancel();
    KommentarChanged = false;
    FrageChanged = false;
}

// Common path of the arrows (step 1 or -1) and of Enter (step 0, forced). Force makes the question
// load even when the number in the field is the one already shown.
void TAbsKommentarDlg::Blaettern(int schritt, bool erzwingen) {
    if (!tf_)
        return;
    const int anzahl = tf_->FrageAnzahl();
    // An emptied field is put back to the number of the current record, and neither the record nor
    // the memos change.
    if (FrageNr->text().isEmpty()) {
        FrageNr->setText(QString::number(tf_->TableF.value(Q::Nr).toInt()));
        return;
    }
    const int n = AngezeigteFrage();
    if (!erzwingen && (schritt == 0 || (schritt == 1 && n >= anzahl)))
        return;
    // Must come before FrageZeigen: the table still stands on the old question here, and
    // FrageZeigen would cancel the edit. With 25 questions, typing 40 and pressing Enter saves the
    // old question and then shows 25.
    Uebernehmen();
    const int ziel = std::max(1, std::min(n + schritt, anzahl));
    // Compared as text, so an unusual spelling counts as different: with "01" in the field the
    // down arrow gives 1, which is not "01", and the question is loaded and the field rewritten.
    if (erzwingen || QString::number(ziel) != FrageNr->text())
        FrageZeigen(ziel);
}

bool TAbsKommentarDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FrageNr && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Blaettern(0, true);
            // Returning true swallows the key, so neither the line edit nor the dialog handles
            // Enter again.
            return true;
        }
    }
    // FrageDBMemo is not recorded, so links and pictures go into the heading or the texts before
    // and after the question. aktMemo is kept when the focus moves on, for instance to the number
    // field.
    if (event->type() == QEvent::FocusIn &&
        (watched == UeberschriftDBMemo || watched == VortextDBMemo || watched == NachtextDBMemo))
        aktMemo = static_cast<QPlainTextEdit*>(watched);
    return QDialog::eventFilter(watched, event);
}

// Common preparation of the four link buttons: picks the target memo, falling back to the start of
// the text before the question if none has had the focus yet, opens the edit state and hands the
// memo to LinkMemoForm.
void TAbsKommentarDlg::aktMemoSicherstellen() {
    if (!aktMemo) {
        aktMemo = VortextDBMemo;
        VortextDBMemo->setFocus();
        VortextDBMemo->moveCursor(QTextCursor::Start);
    }
    bearbeiten();
    LinkMemoForm->aMemo = aktMemo;
}

void TAbsKommentarDlg::LinkBtnClick() {
    aktMemoSicherstellen();
    // A successful insertion is stored at once, without the confirmation that Uebernehmen asks
    // for. The bearbeiten call afterwards reopens the edit state if posting has ended it.
    if (LinkMemoForm->LinkEinfuegen())
        speichern();
    bearbeiten();
}

void TAbsKommentarDlg::GrafikBtnClick() {
    aktMemoSicherstellen();
    LinkMemoForm->tempPfad = TempGPfad;
    if (LinkMemoForm->insertPicture())
        speichern();
    bearbeiten();
    // Set whether or not a picture was inserted, so the next Uebernehmen treats the texts as
    // changed. bearbeiten has just provided the edit state that saving needs.
    KommentarChanged = true;
}

// Does not save by itself. If marking alters the text, textChanged sets the flag and Uebernehmen
// stores it later.
void TAbsKommentarDlg::MarkierenBtnClick() {
    aktMemoSicherstellen();
    LinkMemoForm->Markieren();
}

void TAbsKommentarDlg::EntfernenBtnClick() {
    aktMemoSicherstellen();
    if (LinkMemoForm->LinkLoeschen())
        speichern();
    bearbeiten();
}

// The dialog closes with accept even when the user declines to keep the changes; Uebernehmen has
// then cancelled the edit.
void TAbsKommentarDlg::OKBtnClick() {
    Uebernehmen();
    accept();
}

// Qt also calls this for Escape and the window's close button, so the open edit is dropped on
// those ways too. Questions already saved while paging stay saved.
void TAbsKommentarDlg::reject() {
    if (tf_ && tf_->TableF.state() == SqlTable::State::Edit)
        tf_->TableF.cancel();
    QDialog::reject();
}
