// The coupling page's means, names and list files; copying result tables; resetting class bounds;
// feature A's items in reversed order as own groups; stepping through the features.
#include "main/eval/window/auswertform.h"

#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/surveydb/tableform.h"
#include "main/eval/core/auswertroutinen.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/core/gruppen.h"
#include "main/eval/core/koppeldatei.h"
#include "main/eval/core/tabellen.h"
#include "platform/ui/modalresponder.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace {

// Adds the coupling page's buttons, menus and checkbox, and holds the actions behind them.
// Coupling names go from the grid, or from a text with one name per line, into the question whose
// number is in column 0, while the coupling list is saved to and loaded from a file. The reversal
// box writes feature A's items into the group grid and then uses the same path as a click on the
// grouping checkbox. Stepping moves the row of the question list and lets MerkmalAusListe do the
// rest.
QPushButton* LeistenKnopf(QWidget* neben, const QString& text, const QString& hinweis) {
    auto* b = new QPushButton(text, neben->parentWidget());
    b->setToolTip(hinweis);
    // Keeps the Enter key from pressing this button when the window is a dialog.
    b->setAutoDefault(false);
    // In a parent without a box layout the button still exists as a child, but nothing positions
    // it.
    if (auto* l = qobject_cast<QBoxLayout*>(neben->parentWidget()->layout()))
        l->insertWidget(l->indexOf(neben) + 1, b);
    return b;
}

} // namespace

