// Damaged old tables are named, never read as data: the dBase reader on small tables built byte for
// byte (a memo reference past the end of the memo file, a memo text cut off, a reference that is no
// block number, a missing memo file, fewer records than the header counts, with and without the end
// marker, a dBase IV memo longer than its file), and the converter on an old survey whose tables
// were damaged the same ways: the log names the table and the damage, nothing is converted.
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/tools/dbftabelle.h"
#include "tests/tools/toolstest.h"
#include "tools/OVDBKonverter/core/dbfleser.h"
#include "tools/OVDBKonverter/core/konverter.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A dBase III memo file: the head block, then one memo per block ending in two end markers.
QByteArray memoDatei(const QList<QByteArray>& texte, bool letzterOhneEnde = false) {
    QByteArray m(512, '\0');
    qToLittleEndian<quint32>(quint32(texte.size() + 1), m.data());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        QByteArray block = texte.at(i);
        if (letzterOhneEnde && i == texte.size() - 1) {
            m += block;
            break;
        }
        block += "\x1A\x1A";
        block.resize(512, '\0');
        m += block;
    }
    return m;
}

// A record of the table NR N(4), TEXT M(10).
QByteArray satz(const char* nr, const char* memoVerweis) {
    return QByteArray(" ") + QByteArray(nr).rightJustified(4, ' ') + QByteArray(memoVerweis).rightJustified(10, ' ');
}

const QList<DbfFeldBau> kFelder{{"NR", 'N', 4}, {"TEXT", 'M', 10}};
} // namespace

class DbfSchaden : public TempDirTest {
protected:
    TestPrompt prompt{true};

    // The byte position of field `feld` of record `nr` (from 1) in a dBase III table.
    static qsizetype feldPosition(const QByteArray& dbf, const QByteArray& feld, int nr) {
        const auto* k = reinterpret_cast<const uchar*>(dbf.constData());
        const int kopf = qFromLittleEndian<quint16>(k + 8);
        const int laenge = qFromLittleEndian<quint16>(k + 10);
        int offset = 1;
        for (int d = 32; d + 32 <= kopf && dbf.at(d) != 0x0D; d += 32) {
            QByteArray name = dbf.mid(d, 11);
            if (const qsizetype ende = name.indexOf('\0'); ende >= 0)
                name.truncate(ende);
            if (name == feld)
                return kopf + qsizetype(nr - 1) * laenge + offset;
            offset += k[d + 16];
        }
        return -1;
    }
    void aendern(const QString& datei, const std::function<void(QByteArray&)>& schaden) {
        QByteArray b = readFile(path(datei));
        schaden(b);
        writeFile(datei, b);
    }
};

