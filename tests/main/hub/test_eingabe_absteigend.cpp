// A descending scale in list entry: its item list shows every value beside the text that the
// paper form and the counting give it, so an answer found by the value shown beside "sehr gut"
// (typed, chosen in the item list, searched) is counted as "sehr gut" by the basic count.
#include "common/controls/spcledit.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/hub/antwortformneu.h"
#include "main/hub/itemlistemodel.h"
#include "main/hub/suchdialog.h"
#include "platform/ui/modalresponder.h"
#include "rawlist/export/grundauswertung.h"
#include "rawlist/export/grundzaehlung.h"
#include "rawlist/urlistdaten.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// The builder's "absteigend" keeps the items as shown: highest value first.
const QString kAbsteigend = QStringLiteral("sehr gut\r\ngut\r\nmittel\r\nschlecht\r\nsehr schlecht\r\n");

class EntryAbsteigend : public TempDirTest {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Settings().userrights = 15;
        Settings().userwindow = 1;
        TableForm = &tf;
        TestFrage eins{QLatin1Char('s'), 5, kAbsteigend};
        eins.descending = true;
        TestFrage symmetrisch = eins;
        symmetrisch.minskala = -2;
        // A question after them: Enter on the last one would move on to the next record.
        const TestFrage danach{QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein\r\n")};
        b.create(path("d.qdf"), {eins, symmetrisch, danach});
        b.createAnswers();
        // One record for every stored value of both scales, for the search.
        for (int v = 1; v <= 5; ++v)
            b.addRecord({v, v, 1});
    }
    void TearDown() override {
        form.reset();
        TableForm = nullptr;
        QLocale::setDefault(QLocale::c());
    }

    QString sq(const QString& sql) const { return sqlite(path("d.qda"), sql); }

    // The row of the item list shown that holds `text`, -1 when none does.
    int itemZeile(const QString& text) const {
        const TItemListeModel& m = *form->ItemModel;
        for (int i = 0; i < m.Zeilen(); ++i)
            if (m.data(m.index(i, 1)).toString() == text)
                return i;
        return -1;
    }

    // The basic count of question `nr` over the record `ref` alone: its line of "sehr gut".
    QString gezaehlt(int nr, qint64 ref) {
        tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET MX = CASE WHEN RefNrA = ? THEN 0 ELSE 1 END"), {ref});
        TUrlistAnzeige anz;
        TUrlistDaten daten(&tf);
        if (!daten.Fuellen(anz))
            return QStringLiteral("no raw list");
        QList<TUrlistSpalte> spalten;
        for (const TUrlistSpalte& s : daten.Spalten())
            if (s.FrageNr == nr)
                spalten << s;
        QList<TFrageZaehlung> z;
        TGrundauswertungOptionen opt;
        opt.zaehlen.layout = TZaehlLayout::CSV;
        QList<TBerichtTeil> teile;
        if (!GrundauszaehlungRechnen(tf, spalten, z) ||
            !GrundauswertungAufbauen(tf, spalten, z, {}, opt, teile) || teile.isEmpty())
            return QStringLiteral("no count");
        for (const QString& zeile : BerichtText(teile.first()).split(QStringLiteral("\r\n")))
            if (zeile.startsWith(QLatin1String(";sehr gut;")))
                return zeile;
        return QStringLiteral("no line");
    }

    TestPrompt prompt{true};
    TTableForm tf;
    SurveyBuilder b{tf};
    std::unique_ptr<TAntwortFormNeu> form;
};

} // namespace

TEST_F(EntryAbsteigend, TheValueShownBesideAnItemIsCountedAsThatItem) {
    ScopedModalResponder responder([](QDialog*) { return 2; });
    form = std::make_unique<TAntwortFormNeu>();
    form->show();
    TAntwortFormNeu& f = *form;
    // Each way enters the answer of question `nr` by the value shown in item list row `zeile` and
    // gives the record that holds it.
    struct Fall {
        const char* name;
        std::function<qint64(int nr, int zeile)> eingeben;
    };
    auto neuerSatz = [&](const std::function<void(int zeile)>& antwort, int nr, int zeile) -> qint64 {
        f.AddBtn->click();
        f.FrageWaehlen(nr);
        antwort(zeile);
        QTest::keyClick(f.AntEdit, Qt::Key_Return);
        f.SaveBtn->click();
        return sq(QStringLiteral("SELECT max(RefNrA) FROM answers")).toLongLong();
    };
    const QList<Fall> faelle = {
        {"typed", [&](int nr, int zeile) {
             return neuerSatz([&](int z) { QTest::keyClicks(f.AntEdit, f.ItemModel->Code(z)); }, nr, zeile);
         }},
        {"chosen in the item list", [&](int nr, int zeile) {
             return neuerSatz([&](int z) { f.ItemGeklickt(z); }, nr, zeile);
         }},
        {"searched", [&](int, int zeile) {
             f.Navigieren(TAntwortFormNeu::Navigation::Erster);
             f.SuchenBtn->click();
             f.FindDialog1->SuchEdit->setText(f.ItemModel->Code(zeile));
             f.FindDialog1->WeiterBtn->click();
             f.FindDialog1->close();
             return sq(QStringLiteral("SELECT RefNrA FROM answers ORDER BY RefNrA LIMIT 1 OFFSET %1")
                           .arg(f.SatzPosition() - 1))
                 .toLongLong();
         }},
    };
    for (const Fall& fall : faelle)
        for (int nr : {1, 2}) {
            SCOPED_TRACE(std::string(fall.name) + ", question " + std::to_string(nr));
            f.FrageWaehlen(nr);
            const int zeile = itemZeile(QStringLiteral("sehr gut"));
            ASSERT_GE(zeile, 0);
            const qint64 ref = fall.eingeben(nr, zeile);
            ASSERT_GT(ref, 0);
            EXPECT_EQ(gezaehlt(nr, ref).toStdString(), ";sehr gut;1;100,00%");
        }
}
