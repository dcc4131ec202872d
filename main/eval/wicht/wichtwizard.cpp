/*
 * A wizard dialog weights the open survey: Starten swaps it for a private working copy, the user
 * picks one or two features and types target shares into a grid, and leaving the entry page
 * removes records from that copy. Wichtung holds the features, counts and targets; the model shows
 * them, the delegate paints them, and one grid moves between pages 1 to 3. The step object calls
 * back into the dialog for leaving, showing and finishing a page. Three members carry the state of
 * the swap: offen_ says that the original must be brought back, gespeichert_ that the result was
 * saved, temp_ holds the copy's folder. Saving copies the result beside the original and opens it;
 * other ways out reopen the original.
 */
#include "common/controls/assistentrahmen.h"
#include "main/eval/wicht/wichtwizard.h"

#include "common/base/htmlurl.h"
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/controls/colorscheme.h"
#include "common/controls/pfadlabel.h"
#include "common/controls/rotatepanel.h"
#include "common/counting/zaehlform.h"
#include "common/surveydb/tableform.h"
#include "common/controls/balken.h"
#include "main/eval/dialogs/wichtanzeige.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The limit applies to the name without its extension. The text of page 4 states the same number
// in words, so the two change together.
constexpr int kNameMax = 30;

// The characters of a weighted survey's name: small letters, digits, "-" and "_".
bool NamensZeichen(QChar c) {
    return c == QLatin1Char('-') || c == QLatin1Char('_') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// The grid's fonts: the small one of the counted figures, the bold one of the targets and sums.
QFont KleineSchrift(QFont f) {
    // The painting and spaltenBreiten both take their fonts from these two functions, so columns
    // are measured in the sizes that are painted.
    f.setPointSize(8);
    return f;
}

QFont FetteSchrift(QFont f) {
    f.setPointSize(11);
    f.setBold(true);
    return f;
}

// Why the character cannot follow a name of `laenge` characters; empty when it can.
QString NamensFehler(QChar c, qsizetype laenge) {
    // A forbidden character is reported as such even when the name is already full.
    if (!NamensZeichen(c))
        return QStringLiteral("Zeichen nicht erlaubt");
    // The length is that before the character is added: at 29 the thirtieth still fits, at 30 the
    // next one is refused.
    if (laenge >= kNameMax)
        return QStringLiteral("max. %1 Zeichen").arg(kNameMax);
    return {};
}

// Indexed by the page number, so the order must match the order in which the constructor adds the
// pages.
const QStringList kKoepfe = {QStringLiteral("Aufgabe dieses Assistenten"),
                             QStringLiteral("Merkmale für die Gewichtung wählen"),
                             QStringLiteral("Gewichtungswerte eingeben"), QStringLiteral("Werte nach der Gewichtung"),
                             QStringLiteral("Gewichtete Befragung speichern")};

// Shows the wait cursor for the length of a scope. Where a message may follow, Starten,
// GewichtungPruefen and SpeichernBtnClick put it in an inner block, so that the normal cursor is
// back before the message box opens.
struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

// The weighting grid: Tab and Shift+Tab step through the item cells row by row, wrapping from the
// last to the first.
class TWichtGitter : public QTableView {
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers m) override {
        // Arrow keys and the other movements keep the table's own behaviour.
        if (aktion != MoveNext && aktion != MovePrevious)
            return QTableView::moveCursor(aktion, m);
        // Row 0 holds headings and the last row the sums, so both are left out. The same goes for
        // the columns, where the lower bound of 1 keeps the range for std::clamp valid.
        const int zeilen = model()->rowCount() - 2; // item rows 1 .. zeilen
        const int spalten = std::max(1, model()->columnCount() - 2); // item columns 1 .. spalten
        // Without item rows there is no cell to go to, and std::clamp with an upper bound below 1
        // would be undefined.
        if (zeilen < 1)
            return {};
        const QModelIndex jetzt = currentIndex();
        // A current cell in a heading or sum is first pulled to the nearest item cell and the step
        // is taken from there. With no current cell the start is (1,1), so Tab lands on (1,2) when
        // there are two item columns.
        int r = std::clamp(jetzt.isValid() ? jetzt.row() : 1, 1, zeilen);
        int c = std::clamp(jetzt.isValid() ? jetzt.column() : 1, 1, spalten);
        // With 3 item rows and 2 item columns, Tab from (3,2) makes c 3, which wraps to 1, then r
        // 4, which wraps to 1: the next cell is (1,1). Shift+Tab from (1,1) goes the same way back
        // to (3,2).
        if (aktion == MoveNext) {
            if (++c > spalten) {
                c = 1;
                if (++r > zeilen)
                    r = 1;
            }
        } else if (--c < 1) {
            c = spalten;
            if (--r < 1)
                r = zeilen;
        }
        return model()->index(r, c);
    }
};

} // namespace

// ------------------------------------------------------------------ grid painting

