// The dialog that saves categories.
#include "catalogue/windows/savekatalogdlg.h"
#include "platform/file/gruppenordner.h"

#include "catalogue/core/kategoriedatei.h"
#include "common/base/prompt.h"
#include "common/controls/formfarben.h"

#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

// Builds the folder tree on the left and the category check list on the right. The dialog writes
// no category files itself: the caller reads the ticked names, the folder and the overwrite choice
// after OK, which accepts without any check. The one thing it creates on disk is a new folder.
TSaveKatalogDlg::TSaveKatalogDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Katalog speichern"));
    Hintergrund(this, QColor(0xEA, 0xE8, 0xE8));
    resize(620, 420);
    auto* l = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    SpeedButton1 = new QPushButton(QStringLiteral("Neuer Ordner"), this);
    PfadLbl = new QLabel(this);
    PfadLbl->setWordWrap(true);
    ordner_ = new QFileSystemModel(this);
    ordner_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // The file system model loads nothing before a root path is set; the system's root makes the
    // whole tree reachable.
    ordner_->setRootPath(QDir::rootPath());
    DirectoryListBox1 = new QTreeView(this);
    // Gives the view a new selection model, so the connection to currentChanged further down has
    // to come after this line.
    DirectoryListBox1->setModel(ordner_);
    // Column 0 holds the folder name; the file details in the columns after it are hidden.
    for (int c = 1; c < ordner_->columnCount(); ++c)
        DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->header()->hide();
    links->addWidget(SpeedButton1);
    links->addWidget(PfadLbl);
    links->addWidget(DirectoryListBox1, 1);
    oben->addLayout(links, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("Kategorien"), this));
    CheckListBox1 = new QListWidget(this);
    rechts->addWidget(CheckListBox1, 1);
    oben->addLayout(rechts, 1);
    l->addLayout(oben, 1);
    overwriteBtn = new QCheckBox(QStringLiteral("Vorhandene Dateien ohne Nachfrage überschreiben"), this);
    l->addWidget(overwriteBtn);
    auto* knoepfe = new QWidget(this);
    Hintergrund(knoepfe, QColor(0xD0, 0xD0, 0xD0));
    auto* k = new QHBoxLayout(knoepfe);
    auto* ok = new QPushButton(QStringLiteral("&OK"), knoepfe);
    auto* abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), knoepfe);
    k->addStretch();
    k->addWidget(ok);
    k->addWidget(abbrechen);
    l->addWidget(knoepfe);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // The folder chosen last is the one used, whether it was clicked or reached by the keys.
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid())
                    ordnerZeigen(ordner_->filePath(i));
            });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        // Tells a cancelled prompt from a confirmed one; a confirmed but empty name is passed over
        // as well, without a message.
        bool ok = false;
        const QString name = QInputDialog::getText(this, QStringLiteral("Ordner anlegen"), QStringLiteral("Namen festlegen"),
                                                   QLineEdit::Normal, QString(), &ok);
        if (ok && !name.isEmpty())
            NeuerOrdner(name);
    });
}

// Replaces the former list, so ticks set earlier are lost. The list widget owns the items, as it
// is passed as their parent.
void TSaveKatalogDlg::SetDateiliste(const QStringList& namen) {
    CheckListBox1->clear();
    for (const QString& n : namen) {
        auto* item = new QListWidgetItem(n, CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

// Collects in list order, not in the order of ticking; the result is empty when nothing is ticked.
QStringList TSaveKatalogDlg::Dateiliste() const {
    QStringList l;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            l << CheckListBox1->item(i)->text();
    return l;
}

void TSaveKatalogDlg::SetInitialdir(const QString& ordner) {
    ordnerZeigen(ordner);
}

bool TSaveKatalogDlg::ueberschreiben() const {
    return overwriteBtn->isChecked();
}

// Returns true only after the folder has been made and is shown. On either failure the user is
// told, and the current folder and the tree selection stay as they were.
bool TSaveKatalogDlg::NeuerOrdner(const QString& name) {
    // A folder name, never a path that leaves the folder shown.
    if (!KategorieNameGueltig(name)) {
        AskUser(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden!").arg(name), mtError, mbOK);
        return false;
    }
    // With "/daten/katalog" shown and the name "Neu" this gives "/daten/katalog/Neu".
    const QString neu = QDir(pfad_).filePath(name);
    if (!OrdnerAnlegen(neu)) {
        AskUser(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden!").arg(QDir::toNativeSeparators(neu)), mtError,
                mbOK);
        return false;
    }
    ordnerZeigen(neu);
    return true;
}

// Makes a folder the current one for label, tree and neuPfad() together. Selecting it in the tree
// fires currentChanged, which calls this method again; the second call finds the index already
// current, no further signal follows, and the recursion ends there.
void TSaveKatalogDlg::ordnerZeigen(const QString& ordner) {
    // Set before the tree is asked, so neuPfad() gives the new folder even if the model has no
    // entry for it. cleanPath turns "/a/b/../c/" into "/a/c"; native separators are used for
    // display alone.
    pfad_ = QDir::cleanPath(ordner);
    PfadLbl->setText(QDir::toNativeSeparators(pfad_));
    const QModelIndex i = ordner_->index(pfad_);
    // For a path the model does not know the index is invalid, and the tree keeps its former
    // selection.
    if (i.isValid()) {
        DirectoryListBox1->setCurrentIndex(i);
        DirectoryListBox1->scrollTo(i);
    }
}
