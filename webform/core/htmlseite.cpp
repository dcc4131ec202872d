// The classic page writer: head with the filled style sheets, form start and hidden fields, title,
// salutation, access fields, closing text, step indicators, buttons and imprint. The question
// markup is in htmlseite_frage.cpp.
#include "webform/core/htmlseite.h"

#include "common/base/htmlurl.h"
#include "common/base/ovdefs.h"
#include "common/base/textfile.h"
#include "common/base/textutils.h"
#include "webform/core/skripttext.h"

#include <QFileInfo>

#include <algorithm>

namespace Webform {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

const double kEm[] = {0.8125, 0.875, 0.9375, 1,     1.0625, 1.125, 1.1875, 1.25, 1.375, 1.5, 1.625,
                      1.75,   1.875, 2,      2.125, 2.25,   2.375, 2.5,    2.75, 2.875, 3};

const QString kVorlagenMarke = QStringLiteral("[--- orvantoform ---]");

// Lightness (hue-lightness-saturation) of a colour "RRGGBB" below 0.6.
bool istDunkel(const QString& farbe) {
    bool ok = false;
    const uint rgb = farbe.right(6).toUInt(&ok, 16);
    if (!ok || farbe.size() < 6)
        return false;
    const int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    const int hoch = std::max({r, g, b});
    const int tief = std::min({r, g, b});
    return (hoch + tief) / 2.0 / 255.0 < 0.6;
}

} // namespace

double EmGroesse(int stufe) {
    return kEm[std::clamp(stufe, -4, 16) + 4];
}

QString FontWert(const QString& name, int stufe, bool fett, bool kursiv) {
    return (kursiv ? QStringLiteral("italic") : QStringLiteral("normal")) + QStringLiteral(" normal ") +
           (fett ? QStringLiteral("bold") : QStringLiteral("normal")) + QLatin1Char(' ') +
           QString::number(EmGroesse(stufe), 'f', 3) + QStringLiteral("em ") + name + QStringLiteral(", sans serif");
}

THTMLSeite::THTMLSeite(const QString& aName) : filename(aName) {
    ResetTextToHtmlToggles();
}

void THTMLSeite::SetTabellenbreite(int breite) {
    fTabellenBreite = breite;
    fspbr = breite / std::max(1, spalten);
}

void THTMLSeite::add(const QString& line) {
    htmltext << line;
}

void THTMLSeite::addLines(const QString& text) {
    if (text.isEmpty())
        return;
    htmltext << SplitLines(text);
}

// --- Texts -----------------------------------------------------------------------------------------

QString THTMLSeite::bearbeitenLink(const QString& code) const {
    return QStringLiteral("<a href=\"[bearbeiten]%1\">[Bearbeiten]</a>").arg(code);
}

QString THTMLSeite::konvertiert(const QString& text, const QString& code, int nummer, bool strichumbruch) const {
    QString s = text;
    if (strichumbruch)
        ReplaceAll(s, QStringLiteral("  -"), QStringLiteral("## -"));
    QString html = FormularText(s);
    if (ZeigBearbeitenBtn && !text.isEmpty() && !code.isEmpty())
        html += bearbeitenLink(code + (nummer >= 0 ? QString::number(nummer) : QString()));
    return html;
}

void THTMLSeite::SetZwischenUeberschrift(const QString& text) {
    QString s = text;
    if (!RoemischeZeigen) {
        if (s.endsWith(QLatin1String("##")))
            s.chop(2);
        s = TrimBlanks(s);
        // A Roman numeral at the end is the last blank-separated word made of I, V and X alone; a
        // heading that is nothing but that word keeps it.
        const qsizetype blank = s.lastIndexOf(u' ');
        if (blank > 0) {
            const QString wort = s.mid(blank + 1);
            const bool roemisch = !wort.isEmpty() && std::all_of(wort.begin(), wort.end(), [](QChar c) {
                return c == u'I' || c == u'V' || c == u'X';
            });
            if (roemisch)
                s = TrimBlanks(s.left(blank));
        }
    }
    fZwischenUeberschrift = s.isEmpty() ? QString() : konvertiert(s, QStringLiteral("U:"), Nr, true);
}

