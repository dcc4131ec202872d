// The markup of one question: its text blocks and the answer controls of each kind, alone or as a
// row of a question block (a matrix of questions under one header row of answer labels). The names
// and values of the controls are those the data collection point's scripts read.
#include "webform/core/htmlseite.h"

#include "common/base/htmlurl.h"
#include "webform/core/skripttext.h"

#include <algorithm>
#include <cmath>

namespace Webform {

namespace {

// Stored as finished HTML with the umlaut as an entity, because dropDown writes entry texts into
// the page as they are, like the item texts, which are already converted.
const QString kBitteWaehlen = QStringLiteral(" -- Bitte w&auml;hlen --");

// Classes x, i, w and l send the ticks of a multiple-choice question under its plain name.
bool ohneKlammern(QChar klasse) {
    // For the other classes checkbox appends "[]" to the name. PHP then collects the ticks of one
    // question into an array instead of keeping just the last one.
    return klasse == u'x' || klasse == u'i' || klasse == u'w' || klasse == u'l';
}

// The label of a block's header cell: the converted item text up to its first typed ">" (which the
// conversion wrote "&gt;"), never cut inside a tag the conversion built.
QString vorErstemPfeil(const QString& html) {
    // Tracks whether the scan is between "<" and ">", so an entity inside an attribute value does
    // not end the label. For example "<b>ja</b>&gt;3" gives "<b>ja</b>", and a text without a
    // typed arrow comes back unchanged.
    bool imTag = false;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (c == u'<')
            imTag = true;
        else if (c == u'>')
            imTag = false;
        else if (!imTag && c == u'&' && QStringView(html).mid(i).startsWith(QLatin1String("&gt;")))
            return html.left(i);
    }
    return html;
}

} // namespace

// Returns an attribute with its leading space, or nothing, so callers can append it directly
// behind a tag name or another attribute. The colour is expected without "#", which is added here.
QString THTMLSeite::bg(bool an, const QString& farbe) const {
    return an ? QStringLiteral(" bgColor=\"#%1\"").arg(farbe) : QString();
}

// Differs from bg just in the spelling of the attribute name. HTML ignores the case of attribute
// names, so a browser treats both alike.
QString THTMLSeite::bgKlein(bool an, const QString& farbe) const {
    return an ? QStringLiteral(" bgcolor=\"#%1\"").arg(farbe) : QString();
}

// The sent value and the ID both come from `wert`, while `i` has no effect. The ID F<Nr>_<wert> is
// what itemLabel and kaLabel refer to in their "for" attribute, so a change of the pattern must be
// made in all three. With ServerForms or FormFiller a marker such as {--F7=2--} stands among the
// attributes of the input tag.
QString THTMLSeite::radio(int i, int wert) const {
    Q_UNUSED(i);
    const bool server = ServerForms || FormFiller;
    return QStringLiteral("<label for=\"F%1_%2\" class=\"radio_style\"><input type=radio  ID=\"F%1_%2\" name=\"F%1\" "
                          "value=\"%2\" %3></label>")
        .arg(Nr)
        .arg(wert)
        .arg(server ? QStringLiteral("{--F%1=%2--}").arg(Nr).arg(wert) : QString());
}

QString THTMLSeite::checkbox(int i) const {
    const bool server = ServerForms || FormFiller;
    // The brackets belong to the name alone. ID and marker keep the plain F<Nr>, so labels and
    // markers look the same for each server class.
    const QString name = ohneKlammern(ServerKlasse) ? QStringLiteral("F%1").arg(Nr) : QStringLiteral("F%1[]").arg(Nr);
    return QStringLiteral("<label for=\"F%1_%2\" class=\"mw_style\"><input type=checkbox  ID=\"F%1_%2\" name=\"%3\" "
                          "value=\"%2\" %4></label>")
        .arg(Nr)
        .arg(i)
        .arg(name, server ? QStringLiteral("{--F%1=%2--}").arg(Nr).arg(i) : QString());
}

// The label is bound to the control by question number and item index, not by its place on the
// page, so it still fits after a scale has been reversed. Class and text go in with the last,
// joint arg call, which is a single pass. A "%1" typed in an item text is therefore not taken for
// a placeholder.
QString THTMLSeite::itemLabel(const TItem& item, const QString& klasse) const {
    const QString art = klasse == QLatin1String("ov-mwitem") ? QStringLiteral("mw_style") : QStringLiteral("ew_style");
    return QStringLiteral("<div class=%1><label for=\"F%2_%3\" class=\"%4\">%5</label></div>")
        .arg(klasse)
        .arg(Nr)
        .arg(item.Index)
        .arg(art, item.Text);
}

// Label for the "no answer" choice, tied to the button that the scale methods write with
// radio(999, 999). The closing tags are prepended while the opening ones are appended, so italic
// and bold together nest properly as <i><b>text</b></i>.
QString THTMLSeite::kaLabel() const {
    QString auf, zu;
    if (ItemFontKursiv) {
        auf += QStringLiteral("<i>");
        zu.prepend(QStringLiteral("</i>"));
    }
    if (ItemFontFett) {
        auf += QStringLiteral("<b>");
        zu.prepend(QStringLiteral("</b>"));
    }
    return QStringLiteral("<div class=ov-skitem><label for=\"F%1_999\" class=\"ew_style\">").arg(Nr) + auf +
           HtmlAttribut(optKaText) + zu + QStringLiteral("</label></div>");
}

