// New-survey wizard.
#include "main/hub/neudlg2.h"
#include "common/controls/assistentrahmen.h"
#include "platform/file/gruppenordner.h"

#include "common/base/prompt.h"
#include "common/base/trash.h"
#include "common/controls/colorscheme.h"
#include "common/dspfenster/dsptexte.h"
#include "main/hub/hubstil.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Builds a five-page wizard that turns a location, a survey name and a folder name into a new
// survey folder. The Seiten table holds heading and buttons for each page, while schritte_ does
// the stepping and calls back for the check on leaving the place page and for the creation. pfad_
// is the location in force; SetPfad and OrtUebernehmen keep the path field, the folder tree and
// the survey list in step with it. The target path is not stored but worked out from pfad_ and the
// edit fields whenever it is asked for.
struct Seite {
    const char* kopf;
    bool zurueck, weiter, fertig;
};
// The row index is the page number, so the rows must stand in the order in which the constructor
// adds the pages to Notebook1. The last row has no way back, so a finished run cannot be
// re-entered by stepping back.
const Seite Seiten[] = {
    {"Eine neue Befragung anlegen - Hinweis", false, true, false},
    {"Speicherort wählen", true, true, false},
    {"Namen festlegen", true, true, false},
    {"Ordner für diese Befragung festlegen", true, false, true},
    {"Abschluss", false, false, true},
};
// Has to equal the number of rows in Seiten: SeiteEinstellen uses it as the bound for the lookup
// and as the total in "[2 von 5]".
constexpr int SeitenZahl = 5;

QLabel* text(QWidget* parent, const QStringList& zeilen) {
    auto* l = new QLabel(zeilen.join(QLatin1Char('\n')), parent);
    l->setWordWrap(true);
    return l;
}

// Avoids a doubled separator: "/" stays "/", while "/data" becomes "/data/".
QString mitSchraegstrich(const QString& ordner) {
    return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}

} // namespace

