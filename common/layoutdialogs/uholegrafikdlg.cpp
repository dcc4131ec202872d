// Picture picker.
#include "common/layoutdialogs/uholegrafikdlg.h"

#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/layoutdialogs/bitmapkonvert.h"
#include "common/layoutdialogs/dialogstil.h"
#include "common/layoutdialogs/linkmarken.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

// Shows a chosen picture file and, once it is accepted, copies it to the folders the caller has
// set. BildZeigen is the one place that changes the source path and the image, and it does so only
// after a successful load. UebernehmenBtnClick copies from that path, sets the result path and
// closes the dialog; HTMLtag then combines the result's file name with the image size. The caller
// must therefore set the folders and the name mode before the user accepts, and read the result
// afterwards. This pointer does not own the dialog.
QPointer<THoleGrafikDlg> HoleGrafikDlg;

THoleGrafikDlg::THoleGrafikDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Bilddatei suchen"));
    resize(656, 354);
    DlgFaerben(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* mitte = new QWidget(this);
    auto* g = new QGridLayout(mitte);
    g->setContentsMargins(12, 12, 12, 6);
    Image2 = new QLabel(mitte);
    Image2->setToolTip(QStringLiteral("so sieht er aus"));
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setMinimumSize(420, 240);
    Image2->setFrameShape(QFrame::StyledPanel);
    DlgFaerben(Image2, Qt::white);
    BildWaehlenBtn = new QPushButton(QStringLiteral("Bild wählen ..."), mitte);
    DateiLbl = new QLabel(mitte);
    DateiLbl->setWordWrap(true);
    g->addWidget(Image2, 0, 0, 3, 1);
    g->addWidget(BildWaehlenBtn, 0, 1, Qt::AlignTop);
    g->addWidget(DateiLbl, 1, 1, Qt::AlignTop);
    g->setColumnStretch(0, 1);
    l->addWidget(mitte, 1);
    UebernehmenBtn = new QPushButton(QStringLiteral("Übernehmen"));
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"));
    l->addWidget(KnopfLeiste(this, {UebernehmenBtn, AbbrechenBtn}));
    connect(BildWaehlenBtn, &QPushButton::clicked, this, &THoleGrafikDlg::BildWaehlenBtnClick);
    connect(UebernehmenBtn, &QPushButton::clicked, this, &THoleGrafikDlg::UebernehmenBtnClick);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void THoleGrafikDlg::SetWebProfil(bool wert) {
    webProfil_ = wert;
    WebNamen = wert;
    // Only the profile without a picture disables the button; BildZeigen enables it again. Outside
    // the profile it stays enabled, and UebernehmenBtnClick asks for a picture if there is none.
    UebernehmenBtn->setEnabled(!wert || !quelle_.isEmpty());
}

void THoleGrafikDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window shown again by the window system (after minimising) stays as the user left it.
    if (event->spontaneous())
        return;
    // Each show made by the program resets size and place: centred horizontally, 10 pixels below
    // the top of the usable screen area.
    resize(656, 354);
    if (QScreen* s = screen())
        PlaceWindow(this, QPoint(s->availableGeometry().center().x() - width() / 2, s->availableGeometry().top() + 10));
}

// Uses the bare file name without its folder, and the size of the full picture, not of the scaled
// preview.
QString THoleGrafikDlg::HTMLtag() const {
    return BildTag(QFileInfo(fZielBildname).fileName(), picwidth(), picheight());
}

