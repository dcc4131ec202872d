// The mobile page writer.
#include "webform/mobile/mobilhtmlseite.h"

#include "common/base/htmlurl.h"
#include "common/base/listutils.h"
#include "webform/core/skripttext.h"

#include <QStringList>

namespace Webform {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Antworten splits the items at this degree sign, so an item's text must not contain one.
const QChar kGrad(0x00B0);

// The last line gets its CR LF too, so blocks built here can be appended to each other without a
// separator.
QString zeilen(std::initializer_list<QString> liste) {
    QString out;
    for (const QString& z : liste)
        out += z + kCrLf;
    return out;
}

// A script or style text safe inside its element: no "</" that could end it early.
QString elementText(QString text, const QString& element) {
    // The search ignores case, but the replacement uses the spelling of `element`: both "</script"
    // and "</SCRIPT" become "<\/script". Inside a JavaScript string the escaped slash still reads
    // as a plain one, so the script's strings keep their value.
    text.replace(QStringLiteral("</") + element, QStringLiteral("<\\/") + element, Qt::CaseInsensitive);
    return text;
}

} // namespace

// Turns item HTML into text for a double-quoted attribute. Tags go first, while their angle
// brackets can still be recognised. The ampersand is left alone on purpose of the result: an
// entity already in the text, such as &uuml;, is not escaped a second time.
QString AlsAttribut(const QString& html) {
    QString s = StripHtmlTags(html);
    s.replace(u'"', QLatin1String("&quot;"));
    s.replace(u'<', QLatin1String("&lt;"));
    s.replace(u'>', QLatin1String("&gt;"));
    return s;
}

