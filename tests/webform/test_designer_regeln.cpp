// The designer's rules without windows or network: server lists and provision modes, the
// publishing buttons, the registration query and its replies, TAN generation and the new-list
// rules, the DSP name as a file name, the start values.
#include "common/base/textutils.h"
#include "common/settings/dspinfo.h"
#include "designertest.h"
#include "tempdir.h"
#include "webform/core/anmeldung.h"
#include "webform/core/designerstart.h"
#include "webform/core/dspschalter.h"
#include "webform/core/dspuebertragung.h"
#include "webform/core/serverliste.h"
#include "webform/core/tanerzeugung.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

// Only the tests that need files use this fixture. The others are plain TESTs in the suite
// DesignerRegeln, because googletest does not allow TEST and TEST_F to share one suite name.
class Regeln : public TempDirTest {};

// Keeps the order of the entries, so a single list comparison checks merging, filtering and order
// together.
QStringList namen(const QVector<TServerEintrag>& e) {
    QStringList n;
    for (const TServerEintrag& s : e)
        n << s.Name;
    return n;
}

// Keeps order and duplicates, so comparing the result checks the exact sequence of the query
// fields and not just their presence.
QStringList schluessel(const TDspFields& f) {
    QStringList k;
    for (const TQueryField& q : f)
        k << q.name;
    return k;
}

// Returns the value of the first field with this name. The marker for a missing field differs from
// an empty value, so a field that was dropped cannot pass for one that was sent empty.
QString wert(const TDspFields& f, const QString& name) {
    for (const TQueryField& q : f)
        if (q.name == name)
            return q.value;
    return QStringLiteral("<fehlt>");
}

} // namespace

TEST_F(Regeln, ServerListsAreMergedInTheirOrderAndFilteredWithTheirHeadings) {
    // The fields are split by semicolons: name, address, type, class, a second address, features.
    // A line with "--" in place of the address is a heading. The entries cover a class that is
    // filtered out (i), an empty class, and a heading before each kind of server.
    writeFile("bin/ovwinwww2.txt", "- bitte wählen -;--\r\n"
                                   "Haupt A;https://a.example/;30;v;https://a.example/;\r\n"
                                   "Kopf I;--\r\nNur i;http://i.example/;16;i;;\r\n"
                                   "Kopf V;--\r\nHaupt V;http://v.example/;30;v;;\r\n"
                                   "Ohne Klasse;http://p.example/;7;;;\r\n"
                                   "Erweitert;http://e.example/;30;e;;forms\r\n");
    // The additional lists are spread over both directories, c and x in the data directory and u
    // in the program directory, so the test also shows that both are searched.
    writeFile("daten/ovwinwww-c.txt", "C1;http://c.example/;16;z;;\r\n");
    writeFile("daten/ovwinwww-x.txt", "X1;http://x.example/;16;u;;\r\n");
    writeFile("bin/ovwinwww-u.txt", "U1;http://u.example/;16;p;;\r\n");
    bool haupt = false;
    const QVector<TServerEintrag> e = ServerListenLaden(path("bin"), path("daten"), &haupt);
    EXPECT_TRUE(haupt);
    // The "bitte" line stays first; u, x, c follow (the last inserted first), then the main list;
    // the heading of the class-i server goes with it, the heading of a kept server stays before it,
    // a server without class goes.
    EXPECT_EQ(namen(e), QStringList({"- bitte wählen -", "U1", "X1", "C1", "Haupt A", "Kopf V", "Haupt V",
                                     "Erweitert"}));
    // The line of this server ends in "forms", yet its class e makes the features "extended": the
    // class wins over the field in the file.
    EXPECT_EQ(e.at(7).Features, QString("extended"));
    // The "bitte" line has no class field of its own. It comes out with class p, whereas a real
    // server with an empty class is dropped.
    EXPECT_EQ(e.at(0).Klasse, QString("p"));
    EXPECT_EQ(e.at(4).Typ, QString("30"));

    // Without a "bitte" line the inserted lists go in front.
    QStringList liste{"A;http://a/;1;p"};
    // The inserted lines go in as a block that keeps its own order: B stays ahead of C, and both
    // stand before A.
    ServerListeEinfuegen(liste, {"B;http://b/;1;p", "C;http://c/;1;p"});
    EXPECT_EQ(liste.first(), QString("B;http://b/;1;p"));
    // A heading followed only by unsuitable servers disappears with them; empty class goes too.
    EXPECT_EQ(ServerListeFiltern({"Kopf;--", "I;http://i/;1;i", "Leer;http://l/;1;"}, "puvze"), QStringList());

    // A missing directory gives an empty list instead of an error, and the pointer for the main
    // list flag may be left out.
    EXPECT_TRUE(ServerListenLaden(path("nichts"), QString()).isEmpty());
}

