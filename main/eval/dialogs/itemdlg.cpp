// Item selection of a user group.
#include "main/eval/dialogs/itemdlg.h"

#include "common/controls/colorscheme.h"
#include "platform/ui/helptopic.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Edits one group record that the caller hands over through Satz and must keep alive while the
// dialog is open. Each show event rebuilds the content from the record, and only OKBtnClick writes
// back, so cancelling leaves the record as it was. A number feature has one free text; other types
// have a name and one checkbox per item. buchstabe turns an item index into its member letter for
// reading and writing alike, so its mapping must stay fixed for stored texts to keep their
// meaning.
QChar buchstabe(QChar typ, int i) {
    switch (typ.unicode()) {
    case 'a': return QChar(char16_t(97 + i));
    case 's': return QChar(char16_t(49 + i));
    default: return QChar(char16_t(65 + i));
    }
}

// The text of a group name without the separators of the stored group text.
QString bereinigt(QString t) {
    t.remove(QLatin1Char(';'));
    t.remove(QLatin1Char('|'));
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t;
}

} // namespace

// The pattern must match the whole input, so a typed separator is refused. QLineEdit does not hold
// setText to its validator, so names set by code need bereinigt.
QValidator* GruppenNamenValidator(QObject* parent) {
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^;|\\r\\n]*")), parent);
}

TItemSelDlg::TItemSelDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Gruppe festlegen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, GetFormColor());
    setPalette(pal);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(5, 5, 5, 5);
    nameZeile_ = new QWidget(this);
    auto* kopf = new QHBoxLayout(nameZeile_);
    kopf->setContentsMargins(0, 0, 0, 0);
    kopf->addWidget(new QLabel(QStringLiteral("Gruppenname:"), nameZeile_));
    GrNameEd = new QLineEdit(nameZeile_);
    GrNameEd->setValidator(GruppenNamenValidator(GrNameEd));
    kopf->addWidget(GrNameEd, 1);
    l->addWidget(nameZeile_);
    TextEd = new QLineEdit(this);
    TextLbl = new QLabel(this);
    QFont f = TextLbl->font();
    f.setBold(true);
    TextLbl->setFont(f);
    l->addWidget(TextEd);
    l->addWidget(TextLbl);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    inhalt_ = new QWidget(scroll_);
    inhaltLayout_ = new QVBoxLayout(inhalt_);
    inhaltLayout_->setContentsMargins(5, 5, 5, 5);
    inhaltLayout_->setSpacing(0);
    // The stretch stays last, as aufbauen inserts box i at position i ahead of it; it keeps a
    // short list at the top.
    inhaltLayout_->addStretch();
    scroll_->setWidget(inhalt_);
    l->addWidget(scroll_, 1);
    auto* leiste = new QWidget(this);
    leiste->setAutoFillBackground(true);
    QPalette lp = leiste->palette();
    lp.setColor(QPalette::Window, ColorScheme[csControlBar]);
    leiste->setPalette(lp);
    auto* bl = new QHBoxLayout(leiste);
    bl->setContentsMargins(4, 4, 4, 4);
    LoeschenBtn = new QPushButton(QStringLiteral("&Löschen"), leiste);
    OKBtn = new QPushButton(QStringLiteral("&OK"), leiste);
    AbbrechenBtn = new QPushButton(QStringLiteral("&Abbrechen"), leiste);
    HilfeBtn = new QPushButton(QStringLiteral("&Hilfe"), leiste);
    bl->addWidget(LoeschenBtn);
    bl->addStretch();
    bl->addWidget(OKBtn);
    bl->addWidget(AbbrechenBtn);
    bl->addWidget(HilfeBtn);
    l->addWidget(leiste);
    OKBtn->setDefault(true);
    resize(320, 200);
    connect(OKBtn, &QPushButton::clicked, this, &TItemSelDlg::OKBtnClick);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(LoeschenBtn, &QPushButton::clicked, this, &TItemSelDlg::LoeschenBtnClick);
    connect(HilfeBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(36); });
    HilfeThemaSetzen(this, 36);
}

bool TItemSelDlg::zahl() const { return Satz && Satz->typ == QLatin1Char('m'); }

void TItemSelDlg::SetRechtsOben(const QPoint& p) {
    rechtsOben_ = p;
    platziert_ = true;
    aufBildschirm();
}

// Does nothing until SetRechtsOben has given a point. It runs again after a resize because the
// left edge follows from the width.
void TItemSelDlg::aufBildschirm() {
    if (!platziert_)
        return;
    QPoint pos(rechtsOben_.x() - width(), rechtsOben_.y());
    QScreen* s = QGuiApplication::screenAt(rechtsOben_);
    if (!s)
        s = QGuiApplication::primaryScreen();
    if (s) {
        const QRect r = s->availableGeometry();
        // On a screen starting at 0, x 200 and width 320 give -120, which becomes 0. The inner max
        // keeps the upper limit from falling below the lower one when the dialog is larger than
        // the screen; std::clamp requires that order.
        pos.setX(std::clamp(pos.x(), r.left(), std::max(r.left(), r.right() - width())));
        pos.setY(std::clamp(pos.y(), r.top(), std::max(r.top(), r.bottom() - height())));
    }
    move(pos);
}