void TWichtDelegate::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const {
    const auto art = TWichtModell::Art(i.data(TWichtModell::ArtRolle).toInt());
    const QRect r = o.rect;
    const QColor fenster = o.palette.color(QPalette::Window);
    p->save();
    // Sets pen and font with every text, so no text depends on what was drawn before it.
    auto text = [&](const QRect& in, const QString& t, const QColor& farbe, int flags, const QFont& f) {
        p->setPen(farbe);
        p->setFont(f);
        p->drawText(in, flags, t);
    };
    const QFont klein = KleineSchrift(o.font);
    const QFont fett = FetteSchrift(o.font);
    switch (art) {
    case TWichtModell::KopfA:
    case TWichtModell::KopfB:
    case TWichtModell::KopfSumme:
    case TWichtModell::Leer: {
        // Headings are grey on the window colour; the accent colours of A and B appear just on
        // page 1, where the features are chosen. Seite is set by seiteGezeigt before the grid is
        // repainted.
        QColor grund = fenster, schrift = Qt::gray;
        if (Seite == 1 && art == TWichtModell::KopfA) {
            grund = ColorScheme[csAccentA];
            schrift = Qt::blue;
        } else if (Seite == 1 && art == TWichtModell::KopfB) {
            grund = ColorScheme[csAccentB];
            schrift = Qt::yellow;
        }
        p->fillRect(r, grund);
        text(r.adjusted(2, 1, -2, 0), i.data().toString(), schrift, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             o.font);
        break;
    }
    default: {
        const bool wert = art == TWichtModell::Wert;
        p->fillRect(r, wert ? QColor(Qt::white) : fenster);
        // The window colour covers the upper right part of the cell, down to 6 pixels below the
        // middle at the right edge. The counted figure stands on it, while the target below stands
        // on the remaining white of a value cell.
        QPainterPath dreieck;
        dreieck.moveTo(r.topLeft());
        dreieck.lineTo(r.topRight());
        dreieck.lineTo(r.right(), r.top() + r.height() / 2 + 6);
        dreieck.closeSubpath();
        p->fillPath(dreieck, fenster);
        // The counted text comes padded to a fixed width; the blanks would shift it away from the
        // right edge.
        QString ist = i.data(TWichtModell::IstRolle).toString().trimmed();
        QString soll = i.data(TWichtModell::SollRolle).toString();
        if (art == TWichtModell::Legende) {
            ist = QStringLiteral("ausgezählt");
            soll = QStringLiteral("Eingabe");
        }
        // These colours take effect on page 2 alone: red for the total in the corner, black for
        // the targets, grey for the sums. On the other pages the lower figure is grey throughout.
        const QColor zellText = art == TWichtModell::Ecke ? QColor(Qt::red) : wert ? QColor(Qt::black) : QColor(Qt::gray);
        text(r.adjusted(2, 1, -3, 0), ist, Seite == 2 ? QColor(Qt::darkGreen) : QColor(Qt::gray),
             Qt::AlignRight | Qt::AlignTop, klein);
        text(QRect(r.left() + 2, r.top() + r.height() / 2 - 2, r.width() - 4, r.height() / 2 + 2), soll,
             Seite == 2 && art != TWichtModell::Legende ? zellText : QColor(Qt::gray), Qt::AlignLeft | Qt::AlignVCenter,
             art == TWichtModell::Legende ? klein : fett);
        break;
    }
    }
    // The border is drawn last, since the fills above cover the whole cell.
    p->setPen(QColor(200, 200, 200));
    p->drawRect(r.adjusted(0, 0, -1, -1));
    p->restore();
}

QWidget* TWichtDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* ed = new QLineEdit(parent);
    // The comma is the decimal sign of the targets, so a point cannot be typed. The minus gets
    // through here; a negative target is turned down by ZielFehler when the page is left. The
    // validator belongs to the editor and goes with it.
    ed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,\\-]*")), ed));
    return ed;
}

void TWichtDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& o, const QModelIndex&) const {
    // The editor covers just the lower half, where the target is painted, so the counted figure
    // stays readable while typing. In a cell 32 high it starts 13 below the top and is 19 high.
    const QRect r = o.rect;
    editor->setGeometry(r.left() + 1, r.top() + r.height() / 2 - 3, r.width() - 2, r.height() / 2 + 3);
}

// ------------------------------------------------------------------ building

