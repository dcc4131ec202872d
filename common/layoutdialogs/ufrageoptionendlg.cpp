// Question option dialogs of the web form designers.
#include "common/layoutdialogs/ufrageoptionendlg.h"

#include "common/layoutdialogs/gitterzellen.h"
#include "common/controls/limitededit.h"
#include "common/layoutdialogs/dialogstil.h"
#include "platform/ui/helptopic.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Edits options per question in grids with one row per question and hands each option column back
// as one string. TFrageOptionenDlg builds the grid; its derived dialogs name the option columns
// and wrap setSpalte and spalte, which split and join the strings. setSpalte fills just the rows
// that exist, so the type and text lists must be loaded before the option strings. Clicks arrive
// at the virtual ZelleKlick, which toggles a cell or, in TFormularChecksDlg, may open a panel for
// the row. Methods here count rows from 1, QTableWidget from 0. Two separate dialogs edit three
// captions as lines of text and column widths through an editor laid over the cell.
constexpr int kNr = 0, kTyp = 1;

} // namespace

TFrageOptionenDlg::TFrageOptionenDlg(QWidget* parent, const QString& titel, int typBreite,
                                     const QList<TSpalte>& optionen, int frageBreite, const QString& angeboten,
                                     int hilfe)
    : QDialog(parent), optionen_(optionen), angeboten_(angeboten) {
    setWindowTitle(titel);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    DlgFaerben(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // frageSpalte() reads optionen_, which the initialiser list has already set. One option column
    // gives Nr 0, Typ 1, option 2 and Frage 3, so four columns.
    KGrid = new QTableWidget(0, frageSpalte() + 1, this);
    QStringList titelZeile{QStringLiteral("Nr"), QStringLiteral("Typ")};
    for (const TSpalte& s : optionen_)
        titelZeile << s.titel;
    titelZeile << QStringLiteral("Frage");
    KGrid->setHorizontalHeaderLabels(titelZeile);
    KGrid->verticalHeader()->hide();
    KGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KGrid->setSelectionMode(QAbstractItemView::NoSelection);
    KGrid->setFrameShape(QFrame::NoFrame);
    KGrid->setColumnWidth(kNr, 40);
    KGrid->setColumnWidth(kTyp, typBreite);
    // Width 0 hides the type column only from view. Its cells are still filled, and Typ() reads
    // the row's type from them.
    KGrid->setColumnHidden(kTyp, typBreite == 0);
    for (int i = 0; i < optionen_.size(); ++i)
        KGrid->setColumnWidth(2 + i, optionen_.at(i).breite);
    KGrid->setColumnWidth(frageSpalte(), frageBreite);
    KGrid->horizontalHeader()->setStretchLastSection(true);
    KGrid->setStyleSheet(QStringLiteral("QTableWidget { background: %1; }").arg(ColorScheme[csGrid].name()));
    l->addWidget(KGrid, 1);
    OKBtn = new QPushButton(QStringLiteral("Übernehmen"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    HilfeBtn = new QPushButton(QStringLiteral("&Hilfe"));
    l->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}, HilfeBtn));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // A help topic of 0 means there is none: the button stays in the bar but is disabled.
    if (hilfe > 0) {
        connect(HilfeBtn, &QPushButton::clicked, this, [hilfe] { ShowHelpTopic(hilfe); });
        HilfeThemaSetzen(this, hilfe);
    } else {
        HilfeBtn->setEnabled(false);
    }
    // The table reports rows from 0, ZelleKlick takes them from 1. The call is virtual, so a click
    // reaches the override of a derived dialog.
    connect(KGrid, &QTableWidget::cellClicked, this, [this](int r, int c) { ZelleKlick(r + 1, c); });
    resize(640, 480);
}

int TFrageOptionenDlg::Zeilen() const {
    return KGrid->rowCount();
}

QString TFrageOptionenDlg::Zelle(int row, int col) const {
    return GitterZelle(KGrid, row, col);
}

// All cell writes of the option dialogs go through here, so that colour and text stay in step.
// Only the option columns are recoloured, because only their colour depends on the text.
void TFrageOptionenDlg::SetZelle(int row, int col, const QString& text) {
    if (!GitterZelleSetzen(KGrid, row, col, text))
        return;
    if (col >= 2 && col < frageSpalte())
        zeileFaerben(row);
}

QString TFrageOptionenDlg::Typ(int row) const {
    return Zelle(row, kTyp);
}