// Free text field beside the listed items. Its name starts with S, so its content is sent apart
// from the ticks or the choice under F<Nr>. The visible size is one character per 8 pixels, held
// between 10 and 40: a width of 560 gives 70 and so 40, a width of 60 gives 7 and so 10.
QString THTMLSeite::sonstigesFeld(int breite) const {
    const int size = std::clamp(breite / 8, 10, 40);
    return QStringLiteral("<input type=\"text\" id=\"F%1\" name=\"S%1\" maxlength=\"254\" size=\"%2\"%3>")
        .arg(Nr)
        .arg(size)
        .arg(ServerForms || FormFiller ? QStringLiteral(" value=\"{--S%1--}\"").arg(Nr) : QString());
}

QStringList THTMLSeite::dropDown(const QVector<QPair<QString, QString>>& eintraege) const {
    const bool server = ServerForms || FormFiller;
    QStringList z;
    z << QStringLiteral("<div class=ov-dropitem>");
    z << QStringLiteral("<select size=\"1\" name=\"F%1\" ID=\"F%1\">").arg(Nr);
    for (qsizetype k = 0; k < eintraege.size(); ++k) {
        const QString& wert = eintraege.at(k).first;
        // The first entry gets no ID and the later ones count from 0. In the list from
        // wahlDropDownEintraege the prompt is entry 0, so the first real item becomes F<Nr>_0. The
        // number is the place in the list, which differs from the item's value when the items are
        // not in stored order.
        const QString id = k >= 1 ? QStringLiteral(" ID=\"F%1_%2\"").arg(Nr).arg(k - 1) : QString();
        // The marker carries the value URL-encoded, the attribute carries it escaped for HTML.
        // Both go in with one joint arg call, because percent escapes such as "%20" would be taken
        // for placeholders by a following arg. The entry text is appended afterwards for the same
        // reason.
        if (server)
            z << QStringLiteral("<option {--D%1=%2--} value=\"%3\"%4>").arg(Nr).arg(UrlEncode(wert), HtmlAttribut(wert), id) +
                     eintraege.at(k).second + QStringLiteral("&nbsp;</option>");
        else
            z << QStringLiteral("<option value=\"%1\"%2>").arg(HtmlAttribut(wert), id) + eintraege.at(k).second +
                     QStringLiteral("&nbsp;</option>");
    }
    z << QStringLiteral("</select>");
    z << QStringLiteral("</div>");
    return z;
}

QVector<QPair<QString, QString>> THTMLSeite::wahlDropDownEintraege() const {
    QVector<QPair<QString, QString>> e;
    // The prompt has to come first, since dropDown leaves the first entry without an ID. Its value
    // -1 cannot be confused with an item position, which starts at 0.
    e.append({QStringLiteral("-1"), kBitteWaehlen});
    for (const TItem& item : fItems)
        e.append({QString::number(item.Index), item.Text});
    return e;
}

// Wraps finished cell content. As a block row it lands in the table that AddFrage has already
// opened, so neither <table> nor </table> may be written. Alone it brings a table of its own. Cell
// and row are closed here in both cases, so `inhalt` must not contain cell tags at its outer
// level.
void THTMLSeite::zeileOderTabelle(const QStringList& inhalt, bool gruppe) {
    if (gruppe) {
        add(frageZelle());
        add(itemZellenAnfang());
    } else {
        add(QStringLiteral("<table width=%1>").arg(fTabellenBreite));
        add(QStringLiteral("<tr><td>"));
    }
    htmltext << inhalt;
    add(QStringLiteral("</td></tr>"));
    if (!gruppe)
        add(QStringLiteral("</table>"));
}

void THTMLSeite::dropDownZeile(const QVector<QPair<QString, QString>>& eintraege, bool gruppe) {
    zeileOderTabelle(dropDown(eintraege), gruppe);
}

// Opens the row and writes the question cell but leaves the <tr> open. Each caller must add the
// answer cells and close the row. In a block this is where the question text appears, because
// AddFrage skips its separate text block there.
QString THTMLSeite::frageZelle() const {
    return QStringLiteral("<tr><td") + bg(FrageBG, FrageColor) +
           (FrageSp ? QStringLiteral(" width=%1").arg(FrageSpBr) : QString()) + QStringLiteral(">") +
           QStringLiteral("<div class=ov-frage>") + fFrageText + QStringLiteral("</div></td>");
}

QString THTMLSeite::itemZellenAnfang() const {
    // One of the two columns gets a fixed width. With a question column that is the question cell
    // from frageZelle, and the answer cell takes the rest. Otherwise it is the answer cell, with
    // the width stored by the block's first question.
    return FrageSp ? QStringLiteral("<td align=left>") : QStringLiteral("<td align=left width=%1>").arg(ItmSpBr);
}

void THTMLSeite::textBlock(const QString& inhalt, const QString& klasse, bool an, const QString& farbe, bool immer) {
    // AddFrage passes false for `immer`, so an empty text leaves no empty table and no gap on the
    // page.
    if (inhalt.isEmpty() && !immer)
        return;
    add(QStringLiteral("<table width=%1>").arg(fTabellenBreite));
    add(QStringLiteral("<tr><td") + bg(an, farbe) + QStringLiteral(">"));
    add(QStringLiteral("<div class=%1>").arg(klasse) + inhalt + QStringLiteral("</div>"));
    add(QStringLiteral("</td></tr>"));
    add(QStringLiteral("</table>"));
}

// Writes at least one line between questions. With neither option there is one <br>, with
// Leerzeile alone there are two, with Trennlinie alone there is the rule, and with both there is a
// <br> followed by the rule.
void THTMLSeite::trennerZeilen() {
    if (Leerzeile)
        add(QStringLiteral("<br>"));
    if (Trennlinie)
        add(QStringLiteral("<table width=%1><tr><td><hr></td></tr></table>").arg(fTabellenBreite));
    else
        add(QStringLiteral("<br>"));
}

