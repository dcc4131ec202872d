// List entry in a new survey: the data set number of its first record and the question before a
// changed record is stored. The first record gets 1 unless the survey's counter (the last number
// given, raised for instance by printing numbered sheets) says otherwise; a changed record is
// stored through "+" only after "Datensicherung" was answered with Ja.
#include "common/controls/spcledit.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/hub/antwortformneu.h"
#include "main/hub/datachangeddlg.h"
#include "platform/ui/modalresponder.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

class EntryNummern : public TempDirTest {
protected:
    void SetUp() override {
        Settings().userrights = 15;
        Settings().userwindow = 1;
        TableForm = &tf;
        TestFrage a{QLatin1Char('a'), 3, QStringLiteral("rot\r\ngrün\r\nblau\r\n")};
        TestFrage m{QLatin1Char('m'), 1, QStringLiteral("Euro\r\n")};
        m.maxWert = 100;
        b.create(path("neu.qdf"), {a, m});
        b.createAnswers();
    }
    void TearDown() override {
        form.reset();
        TableForm = nullptr;
    }
    QString sq(const char* sql) const { return sqlite(path("neu.qda"), QString::fromUtf8(sql)); }

    TestPrompt prompt{true};
    TTableForm tf;
    SurveyBuilder b{tf};
    std::unique_ptr<TAntwortFormNeu> form;
};

TEST_F(EntryNummern, TheFirstRecordOfANewSurveyIsNumberOne) {
    struct Fall {
        const char* name;
        int zaehler;                     // the survey's last number given before list entry opens
        bool ja;                         // the answer to "Datensicherung"
        std::function<void(TAntwortFormNeu&)> weiter; // how the first record is left
        const char* gespeichert;         // data set numbers stored
        int gefragt;                     // how often "Datensicherung" came
        const char* danach;              // the number the next record shows
    };
    const QList<Fall> faelle = {
        {"Speichern", 0, true, [](TAntwortFormNeu& f) { f.SaveBtn->click(); }, "1.0", 0, "1"},
        {"+ then Ja", 0, true, [](TAntwortFormNeu& f) { f.AddBtn->click(); }, "1.0", 1, "2"},
        {"+ then Nein", 0, false, [](TAntwortFormNeu& f) { f.AddBtn->click(); }, "", 1, "1"},
        {"a counter of printed sheets", 5, true, [](TAntwortFormNeu& f) { f.AddBtn->click(); }, "6.0", 1, "7"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        tf.AntwortenDB().exec(QStringLiteral("DELETE FROM answers"));
        tf.SetLastBogenNr(fall.zaehler);
        int gefragt = 0;
        ScopedModalResponder antwort([&](QDialog* d) {
            if (qobject_cast<TDataChangedDlg*>(d)) {
                ++gefragt;
                QTest::keyClick(d, fall.ja ? Qt::Key_J : Qt::Key_N);
                return kDialogResult;
            }
            return 2;
        });
        form = std::make_unique<TAntwortFormNeu>();
        form->show();
        EXPECT_TRUE(form->NeuModus());
        EXPECT_EQ(form->MaskEdit1->text().toStdString(), std::to_string(fall.zaehler + 1));
        form->FrageWaehlen(1);
        QTest::keyClicks(form->AntEdit, QStringLiteral("b"));
        fall.weiter(*form);
        EXPECT_EQ(gefragt, fall.gefragt);
        EXPECT_EQ(sq("SELECT group_concat(DatasetNr) FROM answers").toStdString(), fall.gespeichert);
        if (QLatin1String(fall.name) != QLatin1String("Speichern")) {
            EXPECT_TRUE(form->NeuModus());
            EXPECT_EQ(form->MaskEdit1->text().toStdString(), fall.danach);
        }
        form.reset();
    }
}

} // namespace