TWichtWizard::TWichtWizard(QWidget* parent, TTableForm* tf)
    : QDialog(parent), tf_(tf ? tf : TableForm), zaehl_(std::make_unique<TZaehlForm>(tf_)) {
    // Without a table form from the caller the wizard works on the global TableForm; the counting
    // form is built on the same one, so tf_ must be initialised before it.
    setWindowTitle(QStringLiteral("Gewichtung der geöffneten Befragung"));
    // The suite's wizard frame: the decoration strip with "wizards.jpg" of the program folder (or the
    // weighting's picture), the heading with the page counter, the pages and the button row.
    const TAssistentTeile t =
        AssistentRahmenBauen(this, QStringLiteral("gewichten"), {QStringLiteral("Gewichtung")}, false);
    DekoBild = t.Bild;
    HeaderPnl = t.HeaderPnl;
    SeitenPnl = t.SeitenPnl;
    Notebook1 = t.Notebook1;
    resize(930, 560);
    // page 0
    Notebook1->addWidget(textSeite({QStringLiteral("Dieser Assistent hilft bei der Gewichtung der aktuellen Befragung."),
                                    QStringLiteral("Die Gewichtung passt die Befragungsdaten an eine vorgegebene Verteilung an."),
                                    QStringLiteral("Der Gewichtungsvorgang wird durch Zufallsereignisse gesteuert.")}));
    // page 1: the features
    QWidget* s1 = textSeite({QStringLiteral("Für eine Gewichtung können 2 Merkmale berücksichtigt werden."),
                             QStringLiteral("- jetzt die Merkmale auswählen"),
                             QStringLiteral("- dann <b>[Weiter]</b> betätigen")});
    auto* wahl = new QGridLayout;
    MM1SpinEd = new QSpinBox(s1);
    MM2SpinEd = new QSpinBox(s1);
    mm1Ed = new QLineEdit(s1);
    mm2Ed = new QLineEdit(s1);
    // The question texts cannot be typed; the event filter opens the question list on a double
    // click.
    for (QLineEdit* e : {mm1Ed, mm2Ed}) {
        e->setReadOnly(true);
        e->installEventFilter(this);
    }
    // A child of the dialog and not of the page, so that it can drop down over whatever lies below
    // the edit.
    FragenLbx = new QListWidget(this);
    FragenLbx->hide();
    FragenLbx->installEventFilter(this);
    // The "tag" property, set by FragenListeOeffnen, tells which feature the list was opened for.
    // Rows count from 0 and questions from 1, hence the + 1. A click leaves the list open;
    // activating an entry also closes it.
    connect(FragenLbx, &QListWidget::itemClicked, this, [this] {
        MerkmalWaehlen(FragenLbx->property("tag").toInt(), FragenLbx->currentRow() + 1);
    });
    connect(FragenLbx, &QListWidget::itemActivated, this, [this] {
        MerkmalWaehlen(FragenLbx->property("tag").toInt(), FragenLbx->currentRow() + 1);
        FragenLbx->hide();
    });
    wahl->addWidget(new QLabel(QStringLiteral("Merkmal A:"), s1), 0, 0);
    wahl->addWidget(MM1SpinEd, 0, 1);
    wahl->addWidget(mm1Ed, 0, 2);
    wahl->addWidget(new QLabel(QStringLiteral("Merkmal B:"), s1), 1, 0);
    wahl->addWidget(MM2SpinEd, 1, 1);
    wahl->addWidget(mm2Ed, 1, 2);
    wahl->setColumnStretch(2, 1);
    qobject_cast<QVBoxLayout*>(s1->layout())->addLayout(wahl);
    // The order of these addWidget calls gives the page numbers 0 to 4 that the steps, the
    // headings and seiteGezeigt rely on.
    Notebook1->addWidget(s1);
    // The spin edits are the one source of the chosen numbers: a choice from the list is written
    // into them and arrives back through these signals.
    connect(MM1SpinEd, &QSpinBox::valueChanged, this, [this](int v) { MerkmalWaehlen(1, v); });
    connect(MM2SpinEd, &QSpinBox::valueChanged, this, [this](int v) { MerkmalWaehlen(2, v); });
    // page 2, 3
    Notebook1->addWidget(textSeite({QStringLiteral("Die Gewichtungsvorgaben können direkt in die Tabelle eingetragen werden."),
                                    QStringLiteral("Eine Gewichtung ist nur möglich, wenn das Summenfeld (rechts unten) "
                                                   "99,5..100,5 enthält.")}));
    Notebook1->addWidget(textSeite({QStringLiteral("So sieht die gewichtete Verteilung aus."),
                                    QStringLiteral("Wählen Sie <b>[Weiter]</b>, wenn Sie die gewichtete Befragung sichern möchten."),
                                    QStringLiteral("Wählen Sie <b>[Abbrechen]</b>, wenn Sie diese Gewichtung verwerfen möchten.")}));
    // page 4: saving
    QWidget* s4 = textSeite({QStringLiteral("Geben Sie einen Namen für die gewichtete Befragung ein und wählen Sie "
                                            "<b>[Speichern]</b>."),
                             QStringLiteral("Der Name besteht aus Kleinbuchstaben, Ziffern, - und _ (höchstens 30 "
                                            "Zeichen); Großbuchstaben werden beim Tippen klein.")});
    auto* sl = qobject_cast<QVBoxLayout*>(s4->layout());
    DirLbl = new QLabel(s4);
    DatenLbx = new QListWidget(s4);
    NameOld = new QLineEdit(s4);
    NameOld->setReadOnly(true);
    NameNew = new QLineEdit(s4);
    NameNew->installEventFilter(this);
    ErrorLbl = new QLabel(s4);
    ErrorLbl->setContentsMargins(4, 2, 4, 2);
    ErrorLbl->hide();
    SpeichernBtn = new QPushButton(QStringLiteral("Speichern"), s4);
    SpeichernBtn->setAutoDefault(false);
    SpeichernBtn->setEnabled(false);
    sl->addWidget(DirLbl);
    sl->addWidget(DatenLbx, 1);
    sl->addWidget(new QLabel(QStringLiteral("bisheriger Name:"), s4));
    sl->addWidget(NameOld);
    sl->addWidget(new QLabel(QStringLiteral("neuer Name:"), s4));
    sl->addWidget(NameNew);
    sl->addWidget(ErrorLbl);
    sl->addWidget(SpeichernBtn, 0, Qt::AlignLeft);
    Notebook1->addWidget(s4);
    connect(SpeichernBtn, &QPushButton::clicked, this, [this] { SpeichernBtnClick(); });
    // Handles every change of the text, also those the event filter makes key by key. "Kunden.qdf"
    // becomes "kunden" and may be saved; "Kunden 2.qdf" becomes "kunden2", but the dropped blank
    // leaves an error on show and the button off until the text changes again.
    connect(NameNew, &QLineEdit::textChanged, this, [this](const QString& t) {
        ErrorLbl->hide();
        const QString n = t.contains(QLatin1Char('*')) ? QString() : t.section(QLatin1Char('.'), 0, 0);
        // A name pasted or put in otherwise than by single keys follows the rules of typed keys, so
        // that the edit always shows the name the survey is saved under.
        QString name, fehler;
        for (const QChar c : n.toLower()) {
            const QString f = NamensFehler(c, name.size());
            if (f.isEmpty())
                name += c;
            else
                fehler = f;
        }
        if (name != t) {
            // Without the blocker setText would run this slot again with the cleaned name, which
            // has no error: the message would vanish at once and the button would come on.
            const QSignalBlocker block(NameNew);
            NameNew->setText(name);
        }
        if (!fehler.isEmpty()) {
            ErrorLbl->setText(fehler);
            ErrorLbl->show();
        }
        SpeichernBtn->setEnabled(!name.isEmpty() && fehler.isEmpty());
    });

    // the grid, moved between pages 1 to 3
    Modell = new TWichtModell(&Wichtung, this);
    WichtGrid = new TWichtGitter(this);
    WichtGrid->setModel(Modell);
    delegate_ = new TWichtDelegate(WichtGrid);
    WichtGrid->setItemDelegate(delegate_);
    // The value columns follow their figures, whether one cell changes or the model is loaded anew.
    connect(Modell, &QAbstractItemModel::dataChanged, this, [this] { spaltenBreiten(); });
    connect(Modell, &QAbstractItemModel::modelReset, this, [this] { spaltenBreiten(); });
    WichtGrid->horizontalHeader()->hide();
    WichtGrid->verticalHeader()->hide();
    WichtGrid->horizontalHeader()->setDefaultSectionSize(70);
    WichtGrid->verticalHeader()->setDefaultSectionSize(32);
    // CurrentChanged opens the editor as soon as a cell becomes current, so Tab leads from one
    // target straight to the next. Whether a cell may be edited at all is up to the model's flags.
    WichtGrid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                               QAbstractItemView::AnyKeyPressed);
    GitterHinweis = new QLabel(QStringLiteral("Gewichtung nur bei Einfachwahl oder Skala möglich!"), this);
    GitterHinweis->hide();
    // Holds the grid and the two name strips together, so that they move between pages and are
    // hidden as one.
    GitterPnl = new QWidget(this);
    auto* gl = new QGridLayout(GitterPnl);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(0);
    mm1NamePnl = new TRotatePanel(GitterPnl);
    mm1NamePnl->Settextangle(900);
    mm1NamePnl->SettextLeft(3);
    mm1NamePnl->setFixedWidth(24);
    mm2NamePnl = new QLabel(GitterPnl);
    mm2NamePnl->setAlignment(Qt::AlignCenter);
    mm2NamePnl->setFixedHeight(24);
    for (QWidget* n : {static_cast<QWidget*>(mm1NamePnl), static_cast<QWidget*>(mm2NamePnl)}) {
        QFont nf = n->font();
        nf.setBold(true);
        n->setFont(nf);
        n->setAutoFillBackground(true);
        QPalette np = n->palette();
        np.setColor(QPalette::Window, ColorScheme[n == mm1NamePnl ? csAccentA : csAccentB]);
        np.setColor(QPalette::WindowText, Qt::black);
        n->setPalette(np);
    }
    // The place of A's turned text depends on the height of the panel, so each resize has to set
    // it again.
    mm1NamePnl->installEventFilter(this);
    gl->addWidget(mm2NamePnl, 0, 1);
    gl->addWidget(mm1NamePnl, 1, 0);
    gl->addWidget(WichtGrid, 1, 1);

    // The grid stands on the feature page until a page of the targets or the result takes it.
    gitterAufSeite(1);

    // Colours of the scheme: the feature edits in the colours of features A and B, the name edits
    // (the new one as an edit field, the old one as a read-only name), the file list, the error label.
    EditFaerben(mm1Ed, ColorScheme[csAccentA]);
    EditFaerben(mm2Ed, ColorScheme[csAccentB]);
    EditFaerben(NameNew, ColorScheme[csEdit]);
    EditFaerben(NameOld, ColorScheme[csReadOnlyField]);
    EditFaerben(DatenLbx, ColorScheme[csMemo]);
    FillBackground(ErrorLbl, ColorScheme[csError]);
    // The palette is fetched after FillBackground, so that what was set there is kept and just the
    // text colour changes.
    QPalette fehlerFarben = ErrorLbl->palette();
    fehlerFarben.setColor(QPalette::WindowText, Qt::red);
    ErrorLbl->setPalette(fehlerFarben);

    // navigation
    HelpBtn = t.HelpBtn;
    backBtn = t.backBtn;
    nextBtn = t.nextBtn;
    fertigBtn = t.FertigBtn;
    cancelBtn = t.cancelBtn;
    const TKnopfleiste k{HelpBtn, backBtn, nextBtn, fertigBtn, cancelBtn};
    // The steps: the entered weighting is checked before it is shown; Zurück only from the entry
    // page; the last page saves.
    schritte_ = std::make_unique<TAssistentSchritte>(Notebook1, k);
    // GewichtungPruefen does more than check: when the targets hold, it removes the records from
    // the working copy before page 3 is shown.
    schritte_->verlassen = [this](int seite) { return seite != 2 || GewichtungPruefen(); };
    schritte_->naechste = [](int seite) { return seite < 4 ? seite + 1 : -1; };
    // -1 stands for no page in that direction. Page 3 has none before it, because by then the
    // drawn records are gone from the copy.
    schritte_->vorige = [](int seite) { return seite > 0 && seite != 3 ? seite - 1 : -1; };
    schritte_->zustand = [](int seite) { return TAssistentSchritte::TZustand{seite == 2, seite <= 3, seite == 4}; };
    schritte_->gezeigt = [this](int seite) { seiteGezeigt(seite); };
    connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(47); });
    HilfeThemaSetzen(this, 47);
    connect(backBtn, &QPushButton::clicked, this, &TWichtWizard::backBtnClick);
    connect(nextBtn, &QPushButton::clicked, this, &TWichtWizard::nextBtnClick);
    // Fertig saves on the last page and goes on as Weiter before it.
    schritte_->fertig = [this](int seite) {
        if (seite == 4)
            SpeichernBtnClick();
        else
            schritte_->Weiter();
    };
    connect(fertigBtn, &QPushButton::clicked, this, [this] { schritte_->Fertig(); });
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    SeiteEinstellen(0);
}