TEST(DesignerRegeln, ProvisionModesAndTheirLayouts) {
    // One row per server class: the entries offered, the index preselected, and the mode letter
    // read back from that index. Index 0 means p, 1 means u and 2 means v. For k and o the dashes
    // fill the first two places so that "direkt" keeps index 2. An index of -1 stands for no
    // selection.
    const struct {
        char klasse;
        QStringList eintraege;
        int auswahl;
        QString modus;
    } faelle[] = {
        {'p', {"extern"}, 0, "p"},
        {'u', {"extern", "hochladen"}, 1, "u"},
        {'v', {"extern", "hochladen", "direkt"}, 2, "v"},
        {'z', {"extern", "hochladen", "direkt", "korrigierbar"}, 2, "v"},
        {'e', {"extern", "hochladen", "direkt", "korrigierbar", "beschränkbar"}, 2, "v"},
        {'k', {"------", "------", "direkt"}, 2, "v"},
        {'o', {"------", "------", "direkt"}, 2, "v"},
        {'w', {"extern"}, -1, "w"},
        {'0', {"------"}, -1, "0"},
        {'q', {}, -1, "q"},
    };
    for (const auto& f : faelle) {
        const TModi m = ModiFuerServerKlasse(QLatin1Char(f.klasse));
        EXPECT_EQ(m.Eintraege, f.eintraege) << f.klasse;
        EXPECT_EQ(m.Auswahl, f.auswahl) << f.klasse;
        // Feeds the preselected index back in, so both functions must agree on the order of the
        // entries. Class z, for example, preselects 2 and reads back as v; with -1 the class
        // letter itself is returned, as for w.
        EXPECT_EQ(ModusBuchstabeLesen(m.Auswahl, QString(QLatin1Char(f.klasse))), f.modus) << f.klasse;
    }
    // A valid index takes precedence over the class: index 0 gives p although the class is u.
    EXPECT_EQ(ModusBuchstabeLesen(0, "u"), QString("p"));

    // The expected layout by mode letter. In the rows for e the restriction raises the height from
    // 576 to 676 and its panel from 30 to 138. In the row for z the flag is set too, but the panel
    // stays at 0. Mode w allows names of 24 characters, the other rows 32.
    const struct {
        char modus;
        bool beschraenkt;
        int hoehe, erweitert, beschraenkung;
        bool classic, zugang;
        int namen;
        QString features;
    } layouts[] = {
        {'e', false, 576, 88, 30, false, true, 32, "extended"},
        {'e', true, 676, 88, 138, false, true, 32, "extended"},
        {'v', false, 540, 0, 0, true, true, 32, ""},
        {'z', true, 558, 76, 0, false, true, 32, ""},
        {'p', false, 478, 0, 0, true, false, 32, ""},
        {'w', false, 478, 0, 0, true, false, 24, ""},
    };
    for (const auto& l : layouts) {
        const TModusLayout m = ModusLayout(QLatin1Char(l.modus), l.beschraenkt);
        EXPECT_EQ(m.Hoehe, l.hoehe) << l.modus;
        EXPECT_EQ(m.Erweitert, l.erweitert) << l.modus;
        EXPECT_EQ(m.Beschraenkung, l.beschraenkung) << l.modus;
        EXPECT_EQ(m.ClassicDsp, l.classic) << l.modus;
        EXPECT_EQ(m.ZugangscodePanel, l.zugang) << l.modus;
        EXPECT_EQ(m.NamenLaenge, l.namen) << l.modus;
        EXPECT_EQ(m.Features, l.features) << l.modus;
    }
}

