// The start argument of the catalogue programs: which survey is offered and whether the main
// program is started again at the end.
#include "catalogue/core/katalogstart.h"

#include "tempdir.h"

#include <QDir>
#include <gtest/gtest.h>

class KatalogStartTest : public TempDirTest {};

TEST_F(KatalogStartTest, ArgumentTable) {
    const QString qdf = writeFile("Meine Umfrage/Große Befragung.qdf", "x");
    const QString ordner = path("Meine Umfrage");
    struct Fall {
        QStringList args;
        QString pfad;
        bool starten, existiert;
    };
    const QList<Fall> faelle = {
        {{"p"}, {}, false, false},
        {{"p", "notiz.txt"}, {}, false, false},
        {{"p", "---.qdf"}, "---.qdf", true, false},
        // Blanks as "+", an answers file named: its questions file, letter case kept.
        {{"p", QString(qdf).replace(' ', '+').replace(".qdf", ".qda")}, qdf, true, true},
        {{"p", '"' + qdf + '"'}, qdf, true, true},
        {{"p", ordner + "/Fehlt.QDF"}, ordner + "/Fehlt.qdf", true, false},
    };
    for (const Fall& f : faelle) {
        const TKatalogStart s = KatalogStartLesen(f.args);
        EXPECT_EQ(s.pfad, f.pfad) << f.args.join(' ').toStdString();
        EXPECT_EQ(s.orvantoStarten, f.starten) << f.args.join(' ').toStdString();
        EXPECT_EQ(s.existiert, f.existiert) << f.args.join(' ').toStdString();
    }
}

TEST_F(KatalogStartTest, CatalogueFolderFallsBackToTheDataFolder) {
    struct Fall {
        QByteArray ini;
        QString daten, katalog;
    };
    const QString d = path("daten") + "/", k = path("kat") + "/";
    // Without either key: the settings' default data folder and its "cat/".
    const QString standard = QDir::homePath() + "/Documents/orvanto4/";
    const QList<Fall> faelle = {
        {"[data]\r\ndatapath=" + d.toUtf8() + "\r\ncatalogpath=" + k.toUtf8() + "\r\n", d, k},
        {"[data]\r\ndatapath=" + d.toUtf8() + "\r\n", d, d},
        {"[data]\r\ncatalogpath=" + k.toUtf8() + "\r\n", standard, k},
        {"[start]\r\n", standard, standard + "cat/"},
        {{}, standard, standard + "cat/"},
    };
    for (const Fall& f : faelle) {
        const QString ini = f.ini.isNull() ? path("fehlt/orvanto4.ini") : writeFile("orvanto4.ini", f.ini);
        const TKatalogOrdner o = KatalogOrdnerLesen(ini);
        EXPECT_EQ(o.daten, f.daten) << f.ini.toStdString();
        EXPECT_EQ(o.katalog, f.katalog) << f.ini.toStdString();
    }
}
