// The documentation page's markup.
#include "main/eval/charts/htmlseite.h"

#include "common/base/htmlurl.h"
#include "common/base/textfile.h"
#include "common/base/textutils.h"

#include <QFileInfo>
#include <QUrl>

namespace {

// Builds an HTML documentation page piece by piece: each method formats its markup and appends it
// to Zeilen, which SaveHtmlSeite later writes out, so the order of the calls is the order of the
// page. The caller sets the colours, sizes and layout switches first, because they are read at the
// moment a piece is written. Anker holds ready-made markup from SetAnker or addAnker, and later
// entries and paragraphs embed it. Rows from AddAuswertung need TabellenAnfang before them and
// TabellenEnde after them.
const QString kCrLf = QStringLiteral("\r\n");
const QChar kJumpSeparator(1);

// Visible text goes through this conversion; values inside a tag's attributes go through Attr
// instead.
QString H(const QString& text) {
    return TextToHtml(text);
}

// The conversion without one final line break.
QString HOhneUmbruch(const QString& text) {
    // One trailing CR LF is cut first, because a <br> can only be matched once it is the very end.
    // "Text<br>" plus CR LF becomes "Text", while of two breaks in a row the first one stays.
    QString h = H(text);
    if (h.endsWith(kCrLf))
        h.chop(2);
    if (h.endsWith(QLatin1String("<br>")))
        h.chop(4);
    return h;
}

// Escapes quotes as well as angle brackets and ampersands, so a value cannot end the double-quoted
// attribute it stands in.
QString Attr(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace

// The reset takes no argument, so the conversion state it clears lies outside this object.
// Creating a second page while another is being filled resets that state for both.
THTMLSeite::THTMLSeite(const QString& dateiname) : Dateiname(dateiname) {
    ResetTextToHtmlToggles();
}

// The name gets the same escaping as the link target in Sprungverweis, so both read back as the
// same string and the jump finds its anchor.
QString THTMLSeite::AnkerMarkup(const QString& name) {
    return QStringLiteral("<a NAME=\"") + Attr(name) + QStringLiteral("\"></a>");
}

// Slash and colon stay as they are so that paths keep their structure; a blank becomes %20, so
// "bilder/a b.png" gives "bilder/a%20b.png".
QString THTMLSeite::BildVerweis(const QString& bild) {
    return QString::fromLatin1(QUrl::toPercentEncoding(bild, "/:"));
}

// HintergrundFarbe must be set before this call and must not carry its own "#", which is written
// here. The title shows the file name without its directory.
void THTMLSeite::SeitenKopf() {
    Zeilen << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">") + kCrLf +
                  QStringLiteral("<HTML><HEAD>") + kCrLf +
                  QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\">") + kCrLf +
                  QStringLiteral("<TITLE>File: ") + QFileInfo(Dateiname).fileName().toHtmlEscaped() +
                  QStringLiteral("</TITLE>") + kCrLf +
                  QStringLiteral("<meta NAME=\"GENERATOR\" content=\"Orvanto Dokumentation der Auswertungen\">") +
                  kCrLf + QStringLiteral("</HEAD>") + kCrLf + QStringLiteral("<BODY BGCOLOR=\"#") +
                  Attr(HintergrundFarbe) + QStringLiteral("\">") + kCrLf;
}

// Writes the anchor into the page at once and also keeps it in Anker. An empty name leaves the
// previous Anker in place, unlike SetAnker, which clears it.
void THTMLSeite::addAnker(const QString& name) {
    if (name.isEmpty())
        return;
    Anker = AnkerMarkup(name);
    Zeilen << Anker;
}

// Writes nothing itself: the markup appears with the next AbsatzMitAnker or AddAuswertung. Neither
// of them clears it, so set a new name, or an empty one, before each further entry.
void THTMLSeite::SetAnker(const QString& name) {
    Anker = name.isEmpty() ? QString() : AnkerMarkup(name);
}