TNeuDlgB::TNeuDlgB(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Fragebogen neu anlegen"));
    QVBoxLayout* layout = AssistentRahmen(this, Bild, HeaderLbl, SeitenLbl);
    if (Bild->pixmap().isNull()) {
        Bild->setText(QStringLiteral("Neue\nBefragung"));
        Bild->setAlignment(Qt::AlignCenter);
        Bild->setFixedWidth(130);
        QFont f = Bild->font();
        f.setPointSizeF(f.pointSizeF() * 1.5);
        f.setBold(true);
        Bild->setFont(f);
        Hintergrund(Bild, ColorScheme[csWizardSide]);
    }
    QFont kopf = HeaderLbl->font();
    kopf.setBold(true);
    kopf.setPointSizeF(kopf.pointSizeF() * 1.2);
    HeaderLbl->setFont(kopf);

    Notebook1 = new QStackedWidget(this);

    auto* p0 = new QWidget;
    auto* l0 = new QVBoxLayout(p0);
    auto* titel = new QLabel(QStringLiteral("Eine neue Befragung anlegen"), p0);
    titel->setFont(kopf);
    l0->addWidget(titel);
    l0->addWidget(text(p0, {QStringLiteral("Jede Orvanto-Befragung sollte in einem eigenen Ordner angelegt werden, "),
                            QStringLiteral("dieser Assistent hilft Ihnen beim Anlegen einer neuen Befragung."), QString(),
                            QStringLiteral("In den folgenden 3 Schritten werden Sie:"),
                            QStringLiteral("- den allgemeinen Speicherort für Befragungen wählen"),
                            QStringLiteral("- einen Namen für die neue Befragung festlegen"),
                            QStringLiteral("- einen Ordner für die neue Befragung anlegen")}));
    l0->addStretch();
    Notebook1->addWidget(p0);

    auto* p1 = new QWidget;
    auto* l1 = new QVBoxLayout(p1);
    l1->addWidget(text(p1, {QStringLiteral("Wählen Sie hier den Ort, an dem Sie Ihre Befragungen speichern."),
                            QStringLiteral("Es muss nur ein vorhandener Ordner ausgewählt werden!")}));
    auto* pfadZeile = new QHBoxLayout;
    PfadEd = new QLineEdit(p1);
    SpeedButton1 = new QToolButton(p1);
    SpeedButton1->setText(QStringLiteral("..."));
    pfadZeile->addWidget(PfadEd, 1);
    pfadZeile->addWidget(SpeedButton1);
    l1->addLayout(pfadZeile);
    auto* listen = new QHBoxLayout;
    DirectoryListBox1 = new QTreeView(p1);
    ordner_ = new QFileSystemModel(this);
    ordner_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    ordner_->setRootPath(QDir::rootPath());
    DirectoryListBox1->setModel(ordner_);
    for (int c = 1; c < ordner_->columnCount(); ++c)
        DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->header()->hide();
    listen->addWidget(DirectoryListBox1, 3);
    auto* befr = new QVBoxLayout;
    befr->addWidget(new QLabel(QStringLiteral("Befragungen"), p1));
    FileListBox1 = new QListWidget(p1);
    befr->addWidget(FileListBox1, 1);
    listen->addLayout(befr, 2);
    l1->addLayout(listen, 1);
    Notebook1->addWidget(p1);

    auto* p2 = new QWidget;
    auto* l2 = new QVBoxLayout(p2);
    l2->addWidget(text(p2, {QStringLiteral("Geben Sie hier einen Namen für die Befragung ein."),
                            QStringLiteral("Der Name sollte maximal 32 Zeichen lang sein und"),
                            QStringLiteral("keine Leerzeichen, Umlaute oder Sonderzeichen enthalten (erlaubt  - _ ).")}));
    auto* nameBox = new QGroupBox(QStringLiteral("Name der Befragung"), p2);
    auto* nl = new QVBoxLayout(nameBox);
    NameEd = new QLineEdit(QStringLiteral("Befragung1"), nameBox);
    NameEd->setMaxLength(32);
    // The validator refuses a character as it is typed, so "Umfrage 1" ends up as "Umfrage1". The
    // name goes unchanged into the file name and, as a proposal, into the folder name, so both
    // rely on this character set.
    NameEd->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_-]*")), NameEd));
    nl->addWidget(NameEd);
    l2->addWidget(nameBox);
    l2->addStretch();
    Notebook1->addWidget(p2);

    auto* p3 = new QWidget;
    auto* l3 = new QVBoxLayout(p3);
    l3->addWidget(text(p3, {QStringLiteral("Orvanto erstellt bei Anlegen einer neuen Befragung einen neuen Ordner."),
                            QStringLiteral("Hier können Sie den Namen des Ordners übernehmen oder verändern.")}));
    OrdnerEd = new QLineEdit(p3);
    // Subfolders are separated by "/" (a "\" is taken as one); no "." can lead out of the place.
    OrdnerEd->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_/\\\\-]*")), OrdnerEd));
    l3->addWidget(OrdnerEd);
    OrdnerLbl = new QLabel(p3);
    OrdnerLbl->setWordWrap(true);
    l3->addWidget(OrdnerLbl);
    FileListBox2 = new QListWidget(p3);
    l3->addWidget(FileListBox2, 1);
    l3->addStretch();
    Notebook1->addWidget(p3);

    auto* p4 = new QWidget;
    auto* l4 = new QVBoxLayout(p4);
    l4->addWidget(text(p4, {QStringLiteral("Orvanto legt den neuen Ordner mit Befragungsdateien an.")}));
    Memo1 = new QPlainTextEdit(p4);
    Memo1->setReadOnly(true);
    l4->addWidget(Memo1, 1);
    Notebook1->addWidget(p4);
    layout->addWidget(Notebook1, 1);

    auto* bar = new QHBoxLayout;
    TKnopfTexte texte;
    texte.hilfeAutoDefault = true;
    const TKnopfleiste k = AssistentKnopfleiste(this, bar, texte);
    HilfeBtn = k.hilfe;
    backbtn = k.zurueck;
    nextBtn = k.weiter;
    fertigbtn = k.fertig;
    cancelbtn = k.abbrechen;
    layout->addLayout(bar);
    schritte_ = std::make_unique<TAssistentSchritte>(Notebook1, k);
    // Leaving the place page needs a folder that exists; the pages' buttons come from their table.
    schritte_->verlassen = [this](int seite) { return seite != 1 || OrtPruefen(); };
    schritte_->zustand = [](int seite) {
        const Seite& s = Seiten[seite];
        return TAssistentSchritte::TZustand{s.zurueck, s.weiter, s.fertig};
    };
    // Fertig on the folder page creates the folder; then it reads "Beenden" and closes.
    schritte_->fertig = [this](int) { ordnerAnlegen(); };
    resize(760, 480);

    connect(nextBtn, &QPushButton::clicked, this, &TNeuDlgB::nextBtnClick);
    connect(backbtn, &QPushButton::clicked, this, &TNeuDlgB::backbtnClick);
    connect(fertigbtn, &QPushButton::clicked, this, &TNeuDlgB::fertigbtnClick);
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HilfeBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(0); });
    // F1 opens the page about the wizard (its button the contents).
    HilfeThemaSetzen(this, 9501);
    connect(SpeedButton1, &QToolButton::clicked, this, &TNeuDlgB::SpeedButton1Click);
    // Connected after the pages were added, so adding them does not run seiteGewechselt; the first
    // page is therefore set up by the direct call at the end of the constructor.
    connect(Notebook1, &QStackedWidget::currentChanged, this, &TNeuDlgB::seiteGewechselt);
    // A typed folder points the tree at it; whatever points the tree at a folder (typing, a click,
    // the keys) makes that folder the location.
    connect(PfadEd, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Half-typed paths are passed over until they name a real folder. Relative text is ignored
        // too, because it would be looked up from the program's working folder.
        if (QDir::isAbsolutePath(t) && QFileInfo(t).isDir())
            DirectoryListBox1->setCurrentIndex(ordner_->index(QDir::cleanPath(t)));
    });
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid())
                    OrtUebernehmen(ordner_->filePath(i));
            });
    connect(OrdnerEd, &QLineEdit::textChanged, this, &TNeuDlgB::OrdnerAnzeigen);
    SeiteEinstellen(0);
}