TWichtWizard::~TWichtWizard() {
    // Does nothing when done() has already brought the original back; it matters when the dialog
    // is destroyed without having been closed.
    zurueckZumOriginal();
    // The grid's model reads Wichtung, which goes before QDialog's destructor deletes the grid; the
    // model goes first, while Wichtung still lives (the grid then shows nothing).
    delete Modell;
}

// The layout must stay a QVBoxLayout: the constructor and gitterAufSeite cast it back to one to
// add more below the text.
QWidget* TWichtWizard::textSeite(const QStringList& zeilen) {
    auto* s = new QWidget(this);
    auto* l = new QVBoxLayout(s);
    auto* t = new QLabel(zeilen.join(QStringLiteral("<br>")), s);
    t->setWordWrap(true);
    t->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->addWidget(t);
    return s;
}

QString TWichtWizard::Arbeitskopie() const {
    // Empty until Starten has made the folder and again once temp_ is given up.
    return temp_ ? QDir(temp_->path()).filePath(kopie_ + QStringLiteral(".qdf")) : QString();
}

// ------------------------------------------------------------------ start and end

bool TWichtWizard::Starten() {
    // Both the way back and the place of the result hang on this path, so it is noted before the
    // survey is closed. For "Umfrage.qdf" name_ becomes "Umfrage" and kopie_ "umfrage".
    original_ = tf_->GetFragebogenDateiName();
    const QFileInfo fi(original_);
    ordner_ = fi.absolutePath();
    name_ = fi.fileName().section(QLatin1Char('.'), 0, 0);
    kopie_ = name_.toLower();
    // A private folder of its own in the user's own temporary folder: no other survey there is
    // touched, and no other user's leftovers are read. What a weighting killed earlier left behind
    // goes first.
    const QString basis = GetTempFolder();
    TWichtOrdner::ResteEntfernen(basis);
    temp_ = std::make_unique<TWichtOrdner>(basis);
    QString fehler;
    {
        Sanduhr sanduhr;
        tf_->BefragungSchliessen();
        // Set as soon as the original is closed, so that a failure of any step below leads back to
        // it through zurueckZumOriginal.
        offen_ = true;
        // The first step that fails ends the chain and leaves its reason in fehler.
        // ArbeitskopieAnlegen writes the reason itself, which is why its branch is empty.
        if (!temp_->isValid())
            fehler = QStringLiteral("Der temporäre Ordner kann nicht angelegt werden.");
        else if (!ArbeitskopieAnlegen(*tf_, ordner_, name_, temp_->path(), kopie_, &fehler))
            ;
        else if (!tf_->BefragungOeffnen(Arbeitskopie()))
            fehler = QStringLiteral("Die Arbeitskopie kann nicht geöffnet werden.");
    }
    if (!fehler.isEmpty()) {
        AskUser(QStringLiteral("Die Gewichtung kann nicht beginnen.\r\n") + fehler, mtError, mbOK);
        zurueckZumOriginal();
        return false;
    }
    TWichtung::ArbeitskopieEinrichten(*tf_);
    // Deliberate: every mark of the copy goes back to 0, the user's marks included: the weighting
    // counts and draws from all records, and the weighted survey starts without marks.
    tf_->ResetMarkierung();
    const int letzte = tf_->FrageAnzahl();
    FragenLbx->clear();
    for (int i = 1; i <= letzte; ++i)
        if (const TFrage* f = tf_->Fragenliste().value(i))
            FragenLbx->addItem(QStringLiteral("%1. %2").arg(i).arg(f->FrageText));
    // Feature A needs a question, so its range starts at 1; B may be 0 for none. The inner maximum
    // keeps the range valid for a survey without questions.
    MM1SpinEd->setRange(1, std::max(1, letzte));
    MM2SpinEd->setRange(0, letzte);
    // QSpinBox signals changes only, so the values pass through 2 and back to make MerkmalWaehlen
    // run even where an edit already stood at its final value. The end state is question 1 for A
    // and none for B.
    MM1SpinEd->setValue(std::min(2, std::max(1, letzte)));
    MM2SpinEd->setValue(std::min(2, letzte));
    MM2SpinEd->setValue(0);
    MM1SpinEd->setValue(1);
    // With a single question the edit of A cannot reach 2 and need not signal, so the first choice
    // is also made directly.
    MerkmalWaehlen(1, 1);
    SeiteEinstellen(0);
    return true;
}

