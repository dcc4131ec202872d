// Section activation dialog.
#include "common/layoutdialogs/uabschnittdlg.h"

#include "common/layoutdialogs/abschnittsregeln.h"
#include "common/layoutdialogs/dialogstil.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/helptopic.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Serves both as the grid's header and as the first line of Abschnitttexte(), so its order must
// match the columns filled in tabelleBauen().
const QStringList kTitel = {QStringLiteral("Nr"), QStringLiteral("Überschrift"), QStringLiteral("FrageNr")};

} // namespace

TAbschnittDlg::TAbschnittDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Abschnittsteuerung aktivieren"));
    DlgFaerben(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    auto* anrede = new QGroupBox(QStringLiteral("Anrede"), this);
    auto* al = new QHBoxLayout(anrede);
    SeparatRb = new QRadioButton(QStringLiteral("separat"), anrede);
    PermanentRb = new QRadioButton(QStringLiteral("permanent"), anrede);
    ImAbschnittRb = new QRadioButton(QStringLiteral("im 1. Frageabschnitt"), anrede);
    auto* gruppe = new QButtonGroup(this);
    for (QRadioButton* b : {SeparatRb, PermanentRb, ImAbschnittRb}) {
        al->addWidget(b);
        gruppe->addButton(b);
        // Changing the choice sends the signal from the button switched off as well; the test
        // rebuilds the table only once.
        connect(b, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                tabelleBauen();
        });
    }
    al->addStretch(1);
    l->addWidget(anrede);
    Grid = new QTableWidget(0, 3, this);
    Grid->setHorizontalHeaderLabels(kTitel);
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    EditFaerben(Grid, ColorScheme[csGrid]);
    l->addWidget(Grid, 1);
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    WeitereBtn = new QPushButton(QStringLiteral("Weitere Abschnitte festlegen"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    HilfeBtn = new QPushButton(QStringLiteral("&Hilfe"));
    l->addWidget(KnopfLeiste(this, {OKBtn, WeitereBtn, CancelBtn}, HilfeBtn));
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // The title row counts: a table with the salutation row only still has two.
        if (Grid->rowCount() + 1 >= 2)
            accept();
        else
            reject();
    });
    connect(WeitereBtn, &QPushButton::clicked, this, [this] {
        // The dialog is accepted just as with OK; only this flag tells the two apart.
        abschnitteBilden_ = true;
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HilfeBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(75); });
    HilfeThemaSetzen(this, 75);
    // Has to follow the creation of the grid and the connections: the signal it sends builds the
    // table for the first time, with the salutation row alone.
    SeparatRb->setChecked(true);
    resize(820, 420);
    if (Settings().userwindow != 0)
        move(Settings().userleft, Settings().usertop);
}

void TAbschnittDlg::showEvent(QShowEvent* e) {
    // Clears the choice of an earlier showing, so a dialog used again does not report it after a
    // plain OK.
    abschnitteBilden_ = false;
    QDialog::showEvent(e);
}

// The letter stands in the first column of the salutation row and so becomes the start of
// AbschnittStr(), where SetAbschnittStr() reads it back.
QString TAbschnittDlg::modus() const {
    if (SeparatRb->isChecked())
        return QStringLiteral("s");
    if (PermanentRb->isChecked())
        return QStringLiteral("p");
    if (ImAbschnittRb->isChecked())
        return QStringLiteral("f");
    return QString();
}

void TAbschnittDlg::tabelleBauen() {
    QStringList zeilen;
    zeilen << modus() + QStringLiteral(";Anrede;0");
    zeilen += liste_;
    Grid->setRowCount(int(zeilen.size()));
    const QFontMetrics fm(Grid->font());
    int breiten[3] = {70, 600, 70};
    for (int r = 0; r < zeilen.size(); ++r) {
        const QString& z = zeilen.at(r);
        // The number is taken from the front and the question from the back, so a heading may
        // contain semicolons itself: "2;Name; Alter;7" gives "2", "Name; Alter" and "7".
        const QString teile[3] = {z.section(u';', 0, 0), z.section(u';', 1, -2), z.section(u';', -1)};
        for (int c = 0; c < 3; ++c) {
            Grid->setItem(r, c, new QTableWidgetItem(teile[c]));
            // The heading column keeps its 600 pixels; the outer two grow with their longest text
            // plus 10 pixels.
            if (c != 1)
                breiten[c] = std::max(breiten[c], fm.horizontalAdvance(teile[c]) + 10);
        }
    }
    for (int c = 0; c < 3; ++c)
        Grid->setColumnWidth(c, breiten[c]);
}

void TAbschnittDlg::SetAbschnitttexte(const QStringList& liste) {
    // Expects section lines only. The lines from Abschnitttexte() also hold the title and
    // salutation rows, which would then appear twice.
    liste_.clear();
    for (const QString& z : liste)
        if (!z.trimmed().isEmpty())
            liste_ << z;
    tabelleBauen();
}

QStringList TAbschnittDlg::Abschnitttexte() const {
    QStringList out{kTitel.join(u';')};
    for (int r = 0; r < Grid->rowCount(); ++r) {
        QStringList z;
        for (int c = 0; c < 3; ++c)
            z << (Grid->item(r, c) ? Grid->item(r, c)->text() : QString());
        out << z.join(u';');
    }
    return out;
}

// Only the first letter counts, so a whole AbschnittStr() such as "p;1;2" can be passed. Call
// SetAnredeText() first, since it decides whether "s" is available. Any other letter leaves the
// choice as it is.
void TAbschnittDlg::SetAbschnittStr(const QString& s) {
    const QString m = s.left(1);
    if (m == QLatin1String("f"))
        ImAbschnittRb->setChecked(true);
    else if (m == QLatin1String("p"))
        PermanentRb->setChecked(true);
    else if (m == QLatin1String("s") && SeparatRb->isEnabled())
        SeparatRb->setChecked(true);
}

// Row 0 is the salutation, so the joined start column begins with its "0" before the sections'
// question numbers.
QString TAbschnittDlg::spalte(int col) const {
    QStringList s;
    for (int r = 0; r < Grid->rowCount(); ++r)
        s << (Grid->item(r, col) ? Grid->item(r, col)->text() : QString());
    return s.join(u';');
}

QString TAbschnittDlg::AbschnittStr() const {
    return spalte(0);
}

QString TAbschnittDlg::StartStr() const {
    return spalte(2);
}

QString TAbschnittDlg::FragePosStr() const {
    // A question count of 0 or more set in the dialog takes precedence over the open survey; with
    // neither, 0 is used.
    const int n = frageAnzahl_ >= 0 ? frageAnzahl_ : (TableForm ? TableForm->FrageAnzahl() : 0);
    // The "::" is needed because the method of the same name hides the free function.
    return ::FragePosStr(StartStr(), n);
}

void TAbschnittDlg::SetAnredeText(const QString& text) {
    anrede_ = text;
    // Up to two characters count as no salutation, which includes a lone CR LF.
    const bool ohne = text.size() <= 2;
    // The choice moves to "permanent" before the other two buttons are disabled. It stays there
    // when a longer text enables them again.
    if (ohne)
        PermanentRb->setChecked(true);
    SeparatRb->setEnabled(!ohne);
    ImAbschnittRb->setEnabled(!ohne);
}

// Numbers the same choices that modus() gives as "s", "p" and "f"; the two must be changed
// together.
int TAbschnittDlg::AnredeAbschnitt() const {
    if (SeparatRb->isChecked())
        return 1;
    if (PermanentRb->isChecked())
        return 2;
    if (ImAbschnittRb->isChecked())
        return 3;
    return 0;
}
