// The list of network folders.
#include "main/hub/netzliste.h"
#include "platform/file/gruppenordner.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/controls/bilder.h"
#include "common/controls/colorscheme.h"
#include "platform/ui/modalresponder.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// Alternating backgrounds of the colour scheme; the selected line bold on the highlight colour.
class TZeilenDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the line completely by itself without calling the base class, so everything visible in
    // a line comes from here. The option is copied because it arrives const and initStyleOption
    // has to fill in the text.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const bool gewaehlt = o.state & QStyle::State_Selected;
        // Selection takes precedence over the alternation; otherwise row 0 gets csGridCell, row 1
        // csGridOddRow and so on.
        p->fillRect(o.rect, gewaehlt ? o.palette.highlight().color()
                                     : ColorScheme[index.row() % 2 ? csGridOddRow : csGridCell]);
        QFont f = o.font;
        f.setBold(gewaehlt);
        p->setFont(f);
        p->setPen(gewaehlt ? o.palette.highlightedText().color() : o.palette.text().color());
        p->drawText(o.rect.adjusted(6, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, o.text);
    }
};

const QString kFilter = QStringLiteral("Netzwerkliste (*.npa)");

} // namespace

TNetzListe::TNetzListe(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new TZeilenDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
}

QStringList TNetzListe::Ordner() const {
    QStringList l;
    for (int i = 0; i < count(); ++i)
        l << item(i)->text();
    return l;
}

// The user picks a file, but its folder is what enters the list: choosing "umfrage.qdf" in
// "/netz/a" adds the folder "/netz/a". Choosing another file there adds the same folder again, as
// duplicates are not filtered. Cancelling leaves the list and its change mark alone.
void TNetzListe::Hinzufuegen(const QString& startOrdner) {
    const QString datei = PromptOpenFileName(this, QStringLiteral("Ordner wählen"), startOrdner,
                                             QStringLiteral("Orvanto Befragungen (*.qdf);;Alle Dateien (*)"));
    if (datei.isEmpty())
        return;
    addItem(AddBackslash(QFileInfo(datei).absolutePath()));
    geaendert_ = true;
}

void TNetzListe::Loeschen() {
    // selectedItems() returns a list of its own, so deleting while looping does not disturb it.
    // Deleting an item also takes it out of the widget.
    for (QListWidgetItem* i : selectedItems())
        delete i;
}

bool TNetzListe::Laden(const QString& datei) {
    QStringList zeilen;
    // The file is read completely before the list is cleared, so an unreadable file leaves the
    // present entries in place.
    if (!ReadTextLines(datei, zeilen))
        return false;
    clear();
    // Each line is taken as a copy because it is trimmed. Blank lines are dropped; the rest are
    // brought to the program's path form, so that lists written with Windows paths can be used as
    // well.
    for (QString z : std::as_const(zeilen)) {
        z = z.trimmed();
        if (!z.isEmpty())
            addItem(AddBackslash(QDir::fromNativeSeparators(ToLinuxPath(z))));
    }
    // The list now matches a file, so closing need not ask.
    geaendert_ = false;
    return true;
}

bool TNetzListe::Schreiben(const QString& datei) {
    QString fehler;
    // Creates the target folder first, since writing a file does not create it. If that fails, the
    // write below fails too and its message is shown.
    OrdnerAnlegen(QFileInfo(datei).absolutePath());
    if (!WriteTextLines(datei, Ordner(), {}, &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return false;
    }
    // Reached only after a successful write. After a failure the change mark stays set, and
    // closing the wizard asks again.
    geaendert_ = false;
    return true;
}

// False means both cancelled and unreadable, with a message only for the second. listeFestlegen
// passes the result on to keep the wizard on its page.
bool TNetzListe::Oeffnen(const QString& ordner) {
    const QString datei = PromptOpenFileName(this, QStringLiteral("Liste mit Netzwerkverzeichnissen öffnen"),
                                             AddBackslash(ordner) + QStringLiteral("*.npa"), kFilter);
    if (datei.isEmpty())
        return false;
    if (!Laden(datei)) {
        AskUser(
            QStringLiteral("Die Liste %1 kann nicht gelesen werden!").arg(QDir::toNativeSeparators(datei)),
            mtError, mbOK);
        return false;
    }
    return true;
}

bool TNetzListe::Speichern(const QString& ordner) {
    QString datei = PromptSaveFileName(this, QStringLiteral("Liste mit Netzwerkverzeichnissen speichern"),
                                       AddBackslash(ordner), kFilter);
    if (datei.isEmpty())
        return false;
    // "filialen" becomes "filialen.npa", while a name with any suffix, such as "filialen.txt", is
    // kept as typed.
    if (QFileInfo(datei).suffix().isEmpty())
        datei += QStringLiteral(".npa");
    return Schreiben(datei);
}

// Asks only when the list has unsaved changes. A yes writes to the fixed name "ovwin.npa" in the
// given folder, without a file dialog.
void TNetzListe::BeimSchliessen(const QString& ordner) {
    if (!geaendert_)
        return;
    if (AskUser(QStringLiteral("Die Verzeichnisliste wurde geändert.\r\n Soll sie jetzt gesichert werden?"),
                mtConfirmation, mbYesNo) == mrYes)
        Schreiben(AddBackslash(ordner) + QStringLiteral("ovwin.npa"));
}

// Creates the buttons as children of `parent`, not of the list, so they stay on their page when
// the list is moved to the next one. The returned layout has no parent yet; the caller must add it
// to a layout, which then owns it.
QHBoxLayout* TNetzListe::Knoepfe(QWidget* parent, bool mitOeffnen) {
    auto* leiste = new QHBoxLayout;
    HinzuBtn = new QPushButton(QStringLiteral("&Hinzufügen ..."), parent);
    if (mitOeffnen)
        OeffnenBtn = new QPushButton(QStringLiteral("Liste öffnen..."), parent);
    SpeichernBtn = new QPushButton(QStringLiteral("Liste &speichern..."), parent);
    LoeschenBtn = new QPushButton(OrvBild(QStringLiteral("loeschen")), QStringLiteral("Löschen"), parent);
    // Without mitOeffnen the second pointer is null and is skipped.
    for (QPushButton* b : {HinzuBtn, OeffnenBtn, SpeichernBtn, LoeschenBtn})
        if (b)
            leiste->addWidget(b);
    leiste->addStretch();
    // The lambdas read StartOrdner and ListenOrdner at the moment of the click, so folders set
    // after this call still take effect.
    connect(HinzuBtn, &QPushButton::clicked, this, [this] { Hinzufuegen(StartOrdner); });
    if (OeffnenBtn)
        connect(OeffnenBtn, &QPushButton::clicked, this, [this] { Oeffnen(ListenOrdner); });
    connect(SpeichernBtn, &QPushButton::clicked, this, [this] { Speichern(ListenOrdner); });
    connect(LoeschenBtn, &QPushButton::clicked, this, &TNetzListe::Loeschen);
    connect(this, &QListWidget::itemSelectionChanged, this,
            [this] { LoeschenBtn->setEnabled(!selectedItems().isEmpty()); });
    // The signal above fires only on a change, so the state for the initial, empty selection is
    // set by hand.
    LoeschenBtn->setEnabled(false);
    return leiste;
}