// --- AddFrage ----------------------------------------------------------------------------------------

void THTMLSeite::AddFrage(bool ohneNull, bool absteigend, bool differentiell, int stellen, int minimum, int maximum,
                          bool noformcheck) {
    // 1. Group change.
    if (!fGruppierung) {
        // Anchor lines go in front of a question that starts outside a block. For a further row of
        // an open block they are left out, since they would stand between the rows of its table.
        addLines(Anker);
    } else if (Gruppe != LastGruppe) {
        // The open table has to be closed before anything else is written. Only then may the
        // separator and the anchor follow, and clearing the flag lets the steps below treat this
        // question as a new start.
        add(QStringLiteral("</table>"));
        trennerZeilen();
        fGruppierung = false;
        addLines(Anker);
    }
    // 2. Interim heading and short text.
    if (!fGruppierung) {
        // Skipped for further rows of an open block. The question that opens one still gets its
        // heading here, because fGruppierung is not set until the next step.
        textBlock(fZwischenUeberschrift, QStringLiteral("ov-zwischenueberschrift"), UeberschriftBg, UeberschriftColor, false);
        if (ShowKurzText)
            textBlock(fKurzText, QStringLiteral("ov-kurztext"), true, QStringLiteral("c0c0c0"), false);
    }
    // 3. A question whose group number is its own opens a group.
    const bool kopf = Gruppe > 0 && Gruppe == Nr;
    // A block carries the number of its first question. With block 5 and questions 5, 6 and 7,
    // question 5 opens it and the other two become rows. If question 6 arrives with Gruppe 5 while
    // no block is open, the flag stays false and it is written as a question of its own.
    if (kopf)
        fGruppierung = true;
    // 4.-6. Hint, question text, instruction.
    if (!fGruppierung || kopf)
        textBlock(fKommentar, QStringLiteral("ov-hinweis"), HinweisBG, HinweisColor, false);
    // Must come after the flag is set: inside a block, its first question included, the text goes
    // into the row's question cell and would otherwise appear twice.
    if (!fGruppierung)
        textBlock(fFrageText, QStringLiteral("ov-frage"), FrageBG, FrageColor, false);
    textBlock(fAnleitung, QStringLiteral("ov-anleitung"), AnleitBG, AnleitColor, false);
    // 7. The group table with its header row.
    if (kopf) {
        // Column widths are taken from the first question and kept for the whole block, so that
        // the cells of later rows line up with the header.
        ButtonSpBr = ItmSpBr = ItemSpBr;
        add(QStringLiteral("<table width=%1>").arg(fTabellenBreite));
        // Header labels make sense where each item has a column of its own. Drop-downs, sliders,
        // numbers and free text carry their labels or units in the row, so their block starts
        // without a header. Items must exist, because gruppenKopf reads the first and last one of
        // a digit scale.
        const bool mitKopf = !fItems.isEmpty() && ((FrageTyp == Skala && !asSlider) || FrageTyp == Auswahl ||
                                                   (FrageTyp == Einfachwahl && !asDropDown));
        if (mitKopf)
            gruppenKopf(ohneNull, absteigend, differentiell);
    }
    // 8. The answer markup.
    const bool gruppe = fGruppierung;
    switch (FrageTyp) {
    case Einfachwahl:
        einfachwahl(gruppe);
        break;
    case Auswahl:
        auswahl(gruppe);
        break;
    case Skala:
        skala(gruppe, ohneNull, absteigend, differentiell);
        break;
    // The flag `differentiell` has a second meaning here: for numbers it is passed on as `dezimal`
    // and allows decimal input. A number slider runs upwards in any case, so `absteigend` is not
    // passed on.
    case Masszahl:
        if (asSlider)
            schieber(gruppe, false);
        else
            masszahl(gruppe, stellen, minimum, maximum, noformcheck, differentiell);
        break;
    case Frei:
        freitext(gruppe);
        break;
    // No answer control is written, so a question alone shows just its texts.
    case Ungueltig:
        break;
    }
    // 9. Spacer or separator.
    LastGruppe = Gruppe;
    if (fGruppierung) {
        // The table is still open here, so the gap must be a table row. The separators of
        // trennerZeilen would stand directly between rows.
        if (Leerzeile)
            add(QStringLiteral("<tr><td class=\"tdnarrow\"></td></tr>"));
    } else {
        trennerZeilen();
    }
}

// --- Group header ------------------------------------------------------------------------------------

QVector<THTMLSeite::TItem> THTMLSeite::gezeigteSkalenItems(bool ohneNull, bool absteigend) const {
    QVector<TItem> items;
    // Leaves out the item whose scale value is 0. With MinSkala -2 and five items that is index 2,
    // and -2, -1, +1, +2 remain. If the scale starts above 0, nothing is dropped.
    for (const TItem& item : fItems)
        if (!(ohneNull && MinSkala + item.Index == 0))
            items.append(item);
    // Reversing changes the order on the page only. Each item keeps its Index, so the form sends
    // the same value for the same answer in either direction.
    if (absteigend)
        std::reverse(items.begin(), items.end());
    return items;
}

bool THTMLSeite::istZiffernSkala() const {
    // A scale counts as a digit scale when its second item has no text: the end items supply the
    // labels and the steps between show numbers. The stored list is tested, not the shown one, so
    // neither reversing nor leaving out zero changes the result.
    return fItems.size() >= 2 && fItems.at(1).Text.isEmpty();
}