void THTMLSeite::Ueberschrift(const QString& text) {
    // The width is filled in before the text is joined on, so a "%1" inside the text is not taken
    // for a placeholder.
    Zeilen << QStringLiteral("<table width=%1><tr><td><h2><font face=\"arial\">").arg(Breite) + H(text) +
                  QStringLiteral("</font></h2>") + (Linien ? QStringLiteral("<hr>") : QString()) +
                  QStringLiteral("</td></tr></table>");
}

void THTMLSeite::Unterueberschrift(const QString& text) {
    Zeilen << QStringLiteral("<table width=%1><tr><td><h3><font face=\"arial\">").arg(Breite) + H(text) +
                  QStringLiteral("</font></h3></td></tr></table>");
}

void THTMLSeite::Absatz(const QString& text) {
    Zeilen << QStringLiteral("<table width=%1><tr><td><font face=\"arial\" size=3>").arg(Breite) + H(text) +
                  QStringLiteral("</font></td></tr></table>");
}

void THTMLSeite::AbsatzMitAnker(const QString& text) {
    Zeilen << QStringLiteral("<table width=%1><tr><td>").arg(Breite) + Anker +
                  QStringLiteral("<font face=\"arial\" size=3>") + (Linien ? QStringLiteral("<hr>") : QString()) +
                  H(text) + QStringLiteral("</font></td></tr></table>");
}

void THTMLSeite::Sprungverweis(const QString& sprung) {
    // Only the first separator counts: "a1", character 1, "Kapitel 1" links to "#a1" with the text
    // "Kapitel 1". Without a separator the whole string is the link text and the target is a bare
    // "#".
    const qsizetype sep = sprung.indexOf(kJumpSeparator);
    const QString ziel = sep < 0 ? QString() : sprung.left(sep);
    const QString text = sep < 0 ? sprung : sprung.mid(sep + 1);
    Zeilen << QStringLiteral("<font face=\"arial\"><a href=\"#") + Attr(ziel) + QStringLiteral("\">") + H(text) +
                  QStringLiteral("</a></font><br>");
}

// Entries without a jump pass an empty string, which would otherwise produce a link with no text.
void THTMLSeite::addJump(const QString& sprung) {
    if (!sprung.isEmpty())
        Sprungverweis(sprung);
}

void THTMLSeite::TabellenAnfang() {
    Zeilen << QStringLiteral("<table width=%1 cellspacing=5>").arg(Breite);
}

void THTMLSeite::TabellenEnde() {
    Zeilen << QStringLiteral("</table>");
}

