// Slider settings dialog.
#include "common/layoutdialogs/uschieberdlg.h"

#include "common/layoutdialogs/gitterzellen.h"
#include "common/base/prompt.h"
#include "common/layoutdialogs/dialogstil.h"
#include "common/layoutdialogs/frageoptionsraster.h"
#include "platform/ui/helptopic.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Edits slider settings for a list of questions in a grid and converts the grid's columns from and
// to option strings. The list setters come first, because they fix the row count to which the
// option setters fit their strings. A click either switches an "x"/"-" cell or opens a floating
// panel for the two end texts, with aktEdRow remembering the row the panel writes to. After a
// change the settings are copied to the other rows of the same group, and the string getters read
// the result straight from the cells.
TSchieberDlg::TSchieberDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Darstellung als Schieberegler einstellen"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    DlgFaerben(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* kopf = new QLabel(QStringLiteral("Schieberegler aktivieren und Beschriftungen festlegen.<br>"
                                           "<b>Wert</b> -&gt; Zahl&nbsp;&nbsp;&nbsp;&nbsp; <b>Label</b> -&gt; "
                                           "Beschriftung&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; zeigen"),
                            this);
    kopf->setContentsMargins(12, 8, 12, 4);
    l->addWidget(kopf);
    KGrid = new QTableWidget(0, 8, this);
    KGrid->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Typ"), QStringLiteral("Schieber"),
                                      QStringLiteral("Minimum-Text"), QStringLiteral("Maximum-Text"),
                                      QStringLiteral("Wert"), QStringLiteral("Label"), QStringLiteral("Frage")});
    const int breiten[] = {37, 54, 57, 240, 240, 35, 45, 210};
    for (int c = 0; c < 8; ++c)
        KGrid->setColumnWidth(c, breiten[c]);
    KGrid->verticalHeader()->hide();
    KGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KGrid->setSelectionMode(QAbstractItemView::NoSelection);
    KGrid->setFrameShape(QFrame::NoFrame);
    KGrid->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(KGrid, 1);
    OKBtn = new QPushButton(QStringLiteral("Übernehmen"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    HilfeBtn = new QPushButton(QStringLiteral("&Hilfe"));
    l->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}, HilfeBtn));
    // With the panel still open, its texts are taken first; if they are refused, the dialog stays
    // open so that the input is not lost.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (WahlenPnl->isVisible() && !PanelUebernehmen())
            return;
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HilfeBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(74); });
    HilfeThemaSetzen(this, 74);

    // The panel belongs to no layout of the dialog, so it can float above the grid; ZelleKlick
    // places it.
    WahlenPnl = new QFrame(this);
    WahlenPnl->setFrameShape(QFrame::Panel);
    WahlenPnl->setFrameShadow(QFrame::Raised);
    // Without its own background the grid would show through between the panel's fields.
    WahlenPnl->setAutoFillBackground(true);
    DlgFaerben(WahlenPnl, ColorScheme[csGridEditor]);
    auto* g = new QGridLayout(WahlenPnl);
    g->addWidget(new QLabel(QStringLiteral("Skalenbeschriftung"), WahlenPnl), 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Minimum:"), WahlenPnl), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Maximum:"), WahlenPnl), 2, 0);
    MinEd = new QLineEdit(WahlenPnl);
    MaxEd = new QLineEdit(WahlenPnl);
    for (QLineEdit* e : {MinEd, MaxEd}) {
        e->setMaxLength(32);
        e->setMinimumWidth(220);
    }
    g->addWidget(MinEd, 1, 1);
    g->addWidget(MaxEd, 2, 1);
    PanelOKBtn = new QPushButton(QStringLiteral("Übernehmen"), WahlenPnl);
    PanelCancelBtn = new QPushButton(QStringLiteral("Abbrechen"), WahlenPnl);
    g->addWidget(PanelOKBtn, 3, 0);
    g->addWidget(PanelCancelBtn, 3, 1);
    WahlenPnl->hide();
    connect(PanelOKBtn, &QPushButton::clicked, this, [this] { PanelUebernehmen(); });
    connect(PanelCancelBtn, &QPushButton::clicked, this, &TSchieberDlg::PanelSchliessen);
    connect(MaxEd, &QLineEdit::returnPressed, this, [this] { PanelUebernehmen(); });
    // The press arrives before the click. An open panel is therefore closed without taking its
    // texts, and the click that follows may open it again for another cell.
    connect(KGrid, &QTableWidget::cellPressed, this, [this] {
        if (WahlenPnl->isVisible())
            PanelSchliessen();
    });
    connect(KGrid, &QTableWidget::cellClicked, this, [this](int r, int c) { ZelleKlick(r + 1, c); });
    resize(960, 520);
}