void TWichtWizard::zurueckZumOriginal() {
    // Reached from done(), the destructor and a failed Starten; the flag makes every call after
    // the first do nothing.
    if (!offen_)
        return;
    offen_ = false;
    tf_->BefragungSchliessen();
    if (!gespeichert_)
        tf_->BefragungOeffnen(original_);
    // The folder is given up after the working copy inside it has been closed.
    temp_.reset();
}

void TWichtWizard::done(int r) {
    // Accept, reject and closing the window all end here. The original is open again before the
    // modal loop returns to the caller.
    zurueckZumOriginal();
    QDialog::done(r);
}

// ------------------------------------------------------------------ pages

void TWichtWizard::gitterAufSeite(int seite) {
    // addWidget takes a widget out of the layout it was in, so nothing has to be removed from the
    // previous page. Calling it again for the same page is harmless.
    auto* l = qobject_cast<QVBoxLayout*>(Notebook1->widget(seite)->layout());
    l->addWidget(GitterHinweis);
    l->addWidget(GitterPnl, 1);
}

int TWichtWizard::Seite() const {
    return Notebook1->currentIndex();
}

void TWichtWizard::SeiteEinstellen(int seite) {
    schritte_->Zeigen(seite);
}

void TWichtWizard::seiteGezeigt(int seite) {
    HeaderPnl->setText(kKoepfe.value(seite));
    SeitenPnl->setText(QStringLiteral("[%1 von %2]").arg(seite + 1).arg(8));
    if (seite >= 1 && seite <= 3) {
        gitterAufSeite(seite);
        // The delegate and the model must know the page before the repaint below. The change of
        // Seite alters how cells look without any signal from the model, so the viewport is told
        // to update.
        delegate_->Seite = seite;
        Modell->Bearbeitbar = seite == 2;
        spaltenBreiten();
        WichtGrid->viewport()->update();
    }
    // Counting sets every target back to its counted share, so page 2 starts from the present
    // distribution each time it is shown and targets entered earlier are not kept. On page 3 the
    // figures are those of the records that remain.
    if (seite == 2 || seite == 3)
        verteilungZaehlen();
    if (seite == 4)
        SpeichernVorbereiten();
}

