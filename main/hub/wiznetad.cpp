// The network and folder merge wizard.
#include "main/hub/wiznetad.h"

#include "common/base/pathutils.h"
#include "common/controls/bilder.h"
#include "common/controls/pfadlabel.h"
#include "common/merge/addprocs.h"
#include "common/surveydb/tableform.h"
#include "main/hub/netzliste.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Adds the records of other data files to the survey in the start folder, either from one file
// picked in a folder or from a file of the same name in each folder of a list. The setters supply
// the survey name, the start folder and the mode; the pages then gather the source.
// Zusammenfuehren does the work on the last page: it disconnects the open survey, opens the target
// in a merge engine, feeds it the sources one by one and reconnects. startOrdner_ remains the
// target while dateiOrdner_ follows the folder chosen as source. These headings are indexed by
// page number.
const char* const kKoepfe[] = {
    "Aufgabe des Assistenten", "Umfang festlegen", "Ordner wählen",       "Datei wählen",
    "Liste festlegen",         "Liste bearbeiten", "Name und Zusatzpfad", "Ergebnis"};
} // namespace

// Builds the pages in index order, since widget(n) finds a page only after it has been added; the
// numbers in the comments below are these indexes. A page inserted in between shifts all later
// ones, along with the fixed page numbers used in the other methods.
TNetAddWizard::TNetAddWizard(QWidget* parent)
    : TNetzListenAssistent(QStringLiteral("Befragungen aus dem Netzwerk zusammenführen"),
                           QStringLiteral("Daten holen\nlokales Netzwerk"), QStringLiteral("zusammenfuegen"),
                           HilfeThema(28), parent) {
    // 0
    QVBoxLayout* l = neueSeite(QString());
    EinleitungLbl = new QLabel(Notebook1->widget(0));
    EinleitungLbl->setWordWrap(true);
    l->addWidget(EinleitungLbl);
    l->addStretch();
    // 1
    wahlSeite(QStringLiteral("Von wie vielen Computern sollen Daten aus dem Netzwerk hinzugefügt werden?"),
              QStringLiteral("mehrere Computer"), QStringLiteral("einzelner Computer"), MehrereRb, EinzelnRb);
    // 2
    l = neueSeite(
        QStringLiteral("Aus welchem Ordner sollen Daten zum aktuellen Fragebogen hinzugefügt werden?"));
    auto* zeile = new QHBoxLayout;
    OrdnerLbl = new QLabel(Notebook1->widget(2));
    OrdnerLbl->setFrameShape(QFrame::StyledPanel);
    WaehlenBtn = new QPushButton(OrvBild(QStringLiteral("ordner_waehlen")), QStringLiteral("wählen..."),
                                 Notebook1->widget(2));
    zeile->addWidget(OrdnerLbl, 1);
    zeile->addWidget(WaehlenBtn);
    l->addSpacing(8);
    l->addLayout(zeile);
    l->addStretch();
    // 3
    l = neueSeite(QStringLiteral("Aus welcher Datei sollen die Daten hinzugefügt werden?"));
    DateiOrdnerLbl = new QLabel(Notebook1->widget(3));
    DateiLst = new QListWidget(Notebook1->widget(3));
    l->addWidget(DateiOrdnerLbl);
    l->addWidget(DateiLst, 1);
    // 4 the list's choice, 5 the list, 6 the list again with name and subfolder
    l = listenSeitenAnlegen(false);
    auto* form = new QFormLayout;
    OrdnerChk = new QCheckBox(QStringLiteral("Ordner verwenden:"), Notebook1->widget(6));
    UnterordnerEd = new QLineEdit(Notebook1->widget(6));
    NameEd = new QLineEdit(Notebook1->widget(6));
    NamensFilter(UnterordnerEd, 33);
    NamensFilter(NameEd, 33);
    form->addRow(OrdnerChk, UnterordnerEd);
    form->addRow(QStringLiteral("Name der Befragung:"), NameEd);
    l->addLayout(form);
    // 7
    l = neueSeite(
        QStringLiteral("Die zusammengeführten Daten können anschließend mit dem Assistenten \"im Netzwerk "
                       "verteilen\" in die Netzwerkordner zurück kopiert werden."));
    auto* zahlen = new QGroupBox(QStringLiteral("Datensätze:"), Notebook1->widget(7));
    auto* zf = new QFormLayout(zahlen);
    AktuellLbl = new QLabel(QStringLiteral("0"), zahlen);
    HinzuLbl = new QLabel(QStringLiteral("0"), zahlen);
    NeueDateienLbl = new QLabel(QStringLiteral("0"), zahlen);
    zf->addRow(QStringLiteral("aktuell"), AktuellLbl);
    zf->addRow(QStringLiteral("hinzu"), HinzuLbl);
    zf->addRow(QStringLiteral("neue Dateien:"), NeueDateienLbl);
    StatusLbl = new QLabel(Notebook1->widget(7));
    StatusLbl->setFrameShape(QFrame::StyledPanel);
    StatusLbl->setWordWrap(true);
    Memo = new QPlainTextEdit(Notebook1->widget(7));
    Memo->setReadOnly(true);
    l->addWidget(zahlen);
    l->addWidget(StatusLbl);
    l->addWidget(Memo, 1);

    connect(WaehlenBtn, &QPushButton::clicked, this, &TNetAddWizard::WaehlenBtnClick);
    // The page is checked as well, because ordnerZeigen clears and refills this list while other
    // pages are showing, and that must not enable the finish button there.
    connect(DateiLst, &QListWidget::itemSelectionChanged, this,
            [this] { fertigbtn->setEnabled(Seite() == 3 && DateiLst->currentItem() != nullptr); });
    SetNurOrdner(-1);
    // The 8 equals both the number of headings in kKoepfe and the number of pages built above; the
    // three have to change together.
    listenSchritteEinrichten({1, 2, 3, 1, kKoepfe, 8});
}

