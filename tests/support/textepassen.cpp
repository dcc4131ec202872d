// The check that a window's texts stand whole.
#include "textepassen.h"

#include "common/controls/headerpanel.h"
#include "platform/ui/windowplacement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>

namespace {

// Measures the texts of a shown window against the room they have and words one message per cut
// text. TexteAbgeschnitten() looks at the title first, then walks the visible child widgets and
// hands each to the check for its kind: labels line by line, check boxes and radio buttons by size
// hint, item views column by column. The checks append to one shared list, so an empty list means
// that nothing was found cut.
QString fehler(const QString& was, const QString& text, int braucht, int hat) {
    return QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(was, text).arg(braucht).arg(hat);
}

// The text a label shows on one line: a mnemonic's "&" only when it has a buddy.
QString angezeigt(const QLabel& l) {
    QString t = l.text();
    // Drops an "&" unless another follows: "&Name" becomes "Name" and "A && B" becomes "A & B", as
    // the label draws them.
    if (l.buddy())
        t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return t;
}

void labelPruefen(const QLabel& l, QStringList& aus) {
    if (l.wordWrap() || l.text().isEmpty() || !l.pixmap().isNull())
        return;
    // Rich text is passed over, because its markup would be measured as if it were shown.
    if (l.textFormat() == Qt::RichText || (l.textFormat() == Qt::AutoText && Qt::mightBeRichText(l.text())))
        return;
    // The room QLabel keeps free inside its contents: the margin on both sides and the indent
    // once. A negative indent on a framed label stands for half the width of an "x". Margin 2 and
    // indent 4 take 8 px.
    const int rand = 2 * l.margin() + (l.indent() > 0 ? l.indent() : 0) +
                     (l.frameWidth() > 0 && l.indent() < 0 ? l.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0);
    const int hat = l.contentsRect().width() - rand;
    for (const QString& zeile : angezeigt(l).split(QLatin1Char('\n'))) {
        const int braucht = l.fontMetrics().horizontalAdvance(zeile);
        if (braucht > hat)
            aus << fehler(QStringLiteral("label"), zeile, braucht, hat);
    }
}

void knopfPruefen(const QAbstractButton& b, QStringList& aus) {
    if (b.text().isEmpty())
        return;
    // A check box or radio button asks for the room of its box and its text.
    const int braucht = b.sizeHint().width();
    if (braucht > b.width())
        aus << fehler(QStringLiteral("button"), b.text(), braucht, b.width());
}

void kopfzeilePruefen(const QAbstractItemView& v, QStringList& aus) {
    if (!v.model())
        return;
    // Direct children only, so that headers of views nested deeper are not measured against this
    // view's model.
    for (QHeaderView* kopf : v.findChildren<QHeaderView*>(Qt::FindDirectChildrenOnly)) {
        if (!kopf->isVisible() || kopf->orientation() != Qt::Horizontal)
            continue;
        const int rand = kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
        for (int c = 0; c < kopf->count(); ++c) {
            if (kopf->isSectionHidden(c))
                continue;
            const QString text = v.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            // The header margin counts on both sides: a text of 60 px with a margin of 4 needs 68,
            // and a column of 64 is reported.
            const int braucht = kopf->fontMetrics().horizontalAdvance(text) + 2 * rand;
            if (braucht > kopf->sectionSize(c))
                aus << fehler(QStringLiteral("heading"), text, braucht, kopf->sectionSize(c));
        }
    }
}

} // namespace

QStringList TexteAbgeschnitten(const QWidget& fenster) {
    QStringList aus;
    const int titel = TitelBreite(&fenster);
    if (!fenster.windowTitle().isEmpty() && titel > fenster.frameGeometry().width())
        aus << fehler(QStringLiteral("title"), fenster.windowTitle(), titel, fenster.frameGeometry().width());
    for (const QWidget* w : fenster.findChildren<QWidget*>()) {
        // findChildren also reaches dialogs parented to this window; window() tells them apart,
        // and hidden pages are left out as well.
        if (!w->isVisible() || w->window() != &fenster)
            continue;
        if (const auto* l = qobject_cast<const QLabel*>(w))
            labelPruefen(*l, aus);
        else if (const auto* k = qobject_cast<const THeaderPanel*>(w)) {
            // Drawn inside the border and the title position on either side.
            const int braucht = QFontMetrics(k->TitleFont()).horizontalAdvance(k->Caption()) +
                                2 * (k->BorderWidth() + k->TitlePos() + 1);
            // The sum above is above zero even without a caption, so an empty one is excluded
            // here.
            if (!k->Caption().isEmpty() && braucht > k->width())
                aus << fehler(QStringLiteral("heading panel"), k->Caption(), braucht, k->width());
        } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
            knopfPruefen(*static_cast<const QAbstractButton*>(w), aus);
        else if (const auto* v = qobject_cast<const QAbstractItemView*>(w))
            kopfzeilePruefen(*v, aus);
    }
    return aus;
}