QString THTMLSeite::skalenWert(int index) const {
    const int wert = MinSkala + index;
    // The plus sign appears only on scales that also have negative values. From MinSkala -2 the
    // indices 0 to 4 give -2, -1, 0, +1, +2, while from MinSkala 1 index 0 gives a plain 1.
    return MinSkala < 0 && wert > 0 ? QStringLiteral("+%1").arg(wert) : QString::number(wert);
}

void THTMLSeite::gruppenKopf(bool ohneNull, bool absteigend, bool differentiell) {
    bool an = false;
    QString farbe, klasse;
    switch (FrageTyp) {
    case Einfachwahl:
        an = EinfachBg, farbe = EinfachColor, klasse = QStringLiteral("ov-ewitem");
        break;
    case Auswahl:
        an = AuswahlBg, farbe = AuswahlColor, klasse = QStringLiteral("ov-mwitem");
        break;
    default:
        an = SkalenBg, farbe = SkalenColor, klasse = QStringLiteral("ov-skitem");
        break;
    }
    // Scales need the shown order and selection, and skala builds its rows with the same call.
    // Header and buttons would point to different answers if one of the two changed alone.
    const QVector<TItem> items = FrageTyp == Skala ? gezeigteSkalenItems(ohneNull, absteigend) : fItems;
    if (FrageTyp == Skala && istZiffernSkala()) {
        // Kept in a field because the later rows in skala need to know which header was written.
        // They have to produce the same column layout.
        ZiffernSkala = true;
        // The end labels come from the full list. If MinSkala is 0 and zero is left out, item 0 is
        // missing from `items` although its text is still the label of that end.
        const QVector<TItem> alle = gezeigteSkalenItems(false, absteigend);
        add(QStringLiteral("<tr><td></td>"));
        // In a differential each row has its own pair of end labels, so the header leaves both end
        // cells blank and skala fills them row by row. Otherwise the first question's labels stand
        // here once for the block.
        add(QStringLiteral("<td width=%1 align=left%2>%3</td>")
                .arg(ItmSpBr)
                .arg(bg(an, farbe), differentiell ? QString() : alle.first().Text));
        for (const TItem& item : items)
            add(QStringLiteral("<td width=\"5%\" align=center%1><div class=ov-skitem>%2</div></td>")
                    .arg(bgKlein(SkalenBg, SkalenColor), skalenWert(item.Index)));
        add(QStringLiteral("<td align=left%1>%2</td>").arg(bg(an, farbe), differentiell ? QString() : alle.last().Text));
        // Spacer that matches the empty cell skala writes before the "no answer" button. With five
        // steps and that button, header and row both come to ten cells.
        add(QStringLiteral("<td></td>"));
        if (optKa)
            add(QStringLiteral("<td align=center%1>").arg(bg(an, farbe)) + kaLabel() + QStringLiteral("</td>"));
        add(QStringLiteral("</tr>"));
        return;
    }
    ZiffernSkala = false;
    add(QStringLiteral("<tr>"));
    add(QStringLiteral("<td></td>"));
    for (const TItem& item : items) {
        // Cuts off what follows a typed arrow, so just the label part of the item heads the
        // column.
        const QString text = vorErstemPfeil(item.Text);
        add(QStringLiteral("<td width=%1 align=center%2><div class=%3>%4</div></td>")
                .arg(std::max(1, ItmSpBr - 4))
                .arg(bg(an, farbe), klasse, text));
    }
    if (FrageTyp == Skala && optKa) {
        // The same spacer as in the rows, needed to put the label above the "no answer" button and
        // not one column too far left.
        add(QStringLiteral("<td></td>"));
        add(QStringLiteral("<td align=center%1>").arg(bg(an, farbe)) + kaLabel() + QStringLiteral("</td>"));
    }
    add(QStringLiteral("</tr>"));
}

// --- Single and multiple choice ------------------------------------------------------------------------

void THTMLSeite::einfachwahl(bool gruppe) {
    if (fItems.isEmpty())
        return; // no items: the texts only
    if (asDropDown) {
        dropDownZeile(wahlDropDownEintraege(), gruppe);
        return;
    }
    if (!gruppe) {
        wahlSpalten(false);
        return;
    }
    add(frageZelle());
    // One cell per item in the order of the header labels. The width is held at 1 or more, since a
    // small item width minus the margin would turn negative.
    for (const TItem& item : fItems)
        add(QStringLiteral("<td width=%1 align=center%2>").arg(std::max(1, ButtonSpBr - 5)).arg(bg(EinfachBg, EinfachColor)) +
            radio(item.Index, item.Index) + QStringLiteral("</td>"));
    // The last cell also closes the row. Without the text field an empty cell takes its place, so
    // rows with and without it have the same number of cells.
    if (Sonstiges)
        add(QStringLiteral("<td width=%1 align=left%2>").arg(std::max(1, ButtonSpBr)).arg(bg(EinfachBg, EinfachColor)) +
            sonstigesFeld(ButtonSpBr) + QStringLiteral("</td></tr>"));
    else
        add(QStringLiteral("<td></td></tr>"));
}

// Unlike single choice there is no drop-down form here: asDropDown is not consulted, and AddFrage
// likewise writes the header for this kind without asking for it.
void THTMLSeite::auswahl(bool gruppe) {
    if (fItems.isEmpty())
        return;
    if (!gruppe) {
        wahlSpalten(true);
        return;
    }
    add(frageZelle());
    for (const TItem& item : fItems)
        add(QStringLiteral("<td width=%1 align=center%2>").arg(std::max(1, ButtonSpBr - 5)).arg(bg(AuswahlBg, AuswahlColor)) +
            checkbox(item.Index) + QStringLiteral("</td>"));
    if (Sonstiges)
        add(QStringLiteral("<td width=%1 align=left%2>").arg(std::max(1, ButtonSpBr - 48)).arg(bg(AuswahlBg, AuswahlColor)) +
            sonstigesFeld(ButtonSpBr) + QStringLiteral("</td></tr>"));
    else
        add(QStringLiteral("<td></td></tr>"));
}