// The range is tested before the hidden state, so row 0 or a row past the end simply counts as not
// visible.
bool TFrageOptionenDlg::ZeileSichtbar(int row) const {
    return row >= 1 && row <= Zeilen() && !KGrid->isRowHidden(row - 1);
}

void TFrageOptionenDlg::SetTypListe(const QStringList& typen) {
    if (typen.isEmpty())
        return;
    KGrid->setRowCount(int(typen.size()));
    for (int r = 1; r <= Zeilen(); ++r) {
        const QString typ = typen.at(r - 1);
        SetZelle(r, kTyp, typ);
        // With "a" offered, "a5" is shown while "w3" and an empty type are hidden. The comparison
        // is case-sensitive. An empty angeboten_ shows every row, even one without a type.
        const bool offen = angeboten_.isEmpty() || (!typ.isEmpty() && angeboten_.contains(typ.at(0)));
        // Set for shown rows too, so that a row hidden by an earlier list appears again when its
        // new type is offered.
        KGrid->setRowHidden(r - 1, !offen);
        if (!offen)
            for (int i = 0; i < optionen_.size(); ++i)
                SetZelle(r, 2 + i, optionen_.at(i).vorgabe);
        // SetZelle does not colour the type column, so the whole row is coloured once its cells
        // are in place.
        zeileFaerben(r);
    }
}

void TFrageOptionenDlg::SetmmListe(const QStringList& texte) {
    if (texte.isEmpty())
        return;
    // The row count now follows the texts: fewer texts than type entries drop the surplus rows,
    // more texts add rows without a type.
    KGrid->setRowCount(int(texte.size()));
    for (int r = 1; r <= Zeilen(); ++r) {
        SetZelle(r, frageSpalte(), texte.at(r - 1));
        // Overwrites the number column with 1, 2, 3 and so on. Numbers of the caller's own must
        // therefore be set with SetNrListe after this method.
        SetZelle(r, kNr, QString::number(r));
        zeileFaerben(r);
    }
}

// Leaves the row count alone: a row without an entry gets an empty number, and surplus entries are
// ignored.
void TFrageOptionenDlg::SetNrListe(const QStringList& nummern) {
    for (int r = 1; r <= Zeilen(); ++r)
        SetZelle(r, kNr, nummern.value(r - 1));
}

// Reads hidden rows as well, so the position of a value still matches its question. `col` must be
// an option column, since col - 2 indexes optionen_ to find the default.
QString TFrageOptionenDlg::spalte(int col) const {
    QStringList zellen;
    for (int r = 1; r <= Zeilen(); ++r)
        zellen << Zelle(r, col);
    return OptionsString(zellen, optionen_.at(col - 2).vorgabe);
}

// Relies on OptionsSpalte returning at least Zeilen() items. Hidden rows are written too, which is
// why some callers reset unsuitable rows afterwards.
void TFrageOptionenDlg::setSpalte(int col, const QString& optionen) {
    const QStringList zellen = OptionsSpalte(optionen, Zeilen(), optionen_.at(col - 2).vorgabe);
    for (int r = 1; r <= Zeilen(); ++r)
        SetZelle(r, col, zellen.at(r - 1));
}

// Any text other than "-" counts as set, so "x" and an empty cell both turn into "-", and only "-"
// turns into "x".
void TFrageOptionenDlg::umschalten(int row, int col) {
    SetZelle(row, col, Zelle(row, col) != QLatin1String("-") ? QStringLiteral("-") : QStringLiteral("x"));
}

// Ignores hidden rows and clicks into Nr, Typ or Frage, which must not be overwritten with a
// toggle mark.
void TFrageOptionenDlg::ZelleKlick(int row, int col) {
    if (ZeileSichtbar(row) && col >= 2 && col < frageSpalte())
        umschalten(row, col);
}

void TFrageOptionenDlg::zeileFaerben(int row) {
    // Rows count from 1, so the first, third and fifth rows take csGridCell and the even ones
    // csGridOddRow.
    const QColor grund = row % 2 ? ColorScheme[csGridCell] : ColorScheme[csGridOddRow];
    for (int c = 0; c <= frageSpalte(); ++c) {
        // A cell that was never written may have no item yet; there is nothing to colour then.
        QTableWidgetItem* it = KGrid->item(row - 1, c);
        if (!it)
            continue;
        const bool option = c >= 2 && c < frageSpalte();
        it->setBackground(option ? ColorScheme[csGridHighlight] : grund);
        if (option) {
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
            it->setTextAlignment(Qt::AlignCenter);
            // "0" and "-" are the off values and appear in green. Any other text, such as a
            // minimum of "2" or an "x", appears in red.
            const bool aus = it->text() == QLatin1String("0") || it->text() == QLatin1String("-");
            it->setForeground(aus ? QColor(0, 128, 0) : QColor(Qt::red));
        }
    }
}

