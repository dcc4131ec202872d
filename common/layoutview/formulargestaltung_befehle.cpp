// The layout window's commands: text dialogs, header and footer, blocks, scales, logo, QR picture,
// breaks, editing a question, and the reprint record shown.
#include "common/layoutview/formulargestaltung.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/layout/layoutdatensaetze.h"
#include "common/layout/stildateien.h"
#include "common/layoutview/gestaltungsdialoge.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/helptopic.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

// The argument says whether the hook is present, the result says whether it is missing. A true
// result means the user has already seen the message, so the caller only has to return.
bool TFormularGestaltungsForm::hookFehlt(bool vorhanden) {
    if (vorhanden)
        return false;
    AskUser(QStringLiteral("Dieser Dialog ist in diesem Programm nicht verfügbar."), mtInformation, mbOK);
    return true;
}

// Common end of the text dialogs. The page is shown again after a cancel too, but only a confirmed
// dialog marks the pages as not rendered, and that has to happen before SeiteZeigen. Callers read
// aktPage before they open the dialog, so the user comes back to the page they started from.
void TFormularGestaltungsForm::NachDialog(bool ok, int seite) {
    if (ok)
        SetRendered(false);
    SeiteZeigen(seite);
}

void TFormularGestaltungsForm::HauptueberschriftClick() {
    const int seite = aktPage;
    if (hookFehlt(static_cast<bool>(GestaltungsDialoge().Hauptueberschrift)))
        return;
    // The heading goes in as a pointer to HeaderEd, so the dialog can change the window's own copy
    // as well as the survey.
    NachDialog(GestaltungsDialoge().Hauptueberschrift(this, fTf, &HeaderEd), seite);
}

void TFormularGestaltungsForm::AnredetextClick() {
    const int seite = aktPage;
    if (hookFehlt(static_cast<bool>(GestaltungsDialoge().Anredetext)))
        return;
    NachDialog(GestaltungsDialoge().Anredetext(this, fTf), seite);
}

void TFormularGestaltungsForm::AbschlusstextClick() {
    const int seite = aktPage;
    if (hookFehlt(static_cast<bool>(GestaltungsDialoge().Abschlusstext)))
        return;
    NachDialog(GestaltungsDialoge().Abschlusstext(this, fTf), seite);
}

void TFormularGestaltungsForm::ZwischentexteClick(int startFrage) {
    const int seite = aktPage;
    if (hookFehlt(static_cast<bool>(GestaltungsDialoge().Zwischentexte)))
        return;
    // Question numbers start at 1, so a start of 0 or less opens the dialog at question 1.
    NachDialog(GestaltungsDialoge().Zwischentexte(this, fTf, qMax(1, startFrage)), seite);
}

void TFormularGestaltungsForm::KopfFussClick() {
    if (hookFehlt(static_cast<bool>(GestaltungsDialoge().KopfFuss)))
        return;
    // The dialog works on this local copy, so a cancel leaves fonts, sizes and StilChanged
    // untouched. QFont accepts only point sizes above zero: a stored size of 0 goes in as 1.
    TKopfFussSchriften s;
    s.kopf = HeadLineFont;
    s.kopf.setPointSize(qMax(1, KopfZeilenGroesse));
    s.fuss = FootLineFont;
    s.fuss.setPointSize(qMax(1, FussZeilenGroesse));
    s.stilGeaendert = StilChanged;
    const int seite = aktPage;
    if (!GestaltungsDialoge().KopfFuss(this, fTf, s))
        return;
    // StilChanged went in with its current value and is taken back as the dialog left it. The two
    // sizes are read from the returned fonts, which must therefore carry a point size: pointSize()
    // gives -1 for a font set in pixels.
    StilChanged = s.stilGeaendert;
    HeadLineFont = s.kopf;
    FootLineFont = s.fuss;
    KopfZeilenGroesse = s.kopf.pointSize();
    FussZeilenGroesse = s.fuss.pointSize();
    NachDialog(true, seite);
}