int TSchieberDlg::Zeilen() const {
    return KGrid->rowCount();
}

QString TSchieberDlg::Zelle(int row, int col) const {
    return GitterZelle(KGrid, row, col);
}

// Recolours after a successful write because the text colour depends on whether the cell holds
// "x".
void TSchieberDlg::SetZelle(int row, int col, const QString& text) {
    if (GitterZelleSetzen(KGrid, row, col, text))
        zeileFaerben(row);
}

void TSchieberDlg::zeileFaerben(int row) {
    const QColor grund = row % 2 ? ColorScheme[csGridCell] : ColorScheme[csGridOddRow];
    for (int c = 0; c < 8; ++c) {
        QTableWidgetItem* it = KGrid->item(row - 1, c);
        if (!it)
            continue;
        // Relies on the enum order: cSchieber to cLabel are columns 2 to 6 without a gap. The two
        // text columns lie inside this range and share its background, but are left out of the
        // centring and the red/green colouring below.
        const bool option = c >= cSchieber && c <= cLabel;
        it->setBackground(option ? ColorScheme[csGridHighlight] : grund);
        if (option && c != cMinText && c != cMaxText) {
            it->setTextAlignment(Qt::AlignCenter);
            it->setForeground(it->text() == QLatin1String("x") ? QColor(Qt::red) : QColor(0, 128, 0));
        }
    }
}

// A list whose lines each end with ";" has one item more than lines: the rows below the title.
void TSchieberDlg::zeilenSetzen(const QString& liste) {
    // An empty list keeps the present row count instead of removing the rows.
    if (liste.isEmpty())
        return;
    // "3;5;8;" splits into four parts, the last one empty, which gives 3 rows. Without the closing
    // ";" the last item would get no row.
    KGrid->setRowCount(int(liste.split(u';').size()) - 1);
}

void TSchieberDlg::spalteSetzen(int col, const QStringList& werte) {
    // value() yields an empty string past the end, so a list that is too short clears the
    // remaining cells, and surplus items are ignored.
    for (int r = 1; r <= Zeilen(); ++r)
        SetZelle(r, col, werte.value(r - 1));
}

// For an empty string the row count stays, but the number column is cleared, since the split then
// yields one empty part.
void TSchieberDlg::Setnummernstr(const QString& s) {
    zeilenSetzen(s);
    spalteSetzen(cNr, s.split(u';'));
}

void TSchieberDlg::SetTypListe(const QStringList& typen) {
    // Without this check an empty list would be joined to ";" alone, which counts as one row.
    if (typen.isEmpty())
        return;
    // The added ";" gives the form zeilenSetzen counts: two types "s" and "m" become "s;m;", three
    // parts, so 2 rows.
    zeilenSetzen(typen.join(u';') + u';');
    spalteSetzen(cTyp, typen);
}

void TSchieberDlg::SetmmListe(const QStringList& texte) {
    if (texte.isEmpty())
        return;
    zeilenSetzen(texte.join(u';') + u';');
    spalteSetzen(cFrage, texte);
}

// OptionsSpalte gets the current row count, so one of the list setters must have run before; rows
// added later are not filled by this call.
void TSchieberDlg::optionSetzen(int col, const QString& s, const QString& vorgabe) {
    spalteSetzen(col, OptionsSpalte(s, Zeilen(), vorgabe));
}

QString TSchieberDlg::spalte(int col, const QString& leer) const {
    QStringList zellen;
    for (int r = 1; r <= Zeilen(); ++r)
        zellen << Zelle(r, col);
    return OptionsString(zellen, leer);
}

QString TSchieberDlg::nummernstr() const {
    return spalte(cNr, QString());
}
QString TSchieberDlg::SlidersStr() const {
    return spalte(cSchieber, QStringLiteral("--"));
}
void TSchieberDlg::SetSlidersStr(const QString& s) {
    optionSetzen(cSchieber, s, QStringLiteral("-"));
}
QString TSchieberDlg::minTextStr() const {
    return spalte(cMinText, QStringLiteral("--"));
}
void TSchieberDlg::SetminTextStr(const QString& s) {
    optionSetzen(cMinText, s, QStringLiteral("--"));
}
QString TSchieberDlg::MaxTextStr() const {
    return spalte(cMaxText, QStringLiteral("--"));
}
void TSchieberDlg::SetMaxTextStr(const QString& s) {
    optionSetzen(cMaxText, s, QStringLiteral("--"));
}
QString TSchieberDlg::WertanzeigenStr() const {
    return spalte(cWert, QStringLiteral("-"));
}
void TSchieberDlg::SetWertanzeigenStr(const QString& s) {
    optionSetzen(cWert, s, QStringLiteral("-"));
}
QString TSchieberDlg::LabelanzeigenStr() const {
    return spalte(cLabel, QStringLiteral("-"));
}
void TSchieberDlg::SetLabelanzeigenStr(const QString& s) {
    optionSetzen(cLabel, s, QStringLiteral("-"));
}