QStringList TNeuDlgB::befragungen(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.qdf")}, QDir::Files, QDir::Name);
}

// pfad_ and the field are set before the tree moves: setCurrentIndex triggers currentChanged,
// which calls OrtUebernehmen, and that returns at once because the folder already equals pfad_.
// With the order reversed it would call SetPfad a second time. Setting PfadEd here does not start
// its handler, which listens to textEdited and so only to the user's typing.
void TNeuDlgB::SetPfad(const QString& folder) {
    pfad_ = QDir::cleanPath(folder);
    PfadEd->setText(pfad_);
    const QModelIndex i = ordner_->index(pfad_);
    if (i.isValid()) {
        DirectoryListBox1->setCurrentIndex(i);
        DirectoryListBox1->scrollTo(i);
    }
    FileListBox1->clear();
    FileListBox1->addItems(befragungen(pfad_));
    DirectoryListBox1->setMinimumWidth(300);
}

// With pfad_ "/data", typing "/data/umfragen/" moves the tree to "/data/umfragen"; the cleaned
// text matches, so pfad_ and the survey list change and the field keeps its last "/". A click on
// another folder fails that match and goes through SetPfad, which rewrites the field.
void TNeuDlgB::OrtUebernehmen(const QString& folder) {
    const QString ort = QDir::cleanPath(folder);
    if (ort == pfad_)
        return;
    // While the folder is being typed, the field keeps what was typed (a trailing "/" included).
    if (QDir::cleanPath(PfadEd->text()) == ort) {
        pfad_ = ort;
        DirectoryListBox1->scrollTo(DirectoryListBox1->currentIndex());
        FileListBox1->clear();
        FileListBox1->addItems(befragungen(pfad_));
    } else {
        SetPfad(ort);
    }
}

void TNeuDlgB::SetPfadAusDatei(const QString& fileName) {
    SetPfad(QFileInfo(fileName).absolutePath());
}

// Joins location and subfolder and cleans the result: "/data" with "2024\Test" gives
// "/data/2024/Test", and a leading "/" in the field still lands below the location. An empty field
// yields the location itself.
QString TNeuDlgB::ZielOrdner() const {
    QString unter = OrdnerEd->text();
    unter.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(mitSchraegstrich(pfad_) + unter);
}

// Location "/data" with folder and name "Test" gives "/data/Test/Test.qdf". The result follows the
// fields as they stand at the time of the call.
QString TNeuDlgB::GetFragebogenDateiName() const {
    return mitSchraegstrich(ZielOrdner()) + NameEd->text() + QStringLiteral(".qdf");
}

// Only dresses the page already shown; changing pages is left to schritte_. The bounds check comes
// before the table lookup because currentChanged can carry -1 for a stack with no page.
void TNeuDlgB::SeiteEinstellen(int page) {
    if (page < 0 || page >= SeitenZahl)
        return;
    const Seite& s = Seiten[page];
    schritte_->KnoepfeStellen();
    SeitenLbl->setText(QStringLiteral("[%1 von %2]").arg(page + 1).arg(SeitenZahl));
    HeaderLbl->setText(QString::fromUtf8(s.kopf));
}

void TNeuDlgB::seiteGewechselt(int page) {
    if (page == 3) {
        // Entering the folder page proposes the survey name anew, replacing a folder typed on an
        // earlier visit.
        OrdnerEd->setText(NameEd->text());
        // setText sends textChanged only when the text differs. If just the location changed since
        // the last visit, the target label and the list would stay stale without this call.
        OrdnerAnzeigen();
    }
    SeiteEinstellen(page);
}

void TNeuDlgB::nextBtnClick() {
    schritte_->Weiter();
}