// Needs the page's existing buttons, grids and panels, as it places the new controls beside or
// inside them. It is meant for one call per window: a second one would add another set of buttons
// and connections.
void TAuswertform::kopplungSeiteErgaenzen() {
    // the coupling list as a file
    KoppelOpenBtn = LeistenKnopf(PolProfBtn, QStringLiteral("Öffnen"), QStringLiteral("Kopplungen einlesen"));
    // Each new button goes directly behind its neighbour, so the later one comes first:
    // PolProfBtn, then "Speichern", then "Öffnen".
    KoppelSaveBtn = LeistenKnopf(PolProfBtn, QStringLiteral("Speichern"), QStringLiteral("Kopplungen speichern"));
    connect(KoppelSaveBtn, &QPushButton::clicked, this, &TAuswertform::KoppelSaveBtnClick);
    connect(KoppelOpenBtn, &QPushButton::clicked, this, &TAuswertform::KoppelOpenBtnClick);
    // the coupling names edited in place
    KoppelDaten->SetEditableColumns({1});
    KoppelDatenGrid->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed);
    // A single click on a name opens the editor at once; row 0 is the heading and stays out.
    connect(KoppelDatenGrid, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 1 && i.row() >= 1)
            KoppelDatenGrid->edit(i);
    });
    // An edited name goes straight to its question, found by the number in column 0, so no
    // separate step is needed to apply it.
    connect(KoppelDaten, &TGridModel::CellEdited, this, [this](int col, int row) {
        if (col != 1)
            return;
        if (TFrage* f = frage(KoppelDaten->Cell(0, row).toInt()))
            f->KoppelText = KoppelDaten->Cell(1, row);
    });
    // copying the result tables
    CopyKreuztabelleBtn = LeistenKnopf(KreuzBtn, QStringLiteral("Kopieren"), QStringLiteral("Tabelle in die Zwischenablage"));
    // The lambda captures the window, not the model, so Kreuz is looked up at the moment of the
    // click.
    connect(CopyKreuztabelleBtn, &QPushButton::clicked, this, [this] { TabelleKopieren(Kreuz); });
    // Both features get the same controls. The lambdas capture merkmal by value because the loop
    // variable is gone by the time of a click.
    for (int merkmal : {1, 2}) {
        QTableView* tab = merkmal == 1 ? AustabelleA : AustabelleB;
        auto* b = new QPushButton(QStringLiteral("Kopieren"), tab->parentWidget());
        b->setToolTip(QStringLiteral("Tabelle in die Zwischenablage"));
        b->setAutoDefault(false);
        if (auto* l = qobject_cast<QBoxLayout*>(tab->parentWidget()->layout()))
            l->addWidget(b, 0, Qt::AlignLeft);
        connect(b, &QPushButton::clicked, this, [this, merkmal] { TabelleKopieren(merkmal == 1 ? TabelleA : TabelleB); });
        (merkmal == 1 ? CopyTblABtn : CopyTblBBtn) = b;
        // the class bounds back to the labels' numbers
        QFrame* klassen = merkmal == 1 ? KlassenAPnl : KlassenBPnl;
        auto* zurueck = new QPushButton(QStringLiteral("Zurücksetzen"), klassen);
        zurueck->setToolTip(QStringLiteral("Klassengrenzen aus den Bezeichnungen übernehmen"));
        zurueck->setAutoDefault(false);
        if (auto* l = qobject_cast<QBoxLayout*>(klassen->layout()))
            l->addWidget(zurueck, 0, Qt::AlignLeft);
        connect(zurueck, &QPushButton::clicked, this, [this, merkmal] { KlassengrenzenZuruecksetzen(merkmal); });
        // stepping through the features from the table's panel
        auto* menue = new QMenu(this);
        // The step is +1 or -1 in the question list; MerkmalSchritt deals with the ends of the
        // list.
        QAction* naechstes =
            menue->addAction(QStringLiteral("Nächstes Merkmal"), this, [this, merkmal] { MerkmalSchritt(merkmal, 1); });
        QAction* voriges =
            menue->addAction(QStringLiteral("Vorangehendes Merkmal"), this, [this, merkmal] { MerkmalSchritt(merkmal, -1); });
        if (merkmal == 1) {
            WaehlPopupA = menue;
            NextMM = naechstes;
            PrevMM = voriges;
            ChooseMM = menue->addAction(QStringLiteral("Merkmal wählen"), this, &TAuswertform::ChooseMMClick);
            ChooseMM2 = menue->addAction(QStringLiteral("Merkmal 2 wählen"), this, &TAuswertform::ChooseMM2Click);
        } else {
            WaehlPopUpB = menue;
        }
        QLabel* kopf = merkmal == 1 ? mmATextPnl : mmBTextPnl;
        if (kopf) {
            // Under this policy Qt emits the request signal instead of showing a menu itself. The
            // position comes in the label's coordinates and must be mapped to the screen for
            // popup.
            kopf->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(kopf, &QWidget::customContextMenuRequested, this,
                    [menue, kopf](const QPoint& p) { menue->popup(kopf->mapToGlobal(p)); });
        }
    }
    // feature A's items in reversed order as own groups
    reversecbxA = new QCheckBox(QStringLiteral("Reihenfolge revers"), GruppenAPnl);
    if (auto* l = qobject_cast<QBoxLayout*>(GruppenAPnl->layout()))
        l->addWidget(reversecbxA, 0, Qt::AlignLeft);
    // Connected to clicked, not toggled, so setting the box from code does not rewrite the groups.
    connect(reversecbxA, &QCheckBox::clicked, this, &TAuswertform::reversecbxAClick);
}

// ------------------------------------------------------------------------------ couplings

