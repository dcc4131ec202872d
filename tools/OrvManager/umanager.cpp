// The questionnaire preparation tool's windows.
#include "tools/OrvManager/umanager.h"

#include "common/base/prompt.h"
#include "common/base/starterrors.h"
#include "common/controls/colorscheme.h"
#include "common/controls/pfadlabel.h"
#include "common/launch/launchargument.h"
#include "common/launch/programstarter.h"
#include "common/launch/programtable.h"
#include "platform/ui/aussersicht.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QStringListModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shows the questionnaires of the data folder in a main window, from which the main program is
// started with the chosen one or its preset texts are edited in a dialog. The dialog holds one
// TVorbelegSaetze, v, which the grid model reads and changes directly; button handlers change v
// first and then call neu() on the model. Its edit panel and its overview panel take turns in the
// same place. The dialog must be loaded with setBefragungsname before it is shown, and
// v.aufbaumodus decides which controls are visible.
const QString kKopfNormal = QStringLiteral("Vorbelegungen - Texte erfassen oder ändern");
const QString kKopfAufbau = QStringLiteral("Listengerüst für Vorbelegungen zusammenstellen");

QTableView* tabelle(QWidget* parent, QAbstractItemModel* m) {
    auto* t = new QTableView(parent);
    t->setModel(m);
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}

// Fits the columns to their contents, then raises narrow ones: with a minimum of 30 a column of 18
// becomes 30 and one of 80 stays. The model must be filled beforehand, since the contents are
// measured here.
void spaltenEinpassen(QTableView* t, int mindestens) {
    t->resizeColumnsToContents();
    for (int c = 0; c < t->model()->columnCount(); ++c)
        t->setColumnWidth(c, qMax(mindestens, t->columnWidth(c)));
}

} // namespace

// ------------------------------------------------------------------------------- the grid models

QVariant TVorbelegModell::data(const QModelIndex& index, int role) const {
    // The row is checked because handlers shorten v.zeilen before the model is told, so an index
    // can briefly point past the end. EditRole gets the same value as the display, so the editor
    // opens with the present text.
    if (!index.isValid() || index.row() >= v_.zeilen.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const TVorbelegZeile& z = v_.zeilen.at(index.row());
    switch (index.column()) {
    case 0: return z.nr;
    case 1: return z.frage;
    case 2: return z.text;
    default: return z.markiert ? QStringLiteral("X") : QString();
    }
}

// Accepts edits of the text column only. A refused text brings a message and returns false, and
// the row keeps its old text.
bool TVorbelegModell::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 2 || role != Qt::EditRole)
        return false;
    QString meldung;
    // The same check runs again in SaveAssignments; testing here tells the user at the cell being
    // edited instead of at saving.
    if (!TVorbelegSaetze::TextErlaubt(value.toString(), &meldung)) {
        AskUser(meldung, mtWarning, mbOK);
        return false;
    }
    v_.zeilen[index.row()].text = value.toString();
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags TVorbelegModell::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Without this flag the view would open no editor, whatever its edit triggers are. The other
    // columns stay read-only.
    if (index.column() == 2)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TVorbelegModell::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return QStringList{QStringLiteral("Nr"), QStringLiteral("Frage"), QStringLiteral("Vorbelegungstext"),
                       QStringLiteral("X")}
        .value(section);
}

// Replaces heading and rows inside one model reset, so views never see a new heading with old
// rows. The highlight is dropped, so a caller who wants one must set it afterwards.
void TTextTabelle::setzen(const QStringList& kopf, const QList<QStringList>& zeilen) {
    beginResetModel();
    kopf_ = kopf;
    zeilen_ = zeilen;
    hervorgehoben = -1;
    endResetModel();
}

QVariant TTextTabelle::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const bool hell = index.row() == hervorgehoben;
    switch (role) {
    // value() is used at both levels because rows can differ in length: a stored set with fewer
    // pairs than the heading shows empty cells.
    case Qt::DisplayRole: return zeilen_.value(index.row()).value(index.column());
    case Qt::BackgroundRole: return hell ? QVariant(QColor(0xFE, 0xE6, 0xE2)) : QVariant(); // 14870270 as BGR
    case Qt::FontRole:
        if (hell) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default: return {};
    }
}

QVariant TTextTabelle::headerData(int section, Qt::Orientation o, int role) const {
    return o == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(kopf_.value(section)) : QVariant();
}

// ------------------------------------------------------------------------------------ the editor

