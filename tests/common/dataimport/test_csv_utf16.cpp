// UTF-16 files of the answer import: a file with a UTF-16 byte-order mark, in either byte order, is
// read and imported like its UTF-8 twin (values, free texts with characters beyond Latin-1 and
// beyond the 16-bit range); a UTF-16 file cut inside a character is refused.
#include "tests/common/dataimport/importtest.h"

#include <QStringEncoder>

namespace {

const QString kText = QStringLiteral(
    "F1;F1s;F2;F3;F4;F5;F6;F7;F8\r\n"
    "3;\"Übermorgen; \"\"vielleicht\"\" €\";3;2;1,5;\"zwei\nZeilen \u0141\u00F3d\u017A \U0001F600\";2;grün;10\r\n"
    "1;;1;-2;7;;;;\r\n");

QByteArray kodiert(QStringEncoder::Encoding e) {
    QStringEncoder enc(e, QStringEncoder::Flag::WriteBom);
    return enc.encode(kText);
}

} // namespace

TEST_F(ImportTest, UtfSixteenInEitherOrderImportsLikeItsUtfEightTwin) {
    struct Fall {
        const char* name;
        QByteArray bytes;
    };
    const QList<Fall> faelle = {
        {"utf-8", kText.toUtf8()},
        {"utf-16 little endian", kodiert(QStringEncoder::Utf16LE)},
        {"utf-16 big endian", kodiert(QStringEncoder::Utf16BE)},
    };
    ASSERT_TRUE(faelle.at(1).bytes.startsWith("\xFF\xFE"));
    ASSERT_TRUE(faelle.at(2).bytes.startsWith("\xFE\xFF"));
    const QString werte = QStringLiteral("SELECT %1 FROM answers ORDER BY RefNrA DESC LIMIT 2").arg(felder.join(u','));
    const QString texte = QStringLiteral("SELECT hex(%1), hex(%2), hex(%3) FROM openanswers ORDER BY AntRef DESC LIMIT 1")
                              .arg(felder[0], felder[4], felder[6]);
    QString ersteWerte, ersteTexte;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TCsvTabelle t;
        TCsvFehler lesefehler;
        ASSERT_TRUE(t.DateiLesen(writeFile(QStringLiteral("antworten.csv"), f.bytes), &lesefehler))
            << lesefehler.text.toStdString();
        EXPECT_EQ(t.Trenner(), QLatin1Char(';'));
        QString fehler;
        ASSERT_TRUE(imp->Importieren(t, true, &bericht, &fehler)) << fehler.toStdString();
        EXPECT_EQ(bericht.importiert, 2);
        const QString w = sqlite(qda(), werte), x = sqlite(qda(), texte);
        if (ersteWerte.isEmpty()) {
            ersteWerte = w;
            ersteTexte = x;
            EXPECT_EQ(w, QStringLiteral("1.0|1.0|1.0|7.0||||\n4.0|3.0|5.0|1.5|1.0|2.0|2.0|10.0"));
            continue;
        }
        EXPECT_EQ(w.toStdString(), ersteWerte.toStdString());
        EXPECT_EQ(x.toStdString(), ersteTexte.toStdString());
    }
    EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT %1 FROM openanswers ORDER BY AntRef DESC LIMIT 1").arg(felder[4])),
              QStringLiteral("zwei\r\nZeilen \u0141\u00F3d\u017A \U0001F600"));
    EXPECT_EQ(anzahl(), QStringLiteral("6"));

    // Cut inside a character: refused, nothing stored.
    QString fehler;
    EXPECT_FALSE(importieren(kodiert(QStringEncoder::Utf16LE).chopped(1), true, &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("UTF-16"))) << fehler.toStdString();
    EXPECT_EQ(anzahl(), QStringLiteral("6"));
}
