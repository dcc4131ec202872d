// The converter's wizard.
#include "tools/OVDBKonverter/uconvertwiz.h"

#include "common/base/prompt.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/sanduhr.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Headings by page number, read when a page is shown. A new page needs an entry here, and the "von
// 4" in the page counter has to follow.
const char* const kTitel[] = {"Aufgabe des Assistenten", "Ordner wählen", "Befragungen wählen",
                              "Verlauf der Konvertierung"};
} // namespace

// The list is exchanged between the two reset calls, so an attached view drops its old indexes and
// asks for the new row count.
void TWahlModell::setzen(const QList<TAlteBefragung>& liste) {
    beginResetModel();
    zeilen = liste;
    endResetModel();
}

void TWahlModell::allesGeaendert() {
    // An empty list has no last row: the corner index would be built from row -1, so nothing is
    // emitted.
    if (!zeilen.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Inverts the mark of one row; numbers outside the list are ignored. The signal covers the whole
// row because colours and the bold file name depend on the mark, not just the "x" in column 0.
void TWahlModell::umschalten(int zeile) {
    if (zeile < 0 || zeile >= zeilen.size())
        return;
    zeilen[zeile].gewaehlt = !zeilen[zeile].gewaehlt;
    emit dataChanged(index(zeile, 0), index(zeile, columnCount() - 1));
}

void TWahlModell::alle(bool an) {
    for (TAlteBefragung& b : zeilen)
        b.gewaehlt = an;
    allesGeaendert();
}

// Marks the given row and those after it and clears those before: with 5 rows and zeile = 2, rows
// 0 and 1 are cleared and 2 to 4 marked. Values below 1 leave the marks alone, among them the -1
// that stands for no row clicked since the last search.
void TWahlModell::abHier(int zeile) {
    if (zeile < 1)
        return;
    for (int i = 0; i < zeilen.size(); ++i)
        zeilen[i].gewaehlt = i >= zeile;
    allesGeaendert();
}

void TWahlModell::umkehren() {
    for (TAlteBefragung& b : zeilen)
        b.gewaehlt = !b.gewaehlt;
    allesGeaendert();
}

// False for an empty list too. The form uses it to enable the button that starts the conversion.
bool TWahlModell::einerGewaehlt() const {
    for (const TAlteBefragung& b : zeilen)
        if (b.gewaehlt)
            return true;
    return false;
}

// The table is flat: rows exist only below the invalid root index, and a cell has no children. The
// same holds for the columns.
int TWahlModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(zeilen.size());
}

int TWahlModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant TWahlModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    // The first column has an empty heading, as it only holds the mark.
    if (role == Qt::DisplayRole)
        return QStringList{QString(), QStringLiteral("Datei"), QStringLiteral("Ordner"), QStringLiteral("Ziel")}.value(section);
    if (role == Qt::BackgroundRole)
        return QColor(0xC0, 0xC0, 0xC0);
    return {};
}

// Everything shown is derived from the list entry on each call, so a changed mark needs only a
// dataChanged signal to become visible.
QVariant TWahlModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= zeilen.size())
        return {};
    const TAlteBefragung& b = zeilen.at(index.row());
    const int s = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (s) {
        case 0: return b.gewaehlt ? QStringLiteral("x") : QString();
        case 1: return b.datei;
        case 2: return QDir::toNativeSeparators(b.ordner);
        default: return QDir::toNativeSeparators(b.ziel);
        }
    case Qt::TextAlignmentRole:
        return s == 1 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // The order of the tests matters: the mark column keeps its colour in marked rows as well,
        // then the mark decides, and only unmarked rows get grey file and folder cells. The target
        // column stays with the view's default there.
        if (s == 0)
            return QColor(0xFF, 0xFA, 0xAE);
        if (b.gewaehlt)
            return QColor(0xFF, 0xF1, 0xEC);
        return s <= 2 ? QVariant(QColor(0xEA, 0xEA, 0xEA)) : QVariant();
    case Qt::ForegroundRole:
        if (s > 0 && b.gewaehlt)
            return QColor(Qt::red);
        return s == 1 || s == 2 ? QVariant(QColor(Qt::blue)) : QVariant();
    case Qt::FontRole:
        if (s == 1 && b.gewaehlt) {
            QFont f;
            f.setBold(true);
            return f;
        }
        // An invalid value leaves the view's own font in use.
        return {};
    default: return {};
    }
}