void TAuswertform::KoppelMittelwerte(const QString& liste) {
    // Table rows and coupling rows are matched by position, so their counts must agree: 8 coupling
    // rows need 9 table rows including the heading.
    if (prozent_ || liste.trimmed().isEmpty() || gruppenKopplung_ || !koppelZeilen_ ||
        koppelZeilen_->size() != KoppelDaten->RowCount() - 1)
        return;
    // The old column count is the index of the new column: with 4 columns, 0 to 3, the means go
    // into column 4.
    const int spalte = KoppelDaten->ColCount();
    KoppelDaten->SetColCount(spalte + 1);
    KoppelDaten->SetCell(spalte, 0, QStringLiteral("Mittelwert"));
    for (int r = 1; r < KoppelDaten->RowCount(); ++r) {
        const TKoppelZeile& z = koppelZeilen_->at(r - 1);
        const TFrage* f = frage(z.frageNr);
        // The values the table's headings show: a scale from its minimum, else the item numbers.
        const int erster = f && f->Typ == QLatin1Char('s') && TableForm ? TableForm->LiesSkalenMinimum(z.frageNr) : 1;
        // Counters beyond the question's items are left out of the mean. Without a question all
        // counters are used.
        const int n = f ? std::min<int>(f->items, int(z.zaehler.size())) : int(z.zaehler.size());
        KoppelDaten->SetCell(spalte, r, KoppelMittelwert(z.zaehler.mid(0, n), erster));
    }
}

// An empty text leaves the names as they are. A text with fewer lines than the table has rows
// clears the remaining names, in the grid and in the questions.
void TAuswertform::KoppelNamenSetzen(const QString& text) {
    if (text.isEmpty())
        return;
    // The pair \r\n comes first in the pattern so that it counts as one break; "A\r\nB" gives two
    // names with no empty one between them.
    const QStringList namen = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (int r = 1; r < KoppelDaten->RowCount(); ++r) {
        const QString name = namen.value(r - 1);
        KoppelDaten->SetCell(1, r, name);
        if (TFrage* f = frage(KoppelDaten->Cell(0, r).toInt()))
            f->KoppelText = name;
    }
}

// Ends with a slash so that a file name can be appended directly; without a question file it is
// empty and the suggestion is a bare name.
QString TAuswertform::koppelOrdner() const {
    const QString fragen = TableForm ? TableForm->GetFrageDateiName() : QString();
    return fragen.isEmpty() ? QString() : QFileInfo(fragen).absolutePath() + QLatin1Char('/');
}

void TAuswertform::KoppelSaveBtnClick() {
    const QString name = TableForm ? QFileInfo(TableForm->GetFrageDateiName()).completeBaseName() : QString();
    QString datei = PromptSaveFileName(this, QStringLiteral("Kopplungen speichern"),
                                       koppelOrdner() + name + QStringLiteral(".kpl"),
                                       QStringLiteral("Kopplungen (*.kpl)"));
    if (datei.isEmpty())
        return;
    // Only a name without a suffix is extended: "liste" becomes "liste.kpl", while "liste.txt"
    // stays as entered.
    if (QFileInfo(datei).suffix().isEmpty())
        datei += QStringLiteral(".kpl");
    KoppelSpeichern(datei);
}

// Reports a failure to the user itself and returns false, which is why the button's handler
// ignores the result.
bool TAuswertform::KoppelSpeichern(const QString& datei) {
    const QList<QStringList> zeilen = KoppelListeModell->Rows();
    QString fehler;
    if (!WriteTextLines(datei, KoppelDateiZeilen(zeilen), {}, &fehler)) {
        AskUser(QStringLiteral("Die Kopplungen konnten nicht gespeichert werden.\r\n") + fehler, mtError, mbOK);
        return false;
    }
    return true;
}

void TAuswertform::KoppelOpenBtnClick() {
    const QString datei = PromptOpenFileName(this, QStringLiteral("Kopplungen einlesen"), koppelOrdner(),
                                             QStringLiteral("Kopplungen (*.kpl)"));
    if (!datei.isEmpty())
        KoppelLaden(datei);
}

