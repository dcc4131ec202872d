// The dBase reader on tables built byte for byte: the code page from the language byte, dBase IV
// memos with their own block length, a level-7 table with its long field names, binary integers and
// the validity checks of its field properties, and a table shorter than its header says.
#include "tests/support/tempdir.h"
#include "tests/tools/dbftabelle.h"
#include "tools/OVDBKonverter/core/dbfleser.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

// Every test writes its table into the fixture's temporary folder, opens it with TDbfLeser and
// steps forward with Naechster before it asks for values by column number, counted from 0. A
// record passed to DbfTabelle starts with its delete flag, a blank for a live record and "*" for a
// deleted one, and the field bytes follow without separators. A false from Naechster has two
// meanings, which Fehler tells apart: an empty text is the regular end, a message is a damaged
// table.
class DbfLeser : public TempDirTest {};

TEST_F(DbfLeser, TheLanguageByteChoosesTheCodePage) {
    struct Fall {
        quint8 sprache;
        char zeichen;
        int codepage;
    };
    // The letter ä is byte 0x84 in code pages 437 and 850 and byte 0xE4 in 1252, so one expected
    // text fits all rows. Since 437 and 850 agree on this byte, only Codepage() tells them apart.
    // A language byte of zero is expected to give 1252.
    for (const Fall& f : {Fall{0x01, char(0x84), 437}, Fall{0x02, char(0x84), 850}, Fall{0x03, char(0xE4), 1252},
                          Fall{0x57, char(0xE4), 1252}, Fall{0x00, char(0xE4), 1252}}) {
        const QString datei = writeFile("cp.dbf", DbfTabelle(0x03, f.sprache, {{"T", 'C', 3}}, {QByteArray(" a") + f.zeichen + ' '}));
        TDbfLeser l;
        ASSERT_TRUE(l.Oeffnen(datei)) << l.Fehler().toStdString();
        EXPECT_EQ(l.Codepage(), f.codepage);
        ASSERT_TRUE(l.Naechster());
        EXPECT_EQ(l.Wert(0).toString(), QString::fromUtf8("aä")) << f.codepage;
    }
}

TEST_F(DbfLeser, DBaseFourMemosCarryTheirLength) {
    QByteArray dbt(512, '\0');
    // Block 0 is the head of the memo file and holds the block length at byte 20. With 512 there,
    // block 1 starts at byte 512, just where the text block is appended.
    qToLittleEndian<quint16>(512, dbt.data() + 20);
    // The byte 0x1A inside the text ends a memo in the older dBase III form; here the stored
    // length must decide, so the reader has to go past it.
    const QByteArray text = "erste Zeile\r\nzweite \x1A mit Steuerzeichen";
    QByteArray block("\xFF\xFF\x08\x00", 4);
    // The stored length counts the eight bytes of the block head as well as the text.
    block += le32(8 + int(text.size())) + text;
    dbt += block;
    writeFile("memo.dbt", dbt);
    // A memo field holds a block number as ten characters, right-aligned: the first leads to block
    // 1, the blank one means no memo and reads as empty text.
    const QString datei = writeFile("memo.dbf", DbfTabelle(0x8B, 0x03, {{"NOTIZ", 'M', 10}, {"LEER", 'M', 10}},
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
    // Field numbers start at 1. The offset is taken before the value is appended, so it points at
    // the value's first byte: the four values of 1, 4, 4 and 9 bytes start at 76, 77, 81 and 85.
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
    // The values go behind the last descriptor only now. A fifth property would move them, so
    // datenAb and the count in the head must change with it.
    e += daten;
    const QString datei = writeFile("sieben.dbf", DbfTabelle(0x04, 0x03, {{"NAME_LANG_UEBER_ELF", 'C', 6}, {"ANZAHL", 'I', 4}},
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
    // A deleted record is delivered, not skipped; the caller has to ask Geloescht.
    ASSERT_TRUE(l.Naechster());
    EXPECT_TRUE(l.Geloescht());
    EXPECT_FALSE(l.Naechster());
    EXPECT_TRUE(l.Fehler().isEmpty());
}

TEST_F(DbfLeser, ATableShorterThanItsHeaderEndsWithAMessage) {
    QByteArray t = DbfTabelle(0x03, 0x03, {{"N", 'N', 4}}, {" 1234", " 5678"}, {}, 3);
    t.chop(3); // the last record cut short, no end marker
    TDbfLeser l;
    ASSERT_TRUE(l.Oeffnen(writeFile("kurz.dbf", t)));
    double w = 0;
    bool ok = false;
    ASSERT_TRUE(l.Naechster());
    EXPECT_TRUE(l.Zahl(0, w, ok));
    EXPECT_EQ(w, 1234);
    // The second record lacks some of its five bytes, the flag and four digits, so it must not
    // come out as a shortened number.
    EXPECT_FALSE(l.Naechster());
    EXPECT_TRUE(l.Fehler().contains("endet mitten in einem Datensatz")) << l.Fehler().toStdString();
}