void TWichtWizard::nextBtnClick() {
    schritte_->Weiter();
}

void TWichtWizard::backBtnClick() {
    schritte_->Zurueck();
}

void TWichtWizard::MerkmalWaehlen(int merkmal, int nr) {
    QSpinBox* spin = merkmal == 2 ? MM2SpinEd : MM1SpinEd;
    // A number from the list goes into the spin edit first; its signal calls this method again
    // with equal values, and the work is done once. A number outside the range is clamped there,
    // and if that changes nothing no signal follows and the choice stays.
    if (spin->value() != nr) {
        spin->setValue(nr); // comes back here through the spin edit
        return;
    }
    // Both features from their spin edits: a pair that could not be weighted left the grid empty.
    Wichtung.MerkmalSetzen(*tf_, 1, MM1SpinEd->value());
    Wichtung.MerkmalSetzen(*tf_, 2, MM2SpinEd->value());
    const TFrage* f = nr > 0 ? tf_->Fragenliste().value(nr) : nullptr;
    (merkmal == 2 ? mm2Ed : mm1Ed)->setText(f ? f->FrageText : QString());
    gitterAufbauen();
}

void TWichtWizard::gitterAufbauen() {
    const bool ok = TWichtung::Gewichtbar(Wichtung.A.typ, Wichtung.B.typ, Wichtung.A.nr, Wichtung.B.nr);
    // Clearing A leaves Wichtung without a feature, which verteilungZaehlen recognises by number
    // 0. MerkmalWaehlen sets both features anew next time, so a later valid pair brings the grid
    // back.
    if (!ok) {
        // An empty grid: nothing can be entered.
        Wichtung.MerkmalSetzen(*tf_, 1, 0);
    }
    Modell->Neuladen();
    GitterPnl->setVisible(ok);
    GitterHinweis->setVisible(!ok);
    namenSetzen();
}

void TWichtWizard::spaltenBreiten() {
    // Column 0 holds the item texts of A, which the painter wraps, so it keeps a fixed width.
    WichtGrid->setColumnWidth(0, 85);
    // Each value column as wide as its widest figure needs (at least 70): a target or a sum is
    // shown whole, however many decimals it has.
    const QFontMetrics mk(KleineSchrift(WichtGrid->font())), mf(FetteSchrift(WichtGrid->font()));
    for (int c = 1; c < Modell->columnCount(); ++c) {
        int breite = 70;
        for (int r = 0; r < Modell->rowCount(); ++r) {
            const QModelIndex i = Modell->index(r, c);
            // The 8 pixels cover the side margins of the painter, 4 for the target and 5 for the
            // counted figure. A target 60 wide needs 68 and the column stays at 70; one 75 wide
            // makes it 83.
            breite = std::max({breite, mf.horizontalAdvance(i.data(TWichtModell::SollRolle).toString()) + 8,
                               mk.horizontalAdvance(i.data(TWichtModell::IstRolle).toString().trimmed()) + 8});
        }
        WichtGrid->setColumnWidth(c, breite);
    }
}