void THTMLSeite::SetKurzText(const QString& text) {
    fKurzText = text.isEmpty() ? QString() : FormularText(text);
}

void THTMLSeite::SetFragetext(const QString& text) {
    fFrageText = text.isEmpty() ? QString() : konvertiert(text, QStringLiteral("F:"), Nr, false);
}

void THTMLSeite::SetAnleitung(const QString& text) {
    fAnleitung = text.isEmpty() ? QString() : konvertiert(text, QStringLiteral("A:"), Nr, true);
}

void THTMLSeite::SetKommentar(const QString& text) {
    fKommentar = text.isEmpty() ? QString() : konvertiert(text, QStringLiteral("K:"), Nr, true);
}

void THTMLSeite::SetItems(const QString& items, const QVector<int>& indizes) {
    fItems.clear();
    if (items.isEmpty())
        return;
    const QStringList teile = items.split(QChar(1));
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const QString s = Sprunghinweisezeigen ? teile.at(i) : OhneSprunghinweis(teile.at(i));
        fItems.append({i < indizes.size() ? indizes.at(i) : static_cast<int>(i), FormularText(s)});
    }
}

void THTMLSeite::SetDropdowntext(const QString& text) {
    fDropdownList.clear();
    for (const QString& zeile : SplitLines(text)) {
        if (zeile.trimmed().isEmpty())
            continue;
        const qsizetype semi = zeile.indexOf(u';');
        if (semi < 0)
            fDropdownList.append({QString(), FormularText(zeile)});
        else
            fDropdownList.append({zeile.left(semi), FormularText(zeile.mid(semi + 1))});
    }
}

void THTMLSeite::neueFrage() {
    fItems.clear();
    fDropdownList.clear();
    fZwischenUeberschrift.clear();
    fKurzText.clear();
    fFrageText.clear();
    fAnleitung.clear();
    fKommentar.clear();
}

QString THTMLSeite::SizeAttribut(int stufe) {
    if (stufe >= 1)
        return QStringLiteral(" size=\"+%1\"").arg(stufe);
    if (stufe < 0)
        return QStringLiteral(" size=\"%1\"").arg(stufe);
    return {};
}

// --- Head ------------------------------------------------------------------------------------------

QString THTMLSeite::vorlagenTeil(bool kopf, bool* gefunden) const {
    *gefunden = false;
    if (!UseTemplate || UserTemplate.isEmpty() || !QFileInfo(UserTemplate).isFile())
        return {};
    QString text;
    if (!ReadTextFile(UserTemplate, text))
        return {};
    const qsizetype marke = text.indexOf(kVorlagenMarke);
    if (marke < 0)
        return {};
    *gefunden = true;
    if (kopf)
        return text.left(marke);
    qsizetype ende = text.indexOf(u'\n', marke);
    return ende < 0 ? QString() : text.mid(ende + 1);
}

QString THTMLSeite::stilBlock(const QString& datei, const QList<QPair<QString, QString>>& marken, bool dunkelPruefen,
                              const QStringList& eigeneFarben) const {
    QStringList zeilen;
    if (!ReadTextLines(prgpfad + QStringLiteral("scripte/") + datei, zeilen))
        return {};
    StripComments(zeilen);
    CompactCssText(zeilen);
    QString text = zeilen.join(kCrLf);
    if (dunkelPruefen) {
        // A dark own background turns the block's black text white.
        for (const QString& marke : eigeneFarben) {
            const qsizetype at = text.indexOf(marke);
            if (at < 0)
                continue;
            const qsizetype farbe = text.indexOf(QLatin1String("color:"), at + marke.size());
            if (farbe >= 0 && QStringView(text).mid(farbe).startsWith(QLatin1String("color: black;")))
                text.replace(farbe, 13, QStringLiteral("color: white;"));
        }
    }
    return PlatzhalterFuellen(text, marken);
}

