// The style file: keys and defaults, the width buttons, loading and saving with the survey, the
// recent fonts, the colour compositions of the installation and the pictures of a page template.
#include "common/base/textfile.h"
#include "common/settings/inifile.h"
#include "tempdir.h"
#include "webform/core/stildatei.h"
#include "webformfixture.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

// Reads the given text as a style file into fresh options, so whatever the text leaves out shows
// the default of StilLesen.
TFormularOptionen ausText(const QString& datei, const QByteArray& text) {
    TFormularOptionen o;
    WriteFileAtomically(datei, text);
    StilLesen(TIniFile(datei), o);
    return o;
}

// Gives each test a survey of its own in a temporary folder and a form working on it. The form is
// made after the survey has been set up, since it is bound to tf.
class Stil : public TempDirTest {
protected:
    void SetUp() override {
        HostileSurvey(tf, path(QStringLiteral("hostile.qdf")));
        form = std::make_unique<TWebFormular>(tf, TestProgrammOrdner());
    }
    TTableForm tf;
    // Declared after tf so that it is destroyed first: members go in reverse order, and the form
    // refers to tf.
    std::unique_ptr<TWebFormular> form;
};

} // namespace

TEST_F(Stil, WidthsTickTheirButtons) {
    // The exact width is a value of its own beside the button. 740, 580 and 940 have buttons and
    // leave it at 1140; 800 has none and becomes the exact width itself; 300 also ticks the button
    // for exact widths but leaves 1140; 400 ticks the smartphone button and gives 720.
    const struct {
        int breite;
        TBreitenKnopf knopf;
        int genau;
    } faelle[] = {{740, KnopfNormal, 1140}, {580, KnopfSchmal, 1140}, {940, KnopfBreit, 1140},
                  {800, KnopfGenau, 800},  {300, KnopfGenau, 1140},  {400, KnopfSmartphone, 720}};
    for (const auto& f : faelle) {
        const TFormularOptionen o =
            ausText(path(QStringLiteral("w.cfg")), QStringLiteral("[Web]\nWidth=%1\n").arg(f.breite).toUtf8());
        EXPECT_EQ(o.Breite, f.breite);
        EXPECT_EQ(BreitenKnopf(o.Breite), f.knopf) << f.breite;
        EXPECT_EQ(o.GenauBreite, f.genau) << f.breite;
    }
}

TEST_F(Stil, MissingKeysTakeTheirDefaults) {
    const TFormularOptionen o = ausText(path(QStringLiteral("leer.cfg")),
                                        "[Web]\nUeberschriftfont=Tahoma\n[WebForm]\nbackbtn=0\n");
    // 640 is the default of the program; the default style file of the installation has 740. The
    // two numbers tell the tests below which source was used.
    EXPECT_EQ(o.Breite, 640);
    EXPECT_EQ(o.Spalten, 2);
    EXPECT_TRUE(o.FrageBg.An && o.HinweisBg.An && o.AnleitungBg.An);
    EXPECT_EQ(o.FrageBg.Farbe, QStringLiteral("F0FFF0"));
    EXPECT_EQ(o.HinweisBg.Farbe, QStringLiteral("F0F0F0"));
    EXPECT_FALSE(o.MehrfachBg.An || o.EinfachBg.An || o.SkalaBg.An || o.KopfBg.An || o.AnredeBg.An || o.Seite.An);
    EXPECT_TRUE(o.Frage.Fett);
    EXPECT_TRUE(o.Anrede.Kursiv);
    EXPECT_EQ(o.Zwischen.Name, QStringLiteral("Tahoma")); // the older key, no "Headingfont"
    // The one button key in the text is taken over, while the neighbouring option without a key
    // keeps its default.
    EXPECT_FALSE(o.ZurueckKnopf);
    EXPECT_TRUE(o.ErsteLetzteKnoepfe);
    EXPECT_EQ(o.KeineAngabeText, QStringLiteral("k.A."));
    // With both keys present the newer one wins, although the older one stands first.
    const TFormularOptionen beide =
        ausText(path(QStringLiteral("b.cfg")), "[Web]\nUeberschriftfont=Tahoma\nHeadingfont=Verdana\n");
    EXPECT_EQ(beide.Zwischen.Name, QStringLiteral("Verdana"));
}