void TFormularGestaltungsForm::ReihenfolgeClick() {
    if (hookFehlt(static_cast<bool>(GestaltungsDialoge().SkalenDarstellung)))
        return;
    if (GestaltungsDialoge().SkalenDarstellung(this, fTf))
        StilGeaendert();
}

void TFormularGestaltungsForm::FragenBlocken() {
    if (hookFehlt(static_cast<bool>(GestaltungsDialoge().FragenBlocken)))
        return;
    const bool haupt = fProgramm == TGestaltungsProgramm::Hauptprogramm;
    if (!GestaltungsDialoge().FragenBlocken(this, fTf, haupt ? QStringLiteral("sa") : QStringLiteral("s"),
                                            haupt))
        return;
    // The dialog may have created or dissolved scale blocks, so the flag is worked out again
    // before the columns are released.
    KopplungsFall = HatSkalenBloecke();
    // The booklet is tested first and wins over the orientation: at most 2 columns there, 4 in
    // landscape and 3 in portrait.
    SpaltenFreigeben(HeftBtn->isChecked() ? 2 : querBtn->isChecked() ? 4 : 3);
    StilGeaendert();
}

// ---------------------------------------------------------------------------------- logo and QR

void TFormularGestaltungsForm::LogoCbxClick() {
    if (LogoCbx->isChecked()) {
        // A logo already in the survey's folder is enough. Only without one is the load dialog
        // opened, and if its hook is not set the result is simply false, with no message.
        LogoZeigen = !LogoBildSuchen(QFileInfo(fTf.GetFragebogenDateiName()).absolutePath()).isEmpty() ||
                     (GestaltungsDialoge().LogoLaden &&
                      GestaltungsDialoge().LogoLaden(this, fTf, GetTempFolder()));
    } else {
        LogoZeigen = false;
    }
    // The box follows the result, so the tick goes away again when no logo was found or loaded.
    LogoCbx->setChecked(LogoZeigen);
    StilGeaendert();
}

void TFormularGestaltungsForm::LogoLadenClick() {
    if (hookFehlt(static_cast<bool>(GestaltungsDialoge().LogoLaden)))
        return;
    GestaltungsDialoge().LogoLaden(this, fTf, GetTempFolder());
    StilGeaendert();
}

// The button offers the opposite of the state found in the survey's folder. If both pictures are
// found, the second test decides and the button offers to insert; if neither is found, it is
// hidden.
void TFormularGestaltungsForm::QRCodeButtonAktualisieren() {
    const TQrBild bild = QrBildSuchen(QFileInfo(fTf.GetFragebogenDateiName()).absolutePath());
    if (!bild.an.isEmpty())
        QRCodeBtn->setText(QStringLiteral("QR-Code entfernen"));
    if (!bild.aus.isEmpty())
        QRCodeBtn->setText(QStringLiteral("QR-Code einsetzen"));
    QRCodeBtn->setVisible(!bild.an.isEmpty() || !bild.aus.isEmpty());
}

void TFormularGestaltungsForm::QRCodeUmschalten() {
    QString fehler;
    if (!QrBildUmschalten(QFileInfo(fTf.GetFragebogenDateiName()).absolutePath(), &fehler))
        AskUser(fehler, mtWarning, mbOK);
    // The label is read from the folder again instead of being flipped, so it also fits after a
    // failed switch.
    QRCodeButtonAktualisieren();
    StilGeaendert();
}

// -------------------------------------------------------------------------------------- breaks

void TFormularGestaltungsForm::UmbruchEinfuegen(int frage) {
    // Keeps fUmbrueche free of duplicates and of numbers below 1. With 5 and 20 in the list,
    // adding 12 gives 5, 12, 20; adding 12 once more changes nothing, not even the style.
    if (frage < 1 || fUmbrueche.contains(frage))
        return;
    fUmbrueche << frage;
    std::sort(fUmbrueche.begin(), fUmbrueche.end());
    // spaltenstarts is the text form of fUmbrueche and must be renewed after each change to the
    // list.
    spaltenstarts = SpaltenstartsText(fUmbrueche);
    StilGeaendert();
}

