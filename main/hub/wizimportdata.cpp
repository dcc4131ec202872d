// The import data wizard.
#include "common/controls/assistentrahmen.h"
#include "main/hub/wizimportdata.h"

#include "common/base/progress.h"
#include "common/base/prompt.h"
#include "common/surveydb/tableform.h"
#include "main/hub/csvvorschaumodel.h"
#include "common/dspfenster/dsptexte.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Three pages share one parsed table. Entering the preview reads the file named on the first page
// into tabelle_, shows it through the model and checks it; entering the last page imports that
// same table. geladen_ and pruefungOk_ carry the results of reading and checking, and the button
// states of the preview follow from them. The button slots mostly pass the click to schritte_,
// whose callbacks, set in the constructor, hold the page logic. The order is fixed: read, check,
// import, with a new check whenever the header row checkbox is clicked.
const QString kLeer = QStringLiteral("- Datei öffnen -->");
constexpr int kSeiten = 3;
const char* const kKoepfe[kSeiten] = {"Eine CSV-Datei wählen", "Vorschau der Daten", "Verlauf des Imports"};

// The wizard's progress bar as the progress of the import; it keeps the window painted.
class TBalkenFortschritt : public TProgress {
public:
    // The bar is borrowed, not owned; this object lives on the stack of DatenImportieren for the
    // length of one import.
    explicit TBalkenFortschritt(QProgressBar* bar) : bar_(bar) {}
    void begin(const QString&, qint64 total) override {
        // The bar counts in int while the import counts in qint64, so both total and position are
        // capped at INT_MAX. A total of 3,000,000,000 gives the range 0 to 2147483647, and later
        // positions stop at the end instead of wrapping to negative values.
        bar_->setRange(0, static_cast<int>(qMin<qint64>(total, INT_MAX)));
        bar_->setValue(0);
    }
    void step(qint64 done, const QString&) override {
        bar_->setValue(static_cast<int>(qMin<qint64>(done, INT_MAX)));
        // The import occupies the GUI thread, so pending paint events are handled here. User input
        // stays excluded, because a click handled now could start another wizard action in the
        // middle of the import.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void end() override {}
    bool cancelled() const override { return false; }

private:
    QProgressBar* bar_;
};

// Pages are appended, so the order of the calls decides the page index that the callbacks and
// widget(n) rely on. The layout goes back to the caller, who puts the controls below the text.
QWidget* seite(QStackedWidget* stapel, const QString& text, QVBoxLayout*& layout) {
    auto* w = new QWidget(stapel);
    layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* l = new QLabel(text, w);
    l->setWordWrap(true);
    layout->addWidget(l);
    stapel->addWidget(w);
    return w;
}

} // namespace