TUConvertWizForm::TUConvertWizForm(const QString& startDatei, const QString& programmOrdner, QWidget* parent)
    : TToolAssistent(QStringLiteral("Datenbank umwandeln"), QStringLiteral("Orvanto Datenwandler"),
                     QStringLiteral("datenbehandlung"), parent),
      konverter_(programmOrdner) {
    // The pages are created in the order of their numbers 0 to 3. The step functions below and
    // ShowPage(3) rely on these numbers, so a page inserted in between shifts all of them.
    QVBoxLayout* p0 = SeiteAnlegen(QStringLiteral("Mit diesem Assistenten wandeln Sie Orvanto Befragungen in das neue "
                                                  "Datenformat um."));
    p0->addSpacing(12);
    p0->addWidget(new QLabel(QStringLiteral("Hinweise: "), this));
    p0->addWidget(new QLabel(QStringLiteral("- die alten Befragungen bleiben erhalten."), this));
    p0->addStretch(1);

    QVBoxLayout* p1 = SeiteAnlegen(QStringLiteral("Wählen Sie einen Ordner mit Orvanto Befragungen."));
    auto* zeile = new QHBoxLayout;
    edtRootDir = new QLineEdit(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("..."));
    zeile->addWidget(edtRootDir, 1);
    zeile->addWidget(SpeedButton1);
    p1->addLayout(zeile);
    SubfolderCbx = new QCheckBox(QStringLiteral("Unterordner einbeziehen"), this);
    p1->addWidget(SubfolderCbx);
    p1->addStretch(1);

    QVBoxLayout* p2 = SeiteAnlegen(QStringLiteral("Hier können Sie festlegen, welche Befragungen in das neue "
                                                  "Datenbankformat übertragen werden sollen."));
    p2->addWidget(new QLabel(QStringLiteral("Wählen / Abwählen : in die Zeile klicken"), this));
    wahl = new TWahlModell(this);
    WahlGrid = new QTableView(this);
    // The view has no selection and no editing of its own; a click is the one way to change a row,
    // through the handler further down.
    WahlGrid->setModel(wahl);
    WahlGrid->setSelectionMode(QAbstractItemView::NoSelection);
    WahlGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    WahlGrid->verticalHeader()->hide();
    WahlGrid->setWordWrap(false);
    // The first three columns have fixed widths and the target folder takes the rest.
    WahlGrid->horizontalHeader()->setStretchLastSection(true);
    WahlGrid->setColumnWidth(0, 20);
    WahlGrid->setColumnWidth(1, 140);
    WahlGrid->setColumnWidth(2, 250);
    p2->addWidget(WahlGrid, 1);
    auto* knoepfe = new QHBoxLayout;
    MarkierenBtn = new QPushButton(QStringLiteral("Alle markieren"), this);
    NotmarkierenBtn = new QPushButton(QStringLiteral("Keine markieren"), this);
    AbHierBtn = new QPushButton(QStringLiteral("Ab hier"), this);
    InversBtn = new QPushButton(QStringLiteral("Umgekehrt"), this);
    for (QPushButton* b : {MarkierenBtn, NotmarkierenBtn, AbHierBtn, InversBtn}) {
        // Push buttons in a dialog are auto-default, so Enter could otherwise trigger one of the
        // marking buttons.
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    knoepfe->addStretch(1);
    p2->addLayout(knoepfe);

    QVBoxLayout* p3 = SeiteAnlegen(QStringLiteral("Berichterstattung über den Ablauf der Konvertierung."));
    mImportLog = new QPlainTextEdit(this);
    mImportLog->setReadOnly(true);
    p3->addWidget(mImportLog, 1);
    FortschrittPnl = new QWidget(this);
    auto* fl = new QVBoxLayout(FortschrittPnl);
    fl->setContentsMargins(0, 0, 0, 0);
    auto* vl = new QHBoxLayout;
    vl->addWidget(new QLabel(QStringLiteral("Verlauf:"), FortschrittPnl));
    ProgressBar1 = new QProgressBar(FortschrittPnl);
    vl->addWidget(ProgressBar1, 1);
    fl->addLayout(vl);
    AktPathLbl = new QLabel(FortschrittPnl);
    AktFileLbl = new QLabel(FortschrittPnl);
    fl->addWidget(AktPathLbl);
    fl->addWidget(AktFileLbl);
    // Stays hidden until konvertieren() shows it for the run.
    FortschrittPnl->hide();
    p3->addWidget(FortschrittPnl);

    fertigbtn->setText(QStringLiteral("Fertig stellen"));
    // Weiter on the folder searches it for old surveys; the choice's Fertig converts the marked
    // ones on the last page, then closes the wizard.
    TAssistentSchritte& s = Schritte();
    // The result says whether the page may be left. Only the folder page has a condition: it
    // searches again with the current text and options, which replaces the list together with
    // marks set before.
    s.verlassen = [this](int seite) {
        if (seite != 1)
            return true;
        Suchen();
        // A folder without old surveys: said so, and the folder page stays for another choice.
        if (wahl->rowCount() > 0)
            return true;
        const QString root = RootOrdner();
        // Three reasons for an empty list, tested in this order: no folder given, a folder that
        // does not exist, and a folder in which no old survey was found.
        AskUser(root.isEmpty()              ? QStringLiteral("Wählen Sie einen Ordner mit Orvanto Befragungen.")
                : !QFileInfo(root).isDir() ? OrdnerFehltText(root)
                                           : KeineBefragungenText(root),
                mtInformation, mbOK);
        return false;
    };
    // Page 3 is not reached by stepping: after page 2 there is no next page, and konvertieren()
    // opens the last one itself. Nor is there a way back from page 3, so -1 is returned for it as
    // for page 0.
    s.naechste = [](int seite) { return seite < 2 ? seite + 1 : -1; };
    s.vorige = [](int seite) { return seite < 3 ? seite - 1 : -1; };
    s.zustand = [](int seite) {
        // One row per page; numbers above 3 use the last row.
        static const TAssistentSchritte::TZustand zustaende[] = {
            {false, true, false}, {true, true, false}, {true, false, true}, {false, false, true}};
        return zustaende[qMin(seite, 3)];
    };
    s.gezeigt = [this](int seite) {
        KopfSetzen(QString::fromUtf8(kTitel[seite]), QStringLiteral("[%1 von 4]").arg(seite + 1));
    };
    s.fertig = [this](int) { konvertieren(); };
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        // The dialog picks a file, not a folder. Its full path goes into the edit field, and
        // RootOrdner() later takes the folder from it.
        const QString datei = PromptOpenFileName(this, QStringLiteral("Ordner mit Orvanto Befragungen wählen"),
                                                 edtRootDir->text(),
                                                 QStringLiteral("alte Orvanto Befraungen (*.dbt *.DBT)"));
        if (datei.isEmpty())
            return;
        edtRootDir->setText(QDir::toNativeSeparators(datei));
        Suchen();
    });
    // Searches again at once, as the list depends on this option; without a folder there is
    // nothing to search yet.
    connect(SubfolderCbx, &QCheckBox::clicked, this, [this] {
        if (!edtRootDir->text().isEmpty())
            Suchen();
    });
    connect(WahlGrid, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // Remembered as the starting row for "Ab hier". The click also toggles this row, but
        // abHier() sets it to marked again.
        aktuelleZeile_ = i.row();
        wahl->umschalten(i.row());
        markenGeaendert();
    });
    connect(MarkierenBtn, &QPushButton::clicked, this, [this] {
        wahl->alle(true);
        markenGeaendert();
    });
    connect(NotmarkierenBtn, &QPushButton::clicked, this, [this] {
        wahl->alle(false);
        markenGeaendert();
    });
    connect(AbHierBtn, &QPushButton::clicked, this, [this] {
        wahl->abHier(aktuelleZeile_);
        markenGeaendert();
    });
    connect(InversBtn, &QPushButton::clicked, this, [this] {
        wahl->umkehren();
        markenGeaendert();
    });
    // Both callbacks write to controls of this form and are called while RunConversion() is at
    // work.
    konverter_.beiLogzeile = [this](const QString& z) { mImportLog->appendPlainText(z); };
    konverter_.beiBefragung = [this](const QString& ordner, const QString& datei) {
        AktPathLbl->setText(QStringLiteral("Pfad: ") + QDir::toNativeSeparators(ordner));
        AktFileLbl->setText(QStringLiteral("Datei: ") + datei);
        // Counts one step per reported survey; konvertieren() sets the range to the number of
        // marked ones before the run.
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        // The conversion runs in the GUI thread, so labels and progress bar are repainted only if
        // events are handled here. User input is held back so that no click reaches the form in
        // the middle of a run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Deliberate: a folder given as the argument is the folder searched, not the folder above it
    // (the folder of a file, a survey's, is taken as before).
    if (!startDatei.isEmpty()) {
        const QFileInfo start(startDatei);
        // A file "D:/alt/umfrage.dbt" gives "D:/alt", a folder gives itself. The separator added
        // below makes RootOrdner() read the text as a folder even when the name contains a dot.
        const QString ordner = start.isDir() ? start.absoluteFilePath() : start.absolutePath();
        edtRootDir->setText(QDir::toNativeSeparators(QDir::cleanPath(ordner)) + QDir::separator());
    }
    resize(820, 520);
    // Comes last, when all controls and step functions are in place.
    ShowPage(0);
}

