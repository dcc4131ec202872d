// Jump table dialog.
#include "common/layoutdialogs/uabschnittsteuerungsdlg.h"

#include "common/base/listutils.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/controls/colorvalue.h"
#include "common/base/gridprocs.h"
#include "common/controls/textfolie.h"
#include "common/layoutdialogs/dialogstil.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"

#include <QAbstractTableModel>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The table as the grid shows it, with the colours of controlling questions, chosen targets and
// the rows marked by a drag.
class TSprungModell : public QAbstractTableModel {
public:
    // Holds only the dialog pointer and no copy of the table: cells, row count and colours are
    // read from the dialog at every query. It can therefore be built in the dialog's initializer
    // list, because tab_ is declared before modell_ and already exists by then.
    TSprungModell(TAbschnittSteuerungsDlg* dlg) : QAbstractTableModel(dlg), dlg_(dlg) {}
    int rowCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : dlg_->Tabelle().Zeilenzahl();
    }
    int columnCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : spAnzahl;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return TSprungTabelle::Titel.value(section);
        return QAbstractTableModel::headerData(section, o, role);
    }
    QVariant data(const QModelIndex& i, int role) const override {
        const TSprungTabelle& t = dlg_->Tabelle();
        const QString z = t.Zelle(i.row(), i.column());
        // True only for the spX cell that opens the rows of a controlling question. A cell holding
        // only blanks does not count, and the other cells of the same row keep their normal look.
        const bool steuer = !z.isEmpty() && i.column() == spX && !t.Zelle(i.row(), spX).trimmed().isEmpty();
        switch (role) {
        case Qt::DisplayRole:
            return z;
        // The first match wins, so the order of these tests is the priority: controlling question,
        // drag mark, the two bracket patterns, then white. With a drag from row 3 to row 6, rows 4
        // to 6 are coloured; row 3 is left out because it is the source of the copy.
        case Qt::BackgroundRole:
            if (steuer)
                return TColorToQColor(0x99A8FD);
            if (i.column() >= spZiel1 && dlg_->mousestartrow >= 0 && i.row() > dlg_->mousestartrow &&
                i.row() <= dlg_->mousemarkrow)
                return TColorToQColor(0xDDFFDD);
            if (z.startsWith(QLatin1String("[- ")))
                return TColorToQColor(0xD5DAFF);
            if (i.column() >= spZiel1 && z.startsWith(u'[') && z.indexOf(QLatin1String("]-")) > 0)
                return TColorToQColor(0xE6FDFF);
            if (i.column() <= spFrage && t.Zelle(i.row(), spX).trimmed().isEmpty())
                return QColor(Qt::white);
            // An empty value leaves the background to the view.
            return {};
        case Qt::ForegroundRole:
            return steuer ? QVariant(QColor(Qt::white)) : QVariant();
        case Qt::FontRole:
            if (steuer) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        default:
            return {};
        }
    }
    // The table has already changed when this is called, so the reset only makes the view ask
    // again for row count and cells. Every change of the table has to be followed by it, or the
    // grid keeps working with the old number of rows. A reset also drops the current cell and the
    // selection.
    void neu() {
        beginResetModel();
        endResetModel();
    }

private:
    TAbschnittSteuerungsDlg* dlg_;
};

namespace {

// A panel with a title, a small button that hides it, and its content below.
QFrame* panel(QWidget* parent, QLabel*& titel, const QString& text) {
    // The panel starts hidden and its close button only hides it again. The widgets inside
    // survive, so whoever opens the panel has to refill them first.
    auto* p = new QFrame(parent);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setAutoFillBackground(true);
    DlgFaerben(p, ColorScheme[csGridEditor]);
    auto* l = new QVBoxLayout(p);
    auto* kopf = new QHBoxLayout;
    titel = new QLabel(text, p);
    QFont f = titel->font();
    f.setBold(true);
    titel->setFont(f);
    kopf->addWidget(titel, 1);
    auto* zu = new QToolButton(p);
    zu->setText(QStringLiteral("x"));
    zu->setToolTip(QStringLiteral("Schließen"));
    QObject::connect(zu, &QToolButton::clicked, p, &QWidget::hide);
    kopf->addWidget(zu);
    l->addLayout(kopf);
    p->hide();
    return p;
}

} // namespace