void THTMLSeite::SeitenKopf() {
    bool vorlage = false;
    const QString kopf = vorlagenTeil(true, &vorlage);
    if (vorlage) {
        addLines(kopf);
    } else {
        const bool deutsch = !EnglishForm && !FranzForm;
        QString name = ServerFBGName;
        if (name.isEmpty())
            name = QFileInfo(FBGName).completeBaseName();
        add(QStringLiteral("<!DOCTYPE html>"));
        add(QStringLiteral("<html lang=\"de\">"));
        add(QStringLiteral("<head>"));
        add(QStringLiteral("  <title>Orvanto - %1</title>").arg(HtmlAttribut(name)));
        add(QStringLiteral("  <meta charset=\"utf-8\">"));
        add(QStringLiteral("  <META NAME=\"viewport\" content=\"width=device-width, initial-scale=1\">"));
        add(deutsch ? QStringLiteral("  <META NAME=\"generator\" content=\"Orvanto Fragebogen (Orvanto-Team)\">")
                    : QStringLiteral("  <META NAME=\"generator\" content=\"Orvanto Questionnaire (Orvanto-Team)\">"));
        add(deutsch ? QStringLiteral("  <META NAME=\"keywords\" content=\"Befragungssoftware, Fragebogensoftware, "
                                     "Online Befragung, Fragebogen, Befragung, Statistik, statistische Auswertung, "
                                     "Befragungsaktion, Fragebogenaktion, Datenerhebung, Fragebogenprogramm, "
                                     "Internet Befragung, Kundenbefragung, Evaluation\">")
                    : QStringLiteral("  <META NAME=\"keywords\" content=\"questionnaire software, survey software, "
                                     "online survey, questionnaire, survey, internet survey, evaluation\">"));
        const QString robots = QStringLiteral("  <META NAME=\"robots\" content=\"noindex,nofollow\">");
        const QString cache = QStringLiteral("  <META http-equiv=\"Cache-control\" content=\"no-cache\">");
        if (EnglishForm && !FranzForm) {
            add(robots);
            add(cache);
        } else {
            add(cache);
            add(robots);
        }
        add(QStringLiteral("  <META http-equiv=\"Content-Script-Type\" content=\"text/javascript\">"));
        const QString bs = BootStrapCSS.trimmed();
        if (bs.isEmpty() || bs.compare(QLatin1String("unbekannt"), Qt::CaseInsensitive) == 0) {
            // The Bootstrap sheet of the installation is written into the page: the form loads nothing
            // from a host other than its own.
            QString css;
            if (ReadTextFile(prgpfad + QStringLiteral("scripte/bootstrap.min.css"), css)) {
                const qsizetype map = css.indexOf(QLatin1String("/*# sourceMappingURL"));
                if (map >= 0)
                    css.truncate(map);
                css.replace(QLatin1String("</"), QLatin1String("<\\/"));
                add(QStringLiteral("  <style>"));
                addLines(css.trimmed());
                add(QStringLiteral("  </style>"));
            }
        } else {
            add(QStringLiteral("  <link rel=\"stylesheet\" href=\"%1\">").arg(HtmlAttribut(bs)));
        }
        add(QStringLiteral("</HEAD>"));
        add(QStringLiteral("<BODY onload=\"initanzeigen()\" BGCOLOR=\"#%1\">").arg(HTMLBgColor));
        add(QStringLiteral("<div class=\"container\">"));
    }

    // Button styles.
    addLines(stilBlock(QStringLiteral("buttonstyles.css"),
                       {{QStringLiteral("[--item_font--]"),
                         FontWert(ItemsFontName, ItemFontSize, ItemFontFett, ItemFontKursiv)},
                        {QStringLiteral("[--checksize--]"), QString::number(EmGroesse(ItemFontSize), 'f', 2)},
                        {QStringLiteral("[--btn_font--]"), FontWert(QStringLiteral("Arial"), FrageFontSize, false, false)}},
                       false, {}));
    addLines(stilBlock(QStringLiteral("sliderstyle.css"), {}, false, {}));

    // Question styles: a block's own colour where its background is on, else the page colour.
    const QString seite = HTMLBgColor;
    QStringList eigene;
    auto farbe = [&](const QString& marke, bool an, const QString& eigen) {
        if (an && istDunkel(eigen))
            eigene << marke;
        return QPair<QString, QString>(marke, QLatin1Char('#') + (an ? eigen : seite).toLower());
    };
    const QList<QPair<QString, QString>> marken{
        {QStringLiteral("[--HTMLBgColor--]"), seite},
        farbe(QStringLiteral("[--bgtitel--]"), HeadBG, HeadColor),
        farbe(QStringLiteral("[--bguntertitel--]"), false, seite),
        farbe(QStringLiteral("[--bgvorwort--]"), AnredeBG, AnredeColor),
        farbe(QStringLiteral("[--bgschluss--]"), AnredeBG, AnredeColor),
        farbe(QStringLiteral("[--bgzwischenueberschrift--]"), UeberschriftBg, UeberschriftColor),
        farbe(QStringLiteral("[--bgfrage--]"), FrageBG, FrageColor),
        farbe(QStringLiteral("[--bganleitung--]"), AnleitBG, AnleitColor),
        farbe(QStringLiteral("[--bghinweis--]"), HinweisBG, HinweisColor),
        farbe(QStringLiteral("[--bgitem--]"), false, seite),
        farbe(QStringLiteral("[--bgmass--]"), false, seite),
        farbe(QStringLiteral("[--bgdrop--]"), false, seite),
        farbe(QStringLiteral("[--bgnachspann--]"), false, seite),
        farbe(QStringLiteral("[--bgskala--]"), SkalenBg, SkalenColor),
        farbe(QStringLiteral("[--bgeinfach--]"), EinfachBg, EinfachColor),
        farbe(QStringLiteral("[--bgmehrfach--]"), AuswahlBg, AuswahlColor),
        {QStringLiteral("[--titelfont--]"), FontWert(HeadFontName, HeadFontSize + 2, false, false)},
        {QStringLiteral("[--untertitelfont--]"), FontWert(QStringLiteral("Arial"), 1, false, false)},
        {QStringLiteral("[--vorwortfont--]"), FontWert(AnredeFontName, AnredeFontSize, AnleitFontFett, AnleitFontKursiv)},
        {QStringLiteral("[--schlussfont--]"), FontWert(AnredeFontName, AnredeFontSize, AnleitFontFett, AnleitFontKursiv)},
        {QStringLiteral("[--zwischenueberschriftfont--]"),
         FontWert(UeberschriftFontName, UeberschriftFontSize + 1, UeberschriftFontFett, UeberschriftFontKursiv)},
        {QStringLiteral("[--fragefont--]"), FontWert(FrageFontName, FrageFontSize + 1, FrageFontFett, FrageFontKursiv)},
        {QStringLiteral("[--anleitungsfont--]"),
         FontWert(AnleitungsFontName, AnleitungsFontSize, AnleitungsFontFett, AnleitungsFontKursiv)},
        {QStringLiteral("[--itemfont--]"), FontWert(ItemsFontName, ItemFontSize, ItemFontFett, ItemFontKursiv)},
        {QStringLiteral("[--hinweisfont--]"), FontWert(HinweisFontName, HinweisFontSize, HinweisFontFett, HinweisFontKursiv)},
        {QStringLiteral("[--nachspannfont--]"), FontWert(QStringLiteral("Arial"), 0, false, false)},
    };
    addLines(stilBlock(QStringLiteral("classic-fragebogen.css"), marken, true, eigene));
}

