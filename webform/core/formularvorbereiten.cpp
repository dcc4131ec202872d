// The page builder: the open survey and the options turned into one classic form page, question by
// question, with the checks of each question added to the form's script as it goes.
#include "webform/core/webformular.h"

#include "common/base/pathutils.h"
#include "common/base/progress.h"
#include "common/base/textfile.h"
#include "common/settings/settings.h"
#include "common/surveydb/frage.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"
#include "webform/core/formulardateien.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace Webform {

namespace {

// Builds the form page in one pass over the survey's questions. WebFragenLesen loads the question
// rows, FormularVorbereiten sets up the page writer fSeite and the script writer fSkript, and
// frageAufbauen then feeds both for one question at a time. The page, section and block counters
// are members that carry over from one question to the next, so the questions have to be handled
// in ascending order. After the loop come the closing text, the buttons and the end of the script,
// and the result details are stored back into Optionen.Dsp.
const QString kCrLf = QStringLiteral("\r\n");

// Memo lines to one text: an empty line becomes "##", a line ending in a blank is taken as it is,
// any other line is followed by "##" (the break marker of the HTML conversion).
QString zeilenVerbinden(const QString& memo) {
    // The lines "Eins", "" and "zwei " give "Eins####zwei ": one marker ends the first line, one
    // stands for the empty line, and the trailing blank of the last line suppresses its marker. An
    // author can so wrap a long line in the memo without a break on the page.
    QString out;
    for (const QString& z : MemoLines(memo)) {
        if (z.isEmpty())
            out += QStringLiteral("##");
        else if (z.endsWith(u' '))
            out += z;
        else
            out += z + QStringLiteral("##");
    }
    return out;
}

QString ersteZeile(const QString& memo) {
    return MemoLines(memo).value(0);
}

// Copies the program's style sheet beside the survey under the survey's name (a missing source is
// skipped without a message).
void CssKopieren(const QString& quelle, const QString& ordner, const QString& name) {
    QString text;
    if (!QFileInfo(quelle).isFile() || !ReadTextFile(quelle, text))
        return;
    WriteTextFile(ordner + name + QStringLiteral(".css"), text, TextFileOptions{false, LineEnding::CrLf});
}

} // namespace

// Upper and lower case are not interchangeable here: only A and F have a capital form, while W, S
// and M fall through to Ungueltig, as does the blank that stands for an empty type. Since a/A and
// f/F map to the same kind, code that must tell them apart, such as the list answers in
// frageAufbauen, looks at f.Typ itself.
TFrageArt FrageArtVonTyp(QChar typ) {
    switch (typ.unicode()) {
    case u'a':
    case u'A':
        return Einfachwahl;
    case u'w':
        return Auswahl;
    case u's':
        return Skala;
    case u'm':
        return Masszahl;
    case u'f':
    case u'F':
        return Frei;
    default:
        return Ungueltig;
    }
}