// The table form is held by reference and must outlive the dialog.
TWizImportData::TWizImportData(TTableForm& tf, QWidget* parent) : QDialog(parent), tf_(tf), import_(tf) {
    setWindowTitle(QStringLiteral("Daten in die aktuelle Befragung importieren"));
    resize(820, 560);
    // F1 opens the page about the import (its help button the contents).
    HilfeThemaSetzen(this, 9502);
    // This call supplies the three labels, so it has to come before HeaderLbl is used below.
    QVBoxLayout* rahmen = AssistentRahmen(this, Bild, HeaderLbl, PageLbl);
    QFont kopf = HeaderLbl->font();
    kopf.setBold(true);
    kopf.setPointSize(kopf.pointSize() + 2);
    HeaderLbl->setFont(kopf);

    Notebook1 = new QStackedWidget(this);
    rahmen->addWidget(Notebook1, 1);

    QVBoxLayout* l0 = nullptr;
    seite(Notebook1, QStringLiteral("Dieser Assistent hilft beim Importieren von Daten aus einer CSV-Datei."), l0);
    auto* dateiZeile = new QHBoxLayout;
    FileNameEd = new QLineEdit(Notebook1->widget(0));
    FileNameEd->setPlaceholderText(kLeer);
    SpeedButton1 = new QToolButton(Notebook1->widget(0));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    SpeedButton1->setToolTip(QStringLiteral("Importdatei wählen"));
    dateiZeile->addWidget(FileNameEd, 1);
    dateiZeile->addWidget(SpeedButton1);
    l0->addSpacing(12);
    l0->addLayout(dateiZeile);
    l0->addStretch();

    QVBoxLayout* l1 = nullptr;
    seite(Notebook1, QStringLiteral("Vorschau der Daten"), l1);
    Vorschau = new TCsvVorschauModel(this);
    DatenGrid = new QTableView(Notebook1->widget(1));
    DatenGrid->setModel(Vorschau);
    DatenGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DatenGrid->setWordWrap(false);
    DatenGrid->verticalHeader()->setDefaultSectionSize(20);
    StatusLbl = new QLabel(Notebook1->widget(1));
    StatusLbl->setWordWrap(true);
    mitFeldnamenChk = new QCheckBox(QStringLiteral("Erste Zeile enthält Feldnamen (nicht importieren)"),
                                    Notebook1->widget(1));
    mitFeldnamenChk->setChecked(true);
    l1->addWidget(DatenGrid, 1);
    l1->addWidget(StatusLbl);
    l1->addWidget(mitFeldnamenChk);

    QVBoxLayout* l2 = nullptr;
    seite(Notebook1, QStringLiteral("Verlauf des Datenimports"), l2);
    ProgressMemo = new QPlainTextEdit(Notebook1->widget(2));
    ProgressMemo->setReadOnly(true);
    ProgressBar1 = new QProgressBar(Notebook1->widget(2));
    ProgressBar1->setValue(0);
    l2->addWidget(ProgressMemo, 1);
    l2->addWidget(ProgressBar1);

    auto* knoepfe = new QHBoxLayout;
    TKnopfTexte texte;
    texte.zurueck = QStringLiteral("< &Zurück");
    texte.weiter = QStringLiteral("&Weiter >");
    texte.fertig = QStringLiteral("&Fertig stellen");
    texte.hilfeAutoDefault = true;
    const TKnopfleiste k = AssistentKnopfleiste(this, knoepfe, texte);
    HelpBtn = k.hilfe;
    backbtn = k.zurueck;
    nextBtn = k.weiter;
    fertigbtn = k.fertig;
    cancelbtn = k.abbrechen;
    rahmen->addLayout(knoepfe);

    // Weiter on the file page loads the file into the preview and checks it; Weiter or Fertig on
    // the preview imports it, as far as the check let it through.
    schritte_ = std::make_unique<TAssistentSchritte>(Notebook1, k);
    schritte_->verlassen = [this](int seite) { return seite != 1 || pruefungOk_; };
    // The three flags stand for back, next and finish. The last page allows no way back, whether
    // the import succeeded or failed, so returning to the preview cannot start it a second time.
    schritte_->zustand = [this](int seite) {
        if (seite == 0)
            return TAssistentSchritte::TZustand{false, dateiGewaehlt(), false};
        if (seite == 1)
            return TAssistentSchritte::TZustand{true, pruefungOk_, pruefungOk_};
        return TAssistentSchritte::TZustand{false, false, true};
    };
    schritte_->gezeigt = [this](int seite) {
        HeaderLbl->setText(QString::fromUtf8(kKoepfe[seite]));
        PageLbl->setText(QStringLiteral("[%1 von %2]").arg(seite + 1).arg(kSeiten));
    };
    schritte_->betreten = [this](int seite) {
        if (seite == 1) {
            DateiLaden(FileNameEd->text());
            // DateiLaden returns early when the file cannot be read and then leaves the buttons as
            // they were; setting them here covers that case too.
            schritte_->KnoepfeStellen();
        } else if (seite == 2) {
            importLaufen();
        }
    };
    schritte_->fertig = [this](int seite) {
        // Finishing from the preview only moves on to the last page, and entering that page starts
        // the import. Both buttons thus take the same path.
        if (seite == 1)
            schritte_->Weiter();
    };

    connect(FileNameEd, &QLineEdit::textChanged, this, &TWizImportData::FileNameEdChange);
    connect(SpeedButton1, &QToolButton::clicked, this, &TWizImportData::SpeedButton1Click);
    connect(nextBtn, &QPushButton::clicked, this, &TWizImportData::nextBtnClick);
    connect(backbtn, &QPushButton::clicked, this, &TWizImportData::backbtnClick);
    connect(fertigbtn, &QPushButton::clicked, this, &TWizImportData::fertigbtnClick);
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TWizImportData::HelpBtnClick);
    // The signal is clicked, not toggled, so setting the checkbox from code starts no check; only
    // the user's click does.
    connect(mitFeldnamenChk, &QCheckBox::clicked, this, &TWizImportData::mitFeldnamenChkClick);
    // Comes last because it goes through schritte_, which must exist and have its callbacks by
    // then.
    SeiteEinstellen(0);
}

