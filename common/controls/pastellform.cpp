// The colour choice "Farbwahl".
#include "common/controls/pastellform.h"
#include "platform/file/gruppenordner.h"

#include "common/controls/colorvalue.h"
#include "common/base/textfile.h"
#include "platform/ui/modalresponder.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lets the user choose a colour from the swatches or the own colours and keeps the own ones in a
// file. Each field holds its colour in the Qt property "farbe", written by Faerben and read by
// FeldFarbe, so the widgets are the store for choosing, loading and saving. A click reaches
// eventFilter, which chooses through SetPastellColor or, for a right click on an own colour,
// replaces and saves it. SetSatt, SetNurDunkel and the check box change the set through
// SatzZeigen. Ordner is empty after construction and must be set before own colours can be loaded
// or saved.
const char* const kSpalten[7] = {"yel", "grn", "blu", "vio", "red", "ora", "gra"};

} // namespace

TPastellForm::TPastellForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Farbwahl"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    ProgrammOrdner = QCoreApplication::applicationDirPath();
    auto* layout = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    for (int s = 0; s < 7; ++s)
        for (int z = 1; z <= 5; ++z) {
            auto* f = new QFrame(this);
            // The column number picks both the name and the colour, so kSpalten must keep the
            // column order of PastellFarbe.
            f->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(kSpalten[s])).arg(z));
            f->setFixedSize(24, 18);
            f->setAutoFillBackground(true);
            f->setProperty("tag", 1);
            f->installEventFilter(this);
            Faerben(f, PastellFarbe(s, z, false));
            g->addWidget(f, z - 1, s);
            // Column s and row z end up at index s * 5 + z - 1 (blu3: 2 * 5 + 3 - 1 = 12);
            // SatzZeigen relies on this order.
            Swatches.append(f);
        }
    EigeneLbl = new QLabel(QStringLiteral("  Eigene Farben          "), this);
    g->addWidget(EigeneLbl, 5, 0, 1, 7);
    const auto eigene = StandardEigeneFarben();
    for (int i = 0; i < 7; ++i) {
        auto* f = new QFrame(this);
        f->setObjectName(QStringLiteral("user%1").arg(i + 1));
        f->setFixedSize(24, 18);
        f->setAutoFillBackground(true);
        f->setProperty("tag", 1);
        f->setToolTip(QStringLiteral("Neue Farbe zuordnen: rechte Maustaste"));
        f->installEventFilter(this);
        Faerben(f, eigene[size_t(i)]);
        g->addWidget(f, 6, i);
        User.append(f);
    }
    layout->addLayout(g);
    auto* row = new QHBoxLayout;
    DunkelBtn = new QCheckBox(QStringLiteral("dunkel"), this);
    ZuruecksetzenBtn = new QPushButton(QStringLiteral("Zurücksetzen"), this);
    ZuruecksetzenBtn->setToolTip(QStringLiteral("Benutzerfarben zurücksetzen"));
    row->addWidget(DunkelBtn);
    row->addWidget(ZuruecksetzenBtn);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(DunkelBtn, &QCheckBox::toggled, this, &TPastellForm::DunkelUmschalten);
    connect(ZuruecksetzenBtn, &QPushButton::clicked, this, &TPastellForm::EigeneZuruecksetzen);
    AktuellesFeld = Swatches.first();
    pastellColor = FeldFarbe(AktuellesFeld);
    // Comes last because KnoepfeZeigen touches the buttons, the label and the own fields, which
    // must exist by then.
    SetUserColors(true);
}

// The property keeps the exact value for FeldFarbe; the palette only serves the display and shows
// because the fields have autoFillBackground on.
void TPastellForm::Faerben(QFrame* feld, quint32 farbe) {
    feld->setProperty("farbe", farbe);
    QPalette pal = feld->palette();
    pal.setColor(QPalette::Window, TColorToQColor(farbe));
    feld->setPalette(pal);
}

quint32 TPastellForm::FeldFarbe(const QFrame* feld) {
    return feld ? feld->property("farbe").toUInt() : 0;
}

QString TPastellForm::Datei() const {
    return QDir(Ordner).filePath(QStringLiteral("htmlcolors.pal"));
}