// --- Form start, title, salutation, access fields --------------------------------------------------

void THTMLSeite::FormAnfang(const QString& adresse, bool noFormCheck) {
    const QString pruefung = noFormCheck && AbschnittBildung ? QStringLiteral("return OV_Valid_allways(this)")
                                                               : QStringLiteral("return OV_Validator(this, 1000)");
    add(QStringLiteral("<form action=\"%1\" method=\"post\" name=\"%2\" onsubmit=\"%3\">")
            .arg(UrlAttribut(adresse, TAdressZweck::Aktion), HtmlAttribut(FormName), pruefung));
    const QString name = ServerFBGName.isEmpty() ? QFileInfo(FBGName).completeBaseName() : ServerFBGName;
    add(QStringLiteral("<input type=\"hidden\" name=fgbname value=\"%1%2\">")
            .arg(HtmlAttribut(name), ServerForms ? QStringLiteral("{--key--}") : QString()));
    if (ServerForms && noReplay)
        add(QStringLiteral("<input type=\"hidden\" name=\"formid\" value=\"[--formid--]\">"));
    if (ServerForms && mitTANwdh)
        add(QStringLiteral("<input type=\"hidden\" name=TANrep value=\"{--tanrep--}\">"));
    if (ServerForms && Segmentierung) {
        add(QStringLiteral("<input type=\"hidden\" name=page value=\"{--pageno--}\">"));
        add(QStringLiteral("<input type=\"hidden\" name=prevp value=\"{--prevpage--}\">"));
        add(QStringLiteral("<input type=\"hidden\" name=nextp value=\"{--nextpage--}\">"));
    }
}