// The three lists are built in one pass, so the same index in each belongs to the same row.
QString TSchieberDlg::beschriftungstext() const {
    QStringList nr, mi, ma;
    for (int r = 1; r <= Zeilen(); ++r) {
        nr << Zelle(r, cNr);
        mi << Zelle(r, cMinText);
        ma << Zelle(r, cMaxText);
    }
    return SchieberBeschriftungstext(nr, mi, ma);
}

// The whole type text is the group key. If rows 2 and 3 both hold "s5-2", a change in row 2 is
// copied to row 3, end texts included. Types that SchieberGruppe rejects stay independent even
// when their texts are equal.
void TSchieberDlg::gruppeAngleichen(int row) {
    const QString typ = Zelle(row, cTyp);
    if (!SchieberGruppe(typ))
        return;
    for (int r = 1; r <= Zeilen(); ++r)
        if (r != row && Zelle(r, cTyp) == typ)
            for (int c = cSchieber; c <= cLabel; ++c)
                SetZelle(r, c, Zelle(row, c));
}

void TSchieberDlg::ZelleKlick(int row, int col) {
    if (row < 1 || row > Zeilen())
        return;
    // An empty type gives a null character, which matches none of the types tested below, so such
    // a row cannot be switched.
    aktTyp = Zelle(row, cTyp).isEmpty() ? QChar() : Zelle(row, cTyp).at(0);
    if (col == cMinText || col == cMaxText) {
        aktEdRow = row;
        MinEd->setText(Zelle(row, cMinText));
        MaxEd->setText(Zelle(row, cMaxText));
        // The size must be settled here, as the placing below uses the panel's height.
        WahlenPnl->adjustSize();
        const QRect zelle = KGrid->visualItemRect(KGrid->item(row - 1, col));
        // The cell rectangle is in viewport coordinates, but the panel is a child of the dialog,
        // so the point has to be mapped.
        QPoint pos = KGrid->viewport()->mapTo(this, zelle.bottomLeft());
        const int unten = KGrid->mapTo(this, QPoint(0, KGrid->height())).y();
        // If the panel would reach below the grid it moves up. With the cell's bottom at 400, a
        // panel height of 120 and the grid ending at 480, 520 is too low, so the panel starts at
        // 270 and ends 10 pixels above the cell's bottom.
        if (pos.y() + WahlenPnl->height() > unten)
            pos.ry() -= WahlenPnl->height() + 10;
        WahlenPnl->move(pos);
        WahlenPnl->show();
        WahlenPnl->raise();
        MinEd->setFocus();
        // Nothing has changed yet; the group is brought into line when PanelUebernehmen takes the
        // texts.
        return;
    }
    // Questions of other types keep their cells. A cell that holds anything but "-", an empty one
    // included, becomes "-" or, from "-", "x".
    if ((col == cSchieber || col == cWert || col == cLabel) &&
        (aktTyp == u's' || aktTyp == u'S' || aktTyp == u'm'))
        SetZelle(row, col, Zelle(row, col) == QLatin1String("-") ? QStringLiteral("x") : QStringLiteral("-"));
    // Also reached by clicks into the number, type and question columns, which then pass this
    // row's settings to its group.
    gruppeAngleichen(row);
}

// Both texts are checked before either is written, so a refused maximum leaves the old minimum in
// the grid too. Expects aktEdRow to have been set by the click that opened the panel.
bool TSchieberDlg::PanelUebernehmen() {
    for (QLineEdit* e : {MinEd, MaxEd}) {
        const QString fehler = SchieberEndtextFehler(e->text());
        if (!fehler.isEmpty()) {
            AskUser(fehler, mtWarning, mbOK);
            e->setFocus();
            return false;
        }
    }
    SetZelle(aktEdRow, cMinText, MinEd->text());
    SetZelle(aktEdRow, cMaxText, MaxEd->text());
    gruppeAngleichen(aktEdRow);
    PanelSchliessen();
    return true;
}

// Discards the typed texts; the next opening fills both fields from the grid again.
void TSchieberDlg::PanelSchliessen() {
    WahlenPnl->hide();
}
