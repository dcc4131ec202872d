// Imprint window.
#include "main/hub/hrsgdlg.h"

#include "common/base/pathutils.h"
#include "main/hub/autordlg.h"
#include "main/hub/hubstil.h"
#include "platform/rtf/rtfleser.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>

// Reads an RTF text once into a hidden editor and shows one section of it at a time as a copy in a
// second, read-only editor. The constructor builds the widgets and loads the file. Each show event
// goes back to the introduction, and the four section buttons hand their tag to AbschnittZeigen,
// which finds the section by its heading number and copies it across. Sections are taken out by
// copy, so the hidden document stays whole and they can be shown in any order.
THrsgDlg::THrsgDlg(QWidget* parent, const QString& documentFile) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Impressum"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Closing just hides the window; its creator still owns it and can show it again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    Hintergrund(this, FormFarbe());
    setFixedSize(640, 420);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    Titel = new QLabel(QStringLiteral("IMPRESSUM"), this);
    QFont f = Titel->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Titel->setFont(f);
    left->addWidget(Titel);
    RichEdit1 = new QTextEdit(this);
    RichEdit1->hide();
    RichEdit2 = new QTextEdit(this);
    RichEdit2->setReadOnly(true);
    RichEdit2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    RichEdit2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    left->addWidget(RichEdit2, 1);
    layout->addLayout(left, 1);

    auto* buttons = new QVBoxLayout;
    auto make = [&](const QString& text, int tag) {
        auto* b = new QPushButton(text, this);
        b->setProperty("tag", tag);
        buttons->addWidget(b);
        // Tag 0 marks a button without a section; those two are connected to their own slots
        // below.
        if (tag > 0)
            connect(b, &QPushButton::clicked, this, [this, tag] { AbschnittZeigen(tag); });
        return b;
    };
    InfoBtn = make(QStringLiteral("Info"), 2);
    NutzungBtn = make(QStringLiteral("Nutzung"), 3);
    ServiceBtn = make(QStringLiteral("Service"), 4);
    HomepageBtn = make(QStringLiteral("Homepage"), 5);
    buttons->addStretch();
    AutorBtn = make(QStringLiteral("Autor"), 0);
    BitBtn1 = make(QStringLiteral("Schließen"), 0);
    layout->addLayout(buttons);
    connect(AutorBtn, &QPushButton::clicked, this, &THrsgDlg::BitBtn8Click);
    connect(BitBtn1, &QPushButton::clicked, this, &THrsgDlg::BitBtn1Click);

    QFile file(documentFile.isEmpty() ? ResourceFolder() + QStringLiteral("impressum_k.rtf") : documentFile);
    // If the file cannot be opened, RichEdit1 stays empty, AbschnittZeigen returns at once and the
    // window opens without text.
    if (file.open(QIODevice::ReadOnly))
        RtfLesen(file.readAll(), RichEdit1->document());
}

void THrsgDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget()) {
        const QRect g = owner->frameGeometry();
        // Centred on the owner and 30 pixels below its top edge: with an owner at left 100 and
        // 1000 wide, the 640 wide window goes to 100 + 180 = 280.
        PlaceWindow(this, QPoint(g.left() + (g.width() - width()) / 2, g.top() + 30));
    }
    AbschnittZeigen(1);
}

void THrsgDlg::AbschnittZeigen(int tag) {
    QTextDocument* doc = RichEdit1->document();
    if (doc->isEmpty())
        return;
    const QString text = doc->toPlainText();
    qsizetype start = 0;
    if (tag != 1) {
        // Tag 3 searches for "2. ". The first hit counts wherever it stands, so the document must
        // not contain that string ahead of its heading.
        start = text.indexOf(QString::number(tag - 1) + QStringLiteral(". "));
        if (start < 0)
            return;
    }
    // A section ends at two blank lines, that is three line breaks in a row, or at the end of the
    // text. With the breaks found at 250 the end becomes 251, which keeps one break. The plain
    // text has one character for each document position, so these offsets also serve as cursor
    // positions below.
    qsizetype end = text.indexOf(QStringLiteral("\n\n\n"), start);
    end = end < 0 ? text.size() : end + 1;

    QTextCursor range(doc);
    range.setPosition(int(start));
    range.setPosition(int(end), QTextCursor::KeepAnchor);
    // A fragment keeps the fonts and paragraph formats, which copying the plain text would lose.
    const QTextDocumentFragment section = range.selection();

    RichEdit2->clear();
    QTextCursor into(RichEdit2->document());
    into.insertFragment(section);
    // Shortens longer runs of line breaks to two. Each deletion shifts the text, so the search
    // starts afresh: four breaks in a row take two rounds.
    for (;;) {
        const qsizetype triple = RichEdit2->document()->toPlainText().indexOf(QStringLiteral("\n\n\n"));
        if (triple < 0)
            break;
        QTextCursor c(RichEdit2->document());
        c.setPosition(int(triple));
        c.deleteChar();
    }
    // A new cursor stands at position 0, so the section is shown from its top and not from where
    // the insertion ended.
    QTextCursor top(RichEdit2->document());
    RichEdit2->setTextCursor(top);
    RichEdit2->ensureCursorVisible();
}

void THrsgDlg::BitBtn8Click() {
    TAutorDlg autor(this);
    RunModal(&autor);
}
