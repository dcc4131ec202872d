// The mobile designer's collection point settings: the default server for a survey without .edq,
// the button states by answer destination class and features, and the refused upload.
#include "common/base/textfile.h"
#include "tempdir.h"
#include "webform/mobile/mobildsp.h"

#include <gtest/gtest.h>

using namespace Webform;

// The tests follow one TDspInfo through three functions: MobilDspInfoLesen fills it for a survey,
// MobilSchalterAnpassen derives the button states from it, and HochladenVerweigert gives the
// reason against an upload. Only the first reads files and needs this fixture's temporary folder;
// the other two work on the values alone.
class MobilDsp : public TempDirTest {};

TEST_F(MobilDsp, ASurveyWithoutEdqGetsTheInstallationsServerAndClassP) {
    ASSERT_TRUE(WriteTextFile(path(QStringLiteral("ovwinwww2.txt")),
                              QStringLiteral("Testpunkt;http://127.0.0.1/dsp/;;;http://127.0.0.1/\r\n")));
    TDspInfo d;
    // Starts with leftovers of another survey, so the checks at the end prove that reading clears
    // the registration flags and the name instead of keeping them.
    d.FbgRegistered = d.registered = true;
    d.Vorname = QStringLiteral("Alt");
    MobilDspInfoLesen(path(QStringLiteral("umfrage.qdf")), path(), d);
    EXPECT_EQ(d.ServerName, QStringLiteral("Testpunkt"));
    EXPECT_EQ(d.ServerAdresse, QStringLiteral("http://127.0.0.1/dsp/"));
    EXPECT_EQ(d.ServerTyp, QStringLiteral("7"));
    EXPECT_EQ(d.ServerClass, QStringLiteral("x"));
    EXPECT_EQ(d.selserverclass, QStringLiteral("p"));
    EXPECT_EQ(d.DspFbgName, QStringLiteral("umfrage"));
    EXPECT_EQ(d.neuDsp, 20);
    EXPECT_FALSE(d.FbgRegistered || d.registered);
    EXPECT_TRUE(d.Vorname.isEmpty());
    // The folder "leer" is never created, so there is no server list to read, and the class must
    // still come out as x.
    TDspInfo ohne;
    MobilDspInfoLesen(path(QStringLiteral("umfrage.qdf")), path(QStringLiteral("leer")), ohne);
    EXPECT_EQ(ohne.ServerClass, QStringLiteral("x"));
}

TEST(MobilDspSchalter, ButtonsFollowClassAndFeatures) {
    // The rows for e and p have the same flags and features, yet only e may upload, so the class
    // alone decides between them.
    const struct {
        const char *klasse, *features;
        bool registriert, editierbar, tan;
        bool hochladen, rueckmeldung, tanSichtbar;
        const char* text;
    } faelle[] = {
        {"o", "", true, false, false, false, false, false, "Formular hochladen"},
        {"z", "", true, false, true, true, true, true, "Formular neu hochladen"},
        {"v", "", false, false, false, false, true, false, "Formular neu hochladen"},
        {"u", "", true, false, false, true, false, false, "Formular hochladen"},
        {"e", "extended", true, true, false, true, false, false, "Formular hochladen"},
        {"p", "extended", true, true, false, false, false, false, "Formular hochladen"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.klasse);
        TDspInfo d;
        d.selserverclass = QLatin1String(f.klasse);
        d.DSPFeatures = QLatin1String(f.features);
        d.FbgRegistered = f.registriert; // what a registration sets; "registered" stays as stored
        d.editable = f.editierbar;
        d.useTan = f.tan;
        d.DSPEditUrl = QStringLiteral("http://127.0.0.1/f");
        const TMobilSchalter s = MobilSchalterAnpassen(d, false);
        EXPECT_EQ(s.hochladenAktiv, f.hochladen);
        EXPECT_EQ(s.rueckmeldungSichtbar, f.rueckmeldung);
        EXPECT_EQ(s.tanSichtbar, f.tanSichtbar);
        EXPECT_EQ(s.hochladenText, QLatin1String(f.text));
        // DSPEditUrl is set in each row, so an empty address can only come from the missing
        // registration, as in row v.
        EXPECT_EQ(s.adresse.isEmpty(), !f.registriert);
    }
}

TEST(MobilDspSchalter, UploadIsRefusedWhereANewRegistrationIsNeeded) {
    TDspInfo d;
    d.selserverclass = QStringLiteral("e");
    d.DSPFeatures = QStringLiteral("extended");
    // An empty text means the upload is allowed, anything else is the reason for refusing. Class
    // and features both count: e with "extended" passes, while z with "extended" and e with
    // "forms" are refused.
    EXPECT_TRUE(HochladenVerweigert(d).isEmpty());
    d.selserverclass = QStringLiteral("z");
    EXPECT_TRUE(HochladenVerweigert(d).startsWith(QLatin1String("Die Befragung muss neu angemeldet werden")));
    d.DSPFeatures = QStringLiteral("forms");
    d.selserverclass = QStringLiteral("e");
    EXPECT_FALSE(HochladenVerweigert(d).isEmpty());
}