void THTMLSeite::Ueberschrift(const QString& titel) {
    if (titel.trimmed().isEmpty())
        return;
    QString text = konvertiert(titel, QStringLiteral("T:0"), -1, false);
    QString bild;
    int lage = 0; // 1 before the title, 2 after it, 3 in a row above
    const qsizetype anfang = text.indexOf(QLatin1String("<img src="), 0, Qt::CaseInsensitive);
    if (anfang >= 0) {
        const qsizetype ende = text.indexOf(u'>', anfang);
        if (ende >= 0) {
            bild = text.mid(anfang, ende + 1 - anfang);
            lage = anfang == 0 ? 1 : ende + 1 == text.size() ? 2 : 3;
            text.remove(anfang, ende + 1 - anfang);
        }
    }
    const QString zelle = HeadBG ? QStringLiteral("<td bgColor=\"#%1\">").arg(HeadColor) : QStringLiteral("<td>");
    add(QStringLiteral("<table width=%1>").arg(fTabellenBreite));
    if (lage == 3)
        add(QStringLiteral("<tr><td>%1</td></tr>").arg(bild));
    add(QStringLiteral("<tr>"));
    if (lage == 1)
        add(QStringLiteral("<td>%1</td>").arg(bild));
    add(zelle + QStringLiteral("<h2><div class=ov-titel>") + text + QStringLiteral("</div></h2></td>"));
    if (lage == 2)
        add(QStringLiteral("<td>%1</td>").arg(bild));
    add(QStringLiteral("</tr></table>"));
}

void THTMLSeite::AddAbschnittwechsel(int nummer) {
    if (!AbschnittBildung)
        return;
    if (nummer > 1)
        add(QStringLiteral("</div>"));
    add(QStringLiteral("<div class=\"tab\">"));
}

void THTMLSeite::AddAbschnittSchluss() {
    if (AbschnittBildung)
        add(QStringLiteral("</div>"));
}