// Fills `fragen` in ascending question number and returns false with a text in `fehler`, which may
// be null. The vector is emptied first, but after a read error in mid-loop it still holds the rows
// read so far, so its content counts only when the result is true.
bool WebFragenLesen(TTableForm& tf, QVector<TWebFrage>& fragen, QString* fehler) {
    fragen.clear();
    if (!tf.FragenDBConnected()) {
        if (fehler)
            *fehler = QStringLiteral("Es ist keine Befragung geöffnet.");
        return false;
    }
    SqlQuery q(tf.FragenDB());
    const bool ok = q.prepare(QStringLiteral(
                        "SELECT Nr, Typ, Frage, Kurztext, Anleitung, Kommentar, Ueberschrift, Items, Itemcount, "
                        "MinWert, MaxWert, Minskala, Maxskala, Stellen, Gruppe, descending, different, noCenter, "
                        "Sonstiges, Datumsfeld, nurlesen, hidden, Dropdown, Dropdowntext, Slider, SliderWertanzeige, "
                        "SliderLabelanzeige, SliderLeftText, SliderRightText, Mandatory "
                        "FROM questions WHERE Nr BETWEEN 1 AND ? ORDER BY Nr")) &&
                    q.exec({tf.FrageAnzahl()});
    if (!ok) {
        if (fehler)
            *fehler = QStringLiteral("Die Fragen können nicht gelesen werden: %1").arg(q.lastError());
        return false;
    }
    while (q.next()) {
        TWebFrage f;
        // The columns are fetched by position, so the numbers 0 to 29 below must follow the order
        // of the SELECT list. A column inserted in the middle shifts all later ones without any
        // error message; a new one is best added at the end of both.
        f.Nr = static_cast<int>(q.intValue(0));
        const QString typ = q.stringValue(1);
        f.Typ = typ.isEmpty() ? QLatin1Char(' ') : typ.at(0);
        f.Frage = q.stringValue(2);
        f.Kurztext = q.stringValue(3);
        f.Anleitung = q.stringValue(4);
        f.Kommentar = q.stringValue(5);
        f.Ueberschrift = q.stringValue(6);
        f.Items = q.stringValue(7);
        f.Itemcount = static_cast<int>(q.intValue(8));
        f.MinWert = q.doubleValue(9);
        f.MaxWert = q.doubleValue(10);
        f.MinSkala = static_cast<int>(q.intValue(11));
        f.MaxSkala = static_cast<int>(q.intValue(12));
        // Stellen is read as text and converted here; an empty or non-numeric entry becomes 0,
        // which means no decimal places.
        f.Stellen = q.stringValue(13).trimmed().toInt();
        f.Gruppe = static_cast<int>(q.intValue(14));
        f.descending = q.intValue(15) != 0;
        f.different = q.intValue(16) != 0;
        f.noCenter = q.intValue(17) != 0;
        f.Sonstiges = q.intValue(18) != 0;
        f.Datumsfeld = static_cast<int>(q.intValue(19));
        f.nurlesen = q.intValue(20) != 0;
        f.hidden = q.intValue(21) != 0;
        f.Dropdown = q.intValue(22) != 0;
        f.Dropdowntext = q.stringValue(23);
        f.Slider = q.intValue(24) != 0;
        f.SliderWertanzeige = q.intValue(25) != 0;
        f.SliderLabelanzeige = q.intValue(26) != 0;
        f.SliderLeftText = q.stringValue(27);
        f.SliderRightText = q.stringValue(28);
        f.Mandatory = q.intValue(29) != 0;
        fragen.append(f);
    }
    // The loop ends in the same way after the last row and after a failed read, so the error state
    // has to be asked for separately. Without this a broken read would pass as a shorter survey.
    if (q.hasError()) {
        if (fehler)
            *fehler = QStringLiteral("Die Fragen können nicht gelesen werden: %1").arg(q.lastError());
        return false;
    }
    return true;
}

// The section string as the page is built: a salutation that gets no tab of its own (it is not
// written) makes the first tab a question section.
QString TWebFormular::abschnittsModus(bool anredeGeschrieben) const {
    // The first field of the section string is the mode letter. With "s;1;2;3" and no salutation
    // written, the result is "p"; with a salutation it stays "s". Only "s" and "f" are replaced,
    // other letters are returned as they are.
    QString modus = Optionen.Abschnitte.section(u';', 0, 0).trimmed();
    if (!anredeGeschrieben && (modus == QLatin1String("s") || modus == QLatin1String("f")))
        modus = QStringLiteral("p");
    return modus;
}

