// Scale display dialog.
#include "common/layoutdialogs/uskalendarstelldlg.h"

#include "common/base/prompt.h"
#include "common/layoutdialogs/dialogstil.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/helptopic.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

// One list of the dialog as a model.
class TSkalenModell : public QAbstractTableModel {
public:
    // Holds no data of its own: each answer is read from the dialog's lists at the time of the
    // call. List 0 is "absteigend", list 1 is "ohne Null". The dialog is also the parent and so
    // deletes the model.
    TSkalenModell(TSkalenDarstellDlg* d, int liste) : QAbstractTableModel(d), d_(d), liste_(liste) {}
    int rowCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : liste_ == 0 ? int(d_->fragen_.size()) : int(d_->ohneNullZeilen_.size());
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 6; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole) {
            static const QStringList titel = {QString(), QStringLiteral("Nr."), QStringLiteral("Frage"),
                                              QStringLiteral("Werte"), QStringLiteral("Antworten"),
                                              QStringLiteral("Gruppe")};
            return section == 0 ? (liste_ == 0 ? QStringLiteral("absteigend") : QStringLiteral("ohne Null"))
                                : titel.value(section);
        }
        if (role == Qt::ForegroundRole)
            return QColor(0, 64, 160);
        return {};
    }
    // Rows of list 1 are positions in ohneNullZeilen_, which in turn holds positions in fragen_.
    // If that list is {1, 3}, row 1 shows the question at index 3.
    const TSkalenFrage& frage(int row) const {
        return d_->fragen_.at(liste_ == 0 ? row : d_->ohneNullZeilen_.at(row));
    }
    // The marks run parallel to the rows of their own list, so no detour through ohneNullZeilen_
    // is needed here.
    bool markiert(int row) const {
        return liste_ == 0 ? d_->markAbsteigend_.at(row) : d_->markOhneNull_.at(row);
    }
    // Expects a valid index, because the question and its mark are fetched before the role is
    // looked at.
    QVariant data(const QModelIndex& i, int role) const override {
        const TSkalenFrage& f = frage(i.row());
        const bool an = markiert(i.row());
        switch (role) {
        case Qt::DisplayRole:
            switch (i.column()) {
            case 0: return an ? QStringLiteral("x") : QStringLiteral(" ");
            case 1: return f.nr;
            case 2: {
                QString t = f.kurztext.isEmpty() ? f.frage : f.kurztext;
                // The pair "\r\n" goes first so that it becomes one space; replacing "\n" alone
                // would leave the "\r" in the text.
                return t.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
            }
            // Depends on both marks of the question, so a click in one list can change this column
            // in the other.
            case 3: return SkalenwerteText(f.minSkala, f.itemcount, d_->absteigend(f.nr), d_->ohneNull(f.nr));
            case 4: {
                QString t = f.items;
                // Closing line breaks are cut off before the rest turn into dots: "ja\r\nnein\r\n"
                // becomes "ja.nein", without a dot at the end.
                while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r')))
                    t.chop(1);
                return t.replace(QLatin1String("\r\n"), QLatin1String(".")).replace(QLatin1Char('\n'), QLatin1Char('.'));
            }
            case 5: return QString::number(f.gruppe);
            }
            return {};
        case Qt::FontRole:
            if (an) {
                QFont fett;
                fett.setBold(true);
                return fett;
            }
            return {};
        case Qt::ForegroundRole:
            return an ? QColor(0, 0, 128) : QColor(Qt::black);
        case Qt::BackgroundRole:
            // The mark column stays grey even in a marked row; the highlight starts at column 1.
            return an && i.column() > 0 ? TColorToQColor(0xD7FAFF) : TColorToQColor(0xE8E8E8);
        case Qt::TextAlignmentRole:
            return i.column() <= 1 || i.column() == 5 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
        }
        return {};
    }
    void zeigen() {
        // An empty list has no valid corner indexes to report.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, 5));
    }

private:
    TSkalenDarstellDlg* d_;
    int liste_;
};

// Without a table form of its own the dialog uses the global TableForm. If that is null too, both
// lists stay empty and OKBtnClick saves nothing.
TSkalenDarstellDlg::TSkalenDarstellDlg(QWidget* parent, TTableForm* tf) : QDialog(parent), tf_(tf ? tf : TableForm) {
    setWindowTitle(QStringLiteral("Darstellung von Skalen festlegen"));
    resize(789, 528);
    DlgFaerben(this, GetFormColor());
    if (tf_)
        fragen_ = SkalenFragenLesen(*tf_);
    // Builds the marks in step with their lists. Just scales that begin below zero enter the
    // second list: minimum values 1, -2, 0, -3 give ohneNullZeilen_ = {1, 3} and two entries in
    // markOhneNull_. This has to be done before the models are attached, as they announce no later
    // change in row count.
    for (int i = 0; i < fragen_.size(); ++i) {
        markAbsteigend_ << fragen_.at(i).descending;
        if (fragen_.at(i).minSkala < 0) {
            ohneNullZeilen_ << i;
            markOhneNull_ << fragen_.at(i).noCenter;
        }
    }
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    TabControl1 = new QTabBar(this);
    TabControl1->addTab(QStringLiteral("absteigend"));
    TabControl1->addTab(QStringLiteral("ohne Null"));
    TabControl1->setDrawBase(false);
    auto* tabs = new QVBoxLayout;
    tabs->setContentsMargins(10, 8, 10, 0);
    tabs->addWidget(TabControl1);
    l->addLayout(tabs);
    Notebook1 = new QStackedWidget(this);
    auto liste = [&](int nr) {
        auto* v = new QTableView(Notebook1);
        modelle_[nr] = new TSkalenModell(this, nr);
        v->setModel(modelle_[nr]);
        v->setShowGrid(false);
        v->verticalHeader()->hide();
        v->verticalHeader()->setDefaultSectionSize(20);
        v->setSelectionMode(QAbstractItemView::NoSelection);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setWordWrap(false);
        const int breiten[] = {75, 43, 200, 190, 150, 56};
        for (int c = 0; c < 6; ++c)
            v->setColumnWidth(c, breiten[c]);
        v->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
        // Mouse events of a table view go to its viewport, so that is where eventFilter must
        // listen.
        v->viewport()->installEventFilter(this);
        QPalette p = v->palette();
        p.setColor(QPalette::Base, TColorToQColor(0xE8E8E8));
        v->setPalette(p);
        Notebook1->addWidget(v);
        return v;
    };
    // The order matters: list number, page in the stack and tab index have to agree, because the
    // tab bar passes its index straight to the stack.
    DescendGrid = liste(0);
    NoNullGrid = liste(1);
    auto* rand = new QVBoxLayout;
    rand->setContentsMargins(10, 0, 10, 10);
    rand->addWidget(Notebook1);
    l->addLayout(rand, 1);
    HilfeBtn = new QPushButton(QStringLiteral("&Hilfe"));
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    l->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}, HilfeBtn));
    connect(TabControl1, &QTabBar::currentChanged, Notebook1, &QStackedWidget::setCurrentIndex);
    connect(OKBtn, &QPushButton::clicked, this, &TSkalenDarstellDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HilfeBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(75); });
    HilfeThemaSetzen(this, 75);
}

