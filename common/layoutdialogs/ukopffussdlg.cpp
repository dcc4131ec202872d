// Header and footer dialog.
#include "common/layoutdialogs/ukopffussdlg.h"

#include "common/base/prompt.h"
#include "common/layoutdialogs/dialogstil.h"
#include "common/layoutdialogs/textdialoge.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// The position in this list is the page rule itself: HeaderPages and FooterPages return the combo
// index, so reordering or inserting an entry changes the meaning of stored numbers.
const QStringList SeitenRegeln = {QStringLiteral("alle"), QStringLiteral("nur erste"), QStringLiteral("erste nicht")};

} // namespace

// Builds two identical panels around the row of placeholder buttons. The order of the calls
// matters: memoAktiv recolours both memos, so it may run only after the second panel has created
// FussMemo.
TKopfFussDlg::TKopfFussDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Kopf/Fusszeile"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedWidth(520);
    setMinimumHeight(300);
    setMaximumHeight(370);
    resize(520, 360);
    DlgFaerben(this, GetFormColor());
    fheadfont = QFont(QStringLiteral("Arial"), 9);
    ffootfont = QFont(QStringLiteral("Arial"), 9);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* mitte = new QVBoxLayout;
    mitte->setContentsMargins(10, 8, 10, 8);
    // The control parameters are references to the member pointers, so each call fills the members
    // that belong to its panel.
    auto panel = [&](const QString& titel, QPushButton*& font, QComboBox*& combo, QPlainTextEdit*& memo,
                     const QString& vorgabe) {
        auto* box = new QGroupBox(titel, this);
        auto* g = new QGridLayout(box);
        font = new QPushButton(QStringLiteral("Font"), box);
        combo = new QComboBox(box);
        combo->addItems(SeitenRegeln);
        memo = new QPlainTextEdit(vorgabe, box);
        memo->setToolTip(QStringLiteral("Anredetext in das Textfeld eingeben."));
        memo->setFixedHeight(58);
        // The dialog watches the memo's focus through eventFilter; that is how letzterMemo_ learns
        // which memo was used last.
        memo->installEventFilter(this);
        g->addWidget(font, 0, 0);
        g->addWidget(new QLabel(QStringLiteral("Seiten:"), box), 0, 1, Qt::AlignRight);
        g->addWidget(combo, 0, 2);
        g->addWidget(memo, 1, 0, 1, 3);
        g->setColumnStretch(1, 1);
        mitte->addWidget(box);
    };
    panel(QStringLiteral("Kopfzeile"), KopfFontBtn, Headerseitencombo, KopfMemo, QStringLiteral("[header]"));
    auto* knoepfe = new QHBoxLayout;
    for (const TPlatzhalter& p : KopfFussPlatzhalter()) {
        auto* b = new QPushButton(p.knopf, this);
        // The buttons take no focus, so the memo last used keeps it.
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(p.text);
        // The placeholder text is captured as a copy, because p is gone when the loop ends while
        // the connection lives on.
        connect(b, &QPushButton::clicked, this, [this, t = p.text] { MakroUmschalten(t); });
        PlatzhalterKnoepfe << b;
        knoepfe->addWidget(b);
    }
    mitte->addLayout(knoepfe);
    panel(QStringLiteral("Fusszeile"), FussFontBtn, footerseitencombo, FussMemo, QStringLiteral("[footer]"));
    l->addLayout(mitte, 1);
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    l->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(KopfFontBtn, &QPushButton::clicked, this, [this] { FontBtnClick(true); });
    connect(FussFontBtn, &QPushButton::clicked, this, [this] { FontBtnClick(false); });
    memoAktiv(KopfMemo);
}

int TKopfFussDlg::HeaderPages() const {
    return Headerseitencombo->currentIndex();
}

void TKopfFussDlg::SetHeaderPages(int n) {
    // Any number outside 0 to 2 falls back to 0, so 3 or -1 selects "alle" and the combo is never
    // left without a selection.
    Headerseitencombo->setCurrentIndex(n >= 0 && n <= 2 ? n : 0);
}

int TKopfFussDlg::FooterPages() const {
    return footerseitencombo->currentIndex();
}

void TKopfFussDlg::SetFooterPages(int n) {
    footerseitencombo->setCurrentIndex(n >= 0 && n <= 2 ? n : 0);
}