TEST_F(Stil, SavedStylesComeBackAsTheyWere) {
    // A reference, so that the changes below reach the options which StilSpeichern writes.
    TFormularOptionen& o = form->Optionen;
    o.Breite = 1140;
    o.Spalten = 3;
    // The order is name, step, bold, italic. Bold is off and italic on, the reverse of the default
    // for bold, so a value that was not saved would be noticed.
    o.Frage = {QStringLiteral("Trebuchet MS"), 3, false, true};
    o.SkalaBg = {true, QStringLiteral("ABCDEF")};
    o.Pruefmodus = PruefBestimmte;
    o.Englisch = true;
    o.AbschnitteBilden = true;
    o.AbschnittSteuerung = true;
    o.Jumpcondis = QStringLiteral("1;a/3--|2;a/X-3-4");
    o.KeineAngabe = true;
    // A semicolon, a sharp s and a full stop test whether the text survives the file format
    // unchanged.
    o.KeineAngabeText = QStringLiteral("weiß nicht; k.A.");
    o.Dsp.selserverclass = QStringLiteral("z");
    o.Segmentieren = true;
    QString fehler;
    ASSERT_TRUE(form->StilSpeichern(path(QStringLiteral("eigen.stw")), &fehler)) << fehler.toStdString();
    // A second form begins with its own options, so equal values after loading cannot be left over
    // from the first one.
    TWebFormular zweites(tf, TestProgrammOrdner());
    // The server class is not taken from the style file: the first form had z, this one keeps p,
    // and p is what decides on paging after loading.
    zweites.Optionen.Dsp.selserverclass = QStringLiteral("p");
    ASSERT_TRUE(zweites.StilLaden(path(QStringLiteral("eigen.stw")), &fehler)) << fehler.toStdString();
    const TFormularOptionen& n = zweites.Optionen;
    EXPECT_EQ(n.Breite, 1140);
    EXPECT_EQ(n.Spalten, 3);
    EXPECT_EQ(n.Frage.Name, QStringLiteral("Trebuchet MS"));
    EXPECT_EQ(n.Frage.Stufe, 3);
    EXPECT_TRUE(n.Frage.Kursiv);
    EXPECT_TRUE(n.SkalaBg.An);
    EXPECT_EQ(n.SkalaBg.Farbe, QStringLiteral("ABCDEF"));
    EXPECT_EQ(n.Pruefmodus, PruefBestimmte);
    EXPECT_TRUE(n.Englisch);
    EXPECT_TRUE(n.IstFragesteuerung());
    EXPECT_EQ(n.Jumpcondis, o.Jumpcondis);
    EXPECT_EQ(n.KeineAngabeText, o.KeineAngabeText);
    EXPECT_EQ(zweites.StilName, QStringLiteral("eigen"));
    EXPECT_FALSE(n.Segmentieren); // class p: never paged
    // "segmenting" is read only; "jumps" written only.
    EXPECT_FALSE(TIniFile(path(QStringLiteral("eigen.stw"))).valueExists(QStringLiteral("WebForm"), QStringLiteral("segmenting")));
    // The jump conditions also went into the survey, one per line.
    EXPECT_EQ(tf.GetInfoMemo(QStringLiteral("jumpcondis")), QStringLiteral("1;a/3--\r\n2;a/X-3-4"));
}

TEST_F(Stil, PagedFormsOnlyForTheirClasses) {
    // Paging is switched on in the file and the jump conditions are empty, so the class decides
    // the first and the memo of the survey supplies the second.
    writeFile(QStringLiteral("seg.cfg"), "[WebForm]\nsegmenting=1\njumpcondis=\n");
    // The memo holds one condition per line, and its first one has words in place of a target.
    // Loading turns "- Ziel ist" into X and joins the lines with a bar, which gives
    // 1;a/X--|2;b/3--.
    tf.SetInfoMemo(QStringLiteral("jumpcondis"), QStringLiteral("1;a/- Ziel ist--\r\n2;b/3--"));
    for (const char* klasse : {"p", "z", "e", ""}) {
        form->Optionen.Dsp.selserverclass = QLatin1String(klasse);
        QString fehler;
        ASSERT_TRUE(form->StilLaden(path(QStringLiteral("seg.cfg")), &fehler)) << fehler.toStdString();
        // The same file is loaded in each round, so a difference can only come from the class. For
        // the empty class the first character is the end of the string and matches neither letter.
        EXPECT_EQ(form->Optionen.Segmentieren, *klasse == 'z' || *klasse == 'e') << klasse;
        EXPECT_EQ(form->Optionen.Jumpcondis, QStringLiteral("1;a/X--|2;b/3--"));
    }
}