TSkalenDarstellDlg::~TSkalenDarstellDlg() = default;

// Looks up by question number, not by row, and answers false for a number that is not in the list.
bool TSkalenDarstellDlg::absteigend(int nr) const {
    for (int i = 0; i < fragen_.size(); ++i)
        if (fragen_.at(i).nr == nr)
            return markAbsteigend_.at(i);
    return false;
}

// A question whose scale does not begin below zero is not in the second list and therefore yields
// false.
bool TSkalenDarstellDlg::ohneNull(int nr) const {
    for (int j = 0; j < ohneNullZeilen_.size(); ++j)
        if (fragen_.at(ohneNullZeilen_.at(j)).nr == nr)
            return markOhneNull_.at(j);
    return false;
}

int TSkalenDarstellDlg::Zeilen(int liste) const {
    return modelle_[liste]->rowCount();
}

// Counts rows from 1; the row must exist, since data() needs a valid index.
QString TSkalenDarstellDlg::Zelle(int liste, int row, int spalte) const {
    return modelle_[liste]->data(modelle_[liste]->index(row - 1, spalte), Qt::DisplayRole).toString();
}

void TSkalenDarstellDlg::ZelleKlick(int liste, int row, int spalte) {
    TSkalenModell* m = modelle_[liste];
    if (m->rowCount() == 0)
        return;
    // Set before column and row are checked, so a click elsewhere in a filled list also makes
    // OKBtnClick ask.
    geaendert = true;
    if (spalte != 0 || row < 1 || row > m->rowCount())
        return;
    QList<bool>& marken = liste == 0 ? markAbsteigend_ : markOhneNull_;
    const bool an = !marken.at(row - 1);
    marken[row - 1] = an;
    // Every question of the same block takes the same mark.
    const int gruppe = m->frage(row - 1).gruppe;
    // Group 0 means no block. The clicked row's new value is assigned, not switched row by row, so
    // mixed marks become equal: with on, off, off in a block, a click on the second row turns all
    // three on. Just the clicked list is affected.
    if (gruppe != 0)
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->frage(r).gruppe == gruppe)
                marken[r] = an;
    // Both lists are refreshed because the values column combines both marks.
    modelle_[0]->zeigen();
    modelle_[1]->zeigen();
}

void TSkalenDarstellDlg::OKBtnClick() {
    // The question appears just when something was clicked and a table form exists. Answering no
    // skips the saving but still closes the dialog as accepted.
    if (geaendert && tf_ && AskUser(QStringLiteral("Änderungen übernehmen?"), mtConfirmation, mbYesNo) == mrYes) {
        // The marks are paired with question numbers, so the saving does not depend on row
        // positions in either list.
        QList<TSkalenSchalter> ab, null;
        for (int i = 0; i < fragen_.size(); ++i)
            ab << TSkalenSchalter{fragen_.at(i).nr, markAbsteigend_.at(i)};
        for (int j = 0; j < ohneNullZeilen_.size(); ++j)
            null << TSkalenSchalter{fragen_.at(ohneNullZeilen_.at(j)).nr, markOhneNull_.at(j)};
        QString fehler;
        if (!SkalenDarstellungSpeichern(*tf_, ab, null, &fehler)) {
            AskUser(QStringLiteral("Die Darstellung der Skalen konnte nicht gespeichert werden!\r\n%1").arg(fehler),
                    mtError, mbOK);
            // After a failed save the dialog stays open with its marks, and OK can be tried again.
            return;
        }
    }
    accept();
}

bool TSkalenDarstellDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int liste = 0; liste < 2; ++liste) {
            QTableView* v = liste == 0 ? DescendGrid : NoNullGrid;
            if (watched != v->viewport())
                continue;
            const QModelIndex i = v->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // A release beside the rows is passed as row 0 and column -1, which ZelleKlick does
            // not take as a mark.
            ZelleKlick(liste, i.isValid() ? i.row() + 1 : 0, i.isValid() ? i.column() : -1);
            // Consumes the release, so the table view does not process it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