bool THoleGrafikDlg::BildZeigen(const QString& datei) {
    QImage bild;
    QString fehler;
    // Loads into a local image first, so a file that cannot be read leaves the previous picture
    // and its path in force.
    if (!BildLaden(datei, &bild, nullptr, &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return false;
    }
    quelle_ = datei;
    bild_ = bild;
    // Only shrinks, keeping the proportions: 840 × 240 in a label of 420 × 240 becomes 420 × 120.
    // Smaller pictures are shown at their own size.
    Image2->setPixmap(QPixmap::fromImage(bild.width() > Image2->width() || bild.height() > Image2->height()
                                             ? bild.scaled(Image2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                             : bild));
    DateiLbl->setText(QStringLiteral("%1\n%2 × %3 Pixel").arg(QFileInfo(datei).fileName()).arg(bild.width()).arg(bild.height()));
    UebernehmenBtn->setEnabled(true);
    return true;
}

void THoleGrafikDlg::BildWaehlenBtnClick() {
    // picfilename takes precedence; without it the dialog starts in the folder of the last picture
    // shown.
    const QString start = QFileInfo(picfilename.isEmpty() ? quelle_ : picfilename).absolutePath();
    const QString datei = PromptOpenFileName(this, QStringLiteral("Bilddatei öffnen"), start,
                                             QStringLiteral("Alle (*.gif *.jpg *.jpeg *.png);;GIF Image (*.gif);;"
                                                            "JPEG-Grafikdatei (*.jpg *.jpeg);;PNG Grafik (*.png)"));
    if (!datei.isEmpty())
        BildZeigen(datei);
}

namespace {

// Copies the picture to `ziel`; a different file of that name is replaced only when the user agrees.
// False when nothing was copied (message shown, or the user refused).
bool kopieren(const QString& quelle, const QString& ziel) {
    const QFileInfo zi(ziel);
    // The source already is the target, so there is nothing to copy. exists() is tested first
    // because canonicalFilePath() is empty for a missing file, and two empty paths would look
    // equal.
    if (zi.exists() && zi.canonicalFilePath() == QFileInfo(quelle).canonicalFilePath())
        return true;
    QFile q(quelle);
    QByteArray bytes;
    // A failed open leaves `bytes` empty, which is reported as an error further down.
    if (q.open(QIODevice::ReadOnly))
        bytes = q.readAll();
    if (zi.exists()) {
        QFile alt(ziel);
        // Identical contents count as copied, without a question and without writing.
        if (alt.open(QIODevice::ReadOnly) && alt.readAll() == bytes && !bytes.isEmpty())
            return true;
        if (AskUser(QStringLiteral("Im Ordner %1 gibt es schon eine andere Datei %2.\r\nSoll sie durch das gewählte "
                                   "Bild ersetzt werden?")
                        .arg(QDir::toNativeSeparators(zi.absolutePath()), zi.fileName()),
                    mtConfirmation, mbYesNo) != mrYes)
            return false;
    }
    QString fehler;
    // An empty source is never written, so it cannot replace an existing picture. The message then
    // takes its reason from the source file, otherwise from the failed write.
    if (bytes.isEmpty() || !WriteFileAtomically(ziel, bytes, &fehler)) {
        AskUser(QStringLiteral("Das Bild konnte nicht nach %1 kopiert werden.\r\n%2")
                    .arg(QDir::toNativeSeparators(ziel), bytes.isEmpty() ? q.errorString() : fehler),
                mtError, mbOK);
        return false;
    }
    return true;
}

QString mitSchraegstrich(const QString& ordner) {
    return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}

} // namespace

void THoleGrafikDlg::UebernehmenBtnClick() {
    if (quelle_.isEmpty()) {
        AskUser(QStringLiteral("Bitte zuerst mit \"Bild wählen ...\" ein Bild auswählen."), mtInformation, mbOK);
        return;
    }
    // The name check below runs on this final name, after any conversion, because it is the name
    // the copies get.
    const QString name = WebNamen ? WebDateiname(QFileInfo(quelle_).fileName()) : QFileInfo(quelle_).fileName();
    if (!BildNameErlaubt(name)) {
        AskUser(QStringLiteral("Der Dateiname \"%1\" enthält eines der Zeichen \" < > |, die im Fragebogen nicht "
                               "stehen können.\r\nBitte die Datei umbenennen und dann wählen.")
                    .arg(name),
                mtWarning, mbOK);
        return;
    }
    // Without a target folder nothing is copied, not even to TempBildPfad, and the source file
    // itself is the result.
    if (zieldir.isEmpty()) {
        fZielBildname = quelle_;
    } else {
        const QString ziel = mitSchraegstrich(zieldir) + name;
        if (!kopieren(quelle_, ziel))
            return;
        fZielBildname = ziel;
        // If this second copy fails or is refused, the dialog stays open although the first copy
        // exists. On another try the first one passes without a question, because its contents
        // match.
        if (!TempBildPfad.isEmpty() && !kopieren(quelle_, mitSchraegstrich(TempBildPfad) + name))
            return;
    }
    accept();
}