// Builds the whole page and script into fSeite and fSkript, and sets pages, httyp, htfname and
// struktstr in Optionen.Dsp along the way. It returns false when the questions cannot be read, the
// script cannot be started, the user cancels or the date field file cannot be written. By then the
// two writers may be partly filled, so their content must not be used after a false result.
bool TWebFormular::FormularVorbereiten(const QString& seitenName, QString* fehler) {
    const TFormularOptionen& o = Optionen;
    TDspInfo& dsp = Optionen.Dsp;
    fHinweis.clear();
    // 1. Start.
    QVector<TWebFrage> fragen;
    if (!WebFragenLesen(fTf, fragen, fehler))
        return false;
    fAbschickkontrolle = false;
    // These counters must start from 0 for each build, since frageAufbauen compares them with the
    // values left by the preceding question. Old values from an earlier build would put the first
    // question into the wrong page, section or block.
    aktsegment = prevsegment = aktAbschnittNr = prevAbschnittNr = alteGruppe = 0;
    erste1 = true;
    fServerCl = dsp.ServerClass.isEmpty() ? QLatin1Char('x') : dsp.ServerClass.at(0).toLower();
    fFrageSpaltenbreite = fTf.GetInfoInt(QStringLiteral("colwidth"));
    // The script templates are loaded again only when the language has changed or none is loaded
    // yet. A failure does not stop the build; its text is kept in fHinweis.
    if (fVorlagen.JavaSprache() != o.JavaSprache() || !fVorlagen.SpracheGeladen()) {
        QString f;
        if (!fVorlagen.SetJavaSprache(o.JavaSprache(), &f))
            fHinweis = f;
    }
    // 2.-3. Buttons, progress.
    const int sichtbar = o.ButtonsVis();
    TProgressScope fortschritt(QStringLiteral("Formular vorbereiten"), fragen.size());

    // Salutation and the section string of this build.
    QString anrede = fTf.GetInfo(QStringLiteral("response"));
    // A paged form needs a salutation, so a text under four characters is replaced by the
    // placeholder. As the placeholder is longer than three characters, anredeGeschrieben is true
    // in each paged form.
    if (o.Segmentieren && anrede.size() < 4)
        anrede = QStringLiteral("[Platzhalter für Anredetext]");
    const bool anredeGeschrieben = anrede.size() > 3;
    const QString modus = abschnittsModus(anredeGeschrieben);
    QString abschnitte = Optionen.Abschnitte;
    // Exchanges the mode letter and keeps the rest from the first semicolon on: "s;1;2" becomes
    // "p;1;2" when the salutation is not written. Without a semicolon nothing is left after the
    // letter, and `abschnitte` is the letter alone.
    if (!abschnitte.isEmpty())
        abschnitte = modus + abschnitte.mid(abschnitte.indexOf(u';') < 0 ? abschnitte.size() : abschnitte.indexOf(u';'));
    fAbschnittStarts = o.AbschnittStarts.split(u';');
    fSegmentListe = o.Segmente.split(u';', Qt::SkipEmptyParts);

    // 4. The writer.
    fSeite = std::make_unique<THTMLSeite>(seitenName);
    THTMLSeite& s = *fSeite;
    s.BootStrapCSS = ReadIniString(fProgrammOrdner + QStringLiteral("orvanto4.ini"), QStringLiteral("style"),
                                   QStringLiteral("BootStrapCSS"), QStringLiteral("unbekannt"));
    s.WeichenSteuerung = false;
    s.ZeigBearbeitenBtn = o.BearbeitenZulassen;

    // 5. The script.
    const bool server = IstServerFormular();
    fSkript = std::make_unique<TFormularSkript>(Optionen, fVorlagen, ScripteOrdner());
    TFormularSkript& skript = *fSkript;
    bool datumsfeld = false;
    // The script's lists get one entry per question in the order of reading. They are complete
    // before SkriptBeginnen is called, which also needs to know whether any question is marked as
    // a date field.
    for (const TWebFrage& f : fragen) {
        skript.dropdownListe << (f.Dropdown ? QStringLiteral("x") : QStringLiteral("-"));
        skript.zwangListe << (f.Mandatory ? QStringLiteral("x") : QStringLiteral("-"));
        skript.typBuchstaben += f.Typ;
        datumsfeld = datumsfeld || f.Datumsfeld == 1;
    }
    skript.ListenAlsDropDown = true;
    skript.Abschnitte = abschnitte;
    skript.Fragepositionen = o.Fragepositionen;
    skript.segmentiert = server && o.Segmentieren;
    skript.Segmente = o.Segmente;
    const QString sonstige = fTf.SonstigeTexte();
    fTanBeschriftung = MemoLines(sonstige).value(0);
    skript.tanbeschriftung = fTanBeschriftung;
    if (!skript.SkriptBeginnen(datumsfeld, fehler))
        return false;

    // 6. Names and folders; the program's style sheet beside the survey.
    const QString ordner = AddBackslash(fTf.GetFragebogenOrdner());
    const QString fbgName = FileNameWithoutExt(fTf.GetFragebogenDateiName());
    s.FormName = QStringLiteral("Orvanto_Form");
    s.FrageInAbschnitt = o.Fragepositionen;
    s.prgpfad = fProgrammOrdner;
    s.Befragungspfad = ordner;
    s.FBGName = fbgName;
    CssKopieren(ScripteOrdner() + QStringLiteral("orvanto.css"), ordner, fbgName);

    // 7. Writer flags.
    dsp.pages = 1;
    s.Segmentierung = o.Segmentieren;
    s.AbschnittBildung = o.AbschnitteBilden;
    s.ServerForms = server;
    s.FormFiller = dsp.confirmform;
    s.mitTANwdh = dsp.repTan;
    s.UseTemplate = dsp.useVorlage;
    s.UserTemplate = dsp.Vorlage;
    s.HeadFontName = o.Kopf.Name;
    s.AnredeFontName = o.Anrede.Name;
    s.TextFontName = o.Text.Name;
    s.AnleitungsFontName = o.Anleitung.Name;
    s.FrageFontName = o.Frage.Name;
    s.ItemsFontName = o.Items.Name;
    s.HinweisFontName = o.Hinweis.Name;
    s.UeberschriftFontName = o.Zwischen.Name;
    // The condition groups as (neuDsp < 8 or perEmail): either one selects FbgName, and DspFbgName
    // is taken only when neuDsp is at least 8 and the form does not go by e-mail.
    s.ServerFBGName = dsp.neuDsp < 8 || dsp.perEmail ? dsp.FbgName : dsp.DspFbgName;
    s.TanInfoText = sonstige;

    // 8. Style values.
    s.EnglishForm = o.Englisch;
    s.FranzForm = o.Franzoesisch;
    // The column count is forced into 1 to 4, so a stored 0 gives one column and a 7 gives four.
    s.spalten = std::clamp(o.Spalten, 1, 4);
    s.SetTabellenbreite(o.Breite);
    s.FrageFontSize = o.Frage.Stufe;
    s.UeberschriftFontSize = o.Zwischen.Stufe;
    s.HeadFontSize = o.Kopf.Stufe;
    s.AnredeFontSize = o.Anrede.Stufe;
    s.HinweisFontSize = o.Hinweis.Stufe;
    s.ItemFontSize = o.Items.Stufe;
    s.FrageFontFett = o.Frage.Fett;
    s.FrageFontKursiv = o.Frage.Kursiv;
    s.UeberschriftFontFett = o.Zwischen.Fett;
    s.UeberschriftFontKursiv = o.Zwischen.Kursiv;
    s.AnleitFontFett = o.Anrede.Fett;
    s.AnleitFontKursiv = o.Anrede.Kursiv;
    s.HinweisFontFett = o.Hinweis.Fett;
    s.HinweisFontKursiv = o.Hinweis.Kursiv;
    s.ItemFontFett = o.Items.Fett;
    s.ItemFontKursiv = o.Items.Kursiv;
    s.HeadBG = o.KopfBg.An, s.HeadColor = o.KopfBg.Farbe;
    s.AnredeBG = o.AnredeBg.An, s.AnredeColor = o.AnredeBg.Farbe;
    s.AnleitBG = o.AnleitungBg.An, s.AnleitColor = o.AnleitungBg.Farbe;
    s.UeberschriftBg = o.ZwischenBg.An, s.UeberschriftColor = o.ZwischenBg.Farbe;
    s.FrageBG = o.FrageBg.An, s.FrageColor = o.FrageBg.Farbe;
    s.HinweisBG = o.HinweisBg.An, s.HinweisColor = o.HinweisBg.Farbe;
    s.Trennlinie = o.Trennlinie;
    s.Leerzeile = o.Leerzeile;
    s.optKa = o.KeineAngabe;
    s.optKaText = o.KeineAngabeText;
    s.HTMLBgColor = o.Seite.An ? o.Seite.Farbe : QStringLiteral("FFFFFF");
    s.AuswahlBg = o.MehrfachBg.An, s.AuswahlColor = o.MehrfachBg.An ? o.MehrfachBg.Farbe : QStringLiteral("FFFFFF");
    s.EinfachBg = o.EinfachBg.An, s.EinfachColor = o.EinfachBg.An ? o.EinfachBg.Farbe : QStringLiteral("FFFFFF");
    s.SkalenBg = o.SkalaBg.An, s.SkalenColor = o.SkalaBg.An ? o.SkalaBg.Farbe : QStringLiteral("FFFFFF");
    s.UTF8 = o.UTF8;
    s.OrvantoInfo = dsp.orvantoinfo;
    s.PrintButton = dsp.mitPrintBtn;
    s.noReplay = dsp.replayprotect == 1;
    s.RoemischeZeigen = o.RoemischeZeigen;
    s.Sprunghinweisezeigen = o.SprunghinweiseZeigen;
    s.OvVerNr = WebformVersion;

    // 9.-11. Head, form start, title.
    s.SeitenKopf();
    const bool ohnePruefung = o.Pruefmodus == PruefKeine;
    s.FormAnfang(FormularAktion(dsp, server), ohnePruefung);
    s.Ueberschrift(fTf.GetInfo(QStringLiteral("header")));

    // 12. Salutation.
    if (anredeGeschrieben) {
        // In the modes "s" and "f" the salutation opens the first tab, so the section counter
        // stands at 1 before the first question. In mode "p" it stays 0 and the first section
        // start among the questions raises it to 1. frageAufbauen relies on this difference when
        // it decides whether to open a tab.
        if (o.AbschnitteBilden && (modus == QLatin1String("s") || modus == QLatin1String("f"))) {
            aktAbschnittNr = 1;
            s.AddAbschnittwechsel(0);
        }
        s.Anrede(anrede);
    }

    // 13. TAN and PIN.
    if (!dsp.ServerClass.isEmpty()) {
        // The classes v, z and e take their own branch: hiddenTAN is set unless the survey is
        // anonymous, and hiddenPIN can be set only when hiddenTAN is not. For the other classes
        // both flags are off, and a TAN in use gets the check for a minimum length of 4 and, with
        // repTan, the repetition check.
        const QChar sel = dsp.selserverclass.isEmpty() ? QChar() : dsp.selserverclass.at(0).toLower();
        skript.aktAbschnittNr = aktAbschnittNr;
        if (sel == u'v' || sel == u'z' || sel == u'e') {
            s.hiddenTAN = !dsp.anonymus;
            s.hiddenPIN = s.hiddenTAN ? false : dsp.usePIN;
            s.SetTanFeld(dsp.useTan || dsp.usePIN);
        } else {
            s.hiddenTAN = s.hiddenPIN = false;
            s.SetTanFeld(dsp.useTan);
            if (dsp.useTan) {
                skript.VorlageAnhaengen(TJavaTemplates::MinTanlaenge, 0, 0, fTanBeschriftung,
                                        {{QStringLiteral("$minlaenge"), QStringLiteral("4")}});
                if (dsp.repTan)
                    skript.VorlageAnhaengen(TJavaTemplates::TanWdh, static_cast<int>(fragen.size()), 0, fTanBeschriftung);
            }
        }
    }

    // 14. The questions.
    const bool numeriert = !o.NummernUnsichtbar;
    QStringList datumsfelder;
    for (qsizetype i = 0; i < fragen.size(); ++i) {
        const TWebFrage& f = fragen.at(i);
        frageAufbauen(f, i + 1 == fragen.size(), numeriert, modus);
        // The entries are joined without a separator because each brings its own leading "&";
        // questions 3 and 7 give one string that starts with "&F3=" and goes on with "&F7=". A
        // date mark on a question that is not free text is passed over.
        if (f.Datumsfeld == 1 && FrageArtVonTyp(f.Typ) == Frei)
            datumsfelder << QStringLiteral("&F%1=01.01.2020").arg(f.Nr);
        if (!fortschritt.step(i + 1)) {
            if (fehler)
                *fehler = QStringLiteral("Das Erzeugen des Formulars wurde abgebrochen.");
            return false;
        }
    }
    if (s.GruppeOffen())
        s.addEndTable();

    // 15. The calendar date fields of the survey.
    if (!datumsfelder.isEmpty()) {
        const QString datei = ChangeExtension(fTf.GetFragebogenDateiName(), QStringLiteral("datumsfelder"));
        QString grund;
        if (!WriteTextFile(datei, datumsfelder.join(QString()), TextFileOptions{false, LineEnding::CrLf}, &grund)) {
            if (fehler)
                *fehler = grund; // names the file and the reason
            return false;
        }
    }

    // 16.-18. Closing text (a page of its own in a paged form).
    s.AddSegmentSchluss();
    QString schluss = zeilenVerbinden(fTf.GetInfo(QStringLiteral("appendix")));
    // The text is measured after the line joining, so the markers count too. An empty line gives
    // "##" (2) and a single letter gives 3 characters, and both are dropped; "ab" gives "ab##"
    // with 4 and is written.
    if (schluss.size() > 3) {
        if (o.Segmentieren) {
            // The extra page is entered in the segment list and the list is handed to the script
            // again, because the script got its copy before the questions were built. The counter
            // goes up before the page change and the jump are written, so both carry the new
            // page's number.
            fSegmentListe << QStringLiteral("s");
            skript.Segmente = fSegmentListe.join(u';');
            ++aktsegment;
            s.AddSegmentwechsel(aktsegment);
            skript.SeitenSprungSchreiben(aktsegment);
        }
        s.Abschlusstext(schluss, o.Segmentieren);
    }
    if (o.Segmentieren) {
        s.AddSegmentSchluss();
        dsp.pages = std::max(1, aktsegment);
    }
    // 19.-20. Sections, buttons, form end.
    if (o.AbschnitteBilden) {
        s.AddAbschnittSchluss();
        // Up to nine sections are shown as step indicators; from the tenth on a progress bar takes
        // their place.
        if (aktAbschnittNr < 10)
            s.AddStepindicators(aktAbschnittNr, o.Breite, modus == QLatin1String("s"));
        else
            s.AddProgressbar(aktAbschnittNr, o.Breite, modus == QLatin1String("s"));
    }
    // The visibility value is a bit mask, and the arguments take the bits in the order 8, 4, 1, 2,
    // not by size. A change to ButtonsVis or AddButtons has to keep this order.
    s.AddButtons(sichtbar & 8, sichtbar & 4, sichtbar & 1, sichtbar & 2);
    s.FormEnde();
    // 21.-23. Imprint, bottom mark, end of the script.
    s.Abschluss(MemoLines(fTf.GetInfo(QStringLiteral("copyright"))).value(0));
    if (server && o.Segmentieren)
        s.bottommark(QStringLiteral("{--/bottom--}"));
    skript.SkriptAbschliessen(aktsegment);

    // 24. How the collection point keeps the form.
    if (server) {
        // A paged server form that cannot be edited later is kept as "htp", any other server form
        // as "htf". The type is also the extension of htfname, so it must be set first.
        dsp.httyp = o.Segmentieren && !dsp.editable ? QStringLiteral("htp") : QStringLiteral("htf");
        dsp.htfname = dsp.DspFbgName + QLatin1Char('.') + dsp.httyp;
        if (fTf.Fragenliste().count() <= 1)
            fTf.FragenEinlesen(false);
        dsp.struktstr = fTf.StrukturString();
    } else {
        // A template of an earlier server form, by the survey's name there: only a plain file name,
        // only in the survey's folder.
        const QString alt = dsp.DspFbgName + QStringLiteral(".htf");
        if (!dsp.DspFbgName.isEmpty() && QFileInfo(alt).fileName() == alt && !alt.contains(u'\\') &&
            !alt.startsWith(u'.') && QFileInfo(ordner + alt).isFile())
            QFile::remove(ordner + alt);
        dsp.httyp = QStringLiteral("htm");
        dsp.htfname.clear();
    }
    return true;
}