void THTMLSeite::AddAuswertung(const QString& titel, const QString& text, const QString& bild, const QString& sprung) {
    // The size arguments apply to the last literal only, so percent escapes in the encoded picture
    // name are not mistaken for placeholders.
    const QString bildZelle = QStringLiteral(" <img SRC=\"") + BildVerweis(bild) +
                              QStringLiteral("\" width=%1 height=%2>").arg(BildBreite).arg(BildHoehe);
    const QString textFarbe = Attr(TextFarbe), bildFarbe = Attr(BildFarbe);
    switch (Anordnung) {
    case 1:
    case 2:
        if (Leerzeilen)
            Zeilen << QStringLiteral("<tr><td width=100%><br></td></tr>");
        if (Linien)
            Zeilen << QStringLiteral("<tr><td width=100%  colspan=\"3\"><hr></td></tr>");
        if (Anordnung == 1) {
            // Title and comment are joined without anything between them, so a break after the
            // title has to be part of one of the two texts.
            Zeilen << QStringLiteral("<tr><td width=25% valign=top bgColor=") + textFarbe +
                          QStringLiteral("><font face=\"arial\">") + Anker + HOhneUmbruch(titel + text) +
                          QStringLiteral("<br><br>");
            // The link must come while the text cell is still open, which is why the row is spread
            // over several entries of Zeilen.
            addJump(sprung);
            Zeilen << QStringLiteral("</font></td>");
            Zeilen << QStringLiteral("<td width=75% align=center valign=middle bgColor=") + bildFarbe +
                          QStringLiteral(">") + bildZelle;
            Zeilen << QStringLiteral("</td></tr>");
        } else {
            Zeilen << QStringLiteral("<tr><td width=75% align=center valign=middle bgColor=") + bildFarbe +
                          QStringLiteral(">") + bildZelle;
            Zeilen << QStringLiteral("</td>");
            Zeilen << QStringLiteral("<td>") + Anker + QStringLiteral("<td width=25% valign=top bgColor=") +
                          textFarbe + QStringLiteral("><font face=\"arial\">") + HOhneUmbruch(titel + text) +
                          QStringLiteral("<br><br>");
            addJump(sprung);
            Zeilen << QStringLiteral("</font></td></tr>");
        }
        break;
    case 3:
        if (Leerzeilen)
            Zeilen << QStringLiteral("<tr><td width=100%><br></td></tr>");
        if (Linien)
            Zeilen << QStringLiteral("<tr><td width=100%><hr></td></tr>");
        // Title and comment are converted separately here because the picture row stands between
        // them; the anchor goes to the title so that a jump shows the whole entry.
        Zeilen << QStringLiteral("<tr><td width=100% align=left bgColor=") + textFarbe +
                      QStringLiteral("><font face=\"arial\">") + Anker + HOhneUmbruch(titel) +
                      QStringLiteral(" </font></td></tr>");
        Zeilen << QStringLiteral("<tr><td width=100% align=center valign=middle bgColor=") + bildFarbe +
                      QStringLiteral(">") + bildZelle + QStringLiteral("</td></tr>");
        Zeilen << QStringLiteral("<tr><td width=100% bgColor=") + textFarbe + QStringLiteral("><font face=\"arial\">") +
                      HOhneUmbruch(text) + QStringLiteral("<br><br>");
        addJump(sprung);
        Zeilen << QStringLiteral("</font></td></tr>");
        break;
    // With another layout number the entry is left out entirely, its jump link included.
    default: break;
    }
}

// Empty author, addition or institution leave out their line. The block already ends the body and
// the document, so a page takes either this or SeitenSchluss, as its last piece.
void THTMLSeite::Abschluss(const QString& autor, const QString& zusatz, const QString& institution,
                           const QString& autorVorsatz) {
    QString s = QStringLiteral("<table width=%1><tr><td><HR><CENTER><font face=\"arial\" size=2></CENTER></td></tr>")
                    .arg(Breite);
    s += QStringLiteral("<tr><td><CENTER><font face=\"arial\" size=2><p>");
    if (!autor.isEmpty())
        s += QStringLiteral("Autor ") + H(autorVorsatz) + QLatin1Char(' ') + H(autor);
    if (!zusatz.isEmpty())
        s += QStringLiteral("<br>Zusatz: ") + H(zusatz);
    if (!institution.isEmpty())
        s += QStringLiteral("<br>Institution: ") + H(institution);
    s += QStringLiteral("<br>Diese Seite wurde mit Orvanto (2022) erzeugt.");
    s += QStringLiteral("<br>Orvanto ist ein Programm f&uuml;r Befragungen, 2022.<br>");
    s += QStringLiteral("Informationen zum Programm finden Sie in seiner Hilfe.");
    s += QStringLiteral("</CENTER></td></tr></table>") + kCrLf + QStringLiteral("</BODY> </HTML>");
    Zeilen << s;
}

void THTMLSeite::SeitenSchluss() {
    Zeilen << QStringLiteral("</BODY> </HTML>");
}

bool SaveHtmlSeite(const QStringList& zeilen, const QString& path, QString* error) {
    return WriteTextLines(path, zeilen, {}, error);
}