// ------------------------------------------------------------------------------------ drop-down

TDropDownDlg::TDropDownDlg(QWidget* parent)
    : TFrageOptionenDlg(parent, QStringLiteral("Fragen festlegen, die als Drop-Down-Liste erscheinen sollen"),
                        0, {{QStringLiteral("Drop-Down"), 68, QStringLiteral("-")}}, 378, QStringLiteral("a"),
                        HilfeThema(74)) {}

QString TDropDownDlg::dropdownStr() const {
    return spalte(2);
}

// Typ(r) must already be filled: a row without a type is reset to "-". That needs its own
// isEmpty() test, because contains() is true for an empty string.
void TDropDownDlg::SetdropdownStr(const QString& s) {
    setSpalte(2, s);
    for (int r = 1; r <= Zeilen(); ++r)
        if (!QStringLiteral("afm").contains(Typ(r).left(1)) || Typ(r).isEmpty())
            SetZelle(r, 2, QStringLiteral("-"));
}

// ------------------------------------------------------------------------------------ read-only

TReadOnlyDlg::TReadOnlyDlg(QWidget* parent)
    : TFrageOptionenDlg(parent, QStringLiteral("Fragen mit Schreibschutz festlegen"), 0,
                        {{QStringLiteral("readonly"), 50, QStringLiteral("-")},
                         {QStringLiteral("hidden"), 50, QStringLiteral("-")}},
                        440, QStringLiteral("fF"), 0) {}

QString TReadOnlyDlg::ReadOnlyStr() const {
    return spalte(2);
}

// Loads the column first and then resets unsuitable rows, so the string cannot mark them. The
// empty type is tested separately here too, and both letter cases are listed because contains() is
// case-sensitive.
void TReadOnlyDlg::SetReadOnlyStr(const QString& s) {
    setSpalte(2, s);
    for (int r = 1; r <= Zeilen(); ++r)
        if (!QStringLiteral("fF").contains(Typ(r).left(1)) || Typ(r).isEmpty())
            SetZelle(r, 2, QStringLiteral("-"));
}

QString TReadOnlyDlg::HiddenStr() const {
    return spalte(3);
}

void TReadOnlyDlg::SetHiddenStr(const QString& s) {
    setSpalte(3, s);
}

// ------------------------------------------------------------------------------------ answer checks

namespace {
// Column numbers in the grid: 2 plus the position in the option list passed to the base
// constructor below. Both must change together, or spalte and setSpalte use the wrong default.
constexpr int kMin = 2, kMax = 3, kZwang = 4;
} // namespace

