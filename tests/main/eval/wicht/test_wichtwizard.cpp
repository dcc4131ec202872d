// The weighting wizard offscreen on a survey of 2,000 records (single choice of 4 x scale of 3):
// the weighted survey's cells against PSPP CROSSTABS of the original weighted by the per-cell
// factors, the original untouched; the sum check, no change, a cancelled run, the name rules, the
// open survey's name, a failed copy.
#include "main/eval/wicht/wichtwizard.h"

#include "common/counting/zaehlform.h"
#include "common/surveydb/tableform.h"
#include "filesizelimit.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTableView>
#include <QApplication>
#include <QKeyEvent>

namespace {

class WichtWizardTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        TableForm = &tf;
        sb = std::make_unique<SurveyBuilder>(tf);
        qdf = path(QStringLiteral("umfrage.qdf"));
        sb->createTyped(qdf, QStringLiteral("as"), 4);
        tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Itemcount = 3, Items = ? WHERE Nr = 2"),
                           {QStringLiteral("wenig\r\nmittel\r\nviel\r\n")});
        QRandomGenerator rng(2026);
        tf.AntwortenDB().exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < 2000; ++i) {
            // a few records without A or without B
            const int a = rng.bounded(100) < 3 ? 0 : 1 + int(rng.bounded(4));
            const int b = rng.bounded(100) < 3 ? 0 : 1 + int(rng.bounded(3));
            werte.push_back({a, b});
            sb->addRecord({a ? QVariant(1 << (a - 1)) : QVariant(), b ? QVariant(b) : QVariant()});
        }
        tf.AntwortenDB().exec(QStringLiteral("COMMIT"));
        tf.BefragungSchliessen();
        ASSERT_TRUE(tf.BefragungOeffnen(qdf));
        for (const QString& e : {QStringLiteral("qdf"), QStringLiteral("qda")})
            vorher[e] = hash(path(QStringLiteral("umfrage.") + e));
    }
    void TearDown() override {
        wiz.reset();
        tf.BefragungSchliessen();
        TableForm = nullptr;
        TempDirTest::TearDown();
    }
    static QByteArray hash(const QString& datei) {
        QFile f(datei);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // The wizard on page 2 with A and B chosen and counted.
    TWichtWizard& zielSeite() {
        wiz = std::make_unique<TWichtWizard>(nullptr, &tf);
        EXPECT_TRUE(wiz->Starten());
        wiz->MM1SpinEd->setValue(1);
        wiz->MM2SpinEd->setValue(2);
        wiz->SeiteEinstellen(1);
        wiz->SeiteEinstellen(2);
        return *wiz;
    }
    void ziel(int r, int c, const QString& text) {
        ASSERT_TRUE(wiz->Modell->setData(wiz->Modell->index(r, c), text)) << r << "," << c;
    }
    // Targets whose sum is `summe`: cell (1, 1) takes what the others leave.
    void summeSetzen(double summe) {
        double andere = 0;
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 3; ++c)
                if (r != 1 || c != 1)
                    andere += TWichtModell::Lesen(wiz->Modell->data(wiz->Modell->index(r, c), TWichtModell::SollRolle).toString());
        ziel(1, 1, QLocale(QLocale::German).toString(summe - andere, 'f', 2));
    }
    bool originalUnveraendert() {
        for (const QString& e : {QStringLiteral("qdf"), QStringLiteral("qda")})
            if (hash(path(QStringLiteral("umfrage.") + e)) != vorher[e])
                return false;
        return true;
    }

    TestPrompt prompt{true};
    TTableForm tf;
    std::unique_ptr<SurveyBuilder> sb;
    std::unique_ptr<TWichtWizard> wiz;
    QString qdf;
    std::vector<std::pair<int, int>> werte;
    QMap<QString, QByteArray> vorher;
};

} // namespace