void TKopfFussDlg::SetKopfText(const QString& text) {
    // AlsMemoText and AlsSpeicherText are the two directions of one conversion; use them as a pair
    // so that text set here comes back in its stored form from KopfText.
    KopfMemo->setPlainText(AlsMemoText(text));
}

QString TKopfFussDlg::KopfText() const {
    return AlsSpeicherText(KopfMemo->toPlainText());
}

void TKopfFussDlg::SetFussText(const QString& text) {
    FussMemo->setPlainText(AlsMemoText(text));
}

QString TKopfFussDlg::FussText() const {
    return AlsSpeicherText(FussMemo->toPlainText());
}

// Centres the dialog on its parent at each show: a parent centre of (800, 500) and a size of 520 x
// 360 give the top left corner (540, 320). Without a parent the position is left alone.
void TKopfFussDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QWidget* o = parentWidget())
        PlaceWindow(this, o->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    KopfMemo->setFocus();
    // Called directly as well, since setFocus sends no FocusIn event if the memo already has the
    // focus or the window is not active yet.
    memoAktiv(KopfMemo);
}

// Only observes: the event goes on to the base class, so the memo still handles its own focus
// change.
bool TKopfFussDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == KopfMemo || watched == FussMemo))
        memoAktiv(static_cast<QPlainTextEdit*>(watched));
    return QDialog::eventFilter(watched, event);
}

// Remembers the memo as target for the placeholder buttons and shows it: the target turns white,
// the other memo takes the scheme colour.
void TKopfFussDlg::memoAktiv(QPlainTextEdit* memo) {
    letzterMemo_ = memo;
    EditFaerben(memo, Qt::white);
    EditFaerben(memo == KopfMemo ? FussMemo : KopfMemo, ColorScheme[csFooterMemo]);
}

void TKopfFussDlg::MakroUmschalten(const QString& platzhalter) {
    // A memo with the focus wins. If the focus is elsewhere, for example in a page combo, the memo
    // remembered by memoAktiv is the target.
    QPlainTextEdit* memo = FussMemo->hasFocus() ? FussMemo : KopfMemo->hasFocus() ? KopfMemo : letzterMemo_;
    const QTextCursor c = memo->textCursor();
    // The state holds start and length, not start and end: a selection from 3 to 8 becomes start
    // 3, length 5. The free function of the same name then changes this copy, not the memo.
    TMemoZustand z{memo->toPlainText(), c.selectionStart(), c.selectionEnd() - c.selectionStart()};
    ::MakroUmschalten(z, platzhalter);
    QTextCursor alles(memo->document());
    alles.select(QTextCursor::Document);
    // Replacing the selected document through a cursor keeps the undo history, which setPlainText
    // would clear.
    alles.insertText(z.text);
    QTextCursor neu(memo->document());
    // The new text can be shorter than the old one, so the position is limited to its length. Only
    // the start is used; no selection remains.
    neu.setPosition(std::clamp(z.selStart, 0, int(z.text.size())));
    memo->setTextCursor(neu);
    memo->setFocus();
}

void TKopfFussDlg::FontBtnClick(bool kopf) {
    // A reference, so the assignments at the end write straight into the header or footer font.
    // Both early returns leave that font and fStilneu unchanged.
    QFont& font = kopf ? fheadfont : ffootfont;
    QFontDialog dlg(font, this);
    dlg.setWindowTitle(QStringLiteral("Schriftart"));
    dlg.setOption(QFontDialog::ScalableFonts);
    if (RunModal(&dlg) != 1)
        return;
    const QFont neu = dlg.selectedFont();
    const double punkte = neu.pointSizeF();
    // Both limits are allowed: 8 and 12 pass, 12.5 is refused. A font sized in pixels reports -1
    // here and is refused too.
    if (punkte < 8 || punkte > 12) {
        AskUser(QStringLiteral("Für Kopf- und Fußzeilen sind Schriftgrößen von 8 bis 12 Punkt möglich."),
                mtInformation, mbOK);
        return;
    }
    // Copies just the attributes listed here; other properties of the chosen font are not taken
    // over.
    font.setFamilies(neu.families());
    font.setPointSizeF(punkte);
    font.setBold(neu.bold());
    font.setItalic(neu.italic());
    font.setUnderline(neu.underline());
    font.setStrikeOut(neu.strikeOut());
    // Set after every accepted choice, even if the same font was chosen again. It stays set until
    // the caller clears it with Setstilneu.
    fStilneu = true;
}
