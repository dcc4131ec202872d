// The mobile form of the hostile survey in a phone-sized headless Chromium (390 x 844 at scale 3,
// touch), loaded from the loopback collection point double: no console error, nothing from another
// host, no horizontal scrolling, every input visible and hit by a tap, sections paged with "weiter",
// and sending delivers the fields the collection point reads.
#include "common/base/textfile.h"
#include "formbrowsertest.h"
#include "webform/mobile/mobilformular.h"
#include "webformfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QtEndian>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

using TFelder = QList<QPair<QString, QString>>;

// Names of the visible inputs that lie (partly) outside the viewport or have no size.
const char* const kAusserhalb =
    "Array.prototype.filter.call(document.querySelectorAll('input:not([type=hidden]),select,textarea,button'),"
    " function (e) { if (e.offsetParent === null) return false; var r = e.getBoundingClientRect();"
    " return r.width == 0 || r.left < 0 || r.right > window.innerWidth; }).map(function (e) { return e.id; })";

// Each test sets its options on form first, since fahren() generates the page from them, hands it
// to the local server double dsp and lets the browser load it from there. The steps run in that
// one page load, so page state carries over from step to step. gesendet() is only useful after
// fahren(), because it reads what the same double recorded.
class MobilImBrowser : public FormBrowserTest {
protected:
    void SetUp() override {
        FormBrowserTest::SetUp();
        // A skip or fatal failure inside the base SetUp only leaves that function, so without this
        // return the survey and form would still be built for a test that is already over.
        if (abgebrochen())
            return;
        HostileSurvey(tf, path(QStringLiteral("hostile.qdf")));
        // Must be stored before the page is generated; the sending test fills text3_0 and expects
        // its content under the name S3.
        tf.updateFrage(Hostile::Mehrfach, QStringLiteral("Sonstiges"), 1);
        form = std::make_unique<TMobilFormular>(tf, TestProgrammOrdner());
        form->TempOrdner = path(QStringLiteral("tmp"));
        // The form posts to the same double that serves the page, below /dsp/, which is the path
        // gesendet() filters by.
        form->Optionen.Dsp = StatischeDsp(dsp.url(QStringLiteral("http"), QStringLiteral("/dsp/")));
        form->Optionen.NurLesenSteuerung = true;
        form->Optionen.DropDowns = true;
        form->Optionen.KeineAngabe = true;
    }

    // Uses EXPECT throughout because the ASSERT macros need a function returning void. A failed
    // generation is therefore reported but does not stop the browser run, and the callers check
    // the number of results themselves.
    QJsonObject fahren(const QJsonArray& schritte) {
        const TErzeugung e = form->SeiteErzeugen();
        EXPECT_TRUE(e.ok) << e.fehler.toStdString();
        QFile seite(e.htmPfad);
        EXPECT_TRUE(seite.open(QIODevice::ReadOnly));
        // The page has to be registered before the browser is started on its address below.
        dsp.page(QStringLiteral("/web/hostile.html"), seite.readAll());
        const QJsonObject out =
            FormBrowserFahren(dsp.url(QStringLiteral("http"), QStringLiteral("/web/hostile.html")), schritte,
                              QJsonObject{{"width", 390}, {"height", 844}, {"scale", 3}, {"mobile", true}});
        // Applies to every test that goes through fahren(): each recorded request must go to the
        // loopback address or be a data: URL. The prefix runs up to the colon before the port, so
        // a longer host name that merely begins alike does not pass.
        for (const QJsonValue& url : out.value("requests").toArray())
            EXPECT_TRUE(url.toString().startsWith(QStringLiteral("http://127.0.0.1:")) ||
                        url.toString().startsWith(QStringLiteral("data:")))
                << url.toString().toStdString();
        return out;
    }

    // Keeps only POSTs below /dsp/, in the order recorded, so other requests to the double do not
    // count. Each POST becomes its own list, which makes a form sent twice show up as two entries.
    QList<TFelder> gesendet() {
        QList<TFelder> posts;
        for (const QJsonValue& v : dsp.requests()) {
            const QJsonObject r = v.toObject();
            if (r.value("method").toString() == QLatin1String("POST") && r.value("path").toString().startsWith("/dsp/"))
                posts << RecordedFormFields(r);
        }
        return posts;
    }

    // Declared in the derived class, so it is destroyed before the tf it was built on, which
    // belongs to the base.
    std::unique_ptr<TMobilFormular> form;
};

// One step is an object with a single key, the kind of step, and its argument as value. The run
// answers with one result per step in the same order, so the tests address results by the step's
// position.
QJsonObject schritt(const char* art, const QString& wert) {
    return QJsonObject{{QLatin1String(art), wert}};
}

} // namespace