void TNetAddWizard::SetBefragungsName(const QString& name) {
    befragung_ = name;
    // The fields take at most 33 characters, while befragung_ keeps the full name because the path
    // of the target file is built from it.
    NameEd->setText(name.left(33));
    UnterordnerEd->setText((name + QLatin1Char('\\')).left(33));
}

void TNetAddWizard::SetOrdner(const QString& ordner) {
    // The closing separator is needed: Zusammenfuehren joins this folder and the file name without
    // adding one.
    startOrdner_ = AddBackslash(ordner);
    Liste->StartOrdner = startOrdner_;
    ordnerZeigen(startOrdner_);
}

void TNetAddWizard::SetUnterordner(const QString& name) {
    // SetBefragungsName writes the same field, so a subfolder set here lasts only if this call
    // comes after it.
    UnterordnerEd->setText((name + QLatin1Char('\\')).left(33));
}

// A negative value selects the network wording, 0 and above the folder wording. The value 1 also
// limits the wizard to a single source.
void TNetAddWizard::SetNurOrdner(int nurOrdner) {
    nurOrdner_ = nurOrdner;
    const bool ordner = nurOrdner >= 0;
    EinleitungLbl->setText(
        ordner ? QStringLiteral("Dieser Assistent hilft beim Zusammenfügen von Befragungen aus "
                                "verschiedenen Verzeichnissen!")
               : QStringLiteral("Dieser Assistent hilft beim Zusammenführen von Befragungen in einem "
                                "lokalen Netzwerk."));
    SeitenTextLbl->setText(ordner ? QStringLiteral("Daten aus Ordner hinzu")
                                  : QStringLiteral("Daten holen\nlokales Netzwerk"));
    MehrereRb->setVisible(nurOrdner != 1);
    // With the other choice hidden the user could not change it, so the single source is selected
    // here.
    if (nurOrdner == 1)
        EinzelnRb->setChecked(true);
}

// Keeps dateiOrdner_, both path labels and the file list in step, so that a file picked in the
// list belongs to the stored folder.
void TNetAddWizard::ordnerZeigen(const QString& ordner) {
    dateiOrdner_ = AddBackslash(ordner);
    PfadLabel(OrdnerLbl, QDir::toNativeSeparators(dateiOrdner_));
    PfadLabel(DateiOrdnerLbl, QDir::toNativeSeparators(dateiOrdner_));
    DateiLst->clear();
    // The list shows the questionnaires (qdf); the merge later derives the data file from the
    // chosen name.
    for (const QString& d : QDir(dateiOrdner_).entryList({QStringLiteral("*.qdf")}, QDir::Files, QDir::Name))
        new QListWidgetItem(OrvBild(QStringLiteral("frage")), d, DateiLst);
}

bool TNetAddWizard::einzelnGewaehlt() const {
    return EinzelnRb->isChecked();
}

bool TNetAddWizard::einzelFertigMoeglich() const {
    return DateiLst->currentItem() != nullptr;
}