// Items of a question alone, in columns filled from top to bottom, one after the other.
void THTMLSeite::wahlSpalten(bool mehrfach) {
    const int n = static_cast<int>(fItems.size());
    // At least one column and no more columns than items, so a setting of 0 or one that is too
    // large still gives a usable division. Two columns on a width of 560 are 280 wide each.
    const int c = std::max(1, std::min(spalten, n));
    const int breite = fTabellenBreite / c;
    const bool an = mehrfach ? AuswahlBg : EinfachBg;
    const QString farbe = mehrfach ? AuswahlColor : EinfachColor;
    const QString klasse = mehrfach ? QStringLiteral("ov-mwitem") : QStringLiteral("ov-ewitem");
    // Filler for an unused place. It has two cells like a real entry, button and label, which
    // keeps the columns of the following entries aligned.
    const QString leer = QStringLiteral("<td width=40></td><td width=%1></td>").arg(std::max(1, breite - 48));
    QStringList paare;
    for (const TItem& item : fItems)
        paare << QStringLiteral("<td width=40 align=right%1>").arg(bg(an, farbe)) +
                     (mehrfach ? checkbox(item.Index) : radio(item.Index, item.Index)) +
                     QStringLiteral("</td><td width=%1 align=left%2>").arg(std::max(1, breite - 48)).arg(bg(an, farbe)) +
                     itemLabel(item, klasse) + QStringLiteral("</td>");
    if (Sonstiges) {
        // Here r is the row count expected once the text field is added. If the items fill whole
        // columns of that height, the field would start a new column at its top, so r-1 fillers
        // push it to the bottom. Six items in three columns give r = 3 and two fillers, nine
        // entries in all, and the field ends up last in the third column.
        const int r = n / c + 1;
        if (r >= 2 && n % r == 0)
            for (int k = 0; k < r - 1; ++k)
                paare << leer;
        paare << QStringLiteral("<td></td><td>") + sonstigesFeld(breite) + QStringLiteral("</td>");
    }
    // Rounded up, so a remainder gets a row of its own: five entries in two columns need three
    // rows.
    const int zeilen = (static_cast<int>(paare.size()) + c - 1) / c;
    add(QStringLiteral("<table width=%1>").arg(fTabellenBreite));
    for (int z = 0; z < zeilen; ++z) {
        QString zeile = QStringLiteral("<tr>");
        for (int s = 0; s < c; ++s) {
            // Turns row and column into a position counted down the columns. With five entries in
            // two columns the rows show 0 and 3, then 1 and 4, then 2 and a filler.
            const int k = s * zeilen + z;
            zeile += k < paare.size() ? paare.at(k) : leer;
        }
        add(zeile + QStringLiteral("</tr>"));
    }
    add(QStringLiteral("</table>"));
}

// --- Scales ------------------------------------------------------------------------------------------

void THTMLSeite::skala(bool gruppe, bool ohneNull, bool absteigend, bool differentiell) {
    // The methods called below rely on this check: skalaAllein divides by the item count, and the
    // slider and row code read the first and last item.
    if (fItems.isEmpty())
        return;
    if (asSlider) {
        schieber(gruppe, absteigend);
        return;
    }
    if (!gruppe) {
        skalaAllein(ohneNull, absteigend);
        return;
    }
    const QVector<TItem> items = gezeigteSkalenItems(ohneNull, absteigend);
    const QVector<TItem> alle = gezeigteSkalenItems(false, absteigend);
    add(frageZelle());
    // This is the layout of the block's header, not a test of the current question, so that the
    // row has an end cell exactly where the header has one. A differential puts its own labels
    // there, always coloured, regardless of SkalenBg.
    if (ZiffernSkala)
        add(differentiell ? QStringLiteral("<td bgcolor=\"#%1\">%2</td>").arg(SkalenColor, alle.first().Text)
                          : QStringLiteral("<td></td>"));
    for (const TItem& item : items)
        add(QStringLiteral("<td width=%1 align=center%2>").arg(std::max(1, ButtonSpBr - 4)).arg(bg(SkalenBg, SkalenColor)) +
            radio(item.Index, item.Index) + QStringLiteral("</td>"));
    if (ZiffernSkala)
        add(differentiell ? QStringLiteral("<td bgcolor=\"#%1\">%2</td>").arg(SkalenColor, alle.last().Text)
                          : QStringLiteral("<td></td>"));
    add(QStringLiteral("<td></td>"));
    // 999 stands for "no answer" and lies outside the item positions of a scale of ordinary
    // length. The label for it is in the header row.
    if (optKa)
        add(QStringLiteral("<td align=center%1>").arg(bg(SkalenBg, SkalenColor)) + radio(999, 999) + QStringLiteral("</td>"));
    add(QStringLiteral("</tr>"));
}

