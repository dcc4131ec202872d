// The dBase reader on tables built byte for byte: the code page from the language byte, dBase IV
// memos with their own block length, a level-7 table with its long field names, binary integers and
// the validity checks of its field properties, and a table shorter than its header says.
#include "tests/support/tempdir.h"
#include "tools/OVDBKonverter/core/dbfleser.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

struct Feld {
    QByteArray name;
    char typ;
    int laenge;
};

// A table of level III/IV (32-byte descriptors) or 7 (48-byte descriptors, driver name), with the
// records given as raw bytes (deleted flag included) and, for level 7, the field properties.
QByteArray tabelle(quint8 version, quint8 sprache, const QList<Feld>& felder, const QList<QByteArray>& saetze,
                   const QByteArray& eigenschaften = {}, int angegebeneSaetze = -1) {
    const bool sieben = (version & 0x07) == 4;
    const int desc = sieben ? 48 : 32;
    const int start = sieben ? 68 : 32;
    int satz = 1;
    for (const Feld& f : felder)
        satz += f.laenge;
    QByteArray k(start, '\0');
    k[0] = char(version);
    qToLittleEndian<quint32>(quint32(angegebeneSaetze < 0 ? saetze.size() : angegebeneSaetze), k.data() + 4);
    qToLittleEndian<quint16>(quint16(start + desc * felder.size() + 1 + eigenschaften.size()), k.data() + 8);
    qToLittleEndian<quint16>(quint16(satz), k.data() + 10);
    k[29] = char(sprache);
    for (const Feld& f : felder) {
        QByteArray d(desc, '\0');
        d.replace(0, f.name.size(), f.name);
        d[sieben ? 32 : 11] = f.typ;
        d[sieben ? 33 : 16] = char(f.laenge);
        k += d;
    }
    k += char(0x0D);
    k += eigenschaften;
    for (const QByteArray& s : saetze)
        k += s;
    k += char(0x1A);
    return k;
}

QByteArray le32(qint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

} // namespace

class DbfLeser : public TempDirTest {};

TEST_F(DbfLeser, TheLanguageByteChoosesTheCodePage) {
    struct Fall {
        quint8 sprache;
        char zeichen;
        int codepage;
    };
    for (const Fall& f : {Fall{0x01, char(0x84), 437}, Fall{0x02, char(0x84), 850}, Fall{0x03, char(0xE4), 1252},
                          Fall{0x57, char(0xE4), 1252}, Fall{0x00, char(0xE4), 1252}}) {
        const QString datei = writeFile("cp.dbf", tabelle(0x03, f.sprache, {{"T", 'C', 3}}, {QByteArray(" a") + f.zeichen + ' '}));
        TDbfLeser l;
        ASSERT_TRUE(l.Oeffnen(datei)) << l.Fehler().toStdString();
        EXPECT_EQ(l.Codepage(), f.codepage);
        ASSERT_TRUE(l.Naechster());
        EXPECT_EQ(l.Wert(0).toString(), QString::fromUtf8("aä")) << f.codepage;
    }
}

TEST_F(DbfLeser, DBaseFourMemosCarryTheirLength) {
    QByteArray dbt(512, '\0');
    qToLittleEndian<quint16>(512, dbt.data() + 20);
    const QByteArray text = "erste Zeile\r\nzweite \x1A mit Steuerzeichen";
    QByteArray block("\xFF\xFF\x08\x00", 4);
    block += le32(8 + int(text.size())) + text;
    dbt += block;
    writeFile("memo.dbt", dbt);
    const QString datei = writeFile("memo.dbf", tabelle(0x8B, 0x03, {{"NOTIZ", 'M', 10}, {"LEER", 'M', 10}},
                                                        {QByteArray(" ") + "         1" + "          "}));
    TDbfLeser l;
    ASSERT_TRUE(l.Oeffnen(datei)) << l.Fehler().toStdString();
    EXPECT_EQ(l.Stufe(), 4);
    ASSERT_TRUE(l.Naechster());
    EXPECT_EQ(l.Wert(0).toString(), QString::fromLatin1(text));
    EXPECT_EQ(l.Wert(1).toString(), QString());
}