TFormularChecksDlg::TFormularChecksDlg(QWidget* parent)
    : TFrageOptionenDlg(parent, QStringLiteral("Formularprüfungen für die Fragen festlegen"), 35,
                        {{QStringLiteral("min"), 68, QStringLiteral("0")},
                         {QStringLiteral("max"), 64, QStringLiteral("0")},
                         {QStringLiteral("Zwang"), 45, QStringLiteral("-")}},
                        435, QString(), HilfeThema(74)) {
    KGrid->setColumnWidth(kNr, 37);
    // A child of the dialog and not of the grid, so it can lie over the grid's edge; ZelleKlick
    // has to convert cell positions into dialog coordinates for it.
    WahlenPnl = new QFrame(this);
    WahlenPnl->setFrameShape(QFrame::Panel);
    WahlenPnl->setFrameShadow(QFrame::Raised);
    WahlenPnl->setAutoFillBackground(true);
    DlgFaerben(WahlenPnl, ColorScheme[csGridEditor]);
    auto* g = new QGridLayout(WahlenPnl);
    PanelTitel = new QLabel(WahlenPnl);
    g->addWidget(PanelTitel, 0, 0, 1, 2);
    auto* hinweis = new QLabel(QStringLiteral("Legen Sie hier fest, wie viele Antworten gegeben werden müssen."), WahlenPnl);
    hinweis->setWordWrap(true);
    g->addWidget(hinweis, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("mindestens:"), WahlenPnl), 2, 0);
    g->addWidget(new QLabel(QStringLiteral("höchstens:"), WahlenPnl), 3, 0);
    MinEd = new TLimitedEdit(WahlenPnl);
    MaxEd = new TLimitedEdit(WahlenPnl);
    for (TLimitedEdit* e : {MinEd, MaxEd}) {
        e->SetallowedChars(QStringLiteral("1234567890,.+-"));
        e->SetMaxLength(10);
        e->Setmin(0);
    }
    g->addWidget(MinEd, 2, 1);
    g->addWidget(MaxEd, 3, 1);
    PanelOKBtn = new QPushButton(QStringLiteral("Übernehmen"), WahlenPnl);
    PanelCancelBtn = new QPushButton(QStringLiteral("Abbrechen"), WahlenPnl);
    g->addWidget(PanelOKBtn, 4, 0);
    g->addWidget(PanelCancelBtn, 4, 1);
    WahlenPnl->hide();
    connect(PanelOKBtn, &QPushButton::clicked, this, &TFormularChecksDlg::PanelUebernehmen);
    connect(PanelCancelBtn, &QPushButton::clicked, this, &TFormularChecksDlg::PanelSchliessen);
    connect(MaxEd, &QLineEdit::returnPressed, this, &TFormularChecksDlg::PanelUebernehmen);
    // cellPressed comes before cellClicked. A press on any cell therefore discards the open panel
    // first, and the click that follows can open it again for its own row.
    connect(KGrid, &QTableWidget::cellPressed, this, [this] {
        if (WahlenPnl->isVisible())
            PanelSchliessen();
    });
    // The dialog's "Übernehmen" applies an open panel first.
    disconnect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    // The base connection was made earlier and would run first. It would hide the dialog,
    // isVisible() would then be false for the panel, and its values would be lost.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (WahlenPnl->isVisible())
            PanelUebernehmen();
        accept();
    });
    resize(720, 480);
}

QString TFormularChecksDlg::minStr() const {
    return spalte(kMin);
}
void TFormularChecksDlg::SetminStr(const QString& s) {
    setSpalte(kMin, s);
}
QString TFormularChecksDlg::MaxStr() const {
    return spalte(kMax);
}
void TFormularChecksDlg::SetMaxStr(const QString& s) {
    setSpalte(kMax, s);
}
QString TFormularChecksDlg::ZwangStr() const {
    return spalte(kZwang);
}
void TFormularChecksDlg::SetZwangStr(const QString& s) {
    setSpalte(kZwang, s);
}

TPruefZeile TFormularChecksDlg::zeile(int row) const {
    return {Zelle(row, kMin), Zelle(row, kMax), Zelle(row, kZwang)};
}

// Writes through SetZelle, so the colours of the three cells follow their new values.
void TFormularChecksDlg::setZeile(int row, const TPruefZeile& z) {
    SetZelle(row, kMin, z.Min);
    SetZelle(row, kMax, z.Max);
    SetZelle(row, kZwang, z.Zwang);
}

// Replaces the plain toggle of the base class: what a click does here depends on the type letter
// and is decided by the two Pruef helpers. Clicks into Nr, Typ or Frage only update aktTyp.
void TFormularChecksDlg::ZelleKlick(int row, int col) {
    if (!ZeileSichtbar(row))
        return;
    // A row without a type yields a null QChar, since at(0) must not be called on an empty string.
    aktTyp = Typ(row).isEmpty() ? QChar() : Typ(row).at(0);
    TPruefZeile z = zeile(row);
    if (col == kMin || col == kMax) {
        const TZaehlPanel p = PruefMinMaxKlick(aktTyp, TypItems(Typ(row)), z);
        // The row is written back before Oeffnen is looked at, so what the helper leaves in z
        // takes effect even when no panel opens.
        setZeile(row, z);
        if (!p.Oeffnen)
            return;
        // Remembers the row for PanelUebernehmen, which runs later from a button and gets no row
        // passed.
        aktEdRow = row;
        PanelTitel->setText(p.Titel);
        for (TLimitedEdit* e : {MinEd, MaxEd}) {
            e->Setmax(p.Hoechstens);
            e->setFixedWidth(p.Breite);
        }
        MinEd->setText(z.Min);
        MaxEd->setText(z.Max);
        // The title and the edit widths have just changed, and the placement below needs the
        // panel's new height.
        WahlenPnl->adjustSize();
        // At the row, moved up when it would reach below the grid.
        const QRect zelle = KGrid->visualItemRect(KGrid->item(row - 1, col));
        QPoint pos = KGrid->viewport()->mapTo(this, zelle.bottomLeft());
        const int unten = KGrid->mapTo(this, QPoint(0, KGrid->height())).y();
        // With the cell's bottom at 400, a panel 150 high and the grid ending at 430, the panel
        // would reach 550. It moves up to 250 for type w and to 240 for the others.
        if (pos.y() + WahlenPnl->height() > unten)
            pos.ry() -= WahlenPnl->height() + (aktTyp == u'w' ? 0 : 10);
        WahlenPnl->move(pos);
        WahlenPnl->show();
        // Puts the panel above its sibling widgets in the dialog, the grid among them.
        WahlenPnl->raise();
        MinEd->setFocus();
    } else if (col == kZwang) {
        PruefZwangKlick(aktTyp, z);
        setZeile(row, z);
    }
}