// Sets up the page writer for one question, has the markup written and then adds the question's
// checks to the script. It depends on what the call before left in the counters, in erste1 and in
// alteGruppe, so questions must not be skipped or taken out of order.
void TWebFormular::frageAufbauen(const TWebFrage& f, bool letzte, bool numeriert, const QString& modus) {
    const TFormularOptionen& o = Optionen;
    THTMLSeite& s = *fSeite;
    TFormularSkript& skript = *fSkript;
    const int n = f.Nr;
    const TFrageArt art = FrageArtVonTyp(f.Typ);
    // 1.-3. Short texts, page, section.
    s.ShowKurzText = o.KurztexteZeigen;
    prevsegment = aktsegment;
    if (o.Segmentieren && fSegmentListe.contains(QString::number(n)))
        ++aktsegment;
    prevAbschnittNr = aktAbschnittNr;
    if (o.AbschnitteBilden) {
        // The position in the list of section starts, counted from 1. With "0;1;5" question 1 has
        // k = 2, question 5 has k = 3 and question 2 has k = 0, so it stays in its section. In
        // mode "f" the start with k = 2 does not count up: the first section shares the tab that
        // the salutation has opened.
        const qsizetype k = fAbschnittStarts.indexOf(QString::number(n)) + 1;
        if (k > 0 && !(k == 2 && modus == QLatin1String("f")))
            ++aktAbschnittNr;
    }
    skript.aktAbschnittNr = aktAbschnittNr;
    // 4. The question.
    s.ServerKlasse = fServerCl;
    s.OvVerNr = WebformVersion;
    s.neueFrage();
    s.Nr = n;
    s.FrageTyp = art;
    // 5. Anchor, with the switch to the question's section.
    QString wechsel;
    if (o.AbschnitteBilden) {
        // The first question of tab 1 opens it, except in mode "f", where the salutation has
        // already done so. Later section changes close the current tab and open the next one.
        // erste1 keeps the further questions of tab 1 from opening it again.
        if (aktAbschnittNr == 1 && erste1) {
            if (modus != QLatin1String("f"))
                wechsel = QStringLiteral("<div class=\"tab\">") + kCrLf;
        } else if (aktAbschnittNr != prevAbschnittNr) {
            wechsel = QStringLiteral("</div>") + kCrLf + QStringLiteral("<div class=\"tab\">") + kCrLf;
        }
        if (aktAbschnittNr == 1)
            erste1 = false;
    }
    s.Anker = wechsel + QStringLiteral("<a name=\"A%1\"></a>").arg(n);
    // 6. Texts; 10. a block's later questions lose the hint, and the instruction.
    QString kommentar = ersteZeile(f.Kommentar).isEmpty() ? QString() : zeilenVerbinden(f.Kommentar);
    QString anleitung = ersteZeile(f.Anleitung).isEmpty() ? QString() : zeilenVerbinden(f.Anleitung);
    // The test for a group above 0 is needed because ungrouped questions have 0 too and would
    // otherwise count as one long block. A question whose own number is the block number keeps its
    // instruction.
    if (f.Gruppe > 0 && f.Gruppe == alteGruppe) {
        kommentar.clear();
        if (f.Gruppe != n)
            anleitung.clear();
    }
    s.SetZwischenUeberschrift(zeilenVerbinden(f.Ueberschrift));
    if (o.KurztexteZeigen)
        s.SetKurzText(ersteZeile(f.Kurztext));
    const QString fragetext = zeilenVerbinden(f.Frage);
    s.SetFragetext(numeriert ? QStringLiteral("%1. ").arg(n) + fragetext : fragetext);
    s.SetAnleitung(anleitung);
    s.SetKommentar(kommentar);
    // 7.-8. Numbers; free text.
    s.Startwert = 1;
    s.MinWert = f.MinWert;
    s.MaxWert = f.MaxWert;
    s.Zeilen = f.Itemcount;
    s.MinSkala = f.MinSkala;
    // A scale's upper end follows from its number of steps, not from the stored value: 5 steps
    // from 1 end at 5, 5 steps from 0 end at 4.
    s.MaxSkala = art == Skala ? f.Itemcount + f.MinSkala - 1 : f.MaxSkala;
    s.versteckt = false;
    s.nurlesen = false;
    s.Datumsfeld = 0;
    if (art == Frei) {
        if (f.Itemcount == 1)
            fAbschickkontrolle = true;
        s.Datumsfeld = f.Datumsfeld;
        if (o.NurLesenSteuerung) {
            s.nurlesen = f.nurlesen;
            s.versteckt = f.hidden;
        }
    }
    // 9. Block and items ("NN" items are not shown; the others keep their numbers). A list answer
    // offers the entries of its list.
    s.Gruppe = f.Gruppe;
    const bool liste = f.Typ == u'A';
    QStringList zeilen = liste ? ListenAuswahl(MemoLines(f.Dropdowntext), MemoLines(f.Items)) : MemoLines(f.Items);
    // Choice and scale questions get exactly Itemcount lines: with 5 items and 3 stored lines two
    // empty ones are added, with 7 lines the last two are cut off. A negative count gives none.
    // List answers keep the length of their list.
    if (!liste && (art == Einfachwahl || art == Auswahl || art == Skala)) {
        while (zeilen.size() < f.Itemcount)
            zeilen << QString();
        zeilen = zeilen.mid(0, std::max(0, f.Itemcount));
    }
    QStringList items;
    QVector<int> indizes;
    static const QString klein = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234567890");
    static const QString gross = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890");
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        // Of "Ja", "NN", "Nein" the items "Ja" and "Nein" remain, with the indexes 0 and 2.
        // `indizes` carries these original positions to the writer, so hiding an item does not
        // shift the codes of those after it.
        if (zeilen.at(i).trimmed().compare(QLatin1String("NN"), Qt::CaseInsensitive) == 0)
            continue;
        QString text = zeilen.at(i);
        if (o.CodierungZeigen && !liste) {
            // The shown code comes from the original position, so after a hidden second item the
            // next one is marked "[c]" in a single choice. A descending scale counts down: 5 steps
            // from 1 are marked 5, 4, 3, 2, 1. Choices past the 36th character of the code string
            // get no mark.
            const int k = static_cast<int>(i);
            if (art == Einfachwahl && k < klein.size())
                text = QStringLiteral("[%1] ").arg(klein.at(k)) + text;
            else if (art == Auswahl && k < gross.size())
                text = QStringLiteral("[%1] ").arg(gross.at(k)) + text;
            else if (art == Skala)
                text = QStringLiteral("[%1] ").arg(f.descending ? s.MaxSkala - k : f.MinSkala + k) + text;
        }
        items << text;
        indizes << static_cast<int>(i);
    }
    s.SetItems(items.join(QChar(1)), indizes);
    const bool ohneItems = s.ItemListe().isEmpty();
    // 11. "Other" text.
    s.Sonstiges = f.Sonstiges;
    if (f.Sonstiges)
        fAbschickkontrolle = true;
    // 12. Item width of a block's first question.
    if (f.Gruppe == n) {
        int breite = 0;
        if (o.FrageSpalte)
            breite = f.Itemcount > 0 ? (o.Breite - fFrageSpaltenbreite) / f.Itemcount : 50;
        else if (art == Masszahl || art == Frei)
            breite = f.MinSkala;
        else
            breite = static_cast<int>(f.MinWert);
        s.ItemSpBr = breite > 0 ? breite : 50;
    }
    // 13. Drop-down; a list answer is always one, its entries sent by their index from 0.
    bool dropdown = false;
    // The general option governs the ordinary questions; type F follows its own flag even when the
    // option is off, and type A needs neither. Multiple choices and scales do not become
    // drop-downs, whatever their flag says.
    if (o.DropDowns)
        dropdown = f.Dropdown;
    if (f.Typ == u'F' && f.Dropdown)
        dropdown = true;
    if (liste)
        dropdown = true;
    s.asDropDown = dropdown && (art == Einfachwahl || art == Masszahl || art == Frei);
    if (s.asDropDown)
        s.SetDropdowntext(f.Dropdowntext);
    // 14. Slider.
    s.asSlider = o.Schieber && f.Slider && (art == Skala || art == Masszahl);
    s.SliderWertanzeige = f.SliderWertanzeige;
    s.SliderLabelanzeige = f.SliderLabelanzeige;
    s.SliderLeftText = f.SliderLeftText;
    s.SliderRightText = f.SliderRightText;
    if (s.asSlider && art == Masszahl && f.SliderLeftText.isEmpty()) {
        // The end texts from the items text "left>right"; the record keeps them from now on.
        QString itemsText = f.Items;
        // From "wenig>viel" the left text is "wenig" and the right text "viel", cut to 50
        // characters; the separator may also be stored as "&gt;". Without a separator the whole
        // text goes to the left end. Since SliderLeftText is filled afterwards, the next build
        // skips this step unless the left part was empty.
        qsizetype teiler = itemsText.indexOf(u'>');
        qsizetype laenge = 1;
        if (teiler < 0) {
            teiler = itemsText.indexOf(QLatin1String("&gt;"));
            laenge = 4;
        }
        const QString links = teiler < 0 ? itemsText : itemsText.left(teiler);
        const QString rechts = teiler < 0 ? QString() : itemsText.mid(teiler + laenge, 50);
        s.SliderLeftText = links;
        s.SliderRightText = rechts;
        fTf.updateFrage(n, QStringLiteral("Items"), links);
        fTf.updateFrage(n, QStringLiteral("SliderLeftText"), links);
        fTf.updateFrage(n, QStringLiteral("SliderRightText"), rechts);
    }
    // 15.-16. Question column, differential flag, input length.
    s.FrageSpBr = fFrageSpaltenbreite;
    s.FrageSp = o.FrageSpalte;
    const bool differentiell = art == Masszahl ? f.Stellen > 0 : f.different;
    // Room for the decimal places, the digits of the whole part of the maximum and one more
    // character for the decimal sign: a maximum of 100 with 2 places gives 2 + 3 + 1 = 6, enough
    // for "100,00".
    const int laenge = f.Stellen + static_cast<int>(QString::number(std::abs(static_cast<long long>(f.MaxWert))).size()) + 1;
    // 17. The markup; a hidden question has none, only its section switch.
    if (!s.versteckt) {
        s.AddFrage(f.noCenter, f.descending, differentiell, laenge, static_cast<int>(f.MinWert),
                   static_cast<int>(f.MaxWert), o.Pruefmodus == PruefKeine);
    } else if (!wechsel.isEmpty()) {
        if (s.GruppeOffen())
            s.addEndTable();
        for (const QString& z : wechsel.split(kCrLf, Qt::SkipEmptyParts))
            s.htmltext << z;
    }
    // 18. A block that ends with the survey's last question is closed.
    if (letzte && s.GruppeOffen())
        s.addEndTable();
    // 19. The checks; a question without controls the respondent can change gets none.
    const bool ohneBedienung = art == Ungueltig || s.versteckt || s.nurlesen ||
                               (ohneItems && (art == Einfachwahl || art == Auswahl || art == Skala));
    // The checks name the field by the question text with its number in front, as on the page, but
    // the number is left out when numbering is hidden. FeldPruefungSchreiben is called for
    // questions without controls as well; the last argument tells it so.
    const QString feldname = (numeriert ? QStringLiteral("%1. ").arg(n) : QString()) + f.Frage;
    skript.FeldPruefungSchreiben(n, f.Gruppe, art, f.MinWert, f.MaxWert, f.Stellen, aktsegment, prevsegment, feldname,
                                 !ohneBedienung);
    // Set last, because the block test above compares this question with the one before it.
    alteGruppe = f.Gruppe;
}

} // namespace Webform