TEST_F(WichtWizardTest, GewichteteBefragungWiePsppCrosstabs) {
    TWichtWizard& w = zielSeite();
    ASSERT_EQ(w.Modell->rowCount(), 6);
    ASSERT_EQ(w.Modell->columnCount(), 5);
    EXPECT_EQ(w.Modell->data(w.Modell->index(5, 4), TWichtModell::IstRolle).toString(), QStringLiteral("100,00"));
    // Targets: the first item of A twice as heavy in the first column, one cell empty.
    const double soll[4][3] = {{16, 8, 8}, {4, 8, 8}, {0, 12, 12}, {8, 8, 8}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            ziel(r + 1, c + 1, QString::number(soll[r][c]));
    ASSERT_TRUE(w.GewichtungPruefen()) << prompt.asked.join(QLatin1Char('|')).toStdString();
    w.SeiteEinstellen(3);
    w.SeiteEinstellen(4);
    w.NameNew->setText(QStringLiteral("gewichtet"));
    ASSERT_TRUE(w.SpeichernBtnClick()) << prompt.asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompt.asked.last(), QStringLiteral("Dateien wurden gespeichert!"));
    EXPECT_TRUE(originalUnveraendert());
    EXPECT_EQ(QFileInfo(tf.GetFragebogenDateiName()).fileName(), QStringLiteral("gewichtet.qdf"));
    const QString felder = tf.AntFelder().value(1) + QLatin1Char(',') + tf.AntFelder().value(2);
    wiz.reset();
    tf.BefragungSchliessen();

    if (!toolAvailable(QStringLiteral("sqlite3")))
        GTEST_SKIP() << "sqlite3 fehlt";
    const ToolResult q = runTool(QStringLiteral("sqlite3"),
                                 {path(QStringLiteral("gewichtet.qda")),
                                  QStringLiteral("SELECT %1, COUNT(*) FROM answers GROUP BY 1, 2;").arg(felder)});
    ASSERT_TRUE(q.ok()) << q.err.toStdString();
    QMap<std::pair<int, int>, int> zellen;
    int rest = 0;
    for (const QString& z : QString::fromUtf8(q.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList t = z.split(QLatin1Char('|'));
        ASSERT_EQ(t.size(), 3) << z.toStdString();
        ASSERT_FALSE(t.at(0).isEmpty() || t.at(1).isEmpty()) << "record without A or B kept";
        const int a = qRound(std::log2(t.at(0).toDouble())) + 1;
        zellen[{a, int(t.at(1).toDouble())}] = t.at(2).toInt();
        rest += t.at(2).toInt();
    }
    EXPECT_EQ(zellen.value({3, 1}), 0);

    // PSPP: the original's cross table weighted by target share x remaining records / cell count.
    if (!toolAvailable(QStringLiteral("pspp")))
        GTEST_SKIP() << "pspp fehlt";
    int n[5][4] = {};
    for (const auto& [a, b] : werte)
        if (a && b)
            ++n[a][b];
    QString daten;
    for (const auto& [a, b] : werte)
        if (a && b)
            daten += QStringLiteral("%1 %2 %3\n").arg(a).arg(b).arg(soll[a - 1][b - 1] / 100.0 * rest / n[a][b], 0, 'f', 10);
    const QString sps = QStringLiteral("DATA LIST LIST /a (F2.0) b (F2.0) g (F20.10).\nBEGIN DATA\n") + daten +
                        QStringLiteral("END DATA.\nWEIGHT BY g.\nCROSSTABS /TABLES=a BY b /CELLS=COUNT.\n");
    const ToolResult p = runTool(QStringLiteral("pspp"), {writeFile(QStringLiteral("w.sps"), sps.toUtf8()), QStringLiteral("-o"),
                                                        path(QStringLiteral("w.csv")), QStringLiteral("-O"),
                                                        QStringLiteral("format=csv")});
    ASSERT_TRUE(p.ok()) << p.err.toStdString();
    // Rows of the CSV table "a × b": "a value", "Count", count per b, total.
    const QStringList zeilen = QString::fromUtf8(readFile(path(QStringLiteral("w.csv")))).split(QLatin1Char('\n'));
    int geprueft = 0;
    for (const QString& zeile : zeilen) {
        const QStringList t = zeile.split(QLatin1Char(','));
        bool ok = false;
        const int a = t.value(1).toInt(&ok);
        if (!ok || a < 1 || a > 4 || t.size() < 6)
            continue;
        for (int b = 1; b <= 3; ++b) {
            EXPECT_NEAR(zellen.value({a, b}), t.value(2 + b).toDouble(), 1.0) << a << "," << b;
            ++geprueft;
        }
    }
    EXPECT_EQ(geprueft, 12) << QString::fromUtf8(readFile(path(QStringLiteral("w.csv")))).toStdString();
}

TEST_F(WichtWizardTest, SummeOhneAenderungAbbruchUndMeldungen) {
    TWichtWizard& w = zielSeite();
    EXPECT_FALSE(w.GewichtungPruefen());
    EXPECT_EQ(prompt.asked.last(), QStringLiteral("Es wurden keine Werte verändert!"));
    for (double s : {99.49, 100.51}) {
        summeSetzen(s);
        EXPECT_FALSE(w.GewichtungPruefen()) << s;
        EXPECT_EQ(prompt.asked.last(), QStringLiteral("Die Summe ist nicht 100%! Gewichtung nicht möglich")) << s;
    }
    // 99,5 and 100,5 pass the check; the runs are cancelled at their first cell: nothing deleted.
    const int vorherAnzahl = tf.GetAntwortAnzahl();
    w.ZellHinweis = [this](int, int) { tf.wichtAbbruch = true; };
    for (double s : {99.5, 100.5}) {
        summeSetzen(s);
        EXPECT_FALSE(w.GewichtungPruefen()) << s;
        EXPECT_EQ(prompt.asked.last(), QStringLiteral("Der Versuch ist fehlgeschlagen!")) << s;
        EXPECT_EQ(tf.GetAntwortAnzahl(), vorherAnzahl);
    }
    EXPECT_EQ(TWichtWizard::ErgebnisMeldung(2), QStringLiteral("Die Gewichtung wurde abgebrochen!"));
    // Not weightable: a multiple choice as B.
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Typ = 'm' WHERE Nr = 2"));
    w.MerkmalWaehlen(2, 0);
    w.Wichtung.B.typ = QLatin1Char('m');
    EXPECT_FALSE(TWichtung::Gewichtbar(w.Wichtung.A.typ, QLatin1Char('m'), 1, 2));
    w.reject();
    EXPECT_TRUE(originalUnveraendert());
    EXPECT_EQ(tf.GetFragebogenDateiName(), qdf);
}

TEST_F(WichtWizardTest, NamensregelnUndSpeichern) {
    TWichtWizard& w = zielSeite();
    ziel(1, 1, QStringLiteral("0"));
    summeSetzen(100);
    ASSERT_TRUE(w.GewichtungPruefen());
    w.SeiteEinstellen(4);
    const struct {
        const char* tippen;
        const char* name;
        const char* fehler;
    } faelle[] = {{"Neu_2", "neu_2", ""},
                  {"a b", "ab", ""}, // the next key hides the error again
                  {"ab ", "ab", "Zeichen nicht erlaubt"},
                  {"x.", "x", "Zeichen nicht erlaubt"},
                  {"ä", "", "Zeichen nicht erlaubt"},
                  {"abcdefghijabcdefghijabcdefghijk", "abcdefghijabcdefghijabcdefghij", "max. 30 Zeichen"}};
    for (const auto& f : faelle) {
        w.NameNew->clear();
        for (const QChar c : QString::fromUtf8(f.tippen)) {
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w.NameNew, &druck);
        }
        EXPECT_EQ(w.NameNew->text(), QString::fromUtf8(f.name)) << f.tippen;
        EXPECT_EQ(w.ErrorLbl->isVisibleTo(&w) ? w.ErrorLbl->text() : QString(), QString::fromUtf8(f.fehler)) << f.tippen;
    }
    // A name put in as a whole is cut at its first point and shown in small letters, as it is saved.
    w.NameNew->setText(QStringLiteral("Neu.qdf"));
    EXPECT_EQ(w.NameNew->text(), QStringLiteral("neu"));
    EXPECT_TRUE(w.SpeichernBtn->isEnabled());
    // The open survey's name is refused.
    w.NameNew->setText(QStringLiteral("Umfrage"));
    EXPECT_FALSE(w.SpeichernBtnClick());
    EXPECT_TRUE(prompt.asked.last().contains(QStringLiteral("nicht überschrieben")));
    // Another survey of that name: asked; a copy that fails leaves it whole.
    writeFile(QStringLiteral("andere.qdf"), "alt");
    writeFile(QStringLiteral("andere.qda"), "alt");
    w.NameNew->setText(QStringLiteral("andere"));
    prompt.answer = mrNo;
    EXPECT_FALSE(w.SpeichernBtnClick());
    prompt.answer = mrYes;
    {
        FileSizeLimit klein(1000);
        ASSERT_TRUE(klein.active());
        EXPECT_FALSE(w.SpeichernBtnClick());
    }
    EXPECT_TRUE(prompt.asked.last().contains(QStringLiteral("konnte nicht gespeichert werden")));
    EXPECT_EQ(readFile(path(QStringLiteral("andere.qdf"))), "alt");
    EXPECT_EQ(readFile(path(QStringLiteral("andere.qda"))), "alt");
    EXPECT_EQ(w.Seite(), 4);
    ASSERT_TRUE(w.SpeichernBtnClick());
    EXPECT_NE(readFile(path(QStringLiteral("andere.qda"))), "alt");
    EXPECT_TRUE(originalUnveraendert());
}