TVorbelegForm::TVorbelegForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Fragebogen vorbereiten"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    FillBackground(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    PfadLbl = new QLabel(this);
    NameEd = new QLineEdit(this);
    NameEd->setReadOnly(true);
    kopf->addWidget(PfadLbl, 1);
    kopf->addWidget(NameEd);
    auto* aktuell = new QLabel(QStringLiteral("Aktuell"), this);
    QFont gross = aktuell->font();
    gross.setPointSize(gross.pointSize() + 6);
    gross.setBold(true);
    aktuell->setFont(gross);
    kopf->addWidget(aktuell);
    l->addLayout(kopf);

    EditPnl = new QWidget(this);
    auto* el = new QVBoxLayout(EditPnl);
    el->setContentsMargins(0, 0, 0, 0);
    KopfLbl = new QLabel(kKopfNormal, EditPnl);
    el->addWidget(KopfLbl);
    // The model works on v itself, so code that changes v.zeilen past the model has to tell it,
    // through neu() or dataChanged.
    vorbelegModell = new TVorbelegModell(v, this);
    VorBelegGrid = tabelle(EditPnl, vorbelegModell);
    // A single click opens the editor in the text column; the model's flags keep the other columns
    // closed.
    VorBelegGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    el->addWidget(VorBelegGrid, 1);

    VblgGestaltenPnl = new QWidget(EditPnl);
    auto* gl = new QVBoxLayout(VblgGestaltenPnl);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->addWidget(new QLabel(QStringLiteral("Für Vorbelegung geeignete Fragen (anklicken, dann [+])"), VblgGestaltenPnl));
    auto* gz = new QHBoxLayout;
    fragenModell = new TTextTabelle(this);
    FragenGrid = tabelle(VblgGestaltenPnl, fragenModell);
    FragenGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gz->addWidget(FragenGrid, 1);
    auto* pm = new QVBoxLayout;
    PlusBtn = new QPushButton(QStringLiteral("+"), VblgGestaltenPnl);
    MinusBtn = new QPushButton(QStringLiteral("-"), VblgGestaltenPnl);
    // Stays off until a question is clicked, because PlusBtnClick inserts the number that
    // FragenGridClick remembered.
    PlusBtn->setEnabled(false);
    pm->addWidget(PlusBtn);
    pm->addWidget(MinusBtn);
    pm->addStretch(1);
    gz->addLayout(pm);
    gl->addLayout(gz);
    el->addWidget(VblgGestaltenPnl);
    l->addWidget(EditPnl, 1);

    UebersichtPnl = new QWidget(this);
    auto* ul = new QVBoxLayout(UebersichtPnl);
    ul->setContentsMargins(0, 0, 0, 0);
    ul->addWidget(new QLabel(QStringLiteral("Übersicht aller Vorbelegungen"), UebersichtPnl));
    uebersichtModell = new TTextTabelle(this);
    StringGrid1 = tabelle(UebersichtPnl, uebersichtModell);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ul->addWidget(StringGrid1, 1);
    zurueckbtn = new QPushButton(QStringLiteral("Zurück"), UebersichtPnl);
    ul->addWidget(zurueckbtn, 0, Qt::AlignRight);
    // Shares its place with EditPnl; UebersichtBtnClick and zurueckbtnClick hide one and show the
    // other.
    UebersichtPnl->hide();
    l->addWidget(UebersichtPnl, 1);

    auto* knoepfe = new QHBoxLayout;
    NeuBtn = new QPushButton(QStringLiteral("Neu"), this);
    SpeichernBtn = new QPushButton(QStringLiteral("Vorbelegungen speichern"), this);
    UebersichtBtn = new QPushButton(QStringLiteral("Übersicht"), this);
    CloseBtn = new QPushButton(QStringLiteral("Beenden"), this);
    for (QPushButton* b : {NeuBtn, SpeichernBtn, UebersichtBtn}) {
        // Push buttons in a QDialog are auto-default, so without this Enter could press "Neu" and
        // clear the texts.
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    knoepfe->addStretch(1);
    CloseBtn->setAutoDefault(false);
    knoepfe->addWidget(CloseBtn);
    l->addLayout(knoepfe);

    connect(NeuBtn, &QPushButton::clicked, this, &TVorbelegForm::NeuBtnClick);
    connect(SpeichernBtn, &QPushButton::clicked, this, &TVorbelegForm::SpeichernBtnClick);
    connect(UebersichtBtn, &QPushButton::clicked, this, &TVorbelegForm::UebersichtBtnClick);
    connect(zurueckbtn, &QPushButton::clicked, this, &TVorbelegForm::zurueckbtnClick);
    connect(PlusBtn, &QPushButton::clicked, this, &TVorbelegForm::PlusBtnClick);
    connect(MinusBtn, &QPushButton::clicked, this, &TVorbelegForm::MinusBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(FragenGrid, &QTableView::clicked, this, [this](const QModelIndex& i) { FragenGridClick(i.row()); });
    connect(VorBelegGrid, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // Column 3 is the mark "X". It is switched by a click and not by setData, which accepts
        // column 2 only.
        if (i.column() != 3)
            return;
        v.zeilen[i.row()].markiert = !v.zeilen[i.row()].markiert;
        // The mark was changed in v behind the model's back, so the view is told here to redraw
        // the cell.
        emit vorbelegModell->dataChanged(i, i);
    });
    connect(StringGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // Row 0 repeats the heading and is no set, so it cannot be chosen.
        if (i.row() < 1)
            return;
        uebersichtModell->hervorgehoben = i.row();
        // Reports the whole table, since both the old and the new highlighted row change their
        // look.
        emit uebersichtModell->dataChanged(uebersichtModell->index(0, 0),
                                           uebersichtModell->index(uebersichtModell->rowCount() - 1,
                                                                   uebersichtModell->columnCount() - 1));
    });
    resize(900, 560);
}