int TUConvertWizForm::Seite() const {
    return Notebook1->currentIndex();
}

// Turns the typed text into a folder path that ends in "/", or into an empty string when nothing
// was typed. It does not check that the folder exists; the page's message does that.
QString TUConvertWizForm::RootOrdner() const {
    const QString text = QDir::fromNativeSeparators(edtRootDir->text().trimmed());
    if (text.isEmpty())
        return {};
    // A folder (also one that is not there, written with its separator or without an extension),
    // else the folder of the file named.
    const QFileInfo fi(text);
    // "D:/alt" that does not exist counts as a folder, so the message can name it.
    // "D:/alt/umfrage.dbt" gives "D:/alt/", whether the file exists or not, and so does an
    // existing file without an extension. A missing folder with a dot in its name needs the
    // closing separator to be taken as one.
    const bool ordnerText = fi.isDir() || text.endsWith(QLatin1Char('/')) || (!fi.exists() && fi.suffix().isEmpty());
    const QString ordner = ordnerText ? text : fi.absolutePath();
    return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}

void TUConvertWizForm::Suchen() {
    const QString root = RootOrdner();
    // Without a folder the list is emptied and no search is made, so results of an earlier folder
    // do not stay.
    wahl->setzen(root.isEmpty() ? QList<TAlteBefragung>() : TKonverter::FindSurveys(root, SubfolderCbx->isChecked()));
    // The remembered row belonged to the old list.
    aktuelleZeile_ = -1;
}