int TNetAddWizard::nachDerAufgabe() const {
    // With a single source fixed, the page asking for the scope has nothing to ask, so the way
    // leads from page 0 straight to the folder page.
    return nurOrdner_ == 1 ? 2 : 1;
}

void TNetAddWizard::WaehlenBtnClick() {
    const QString datei = PromptOpenFileName(this, QStringLiteral("Ziellaufwerk und Pfad auswählen"),
                                             dateiOrdner_, QStringLiteral("Orvanto Befragungen (*.qdf)"));
    if (datei.isEmpty())
        return;
    // The file dialog serves as a folder chooser: only the path of the chosen file is used, and
    // the file itself is picked from the list on page 3.
    ordnerZeigen(QFileInfo(datei).absolutePath());
    SeiteZeigen(3);
}

// Runs the whole merge, with mitListe choosing between the folders of the list and the one
// selected file. The counters and messages are updated after each source, so page 7 shows the
// state while the merge runs.
void TNetAddWizard::Zusammenfuehren(bool mitListe) {
    laufBeginnen();
    const QString gewaehlt = DateiLst->currentItem() ? DateiLst->currentItem()->text() : QString();
    SeiteZeigen(7);
    befragungTrennen();
    Memo->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // The engine lives only in this block, so it is destroyed before the open survey is
        // connected again below.
        TAddProcsForm engine;
        engine.SetFragenOrdner(startOrdner_);
        AktuellLbl->setText(QStringLiteral("0"));
        // A negative result means the target could not be opened, whereas 0 is a valid survey
        // without records. The display shows 0 for both; the test further down tells them apart.
        const int n = engine.ZielOeffnen(startOrdner_ + befragung_ + QStringLiteral(".qdf"));
        AktuellLbl->setText(QString::number(qMax(0, n)));
        auto hinzufuegen = [&](const QString& ordner, const QString& datei) {
            engine.SetQuellOrdner(ordner);
            const int r = engine.DateiHinzufuegen(ordner + datei);
            // Only positive results count as added records, so results of 12, -1 and 3 raise the
            // total by 15. A source that fails does not stop the run; the next folder is still
            // tried.
            if (r > 0)
                gesamt_ += r;
            HinzuLbl->setText(QString::number(gesamt_));
            NeueDateienLbl->setText(QString::number(engine.DateienHinzu()));
            AktuellLbl->setText(QString::number(engine.ZielAnzahl()));
            if (!engine.MeldungsText().isEmpty())
                Memo->appendPlainText(engine.MeldungsText());
            // Repaints the counters between sources but holds back user input, so no click can
            // interfere with the running merge.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        if (n < 0) {
            Memo->appendPlainText(
                QStringLiteral("Fragebogen %1 konnte nicht geöffnet werden")
                    .arg(QDir::toNativeSeparators(startOrdner_ + befragung_ + QStringLiteral(".qdf"))));
            Memo->appendPlainText(engine.MeldungsText());
        } else if (!mitListe) {
            // The list holds questionnaire names, the records come from the data file beside it:
            // "abc.qdf" becomes "abc.qda".
            hinzufuegen(dateiOrdner_, ChangeExtension(gewaehlt, QStringLiteral("qda")));
        } else {
            // An empty name field falls back to the name of the open survey. The same file name is
            // then looked for in every folder of the list.
            const QString name =
                (NameEd->text().isEmpty() ? befragung_ : NameEd->text()) + QStringLiteral(".qda");
            // Folder and file name are joined directly in hinzufuegen, so each entry delivered
            // here has to end with a separator.
            for (const QString& ordner : ListenZiele(OrdnerChk->isChecked(), UnterordnerEd->text())) {
                hinzufuegen(ordner, name);
                // Once any source has added records the running total is shown, even if a later
                // one fails; until then the engine's message stands here.
                StatusLbl->setText(gesamt_ > 0 ? QStringLiteral("%1 Datensätze hinzugefügt!").arg(gesamt_)
                                               : engine.MeldungsText());
            }
        }
        // Reads the count once more while the engine still exists, which also covers a list
        // without folders; a negative count is shown as 0.
        AktuellLbl->setText(QString::number(qMax(0, engine.ZielAnzahl())));
    }
    QApplication::restoreOverrideCursor();
    // The memo was cleared at the start and receives only messages during the run, so an empty one
    // means that nothing was reported.
    if (Memo->toPlainText().isEmpty())
        Memo->appendPlainText(QStringLiteral("Die Aktion wurde fehlerfrei ausgeführt!"));
    befragungVerbinden(false);
    laufBeenden();
}