TEST_F(DbfLeser, LevelSevenGivesLongNamesIntegersAndValidityChecks) {
    // Field properties: four standard descriptors (15 bytes each) behind a 16-byte head, then data.
    QByteArray e(16, '\0');
    qToLittleEndian<quint16>(4, e.data());
    qToLittleEndian<quint16>(16, e.data() + 2);
    QByteArray daten;
    const int datenAb = 16 + 4 * 15;
    auto eigenschaft = [&](int feld, int art, const QByteArray& wert) {
        QByteArray d(15, '\0');
        qToLittleEndian<quint16>(quint16(feld), d.data() + 2);
        d[4] = char(art);
        qToLittleEndian<quint32>(quint32(datenAb + daten.size()), d.data() + 7);
        qToLittleEndian<quint32>(quint32(wert.size()), d.data() + 11);
        daten += wert;
        e += d;
    };
    eigenschaft(1, 1, QByteArray(1, '\1'));    // NAME_LANG is required
    eigenschaft(2, 2, le32(1));                // ANZAHL minimum 1
    eigenschaft(2, 3, le32(99));               // maximum 99
    eigenschaft(1, 4, QByteArray("unbekannt")); // NAME_LANG default
    e += daten;
    const QString datei = writeFile("sieben.dbf", tabelle(0x04, 0x03, {{"NAME_LANG_UEBER_ELF", 'C', 6}, {"ANZAHL", 'I', 4}},
                                                          {QByteArray(" Anna  ") + le32(-42), QByteArray("*weg   ") + le32(7)}, e));
    TDbfLeser l;
    ASSERT_TRUE(l.Oeffnen(datei)) << l.Fehler().toStdString();
    EXPECT_EQ(l.Stufe(), 7);
    ASSERT_EQ(l.Felder().size(), 2);
    const TDbfFeld& name = l.Felder().at(0);
    const TDbfFeld& anzahl = l.Felder().at(1);
    EXPECT_EQ(name.name, QString("NAME_LANG_UEBER_ELF"));
    EXPECT_TRUE(name.pflicht);
    EXPECT_EQ(name.vorgabe.toString(), QString("unbekannt"));
    EXPECT_EQ(anzahl.minimum.toInt(), 1);
    EXPECT_EQ(anzahl.maximum.toInt(), 99);
    EXPECT_FALSE(anzahl.pflicht);
    ASSERT_TRUE(l.Naechster());
    EXPECT_FALSE(l.Geloescht());
    EXPECT_EQ(l.Wert(0).toString(), QString("Anna"));
    EXPECT_EQ(l.Wert(1).toInt(), -42);
    ASSERT_TRUE(l.Naechster());
    EXPECT_TRUE(l.Geloescht());
    EXPECT_FALSE(l.Naechster());
    EXPECT_TRUE(l.Fehler().isEmpty());
}

TEST_F(DbfLeser, ATableShorterThanItsHeaderEndsWithAMessage) {
    QByteArray t = tabelle(0x03, 0x03, {{"N", 'N', 4}}, {" 1234", " 5678"}, {}, 3);
    t.chop(3); // the last record cut short, no end marker
    TDbfLeser l;
    ASSERT_TRUE(l.Oeffnen(writeFile("kurz.dbf", t)));
    double w = 0;
    bool ok = false;
    ASSERT_TRUE(l.Naechster());
    EXPECT_TRUE(l.Zahl(0, w, ok));
    EXPECT_EQ(w, 1234);
    EXPECT_FALSE(l.Naechster());
    EXPECT_TRUE(l.Fehler().contains("endet mitten in einem Datensatz")) << l.Fehler().toStdString();
}
