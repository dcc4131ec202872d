// Coupling choice.
#include "main/eval/dialogs/koppldlg.h"

#include "common/controls/colorscheme.h"
#include "common/controls/headerpanel.h"
#include "platform/ui/helptopic.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Upper limit, itself still allowed, for the summed widths of the chosen rows in combination mode.
constexpr int Breitengrenze = 32;

// Without autoFillBackground a plain child widget such as the button bar would not paint its
// Window colour.
void faerben(QWidget* w, const QColor& farbe) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, farbe);
    w->setPalette(pal);
}

} // namespace

TKoppelDlg::TKoppelDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Kopplungen festlegen"));
    faerben(this, GetFormColor());
    resize(560, 460);

    auto* layout = new QVBoxLayout(this);
    KopfPnl = new THeaderPanel(this);
    KopfPnl->SetCaption(QStringLiteral("Kopplungen festlegen"));
    // The height comes from the panel's own header height, so the panel shows as a mere heading
    // strip without a body.
    KopfPnl->setFixedHeight(KopfPnl->HeaderHeight() + 4);
    layout->addWidget(KopfPnl);

    auto* kopf = new QHBoxLayout;
    NrLbl = new QLabel(this);
    QFont nrFont = NrLbl->font();
    nrFont.setBold(true);
    nrFont.setPointSizeF(nrFont.pointSizeF() * 1.4);
    NrLbl->setFont(nrFont);
    NrLbl->setMinimumWidth(40);
    kopf->addWidget(NrLbl);
    kopf->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), this));
    Koppeled = new QLineEdit(this);
    kopf->addWidget(Koppeled, 1);
    layout->addLayout(kopf);

    KGrid = new QTableWidget(0, 3, this);
    KGrid->setHorizontalHeaderLabels({QStringLiteral("Wahl"), QStringLiteral("Merkmale"), QStringLiteral("Typ")});
    KGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KGrid->setSelectionMode(QAbstractItemView::NoSelection);
    KGrid->verticalHeader()->setDefaultSectionSize(20);
    KGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    KGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    KGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    KGrid->setColumnWidth(0, 44);
    KGrid->setColumnWidth(2, 56);
    QPalette gp = KGrid->palette();
    gp.setColor(QPalette::Base, ColorScheme[csGrid]);
    KGrid->setPalette(gp);
    layout->addWidget(KGrid, 1);

    auto* auswahl = new QHBoxLayout;
    auswahl->addWidget(new QLabel(QStringLiteral("Auswahl:"), this));
    KoppelLbl = new QLabel(this);
    KoppelLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auswahl->addWidget(KoppelLbl, 1);
    LoeschenBtn = new QPushButton(QStringLiteral("Löschen"), this);
    auswahl->addWidget(LoeschenBtn);
    layout->addLayout(auswahl);

    auto* leiste = new QWidget(this);
    faerben(leiste, ColorScheme[csControlBar]);
    auto* bl = new QHBoxLayout(leiste);
    OKBtn = new QPushButton(QStringLiteral("&OK"), leiste);
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"), leiste);
    HelpBtn = new QPushButton(QStringLiteral("&Hilfe"), leiste);
    bl->addStretch();
    bl->addWidget(OKBtn);
    bl->addSpacing(5);
    bl->addWidget(CancelBtn);
    bl->addSpacing(5);
    bl->addWidget(HelpBtn);
    bl->addStretch();
    layout->addWidget(leiste);
    OKBtn->setDefault(true);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // HelpContext is read at the click, so a value set after construction still counts.
    connect(HelpBtn, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpContext); });
    connect(LoeschenBtn, &QPushButton::clicked, this, [this] { SetAuswahl(QString()); });
    // The table counts rows from 0, the choice and ZeileKlicken from 1.
    connect(KGrid, &QTableWidget::cellClicked, this, [this](int row, int) { ZeileKlicken(row + 1); });
}

// Unknown and repeated letters are dropped: "xawa" gives "aw". The marks stay as they are until
// the next SetAuswahl, so set the letters before the choice.
void TKoppelDlg::SetErlaubteTypen(const QString& letters) {
    erlaubt_.clear();
    for (QChar c : letters)
        if (QStringLiteral("awsmf").contains(c) && !erlaubt_.contains(c))
            erlaubt_ += c;
}