bool TAuswertform::KoppelLaden(const QString& datei) {
    QStringList text;
    QString fehler;
    QList<QStringList> zeilen;
    // Reading and parsing both finish before the grid is touched, so a failure leaves the current
    // list as it was. The parser runs only if the file could be read, and the message shows the
    // error of the step that failed.
    if (!ReadTextLines(datei, text, &fehler) || !KoppelDateiLesen(text, frageAnzahl(), zeilen, &fehler)) {
        AskUser(QStringLiteral("Die Kopplungen konnten nicht eingelesen werden.\r\n") + fehler, mtError, mbOK);
        return false;
    }
    // Emptied and set up again first, so nothing of the previous list remains. Column 0 is not
    // written below and keeps what KoppelGridInit put there.
    KoppelListeModell->SetRows({});
    KoppelGridInit();
    for (int r = 1; r <= 10; ++r) {
        // Entry 0 of the parsed list is passed over, so list and grid use the same row numbers. A
        // missing entry yields empty cells, and entries after row 10 are not taken over.
        const QStringList z = zeilen.value(r);
        for (int c = 1; c < 5; ++c)
            KoppelListeModell->SetCell(c, r, z.value(c));
        // Replaces the raw text just copied into column 3: " x " becomes "X", and anything else
        // becomes empty.
        const bool gruppiert = z.value(3).trimmed().compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
        KoppelListeModell->SetCell(3, r, gruppiert ? QStringLiteral("X") : QString());
    }
    return true;
}

// ------------------------------------------------------------------------------ tables

QString TAuswertform::TabelleKopieren(const TGridModel* grid) {
    const QString text = TabellenText(grid->Rows());
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setText(text);
    return text;
}

void TAuswertform::KlassengrenzenZuruecksetzen(int merkmal) {
    TGridModel* g = klassenModell(merkmal);
    for (int r = 1; r < g->RowCount(); ++r)
        g->SetCell(2, r, QLocale().toString(ZahlAmEnde(g->Cell(1, r)), 'g', QLocale::FloatingPointShortest));
    ZaehlungVerwerfen(false);
}

// Checking the box replaces all rows of grid A with one group per item, last item first;
// unchecking empties them. In both cases groups the user had entered there are lost.
void TAuswertform::reversecbxAClick() {
    TMM* m = mm(1);
    TFrage* f = m ? frage(m->fNr) : nullptr;
    if (!f)
        return;
    const bool revers = reversecbxA->isChecked();
    QList<TGruppenZeile> zeilen = gruppenZeilenLesen(1);
    // The first group is the last item.
    for (int r = 1; r <= zeilen.size(); ++r) {
        // With 5 items, row 1 gets item 5 and row 5 gets item 1. Row 6 would get item 0, so it
        // stays empty.
        const int item = f->items + 1 - r;
        zeilen[r - 1] = revers && item >= 1
                            ? TGruppenZeile{f->itemText.value(item - 1), QString(MitgliedZeichen(f->Typ, item))}
                            : TGruppenZeile{};
    }
    // Must be set before GruppenCbxClick, or GruppenAnwenden would keep the old groups. When
    // unchecking, GruppenAnwenden is not reached and the flag stays set for its next call.
    gruppenEditiert_[0] = true;
    gruppenZeilenSchreiben(1, zeilen);
    GruppenCbxA->setEnabled(true);
    // setChecked does not emit clicked, so the handler is called directly afterwards with the box
    // already in its new state.
    GruppenCbxA->setChecked(revers);
    GruppenCbxClick(1);
    GrafikZeichnen();
}

// ------------------------------------------------------------------------------ features

void TAuswertform::ChooseMMClick() {
    N1MerkmalwaehlenClick();
}

void TAuswertform::ChooseMM2Click() {
    N2MerkmalwaehlenClick();
}

void TAuswertform::MerkmalSchritt(int merkmal, int schritt) {
    // The spin box counts questions from 1 and the list rows from 0: from question 3 a step
    // forward gives 4, which is row 3.
    const int ziel = merkmalSpin(merkmal)->value() + schritt;
    if (ziel >= 1 && ziel <= FragenLbx->count()) {
        FragenLbx->setCurrentRow(ziel - 1);
    } else {
        // Beyond the ends the feature stays and is counted again.
        FragenLbx->setCurrentRow(merkmalSpin(merkmal)->value() - 1);
    }
    // Called after the row is set, at the ends of the list too.
    MerkmalAusListe(merkmal);
}