TEST_F(Stil, TheSurveySettingsGoBesideTheSurveysOwnStyleFileOnly) {
    form->Optionen.Dsp = StatischeDsp(QStringLiteral("https://dsp.example/"));
    form->Optionen.Dsp.serverpw = QStringLiteral("geheim-server");
    form->Optionen.Dsp.befragungspw = QStringLiteral("geheim-befragung");
    QString fehler;
    QDir().mkpath(path(QStringLiteral("vorlagen")));
    // A style file elsewhere may be a pattern for other surveys, so the server settings with their
    // passwords are not written next to it.
    ASSERT_TRUE(form->StilSpeichern(path(QStringLiteral("vorlagen/muster.stw")), &fehler));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("vorlagen/muster.edq"))));
    // The file name of the survey's own style is what makes the difference: saving there also
    // writes the settings, under the name of the survey with the ending edq.
    ASSERT_TRUE(form->StilSpeichern(tf.GetConfigName(), &fehler));
    ASSERT_TRUE(QFileInfo::exists(path(QStringLiteral("hostile.edq"))));
    TDspInfo gelesen;
    ReadDspInfo(path(QStringLiteral("hostile.edq")), gelesen);
    EXPECT_EQ(gelesen.serverpw, QStringLiteral("geheim-server"));
    // Reading through ReadDspInfo returns the password as it was set, but the bytes of the file
    // must not show it as plain text.
    EXPECT_FALSE(readFile(path(QStringLiteral("hostile.edq"))).contains("geheim"));
}

