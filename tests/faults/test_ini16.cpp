// A settings file saved as UTF-16 (either byte order, with its byte-order mark) is read like its
// UTF-8 twin, so the restrictions an administrator set in it hold.
#include "common/settings/inifile.h"
#include "common/settings/settings.h"
#include "tempdir.h"

#include <QDir>
#include <QStringEncoder>
#include <gtest/gtest.h>

class Ini16Test : public TempDirTest {};

TEST_F(Ini16Test, Utf16SettingsAreReadLikeTheirUtf8Twin) {
    // HOME belongs to the whole process, so its value is kept here and put back on the last line;
    // in between it points into the test folder.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(path("home")));
    QDir().mkpath(path("data"));
    const QString text =
        QStringLiteral("[Data]\r\nDatapath=") + path("data") +
        QStringLiteral("\r\n[Optionen]\r\noff=Auswerten;Daten löschen\r\nuserrights=9\r\nuserwidth=900\r\n");
    // Each call overwrites the same ini path and loads it into a fresh TSettings, so two results
    // can differ only through the encoding of the bytes. The last entry reads the key again
    // through TIniFile directly.
    auto lesen = [&](const QByteArray& bytes) {
        const QString ini = writeFile("prog/orvanto4.ini", bytes);
        TSettings s(TSettingsProgram::MainProgram);
        QString fehler;
        EXPECT_TRUE(s.IniEinlesen(ini, path("prog"), &fehler)) << fehler.toStdString();
        return QStringList{s.off, QString::number(s.storedUserrights), QString::number(s.userwidth),
                           s.DataFolder,
                           TIniFile(ini).readString(QStringLiteral("Optionen"), QStringLiteral("off"))};
    };
    const QStringList utf8 = lesen(text.toUtf8());
    // "Auswerten;Daten löschen" comes back as "7;h". Without these fixed values, a reading that
    // failed alike in all encodings would still pass the comparisons below.
    EXPECT_EQ(utf8.value(0), QStringLiteral("7;h"));
    EXPECT_EQ(utf8.value(1), QStringLiteral("9"));
    for (auto kodierung : {QStringEncoder::Utf16LE, QStringEncoder::Utf16BE}) {
        // The encoder writes a byte-order mark only when this flag is set.
        QStringEncoder enc(kodierung, QStringEncoder::Flag::WriteBom);
        EXPECT_EQ(lesen(enc.encode(text)), utf8) << (kodierung == QStringEncoder::Utf16LE ? "LE" : "BE");
    }
    qputenv("HOME", home);
}