void TFormularChecksDlg::PanelUebernehmen() {
    TPruefZeile z = zeile(aktEdRow);
    // aktEdRow is 0 until a panel has been opened once, and nothing is written then. When the
    // helper returns false the row also keeps its values, but the panel closes all the same. Zwang
    // starts from the row's current cell.
    if (aktEdRow >= 1 && ZaehlPanelUebernehmen(MinEd->text(), MaxEd->text(), z))
        setZeile(aktEdRow, z);
    PanelSchliessen();
}

// Only hides the panel. Its texts are dropped in effect, because the next opening fills both edits
// from the row again.
void TFormularChecksDlg::PanelSchliessen() {
    WahlenPnl->hide();
}

// ------------------------------------------------------------------------------------ captions

TSonstigeTextDlg::TSonstigeTextDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Beschriftungen ändern"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    DlgFaerben(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Spezielle Beschriftungen im Formular"), this);
    auto* g = new QGridLayout(box);
    // These initial texts stay in the edits, and are returned by Texte(), for as long as SetTexte
    // supplies no line for them.
    TanCaptionEd = new QLineEdit(QStringLiteral("TanCaptionEd"), box);
    TanEinheitEd = new QLineEdit(QStringLiteral("TanEinheitEd"), box);
    TanWdhEd = new QLineEdit(QStringLiteral("TanWdhEd"), box);
    const QStringList labels{QStringLiteral("TAN-Feld"), QStringLiteral("TAN-Einheit"), QStringLiteral("TAN-Wiederholung")};
    // The order matches the labels above and must also match the line order in Texte and SetTexte.
    const QList<QLineEdit*> edits{TanCaptionEd, TanEinheitEd, TanWdhEd};
    for (int i = 0; i < 3; ++i) {
        g->addWidget(new QLabel(labels.at(i), box), i, 0);
        g->addWidget(edits.at(i), i, 1);
    }
    l->addWidget(box);
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"));
    hilfe->setEnabled(false);
    l->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}, hilfe));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 200);
}

// An empty edit still yields its line, so the position tells which caption is meant: "A", empty
// and "C" give "A\r\n\r\nC".
QString TSonstigeTextDlg::Texte() const {
    return TanCaptionEd->text() + QStringLiteral("\r\n") + TanEinheitEd->text() + QStringLiteral("\r\n") +
           TanWdhEd->text();
}

void TSonstigeTextDlg::SetTexte(const QString& texte) {
    QString t = texte;
    // Reduces CR LF to LF, so that texts with either line ending split alike and no CR ends up in
    // an edit.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList zeilen = t.split(u'\n');
    const QList<QLineEdit*> edits{TanCaptionEd, TanEinheitEd, TanWdhEd};
    // An empty item after a final line break is not a line of its own: "A\nB\n" splits into "A",
    // "B" and "", and the third edit keeps its text. An empty string has no line break, so it
    // clears the first edit.
    for (int i = 0; i < 3; ++i)
        if (i < zeilen.size() && !(i == zeilen.size() - 1 && zeilen.at(i).isEmpty() && t.endsWith(u'\n')))
            edits.at(i)->setText(zeilen.at(i));
}

// ------------------------------------------------------------------------------ column widths

