// No two of the suite's shared libraries export one name as their own: a program that loads both
// would run one library's routine where the other's was meant.
#include "exportnamen.h"
#include "qstringprint.h"

#include <gtest/gtest.h>

TEST(ExportNamen, NoTwoLibrariesOfTheSuiteExportOneName) {
    QString fehler;
    const QMap<QString, QByteArray> listen =
        ExportListen(QStringLiteral(ORV_NM), QStringLiteral(ORV_BIN_DIR "/lib"), &fehler);
    ASSERT_FALSE(listen.isEmpty()) << fehler.toStdString();
    const QStringList doppelt = DoppelteExportnamen(listen, LinkerNamen());
    EXPECT_TRUE(doppelt.isEmpty()) << "defined in more than one library:\n"
                                   << doppelt.join(QLatin1Char('\n')).toStdString();
}

// Strong definitions in two libraries are found, each once with both libraries; weak ones, names
// used but not defined, one library's own twice and the allowed names are not.
TEST(ExportNamen, OnlyStrongDefinitionsInTwoLibrariesCount) {
    const QMap<QString, QByteArray> listen{
        {QStringLiteral("liba.so"), "0000000000001000 T FarbeAusText(QString const&)\n"
                                    "0000000000002000 W QList<int>::~QList()\n"
                                    "0000000000003000 V vtable for QObjectPrivate\n"
                                    "0000000000004000 D kTabelle\n"
                                    "0000000000004800 R kText\n"
                                    "0000000000005000 B _end\n"
                                    "0000000000006000 T Einmal()\n"},
        {QStringLiteral("libb.so"), "0000000000001100 T FarbeAusText(QString const&)\n"
                                    "0000000000002100 W QList<int>::~QList()\n"
                                    "0000000000003100 V vtable for QObjectPrivate\n"
                                    "0000000000004100 B kTabelle\n"
                                    "0000000000004900 u kText\n"
                                    "0000000000005100 B _end\n"
                                    "0000000000006100 T FarbeAusText(QString const&, bool)\n"},
        {QStringLiteral("libc.so"), "0000000000001200 R kText\n"
                                    "0000000000001300 T FarbeAusText(QString const&)\n"},
    };
    EXPECT_EQ(DoppelteExportnamen(listen, LinkerNamen()),
              QStringList({"FarbeAusText(QString const&): liba.so, libb.so, libc.so", "kTabelle: liba.so, libb.so",
                           "kText: liba.so, libc.so"}));
}