// Without a survey argument the open one is used, and that may be null too; the methods that need
// texts test tf_ for this reason.
TAbschnittSteuerungsDlg::TAbschnittSteuerungsDlg(QWidget* parent, TTableForm* tf)
    : QDialog(parent), tf_(tf ? tf : TableForm), modell_(new TSprungModell(this)) {
    setWindowTitle(QStringLiteral("Steuerung von Sprüngen im HTML-Formular (Filterführung)"));
    DlgFaerben(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    Folie = new TTextFolie(this);
    Folie->SetHighColor(QColor(0xC0, 0x00, 0x00));
    Folie->SetLines({QStringLiteral("1. ^c^fFragen^f^c wählen, die die Beantwortung steuern sollen"),
                     QStringLiteral("2. Festlegen, zu welchem ^c^fAbschnitt^f^c eine Antwort springen soll"),
                     QStringLiteral("     - Abschnitte sind durch Überschriften definiert! -")});
    Folie->setMinimumSize(460, 66);
    oben->addWidget(Folie, 1);
    auto* knoepfe = new QVBoxLayout;
    NeueFrageBtn = new QPushButton(QStringLiteral("Eine neue Steuerungsfrage wählen"), this);
    ExportBtn = new QPushButton(QStringLiteral("Sprungtabelle exportieren"), this);
    UebernehmenBtn = new QPushButton(QStringLiteral("Sprünge aus   ->  Antworten übernehmen"), this);
    for (QPushButton* b : {NeueFrageBtn, ExportBtn, UebernehmenBtn}) {
        // Push buttons in a QDialog are auto-default, so without this the Enter key could trigger
        // one of these actions instead of OK.
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    oben->addLayout(knoepfe);
    l->addLayout(oben);

    auto* mitte = new QHBoxLayout;
    Grid = new QTableView(this);
    Grid->setModel(modell_);
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->setWordWrap(false);
    Grid->setToolTip(QStringLiteral("Ziele und Absprünge kopieren\r\n-> mit gedrückter Maustaste nach unten ziehen"));
    // Mouse events of an item view arrive at its viewport, not at the view itself. With tracking
    // off, moves are reported only while a button is held, which is all the drag needs.
    Grid->viewport()->installEventFilter(this);
    Grid->setMouseTracking(false);
    // Title clicks do not pass through the viewport filter, so they are sent to ZelleKlick here
    // with row -1.
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) { ZelleKlick(-1, col); });
    mitte->addWidget(Grid, 1);

    QLabel* fragenTitel = nullptr;
    FragenPnl = panel(this, fragenTitel, QStringLiteral("Eine Steuerungsfrage wählen"));
    FragenPnl->layout()->addWidget(new QLabel(QStringLiteral("Steuerungsfrage durch anklicken wählen"), FragenPnl));
    FragenLb = new QListWidget(FragenPnl);
    FragenPnl->layout()->addWidget(FragenLb);
    FragenPnl->setMinimumWidth(280);
    // The visible text is reformatted for reading, so the original "number;text" entry travels in
    // the user role and is what FrageGewaehlt takes apart.
    connect(FragenLb, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { FrageGewaehlt(i->data(Qt::UserRole).toString()); });
    mitte->addWidget(FragenPnl);

    ZielPnl = panel(this, ZielTitel, QString());
    ZielNotiz = new TTextFolie(ZielPnl);
    ZielNotiz->SetWordWrap(true);
    ZielNotiz->setMinimumSize(280, 70);
    ZielPnl->layout()->addWidget(ZielNotiz);
    ZielLb = new QListWidget(ZielPnl);
    ZielPnl->layout()->addWidget(ZielLb);
    ZielPnl->setMinimumWidth(300);
    connect(ZielLb, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { ZielGewaehlt(i->text()); });
    mitte->addWidget(ZielPnl);
    l->addLayout(mitte, 1);

    OKBtn = new QPushButton(QStringLiteral("&OK"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    HilfeBtn = new QPushButton(QStringLiteral("&Hilfe"));
    l->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}, HilfeBtn));
    // The notes go into the item texts before the dialog closes, so a caller finds them there as
    // soon as the dialog has returned. Cancel skips this step and leaves the questions untouched.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (NotizenSchreiben())
            accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HilfeBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(74); });
    HilfeThemaSetzen(this, 74);
    connect(NeueFrageBtn, &QPushButton::clicked, this, &TAbschnittSteuerungsDlg::NeueFrageWaehlen);
    connect(ExportBtn, &QPushButton::clicked, this, &TAbschnittSteuerungsDlg::ExportFragen);
    connect(UebernehmenBtn, &QPushButton::clicked, this, &TAbschnittSteuerungsDlg::SpruengeUebernehmen);
    resize(1000, 600);
}