// Keeps grid, types, texts and marks at the same length n, because SetAuswahl and zeichnen walk
// all of them with one index. New rows start with empty texts and the mark Waehlbar; surplus rows
// are cut from every list. With n of 0 or less nothing changes.
void TKoppelDlg::zeilenAnpassen(int n) {
    if (n <= 0)
        return;
    KGrid->setRowCount(n);
    while (typen_.size() < n)
        typen_ << QString();
    while (merkmale_.size() < n)
        merkmale_ << QString();
    while (marken_.size() < n)
        marken_ << Waehlbar;
    typen_ = typen_.mid(0, n);
    merkmale_ = merkmale_.mid(0, n);
    marken_ = marken_.mid(0, n);
}

// The row count follows the list given last, so five types followed by three question texts leave
// three rows. New types do not change existing marks; SetAuswahl has to follow to apply the type
// rules.
void TKoppelDlg::SetTypen(const QStringList& typen) {
    if (typen.isEmpty())
        return;
    zeilenAnpassen(typen.size());
    for (int i = 0; i < typen.size(); ++i)
        typen_[i] = typen.at(i);
    zeichnen();
}

void TKoppelDlg::SetMerkmale(const QStringList& merkmale) {
    if (merkmale.isEmpty())
        return;
    zeilenAnpassen(merkmale.size());
    for (int i = 0; i < merkmale.size(); ++i)
        merkmale_[i] = merkmale.at(i);
    zeichnen();
}

void TKoppelDlg::SetNummer(int nummer) {
    NrLbl->setText(QString::number(nummer));
}

void TKoppelDlg::SetNummer(QChar zeichen) {
    NrLbl->setText(QString(zeichen));
}

void TKoppelDlg::SetBezeichnung(const QString& name) {
    Koppeled->setText(name);
}

QString TKoppelDlg::GetBezeichnung() const {
    return Koppeled->text();
}

// Reads up to five characters behind the type letter: "a5" gives 5. A missing or unreadable number
// counts as 0 and so adds nothing to the width sum.
int TKoppelDlg::breite(const QString& typ) {
    bool ok = false;
    const int w = typ.mid(1, 5).trimmed().toInt(&ok);
    return ok ? w : 0;
}

// A row outside the grid gives a null string, which differs from the single blank of a choosable
// row.
QString TKoppelDlg::Marke(int row) const {
    if (row < 1 || row > marken_.size())
        return QString();
    switch (marken_.at(row - 1)) {
    case Gewaehlt:
        return QStringLiteral("X");
    case Waehlbar:
        return QStringLiteral(" ");
    case Gesperrt:
        break;
    }
    return QStringLiteral("-");
}

// Takes the type of the first number as the reference, marks every row against it, then applies
// the width limit and redraws. Example with the types a5, a7, s2 and the choice "1": row 1 is
// chosen and row 2 is blocked, as "a7" differs from "a5"; with Kombination row 2 stays choosable,
// since only the letter counts. Row 3 is blocked in both cases.
void TKoppelDlg::SetAuswahl(const QString& auswahl) {
    auswahl_ = auswahl;
    KoppelLbl->setText(auswahl);
    const QStringList gewaehlt = auswahl.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QString t;
    if (!gewaehlt.isEmpty()) {
        const int erste = gewaehlt.first().trimmed().toInt();
        // A first number that is unreadable or outside the rows leaves t empty; rows that are not
        // listed themselves then end up blocked.
        if (erste >= 1 && erste <= typen_.size())
            t = typen_.at(erste - 1);
    }
    const QChar tb = buchstabe(t);
    for (int i = 0; i < typen_.size(); ++i) {
        const QString& typ = typen_.at(i);
        Mark m = Waehlbar;
        if (!gewaehlt.isEmpty()) {
            bool passt;
            // Only the letters a and w are compared by letter alone; for other types the whole
            // text including the width must agree.
            if ((tb == QLatin1Char('a') || tb == QLatin1Char('w')) && Kombination)
                passt = buchstabe(typ) == tb;
            else
                passt = typ == t;
            m = passt ? Waehlbar : Gesperrt;
            // The list is searched for the whole number, so a choice of "12" does not mark row 1
            // or row 2.
            if (gewaehlt.contains(QString::number(i + 1)))
                m = Gewaehlt;
        }
        // Comes after the choice test, so a row with an empty type or a letter that is not allowed
        // is blocked whatever the choice says.
        if (m != Gesperrt && (typ.isEmpty() || !erlaubt_.contains(typ.at(0))))
            m = Gesperrt;
        marken_[i] = m;
    }
    // Needs the finished marks of all rows, and has to run before drawing because it may still
    // change them.
    breitenGrenze();
    zeichnen();
}

