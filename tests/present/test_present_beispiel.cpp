// The presentation programs on the example survey as a user has it: evaluations saved in the
// evaluation window, then the list opened by the team presenter.
#include "orvteamfixture.h"

class BeispielTeamTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        Settings().UserIniPath = path("benutzer.ini");
        qdf = BeispielumfrageKopieren(QStringLiteral(ORV_EXAMPLES), path());
        ASSERT_FALSE(qdf.isEmpty());
    }
    void TearDown() override {
        if (team) {
            prompt.answer = mrNo;
            team->close();
            team.reset();
        }
        AuswertTest::TearDown();
    }
    // Saves an evaluation per question number in the evaluation window, as a user does, and closes
    // the survey with its lists back in it.
    void auswertungenSpeichern(const QList<int>& fragen) {
        ASSERT_TRUE(tf.BefragungOeffnen(qdf));
        TAuswertform& f = fenster(4);
        f.BarBtn->click();
        QStringList zeilen;
        for (int frage : fragen) {
            f.MM1SpinEd->setValue(frage);
            f.BarBtn->click();
            zeilen << f.AuswertungZuText(QStringLiteral("Frage %1").arg(frage));
        }
        f.AuswertListe = zeilen;
        ASSERT_TRUE(f.AuswertListeSpeichern(f.GetAuswertListeName()));
        f.SetSteuermodus(true);
        w.reset();
        tf.ImportEvaLists(true);
        tf.BefragungSchliessen();
    }
    std::unique_ptr<TForm1> team;
};

TEST_F(BeispielTeamTest, TheExamplesListOpensAndCanBeSent) {
    auswertungenSpeichern({1, 11, 13});
    // The team presenter is a program of its own: its survey module starts empty.
    TTableForm eigenes;
    TZaehlForm zaehlen(&eigenes);
    TableForm = &eigenes;
    ZaehlForm = &zaehlen;
    team = std::make_unique<TForm1>();
    team->EmpfangsPort = 0;
    team->show();
    ereignisse();
    EXPECT_TRUE(team->BefragungOeffnen(qdf)) << prompt.asked.join(" | ").toStdString();
    EXPECT_EQ(Eintraege(team->AuswertungenLbx), QStringList({"Frage 1", "Frage 11", "Frage 13"}));
    EXPECT_TRUE(team->SpeichernBtn->isEnabled());
    EXPECT_TRUE(team->StatusLbl->text().startsWith("Auswertungen auswählen"));

    // Another computer with the same survey sends an evaluation: it is taken.
    ASSERT_TRUE(team->EmpfaengerModus());
    const QString zeile = team->Liste.ZeileOhneHerkunft(1).replace(0, 8, QStringLiteral("Frage XI"));
    TTeamSender sender;
    QString ergebnis;
    bool fertig = false;
    QObject::connect(&sender, &TTeamSender::Fertig, [&](bool, const QString& e) {
        ergebnis = e;
        fertig = true;
    });
    sender.Senden("127.0.0.1", team->Server->Port(),
                  {QFileInfo(qdf).fileName(), "pc07", "10.0.0.7", eigenes.MacheTypString(false),
                   eigenes.GetItemcounterString(), {"10.0.0.7;" + zeile}});
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig && uhr.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(ergebnis, "Übertragung war erfolgreich");
    EXPECT_EQ(Eintraege(team->AuswertungenLbx).last(), "pc07|Frage XI");
    prompt.answer = mrNo;
    team->close();
    team.reset();
    TableForm = &tf;
    ZaehlForm = zaehl.get();
}