void TItemSelDlg::showEvent(QShowEvent* e) {
    // The content comes first, since aufbauen changes the size that the placement needs.
    aufbauen();
    aufBildschirm();
    QDialog::showEvent(e);
}

void TItemSelDlg::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    aufBildschirm();
}

void TItemSelDlg::aufbauen() {
    qDeleteAll(Boxen);
    Boxen.clear();
    einzeln_ = false;
    const bool istZahl = zahl();
    nameZeile_->setVisible(!istZahl);
    TextEd->setVisible(istZahl);
    TextLbl->setVisible(istZahl);
    scroll_->setVisible(!istZahl);
    if (!Satz)
        return;
    if (istZahl) {
        gemerkt_ = Satz->gruppenText;
        TextEd->setText(Satz->gruppenText);
        TextLbl->setText(Satz->itemTexte.value(0));
        resize(width(), 173);
        TextEd->setFocus();
        return;
    }
    const QString& g = Satz->gruppenText;
    const qsizetype semi = g.indexOf(QLatin1Char(';'));
    GrNameEd->setText(bereinigt(semi < 0 ? g : g.left(semi)));
    gemerkt_ = GrNameEd->text();
    // Without a semicolon the whole text is the name and no box is checked. "Jung;ac" for type 'a'
    // gives the name "Jung" and checks items 0 and 2.
    const QString mitglieder = semi < 0 ? QString() : g.mid(semi + 1);
    for (int i = 0; i < Satz->items; ++i) {
        auto* b = new QCheckBox(Satz->itemTexte.value(i), inhalt_);
        // The state is set before toggled is connected, so filling the list does not run
        // boxGeaendert and overwrite the stored name.
        b->setChecked(mitglieder.contains(buchstabe(Satz->typ, i)));
        inhaltLayout_->insertWidget(i, b);
        Boxen << b;
        connect(b, &QCheckBox::toggled, this, &TItemSelDlg::boxGeaendert);
    }
    // Ten items give 318. The height is capped 40 below that of the usable screen, and a longer
    // list scrolls.
    int h = Satz->items * 18 + 138;
    if (const QScreen* s = screen())
        h = std::min(h, s->availableGeometry().height() - 40);
    resize(width(), h);
    GrNameEd->setFocus();
}

// When a click leaves exactly one box checked, the name edit takes that item's text. The name from
// before is kept in gemerkt_ and comes back once none or several are checked, replacing whatever
// was typed meanwhile.
void TItemSelDlg::boxGeaendert() {
    int n = 0, welche = -1;
    for (int i = 0; i < Boxen.size(); ++i)
        if (Boxen.at(i)->isChecked()) {
            ++n;
            welche = i;
        }
    if (n == 1) {
        if (!einzeln_)
            gemerkt_ = GrNameEd->text();
        einzeln_ = true;
        GrNameEd->setText(bereinigt(Boxen.at(welche)->text()));
    } else if (einzeln_) {
        einzeln_ = false;
        GrNameEd->setText(gemerkt_);
    }
}

void TItemSelDlg::LoeschenBtnClick() {
    if (zahl()) {
        TextEd->clear();
        return;
    }
    for (QCheckBox* b : Boxen) {
        // Unblocked, the signal would run boxGeaendert for each box cleared, and passing through a
        // single checked box would fill in that item's text as the name.
        const QSignalBlocker block(b);
        b->setChecked(false);
    }
    einzeln_ = false;
    GrNameEd->clear();
}

void TItemSelDlg::OKBtnClick() {
    if (!Satz) {
        reject();
        return;
    }
    if (zahl()) {
        Satz->gruppenText = TextEd->text();
        accept();
        return;
    }
    QString buchstaben;
    for (int i = 0; i < Boxen.size(); ++i)
        if (Boxen.at(i)->isChecked())
            buchstaben += buchstabe(Satz->typ, i);
    const QString name = bereinigt(GrNameEd->text()).trimmed();
    // A name and letters give "Jung;ac", a name alone "Jung;", letters alone "Wahl X;ac" and
    // neither ";". The semicolon is present in each case, so aufbauen can split there.
    if (!name.isEmpty())
        Satz->gruppenText = name + QLatin1Char(';') + buchstaben;
    else if (!buchstaben.isEmpty())
        Satz->gruppenText = QStringLiteral("Wahl X;") + buchstaben;
    else
        Satz->gruppenText = QStringLiteral(";");
    accept();
}
