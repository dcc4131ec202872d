// The time of web answers in German time: a program whose zone is Europe/Berlin stores each
// submission's "Time" as the respondent's local time, in winter (UTC + 1), in summer (UTC + 2), at
// the hour the clocks go forward and in the hour the clocks go back, which comes twice.
#include "webfetch/core/webabholung.h"
#include "webfetchtest.h"
#include "tooltest.h"

#include <QLocale>

#include <ctime>

namespace {

// Set before main() starts anything that reads the zone.
const bool kDeutscheZeit = [] {
    qputenv("TZ", "Europe/Berlin");
    tzset();
    return true;
}();

} // namespace

class WebZeitBerlinTest : public WebfetchTest {};

TEST_F(WebZeitBerlinTest, TheStoredTimeIsTheLocalTimeInWinterAndSummer) {
    ASSERT_TRUE(kDeutscheZeit);
    // The zone really is German time (the zone data are installed).
    ASSERT_EQ(QDateTime::fromSecsSinceEpoch(1721044800).offsetFromUtc(), 7200);
    ASSERT_EQ(QDateTime::fromSecsSinceEpoch(1705320000).offsetFromUtc(), 3600);

    const struct {
        qint64 stempel;   // seconds since 1970 (UTC)
        const char* zeit; // the local time the answers table must keep
    } faelle[] = {
        {1705320000, "2024-01-15 13:00:00"}, // 12:00 UTC in winter
        {1711846799, "2024-03-31 01:59:59"}, // the last second before the clocks go forward
        {1711846800, "2024-03-31 03:00:00"}, // the first second after
        {1721044800, "2024-07-15 14:00:00"}, // 12:00 UTC in summer
        {1729989000, "2024-10-27 02:30:00"}, // 00:30 UTC: 02:30 summer time
        {1729990799, "2024-10-27 02:59:59"}, // the last second of summer time
        {1729990800, "2024-10-27 02:00:00"}, // the clocks go back
        {1729992600, "2024-10-27 02:30:00"}, // 01:30 UTC: 02:30 for the second time
        {1729994400, "2024-10-27 03:00:00"}, // winter time again
    };
    QStringList zeilen, erwartet;
    for (const auto& f : faelle) {
        zeilen << WebZeile(f.stempel, {QStringLiteral("F1=1"), QStringLiteral("F2=2")});
        erwartet << QString::fromLatin1(f.zeit);
    }
    const QString qdf = umfrage({Frage('a', 2), Frage('s', 3)});
    dta(zeilen);

    TTableForm tf;
    TWebAbholung a(tf);
    ASSERT_NO_FATAL_FAILURE(abholen(a, qdf));
    ASSERT_TRUE(a.zeitUebernehmen);
    TMeldung m;
    const TUebernahmeErgebnis e = a.DatenUebernehmen(m);
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    a.BefragungSchliessen();
    EXPECT_EQ(sqlite(path("Umfrage.qda"), "SELECT Time FROM answers WHERE quelle = 1 ORDER BY RefNrA"),
              erwartet.join(QLatin1Char('\n')));
}