TEST_F(MobilImBrowser, APhoneShowsEveryInputAndSendsTheCollectionPointsFields) {
    const QString bild = path(QStringLiteral("telefon.png"));
    const QJsonObject out = fahren({
        schritt("eval", QStringLiteral("[document.documentElement.scrollWidth <= window.innerWidth, window.innerWidth]")),
        schritt("eval", QString::fromLatin1(kAusserhalb)),
        schritt("screenshot", bild),
        schritt("tap", QStringLiteral("#F3_0")),
        schritt("tap", QStringLiteral("#F3_2")),
        schritt("tap", QStringLiteral("#F2_3")),
        schritt("tap", QStringLiteral("#F12_999")),
        schritt("eval", QStringLiteral("document.getElementById('text3_0').value = 'Mofa';"
                                       "[document.getElementById('F3_0').checked, document.getElementById('F2_3').checked]")),
        schritt("submit", QStringLiteral("document.getElementById('senden').click(); true")),
    });
    const QJsonArray r = out.value("results").toArray();
    // The fixed indexes below rely on this count: 0 and 1 are the layout checks, 2 the screenshot,
    // 3 to 6 the taps, 7 the state after them and 8 the sending.
    ASSERT_EQ(r.size(), 9);
    // A mobile browser lays out a page without a device-width viewport wider than the screen, so
    // an inner width of exactly 390 also shows that the viewport setting works.
    EXPECT_EQ(r.at(0).toArray(), QJsonArray({true, 390}));
    EXPECT_EQ(r.at(1).toArray(), QJsonArray()) << QJsonDocument(r.at(1).toArray()).toJson().toStdString();
    for (int i = 3; i <= 6; ++i)
        EXPECT_TRUE(r.at(i).toBool()) << "tap " << i;
    EXPECT_EQ(r.at(7).toArray(), QJsonArray({true, true}));
    EXPECT_TRUE(out.value("url").toString().endsWith(QLatin1String("/dsp/ovdaten.php"))) << out.value("url").toString().toStdString();
    const QList<TFelder> posts = gesendet();
    ASSERT_EQ(posts.size(), 1);
    // The comparison includes the order of the fields. F3[] comes twice because two boxes were
    // tapped, while the untouched F1 is absent, as browsers send no unchecked radio button or
    // checkbox. Other unanswered questions arrive as -1 or as an empty text.
    const TFelder erwartet{{"fgbname", "hostile"}, {"F2", "3"},    {"F3[]", "0"}, {"F3[]", "2"},
                           {"S3", "Mofa"},         {"F4", "-1"},   {"F6", ""},    {"F7", "-1"},
                           {"F9", "-1"},           {"F10", ""},            {"F12", "999"}, {"DSNR", "{--DSNR--}"}, {"last", "Abschicken"}};
    EXPECT_EQ(posts.first(), erwartet);
    // The picture of the phone: 390 x 844 points at scale 3.
    QFile png(bild);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // A PNG starts with 8 signature bytes, then the length and name of the IHDR chunk with 4 bytes
    // each. The width therefore lies at offset 16 and the height at 20, both big-endian: 390 * 3 =
    // 1170 and 844 * 3 = 2532.
    const QByteArray kopf = png.read(24);
    ASSERT_TRUE(kopf.startsWith("\x89PNG"));
    const auto zahl = [&](int an) { return qFromBigEndian<quint32>(kopf.constData() + an); };
    EXPECT_EQ(zahl(16), 1170u);
    EXPECT_EQ(zahl(20), 2532u);
    const QString ablage = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    if (!ablage.isEmpty()) {
        QDir().mkpath(ablage);
        // QFile::copy does not overwrite, so a picture left from an earlier run has to go first.
        QFile::remove(ablage + QStringLiteral("/webform_mobile_telefon.png"));
        QFile::copy(bild, ablage + QStringLiteral("/webform_mobile_telefon.png"));
    }
}

TEST_F(MobilImBrowser, SectionsPageThroughWithWeiterAndJumps) {
    HostileAbschnitte(form->Optionen);
    const QJsonObject out = fahren({
        schritt("eval", QStringLiteral("currentTab")),
        schritt("tap", QStringLiteral("#nextBtn")),
        schritt("eval", QStringLiteral("currentTab")),
        schritt("tap", QStringLiteral("#F1_0")),
        schritt("tap", QStringLiteral("#nextBtn")),
        schritt("eval", QStringLiteral("[currentTab, document.documentElement.scrollWidth <= window.innerWidth]")),
        schritt("tap", QStringLiteral("#prevBtn")),
        schritt("eval", QStringLiteral("currentTab")),
    });
    const QJsonArray r = out.value("results").toArray();
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r.at(0).toInt(), 0); // the introduction
    EXPECT_EQ(r.at(2).toInt(), 1);
    // The jump has width 2, so tab 1 leads to 1 + 2 = 3. The way back uses the same width, 3 - 2 =
    // 1, where a plain step back would stop at tab 2.
    EXPECT_EQ(r.at(5).toArray(), QJsonArray({3, true})); // answer a: on to section 3
    EXPECT_EQ(r.at(7).toInt(), 1);                      // back over the skipped section
    EXPECT_TRUE(out.value("alerts").toArray().isEmpty());
}

// Enter in a number field moves on to the next field and keeps the form from being sent (the
// functions both forms share, with the mobile form's field lookup).
TEST_F(MobilImBrowser, EnterInANumberFieldMovesOnInsteadOfSending) {
    // checkReturn gets a made-up event with key code 13, the Enter key. The second step depends on
    // the first, because isreturn stays set in the page and the validator is then expected to hold
    // the form back.
    const QJsonObject out = fahren({
        schritt("eval", QStringLiteral("var f = document.getElementById('F6') || document.getElementsByName('F6')[0];"
                                       "f.focus(); checkReturn({keyCode: 13}, 'F6');"
                                       "[isreturn, document.activeElement !== f, document.activeElement.tagName]")),
        schritt("eval", QStringLiteral("OV_Validator(document.forms[0], 0)")),
    });
    const QJsonArray r = out.value("results").toArray();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.at(0).toArray().at(0), QJsonValue(true));
    EXPECT_EQ(r.at(0).toArray().at(1), QJsonValue(true)) << r.at(0).toArray().at(2).toString().toStdString();
    // Compared as a JSON value, so a missing result fails here; toBool() would turn it into false
    // and let it pass.
    EXPECT_EQ(r.at(1), QJsonValue(false));
}
