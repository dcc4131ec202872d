// A survey with every column kind the exports write (single and multiple choice, a scale from -2,
// a number with decimals, free texts, an other text, list answers) and answers that hold every
// character a separated file can trip over; helpers that read written files back with Python's csv
// module and with PSPP.
#pragma once
#include "qstringprint.h"
#include "tests/rawlist/rawlisttest.h"
#include "tooltest.h"

class ExportTest : public RawlistTest {
protected:
    void SetUp() override {
        // The user's numbers have a decimal comma, as on a German desktop.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override {
        RawlistTest::TearDown();
        QLocale::setDefault(QLocale::c());
    }

    // Questions 1 to 8 (see the .cpp of each test for what it relies on):
    // 1 a "Zufriedenheit", 2 w "Hobbys" (4 items), 3 s "Alter in Jahren?" (-2..2), 4 m "Gewicht (kg)"
    // (0..100, 2 decimals), 5 f "Kommentar", 6 a "Zufriedenheit" with an other text, 7 A "ALL" (a
    // list of three), 8 F "1. Frage" (a list of two). Six records; record 4 filtered out.
    void umfrageMitAllem() {
        TestFrage a{QLatin1Char('a'), 3, QStringLiteral("ja\r\nnein; vielleicht\r\nweiß \"nicht\" don't")};
        a.kurztext = QStringLiteral("Zufriedenheit");
        TestFrage w{QLatin1Char('w'), 4, QStringLiteral("Sport|Spiel\r\nLesen\r\nMusik\r\nReisen")};
        w.kurztext = QStringLiteral("Hobbys");
        TestFrage s{QLatin1Char('s'), 5, QStringLiteral("sehr schlecht\r\nschlecht\r\nmittel\r\ngut\r\nsehr gut")};
        s.minskala = -2;
        s.kurztext = QStringLiteral("Alter in Jahren?");
        TestFrage m{QLatin1Char('m'), 1, QStringLiteral("kg")};
        m.kurztext = QStringLiteral("Gewicht (kg)");
        m.maxWert = 100;
        m.stellen = 2;
        TestFrage f{QLatin1Char('f'), 1};
        f.kurztext = QStringLiteral("Kommentar");
        TestFrage z{QLatin1Char('a'), 2, QStringLiteral("gut\r\nandere")};
        z.kurztext = QStringLiteral("Zufriedenheit");
        z.sonstiges = true;
        TestFrage liste = ListenFrage(QLatin1Char('A'), {QStringLiteral("1;Berlin"), QStringLiteral("2;Köln"),
                                                          QStringLiteral("3;Mün'chen")},
                                      QStringLiteral("Berlin\r\nKöln\r\nMün'chen"));
        liste.items = 3;
        liste.kurztext = QStringLiteral("ALL");
        TestFrage frei = ListenFrage(QLatin1Char('F'), {QStringLiteral("1;rot"), QStringLiteral("2;grün")});
        frei.kurztext = QStringLiteral("1. Frage");
        erstellen({a, w, s, m, f, z, liste, frei});

        const QVariant n;
        struct Satz {
            QList<QVariant> werte;
            int mark;
            const char* frei;
            const char* anders;
            const char* liste;
        };
        const QList<Satz> saetze{
            {{1, 5, 3, 3.5, n, 2, 2, n}, 0, "Hallo; Welt \"zitiert\" | ok", "anders|so", "grün"},
            {{2, 15, 1, 99.75, n, 1, 3, n}, 0, "Zeile1\r\nZeile2", nullptr, "rot"},
            {{n, n, n, 0.5, n, n, n, n}, 0, nullptr, nullptr, nullptr},
            {{4, 8, 5, 100, n, 1, 1, n}, 1, "Ümlaut ß", nullptr, nullptr},
            {{1, 1, 2, 10, n, 1, 1, n}, 0, "Tab\there", nullptr, "grün"},
            {{2, 3, 4, 0.25, n, 2, 2, n}, 0, "Ende\rx\r\n", "'007'", nullptr},
        };
        int i = 0;
        for (const Satz& s : saetze) {
            const qint64 ref = sb.addRecord(s.werte, s.mark, 8, QStringLiteral("2024-05-0%1 09:15:00").arg(++i));
            tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET DatasetNr = ? WHERE RefNrA = ?"), {100 + i, ref});
            if (s.frei)
                sb.addText(ref, 5, QString::fromUtf8(s.frei));
            if (s.anders)
                sb.addText(ref, 6, QString::fromUtf8(s.anders), false);
            if (s.liste)
                sb.addText(ref, 8, QString::fromUtf8(s.liste));
        }
        ASSERT_TRUE(tf.FragenEinlesen(false));
    }

    static QList<QStringList> csvLesen(const QString& datei, QChar trenner, const QString& quote,
                                       const QString& encoding = QStringLiteral("utf-8-sig")) {
        return csvZeilen(datei, trenner, quote, encoding);
    }
};