TWizImportData::~TWizImportData() {
    // The preview reads the file and the plan of this wizard, which go before QDialog's destructor
    // hides and deletes the pages; a header view asked then would read them after they are gone. The
    // preview goes first, while both still live (its view then shows nothing).
    delete Vorschau;
}

// Fills the file field too. The change of text makes the buttons be set anew, so a suggested file
// that does not exist leaves the way to the preview closed.
void TWizImportData::SetVorgabe(const QString& dateiName) {
    vorgabe_ = dateiName;
    FileNameEd->setText(dateiName);
}

int TWizImportData::Seite() const {
    return Notebook1->currentIndex();
}

void TWizImportData::SeiteEinstellen(int seite) {
    schritte_->Zeigen(seite);
}

bool TWizImportData::dateiGewaehlt() const {
    const QString name = FileNameEd->text();
    // isFile() also turns down folders. The comparison with kLeer rejects the hint text should it
    // ever stand in the field as real text.
    return !name.isEmpty() && name != kLeer && QFileInfo(name).isFile();
}

void TWizImportData::FileNameEdChange() {
    schritte_->KnoepfeStellen();
}

void TWizImportData::SpeedButton1Click() {
    const QString gewaehlt =
        PromptOpenFileName(this, QStringLiteral("Importdatei wählen"), vorgabe_,
                           QStringLiteral("CSV-Datei (*.csv);;Text-Datei (*.txt);;ASC-Datei (*.asc);;Alle Dateien (*)"));
    // An empty result leaves the name already entered untouched.
    if (!gewaehlt.isEmpty())
        FileNameEd->setText(gewaehlt);
}

void TWizImportData::nextBtnClick() {
    schritte_->Weiter();
}

void TWizImportData::backbtnClick() {
    schritte_->Zurueck();
}

void TWizImportData::DateiLaden(const QString& dateiName) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TCsvFehler fehler;
    geladen_ = tabelle_.DateiLesen(dateiName, &fehler);
    // The model receives pointers to the table and the plan, not copies, so both must stay in
    // place while it is in use. It is set even after a failed read, as tabelle_ has been through a
    // new read by then.
    Vorschau->SetDaten(&tabelle_, &import_.Plan(), mitFeldnamenChk->isChecked());
    QApplication::restoreOverrideCursor();
    if (!geladen_) {
        // An earlier file may have passed the check; without this reset its result would still
        // open the way to the import.
        pruefungOk_ = false;
        StatusLbl->setStyleSheet(QStringLiteral("color: red;"));
        StatusLbl->setText(QStringLiteral("Die Datei kann nicht importiert werden!\n") + fehler.text);
        return;
    }
    spaltenAnpassen();
    StrukturPruefen();
}

void TWizImportData::spaltenAnpassen() {
    // Each column as wide as its widest text among the last 31 rows, within sensible bounds.
    const QFontMetrics fm(DatenGrid->font());
    const int zeilen = Vorschau->rowCount();
    // With 100 rows the measuring starts at row 69 and covers rows 69 to 99; with 10 rows it
    // starts at 0. This bounds the work per column for large files.
    const int ab = qMax(0, zeilen - 31);
    // The floor of 60 keeps the upper limit above the lower limit of 30, which qBound requires. A
    // viewport 700 pixels wide allows 606, one of 100 would give 6 and is raised to 60.
    const int hoechstens = qMax(60, DatenGrid->viewport()->width() - 94);
    for (int c = 0; c < Vorschau->columnCount(); ++c) {
        int breite = fm.horizontalAdvance(Vorschau->headerData(c, Qt::Horizontal).toString());
        for (int r = ab; r < zeilen; ++r)
            breite = qMax(breite, fm.horizontalAdvance(Vorschau->index(r, c).data().toString()));
        DatenGrid->setColumnWidth(c, qBound(30, breite + 12, hoechstens));
    }
}