void TWichtWizard::namenSetzen() {
    // Marks and line breaks are taken out of the question text, as each strip has room for one
    // line.
    auto text = [this](int nr) {
        const TFrage* f = nr > 0 ? tf_->Fragenliste().value(nr) : nullptr;
        return f ? StripTextMarks(f->FrageText).simplified() : QString();
    };
    mm1NamePnl->Settext(text(Wichtung.A.nr));
    mm2NamePnl->setText(text(Wichtung.B.nr));
    mm2NamePnl->setVisible(Wichtung.B.nr > 0);
    // A's text is turned to read upwards; it starts its width plus 10 above the panel's top, but
    // never lower than 10 above the panel's bottom.
    const int breite = QFontMetrics(mm1NamePnl->font()).horizontalAdvance(mm1NamePnl->text());
    // With a panel 300 high, a text 80 wide starts at 90, while one 400 wide is held at 290.
    mm1NamePnl->SettextTop(std::min(breite + 10, mm1NamePnl->height() - 10));
}

void TWichtWizard::verteilungZaehlen() {
    if (Wichtung.A.nr <= 0)
        return;
    Sanduhr sanduhr;
    QString fehler;
    // The grid is loaded anew after a failure too, so that it shows what Wichtung holds now.
    if (!Wichtung.Zaehlen(*tf_, *zaehl_, &fehler))
        AskUser(QStringLiteral("Die Befragung kann nicht ausgezählt werden.\r\n") + fehler, mtError, mbOK);
    Modell->Neuladen();
}

QString TWichtWizard::ErgebnisMeldung(int ergebnis) {
    return ergebnis == 1 ? QStringLiteral("Der Versuch ist fehlgeschlagen!")
                         : QStringLiteral("Die Gewichtung wurde abgebrochen!");
}

bool TWichtWizard::GewichtungPruefen() {
    WichtGrid->setCurrentIndex(QModelIndex()); // an open editor hands in its target
    // Halves round to even, so 99.5 and 100.5 both give 100 and pass, which is the range named on
    // page 2. The editor had to be closed first, or its target would be missing from the sum.
    if (!TWichtung::SummeGueltig(Wichtung.SollSumme())) {
        AskUser(QStringLiteral("Die Summe ist nicht 100%! Gewichtung nicht möglich"), mtInformation, mbOK);
        return false;
    }
    if (!Wichtung.Veraendert()) {
        AskUser(QStringLiteral("Es wurden keine Werte verändert!"), mtInformation, mbOK);
        return false;
    }
    if (const QString f = Wichtung.ZielFehler(); !f.isEmpty()) {
        AskUser(f + QStringLiteral("\r\nGewichtung nicht möglich"), mtInformation, mbOK);
        return false;
    }
    // The removals are worked out once and handed to the run, so the maximum of the progress bar
    // and the draws rest on the same numbers.
    const QList<QList<qint64>> weg = Wichtung.Entnahmen();
    qint64 gesamt = 0;
    for (const auto& z : weg)
        for (qint64 n : z)
            gesamt += n;
    TwichtAnzeige anzeige(this, tf_);
    anzeige.setWindowTitle(QStringLiteral("Fortschritt der Gewichtung"));
    // The total is counted in 64 bits while the bar takes an int, so larger totals are capped.
    anzeige.GesamtAnz->Setmax(int(std::min<qint64>(gesamt, INT_MAX)));
    anzeige.GesamtAnz->SetValue(0);
    anzeige.DetailAnz->SetValue(0);
    anzeige.show();
    int ergebnis = 0;
    {
        Sanduhr sanduhr;
        // The callback gets the column first and then the row. repaint() draws at once instead of
        // waiting for the event loop; ZellHinweis is optional and called after the display is up
        // to date.
        ergebnis = Wichtung.Ausfuehren(*tf_, *zaehl_, weg, [&](int c, int r) {
            anzeige.Label3->setText(QStringLiteral("x=%1  y=%2").arg(c).arg(r));
            anzeige.repaint();
            if (ZellHinweis)
                ZellHinweis(c, r);
        });
    }
    anzeige.hide();
    // After a successful run Wichtung has been counted again; after a cancelled or failed one no
    // record was deleted. Returning false then keeps the user on the entry page.
    Modell->Neuladen();
    if (ergebnis != 0) {
        AskUser(ErgebnisMeldung(ergebnis), mtWarning, mbOK);
        return false;
    }
    gewichtet_ = true;
    return true;
}

// ------------------------------------------------------------------ saving

void TWichtWizard::SpeichernVorbereiten() {
    DatenLbx->clear();
    DatenLbx->addItems(QDir(ordner_).entryList({QStringLiteral("*.qdf")}, QDir::Files, QDir::Name));
    PfadLabel(DirLbl, QDir::toNativeSeparators(ordner_));
    NameOld->setText(QFileInfo(tf_->GetFragebogenDateiName()).fileName());
    // Clearing a name left from before also runs the textChanged slot, which hides an old error
    // and turns the save button off.
    NameNew->clear();
    NameNew->setFocus();
}