TAbschnittSteuerungsDlg::~TAbschnittSteuerungsDlg() = default;

// The question count is handed over at this moment. A later SetFrageAnzahl does not reach the
// table until the sections are set again.
void TAbschnittSteuerungsDlg::SetAbschnitte(const QStringList& liste) {
    tab_.SetAbschnitte(liste, frageAnzahl_);
    neuZeigen();
}

QString TAbschnittSteuerungsDlg::SteuerString() const {
    return tab_.SteuerString();
}

// The jump string is completed with question and answer texts, which the table fetches through
// these two callbacks. Without a survey both stay unset and the table gets the string alone.
void TAbschnittSteuerungsDlg::SetSteuerString(const QString& s) {
    TSprungQuelle q;
    if (tf_) {
        q.FrageText = [this](int nr) { return tf_->GetFrageText(nr); };
        q.AntwortTexte = [this](int nr) { return MemoLines(tf_->GetAntwortItems(nr)); };
    }
    tab_.SetSteuerString(s, q);
    neuZeigen();
}

QString TAbschnittSteuerungsDlg::FrageInAbschnitt() const {
    return tab_.FrageInAbschnitt();
}

void TAbschnittSteuerungsDlg::neuZeigen() {
    modell_->neu();
}

// Clears a drag that never saw its release, so that no rows appear marked when the dialog is
// shown.
void TAbschnittSteuerungsDlg::showEvent(QShowEvent* e) {
    mousestartrow = mousemarkrow = -1;
    QDialog::showEvent(e);
}

void TAbschnittSteuerungsDlg::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The three last columns share what remains after 650 pixels for the others, but get at least
    // 60 each. At a width of 1000 that is 350 / 3 = 116; at 700 it would be 16, so 60 is used.
    const int rest = std::max((width() - 650) / 3, 60);
    const int breiten[spAnzahl] = {16, 30, 200, 18, 300, rest, rest, rest};
    // Only the columns spX, spNr and spBuchstabe grow with the screen resolution: 16 becomes 20 at
    // 120 dpi. For the rest the factor is 96 / 96, so their widths stay as listed.
    for (int c = 0; c < spAnzahl; ++c)
        Grid->setColumnWidth(c, breiten[c] * (c == spX || c == spNr || c == spBuchstabe ? logicalDpiX() : 96) / 96);
}