void THTMLSeite::AddSegmentwechsel(int nummer) {
    if (!Segmentierung)
        return;
    if (nummer > 1 && fSegmentOffen)
        add(QStringLiteral("</div>"));
    add(QStringLiteral("<div class=\"tab\">"));
    fSegmentOffen = true;
}

void THTMLSeite::AddSegmentSchluss() {
    if (Segmentierung && fSegmentOffen) {
        add(QStringLiteral("</div>"));
        fSegmentOffen = false;
    }
}

void THTMLSeite::Anrede(const QString& text) {
    const QString html = konvertiert(text, QStringLiteral("V:0"), -1, true);
    add(QStringLiteral("<table width=%1>").arg(fTabellenBreite));
    add(QStringLiteral("<tr><td%1>").arg(AnredeBG ? QStringLiteral(" bgColor=\"#%1\"").arg(AnredeColor) : QString()));
    add(QStringLiteral("<div class=ov-vorwort>") + html + QStringLiteral("</div>"));
    add(QStringLiteral("</td></tr>"));
    if (Trennlinie)
        add(QStringLiteral("<tr><td><hr></td></tr>"));
    add(QStringLiteral("</table>"));
}

void THTMLSeite::SetTanFeld(bool an) {
    if (!an)
        return;
    if (hiddenTAN) {
        add(QStringLiteral("<input type=\"hidden\" name=\"TAN\" value=\"[--tan--]\">"));
        return;
    }
    if (hiddenPIN) {
        add(QStringLiteral("<input type=\"hidden\" name=\"PIN\" value=\"[--pin--]\">"));
        return;
    }
    const QStringList texte = SplitLines(TanInfoText);
    add(QStringLiteral("<table width=%1><tr><td><font face=\"%2\"%3>")
            .arg(fTabellenBreite)
            .arg(HtmlAttribut(FrageFontName), FrageSize()));
    add(HtmlAttribut(texte.value(0)) + QStringLiteral("&nbsp;&nbsp;<input type=\"text\" id=\"TAN\" name=\"TAN\" size=\"12\" "
                                                       "maxlength=\"20\"") +
        (ServerForms || FormFiller ? QStringLiteral(" value=\"{--TAN--}\"") : QString()) + QStringLiteral(">&nbsp;") +
        HtmlAttribut(texte.value(1)));
    add(QStringLiteral("</font></td></tr></table>"));
}