void TUConvertWizForm::ShowPage(int seite) {
    Schritte().Zeigen(seite);
}

// To be called after each change of marks by the user, as the model does not do it: without a
// marked survey there is nothing to convert.
void TUConvertWizForm::markenGeaendert() {
    fertigbtn->setEnabled(wahl->einerGewaehlt());
}

void TUConvertWizForm::konvertieren() {
    // The number of marked surveys becomes the length of the progress bar; 3 marked ones give the
    // range 0 to 3.
    int gewaehlt = 0;
    for (const TAlteBefragung& b : wahl->zeilen)
        gewaehlt += b.gewaehlt ? 1 : 0;
    ProgressBar1->setRange(0, gewaehlt);
    ProgressBar1->setValue(0);
    FortschrittPnl->show();
    ShowPage(3);
    fertigbtn->setText(QStringLiteral("Beenden"));
    // Disabled after the page change, so that button states set while page 3 is shown cannot undo
    // it. Neither button should be usable during the run.
    fertigbtn->setEnabled(false);
    cancelbtn->setEnabled(false);
    RunConversion();
    // RunConversion() returns only when the work is done, so the wizard leaves the running state
    // here and not earlier.
    Schritte().LaufBeendet(QStringLiteral("Beenden"));
}

void TUConvertWizForm::RunConversion() {
    // Log lines are appended during the run, so the field has to be empty at its start.
    mImportLog->clear();
    Sanduhr sanduhr;
    // The converter gets the complete list, unmarked surveys included, each with its mark. The
    // folder is read from the edit field once more.
    konverter_.RunConversion(RootOrdner(), wahl->zeilen);
    FortschrittPnl->hide();
}