TEST(DesignerRegeln, PublishingButtonsFollowModeFeaturesAndRegistration) {
    // Three patterns run through the rows. TanAktiv is false only where TANs are used without a
    // registration. The address is taken over only when registered, and not in mode p. The
    // features "forms" and "extended" turn mode v into a plain upload: the button loses its "neu"
    // and the feedback button disappears.
    const struct {
        const char* modus;
        const char* features;
        bool registriert, tans;
        bool hochladen;
        const char* text;
        bool rueckSichtbar, rueckAktiv, tanSichtbar, tanAktiv;
        bool urlGesetzt;
    } faelle[] = {
        {"v", "", true, true, true, "Formular neu hochladen", true, true, true, true, true},
        {"v", "", false, true, false, "Formular neu hochladen", true, false, true, false, false},
        {"v", "", true, false, true, "Formular neu hochladen", true, true, false, true, true},
        {"z", "", true, true, true, "Formular neu hochladen", true, true, true, true, true},
        {"e", "", false, false, false, "Formular neu hochladen", true, false, false, true, false},
        {"k", "", true, false, true, "Formular neu hochladen", true, true, false, true, true},
        {"u", "", true, false, true, "Formular hochladen", false, false, false, true, true},
        {"o", "", true, false, false, "Formular hochladen", false, false, false, true, true},
        {"p", "", true, false, true, "Formular hochladen", false, false, false, true, false},
        {"v", "forms", true, false, true, "Formular hochladen", false, false, false, true, true},
        {"v", "extended", false, false, true, "Formular hochladen", false, false, false, true, false},
    };
    for (const auto& f : faelle) {
        TDspInfo d;
        // Both class fields get the same letter here; the case where they differ is checked after
        // the loop.
        d.selserverclass = f.modus;
        d.ServerClass = f.modus;
        d.DSPFeatures = f.features;
        d.FbgRegistered = f.registriert;
        d.useTan = f.tans;
        // Set to true beforehand, because DspSchalterAnpassen also writes to the settings passed
        // in: the flag must be false afterwards in every row.
        d.mobilehtml = true;
        d.DSPEditUrl = "https://dsp.example/edit/x";
        TDspSchalter s;
        // A value that is neither empty nor the edit address. Rows without an address thus prove
        // that the field is cleared and not merely left alone.
        s.Url = "--";
        DspSchalterAnpassen(d, s);
        const QString was = QString("%1/%2/%3/%4").arg(f.modus, f.features).arg(f.registriert).arg(f.tans);
        EXPECT_TRUE(s.SchieberPanelSichtbar) << was.toStdString();
        EXPECT_FALSE(d.mobilehtml);
        EXPECT_EQ(s.HochladenAktiv, f.hochladen) << was.toStdString();
        EXPECT_EQ(s.HochladenText, QString::fromUtf8(f.text)) << was.toStdString();
        EXPECT_EQ(s.RueckmeldeSichtbar, f.rueckSichtbar) << was.toStdString();
        // The active flag counts only while the button is visible, so its value on a hidden button
        // is left open.
        EXPECT_EQ(s.RueckmeldeSichtbar && s.RueckmeldeAktiv, f.rueckAktiv) << was.toStdString();
        EXPECT_EQ(s.TanSichtbar, f.tanSichtbar) << was.toStdString();
        EXPECT_EQ(s.TanAktiv, f.tanAktiv) << was.toStdString();
        EXPECT_EQ(s.Url, f.urlGesetzt ? d.DSPEditUrl : QString()) << was.toStdString();
    }
    // Editable answers on an "extended" DSP of another class: no new form.
    TDspInfo d;
    // The selected mode and the server class are both z, but the server reports "extended". With
    // editable answers this needs a new registration, and the upload stays locked until then.
    d.selserverclass = "z";
    d.ServerClass = "z";
    d.DSPFeatures = "extended";
    d.editable = true;
    TDspSchalter s;
    DspSchalterAnpassen(d, s);
    EXPECT_FALSE(s.HochladenAktiv);
    EXPECT_TRUE(NeuanmeldungNoetig(d));
    // Only the server class changes to e, the selected mode stays z. That is enough to make the
    // new registration unnecessary.
    d.ServerClass = "e";
    EXPECT_FALSE(NeuanmeldungNoetig(d));
    // Without a provision mode only the slider panel changes.
    TDspInfo leer;
    TDspSchalter unveraendert;
    unveraendert.Url = "--";
    DspSchalterAnpassen(leer, unveraendert);
    EXPECT_EQ(unveraendert.Url, QString("--"));
    EXPECT_TRUE(BestaetigungMoeglich([] { TDspInfo i; i.selserverclass = "z"; return i; }()));
    EXPECT_FALSE(BestaetigungMoeglich([] { TDspInfo i; i.selserverclass = "p"; return i; }()));
}