TEST_F(WichtWizardTest, FragenlisteUndNichtGewichtbaresMerkmal) {
    TWichtWizard& w = zielSeite();
    // Every question, the last one included; a choice sets the list's feature.
    ASSERT_EQ(w.FragenLbx->count(), 2);
    w.MM2SpinEd->setValue(0);
    w.FragenListeOeffnen(2);
    EXPECT_TRUE(w.FragenLbx->isVisibleTo(&w));
    w.FragenLbx->setCurrentRow(1);
    emit w.FragenLbx->itemActivated(w.FragenLbx->currentItem());
    EXPECT_EQ(w.MM2SpinEd->value(), 2);
    EXPECT_FALSE(w.FragenLbx->isVisibleTo(&w));
    // The same question twice cannot be weighted: no grid, nothing to enter.
    w.MM2SpinEd->setValue(1);
    EXPECT_EQ(w.Modell->rowCount(), 0);
    EXPECT_TRUE(w.GitterHinweis->isVisibleTo(&w));
    EXPECT_FALSE(w.GewichtungPruefen());
    w.MM2SpinEd->setValue(0);
    EXPECT_EQ(w.Modell->rowCount(), 6); // four items, heading and sums
    EXPECT_EQ(w.Modell->columnCount(), 2);
}

TEST_F(WichtWizardTest, TabGehtDurchDieZellen) {
    TWichtWizard& w = zielSeite();
    w.WichtGrid->setCurrentIndex(w.Modell->index(1, 3));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(w.WichtGrid, &tab);
    EXPECT_EQ(w.WichtGrid->currentIndex(), w.Modell->index(2, 1));
    w.WichtGrid->setCurrentIndex(w.Modell->index(4, 3));
    QApplication::sendEvent(w.WichtGrid, &tab);
    EXPECT_EQ(w.WichtGrid->currentIndex(), w.Modell->index(1, 1));
    QKeyEvent zurueck(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(w.WichtGrid, &zurueck);
    EXPECT_EQ(w.WichtGrid->currentIndex(), w.Modell->index(4, 3));
}

TEST_F(WichtWizardTest, AusgeschoepfteZiehungenLoeschenNichts) {
    TWichtWizard& w = zielSeite();
    const int vorherAnzahl = tf.GetAntwortAnzahl();
    // More records to remove from a cell than it holds: the draws run out.
    QList<QList<qint64>> weg(4, QList<qint64>(3, 0));
    weg[0][0] = w.Wichtung.Anzahl[0][0] + 5;
    TZaehlForm zaehl(&tf);
    EXPECT_EQ(w.Wichtung.Ausfuehren(tf, zaehl, weg), 2);
    EXPECT_EQ(tf.GetAntwortAnzahl(), vorherAnzahl);
    EXPECT_EQ(tf.AntwortenDB().scalar(QStringLiteral("SELECT COUNT(*) FROM answers WHERE MX <> 0")).toInt(), 0);
    EXPECT_FALSE(tf.wichtAbbruch);
}

TEST_F(WichtWizardTest, DieZaehlungNachDemLaufGleichtEinerNeuen) {
    TWichtWizard& w = zielSeite();
    // A third of each cell drawn from the keys of the count; the count after the run is taken from
    // the draws, without reading the answers again: it must equal a count of the file.
    QList<QList<qint64>> weg = w.Wichtung.Anzahl;
    for (auto& z : weg)
        for (qint64& n : z)
            n /= 3;
    TZaehlForm zaehl(&tf);
    ASSERT_EQ(w.Wichtung.Ausfuehren(tf, zaehl, weg), 0) << tf.LastError().toStdString();
    TWichtung neu = w.Wichtung;
    ASSERT_TRUE(neu.Zaehlen(tf, zaehl));
    EXPECT_EQ(w.Wichtung.N, neu.N);
    EXPECT_EQ(w.Wichtung.Anzahl, neu.Anzahl);
    EXPECT_EQ(w.Wichtung.Ist, neu.Ist);
    for (size_t r = 0; r < neu.Schluessel.size(); ++r)
        for (size_t c = 0; c < neu.Schluessel[r].size(); ++c) {
            auto nachLauf = w.Wichtung.Schluessel[r][c];
            std::sort(nachLauf.begin(), nachLauf.end());
            EXPECT_EQ(nachLauf, neu.Schluessel[r][c]) << r << "," << c;
        }
    EXPECT_EQ(tf.GetAntwortAnzahl(), neu.N); // the records without A or B went too
}
