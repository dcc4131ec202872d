// Statistics information.
#include "main/eval/window/statinfo.h"

#include "common/base/pathutils.h"
#include "common/controls/colorscheme.h"
#include "main/eval/window/auswertform_intern.h"
#include "platform/rtf/rtfleser.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace AuswertIntern;

// Shows one section of a rich text file at a time. A change of tab, like the first showing, calls
// AbschnittZeigen, which loads the whole file into the text field's document and then deletes what
// lies outside the wanted section, so that the formatting survives. Tabs count from 0 and sections
// from 1.
TStatInfo::TStatInfo(QWidget* parent, const QString& datei)
    : QDialog(parent), datei_(datei.isEmpty() ? ResourceFolder() + QStringLiteral("statistik.rtf") : datei) {
    setWindowTitle(QStringLiteral("Information über statistische Auwertungen mit Orvanto WIN"));
    faerben(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    CaptionPnl = kopfLabel(QStringLiteral("allgemeine Informationen"), ColorScheme[csHeaderTop], this);
    QFont f = CaptionPnl->font();
    f.setPointSizeF(f.pointSizeF() * 1.2);
    CaptionPnl->setFont(f);
    l->addWidget(CaptionPnl);
    TabSet1 = new QTabBar(this);
    for (const char* t : {"allg. Info", "mit 1 Merkmal", "mit 2 Merkmalen", "Boxplots", "Profile"})
        TabSet1->addTab(QString::fromUtf8(t));
    TabSet1->setExpanding(false);
    l->addWidget(TabSet1);
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setReadOnly(true);
    grundFarbe(RichEdit1, ColorScheme[csMemo]);
    l->addWidget(RichEdit1, 1);
    auto* leisteL = new QHBoxLayout;
    leisteL->addStretch();
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setDefault(true);
    leisteL->addWidget(OKBtn);
    l->addLayout(leisteL);
    resize(620, 520);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    // Connected only after the tabs exist, because adding the first tab already emits
    // currentChanged. The first section is left to showEvent.
    connect(TabSet1, &QTabBar::currentChanged, this,
            [this](int i) { AbschnittZeigen(TabSet1->tabText(i), i + 1); });
}

void TStatInfo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Later showings keep the section that was chosen last, in step with the tab.
    if (ErsteAnzeige) {
        AbschnittZeigen(QStringLiteral("allg. Info"), 1);
        ErsteAnzeige = false;
    }
}

void TStatInfo::AbschnittZeigen(const QString& caption, int nummer) {
    CaptionPnl->setText(caption);
    QTextDocument* doc = RichEdit1->document();
    QFile file(datei_);
    // The file is read anew on each call, since the previous call cut the document down to its own
    // section.
    if (!file.open(QIODevice::ReadOnly) || !RtfLesen(file.readAll(), doc)) {
        RichEdit1->setPlainText(QStringLiteral("Die Erläuterungen (statistik.rtf) sind nicht vorhanden."));
        return;
    }
    // The raw text has one character per document position, so an index found in it serves
    // directly as a cursor position.
    const QString text = doc->toRawText();
    const QString marke = QStringLiteral("[%1]-").arg(nummer);
    const qsizetype anfang = text.indexOf(marke);
    if (anfang < 0) {
        RichEdit1->setPlainText(QStringLiteral("Zu diesem Thema gibt es keine Erläuterung."));
        return;
    }
    QTextCursor c(doc);
    // The end first, so that the positions before it stay valid.
    const qsizetype ende = text.indexOf(QLatin1Char('['), anfang + marke.size());
    // With "[2]-" at 500 and the next "[" at 900, the text from 900 on goes first, then 0 to 504.
    // The last section has no next bracket (-1) and keeps its end.
    if (ende > anfang) {
        c.setPosition(int(ende));
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    c.setPosition(0);
    c.setPosition(int(anfang + marke.size()), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    RichEdit1->moveCursor(QTextCursor::Start);
}
