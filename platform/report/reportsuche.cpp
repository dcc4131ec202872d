// Finding a text in the recorded pages.
#include "platform/report/reportsuche.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Searches the text items page by page and turns a match into rectangles on the page. A match is
// stored as page, item, character position and length, where the position counts in the laid-out
// document's plain text, not in the item's HTML source. Both functions rebuild that document with
// ReportTextDocument, so positions and line breaks agree with the painted page. The helper here
// returns null for indexes that are out of range or name an item other than a text.
const TPageItem* textElement(const TPreparedReport& report, int seite, int element) {
    if (seite < 0 || seite >= report.pages.size())
        return nullptr;
    const QList<TPageItem>& items = report.pages.at(seite).items;
    if (element < 0 || element >= items.size() || items.at(element).kind != TPageItem::Kind::Text)
        return nullptr;
    return &items.at(element);
}

} // namespace

TReportFundstelle ReportTextFinden(const TPreparedReport& report, const QString& text, const TReportFundstelle& nach,
                                   Qt::CaseSensitivity cs) {
    if (text.isEmpty())
        return {};
    const bool weiter = nach.gefunden();
    for (int s = weiter ? nach.seite : 0; s < report.pages.size(); ++s) {
        const QList<TPageItem>& items = report.pages.at(s).items;
        const int erstes = weiter && s == nach.seite ? nach.element : 0;
        for (int e = std::max(0, erstes); e < items.size(); ++e) {
            if (items.at(e).kind != TPageItem::Kind::Text)
                continue;
            QTextDocument doc;
            ReportTextDocument(items.at(e), doc);
            // Continuing one character after the previous match also finds overlapping ones: "aa"
            // in "aaa" is found at 0 and then at 1. Later items are searched from their start.
            const int ab = weiter && s == nach.seite && e == nach.element ? nach.pos + 1 : 0;
            const qsizetype p = doc.toPlainText().indexOf(text, ab, cs);
            if (p >= 0)
                return {s, e, int(p), int(text.size())};
        }
    }
    return {};
}

QList<QRectF> ReportFundRechtecke(const TPreparedReport& report, const TReportFundstelle& fund) {
    QList<QRectF> rechtecke;
    const TPageItem* item = textElement(report, fund.seite, fund.element);
    if (!item || fund.laenge <= 0)
        return rechtecke;
    QTextDocument doc;
    ReportTextDocument(*item, doc);
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const int von = fund.pos, bis = fund.pos + fund.laenge;
    // A match may span several paragraphs and wrapped lines; each line it touches gives its own
    // rectangle.
    for (QTextBlock b = doc.findBlock(von); b.isValid() && b.position() < bis; b = b.next()) {
        const QTextLayout* zeilen = b.layout();
        const QPointF oben = layout->blockBoundingRect(b).topLeft();
        const int a = std::max(von, b.position()) - b.position();
        // The block length includes the paragraph separator, which has no width and is left out.
        // In "ab\ncd" the match "b\nc" covers 1 to 4, giving 1 to 2 in the first block and 0 to 1
        // in the second.
        const int z = std::min(bis, b.position() + b.length() - 1) - b.position();
        for (int i = 0; i < zeilen->lineCount(); ++i) {
            const QTextLine l = zeilen->lineAt(i);
            const int la = std::max(a, l.textStart()), lz = std::min(z, l.textStart() + l.textLength());
            if (la >= lz)
                continue;
            const double x1 = l.cursorToX(la), x2 = l.cursorToX(lz);
            // In right-to-left text the end lies left of the start, hence the minimum and the
            // absolute difference.
            const QRectF px(oben.x() + std::min(x1, x2), oben.y() + l.y(), std::abs(x2 - x1), l.height());
            rechtecke << QRectF(item->rect.x() + px.x() / ReportPxPerMm, item->rect.y() + px.y() / ReportPxPerMm,
                                px.width() / ReportPxPerMm, px.height() / ReportPxPerMm);
        }
    }
    return rechtecke;
}