// Copies the page and drops each "|" that stands alone, while a pair stays: "a|b||c" becomes
// "ab||c". Script and style elements are copied unchanged, because a single "|" is an operator
// there.
QString EinzelneStricheEntfernen(const QString& seite) {
    QString out;
    out.reserve(seite.size());
    qsizetype i = 0;
    const qsizetype n = seite.size();
    while (i < n) {
        const QChar c = seite.at(i);
        if (c == u'<') {
            // Only the characters right after "<" are compared, in any case, so attributes in the
            // opening tag do not matter.
            for (const QLatin1String element : {QLatin1String("script"), QLatin1String("style")}) {
                if (seite.mid(i + 1, element.size()).compare(element, Qt::CaseInsensitive) == 0) {
                    // Without a closing tag the rest of the page counts as element content and is
                    // copied as it stands.
                    const qsizetype ende = seite.indexOf(QLatin1String("</") + element, i, Qt::CaseInsensitive);
                    const qsizetype bis = ende < 0 ? n : ende;
                    out += seite.mid(i, bis - i);
                    i = bis;
                    break;
                }
            }
            // Reached in two ways: at an ordinary tag, or at the "</" where a skipped element
            // ends. Either way the "<" is copied and i moves on, which keeps the loop from meeting
            // the same character again. The test of i < n covers an unclosed element that ran to
            // the end of the page.
            if (i < n && seite.at(i) == u'<') {
                out += c;
                ++i;
            }
            continue;
        }
        if (c == u'|') {
            // Pairs are taken from the left, so "|||" leaves "||": the first two are kept and the
            // third stands alone.
            if (i + 1 < n && seite.at(i + 1) == u'|') {
                out += QLatin1String("||");
                i += 2;
            } else {
                ++i;
            }
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// --- Placeholders ------------------------------------------------------------------------------------

void TMobilHtmlSeite::EinfuegenVor(const QString& platzhalter, const QString& text, bool final) {
    // An empty text closes the placeholder whatever `final` says. Later insertions at it find
    // nothing and are dropped.
    if (text.isEmpty()) {
        Seite.remove(platzhalter);
        return;
    }
    // The text goes in front of the first marker and the marker moves behind it, so repeated calls
    // appear on the page in call order.
    const qsizetype p = Seite.indexOf(platzhalter);
    if (p >= 0)
        Seite.insert(p, text);
    // The last insertion takes out every remaining copy of the marker, including one that came in
    // with the text.
    if (final)
        Seite.remove(platzhalter);
}

// The marker stays behind the inserted text, so the order of the Add calls is the order on the
// page. An empty text removes the marker and must therefore be the last call: without the marker,
// further text goes to the very start of the page.
void TMobilHtmlSeite::FragenEinfuegen(const QString& text) {
    static const QString marke = QStringLiteral("{--fragen--}");
    if (text.isEmpty()) {
        Seite.remove(marke);
        return;
    }
    const qsizetype p = Seite.indexOf(marke);
    Seite.insert(p < 0 ? 0 : p, text);
}

// --- Page ----------------------------------------------------------------------------------------------

void TMobilHtmlSeite::SetSprache(const QString& kennung) {
    // These texts go into the buttons as HTML, which is why an entity may stand in them. A
    // language code not listed here leaves all four as they were. AddButtons reads them, so the
    // language has to be set before it runs.
    if (kennung == QLatin1String("deu")) {
        TextAbschicken = QStringLiteral("Abschicken");
        TextDrucken = QStringLiteral("Drucken");
        TextWeiter = QStringLiteral("weiter ");
        TextZurueck = QStringLiteral(" zur&uuml;ck");
    } else if (kennung == QLatin1String("eng")) {
        TextAbschicken = QStringLiteral("Send");
        TextDrucken = QStringLiteral("Print");
        TextWeiter = QStringLiteral("next ");
        TextZurueck = QStringLiteral(" back");
    } else if (kennung == QLatin1String("fra")) {
        TextAbschicken = QStringLiteral("envoyer");
        TextDrucken = QStringLiteral("imprimer");
        TextWeiter = QStringLiteral("avant ");
        TextZurueck = QStringLiteral(" précédent");
    }
}

// A sheet given as text is written into the page; else the address is linked.
void TMobilHtmlSeite::SetStylesheets() {
    // The text wins over the address when both are set; with neither, the sheet contributes
    // nothing.
    const auto blatt = [](const QString& adresse, const QString& text) {
        if (!text.isEmpty())
            return QStringLiteral("<style>") + kCrLf + elementText(text, QStringLiteral("style")) + kCrLf +
                   QStringLiteral("</style>") + kCrLf;
        if (adresse.isEmpty())
            return QString();
        return QStringLiteral("<link rel=\"stylesheet\" href=\"%1\">").arg(HtmlAttribut(adresse)) + kCrLf;
    };
    // The form's own sheet follows Bootstrap, so its rules win where both are equally specific.
    // The extra line end keeps the text from being empty.
    EinfuegenVor(QStringLiteral("{--stylesheet--}"),
                 blatt(BootstrapCss, BootstrapCssText) + blatt(EigeneCss, EigeneCssText) + kCrLf, true);
}

void TMobilHtmlSeite::SetTitel(const QString& name) {
    EinfuegenVor(QStringLiteral("{--title--}"), QStringLiteral("<title>Orvanto - %1</title>").arg(HtmlAttribut(name)),
                 true);
}

// Handles two kinds of page. If {--formstart--} is there, the form tag and the hidden name field
// take its place. Otherwise the page's existing form tag and fgbname field are each exchanged for
// the new ones. In a server form the field's value ends in {--key--}: "abc" becomes
// "abc{--key--}".
void TMobilHtmlSeite::FormAnfang(const QString& action, const QString& fbgname) {
    const QString tag = QStringLiteral("<form id=\"fgbform\" action=\"%1\" method=\"post\" onsubmit=\"return "
                                       "OV_Validator(this, 1000)\" name=\"%2\">")
                            .arg(UrlAttribut(action, TAdressZweck::Aktion), HtmlAttribut(Formname));
    const QString feld = QStringLiteral("<input type=hidden name=\"fgbname\" value=\"%1%2\">")
                             .arg(HtmlAttribut(fbgname), ServerFormular ? QStringLiteral("{--key--}") : QString());
    static const QString start = QStringLiteral("{--formstart--}");
    const qsizetype p = Seite.indexOf(start);
    if (p >= 0) {
        Seite.replace(p, start.size(), tag + kCrLf + feld);
        Seite.remove(start);
        return;
    }
    // Replaces an existing tag from the given beginning up to and including the next ">".
    const auto ersetzen = [this](const QString& anfang, const QString& neu) {
        const qsizetype a = Seite.indexOf(anfang);
        const qsizetype e = a < 0 ? -1 : Seite.indexOf(u'>', a);
        if (a >= 0 && e >= 0)
            Seite.replace(a, e + 1 - a, neu);
        else
            Seite.prepend(neu);
    };
    ersetzen(QStringLiteral("<form id="), tag);
    ersetzen(QStringLiteral("<input type=hidden name=\"fgbname\""), feld);
}

// The value is a marker in square brackets, unlike the {--...--} markers that this writer fills
// itself; it remains in the finished page. The TAN field works the same way.
void TMobilHtmlSeite::AddFormid() {
    FragenEinfuegen(QStringLiteral("<input type=hidden name=\"formid\" value=\"[--formid--]\">"));
}

void TMobilHtmlSeite::AddTanFeld() {
    FragenEinfuegen(QStringLiteral("<input type=hidden name=\"TAN\" value=\"[--tan--]\">"));
}

// The text is put in as HTML, without escaping.
void TMobilHtmlSeite::SetUeberschrift(const QString& text) {
    Seite.replace(QStringLiteral("{--titel--}"), QStringLiteral("<div class=\"ov-titel\"><h2>%1</h2></div>").arg(text));
}

// Must run before SetVorwort, which uses up the marker; afterwards the insertion would find no
// place. The div is left open here. Without sections no tab div is written, here or in the other
// tab methods.
void TMobilHtmlSeite::VorwortTab(const QString& text) {
    if (MitAbschnitten)
        EinfuegenVor(QStringLiteral("{--vorwort--}"), QStringLiteral("<div class=\"tab\">") + text, false);
}

// The marker goes even when the text is empty; an empty preface div then stands in its place.
void TMobilHtmlSeite::SetVorwort(const QString& text) {
    Seite.replace(QStringLiteral("{--vorwort--}"), QStringLiteral("<div class=\"ov-vorwort\">%1</div>").arg(text));
}

// Opens a section that TabEnde has to close. Everything added to the questions in between belongs
// to it, so the two calls must be paired.
void TMobilHtmlSeite::TabAnfang(const QString& text) {
    if (MitAbschnitten)
        FragenEinfuegen(QStringLiteral("<div class=\"tab\">") + text);
}

void TMobilHtmlSeite::TabEnde() {
    if (MitAbschnitten)
        FragenEinfuegen(QStringLiteral("</div>") + kCrLf);
}

void TMobilHtmlSeite::AddZwischenueberschrift(const QString& text) {
    FragenEinfuegen(QStringLiteral("<div class=\"ov-zwischenueberschrift\"><h4>%1</h4></div>").arg(text));
}

void TMobilHtmlSeite::AddHinweis(const QString& text) {
    FragenEinfuegen(QStringLiteral("<div class=\"ov-hinweis\"><i>%1</i></div>").arg(text));
}

// The anchor makes a question reachable by its number: question 7 gets the name "A7".
void TMobilHtmlSeite::AddFragetext(int n, const QString& text) {
    FragenEinfuegen(zeilen({QStringLiteral("<a name=\"A%1\"></a>").arg(n),
                            QStringLiteral("<div class=\"ov-frage\">%1</div>").arg(text)}));
}

void TMobilHtmlSeite::AddAnleitung(const QString& text) {
    FragenEinfuegen(QStringLiteral("<div class=\"ov-anleitung\">%1</div>").arg(text));
}

// The text must not be empty, because FragenEinfuegen takes an empty text as the order to remove
// the question marker.
void TMobilHtmlSeite::AddVersteckt(const QString& text) {
    FragenEinfuegen(text);
}

// The closing section is built in the order SchlussTabAnfang, AddSchlusstext, SchlussTabEnde. All
// three insert in front of the same marker and leave it standing for the next one.
void TMobilHtmlSeite::SchlussTabAnfang(const QString& text) {
    if (MitAbschnitten)
        EinfuegenVor(QStringLiteral("{--schlusstext--}"), QStringLiteral("<div class=\"tab\">") + text, false);
}

bool TMobilHtmlSeite::AddSchlusstext(const QString& text) {
    // Checked here because the wrapped text below is never empty and would leave an empty box on
    // the page. The result tells the caller whether anything was written.
    if (text.isEmpty())
        return false;
    EinfuegenVor(QStringLiteral("{--schlusstext--}"), QStringLiteral("<div class=\"ov-schlusstext\">%1</div>").arg(text),
                 false);
    return true;
}

void TMobilHtmlSeite::SchlussTabEnde() {
    if (MitAbschnitten)
        EinfuegenVor(QStringLiteral("{--schlusstext--}"), QStringLiteral("</div>") + kCrLf, false);
}

// This insertion is final, so a second call would find no marker and have no effect.
void TMobilHtmlSeite::AddNachspann(const QString& text) {
    EinfuegenVor(QStringLiteral("{--nachspann--}"), QStringLiteral("<div class=\"ov-nachspann\">%1</div>").arg(text),
                 true);
}

// Scripts given as text are written into the page (jQuery first: the framework script needs it).
void TMobilHtmlSeite::SetScripts() {
    QString rahmen;
    if (!JQueryText.isEmpty())
        rahmen += QStringLiteral("<script>") + kCrLf + elementText(JQueryText, QStringLiteral("script")) + kCrLf +
                  QStringLiteral("</script>") + kCrLf;
    if (!BootstrapJsText.isEmpty())
        rahmen += QStringLiteral("<script>") + kCrLf + elementText(BootstrapJsText, QStringLiteral("script")) + kCrLf +
                  QStringLiteral("</script>") + kCrLf;
    else if (!BootstrapJs.isEmpty())
        rahmen += QStringLiteral("<script src=\"%1\"></script>").arg(HtmlAttribut(BootstrapJs)) + kCrLf;
    // Fills the first marker and deletes the others. A marker inside an inserted text is still
    // filled if its own call comes later, so the order of the four calls counts.
    const auto fuellen = [this](const QString& marke, const QString& text) {
        const qsizetype p = Seite.indexOf(marke);
        if (p >= 0)
            Seite.replace(p, marke.size(), text);
        Seite.remove(marke);
    };
    fuellen(QStringLiteral("{--script--}"), rahmen);
    // The tab script gets its script element here, and a line end only if it lacks one. The
    // validation and basic scripts go in exactly as they are, with no element around them.
    fuellen(QStringLiteral("{--tabscript--}"), QStringLiteral("<script>") + kCrLf + Tabscript +
                                                   (Tabscript.endsWith(kCrLf) ? QString() : kCrLf) +
                                                   QStringLiteral("</script>") + kCrLf);
    fuellen(QStringLiteral("{--valiscript--}"), Valiscript);
    fuellen(QStringLiteral("{--basisscript--}"), Basisscript);
}

// With sections the bar holds the navigation, and the print button is left out even if DruckButton
// is set. The submit button is written in both cases.
void TMobilHtmlSeite::AddButtons() {
    QStringList k;
    const auto knopf = [&](const QString& zeile) { k << QStringLiteral("      ") + zeile; };
    if (MitAbschnitten) {
        if (AnfangEndeButtons)
            knopf(QStringLiteral("<button type=\"button\" class=\"btn btn-primary\" id=\"firstBtn\" onclick=\"firsttab()\">Anfang</button>"));
        if (ZurueckButton)
            knopf(QStringLiteral("<button type=\"button\" class=\"btn btn-primary\" id=\"prevBtn\" onclick=\"nextPrev(-1)\">%1</button>").arg(TextZurueck));
        knopf(QStringLiteral("<button type=\"button\" class=\"btn btn-primary\" id=\"nextBtn\" onclick=\"nextPrev(1)\">%1</button>").arg(TextWeiter));
        if (AnfangEndeButtons)
            knopf(QStringLiteral("<button type=\"button\" class=\"btn btn-primary\" id=\"lastBtn\" onclick=\"lasttab()\">Ende</button>"));
    } else if (DruckButton) {
        knopf(QStringLiteral("<button type=\"button\" name=\"print\" class=\"btn btn-primary\" id=\"printBtn\" onclick=\"javascript:window.print()\">%1</button>").arg(TextDrucken));
    }
    // Only the label follows the language. The submitted value stays "Abschicken", so the receiver
    // sees the same value from every form.
    knopf(QStringLiteral("<button type=\"submit\" name=\"last\" value=\"Abschicken\" class=\"btn btn-primary\" id=\"senden\">%1</button>").arg(TextAbschicken));
    const QString leiste = QStringLiteral("  <div style=\"overflow:auto;\">") + kCrLf +
                           QStringLiteral("    <div style=\"float:right;\">") + kCrLf + k.join(kCrLf) + kCrLf +
                           QStringLiteral("    </div>") + kCrLf + QStringLiteral("  </div>");
    Seite.replace(QStringLiteral("{--buttons--}"), leiste);
}

void TMobilHtmlSeite::AddSteps(int anzahl) {
    if (!MitAbschnitten)
        return;
    static const QString marke = QStringLiteral("{--step--}");
    // Up to ten sections get one dot each; from eleven on, a single progress bar stands for them
    // all.
    if (anzahl > 10) {
        Seite.replace(marke, QStringLiteral("  <div class=\"progress\">    <div class=\"progress-bar\" id=\"progressbar\" "
                                            "role=\"progressbar\" aria-valuenow=\"2\" aria-valuemin=\"0\" "
                                            "aria-valuemax=\"100\" style=\"width:0%\">0%    </div>  </div>"));
        return;
    }
    // At least one dot is written, even for a count of 0. With 3 sections the first two passes
    // keep the marker and the third, where i == n, removes it.
    const int n = std::max(anzahl, 1);
    for (int i = 1; i <= n; ++i)
        EinfuegenVor(marke, QStringLiteral("<span class=\"step\"></span>") + kCrLf, i == n);
}

// --- Answers -------------------------------------------------------------------------------------------

QString TMobilHtmlSeite::ph(const QString& marke) const {
    // Markers for stored answers are written only for a server form or a confirmation page; in any
    // other page their place stays empty.
    return ServerFormular || Bestaetigung ? marke : QString();
}

// The id is unique to the option, while the name is shared by the question, which makes the
// browser treat the radios as one group. Question 3, suffix "3_0", value "0" gives id F3_0, name
// F3 and the marker {--F3=0--}.
QString TMobilHtmlSeite::radio(int n, const QString& suffix, const QString& wert) const {
    return QStringLiteral("<input type=\"radio\" id=\"F%1\" name=\"F%2\" value=\"%3\" %4 unchecked>")
        .arg(suffix)
        .arg(n)
        .arg(wert, ph(QStringLiteral("{--F%1=%2--}").arg(n).arg(wert)));
}

// The brackets after the name let a receiver such as PHP collect several ticked boxes as a list.
// The marker carries the name without them.
QString TMobilHtmlSeite::checkbox(int n, const QString& suffix, const QString& wert) const {
    return QStringLiteral("<input type=\"checkbox\" id=\"F%1\" name=\"F%2[]\" value=\"%3\" %4 unchecked>")
        .arg(suffix)
        .arg(n)
        .arg(wert, ph(QStringLiteral("{--F%1=%2--}").arg(n).arg(wert)));
}

// `suffix` must be the one used for `input`: the label's "for" then matches the input's id, and a
// click on the text selects the option. Suffix and item are filled in together, so a "%1" inside
// the item text is left alone.
QString TMobilHtmlSeite::optionBlock(const QString& suffix, const QString& item, const QString& input,
                                     bool mehrfach) const {
    return zeilen({QStringLiteral("  <label class=\"container\" for=\"F%1\">&nbsp;&nbsp;%2").arg(suffix, item), input,
                   mehrfach ? QStringLiteral("  <span class=\"checkmark\"></span>")
                            : QStringLiteral("  <span class=\"radiomark\"></span>"),
                   QStringLiteral("  </label>")});
}

void TMobilHtmlSeite::AddAntworten(int n, QChar typ, const QString& items, const QString& stil, const QString& text,
                                   int zahl, bool option, bool richtung, bool merkmal) {
    // Never passes an empty text, as Antworten ends each question with a rule or a line break; the
    // question marker therefore survives.
    FragenEinfuegen(Antworten(n, typ, items, stil, text, zahl, option, richtung, merkmal));
}

QString TMobilHtmlSeite::Antworten(int n, QChar typ, const QString& items, const QString& stil, const QString& text,
                                   int zahl, bool option, bool richtung, bool merkmal) {
    // The separator is set before ItemSeparator() is read for the split below.
    const ItemSeparatorGuard trenner(kGrad);
    // These five fields carry settings from here to the layout methods. They are reset for each
    // question, or the last question's no-answer option or digits would show up in this one.
    KeineAngabe = false;
    KeineAngabeText.clear();
    OhneMitte = false;
    Sonstiges = false;
    Stellen.clear();
    // `text`, `option` and `merkmal` change their meaning with the type. For 's' they are the
    // no-answer label, whether that option exists, and whether the middle is left out; for 'm' the
    // text is the number of places; for 'a' and 'w' the option asks for a free text field.
    if (typ == u's') {
        KeineAngabe = option;
        KeineAngabeText = text;
        OhneMitte = merkmal;
    } else if (typ == u'm') {
        Stellen = text;
    } else if (typ == u'a' || typ == u'w') {
        Sonstiges = option;
    }
    // An empty string still yields one empty item, so the list has at least one entry; skalaLayout
    // relies on this for its first and last item.
    const QStringList liste = items.split(ItemSeparator());
    QString out;
    if (stil.isEmpty())
        listLayout(out, n, typ, liste, zahl, richtung, merkmal);
    else if (stil == QLatin1String("skala"))
        skalaLayout(out, n, liste, zahl, richtung);
    else if (stil == QLatin1String("dropdown"))
        dropdownLayout(out, n, liste);
    else if (stil == QLatin1String("kalender"))
        datumLayout(out, n);
    out += (Trennlinie ? QStringLiteral("<hr class=\"bluedots\">") : QStringLiteral("<br>")) + kCrLf;
    return out;
}

void TMobilHtmlSeite::listLayout(QString& out, int n, QChar typ, const QStringList& items, int zahl, bool richtung,
                                 bool merkmal) {
    const int k = static_cast<int>(items.size());
    for (int i = 1; i <= k; ++i) {
        const QString item = items.at(i - 1);
        // "NN" marks an item that is not shown but keeps its number. In question 4, "rot°NN°blau"
        // gives F4_0 with value 0 and F4_2 with value 2.
        if (item.trimmed().toUpper() == QLatin1String("NN"))
            continue;
        const QString suffix = QStringLiteral("%1_%2").arg(n).arg(i - 1);
        const QString label = QStringLiteral("<span class=\"ov-item\">%1</span>").arg(item);
        switch (typ.unicode()) {
        case u'a':
            out += optionBlock(suffix, label, radio(n, suffix, QString::number(i - 1)), false);
            break;
        case u's':
            // Reversed scoring changes the value only, never the id: of five items the first gets
            // 4 and the last 0.
            out += optionBlock(suffix, label, radio(n, suffix, QString::number(richtung ? k - i : i - 1)), false);
            break;
        case u'w':
            out += optionBlock(suffix, label, checkbox(n, suffix, QString::number(i - 1)), true);
            break;
        case u'f':
            // For this type `zahl` is the height in rows and `merkmal` makes the field read-only.
            // The marker stands between the tags, since a textarea has no value attribute.
            out += zeilen({QStringLiteral("<div class=\"form-group\"> "),
                           QStringLiteral("  <textarea class=\"form-control\" %1rows=\"%2\" id=\"F%3_1\" name=\"F%3\">%4</textarea>")
                               .arg(merkmal ? QStringLiteral("readonly ") : QString())
                               .arg(zahl)
                               .arg(n)
                               .arg(ph(QStringLiteral("{--F%1--}").arg(n))),
                           QStringLiteral("</div>")});
            break;
        case u'm':
            zahlFeld(out, n, item);
            break;
        default:
            out += item;
            break;
        }
    }
    // The last item's text doubles as the hint in the free text field, in addition to the option
    // already written for it. The field is sent under its own name, S and the question number.
    if (Sonstiges) {
        out += QStringLiteral("    <input type=\"text\" class=\"form-control\" placeholder=\"%1\" "
                              "id=\"text%2_0\" name=\"S%2\" %3>")
                   .arg(AlsAttribut(items.value(k - 1)))
                   .arg(n)
                   .arg(ph(QStringLiteral("value=\"{--S%1--}\"").arg(n))) +
               kCrLf;
    }
    // 999 is fixed for both id and value, so it does not depend on the number of items or the
    // direction.
    if (KeineAngabe) {
        const QString suffix = QStringLiteral("%1_999").arg(n);
        out += optionBlock(suffix, QStringLiteral("&nbsp;&nbsp;<div class=\"ov-item\">%1</div>").arg(KeineAngabeText),
                           radio(n, suffix, QStringLiteral("999")), false);
    }
}

void TMobilHtmlSeite::zahlFeld(QString& out, int n, const QString& item) {
    // The unit is the part before the first ">", or the whole item if there is none.
    const QString einheit = item.section(u'>', 0, 0);
    // The marker stands quoted so that a restored value with a blank keeps the tag whole.
    const QString wert = ph(QStringLiteral("value=\"{--W%1--}\"").arg(n));
    // An empty or non-numeric Stellen converts to 0 and gives a number input, as does "0". From 1
    // on, a text input is used whose key presses go to checkReturn.
    const QString input =
        Stellen.trimmed().toInt() < 1
            ? QStringLiteral("<input type=\"number\" class=\"form-control\" id=\"F%1_0\" name=\"F%1\" %2>").arg(n).arg(wert)
            : QStringLiteral("<input type=\"text\" class=\"form-control\" id=\"F%1_0\" name=\"F%1\" onkeydown=\"checkReturn(event, 'F%1')\" %2>")
                  .arg(n)
                  .arg(wert);
    // The label column grows with the length of the unit: 16 characters still give 4 parts, 17
    // give 5. Each pair adds up to the 12 columns of a Bootstrap row, and c2 is the empty
    // remainder beside the field.
    const qsizetype l = einheit.size();
    QString c1, c2;
    if (l <= 16)
        c1 = QStringLiteral("col-sm-4"), c2 = QStringLiteral("col-sm-8");
    else if (l <= 28)
        c1 = QStringLiteral("col-sm-5"), c2 = QStringLiteral("col-sm-7");
    else if (l <= 40)
        c1 = QStringLiteral("col-sm-6"), c2 = QStringLiteral("col-sm-6");
    else if (l <= 100)
        c1 = QStringLiteral("col-sm-8"), c2 = QStringLiteral("col-sm-4");
    out += zeilen({QStringLiteral("<div class=\"%1\" >").arg(c1), QStringLiteral("<div class=\"input-group\"> "), input,
                   QStringLiteral("<span class=\"input-group-addon\">%1</span>").arg(einheit), QStringLiteral("</div>"),
                   QStringLiteral("</div>"), QStringLiteral("<div class=\"%1\"></div><br>").arg(c2)});
}

// Only the first and last item are shown as texts; the items between them just count as steps.
// `zahl` is the lowest number on the scale: five items from 1 show "1 .. 5", or "5 .. 1" when
// reversed.
void TMobilHtmlSeite::skalaLayout(QString& out, int n, const QStringList& items, int zahl, bool richtung) {
    const int k = static_cast<int>(items.size());
    const int m = zahl;
    const int von = richtung ? m + k - 1 : m, bis = richtung ? m : m + k - 1;
    out += zeilen(
        {QStringLiteral("<div class=\"row\">"),
         QStringLiteral("<div class=\"columnA\">%1</div>").arg(items.first()),
         QStringLiteral(
             "<div class=\"columnxl\"><div class=\"ov-item\">%1&nbsp;&nbsp;..&nbsp;&nbsp;%2</div></div>")
             .arg(von)
             .arg(bis),
         QStringLiteral("<div class=\"columnZ\">%1</div>").arg(items.last()), QStringLiteral("</div>")});
    const auto zelle = [&](int j, const QString& wert, const QString& label) {
        const QString suffix = QStringLiteral("%1_%2").arg(n).arg(j);
        return zeilen({QStringLiteral("<div class=\"columnx\">"),
                       QStringLiteral("  <label class=\"container\" for=\"F%1\">").arg(suffix), radio(n, suffix, wert),
                       QStringLiteral("    <span class=\"radiomark\">&nbsp&nbsp<div class=\"ov-item\">%1</div></span>").arg(label),
                       QStringLiteral("  </label>"), QStringLiteral("</div>")});
    };
    out += zeilen({QStringLiteral("<div class=\"row\">"), QStringLiteral("<div class=\"column1\"></div>")});
    for (int j = 0; j < k; ++j) {
        // Of five steps, j = 2 is left out. The others keep their ids, values and numbers, so the
        // scale reads 1, 2, 4, 5.
        if (OhneMitte && j == k / 2)
            continue;
        // The submitted value counts from 0, the visible number from m. Reversed with five items
        // and m = 1, the first cell has id ending in _0, value 4 and label 5.
        const int v = richtung ? k - 1 - j : j;
        out += zelle(j, QString::number(v), QString::number(m + v));
    }
    if (KeineAngabe) {
        out += QStringLiteral("<div class=\"columnxss\"> </div>") + kCrLf;
        // The no-answer cell takes the next free position as its id, so five items give F<n>_5; in
        // the list layout the same option ends in _999. The value is 999 in both.
        out += zelle(k, QStringLiteral("999"), QString());
        out += QStringLiteral("<div class=\"columnZ\">%1</div>").arg(KeineAngabeText) + kCrLf;
    } else {
        out += QStringLiteral("<div class=\"columnZ\"></div>") + kCrLf;
    }
    out += QStringLiteral("</div>") + kCrLf;
}

void TMobilHtmlSeite::dropdownLayout(QString& out, int n, const QStringList& items) {
    out += zeilen({QStringLiteral("<div class=\"col-sm-4\" >"), QStringLiteral("<div class=\"form-group\">"),
                   QStringLiteral("<select class=\"form-control\" id=\"F%1\" name=\"F%1\">").arg(n)});
    // value(0) yields an empty string for an empty list. A first item that begins with "-1" or
    // "--" counts as the survey's own prompt; otherwise a prompt with the value -1 is put in
    // front.
    const QString erstes = items.value(0);
    if (!erstes.startsWith(QLatin1String("-1")) && !erstes.startsWith(QLatin1String("--")))
        out += QStringLiteral("<option %1 value=\"-1\">- bitte wählen -</option>").arg(ph(QStringLiteral("{--D%1=-1--}").arg(n))) +
               kCrLf;
    for (int i = 1; i <= items.size(); ++i) {
        const QString item = items.at(i - 1);
        // An item may bring its own value: "7|blau" submits 7 and shows "blau". Without a bar the
        // value is the position from 0, so the third item submits 2.
        const qsizetype bar = item.indexOf(u'|');
        const QString wert = bar >= 0 ? item.left(bar) : QString::number(i - 1);
        const QString label = bar >= 0 ? item.mid(bar + 1) : item;
        // The marker holds the URL-encoded value, so whatever fills it must encode the same way.
        // Ids begin at the second item and run one behind the position: in question 4 the third
        // item has ID F4_1 but the default value 2.
        out += QStringLiteral("<option %1 value=\"%2\"%3>%4</option>")
                   .arg(ph(QStringLiteral("{--D%1=%2--}").arg(n).arg(UrlEncode(wert))), HtmlAttribut(wert),
                        i >= 2 ? QStringLiteral(" ID=\"F%1_%2\"").arg(n).arg(i - 2) : QString(), label) +
               kCrLf;
    }
    out += zeilen({QStringLiteral("</select>"), QStringLiteral("</div>"), QStringLiteral("</div>"),
                   QStringLiteral("<div class=\"col-sm-8\"></div><br><br>")});
}

// The browser draws the date picker and submits the date as yyyy-mm-dd, whatever format it
// displays.
void TMobilHtmlSeite::datumLayout(QString& out, int n) {
    out += zeilen({QStringLiteral("<div class=\"col-sm-4\" >"), QStringLiteral("<div class=\"form-group\"> "),
                   QStringLiteral("    <input type=\"date\" class=\"form-control\" id=\"F%1_0\" name=\"F%1\">").arg(n),
                   QStringLiteral("</div>"), QStringLiteral("</div>"), QStringLiteral("<div class=\"col-sm-8\"></div><br>")});
}

} // namespace Webform