// Turns press, move and release into either a click or a copy downwards. The events are passed on
// afterwards, so the grid still does its own selecting.
bool TAbschnittSteuerungsDlg::eventFilter(QObject* o, QEvent* e) {
    if (o != Grid->viewport())
        return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
        e->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(e);
        const QModelIndex i = Grid->indexAt(m->position().toPoint());
        if (e->type() == QEvent::MouseButtonPress) {
            // A press outside the target columns starts no drag, and its release is then treated
            // as a plain click.
            mousestartrow = i.isValid() && i.column() >= spZiel1 ? i.row() : -1;
            mousemarkrow = -1;
        } else if (e->type() == QEvent::MouseMove) {
            if (mousestartrow >= 0 && (m->buttons() & Qt::LeftButton) && i.isValid() && i.row() > mousestartrow) {
                mousemarkrow = i.row();
                Grid->viewport()->update();
            }
        } else if (i.isValid()) {
            // The drag state is saved and cleared before acting, because ZelleKlick may open a
            // question box and the grid would otherwise be repainted behind it with the marked
            // rows. Pressed in row 3 and released in row 6 this calls Ziehen(3, 6, column);
            // released in row 3 it calls ZelleKlick(3, column).
            const int start = mousestartrow;
            mousestartrow = mousemarkrow = -1;
            if (start >= 0 && i.row() > start)
                Ziehen(start, i.row(), i.column());
            else
                ZelleKlick(i.row(), i.column());
        } else {
            // A release outside the cells abandons the drag without copying anything.
            mousestartrow = mousemarkrow = -1;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The spX column deletes: its title empties the whole table, a filled cell removes that entry,
// both only after a confirmation. An empty spX cell does nothing.
void TAbschnittSteuerungsDlg::ZelleKlick(int row, int col) {
    markcol = col;
    if (col == spX) {
        if (row < 0) {
            if (AskUser(QStringLiteral("Tabelle wirklich leeren"), mtConfirmation, mbYesNo) == mrYes) {
                tab_.Leeren();
                neuZeigen();
            }
        } else if (!tab_.Zelle(row, spX).trimmed().isEmpty() &&
                   AskUser(QStringLiteral("Den Eintrag wirklich enfernen"), mtConfirmation, mbYesNo) == mrYes) {
            tab_.EintragEntfernen(row);
            neuZeigen();
        }
        return;
    }
    // The lower row bound is needed because title clicks arrive with -1. The chooser opens only
    // for rows that belong to a controlling question, since its title is taken from that
    // question's row.
    if (row >= 0 && row < tab_.Zeilenzahl() && col >= spZiel1 && col <= spZiel2 && tab_.SteuerZeile(row) >= 0)
        zielPanelOeffnen(row, col);
}

// The column is the one under the mouse at release. Outside spZiel1 to spZiel2 nothing is copied.
void TAbschnittSteuerungsDlg::Ziehen(int vonRow, int bisRow, int col) {
    if (col < spZiel1 || col > spZiel2)
        return;
    tab_.ZielKopieren(vonRow, bisRow, col);
    mousestartrow = mousemarkrow = -1;
    neuZeigen();
}

// Row and column are remembered because the choice arrives later, in ZielGewaehlt. The caller must
// have checked that SteuerZeile(row) is not negative. The two side panels exclude each other, so
// the question panel is hidden.
void TAbschnittSteuerungsDlg::zielPanelOeffnen(int row, int col) {
    selAbschnittRow = row;
    selAbschnittCol = col;
    ZielTitel->setText(tab_.Zelle(tab_.SteuerZeile(row), spFrage));
    ZielNotiz->SetLines(tab_.ZielNotiz(row, col).split(QStringLiteral("\r\n")));
    ZielLb->clear();
    ZielLb->addItems(tab_.ZielAuswahl(row));
    FragenPnl->hide();
    ZielPnl->show();
}

// Does nothing until the chooser has been opened once. If the table refuses the entry, the user
// gets the reason and the panel stays open for another choice.
void TAbschnittSteuerungsDlg::ZielGewaehlt(const QString& eintrag) {
    if (selAbschnittRow < 0)
        return;
    if (!tab_.ZielSetzen(selAbschnittRow, selAbschnittCol, eintrag)) {
        AskUser(TSprungTabelle::LetzterAbschnittText, mtWarning, mbOK);
        return;
    }
    neuZeigen();
    ZielPnl->hide();
}

// Leaves out questions that already control jumps, compared by number and not by text. With
// question 3 in the table, "3;Alter|7;Beruf" offers only "7;Beruf".
QStringList TAbschnittSteuerungsDlg::FragenAngebot() const {
    const QVector<int> schon = tab_.SteuerFragen();
    QStringList l;
    for (const QString& f : fragenListe_.split(u'|', Qt::SkipEmptyParts))
        if (!schon.contains(f.section(u';', 0, 0).trimmed().toInt()))
            l << f;
    return l;
}

// The list is rebuilt at every opening, so questions added or removed in the meantime are taken
// into account. Only the first semicolon separates: "7;a;b" is shown as "7 - a;b".
void TAbschnittSteuerungsDlg::NeueFrageWaehlen() {
    FragenLb->clear();
    for (const QString& f : FragenAngebot()) {
        auto* i = new QListWidgetItem(f.section(u';', 0, 0) + QStringLiteral(" - ") + f.section(u';', 1, -1), FragenLb);
        i->setData(Qt::UserRole, f);
    }
    ZielPnl->hide();
    FragenPnl->show();
}

void TAbschnittSteuerungsDlg::FrageGewaehlt(const QString& eintrag) {
    FragenPnl->hide();
    // Text that is not a number converts to 0 and is stopped by the test below.
    const int nr = eintrag.section(u';', 0, 0).trimmed().toInt();
    if (nr < 1)
        return;
    const QStringList antworten = tf_ ? MemoLines(tf_->GetAntwortItems(nr)) : QStringList();
    tab_.FrageHinzufuegen(nr, eintrag.section(u';', 1, -1), antworten);
    neuZeigen();
}

void TAbschnittSteuerungsDlg::SpruengeUebernehmen() {
    // Emptying the table loses what was set by hand: only when the user agrees.
    if (!tab_.IstLeer() &&
        AskUser(QStringLiteral("Achtung: vorhandene Sprungtabelle wird geleert!\r\n\r\nWirklich ausführen?"),
                mtConfirmation, mbYesNo) != mrYes)
        return;
    // The order matters: the table is emptied, the caller's proposal is loaded through
    // SetSteuerString, and only then are the jumps from the answers applied on top. The last
    // refresh is needed because the one inside SetSteuerString ran before that final step.
    tab_.Leeren();
    if (vorschlag_)
        SetSteuerString(vorschlag_());
    tab_.SpruengeAusAntworten();
    neuZeigen();
}

bool TAbschnittSteuerungsDlg::Exportieren(const QString& datei, QString* fehler) {
    ItemSeparatorGuard trenner(u';');
    QStringList zeilen;
    // Reads from the model instead of from tab_, so the export follows the cells as the grid
    // presents them.
    GridToStringList(modell_, zeilen, u'|');
    TextFileOptions o;
    // Spreadsheet programs recognise Unicode text by the byte order mark; without it umlauts can
    // come out garbled.
    o.bom = true;
    return WriteTextLines(datei, zeilen, o, fehler);
}

void TAbschnittSteuerungsDlg::ExportFragen() {
    const QString name = tf_ ? tf_->GetfbgName() : QString();
    // Directory and name are simply joined, so zielDir_ has to end with a path separator.
    QString datei = PromptSaveFileName(this, QStringLiteral("Sprungtabelle exportieren"),
                                       zielDir_ + name + QStringLiteral("-steuerung.csv"),
                                       QStringLiteral("CSV-Datei (*.csv);;alle Dateien (*)"));
    if (datei.isEmpty())
        return;
    // "liste" becomes "liste.csv", while "liste.txt" keeps the ending the user typed. An empty
    // name means the user cancelled and was handled before.
    if (QFileInfo(datei).suffix().isEmpty())
        datei += QStringLiteral(".csv");
    QString fehler;
    if (!Exportieren(datei, &fehler))
        AskUser(fehler, mtError, mbOK);
}

// Having no survey counts as success, so OK still closes the dialog.
bool TAbschnittSteuerungsDlg::NotizenSchreiben() {
    if (!tf_)
        return true;
    for (int r = 0; r < tab_.Zeilenzahl(); ++r) {
        // Only the row that opens a controlling question is handled; ItemsMitNotizen is given that
        // row together with the question's current items.
        if (tab_.Zelle(r, spX).trimmed().isEmpty())
            continue;
        const int nr = tab_.Zelle(r, spNr).trimmed().toInt();
        if (nr < 1)
            continue;
        QStringList items;
        tf_->LiesItems(nr, items, false);
        const QStringList neu = tab_.ItemsMitNotizen(r, items);
        // Questions whose notes are already up to date are not written again.
        if (neu != items)
            tf_->SprungInfosEinsetzen(nr, MemoText(neu));
    }
    return true;
}