void THTMLSeite::skalaAllein(bool ohneNull, bool absteigend) {
    const QString b = bg(SkalenBg, SkalenColor);
    const int n = static_cast<int>(fItems.size());
    // The width is shared among the stored items, even if zero is left out of the display. Five
    // items on 560 pixels give 112 - 4 = 108. The caller guarantees that n is not 0.
    const int zelle = std::max(1, fTabellenBreite / n - 4);
    add(QStringLiteral("<table width=%1>").arg(fTabellenBreite));
    // A single item is shown directly from the stored list, button above label, without the zero
    // filter and without a "no answer" choice.
    if (n < 2) {
        add(QStringLiteral("<tr>"));
        add(QStringLiteral("<td width=%1 align=center%2>").arg(zelle).arg(b) + radio(fItems.first().Index, fItems.first().Index) +
            QStringLiteral("</td>"));
        add(QStringLiteral("</tr><tr>"));
        add(QStringLiteral("<td width=%1 align=center%2>").arg(zelle).arg(b) + itemLabel(fItems.first(), QStringLiteral("ov-skitem")) +
            QStringLiteral("</td>"));
        add(QStringLiteral("</tr>"));
    } else if (!istZiffernSkala()) {
        // Scale with a text for each step: one row of buttons and below it one row of labels. Both
        // loops run over the same list, so each label stands under its button.
        const QVector<TItem> items = gezeigteSkalenItems(ohneNull, absteigend);
        add(QStringLiteral("<tr>"));
        for (const TItem& item : items)
            add(QStringLiteral("<td width=%1 align=center%2>").arg(zelle).arg(b) + radio(item.Index, item.Index) +
                QStringLiteral("</td>"));
        if (optKa)
            add(QStringLiteral("<td width=5% align=center%1>").arg(b) + radio(999, 999) + QStringLiteral("</td>"));
        add(QStringLiteral("</tr><tr>"));
        for (const TItem& item : items)
            add(QStringLiteral("<td width=%1 align=center%2>").arg(zelle).arg(b) + itemLabel(item, QStringLiteral("ov-skitem")) +
                QStringLiteral("</td>"));
        if (optKa)
            add(QStringLiteral("<td align=center%1>").arg(b) + kaLabel() + QStringLiteral("</td>"));
        add(QStringLiteral("</tr>"));
    } else {
        const QVector<TItem> items = gezeigteSkalenItems(ohneNull, absteigend);
        const QVector<TItem> alle = gezeigteSkalenItems(false, absteigend);
        // Width of the left label column, used in both rows so that the buttons stay under their
        // digits: 200 pixels on a table of 560, 120 on one of 320 or less.
        const int ende = fTabellenBreite > 320 ? 200 : 120;
        add(QStringLiteral("<tr><td align=right width=%1%2>%3</td>").arg(ende).arg(b, alle.first().Text));
        for (const TItem& item : items)
            add(QStringLiteral("<td width=\"5%\" align=center%1><div class=ov-skitem>%2</div></td>")
                    .arg(bgKlein(SkalenBg, SkalenColor), skalenWert(item.Index)));
        add(QStringLiteral("<td align=left%1>%2</td>").arg(b, alle.last().Text));
        if (optKa)
            add(QStringLiteral("<td align=center%1>").arg(b) + kaLabel() + QStringLiteral("</td>"));
        add(QStringLiteral("</tr>"));
        // The second row holds the buttons. Its empty first cell, and the one after the buttons,
        // stand under the two end labels.
        add(QStringLiteral("<tr><td align=right width=%1></td>").arg(ende));
        for (const TItem& item : items)
            add(QStringLiteral("<td width=25 align=center%1>").arg(b) + radio(item.Index, item.Index) + QStringLiteral("</td>"));
        add(QStringLiteral("<td></td>"));
        if (optKa)
            add(QStringLiteral("<td width=25 align=center%1>").arg(b) + radio(999, 999) + QStringLiteral("</td>"));
        add(QStringLiteral("</tr>"));
    }
    add(QStringLiteral("</table>"));
}

// --- Sliders -----------------------------------------------------------------------------------------