TEST_F(Stil, AMissingStyleFileIsMadeFromTheDefaultStyle) {
    const QString cfg = path(QStringLiteral("neu.cfg"));
    QString fehler;
    // Loading a missing file is not an error: the default style is read and written under the
    // wanted name, so the file exists afterwards.
    ASSERT_TRUE(form->StilLaden(cfg, &fehler)) << fehler.toStdString();
    EXPECT_EQ(form->Optionen.Breite, 740); // the installation's orvanto4.stw
    EXPECT_EQ(TIniFile(cfg).readInteger(QStringLiteral("Web"), QStringLiteral("Width"), 0), 740);
    // Without a default style file the defaults are saved.
    form->StandardStil = path(QStringLiteral("fehlt.stw"));
    // The form still holds 740 from the step before. The 640 in the new file shows that the
    // built-in defaults are used and not the options at hand.
    ASSERT_TRUE(form->StilLaden(path(QStringLiteral("noch.cfg")), &fehler));
    EXPECT_EQ(TIniFile(path(QStringLiteral("noch.cfg"))).readInteger(QStringLiteral("Web"), QStringLiteral("Width"), 0), 640);
    // A style file that cannot be written (its folder is a file): the message of the style file.
    writeFile(QStringLiteral("datei"), "x");
    // A file standing where the folder should be makes writing fail without any need to change
    // access rights.
    EXPECT_FALSE(form->StilSpeichern(path(QStringLiteral("datei/a.cfg")), &fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Beim Sichern der Stildatei trat ein Fehler auf!")));
}

TEST(Schriften, RecentFontsKeepTheSixLatest) {
    TFormularOptionen o;
    TLetzteSchriften letzte;
    // The number chooses the text the font is for: 3 changes the hint and leaves the question as
    // it was, 7 is the heading between questions.
    SchriftWaehlen(o, 3, QStringLiteral("Verdana"), letzte);
    EXPECT_EQ(o.Hinweis.Name, QStringLiteral("Verdana"));
    EXPECT_EQ(o.Frage.Name, QStringLiteral("Arial"));
    // An empty name is no choice, so the font stays as it is.
    SchriftWaehlen(o, 7, QString(), letzte);
    EXPECT_EQ(o.Zwischen.Name, QStringLiteral("Arial"));
    for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"})
        SchriftWaehlen(o, 4, QLatin1String(name), letzte);
    // The newest name stands first and the list ends at six: of Verdana and A1 to A8 the three
    // oldest, Verdana, A1 and A2, have dropped out.
    EXPECT_EQ(letzte.Namen, QStringList({"A8", "A7", "A6", "A5", "A4", "A3"}));
    SchriftWaehlen(o, 4, QStringLiteral("A5"), letzte);
    // A name already in the list moves to the front instead of being added again, so none of the
    // others is pushed out.
    EXPECT_EQ(letzte.Namen, QStringList({"A5", "A8", "A7", "A6", "A4", "A3"}));
}

TEST(Farbkompositionen, EveryCompositionOfTheInstallationLoads) {
    ASSERT_EQ(Farbkompositionen().size(), 60);
    for (const QString& name : Farbkompositionen()) {
        TFormularOptionen o;
        // A colour set beforehand shows whether the composition really wrote the question colour;
        // a true result alone would not prove it.
        o.FrageBg.Farbe = QStringLiteral("123456");
        QString fehler;
        EXPECT_TRUE(FarbkompositionLaden(TestProgrammOrdner(), name, o, &fehler)) << name.toStdString();
        EXPECT_NE(o.FrageBg.Farbe, QStringLiteral("123456")) << name.toStdString();
    }
    TFormularOptionen o;
    ASSERT_TRUE(FarbkompositionLaden(TestProgrammOrdner(), QStringLiteral("default"), o, nullptr));
    EXPECT_EQ(o.MehrfachBg.Farbe, QStringLiteral("C8F9F8"));
    EXPECT_EQ(o.EinfachBg.Farbe, QStringLiteral("C4F8C2"));
    EXPECT_EQ(o.SkalaBg.Farbe, QStringLiteral("FFFEE1"));
    // An unknown composition (also one that names a path) changes nothing and says so.
    for (const char* name : {"gibtsnicht", "../../etc/passwd"}) {
        TFormularOptionen vorher;
        QString fehler;
        EXPECT_FALSE(FarbkompositionLaden(TestProgrammOrdner(), QLatin1String(name), vorher, &fehler));
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die CSS-Datei: \r\n")));
        EXPECT_TRUE(fehler.endsWith(QStringLiteral("\r\ngibt es nicht!")));
        // Compared with fresh options, because the load must fail before it touches a colour.
        EXPECT_EQ(vorher.FrageBg.Farbe, TFormularOptionen().FrageBg.Farbe);
    }
}

TEST_F(Stil, TemplatePicturesAreCopiedFromInsideTheTemplatesFolderOnly) {
    QDir().mkpath(path(QStringLiteral("vorlage/bilder")));
    QDir().mkpath(path(QStringLiteral("ziel")));
    writeFile(QStringLiteral("vorlage/bilder/Logo.png"), "PNG");
    writeFile(QStringLiteral("geheim.png"), "GEHEIM");
    // Five sources in different spellings: inside the folder, one folder up, as an absolute path,
    // on a web server, and a file that does not exist. Double, single and missing quotes as well
    // as capital letters must all be recognised.
    writeFile(QStringLiteral("vorlage/seite.hvg"),
              "<html><img src=\"bilder/Logo.png\"><IMG alt=x SRC='../geheim.png'>"
              "<img src=\"" + path(QStringLiteral("geheim.png")).toUtf8() + "\"><img src=https://host.example/x.png>"
              "<img src=\"fehlt.png\">[--- orvantoform ---]</html>");
    bool ok = false;
    const QStringList quellen = VorlagenBilderKopieren(path(QStringLiteral("vorlage/seite.hvg")), path(QStringLiteral("ziel")), &ok);
    // A source that is passed over does not count as a failure; the result is true although one
    // picture out of five is copied.
    EXPECT_TRUE(ok);
    // The returned list names all sources found in the template, including those that were not
    // copied.
    EXPECT_EQ(quellen.size(), 5);
    // The picture keeps its subfolder, so the path written in the template still fits in the
    // target.
    EXPECT_EQ(readFile(path(QStringLiteral("ziel/bilder/Logo.png"))), QByteArray("PNG"));
    QStringList alle;
    // The listing covers files directly in the target and not the subfolder bilder, so it must be
    // empty: a picture from outside the template folder would show up here under its bare name.
    for (const QFileInfo& fi : QDir(path(QStringLiteral("ziel"))).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        alle << fi.fileName();
    EXPECT_TRUE(alle.isEmpty()) << alle.join(u',').toStdString();
}
