// The suite's file dialogs: sizes and dates in the program's locale, columns as wide as their texts.
#include "platform/ui/dateidialog.h"

#include "platform/locale/programmlocale.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

namespace {

// The columns of the file list: name, size, type, date of change.
constexpr int kGroesse = 1;
constexpr int kTyp = 2;
constexpr int kDatum = 3;

// The file system model as the list shows it: the size and the date of change of a file in the
// program's locale; the model writes both in the system's (English month names under LANG=C).
class TDateiListe : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* dateien = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && dateien && index.isValid()) {
            const QModelIndex quelle = mapToSource(index);
            if (index.column() == kDatum)
                return ProgrammLocale().toString(dateien->lastModified(quelle), QLocale::ShortFormat);
            if (index.column() == kGroesse && !dateien->isDir(quelle))
                return ProgrammLocale().formattedDataSize(dateien->size(quelle));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

constexpr char kEingerichtet[] = "orvDateiDialogEingerichtet";

// Sets the list up; false while the dialog has not made its widgets yet (Qt makes them when it is
// first shown, unless the system's own dialog stands in).
bool listeEinrichten(QFileDialog* dialog) {
    auto* liste = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!liste)
        return false;
    dialog->setProxyModel(new TDateiListe(dialog));
    QHeaderView* kopf = liste->header();
    for (int s : {kGroesse, kTyp, kDatum})
        kopf->setSectionResizeMode(s, QHeaderView::ResizeToContents);
    return true;
}

// Sets the list up once the dialog is shown.
class TBeimZeigen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && listeEinrichten(static_cast<QFileDialog*>(watched)))
            deleteLater();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void DateiDialogEinrichten(QFileDialog* dialog) {
    if (!dialog || dialog->property(kEingerichtet).toBool())
        return;
    dialog->setProperty(kEingerichtet, true);
    if (!listeEinrichten(dialog))
        dialog->installEventFilter(new TBeimZeigen(dialog));
}