void THTMLSeite::schieber(bool gruppe, bool absteigend) {
    const bool istSkala = FrageTyp == Skala;
    int min = 0, max = 0, richtung = 1, start = 0, gezeigt = 0;
    QString links, rechts;
    if (istSkala) {
        // On a scale the control runs over positions from 0 to the span, not over the scale
        // values, and the position is what the form sends. A scale from -2 to 2 has positions 0 to
        // 4.
        max = std::abs(MaxSkala - MinSkala);
        richtung = absteigend ? -1 : 1;
        // Scales with negative values start at zero, others at their lowest value. From -1 to 3
        // the start is position 1 ascending and 3 descending, both showing 0. From 1 to 5 it is
        // position 0 or 4, both showing 1.
        if (MinSkala < 0)
            start = absteigend ? MaxSkala : -MinSkala;
        else
            start = absteigend ? max : 0;
        // Needed when the whole scale is negative. From -5 to -1 ascending, the computed start 5
        // lies beyond the span of 4 and becomes 4, which shows -1.
        start = std::clamp(start, 0, max);
        gezeigt = absteigend ? MaxSkala - start : MinSkala + start;
        const QVector<TItem> alle = gezeigteSkalenItems(false, absteigend);
        links = alle.first().Text;
        rechts = alle.last().Text;
    } else {
        // A number slider uses the real values, with decimals cut off. It starts at the minimum,
        // or at 0 if the minimum is negative.
        min = static_cast<int>(MinWert);
        max = static_cast<int>(MaxWert);
        start = MinWert < 0 ? 0 : min;
        gezeigt = start;
        // "--" means that this end has no label. These two texts are converted here, whereas item
        // texts already are HTML.
        links = SliderLeftText == QLatin1String("--") ? QString() : HtmlAttribut(SliderLeftText);
        rechts = SliderRightText == QLatin1String("--") ? QString() : HtmlAttribut(SliderRightText);
    }
    const int basis = istSkala ? MinSkala : 0;
    QStringList z;
    // The end labels stand either in cells of their own beside the slider or inside its container,
    // so the row has three slider cells or one.
    if (!SliderLabelanzeige)
        z << QStringLiteral("<td width=10% align=right><div class=ov-item>") + links + QStringLiteral("</div></td>");
    z << QStringLiteral("<td>");
    z << (SliderWertanzeige || SliderLabelanzeige ? QStringLiteral("<div class=\"slidecontainer-high\">")
                                                  : QStringLiteral("<div class=\"slidecontainer\">"));
    if (SliderLabelanzeige) {
        z << QStringLiteral("<div class=\"pull-left\"><div class=ov-item>") + links + QStringLiteral("</div></div>");
        z << QStringLiteral("<div class=\"pull-right\"><div class=ov-item>") + rechts + QStringLiteral("</div></div>");
    } else {
        z << QStringLiteral("<div class=\"pull-left\">  </div>");
        z << QStringLiteral("<div class=\"pull-right\">  </div>");
    }
    if (SliderWertanzeige)
        z << QStringLiteral("<div class=\"center-block\" style=\"background-color:transparent; width:32px; "
                            "text-align:center;\"><div class=ov-item><label id=\"F%1_v\">%2</label></div></div>")
                 .arg(Nr)
                 .arg(gezeigt);
    // With ServerForms or FormFiller the start position is replaced by a marker. The value label
    // above still shows the number computed for the start position.
    const QString wert = ServerForms || FormFiller ? QStringLiteral("{--W%1--}").arg(Nr) : QString::number(start);
    z << QStringLiteral("<input  id=\"F%1\" name=\"F%1\" type=\"range\" min=\"%2\" max=\"%3\" value=\"%4\" class=\"slider\" "
                        "oninput=\"showrangevalue('F%1', %5, %6)\">")
             .arg(Nr)
             .arg(min)
             .arg(max)
             .arg(wert)
             .arg(basis)
             .arg(richtung);
    z << QStringLiteral("</div></td>");
    if (!SliderLabelanzeige)
        z << QStringLiteral("<td width=10% align=left><div class=ov-item>") + rechts + QStringLiteral("</div></td>");
    // Collected across the page and joined by SliderWerte, so the list is complete only after the
    // last question has been added.
    fSliderList << QStringLiteral("'F%1', %2, %3").arg(Nr).arg(basis).arg(richtung);

    // The lines in z are whole cells, not the content of one, so zeileOderTabelle cannot be used,
    // and the row is built here for both cases.
    if (gruppe) {
        // The question column keeps its set width up to half of the table, so that the slider has
        // room. On 560 pixels a width of 200 is used as it is, and 300 becomes 50%.
        const QString breite = FrageSp && FrageSpBr <= fTabellenBreite / 2 ? QStringLiteral(" width=%1>").arg(FrageSpBr)
                                                                           : QStringLiteral(" width=\"50%\">");
        add(QStringLiteral("<tr><td") + bg(FrageBG, FrageColor) + breite + QStringLiteral("<div class=ov-frage>") +
            fFrageText + QStringLiteral("</div></td><td width=12></td>"));
        htmltext << z;
        add(QStringLiteral("</tr>"));
    } else {
        add(QStringLiteral("<table width=%1>").arg(fTabellenBreite));
        add(QStringLiteral("<tr>"));
        htmltext << z;
        add(QStringLiteral("</tr>"));
        add(QStringLiteral("</table>"));
    }
}

// --- Numbers -----------------------------------------------------------------------------------------

void THTMLSeite::masszahl(bool gruppe, int stellen, int minimum, int maximum, bool noformcheck, bool dezimal) {
    if (asDropDown) {
        dropDownZeile(fDropdownList, gruppe);
        return;
    }
    QString input = QStringLiteral("<input  id=\"F%1\" name=\"F%1\" maxlength=\"%2\" ").arg(Nr).arg(stellen);
    // Up to 20 digits the field is as wide as its input. Longer ones keep the browser's default
    // width, while maxlength still states the full count.
    if (stellen <= 20)
        input += QStringLiteral("size=\"%1\" ").arg(stellen);
    // Decimal input uses a plain text field, because a number field without a step attribute
    // accepts whole steps only and treats a fraction as invalid.
    input += dezimal ? QStringLiteral("type=\"text\" ") : QStringLiteral("type=\"number\" ");
    // The limits are written for whole numbers when `noformcheck` is set, which leaves the range
    // check to the browser's own number field.
    if (!dezimal && noformcheck)
        input += QStringLiteral("min=\"%1\" max=\"%2\" ").arg(minimum).arg(maximum);
    input += QStringLiteral("onkeydown=\"checkReturn(event, 'F%1')\"").arg(Nr);
    if (ServerForms || FormFiller)
        input += QStringLiteral(" value=\"{--W%1--}\"").arg(Nr);
    input += QStringLiteral(">");
    // For a number question the first item is the unit shown behind the field. Without items the
    // unit stays empty.
    const QString einheit = fItems.isEmpty() ? QString() : fItems.first().Text;
    const QString block = QStringLiteral("<div class=\"ov-massitem\">") + input + QStringLiteral("<div class=mt_style>") +
                          einheit + QStringLiteral("</div></div>");
    zeileOderTabelle({block}, gruppe);
}

// --- Free text ---------------------------------------------------------------------------------------