void THTMLSeite::SetOKFeld(bool an) {
    if (!an)
        return;
    QString frage, nicht, fertig;
    if (FranzForm) {
        frage = QStringLiteral(" le questionnaire est:<br>");
        nicht = QStringLiteral("pas prêt");
        fertig = QStringLiteral("prêt à envoyer");
    } else if (EnglishForm) {
        frage = QStringLiteral(" Now the questionnaire is:<br>");
        nicht = QStringLiteral("not ready");
        fertig = QStringLiteral("ready to send");
    } else {
        frage = QStringLiteral(" Der Fragebogen ist jetzt:");
        nicht = QStringLiteral("noch nicht fertig");
        fertig = QStringLiteral("fertig zum Abschicken");
    }
    add(QStringLiteral("<br>"));
    add(QStringLiteral("<table width=%1>").arg(fTabellenBreite));
    add(QStringLiteral("<tr><td align=left><font face=\"%1\" size=\"2\">").arg(HtmlAttribut(AnredeFontName)));
    add(frage);
    add(QStringLiteral("<input type=\"radio\" value=\"N\" checked name=\"OK\">") + nicht +
        QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<br>"));
    add(QStringLiteral("<input type=\"radio\" name=\"OK\" value=\"J\">") + fertig);
    add(QStringLiteral("</font></td></tr>"));
    add(QStringLiteral("</table>"));
}

// --- After the questions ---------------------------------------------------------------------------

void THTMLSeite::addEndTable() {
    add(QStringLiteral("</table>"));
    fGruppierung = false;
}

void THTMLSeite::AddLeerzeile() {
    add(QStringLiteral("<br>"));
}

void THTMLSeite::Abschlusstext(const QString& text, bool eigeneSeite) {
    if (text.isEmpty())
        return;
    QString html = konvertiert(text, QStringLiteral("X:0"), -1, true);
    if (eigeneSeite)
        html = QStringLiteral("{--p1--}<br>") + html + QStringLiteral("{--/p1--}");
    add(QStringLiteral("<table width=%1>").arg(fTabellenBreite));
    add(QStringLiteral("<tr><td%1>").arg(AnredeBG ? QStringLiteral(" bgColor=\"#%1\"").arg(AnredeColor) : QString()));
    add(QStringLiteral("<div class=ov-schlusstext>") + html + QStringLiteral("</div>"));
    add(QStringLiteral("</td></tr>"));
    add(QStringLiteral("<tr><td>") + (Trennlinie ? QStringLiteral("<hr>") : QString()) + QStringLiteral("</td></tr>"));
    add(QStringLiteral("</table>"));
}

void THTMLSeite::AddStepindicators(int anzahl, int breite, bool anredeSeparat) {
    add(QStringLiteral("<table width=%1><tr><td>").arg(breite));
    add(QStringLiteral("  <div style=\"text-align:center;margin-top:30px;\">"));
    for (int k = 0; k < anzahl; ++k)
        add(QStringLiteral("    <span class=\"step\">%1</span>").arg(anredeSeparat ? k : k + 1));
    add(QStringLiteral("  </div>"));
    add(QStringLiteral("</td></tr></table>"));
}

void THTMLSeite::AddProgressbar(int, int breite, bool) {
    add(QStringLiteral("<table width=%1><tr><td>").arg(breite));
    add(QStringLiteral("  <div class=\"progress\">"));
    add(QStringLiteral("    <div class=\"progress-bar\" id=\"progressbar\" role=\"progressbar\" aria-valuenow=\"2\" "
                       "aria-valuemin=\"0\" aria-valuemax=\"100\" style=\"width:0%\">"));
    add(QStringLiteral("0%"));
    add(QStringLiteral("    </div>"));
    add(QStringLiteral("  </div>"));
    add(QStringLiteral("</td></tr></table>"));
}

void THTMLSeite::AddButtons(bool first, bool back, bool last, bool next) {
    QString senden, drucken, erste, zurueck, weiter, letzte;
    if (FranzForm) {
        senden = QStringLiteral("envoyer"), drucken = QStringLiteral("imprimer"), erste = QStringLiteral(" premier"),
        zurueck = QStringLiteral(" précédent"), weiter = QStringLiteral("avant "), letzte = QStringLiteral("dernier ");
    } else if (EnglishForm) {
        senden = QStringLiteral("Send"), drucken = QStringLiteral("Print"), erste = QStringLiteral(" first"),
        zurueck = QStringLiteral(" back"), weiter = QStringLiteral("next "), letzte = QStringLiteral("last ");
    } else {
        senden = QStringLiteral("Abschicken"), drucken = QStringLiteral("Drucken"), erste = QStringLiteral(" erste"),
        zurueck = QStringLiteral(" zur&uuml;ck"), weiter = QStringLiteral("weiter "), letzte = QStringLiteral("letzte ");
    }
    QString druck;
    if (PrintButton)
        druck = AbschnittBildung
                    ? QStringLiteral("<ovbtn class=\"print\" onclick=\"printhtml()\">%1</ovbtn>").arg(drucken)
                    : QStringLiteral("<ovbtn class=\"print\" onclick=\"javascript:window.print()\">%1</ovbtn>").arg(drucken);
    const QString submit = QStringLiteral("<input type=\"submit\" id=\"senden\" name=\"last\" value=\"%1\">").arg(senden);
    if (AbschnittBildung) {
        add(QStringLiteral("<table width=%1><tr><td>").arg(fTabellenBreite));
        add(QStringLiteral("{--submit--}") + druck);
        add(submit + QStringLiteral("{--/submit--}"));
        add(QStringLiteral("</td></tr></table>"));
        add(QStringLiteral("<table width=%1><tr><td>").arg(fTabellenBreite));
        add(QStringLiteral("  <div style=\"float:left;\">"));
        if (first)
            add(QStringLiteral("  <ovbtn class=\"active\" type=\"button\" id=\"firstBtn\" onclick=\"firsttab()\">&lt;&lt;%1</ovbtn>")
                    .arg(erste));
        if (back)
            add(QStringLiteral("  <ovbtn class=\"active\" type=\"button\" id=\"prevBtn\" onclick=\"nextPrev(-1)\">&lt;%1</ovbtn>")
                    .arg(zurueck));
        if (next)
            add(QStringLiteral("  <ovbtn class=\"active\" type=\"button\" id=\"nextBtn\" onclick=\"nextPrev(1)\">%1&gt;</ovbtn>")
                    .arg(weiter));
        if (last)
            add(QStringLiteral("  <ovbtn class=\"active\" type=\"button\" id=\"lastBtn\" onclick=\"lasttab()\">%1&gt;&gt;</ovbtn>")
                    .arg(letzte));
        add(QStringLiteral("  </div>"));
        add(QStringLiteral("</td></tr></table>"));
    }
    if (ServerForms && Segmentierung) {
        add(QStringLiteral("<br>{--backbtn--} {--nextbtn--} {--savebtn--}"));
        add(QStringLiteral("{--/send--}"));
    } else if (!AbschnittBildung) {
        add(QStringLiteral("{--submit--}") + druck + submit + QStringLiteral("{--/submit--}"));
    }
}

void THTMLSeite::FormEnde() {
    add(QStringLiteral("</form>"));
}

void THTMLSeite::Abschluss(const QString& impressum) {
    QString text;
    if (!impressum.isEmpty())
        text = FormularText(BrToCrLf(impressum)) + QStringLiteral("<br>");
    const QString version = OvVerNr.isEmpty() ? QStringLiteral("6.60") : OvVerNr;
    if (!OrvantoInfo) {
        text += QStringLiteral("Orvanto (%1) V. %2").arg(ReleaseMonth, version);
    } else {
        text += (EnglishForm || FranzForm ? QStringLiteral("This Form was generated with Orvanto (%1 / Ver %2).")
                                          : QStringLiteral("Dieses Formular wurde mit Orvanto (%1 / Ver %2) erzeugt."))
                    .arg(ReleaseYear, version);
        text += QStringLiteral("<br>");
        text += EnglishForm || FranzForm ? QStringLiteral("Orvanto survey software, release %1").arg(ReleaseMonth)
                                         : QStringLiteral("Orvanto Befragungssoftware, Stand %1").arg(ReleaseMonth);
    }
    add(QStringLiteral("<table width=%1><tr><td><hr></td></tr>").arg(fTabellenBreite));
    add(QStringLiteral("<tr><td><div class=ov-nachspann>") + text + QStringLiteral("</div></td></tr></table>"));
    bool vorlage = false;
    const QString ende = vorlagenTeil(false, &vorlage);
    if (vorlage)
        addLines(ende);
    else
        add(QStringLiteral("</DIV></BODY> </HTML>"));
}

void THTMLSeite::bottommark(const QString& text) {
    add(text);
}

QString THTMLSeite::ReloadSperre() {
    const char* const zeilen[] = {"<?php",      "  session_start();", "  if (isset($check)) {",
                                  "    header(\"location: $PHP_SELF\");", "     exit;", "   }",
                                  "  else {",   "    $check = 1;",      "   }",
                                  "?>"};
    QString s;
    for (const char* z : zeilen)
        s += QLatin1String(z) + kCrLf;
    return s;
}

} // namespace Webform