TVorbelegForm::~TVorbelegForm() {
    // The grid's model reads v, which goes before QDialog's destructor deletes the grid; the model
    // goes first, while v still lives (the grid then shows nothing).
    delete vorbelegModell;
}

// Loads first and touches the controls only after success. On failure the user has already seen
// the message, and false tells the caller not to open the dialog.
bool TVorbelegForm::setBefragungsname(const QString& pfad) {
    QString fehler;
    if (!v.Laden(pfad, &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return false;
    }
    NameEd->setText(QFileInfo(pfad).fileName());
    PfadLabel(PfadLbl, QDir::toNativeSeparators(QFileInfo(pfad).absolutePath()));
    QList<QStringList> fz;
    // Filled in the order of fragenliste, so a grid row is also the index into that list;
    // FragenGridClick relies on this.
    for (const TVorbelegFrage& f : v.fragenliste)
        fz << QStringList{QString::number(f.nr), f.typ, f.text};
    fragenModell->setzen({QStringLiteral("Nr"), QStringLiteral("Typ"), QStringLiteral("Frage")}, fz);
    spaltenEinpassen(FragenGrid, 30);
    // Set after the fitting, which would otherwise make this column as wide as the longest
    // question. The same holds for the two fixed widths further down.
    FragenGrid->setColumnWidth(2, 300);
    vorbelegModell->neu();
    spaltenEinpassen(VorBelegGrid, 40);
    VorBelegGrid->setColumnWidth(1, 250);
    VorBelegGrid->setColumnWidth(2, 600);
    ModusZeigen();
    return true;
}

void TVorbelegForm::FormShow() {
    if (QScreen* s = screen())
        move(s->availableGeometry().center().x() - width() / 2, 10);
    // The caller runs the dialog right after this method, so the delayed message appears over the
    // open dialog and reject() can end it. With this as context, the timer is dropped if the
    // dialog is destroyed first.
    if (v.fragenliste.size() < 2)
        QTimer::singleShot(500, this, [this] {
            AskUser(QStringLiteral("Der Fragebogen enthält am Anfang keine freien Fragen.\r\nEine Vorbelegung ist nicht möglich"),
                    mtInformation, mbOK);
            reject();
        });
}

// Matches buttons and captions to v.aufbaumodus. Nothing calls it by itself, so it has to follow
// every change of that flag, as after Laden and in SpeichernBtnClick.
void TVorbelegForm::ModusZeigen() {
    VblgGestaltenPnl->setVisible(v.aufbaumodus);
    NeuBtn->setVisible(!v.aufbaumodus);
    UebersichtBtn->setVisible(!v.aufbaumodus);
    KopfLbl->setText(v.aufbaumodus ? kKopfAufbau : kKopfNormal);
    SpeichernBtn->setText(v.aufbaumodus ? QStringLiteral("Listengerüst speichern")
                                        : QStringLiteral("Vorbelegungen speichern"));
}

void TVorbelegForm::NeuBtnClick() {
    QString fehler;
    // A complete set is saved before its texts are cleared, and if that fails nothing is cleared.
    // A set with an empty text skips the saving and is cleared straight away.
    if (v.Vollstaendig() && !v.SaveAssignments(&fehler)) {
        AskUser(fehler, mtWarning, mbOK);
        return;
    }
    // Only the texts go; numbers, questions and marks stay, so the next set has the same rows.
    for (TVorbelegZeile& z : v.zeilen)
        z.text.clear();
    vorbelegModell->neu();
}

void TVorbelegForm::SpeichernBtnClick() {
    // The button has two meanings: the first press in skeleton mode only ends that mode, and later
    // presses write the file.
    if (v.aufbaumodus) {
        // The skeleton is kept in the window; the file is written with the first texts.
        v.aufbaumodus = false;
        ModusZeigen();
        // There are no stored lines to show before the first save, as Laden emptied the list when
        // it found no file.
        UebersichtBtn->setEnabled(false);
        return;
    }
    if (!v.Vollstaendig()) {
        AskUser(QStringLiteral("Nicht alle Felder belegt!\r\nZuerst vervollständigen"), mtWarning, mbOK);
        return;
    }
    QString fehler;
    if (!v.SaveAssignments(&fehler))
        AskUser(fehler, mtWarning, mbOK);
    UebersichtBtn->setEnabled(true);
}

void TVorbelegForm::UebersichtBtnClick() {
    const QList<QStringList> t = v.Uebersicht();
    // The heading is kept as row 0 of the table too, so the lines of the file start at row 1:
    // "aktuell" in 1, "vbl001" in 2, "vbl002" in 3.
    uebersichtModell->setzen(t.value(0), t.mid(0));
    // Has to come after setzen, which resets the highlight to -1. Row 1 is the current set, so
    // that one is taken if the user clicks nothing.
    uebersichtModell->hervorgehoben = 1;
    spaltenEinpassen(StringGrid1, 120);
    EditPnl->hide();
    UebersichtPnl->show();
}

void TVorbelegForm::zurueckbtnClick() {
    UebersichtPnl->hide();
    EditPnl->show();
    if (uebersichtModell->hervorgehoben >= 1)
        v.SatzUebernehmen(uebersichtModell->zeile(uebersichtModell->hervorgehoben));
    vorbelegModell->neu();
}

void TVorbelegForm::FragenGridClick(int zeile) {
    // value() gives a default question with number 0 for a row outside the list, which keeps the
    // button off. It is also off for a question that already has a row.
    const TVorbelegFrage f = v.fragenliste.value(zeile);
    fragenwahl_ = f.nr;
    PlusBtn->setEnabled(f.nr > 0 && !v.HatZeile(f.nr));
}

void TVorbelegForm::PlusBtnClick() {
    v.ZeileEinfuegen(fragenwahl_);
    vorbelegModell->neu();
    // The question now has its row, so another one must be clicked first. ZeileEinfuegen would
    // refuse a second row with the same number anyway.
    PlusBtn->setEnabled(false);
}

void TVorbelegForm::MinusBtnClick() {
    // Looks for a mark before asking, so the user is never asked to confirm an empty deletion.
    const bool markiert =
        std::any_of(v.zeilen.cbegin(), v.zeilen.cend(), [](const TVorbelegZeile& z) { return z.markiert; });
    if (!markiert) {
        AskUser(QStringLiteral("Es sind keine Vorbelegungen markiert!"), mtInformation, mbOK);
        return;
    }
    if (AskUser(QStringLiteral("Sollen die markierten Einträge gelöscht werden?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    // Removes the rows in memory only; the file keeps its lines until the next save.
    v.MarkierteLoeschen();
    vorbelegModell->neu();
}

// ------------------------------------------------------------------------------- the main form

TOVManagerForm::TOVManagerForm(const QString& programmOrdner, QWidget* parent)
    : QWidget(parent), programmOrdner_(programmOrdner) {
    setWindowTitle(QStringLiteral("Orvanto Manager"));
    FillBackground(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    dirlbl = new QLabel(QStringLiteral("---"), this);
    l->addWidget(dirlbl);
    liste = new QStringListModel(this);
    ListBox1 = new QListView(this);
    ListBox1->setModel(liste);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setUniformItemSizes(true);
    l->addWidget(ListBox1, 1);
    HinweisLbl = new QLabel(this);
    HinweisLbl->setObjectName(QStringLiteral("HinweisLbl"));
    HinweisLbl->setWordWrap(true);
    HinweisLbl->hide();
    l->addWidget(HinweisLbl);
    auto* knoepfe = new QHBoxLayout;
    VorbelegBtn = new QPushButton(QStringLiteral("Vorbelegung"), this);
    StartBtn = new QPushButton(QStringLiteral("Orvanto  starten"), this);
    CloseBtn = new QPushButton(QStringLiteral("Beenden"), this);
    VorbelegBtn->setEnabled(false);
    StartBtn->setEnabled(false);
    knoepfe->addWidget(VorbelegBtn);
    knoepfe->addWidget(StartBtn);
    knoepfe->addStretch(1);
    knoepfe->addWidget(CloseBtn);
    l->addLayout(knoepfe);
    // StartMainProgram calls this member and not the starter directly, so another function can be
    // put in its place. Its bool result decides whether the manager closes.
    Starter = [](const QString& programm, const QStringList& args) {
        return TProgrammStarter::StarteLosgeloest(programm, args);
    };
    // Connected after setModel, because a view gets a new selection model with each model and a
    // connection to the earlier one would be lost.
    connect(ListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TOVManagerForm::auswahlGeaendert);
    connect(ListBox1, &QListView::doubleClicked, this, [this] { StartMainProgram(GetSelectedFile()); });
    connect(StartBtn, &QPushButton::clicked, this, [this] { StartMainProgram(GetSelectedFile()); });
    connect(VorbelegBtn, &QPushButton::clicked, this, &TOVManagerForm::VorbelegBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    resize(640, 480);
    // Needs the labels, the list and both buttons to exist, since it sets all of them.
    ListQuestionnaires();
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center().x() - width() / 2, 20);
}

void TOVManagerForm::ListQuestionnaires() {
    // Stored before the list is built: the entries hold relative paths, and GetSelectedFile joins
    // them to this same folder.
    datenordner_ = ManagerDatenordner(programmOrdner_);
    PfadLabel(dirlbl, datenordner_.isEmpty() ? QStringLiteral("---") : QDir::toNativeSeparators(datenordner_));
    liste->setStringList(FragebogenEintraege(datenordner_));
    HinweisLbl->setText(LeereListeHinweis(datenordner_, liste->stringList()));
    HinweisLbl->setVisible(!HinweisLbl->text().isEmpty());
    // Replacing the strings resets the model and clears the current entry without a currentChanged
    // signal, so the buttons are updated by hand.
    auswahlGeaendert();
}

// Empty when nothing is current or the text is no entry. The button states and StartMainProgram
// both rely on that.
QString TOVManagerForm::GetSelectedFile() const {
    const QModelIndex i = ListBox1->currentIndex();
    return i.isValid() ? FragebogenAusEintrag(datenordner_, i.data().toString()) : QString();
}

void TOVManagerForm::auswahlGeaendert() {
    const bool gueltig = !GetSelectedFile().isEmpty();
    StartBtn->setEnabled(gueltig);
    VorbelegBtn->setEnabled(gueltig);
}

void TOVManagerForm::StartMainProgram(const QString& pfad) {
    // A double click comes here without passing the button's enabled state, so the empty path is
    // caught again.
    if (pfad.isEmpty())
        return;
    const QString programm = ProgrammDatei(programmOrdner_, QStringLiteral("orvanto4"));
    // The start is tried only if the program file can be started, and the manager closes only
    // after success; otherwise it stays open with a message.
    if (IstStartbar(programm) && Starter(programm, {StartArgumentBilden(pfad)})) {
        close();
        return;
    }
    // The check is repeated to choose the message: code 2 when the program cannot be started at
    // all, 0 when the start itself failed.
    AskUser(QStringLiteral("\r\n") + ShellExecuteErrorText(IstStartbar(programm) ? 0 : 2), mtWarning, mbOK);
}

void TOVManagerForm::VorbelegBtnClick() {
    TVorbelegForm editor(this);
    // Loading comes before anything happens to the main window, so a questionnaire that cannot be
    // read leaves it as it was.
    if (!editor.setBefragungsname(GetSelectedFile()))
        return;
    // Lives until the method ends, so it covers the whole run of the dialog. Being declared after
    // editor, it is destroyed before it.
    const TAusserSicht weg(this);
    // Called ahead of RunModal, which blocks until the dialog closes; placed after it, the
    // positioning and the notice would come too late.
    editor.FormShow();
    RunModal(&editor);
}