void THTMLSeite::freitext(bool gruppe) {
    const bool server = ServerForms || FormFiller;
    // Hides the class member of the same name, which counts answer columns. Here it is the number
    // of characters that fit the table at about 7.8 pixels per em: 560 pixels at 1 em give 71. A
    // shorter length limit reduces it further.
    int spalten = static_cast<int>(fTabellenBreite / 7.8 / EmGroesse(ItemFontSize));
    if (MaxWert > 0 && MaxWert < spalten)
        spalten = static_cast<int>(MaxWert);
    // For free text MaxWert is the character limit. With 0 neither a maxlength nor the display of
    // remaining characters is written.
    const int grenze = static_cast<int>(MaxWert);
    const QString laenge = grenze != 0 ? QStringLiteral("maxlength=\"%1\" ").arg(grenze) : QString();
    const QString schutz = nurlesen ? QStringLiteral(" readonly ") : QString();
    const QString id = QStringLiteral("F%1").arg(Nr);

    // Any line count other than 1 gives a text area, 0 included, which then gets one row. This
    // comes before the choice of drop-down or date field, so those two need Zeilen to be exactly
    // 1.
    if (Zeilen != 1) {
        int cols = spalten;
        // Beside a question column the area gets the remaining width, which replaces the value
        // computed above: (560 - 200) / 6.5 gives 55 characters.
        if (gruppe && FrageSp)
            cols = static_cast<int>((fTabellenBreite - FrageSpBr) / 6.5);
        // The closing tag follows the opening one or the marker directly, because any text between
        // them, spaces included, would become part of the answer.
        const QString area = QStringLiteral("<textarea class=\"textfeld\" ") + laenge +
                             QStringLiteral(" id=\"%1\" name=\"%1\" onkeyup=\"checkRest(event, '%1')\" rows=\"%2\" cols=\"%3\"")
                                 .arg(id)
                                 .arg(std::max(1, Zeilen))
                                 .arg(std::max(1, cols)) +
                             schutz + QStringLiteral(" >") +
                             (server ? QStringLiteral("{--F%1--}</textarea>").arg(Nr) : QStringLiteral("</textarea>"));
        const QString rest = grenze != 0
                                 ? QStringLiteral("<span class=\"restanzeige\" id=\"F%1_v\">%2 Zeichen</span>").arg(Nr).arg(grenze)
                                 : QString();
        if (gruppe) {
            // A row of the block's table (a table may not stand directly inside a table).
            add(frageZelle());
            add(QStringLiteral("<td>") + area);
            add(QStringLiteral("<br>") + rest);
            add(QStringLiteral("</td></tr>"));
        } else {
            add(QStringLiteral("<table width=%1><tr><td>").arg(fTabellenBreite));
            add(area);
            add(QStringLiteral("<br>") + rest);
            add(QStringLiteral("</td></tr>"));
            add(QStringLiteral("</table>"));
        }
        return;
    }

    const QString datum = QStringLiteral("<script>DateInput('%1', true, 'DD.MM.YYYY', '%2')</script>")
                              .arg(id, server ? QStringLiteral("{--Z%1--}").arg(Nr) : QStringLiteral("01.01.2016"));
    // One-line fields use a marker with Z in the value attribute, while the text area has one with
    // F as its content.
    const QString wert = server ? QStringLiteral(" value=\"{--Z%1--}\"").arg(Nr) : QString();
    if (!gruppe) {
        add(QStringLiteral("<table width=%1>").arg(fTabellenBreite));
        // A drop-down takes precedence over a date setting. After that, Datumsfeld 1 leaves the
        // control to the DateInput script, 2 or more uses the browser's date field, and 0 gives a
        // plain text line.
        if (asDropDown) {
            add(QStringLiteral("<tr><td>"));
            htmltext << dropDown(fDropdownList);
            add(QStringLiteral("</td></tr>"));
        } else if (Datumsfeld == 1) {
            add(QStringLiteral("<tr><td>") + datum + QStringLiteral("</td></tr>"));
        } else if (Datumsfeld >= 2) {
            add(QStringLiteral("<tr><td><div class=ov-item><input  id=\"%1\" name=\"%1\" type=\"date\" size=\"10\" "
                               "maxlength=\"10\" ")
                    .arg(id) +
                wert + schutz + QStringLiteral("></div></td></tr>"));
        } else {
            add(QStringLiteral("<tr><td><input  id=\"%1\" name=\"%1\" type=\"text\"  size=\"%2\" ").arg(id).arg(spalten) +
                laenge + QStringLiteral(" onkeydown=\"checkReturn(event, '%1')\"").arg(id) + wert + schutz +
                QStringLiteral("></td></tr>"));
        }
        add(QStringLiteral("</table>"));
        return;
    }
    // Opens the block row, which stays open through the branches below. Each of them adds exactly
    // one answer cell, and the shared last line closes the row.
    add(frageZelle());
    // Takes the smaller of the item width and the width of the text at 8 pixels per character.
    // With a question column, an item width of 120 and 71 characters give 120, and so a field size
    // of 15.
    const int breite = std::min(ItemSpBr, 8 * spalten);
    const int size = std::max(1, FrageSp ? breite / 8 : breite);
    if (asDropDown) {
        add(QStringLiteral("<td>"));
        htmltext << dropDown(fDropdownList);
        add(QStringLiteral("</td>"));
    } else if (Datumsfeld == 1) {
        add(QStringLiteral("<td>") + datum + QStringLiteral("</td>"));
    } else if (Datumsfeld >= 2) {
        add(QStringLiteral("<td><input  id=\"%1\" name=\"%1\" type=\"date\" size=\"%2\" maxlength=\"12\"").arg(id).arg(size) +
            wert + schutz + QStringLiteral("></td>"));
    } else {
        add(QStringLiteral("<td><input  id=\"%1\" name=\"%1\" type=\"text\" size=\"%2\" ").arg(id).arg(size) + laenge +
            QStringLiteral(" onkeydown=\"checkReturn(event, '%1')\"").arg(id) + wert + schutz + QStringLiteral("></td>"));
    }
    add(QStringLiteral("</tr>"));
}

} // namespace Webform