// The first pass adds up the widths of the chosen rows, and the second needs that complete sum to
// block what no longer fits. With chosen widths 12 and 15 the sum is 27: a row of width 5 reaches
// 32 and stays choosable, one of width 6 would reach 33 and is blocked.
void TKoppelDlg::breitenGrenze() {
    if (!Kombination)
        return;
    int summe = 0;
    QChar erster;
    for (int i = 0; i < typen_.size(); ++i) {
        const QString& typ = typen_.at(i);
        if (!erster.isNull() && marken_.at(i) == Gesperrt && buchstabe(typ) == erster)
            marken_[i] = Waehlbar;
        if (marken_.at(i) == Gewaehlt && !typ.isEmpty()) {
            summe += breite(typ);
            if (erster.isNull())
                erster = buchstabe(typ);
        }
    }
    for (int i = 0; i < typen_.size(); ++i)
        if (marken_.at(i) != Gewaehlt && breite(typen_.at(i)) + summe > Breitengrenze)
            marken_[i] = Gesperrt;
}

// Both directions go through SetAuswahl, which renews label, marks and grid together. Clicking row
// 3 with the choice "3;1" leaves "1", and the type of row 1 becomes the new reference. Blocked
// rows ignore the click.
void TKoppelDlg::ZeileKlicken(int row) {
    if (row < 1 || row > marken_.size())
        return;
    const QString nr = QString::number(row);
    switch (marken_.at(row - 1)) {
    case Gewaehlt: {
        QStringList teile = auswahl_.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        teile.removeOne(nr);
        SetAuswahl(teile.join(QLatin1Char(';')));
        break;
    }
    case Waehlbar:
        SetAuswahl(auswahl_.isEmpty() ? nr : auswahl_ + QLatin1Char(';') + nr);
        break;
    case Gesperrt:
        break;
    }
}

// Cells are created once and then reused; only rows added since the last drawing have none yet.
// Reads marken_, so the marks must be final before the call.
void TKoppelDlg::zeichnen() {
    const QColor frei = ColorScheme[csGridCell];
    const QColor gesperrt = ColorScheme[csGridGrey];
    for (int i = 0; i < typen_.size(); ++i) {
        const QStringList texte = {Marke(i + 1), merkmale_.at(i), typen_.at(i)};
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* item = KGrid->item(i, c);
            if (!item) {
                item = new QTableWidgetItem;
                KGrid->setItem(i, c, item);
            }
            item->setText(texte.at(c));
            const bool aus = marken_.at(i) == Gesperrt;
            QFont f = KGrid->font();
            f.setBold(!aus);
            item->setFont(f);
            item->setBackground(aus ? gesperrt : frei);
            item->setForeground(aus ? QColor(Qt::darkGray) : QColor(Qt::black));
            if (c == 0)
                item->setTextAlignment(Qt::AlignCenter);
        }
    }
}

// Caption and HelpContext are plain fields read only now, so the caller can set them at any time
// between construction and showing.
void TKoppelDlg::showEvent(QShowEvent* event) {
    HilfeThemaSetzen(this, HelpContext);
    // An empty Caption keeps the title and heading set in the constructor.
    if (!Caption.isEmpty()) {
        setWindowTitle(Caption);
        KopfPnl->SetCaption(Caption);
    }
    QDialog::showEvent(event);
}