TKoppelSpaltenDlg::TKoppelSpaltenDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Breite der Spalten festlegen"));
    DlgFaerben(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    KGrid = new QTableWidget(0, 3, this);
    KGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Nr"), QStringLiteral("gekoppelte Fragen"), QStringLiteral("Breite")});
    KGrid->verticalHeader()->hide();
    KGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KGrid->setSelectionMode(QAbstractItemView::NoSelection);
    KGrid->setColumnWidth(0, 40);
    KGrid->setColumnWidth(1, 130);
    KGrid->horizontalHeader()->setStretchLastSection(true);
    connect(KGrid, &QTableWidget::cellClicked, this, [this](int row, int col) { ZelleKlick(row + 1, col); });
    l->addWidget(KGrid, 1);
    // A child of the viewport, so the cell rectangles of the grid can be used as its geometry
    // unchanged.
    BreitenEd = new TLimitedEdit(KGrid->viewport());
    BreitenEd->SetallowedChars(QStringLiteral("0123456789"));
    BreitenEd->SetMaxLength(3);
    BreitenEd->hide();
    BreitenEd->installEventFilter(this);
    // Return only moves the focus. The FocusOut that follows reaches eventFilter, which writes the
    // cell and hides the editor.
    connect(BreitenEd, &QLineEdit::returnPressed, this, [this] { KGrid->setFocus(); });
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"));
    l->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}, hilfe));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(40); });
    HilfeThemaSetzen(this, 40);
    resize(360, 420);
}

// Both setters store their string and rebuild the table, so their order does not matter. Typed
// widths live only in the cells; a later call to either setter replaces them with the stored ones.
void TKoppelSpaltenDlg::Setgstr(const QString& s) {
    fgstr = s;
    fuellen();
}

void TKoppelSpaltenDlg::Setbstr(const QString& s) {
    fbstr = s;
    fuellen();
}

void TKoppelSpaltenDlg::fuellen() {
    const QStringList breiten = fbstr.split(u'|'), gruppen = fgstr.split(u'|');
    // split() turns an empty string into one empty item, so without this test an empty list would
    // show one row. The widths alone set the row count.
    const int n = fbstr.isEmpty() ? 0 : int(breiten.size());
    KGrid->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        // value() gives an empty text when there are fewer groups than widths. With groups "1|0"
        // and widths "20|30|40", rows 2 and 3 both show no group.
        const QString g = gruppen.value(r).trimmed();
        const QString zellen[3] = {QString::number(r + 1), g == QLatin1String("0") ? QString() : g, breiten.at(r)};
        // The table owns its items; setItem deletes the one it replaces.
        for (int c = 0; c < 3; ++c)
            KGrid->setItem(r, c, new QTableWidgetItem(zellen[c]));
    }
}

// Reads the cells and not fbstr, so typed widths are included. An editor still open must be closed
// first, which done() takes care of.
QString TKoppelSpaltenDlg::bstr() const {
    QStringList b;
    for (int r = 0; r < KGrid->rowCount(); ++r)
        b << (KGrid->item(r, 2) ? KGrid->item(r, 2)->text() : QString());
    return b.join(u'|');
}

void TKoppelSpaltenDlg::ZelleKlick(int row, int col) {
    // Must come before aktRow changes, or the text of the open editor would land in the newly
    // clicked row. isHidden() asks about the editor itself, whether or not the dialog is on
    // screen.
    if (!BreitenEd->isHidden())
        EditorVerlassen();
    if (col != 2 || row < 1 || row > KGrid->rowCount())
        return;
    aktRow = row;
    aktCol = col;
    BreitenEd->setGeometry(KGrid->visualRect(KGrid->model()->index(row - 1, col)));
    BreitenEd->setText(KGrid->item(row - 1, col)->text());
    BreitenEd->show();
    BreitenEd->setFocus();
    BreitenEd->setCursorPosition(int(BreitenEd->text().size()));
}

void TKoppelSpaltenDlg::EditorVerlassen() {
    // The table may have been refilled with fewer rows since the editor was opened; the text is
    // dropped then.
    if (aktRow >= 1 && aktRow <= KGrid->rowCount())
        KGrid->item(aktRow - 1, 2)->setText(BreitenEd->text());
    BreitenEd->hide();
}

bool TKoppelSpaltenDlg::eventFilter(QObject* o, QEvent* e) {
    // Hiding the editor can itself cause a FocusOut. The isHidden() test keeps that one from
    // writing the cell a second time.
    if (o == BreitenEd && e->type() == QEvent::FocusOut && !BreitenEd->isHidden())
        EditorVerlassen();
    return QDialog::eventFilter(o, e);
}

// accept() and reject() both end here. A button or key that closes the dialog need not take the
// focus from the editor, so its text is written before QDialog::done announces the result.
void TKoppelSpaltenDlg::done(int r) {
    if (!BreitenEd->isHidden())
        EditorVerlassen();
    QDialog::done(r);
}