TEST_F(DbfSchaden, TheReaderNamesDamageInsteadOfGivingData) {
    const QByteArray hallo = memoDatei({"Hallo"});
    QByteArray memoVier(512, '\0');
    qToLittleEndian<quint16>(512, memoVier.data() + 20);
    memoVier += QByteArray("\xFF\xFF\x08\x00", 4) + le32(8 + 100) + "nur zehn Z";
    struct Fall {
        const char* name;
        quint8 version;
        QByteArray dbf;
        QByteArray dbt; // none when empty
        QStringList texte; // the memo texts of the records read before the damage showed
        const char* meldung; // empty: no damage
    };
    const QList<Fall> faelle = {
        {"sound", 0x83, DbfTabelle(0x83, 0x03, kFelder, {satz("1", "1"), satz("2", "")}), hallo, {"Hallo", ""}, ""},
        {"memo past the end", 0x83, DbfTabelle(0x83, 0x03, kFelder, {satz("1", "1"), satz("2", "9")}), hallo,
         {"Hallo", ""}, "Der Datensatz 2 der Tabelle \"%1\" ist beschädigt: Das Feld TEXT verweist auf den Block 9 "
                        "hinter dem Ende der Memodatei \"%2\"."},
        {"memo text cut off", 0x83, DbfTabelle(0x83, 0x03, kFelder, {satz("1", "1")}), memoDatei({"Hal"}, true), {""},
         "Der Datensatz 1 der Tabelle \"%1\" ist beschädigt: Der Memotext des Feldes TEXT im Block 1 wird vom Ende der "
         "Memodatei \"%2\" abgeschnitten."},
        {"reference no block number", 0x83, DbfTabelle(0x83, 0x03, kFelder, {satz("1", "1x")}), hallo, {""},
         "Der Datensatz 1 der Tabelle \"%1\" ist beschädigt: Das Feld TEXT hat den Memoverweis \"1x\", der keine "
         "Blocknummer ist."},
        {"memo file missing", 0x83, DbfTabelle(0x83, 0x03, kFelder, {satz("1", "1")}), {}, {""},
         "Der Datensatz 1 der Tabelle \"%1\" ist beschädigt: Das Feld TEXT verweist auf einen Memotext, aber die "
         "Memodatei fehlt."},
        {"fewer records than the header, end marker", 0x83,
         DbfTabelle(0x83, 0x03, kFelder, {satz("1", "1"), satz("2", "")}, {}, 3), hallo, {"Hallo", ""},
         "Die Tabelle \"%1\" enthält nur 2 der 3 Datensätze, die ihr Kopf nennt."},
        {"fewer records than the header, no end marker", 0x83,
         DbfTabelle(0x83, 0x03, kFelder, {satz("1", "1"), satz("2", "")}, {}, 5).chopped(1), hallo, {"Hallo", ""},
         "Die Tabelle \"%1\" enthält nur 2 der 5 Datensätze, die ihr Kopf nennt."},
        {"dBase IV memo longer than its file", 0x8B, DbfTabelle(0x8B, 0x03, kFelder, {satz("1", "1")}), memoVier, {""},
         "Der Datensatz 1 der Tabelle \"%1\" ist beschädigt: Der Memotext des Feldes TEXT im Block 1 wird vom Ende der "
         "Memodatei \"%2\" abgeschnitten."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(path("t.dbt"));
        const QString dbf = writeFile("t.dbf", f.dbf);
        const QString dbt = f.dbt.isEmpty() ? QString() : writeFile("t.dbt", f.dbt);
        TDbfLeser l;
        ASSERT_TRUE(l.Oeffnen(dbf)) << l.Fehler().toStdString();
        QStringList texte;
        while (l.Naechster())
            texte << l.Wert(1).toString();
        EXPECT_EQ(texte, f.texte);
        EXPECT_EQ(l.Fehler(), QString::fromUtf8(f.meldung).arg(QDir::toNativeSeparators(dbf), QDir::toNativeSeparators(dbt)));
        EXPECT_FALSE(l.Naechster()) << "no record after the damage";
    }
}

TEST_F(DbfSchaden, TheConverterNamesTheDamagedTableAndConvertsNothing) {
    struct Fall {
        const char* name;
        const char* datei;   // the damaged file in the survey's folder
        const char* tabelle; // the table named in the log
        std::function<void(QByteArray&)> schaden;
        const char* meldung;
    };
    const QList<Fall> faelle = {
        {"a memo reference past the end", "abc.dbf", "abc.dbf",
         [](QByteArray& b) { b.replace(feldPosition(b, "FRAGE", 2), 10, "      9999"); },
         "Das Feld FRAGE verweist auf den Block 9999 hinter dem Ende der Memodatei"},
        {"the memo file cut after its head", "abc.dbt", "abc.dbf", [](QByteArray& b) { b.truncate(512); },
         "hinter dem Ende der Memodatei"},
        {"fewer questionnaire records than the header", "abc.dbf", "abc.dbf",
         [](QByteArray& b) { qToLittleEndian<quint32>(8, b.data() + 4); }, "enthält nur 6 der 8 Datensätze"},
        {"fewer answer records than the header", "abca.dbf", "abca.dbf",
         [](QByteArray& b) { qToLittleEndian<quint32>(5, b.data() + 4); }, "enthält nur 3 der 5 Datensätze"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QDir(path("alt")).removeRecursively();
        QDir(path("alt_new")).removeRecursively();
        const ToolResult r = runTool(systemPython(), {QStringLiteral(ORV_SOURCE_DIR "/tests/tools/fixtures/altbefragung.py"),
                                                      path("alt"), QStringLiteral("abc")});
        ASSERT_TRUE(r.ok()) << r.err.toStdString();
        aendern(QStringLiteral("alt/") + f.datei, f.schaden);
        const auto vorher = pruefsummen(path("alt"));

        TKonverter k;
        EXPECT_EQ(k.RunConversion(path("alt"), TKonverter::FindSurveys(path("alt"), false)), 0);
        const QString log = k.Log().join(QLatin1Char('\n'));
        const QString kopf = QStringLiteral("Import der Tabelle \"%1\" fehlgeschlagen. Fehler: ").arg(f.tabelle);
        const qsizetype p = log.indexOf(kopf);
        ASSERT_GE(p, 0) << log.toStdString();
        const QString zeile = log.mid(p, log.indexOf(QLatin1Char('\n'), p) - p);
        EXPECT_TRUE(zeile.contains(QDir::toNativeSeparators(path(QStringLiteral("alt/") + f.tabelle))))
            << zeile.toStdString();
        EXPECT_TRUE(zeile.contains(QString::fromUtf8(f.meldung))) << zeile.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("Tabelle \"%1\" importiert").arg(f.tabelle))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Die Befragung \"abc\" wurde nicht umgewandelt: Die Tabelle \"%1\" ist "
                                                "beschädigt.")
                                     .arg(f.tabelle)))
            << log.toStdString();
        // Nothing new but the list of found surveys; the old folder as it was.
        EXPECT_EQ(QDir(path("alt_new")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList({QStringLiteral("dateiliste.txt")}));
        EXPECT_EQ(pruefsummen(path("alt")), vorher);
    }
}
