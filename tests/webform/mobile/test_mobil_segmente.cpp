// The mobile designer's "Segmente": the segment dialog opens with the survey's questions, their
// types and coupled blocks; a segment cannot begin inside a block; the confirmed segment list is
// kept in the survey's settings file and offered again; "Abbrechen" changes nothing. A question
// text with a bar stays one row.
#include "tests/support/browserumgebung.h"
#include "common/layoutdialogs/usegmentdlg.h"
#include "common/settings/inifile.h"
#include "platform/ui/modalresponder.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "webform/mobile/ovcrhtml.h"
#include "webformfixture.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MobilSegmente : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        qdf = path(QStringLiteral("segmente.qdf"));
        TTableForm tf;
        SurveyBuilder sb(tf);
        QList<TestFrage> fragen;
        for (const auto& [typ, text] : QList<QPair<QChar, QString>>{{u'a', QStringLiteral("Geschlecht")},
                                                                     {u's', QStringLiteral("Lehre | Praxis")},
                                                                     {u's', QStringLiteral("Betreuung")},
                                                                     {u's', QStringLiteral("Räume")},
                                                                     {u'f', QStringLiteral("Anmerkungen")}}) {
            TestFrage f;
            f.typ = typ;
            f.items = typ == u'f' ? 0 : 3;
            f.itemsText = typ == u'f' ? QString() : QStringLiteral("eins\r\nzwei\r\ndrei\r\n");
            f.frage = text;
            fragen << f;
        }
        sb.create(qdf, fragen);
        // Questions 2 to 4 are one coupled block.
        tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Gruppe = 2 WHERE Nr BETWEEN 2 AND 4"));
        tf.BefragungSchliessen();
    }
    // Clicks the "Abschnitte" cell of question `nr` as a user does.
    static void klick(TSegmentDlg* d, int nr) {
        QTableWidget* g = d->Grid;
        const QRect r = g->visualRect(g->model()->index(nr - 1, TSegmentDlg::colAbschnitte));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    QString qdf;
};

} // namespace

TEST_F(MobilSegmente, TheDialogDividesTheQuestionsAndTheListIsKept) {
    TOVCRhtml w(TestProgrammOrdner());
    w.Formular()->TempOrdner = path(QStringLiteral("tmp"));
    ASSERT_TRUE(w.BefragungOeffnen(qdf)) << w.LetzterFehler().toStdString();
    w.show();
    w.TabSetX2->setCurrentIndex(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.SegmentBtn->isVisible(); }, 5000));

    int gesehen = 0;
    {
        ScopedModalResponder antwort([&](QDialog* d) {
            auto* s = qobject_cast<TSegmentDlg*>(d);
            EXPECT_NE(s, nullptr);
            if (!s)
                return 2;
            ++gesehen;
            EXPECT_EQ(s->windowTitle(), QStringLiteral("Fragebogen in Abschnitte aufteilen"));
            EXPECT_EQ(s->Grid->rowCount(), 5) << "a bar in a question text is no item separator";
            EXPECT_EQ(s->Grid->item(1, TSegmentDlg::colFrage)->text(), QStringLiteral("Lehre / Praxis"));
            EXPECT_EQ(s->Grid->item(0, TSegmentDlg::colTyp)->text(), QStringLiteral("a3"));
            EXPECT_EQ(s->KoppelStr(), QStringLiteral("0|2|2|2|0"));
            EXPECT_EQ(s->SegmentStr(), QStringLiteral("1"));
            // Question 3 continues the block of question 2: no segment starts there.
            klick(s, 3);
            klick(s, 2);
            klick(s, 5);
            EXPECT_EQ(s->SegmentStr(), QStringLiteral("1;2;5"));
            s->OKBtn->click();
            return kDialogResult;
        });
        w.SegmentBtn->click();
    }
    EXPECT_EQ(gesehen, 1);
    EXPECT_EQ(w.Formular()->Optionen.Segmente, QStringLiteral("1;2;5"));
    TIniFile cfg(path(QStringLiteral("segmente.cfg")));
    ASSERT_TRUE(cfg.reload());
    EXPECT_EQ(cfg.readString(QStringLiteral("WebForm"), QStringLiteral("segments")), QStringLiteral("1;2;5"));

    // Opened again the dialog shows the list; cancelled, the list stays.
    {
        ScopedModalResponder antwort([&](QDialog* d) {
            auto* s = qobject_cast<TSegmentDlg*>(d);
            EXPECT_EQ(s ? s->SegmentStr() : QString(), QStringLiteral("1;2;5"));
            if (s)
                klick(s, 5);
            return 2;
        });
        EXPECT_FALSE(w.SegmenteWaehlen());
    }
    EXPECT_EQ(w.Formular()->Optionen.Segmente, QStringLiteral("1;2;5"));
    w.close();

    // Another session of the designer reads the list back from the settings file.
    TOVCRhtml w2(TestProgrammOrdner());
    w2.Formular()->TempOrdner = path(QStringLiteral("tmp"));
    ASSERT_TRUE(w2.BefragungOeffnen(qdf));
    EXPECT_EQ(w2.Formular()->Optionen.Segmente, QStringLiteral("1;2;5"));
    w2.close();
}