void TFormularGestaltungsForm::UmbruchPanelZeigen() {
    UmbruchListe->clear();
    for (int n : std::as_const(fUmbrueche)) {
        // Numbers are padded to three digits, so question 7 appears as 007. The list widget passed
        // as parent takes ownership of the item.
        auto* item = new QListWidgetItem(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')), UmbruchListe);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows its check box only once a check state has been set, so this is needed even
        // though nothing is ticked yet.
        item->setCheckState(Qt::Unchecked);
    }
    UmbruchPnl->move(20, 20);
    UmbruchPnl->show();
    UmbruchPnl->raise();
}

// Numbers that are not in the list are ignored. An empty selection just closes the panel, though
// it still goes through StilGeaendert.
void TFormularGestaltungsForm::UmbruchLoeschen(const QList<int>& fragen) {
    UmbruchPnl->hide();
    for (int n : fragen)
        fUmbrueche.removeAll(n);
    spaltenstarts = SpaltenstartsText(fUmbrueche);
    StilGeaendert();
}

// -------------------------------------------------------------------------------- text editing

void TFormularGestaltungsForm::TextBearbeiten() {
    const int seite = aktPage;
    const QString t = PageNrPnl->text();
    // The first letter of the panel text chooses the dialog. An empty text gives a null character,
    // which matches none of the letters, so no dialog opens.
    const QChar c = t.isEmpty() ? QChar() : t.at(0);
    if (c == QLatin1Char('a'))
        AnredetextClick();
    else if (c == QLatin1Char('t'))
        HauptueberschriftClick();
    else if (c == QLatin1Char('z'))
        AbschlusstextClick();
    SeiteZeigen(seite);
}

void TFormularGestaltungsForm::FrageBearbeiten() {
    const int seite = aktPage;
    if (hookFehlt(static_cast<bool>(GestaltungsDialoge().FrageBearbeiten)))
        return;
    // The builder reads the window placement anew; it gets back what it was.
    const int platz = Settings().userwindow;
    GestaltungsDialoge().FrageBearbeiten(this, fTf, clickedFrageNr);
    Settings().userwindow = platz;
    // Brings the window back in case it was hidden during the edit; on a visible window the call
    // does nothing.
    show();
    // No result of the dialog is looked at, so every edit counts as a change and the pages are
    // rendered again.
    StilChanged = true;
    SetRendered(false);
    SeiteZeigen(seite);
}

// ------------------------------------------------------------------------- modes and records

void TFormularGestaltungsForm::SetReprint(bool wert) {
    fReprint = wert;
    // The help topic depends on the mode, so it has to change together with the flag.
    HilfeThemaSetzen(this, wert ? 16 : 15);
}

void TFormularGestaltungsForm::SetGestaltungErlaubt(bool erlaubt) {
    // In Qt a disabled parent disables its children too. The panel itself therefore stays enabled
    // and only the listed controls are locked; tabs and notebook take their contents with them.
    GestaltPnl->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{HeaderBtn, AnredeBtn, ZwischenBtn, ZwischenVorBtn,
                                                      TabSet1, Notebook1, SpeedButton1, OpenStileBtn})
        w->setEnabled(erlaubt);
    if (!erlaubt) {
        KopfLbl->setText(QStringLiteral("- geschützt -"));
        QPalette p = KopfLbl->palette();
        p.setColor(QPalette::Window, Qt::red);
        KopfLbl->setPalette(p);
    }
}

bool TFormularGestaltungsForm::DatensatzZeigen(int refNrA) {
    const TLayoutDatensatz d = LayoutDatensatz(fTf, refNrA);
    // A RefNrA of 0 stands for no such record. Leaving here keeps the record shown so far, since
    // no member has been changed yet.
    if (d.refNrA == 0)
        return false;
    const int seite = aktPage;
    fSetNr = d.refNrA;
    fBogenNummer = d.dataSetNr;
    // The answers on the pages change although the style does not. The flag and the raised version
    // mark the built pages as outdated, and both must be set before LayoutAktualisieren runs.
    frendered = false;
    fStilVersion++;
    LayoutAktualisieren();
    SeiteZeigen(seite);
    return true;
}