TEST(DesignerRegeln, NamesFromTheSettingsAreSafeFileNames) {
    EXPECT_EQ(DspNameFuerDatei("Umfrage_2026"), QString("Umfrage_2026"));
    // Only the part after the last separator is kept, whether it is a slash or, as in the next
    // check, a backslash.
    EXPECT_EQ(DspNameFuerDatei("../../etc/passwd"), QString("passwd"));
    EXPECT_EQ(DspNameFuerDatei("C:\\Daten\\Umfrage"), QString("Umfrage"));
    // Names are cut to 40 characters: 50 go in, 40 come out.
    EXPECT_EQ(DspNameFuerDatei(QString(50, 'a')), QString(40, 'a'));
    // Inputs that leave no usable name give an empty string, so callers have to handle that case.
    // "dir/" is one of them, since nothing follows its last slash.
    for (const char* leer : {"", "dir/", "..", "  "})
        EXPECT_TRUE(DspNameFuerDatei(leer).isEmpty()) << leer;
}

TEST(DesignerRegeln, RegistrationQueriesHaveTheirLayouts) {
    // The blanks inside both names are deliberate: the query must carry them as underscores.
    TAnmeldeDaten d{"Jo Anna", "Mei er", "jo@example.org", "befrag1", "server1"};
    // The field lists are building blocks, and their order is part of the expectation. The short
    // form belongs to type 5 and lacks TPasswortw and THttps.
    const QStringList kurz = {"TVorname", "TName", "TEmail", "TBefragung", "TPasswortb", "TPassworts", "Abschicken",
                              "TSource"};
    const QStringList basis = {"TVorname", "TName", "TEmail", "TBefragung", "TPasswortb", "TPasswortw", "TPassworts",
                               "THttps"};
    // These fields appear only when classicDSP is off. In mode z they stand between the
    // notification fields and the two e-mail fields; in the row for mode e, with classicDSP on,
    // those two groups follow each other directly.
    const QStringList voll = {"TAnonymus", "TEditable", "TPages", "TQuote", "TStarttime", "TEndtime", "TTanRepNr"};
    const QStringList ende = {"TNoreplay", "TMobilehtml", "Abschicken", "TSource"};
    const struct {
        int typ;
        char modus;
        bool classic;
        QStringList keys;
    } faelle[] = {
        {5, 'v', true, kurz},
        {30, 'v', true, basis + ende},
        {30, 'v', false, basis + voll + ende},
        {30, 'z', false,
         basis + QStringList{"TNotifyemail", "TConfirmform", "TNotifysubject"} + voll +
             QStringList{"TEmailsend", "TEmailfeldname"} + ende},
        {30, 'e', true,
         basis + QStringList{"TNotifyemail", "TConfirmform", "TNotifysubject", "TEmailsend", "TEmailfeldname"} + ende},
    };
    for (const auto& f : faelle) {
        TDspInfo i;
        i.neuDsp = f.typ;
        i.classicDSP = f.classic;
        i.FbgName = "lokal";
        i.DspFbgName = "aufdsp";
        const TDspFields q = AnmeldeParameter(i, QLatin1Char(f.modus), "https://dsp.example/ovanmeld.php", d, 12);
        EXPECT_EQ(schluessel(q), f.keys) << f.typ << f.modus;
        // The old type 5 is sent the local name of the survey, type 30 the name on the DSP. The
        // two names differ here so that a mix-up shows.
        EXPECT_EQ(wert(q, "TBefragung"), f.typ < 8 ? QString("lokal") : QString("aufdsp"));
        EXPECT_EQ(wert(q, "TVorname"), QString("Jo_Anna"));
        EXPECT_EQ(wert(q, "TName"), QString("Mei_er"));
        EXPECT_EQ(wert(q, "Abschicken"), QString("true"));
        EXPECT_EQ(wert(q, "TSource"), QString("u"));
    }
    // Mode z, editable answers, sections: 3, not anonymous, no replay protection.
    TDspInfo i;
    i.neuDsp = 30;
    i.editable = true;
    i.abschnittbildung = true;
    i.anonymus = true;
    i.replayprotect = 2;
    i.restricted = true;
    i.quoted = true;
    i.Quote = 250;
    i.defStart = true;
    i.StartTime = QDateTime(QDate(2026, 3, 1), QTime(8, 0));
    i.repTan = true;
    i.notifysubject = "Neue Antwort & mehr";
    // The address starts with http, so THttps must be 0; the second call below uses https and
    // expects 1. The 12 at the end comes back as TTanRepNr.
    TDspFields q = AnmeldeParameter(i, 'z', "http://dsp.example/ovanmeld.php", d, 12);
    EXPECT_EQ(wert(q, "TEditable"), QString("3"));
    EXPECT_EQ(wert(q, "TAnonymus"), QString("0"));
    EXPECT_EQ(wert(q, "TNoreplay"), QString("0"));
    EXPECT_EQ(wert(q, "THttps"), QString("0"));
    EXPECT_EQ(wert(q, "TQuote"), QString("250"));
    // The expected value is 07:00 UTC, that is 1772348400: 08:00 on a clock one hour ahead of UTC,
    // as in Central European winter time.
    EXPECT_EQ(wert(q, "TStarttime"), QString::number(QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC).toSecsSinceEpoch() - 3600));
    // No end time was set above, and it is sent as 0 rather than left out.
    EXPECT_EQ(wert(q, "TEndtime"), QString("0"));
    EXPECT_EQ(wert(q, "TTanRepNr"), QString("12"));
    // The value is already percent-encoded in the field. A bare "&" would end the field early once
    // the query is put together.
    EXPECT_EQ(wert(q, "TNotifysubject"), QString("Neue%20Antwort%20%26%20mehr"));
    // With editable off, anonymity and replay protection are sent with their own values, 1 and 2.
    // TEditable falls to 0 although the section flag is still set, so sections alone do not count.
    i.editable = false;
    q = AnmeldeParameter(i, 'z', "https://dsp.example/ovanmeld.php", d, 12);
    EXPECT_EQ(wert(q, "TEditable"), QString("0"));
    EXPECT_EQ(wert(q, "TAnonymus"), QString("1"));
    EXPECT_EQ(wert(q, "TNoreplay"), QString("2"));
    EXPECT_EQ(wert(q, "THttps"), QString("1"));
}

