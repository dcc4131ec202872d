// Helpers of the data collection point windows.
#include "common/dspfenster/dsptexte.h"

#include "common/controls/assistentrahmen.h"

#include "common/base/pathutils.h"
#include "common/dsp/dspconnect.h"
#include "common/controls/formfarben.h"

#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <QStringList>

// Turns server replies into plain text, reads version texts as numbers and builds the frame and
// button row of the wizards. DesignerAssistentRahmen extends the frame made by AssistentRahmen,
// and AssistentKnoepfe appends its row to the layout it is given, so pages added to that layout
// earlier stand above the buttons.
QString AlsKlartext(const QString& reply) {
    QString text = StripAngleSpans(reply);
    text.replace(QLatin1Char('^'), QStringLiteral("\u02C6"));
    return text;
}

namespace {
// Counts ASCII digits only, because isDigit also accepts digits of other scripts. `any` tells a
// missing number from a real 0, since toInt returns 0 for both.
int leadingNumber(const QString& part, bool* any) {
    qsizetype n = 0;
    while (n < part.size() && part[n].isDigit() && part[n].unicode() < 128)
        ++n;
    *any = n > 0;
    return part.left(n).toInt();
}
} // namespace

double DspVersionsnummer(const QString& version) {
    const QStringList parts = version.split(QLatin1Char('.'));
    // A text without a dot has no second part, so "7" gives 6.0, not 7.0.
    if (parts.size() < 2 || parts[1].isEmpty())
        return 6.0;
    bool majorOk = false;
    bool minorOk = false;
    const int major = leadingNumber(parts[0].trimmed(), &majorOk);
    const int minor = leadingNumber(parts[1].trimmed(), &minorOk);
    if (!majorOk || !minorOk)
        return 6.0;
    // Joins both integers as text and reads that as a decimal: "6.4a.2" gives 6 and 4, hence 6.4,
    // and the third part is ignored.
    return (QString::number(major) + QLatin1Char('.') + QString::number(minor)).toDouble();
}

QVBoxLayout* AssistentRahmen(QDialog* dialog, QLabel*& bild, QLabel*& header, QLabel*& seite) {
    Hintergrund(dialog, FormFarbe());
    // Becomes the dialog's own layout, so the dialog must not have one yet.
    auto* outer = new QHBoxLayout(dialog);
    bild = new QLabel(dialog);
    const QString picture = ProgramFolder() + QStringLiteral("wizards.jpg");
    if (QFileInfo::exists(picture))
        bild->setPixmap(QPixmap(picture));
    outer->addWidget(bild);
    auto* layout = new QVBoxLayout;
    // The stretch of 1 gives spare width to the pages rather than to the picture.
    outer->addLayout(layout, 1);
    auto* head = new QHBoxLayout;
    header = new QLabel(dialog);
    seite = new QLabel(dialog);
    head->addWidget(header, 1);
    head->addWidget(seite);
    layout->addLayout(head);
    return layout;
}

QVBoxLayout* DesignerAssistentRahmen(QDialog* dialog, const QString& bildText, QLabel*& bild, QLabel*& header,
                                     QLabel*& seite) {
    QVBoxLayout* layout = AssistentRahmen(dialog, bild, header, seite);
    // A null pixmap means that AssistentRahmen found no picture file, so the text takes its place.
    if (bild->pixmap().isNull())
        bild->setText(QStringLiteral("<div style='font-size:15pt;color:#1f5fa8'><b>%1</b></div>").arg(bildText));
    bild->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The strip never gets narrower than its text: a wizard made narrow (or pages that need more
    // room in a wider font) shrinks the pages, not the strip's lines.
    bild->setMinimumWidth(qMax(150, bild->sizeHint().width()));
    // Works on a copy of the label's font, which takes effect only through setFont; 10 points
    // become 13.
    QFont kopf = header->font();
    kopf.setPointSizeF(kopf.pointSizeF() * 1.3);
    kopf.setBold(true);
    header->setFont(kopf);
    return layout;
}

TKnopfleiste AssistentKnoepfe(QDialog* dialog, QVBoxLayout* rahmen) {
    auto* leiste = new QHBoxLayout;
    TKnopfTexte texte;
    texte.abbrechenVorne = true;
    texte.hilfeAutoDefault = true;
    const TKnopfleiste k = AssistentKnopfleiste(dialog, leiste, texte);
    rahmen->addLayout(leiste);
    return k;
}
