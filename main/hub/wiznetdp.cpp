// The network copy wizard.
#include "main/hub/wiznetdp.h"
#include "platform/file/gruppenordner.h"

#include "common/base/pathutils.h"
#include "common/controls/bilder.h"
#include "common/controls/pfadlabel.h"
#include "common/merge/befragungsdateien.h"
#include "common/surveydb/tableform.h"
#include "main/hub/netzliste.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Every copy run passes this list to BefragungsdateienKopieren, which is given base paths without
// an extension. Duplizieren spells out the same six names for its label, so a change here has to
// be made there as well.
const QStringList kEndungen = {QStringLiteral("qdf"), QStringLiteral("qda"), QStringLiteral("stv"),
                               QStringLiteral("stw"), QStringLiteral("dta"), QStringLiteral("fre")};
// One head for each of the pages 0 to 6, in page order. A page added in the constructor needs its
// entry at the same position.
const char* const kKoepfe[] = {"Aufgabe des Assistenten", "Umfang festlegen", "Ordner wählen",
                               "Liste festlegen",         "Liste bearbeiten", "Name und Zusatzpfad",
                               "Fortschritt und Fehler"};

// canonicalFilePath resolves links and "..", so two spellings of one folder compare equal. For a
// path that does not exist it returns an empty string; without the isEmpty test two missing
// folders would count as the same one.
bool gleicherOrdner(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

// The pages have to be created in this order, because the widgets take their parent by fixed index
// from Notebook1->widget(n), and that page must exist by then.
TNetDupWizard::TNetDupWizard(QWidget* parent)
    : TNetzListenAssistent(QStringLiteral("Befragung im Netzwerk duplizieren"),
                           QStringLiteral("Kopieren im\nlokalen Netz"), QStringLiteral("netzwerk"),
                           HilfeThema(25), parent) {
    // 0
    QVBoxLayout* l = neueSeite(
        QStringLiteral("Dieser Assisten hilft beim Verteilen von Befragungen im lokalen Netzwerk."));
    l->addStretch();
    // 1
    wahlSeite(QStringLiteral("Auf wie viele Computer im Netz soll die geöffnete Befragung kopiert werden?"),
              QStringLiteral("mehrere Computer"), QStringLiteral("einzelner Computer"), MehrereRb, EinzelnRb);
    // 2
    l = neueSeite(QStringLiteral("In welchen Ordner soll die Befragung kopiert werden?"));
    auto* zielZeile = new QHBoxLayout;
    ZielLbl = new QLabel(Notebook1->widget(2));
    ZielLbl->setFrameShape(QFrame::StyledPanel);
    ZielLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    WaehlenBtn = new QPushButton(OrvBild(QStringLiteral("ordner_waehlen")), QStringLiteral("wählen..."),
                                 Notebook1->widget(2));
    zielZeile->addWidget(new QLabel(QStringLiteral("Ziel:"), Notebook1->widget(2)));
    zielZeile->addWidget(ZielLbl, 1);
    zielZeile->addWidget(WaehlenBtn);
    l->addSpacing(8);
    l->addLayout(zielZeile);
    l->addStretch();
    // 3 the list's choice, 4 the list, 5 the list again with the subfolder and the overwrite choice
    l = listenSeitenAnlegen(true);
    l->addStretch();
    OrdnerChk = new QCheckBox(QStringLiteral("Ordner verwenden/anlegen:"), Notebook1->widget(5));
    UnterordnerEd = new QLineEdit(QStringLiteral("neuerOrdner"), Notebook1->widget(5));
    // The same 21 as in SetUnterordner, which cuts a name set from code to that length. Change
    // both together.
    NamensFilter(UnterordnerEd, 21);
    UeberschreibenChk =
        new QCheckBox(QStringLiteral("vorhandene Dateien überschreiben"), Notebook1->widget(5));
    auto* unterZeile = new QHBoxLayout;
    unterZeile->addWidget(OrdnerChk);
    unterZeile->addWidget(UnterordnerEd, 1);
    l->addLayout(unterZeile);
    l->addWidget(UeberschreibenChk);
    // 6
    l = neueSeite(QStringLiteral("Folgende Dateien werden kopiert:"));
    DateienLbl = new QLabel(Notebook1->widget(6));
    DateienLbl->setWordWrap(true);
    Memo = new QPlainTextEdit(Notebook1->widget(6));
    Memo->setReadOnly(true);
    l->addWidget(DateienLbl);
    l->addWidget(Memo, 1);

    connect(WaehlenBtn, &QPushButton::clicked, this, &TNetDupWizard::WaehlenBtnClick);
    listenSchritteEinrichten({1, 2, 2, 0, kKoepfe, 8});
}

// Keeps the folder with its closing separator and makes it the start folder of the list too. A
// folder set this way does not count as chosen: gewaehlt_ is set in WaehlenBtnClick alone, and
// einzelFertigMoeglich depends on it.
void TNetDupWizard::SetZiel(const QString& ordner) {
    ziel_ = AddBackslash(ordner);
    Liste->StartOrdner = ziel_;
    PfadLabel(ZielLbl, QDir::toNativeSeparators(ziel_));
}

void TNetDupWizard::SetUnterordner(const QString& name) {
    UnterordnerEd->setText(name.left(21));
}

bool TNetDupWizard::einzelnGewaehlt() const {
    return EinzelnRb->isChecked();
}

bool TNetDupWizard::einzelFertigMoeglich() const {
    return gewaehlt_;
}

// The user picks a survey file, but only its folder is used: "D:/Daten/a.qdf" makes "D:/Daten" the
// target. A cancelled dialog returns an empty name and leaves the earlier target and gewaehlt_ as
// they were.
void TNetDupWizard::WaehlenBtnClick() {
    const QString datei = PromptOpenFileName(this, QStringLiteral("Ziel wählen"), ziel_,
                                             QStringLiteral("Orvanto Befragungen (*.qdf)"));
    if (datei.isEmpty())
        return;
    SetZiel(QFileInfo(datei).absolutePath());
    gewaehlt_ = true;
    // The page is already showing when the choice is made, so the button is switched on here
    // directly.
    fertigbtn->setEnabled(true);
}

// The returned line starts with two blanks and "OK" or "Fehler". When the user cancels,
// *abgebrochen becomes true and the caller writes its own text instead of the returned one.
QString TNetDupWizard::InOrdnerKopieren(const QString& ziel, bool* abgebrochen) {
    *abgebrochen = false;
    if (!TableForm || !TableForm->GetFragenTableBenannt())
        return QStringLiteral("  Fehler: Es ist keine Befragung geöffnet!");
    // From here to the end there is no early return: beschaeftigt_ and the wait cursor must both
    // be reset below. A flag left set would keep reject() and done() from ever closing the wizard.
    beschaeftigt_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString pfad = TableForm->GetFragebogenDateiName();
    const QString name = FileNameWithoutExt(pfad);
    const QString ordner = AddBackslash(QFileInfo(pfad).absolutePath());
    QString ergebnis;
    // Tested before anything is created or copied, so that the survey's files are not copied onto
    // themselves. It counts as OK, which lets a list contain the survey's own folder. In the next
    // branch OrdnerAnlegen runs only if the box is checked and the folder is missing.
    if (gleicherOrdner(ordner, ziel)) {
        ergebnis = QStringLiteral("  OK: Aus diesem Verzeichnis wird kopiert!");
    } else if (OrdnerChk->isChecked() && !QFileInfo(ziel).isDir() && !OrdnerAnlegen(ziel)) {
        ergebnis = QStringLiteral("  Fehler: Verzeichnis \"%1\" konnte nicht angelegt werden.")
                       .arg(QDir::toNativeSeparators(ziel));
    } else {
        // Both paths are bases without extension: a survey "C:/U/test.qdf" and the target "D:/Z"
        // give "C:/U/test" and "D:/Z/test". With the box unchecked, the copy asks before it
        // replaces a file.
        const TDateienKopieErgebnis r = BefragungsdateienKopieren(
            ordner + name, AddBackslash(ziel) + name, kEndungen,
            UeberschreibenChk->isChecked() ? TUeberschreiben::Immer : TUeberschreiben::Fragen);
        if (r.abgebrochen) {
            *abgebrochen = true;
            ergebnis = QStringLiteral("  Fehler 1");
        } else if (r.zielBelegt || r.quelleBelegt) {
            // The error text may have several lines; each further one is indented by two blanks to
            // stand under the first in the memo.
            ergebnis = QStringLiteral("  Fehler: ") + QString(r.fehler).replace(QStringLiteral("\r\n"), QStringLiteral("\n  "));
        } else if (!r.ok) {
            ergebnis =
                QStringLiteral("  Fehler: Die Dateien wurden nicht vollständig kopiert!\n  ") + r.fehler;
        } else {
            ergebnis = QStringLiteral("  OK: Die Dateien der Befragung \"%1\" wurden kopiert!").arg(name);
        }
    }
    QApplication::restoreOverrideCursor();
    beschaeftigt_ = false;
    return ergebnis;
}

// Closes the survey, copies to the single target or to each list entry in turn, and opens the
// survey again. laufBeginnen and laufBeenden enclose the run, and a cancel leaves only the loop,
// so the survey is reconnected in that case too. InOrdnerKopieren reads the survey's file name
// again for each target, so it must still be set in TableForm after befragungTrennen.
void TNetDupWizard::Duplizieren(bool mitListe) {
    laufBeginnen();
    Memo->clear();
    const QString name = TableForm ? FileNameWithoutExt(TableForm->GetFragebogenDateiName()) : QString();
    befragungTrennen();
    SeiteZeigen(6);
    auto datei = [&](const char* e) { return name + QLatin1Char('.') + QLatin1String(e); };
    DateienLbl->setText(datei("qdf") + QStringLiteral(",   ") + datei("qda") + QLatin1Char('\n') +
                        datei("stv") + QStringLiteral(",   ") + datei("stw") + QStringLiteral(",   ") +
                        datei("dta") + QStringLiteral(",   ") + datei("fre"));
    bool abgebrochen = false;
    if (!mitListe) {
        Memo->appendPlainText(
            QStringLiteral("Die Dateien werden nach: %1 kopiert.").arg(QDir::toNativeSeparators(ziel_)));
        // The single target is used as chosen; the subfolder name goes only into the list's
        // targets.
        const QString r = InOrdnerKopieren(ziel_, &abgebrochen);
        Memo->appendPlainText(QString());
        Memo->appendPlainText(abgebrochen ? QStringLiteral("Abbruch durch den Benutzer!") : r);
    } else {
        const QStringList ziele = ListenZiele(OrdnerChk->isChecked(), UnterordnerEd->text());
        for (int n = 0; n < ziele.size(); ++n) {
            const QString& ziel = ziele.at(n);
            Memo->appendPlainText(
                QStringLiteral("----- Ziel %1:  %2").arg(n + 1).arg(QDir::toNativeSeparators(ziel)));
            const QString r = InOrdnerKopieren(ziel, &abgebrochen);
            // A cancel ends the whole run, and targets already copied stay as they are. An error
            // is merely written as that target's result, and the loop goes on with the next
            // folder.
            if (abgebrochen) {
                Memo->appendPlainText(QStringLiteral("Abbruch durch den Benutzer!"));
                break;
            }
            Memo->appendPlainText(r);
            Memo->appendPlainText(QStringLiteral("______________________"));
        }
    }
    befragungVerbinden(true);
    laufBeenden();
}

// Esc and the window's close button arrive here. While a copy is running the call is dropped, so
// the wizard cannot disappear under a question the copy has put to the user.
void TNetDupWizard::reject() {
    if (!beschaeftigt_)
        TNetzListenAssistent::reject();
}

// Guards the other ways of closing, such as accept(), which reach done() without passing through
// reject().
void TNetDupWizard::done(int r) {
    if (beschaeftigt_)
        return;
    TNetzListenAssistent::done(r);
}