TEST(DesignerRegeln, RegistrationRepliesAreJudgedByTheirFirstLine) {
    // The near misses matter most. "OK:" needs its colon, and "200 OK" counts within an HTTP
    // status line but not at the start of a line. An empty reply is an error, not a silent
    // success.
    const struct {
        const char* zeile;
        TAnmeldeAntwort art;
    } faelle[] = {
        {"OK: angemeldet", TAnmeldeAntwort::Erfolg},
        {"HTTP/1.1 200 OK", TAnmeldeAntwort::Erfolg},
        {"200 OK angemeldet", TAnmeldeAntwort::Fehler},
        {"Die notwendigen Dateien wurden angelegt", TAnmeldeAntwort::Erfolg},
        {"Ersetzen 17;1700000000", TAnmeldeAntwort::Ersetzen},
        {"OK angemeldet", TAnmeldeAntwort::Fehler},
        {"Fehler: Serverkennwort falsch!", TAnmeldeAntwort::Fehler},
        {"", TAnmeldeAntwort::Fehler},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(AnmeldeAntwortArt(QString::fromUtf8(f.zeile)), f.art) << f.zeile;
    // The number before the semicolon is kept as text, the one after it is read as Unix seconds.
    // Without a semicolon the date is invalid, as the check with "Ersetzen 3" shows.
    const TDspBestand b = ErsetzenLesen("Ersetzen 17;1700000000");
    EXPECT_EQ(b.Anzahl, QString("17"));
    EXPECT_EQ(b.Letzter, UnixToDateTime("1700000000"));
    EXPECT_FALSE(ErsetzenLesen("Ersetzen 3").Letzter.isValid());
    // Everything after the last slash goes, the script name together with its query. An address
    // that already ends in a slash is unchanged.
    EXPECT_EQ(ScriptBasisUrl("https://dsp.example/a/ovanmeld.php?x=1"), QString("https://dsp.example/a/"));
    EXPECT_EQ(ScriptBasisUrl("https://dsp.example/a/"), QString("https://dsp.example/a/"));
}

TEST(DesignerRegeln, TansUseTheirAlphabetAndNeverRepeat) {
    // The flags select digits, capitals and small letters; the fourth goes with the extra
    // characters. Capitals come without O, and 0 drops out when digits are mixed with capitals.
    // Digits alone keep their 0.
    const struct {
        TTanZeichen z;
        QString alphabet;
        int laenge;
    } faelle[] = {
        {{true, false, false, false, {}}, "0123456789", 6},
        {{true, true, false, false, {}}, "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ", 4},
        {{false, false, true, false, {}}, "abcdefghijklmnopqrstuvwxyz", 8},
        {{false, true, true, true, "#+"}, "ABCDEFGHIJKLMNPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz#+", 20},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(TanAlphabet(f.z), f.alphabet);
        QStringList tans;
        QString fehler;
        ASSERT_TRUE(NeueTansBilden(f.alphabet, f.laenge, 500, tans, &fehler)) << fehler.toStdString();
        ASSERT_EQ(tans.size(), 500);
        EXPECT_EQ(QSet<QString>(tans.begin(), tans.end()).size(), 500);
        for (const QString& t : tans) {
            ASSERT_EQ(t.size(), f.laenge);
            // The rule covers the first character only: 0 and o may still occur further back when
            // the alphabet has them. It reduces the number of possible TANs, which the count check
            // has to take into account.
            EXPECT_FALSE(t.startsWith('0') || t.startsWith('o') || t.startsWith('O')) << t.toStdString();
            for (const QChar c : t)
                ASSERT_TRUE(f.alphabet.contains(c)) << t.toStdString();
        }
    }
    // Extending keeps the earlier TANs and adds different ones.
    QStringList tans{"11111", "22222", "33333", "44444", "55555"};
    // The count is the number of TANs to add, not the final size: 5 present and 10 new ones make
    // 15.
    ASSERT_TRUE(NeueTansBilden("0123456789", 5, 10, tans, nullptr));
    EXPECT_EQ(QSet<QString>(tans.begin(), tans.end()).size(), 15);
    // Two lists made at once differ (no clock seed).
    QStringList a, b;
    // Twelve digits leave 9 * 10^11 possible TANs, so two equal lists by pure chance are
    // practically ruled out.
    NeueTansBilden("0123456789", 12, 2, a, nullptr);
    NeueTansBilden("0123456789", 12, 2, b, nullptr);
    EXPECT_NE(a, b);
}

TEST(DesignerRegeln, ImpossibleTanCountsAreRefusedAtOnce) {
    // Refused before any TAN is drawn: a search for more TANs than there are would never end.
    QStringList tans{"1234"};
    QString fehler;
    // Four digits without a leading 0: 9000 TANs, one of them taken.
    EXPECT_FALSE(NeueTansBilden("0123456789", 4, 9000, tans, &fehler));
    // The message names how many TANs are still free: 9 * 10 * 10 * 10 = 9000, less the one
    // already in the list.
    EXPECT_TRUE(fehler.contains("8999")) << fehler.toStdString();
    // A refusal leaves the caller's list as it was.
    EXPECT_EQ(tans, QStringList{"1234"});
    EXPECT_FALSE(NeueTansBilden(QString(), 6, 1, tans, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    // None of these three characters may begin a TAN, so the alphabet is not empty but still
    // yields none.
    EXPECT_FALSE(NeueTansBilden("0oO", 6, 1, tans, &fehler));
    // The last possible TANs are still found.
    QStringList alle;
    // Two digits without a leading 0 give 9 * 10 = 90 TANs, and exactly 90 are requested. The
    // limit itself is still allowed, and the search must reach the last one even though nearly
    // every draw is a repeat by then.
    ASSERT_TRUE(NeueTansBilden("0123456789", 2, 90, alle, &fehler));
    EXPECT_EQ(QSet<QString>(alle.begin(), alle.end()).size(), 90);
}

TEST(DesignerRegeln, TheNewListIsReadAndExtendedByItsRules) {
    // Each row holds a mark and a TAN, and "-" marks a struck one. The text for the file leaves
    // out the struck row and also the row with the single character X.
    QVector<TTanZeile> z = {{" ", "AB12"}, {"-", "CD34"}, {" ", "X"}, {" ", "EF56"}};
    EXPECT_EQ(TansAusZeilen(z), QString("AB12\r\nEF56\r\n"));
    // Striking goes by value: the row holding the TAN, wherever it stands.
    EXPECT_TRUE(TanUmschalten(z, "EF56"));
    EXPECT_EQ(TansAusZeilen(z), QString("AB12\r\n"));
    // The same call also takes a strike back: CD34 was struck from the start and now returns to
    // its old place.
    EXPECT_TRUE(TanUmschalten(z, "CD34"));
    EXPECT_EQ(TansAusZeilen(z), QString("AB12\r\nCD34\r\n"));
    // An unknown TAN reports false, so the caller can tell that no row was changed.
    EXPECT_FALSE(TanUmschalten(z, "ZZZZ"));

    const QVector<TTanZeile> zwei = {{"", "AA11"}, {"", "BB22"}};
    EXPECT_EQ(TanDateiZeilen(zwei, {"CC33"}, false).size(), 1);  // two rows: replaced
    EXPECT_EQ(TanDateiZeilen(z, {"CC33"}, false).size(), 5);     // more than two: appended
    // With the last argument true the old rows are replaced however many there are. Above, all
    // four rows of z counted towards the 5, the struck one and X included.
    EXPECT_EQ(TanDateiZeilen(z, {"CC33", "DD44"}, true).size(), 2);
}

TEST_F(Regeln, SurveyWithoutSettingsTakesTheFirstServerOfTheList) {
    // The first line leaves type and class empty, which makes the reader fall back to type 7 and
    // class x. Its fifth field, not the second, becomes the DSP address.
    SetServerListFile(writeFile("ovwinwww2.txt", "Testpunkt;https://dsp.example/;;;https://dsp.example/url/\r\n"
                                                 "Zweiter;https://b.example/;30;v;\r\n"));
    TDspInfo d;
    // Old values are put in on purpose: reading a survey without settings must clear them, so that
    // nothing carries over from the survey before.
    d.Vorname = "alt";
    d.FbgRegistered = true;
    DspInfoLesen(path("Meine Umfrage.qdf"), d);
    EXPECT_EQ(d.ServerName, QString("Testpunkt"));
    EXPECT_EQ(d.ServerTyp, QString("7"));
    EXPECT_EQ(d.ServerClass, QString("x"));
    EXPECT_EQ(d.DSPUrl, QString("https://dsp.example/url/"));
    EXPECT_EQ(d.selserverclass, QString("p"));
    EXPECT_EQ(d.FbgName, QString("Meine Umfrage"));
    EXPECT_EQ(d.DspFbgName, QString("Meine Umfrage"));
    EXPECT_EQ(d.neuDsp, 20);
    EXPECT_FALSE(d.FbgRegistered);
    EXPECT_TRUE(d.Vorname.isEmpty());

    // Even without a server list the class is set to x and does not stay empty.
    SetServerListFile(path("fehlt.txt"));
    TDspInfo ohne;
    DspInfoLesen(path("x.qdf"), ohne);
    EXPECT_EQ(ohne.ServerClass, QString("x"));

    // A survey with settings keeps them; its name is the file's.
    TDspInfo gespeichert;
    gespeichert.ServerName = "Gespeichert";
    gespeichert.selserverclass = "v";
    // The settings are written under the extension edq but read through the path of the qdf file,
    // so both files must share directory and base name. A return value of 0 means success.
    ASSERT_EQ(WriteDspInfo(path("Umfrage.edq"), gespeichert), 0);
    TDspInfo gelesen;
    DspInfoLesen(path("Umfrage.qdf"), gelesen);
    EXPECT_EQ(gelesen.ServerName, QString("Gespeichert"));
    EXPECT_EQ(gelesen.FbgName, QString("Umfrage"));
    // The list path is set outside the fixture and would outlast this test; later tests in the
    // same process would otherwise go on using it.
    SetServerListFile(QString());
}

TEST(DesignerRegeln, FirstWindowSizeByTheScreen) {
    // The left edge centres the window: (2560 - 1440) / 2 = 560. The height is the screen height
    // less 60, at most 1200, so 1080 gives 1020 and 768 gives 708. The width stays at 1400 on the
    // small screen, which puts the left edge at (1024 - 1400) / 2 = -188.
    EXPECT_EQ(ErsteFensterLage(QSize(2560, 1600), 1.0), QRect(560, 5, 1440, 1200));
    EXPECT_EQ(ErsteFensterLage(QSize(1920, 1080), 1.0), QRect(260, 5, 1400, 1020));
    EXPECT_EQ(ErsteFensterLage(QSize(1024, 768), 1.0), QRect(-188, 5, 1400, 708));
}

TEST(DesignerRegeln, UploadWizardGoesStraightToThePasswords) {
    // Only the host of the two addresses has to match, not the path: /a/ and /edit/x still count
    // as the same server. With "--" instead of an edit address, mode z goes there directly as
    // well. When the first argument is false, a matching host does not help.
    EXPECT_TRUE(DirektZumDsp(true, "https://dsp.example/a/", "https://dsp.example/edit/x", "p"));
    EXPECT_FALSE(DirektZumDsp(true, "https://dsp.example/a/", "https://other.example/x", "p"));
    EXPECT_TRUE(DirektZumDsp(true, "https://dsp.example/a/", "--", "z"));
    EXPECT_FALSE(DirektZumDsp(false, "https://dsp.example/a/", "https://dsp.example/x", "v"));
}