// Sets pruefungOk_, the status text and the buttons from a new check of the loaded table. Without
// a loaded file it returns at once, so the read error stays on display and pruefungOk_ stays
// false.
void TWizImportData::StrukturPruefen() {
    if (!geladen_)
        return;
    const TImportPruefung p = import_.Pruefen(tabelle_, mitFeldnamenChk->isChecked());
    pruefungOk_ = p.ok();
    if (pruefungOk_) {
        StatusLbl->setStyleSheet(QStringLiteral("color: green;"));
        StatusLbl->setText(QStringLiteral("Die Daten können jetzt importiert werden!"));
    } else {
        StatusLbl->setStyleSheet(QStringLiteral("color: red;"));
        // Only the first error is spelled out, so a failed check must bring at least one entry in
        // its error list.
        QString text = QStringLiteral("Die gewählten Daten passen nicht zur Struktur des Fragebogens!\n") +
                       p.fehler.first().text;
        // The first error is already in the text, so 5 errors read as "(und 4 weitere Fehler)".
        if (p.fehlerZahl > 1)
            text += QStringLiteral(" (und %1 weitere Fehler)").arg(p.fehlerZahl - 1);
        StatusLbl->setText(text);
    }
    if (Seite() == 1)
        schritte_->KnoepfeStellen();
}

void TWizImportData::mitFeldnamenChkClick() {
    // The click turns the first row from names into data or back, which makes the earlier result
    // void; the model is switched and the check repeated.
    Vorschau->SetMitFeldnamen(mitFeldnamenChk->isChecked());
    StrukturPruefen();
}

void TWizImportData::fertigbtnClick() {
    schritte_->Fertig();
}

void TWizImportData::importLaufen() {
    nextBtn->setEnabled(false);
    fertigbtn->setEnabled(false);
    backbtn->setEnabled(false);
    // Lets the last page and the disabled buttons be painted before the import takes over the
    // thread.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    DatenImportieren();
    schritte_->LaufBeendet();
}

void TWizImportData::DatenImportieren() {
    ProgressMemo->clear();
    ProgressMemo->appendPlainText(QStringLiteral("Import beginnt"));
    ProgressMemo->appendPlainText(QString());
    TBalkenFortschritt balken(ProgressBar1);
    TProgress* vorher = CurrentProgress();
    // The bar's adapter is a local object, so the previous progress has to be put back before this
    // method returns. That happens right after the import, ahead of the test of ok, and so covers
    // failure as well.
    SetProgress(&balken);
    TImportBericht bericht;
    QString fehler;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = import_.Importieren(tabelle_, mitFeldnamenChk->isChecked(), &bericht, &fehler);
    QApplication::restoreOverrideCursor();
    SetProgress(vorher);
    ProgressBar1->setValue(0);
    if (!ok) {
        ProgressMemo->appendPlainText(fehler);
        AskUser(fehler, mtError, mbOK);
        return;
    }
    ProgressMemo->appendPlainText(QStringLiteral("Es wurden %1 Datensätze importiert!").arg(bericht.importiert));
    ProgressMemo->appendPlainText(QStringLiteral("Die Befragung hat jetzt %1 Datensätze.").arg(bericht.gesamt));
    ProgressMemo->appendPlainText(QStringLiteral("-----------"));
    ProgressMemo->appendPlainText(QStringLiteral("Import erfolgreich abgeschlossen"));
    // The records are in the survey now and there is nothing left to cancel. After a failure the
    // method returns earlier and leaves this button as it is.
    cancelbtn->setEnabled(false);
}

void TWizImportData::HelpBtnClick() {
    ShowHelpTopic(0);
}