bool TWichtWizard::SpeichernBtnClick() {
    // Enter in the name edit and Fertig come here as well, whatever the state of the save button,
    // so an empty name has to be caught here.
    const QString neu = NameNew->text().section(QLatin1Char('.'), 0, 0).toLower();
    if (neu.isEmpty())
        return false;
    // Compared without regard to case, since the new name is in small letters and the original's
    // may not be: "umfrage" is refused for "Umfrage".
    if (neu.compare(name_, Qt::CaseInsensitive) == 0) {
        AskUser(QStringLiteral("Die geöffnete Befragung kann nicht überschrieben werden.\r\nBitte einen anderen Namen wählen."),
                mtWarning, mbOK);
        return false;
    }
    // One existing file of that name, of whatever kind, is enough to ask. Any answer but yes
    // leaves the page as it is.
    if (!BefragungsDateien(ordner_, neu).isEmpty() &&
        AskUser(QStringLiteral("Die Befragung %1 ist bereits vorhanden.\r\nÜberschreiben?").arg(neu), mtConfirmation,
                mbYesNo) != mrYes)
        return false;
    QString fehler;
    bool ok;
    {
        Sanduhr sanduhr;
        // The copy is closed before its files are copied, as the copying takes the locks of both
        // surveys. Each target file is noted in the private folder first, so that leftovers of a
        // killed save can be found later.
        tf_->BefragungSchliessen();
        ok = BefragungKopieren(temp_->path(), kopie_, ordner_, neu, &fehler,
                               [this](const QString& ziel) { temp_->Vormerken(ziel); });
        // The working copy is opened again so that the user can try another name without repeating
        // the weighting.
        if (!ok)
            tf_->BefragungOeffnen(Arbeitskopie());
    }
    if (!ok) {
        AskUser(QStringLiteral("Die gewichtete Befragung konnte nicht gespeichert werden.\r\n") + fehler, mtError, mbOK);
        return false;
    }
    // Both flags must be set before accept(): it leads through done() to zurueckZumOriginal, which
    // would otherwise close the new survey just opened below.
    gespeichert_ = true;
    offen_ = false;
    tf_->BefragungOeffnen(QDir(ordner_).filePath(neu + QStringLiteral(".qdf")));
    temp_.reset();
    AskUser(QStringLiteral("Dateien wurden gespeichert!"), mtInformation, mbOK);
    accept();
    return true;
}

void TWichtWizard::FragenListeOeffnen(int merkmal) {
    QLineEdit* ed = merkmal == 2 ? mm2Ed : mm1Ed;
    FragenLbx->setProperty("tag", merkmal);
    const int zeilen = std::min(FragenLbx->count(), 18);
    // At most 18 rows are shown at once; 25 questions in rows 17 high give 18 * 17 + 10 = 316. For
    // an empty list the size hint is -1, which the maximum replaces by 1.
    const int hoehe = std::max(1, FragenLbx->sizeHintForRow(0)) * zeilen + 10;
    // The list is a child of the dialog, so the lower edge of the edit is converted to the
    // dialog's coordinates.
    const QPoint unten = ed->mapTo(this, QPoint(0, ed->height()));
    FragenLbx->setGeometry(unten.x(), unten.y(), mm1Ed->width(), hoehe);
    FragenLbx->setStyleSheet(merkmal == 2 ? QStringLiteral("background: teal; color: yellow;")
                                          : QStringLiteral("background: aqua; color: black;"));
    // For B the value 0 gives row -1, which selects nothing.
    FragenLbx->setCurrentRow((merkmal == 2 ? MM2SpinEd : MM1SpinEd)->value() - 1);
    FragenLbx->raise();
    FragenLbx->show();
    // The list closes itself when it loses the focus, so it has to take it on opening.
    FragenLbx->setFocus();
}

bool TWichtWizard::eventFilter(QObject* o, QEvent* e) {
    // Falls through, so that the panel still handles the resize itself.
    if (o == mm1NamePnl && e->type() == QEvent::Resize)
        namenSetzen();
    if ((o == mm1Ed || o == mm2Ed) && e->type() == QEvent::MouseButtonDblClick) {
        FragenListeOeffnen(o == mm2Ed ? 2 : 1);
        return true;
    }
    if (o == FragenLbx && e->type() == QEvent::FocusOut) {
        FragenLbx->hide();
        return false;
    }
    if (o == NameNew && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The key is used up here, so that it does not reach the dialog and press a default
        // button.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            SpeichernBtnClick();
            return true;
        }
        // Capitals are turned into small letters before the check, so "K" is entered as "k" and
        // not refused. Backspace or Ctrl+V give no printable text and go on to the edit; what is
        // pasted is then checked by the textChanged slot.
        const QString t = k->text().toLower();
        if (t.isEmpty() || !t.at(0).isPrint())
            return false; // control keys pass
        ErrorLbl->hide();
        const QChar c = t.at(0);
        const QString fehler = NamensFehler(c, NameNew->text().size());
        if (fehler.isEmpty()) {
            NameNew->insert(QString(c));
            return true;
        }
        ErrorLbl->setText(fehler);
        ErrorLbl->show();
        // A refused key does not change the text, so the textChanged slot does not run and the
        // button is turned off here. The next change that leaves a valid name turns it on again.
        SpeichernBtn->setEnabled(false);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void GewichtungStarten(QWidget* owner) {
    TWichtWizard w(owner);
    // When Starten fails it has already told the user why and reopened the original, so nothing is
    // left to do but drop the dialog.
    if (w.Starten())
        RunModal(&w);
}