bool TNeuDlgB::OrtPruefen() {
    const QString getippt = PfadEd->text().trimmed();
    // The text is compared in cleaned form, so "/data/" passes for "/data". The test for an empty
    // pfad_ keeps an empty field from matching a location that was never set.
    if (QDir::cleanPath(getippt) == pfad_ && !pfad_.isEmpty())
        return true;
    if (!getippt.isEmpty() && QDir::isAbsolutePath(getippt) && QFileInfo(getippt).isDir()) {
        SetPfad(getippt);
        return true;
    }
    // The survey is never made somewhere other than the field says.
    AskUser(QStringLiteral("Der Ordner %1 ist nicht vorhanden.\r\nBitte wählen Sie einen vorhandenen Ordner.")
                .arg(QDir::toNativeSeparators(getippt)),
            mtError, mbOK);
    PfadEd->setFocus();
    return false;
}

void TNeuDlgB::backbtnClick() {
    schritte_->Zurueck();
}

void TNeuDlgB::SpeedButton1Click() {
    const QString datei = PromptOpenFileName(this, QStringLiteral("Ordner wählen"), pfad_,
                                             QStringLiteral("Orvanto Befragungen (*.qdf);;alle Dateien (*)"));
    // The dialog picks a file, and the folder holding it becomes the location. Cancelling returns
    // an empty name and changes nothing.
    if (!datei.isEmpty())
        SetPfadAusDatei(datei);
}

// Runs on each text change of OrdnerEd and on entering the folder page. The target need not exist
// yet, hence the isDir check before listing; a visible list tells the user that the folder already
// holds surveys.
void TNeuDlgB::OrdnerAnzeigen() {
    const QString ziel = ZielOrdner();
    OrdnerLbl->setText(QDir::toNativeSeparators(ziel));
    FileListBox2->clear();
    if (QFileInfo(ziel).isDir())
        FileListBox2->addItems(befragungen(ziel));
    FileListBox2->setVisible(FileListBox2->count() > 0);
}

void TNeuDlgB::fertigbtnClick() {
    schritte_->Fertig();
}

void TNeuDlgB::ordnerAnlegen() {
    // Starts as a success and is taken back by whichever step fails or is refused; the creation
    // and the final message depend on it.
    erfolg_ = true;
    schritte_->LaufBeendet(QStringLiteral("Beenden"));
    const QString ziel = ZielOrdner();
    OrdnerAnlegen(ziel);
    Memo1->clear();
    // The outcome is read from the disk after the attempt, so a folder that was there before
    // counts as made as well.
    if (QFileInfo(ziel).isDir()) {
        const QString name = NameEd->text();
        const QString datei = GetFragebogenDateiName();
        if (QFileInfo::exists(datei)) {
            if (AskUser(QStringLiteral("Die Befragung %1 ist bereits vorhanden\r\n\r\nLöschen?").arg(name), mtWarning,
                        mbYesNo) != mrYes) {
                erfolg_ = false;
            } else {
                // The old survey goes to the desktop trash, whole, so it can be restored.
                if (vorDemErsetzen)
                    vorDemErsetzen(datei);
                QString fehler;
                // Runs after the callback above, so that the caller can close the survey before
                // its files are moved. If the move fails, erfolg_ turns false and nothing is
                // created over the old survey.
                if (!MoveSurveyToTrash(ziel, name, &fehler)) {
                    AskUser(fehler, mtError, mbOK);
                    erfolg_ = false;
                }
            }
        }
        QString fehler;
        // The order of the tests matters: nothing is created after a refusal or a failed move, and
        // an unset callback is not called. Without a callback the existing folder alone counts as
        // success.
        if (erfolg_ && befragungAnlegen && !befragungAnlegen(datei, &fehler)) {
            erfolg_ = false;
            if (!fehler.isEmpty())
                Memo1->appendPlainText(fehler);
        }
        if (erfolg_) {
            Memo1->appendPlainText(QStringLiteral("Erfolg: Der gewünschte Ordner wurde angelegt!"));
            Memo1->appendPlainText(QStringLiteral("Die neue Befragung liegt dort bereit."));
        } else {
            Memo1->appendPlainText(QStringLiteral("Abbruch: die neue Befragung wurde nicht angelegt!"));
        }
    } else {
        Memo1->appendPlainText(QStringLiteral("Fehler: Der Ordner %1 konnte nicht angelegt werden!")
                                   .arg(QDir::toNativeSeparators(mitSchraegstrich(ziel))));
        Memo1->appendPlainText(QStringLiteral("Vielleicht hatten Sie nicht die erforderlichen Rechte"));
        Memo1->appendPlainText(QStringLiteral("oder Sie haben versucht einen Ordner auf einem Medium anzulegen, das nicht "
                                              "beschrieben werden kann (z.B. CD oder DVD)."));
        erfolg_ = false;
    }
    schritte_->Zeigen(4);
}