// Searching from the end puts the own colours before the swatches: a colour found in both borders
// the own field, and of several equal fields the last one wins. When no field has the colour, no
// border is left and AktuellesFeld keeps its old field, but pastellColor still takes the value.
void TPastellForm::SetPastellColor(quint32 farbe) {
    pastellColor = farbe;
    QVector<QFrame*> alle = Swatches + User;
    for (QFrame* f : alle)
        f->setFrameStyle(QFrame::NoFrame);
    for (int i = int(alle.size()) - 1; i >= 0; --i)
        if (FeldFarbe(alle[i]) == farbe) {
            alle[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
            AktuellesFeld = alle[i];
            break;
        }
}

void TPastellForm::KnoepfeZeigen() {
    DunkelBtn->setVisible(UserColors && !satt && !nurDunkel);
    ZuruecksetzenBtn->setVisible(UserColors);
    EigeneLbl->setVisible(UserColors);
    for (QFrame* f : User)
        f->setVisible(UserColors);
}

void TPastellForm::SetUserColors(bool ein) {
    UserColors = ein;
    KnoepfeZeigen();
}

void TPastellForm::SatzZeigen(TPastellSatz satz) {
    for (int s = 0; s < 7; ++s)
        for (int z = 1; z <= 5; ++z)
            Faerben(Swatches[s * 5 + z - 1], SatzFarbe(satz, s, z));
    if (UserColors)
        EigeneLaden();
    // Read after EigeneLaden, since the current field may be an own colour that the file has just
    // changed.
    pastellColor = FeldFarbe(AktuellesFeld);
    update();
}

void TPastellForm::SetSatt(bool ein) {
    satt = ein;
    // These start colours go in before SatzZeigen, whose EigeneLaden lays the file's entries over
    // them; without a file they stay.
    const auto eigene = ein ? SattEigeneFarben() : StandardEigeneFarben();
    for (int i = 0; i < 7; ++i)
        Faerben(User[i], eigene[size_t(i)]);
    KnoepfeZeigen();
    SatzZeigen(ein ? TPastellSatz::Satt : DunkelBtn->isChecked() ? TPastellSatz::Dunkel : TPastellSatz::Hell);
}

void TPastellForm::SetNurDunkel(bool ein) {
    nurDunkel = ein;
    KnoepfeZeigen();
    // The || binds tighter than the ?:, so either condition gives the dark set. While the
    // saturated set is shown, the swatches are left alone.
    if (!satt)
        SatzZeigen(ein || DunkelBtn->isChecked() ? TPastellSatz::Dunkel : TPastellSatz::Hell);
}

void TPastellForm::DunkelUmschalten(bool dunkel) {
    if (!satt)
        SatzZeigen(dunkel ? TPastellSatz::Dunkel : TPastellSatz::Hell);
}

void TPastellForm::EigeneLaden() {
    if (Ordner.isEmpty())
        return;
    const QString datei = Datei();
    const QString vorlage = QDir(ProgrammOrdner).filePath(QStringLiteral("htmlcolors.pal"));
    if (!QFile::exists(datei) && QFile::exists(vorlage) && QFile::copy(vorlage, datei))
        GruppenrechteGeben(datei);
    // Starts from the shown colours, so that places the file gives no value for keep theirs: a
    // line with two valid entries changes user1 and user2 only.
    std::array<TPastellWert, 7> farben{};
    for (int i = 0; i < 7; ++i)
        farben[size_t(i)] = FeldFarbe(User[i]);
    if (LiesPastellDatei(datei, farben))
        for (int i = 0; i < 7; ++i)
            Faerben(User[i], farben[size_t(i)]);
}

void TPastellForm::EigeneSpeichern() {
    // QDir takes an empty path as the current directory, so the empty folder needs its own test.
    if (Ordner.isEmpty() || !QDir(Ordner).exists())
        return;
    std::array<TPastellWert, 7> farben{};
    for (int i = 0; i < 7; ++i)
        farben[size_t(i)] = FeldFarbe(User[i]);
    SchreibPastellDatei(Datei(), farben);
}

// A non-null field that is not an own one falls back to user1. Painting comes before
// EigeneSpeichern, which collects the seven values from the fields.
void TPastellForm::EigeneFarbeSetzen(quint32 farbe, QFrame* feld) {
    QFrame* ziel = User.contains(feld) ? feld : User.first();
    if (!feld)
        for (QFrame* f : User)
            if (f->frameStyle() != QFrame::NoFrame)
                ziel = f;
    Faerben(ziel, farbe);
    EigeneSpeichern();
}

void TPastellForm::EigeneZuruecksetzen() {
    const QString vorlage = QDir(ProgrammOrdner).filePath(QStringLiteral("htmlcolors.pal"));
    if (Ordner.isEmpty() || !QFile::exists(vorlage))
        return;
    QFile quelle(vorlage);
    // Writes the bytes itself because QFile::copy refuses a target that already exists. If reading
    // or writing fails, the shown colours stay.
    if (!quelle.open(QIODevice::ReadOnly) || !WriteFileAtomically(Datei(), quelle.readAll()))
        return;
    EigeneLaden();
}

void TPastellForm::showEvent(QShowEvent* event) {
    if (UserColors)
        EigeneLaden();
    QDialog::showEvent(event);
}

bool TPastellForm::eventFilter(QObject* watched, QEvent* event) {
    auto* feld = qobject_cast<QFrame*>(watched);
    if (feld && event->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton && User.contains(feld)) {
            // The colour dialog must come to the front of this on-top form.
            setWindowFlag(Qt::WindowStaysOnTopHint, false);
            QColorDialog dlg(TColorToQColor(FeldFarbe(feld)), this);
            const bool ok = RunModal(&dlg) == 1 && dlg.selectedColor().isValid();
            setWindowFlag(Qt::WindowStaysOnTopHint, true);
            if (ok)
                EigeneFarbeSetzen(QColorToTColor(dlg.selectedColor()), feld);
            return true;
        }
        SetPastellColor(FeldFarbe(feld));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
