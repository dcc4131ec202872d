// The team presenter: opening a list, previews, receiving and merging, deleting, closing with and
// without saving, the send dialog and the team key.
#include "orvteamfixture.h"

// The list is checked at each stage of one session: opened, merged, previewed, refused a foreign
// survey, kept open by a cancelled save, and finally restored by "Nein".
TEST_F(OrvTeamTest, ReceivedEntriesMergeAndPreviewTheirOwnChart) {
    TForm1& t = oeffnen();
    EXPECT_EQ(Eintraege(t.AuswertungenLbx), QStringList({"Frage 1", "Frage 2", "Frage 3"}));
    EXPECT_TRUE(t.StatusLbl->text().startsWith("Auswertungen auswählen"));
    ASSERT_NE(t.Host.Fenster(), nullptr);
    // Taken before the merge, so that the later comparison shows whether the list file on disk has
    // changed.
    const QByteArray vorher = Hash(qal);

    ASSERT_TRUE(t.EmpfaengerModus());
    EXPECT_EQ(t.StatusLbl->text(), "Warte auf den Empfang neuer Auswertungen.");
    EXPECT_EQ(senden({"10.0.0.7;" + fremd}), "Übertragung war erfolgreich");
    // The merged entry goes to the end under the sender's name, which keeps it apart from the
    // local "Frage 1".
    EXPECT_EQ(Eintraege(t.AuswertungenLbx).last(), "pc07|Frage 1");
    EXPECT_FALSE(t.StatusLbl->property("fehler").toBool());
    EXPECT_EQ(t.StatusLbl->text(), "1 Auswertungen von pc07 erhalten und 1 hinzugefügt!");

    // The preview of the received entry is its own chart, not the local "Frage 1".
    t.Vorschau(3);
    // The received entry at index 3 must draw the same picture as the local "Frage 3" at index 2,
    // and not that of index 0, whose title it shares. A preview looked up by title would fail
    // here.
    const QImage empfangen = t.VorschauBild();
    t.Vorschau(2);
    EXPECT_EQ(t.VorschauBild(), empfangen);
    t.Vorschau(0);
    EXPECT_NE(t.VorschauBild(), empfangen);

    // Another survey's evaluations are refused in red.
    EXPECT_EQ(senden({"10.0.0.7;" + zeilen[1]}, typen + "w"), "Die Daten passen nicht!");
    // One letter appended to the type string is enough for the sender to count as another survey.
    EXPECT_TRUE(t.StatusLbl->property("fehler").toBool());
    EXPECT_TRUE(t.StatusLbl->text().contains("umfrage.qdf von pc07"));

    // Closing after the merge: a cancelled save after "Ja" keeps the window; "Nein" restores the list.
    prompt.answer = mrYes;
    {
        // The responder lives only in this block, so the second closing below runs without it.
        ScopedModalResponder abbrechen([](QDialog*) { return 2; });
        t.close();
    }
    EXPECT_TRUE(t.isVisible());
    // The merge is already in the list file although nothing was saved; "Nein" therefore has to
    // undo it, not just skip a save.
    EXPECT_NE(Hash(qal), vorher);
    prompt.answer = mrNo;
    t.close();
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(sqlite(path("umfrage.qda"), "SELECT count(*) FROM evalists WHERE fm_qal LIKE '%pc07%'"), "0");
    EXPECT_FALSE(QFile::exists(qal)); // back in the survey
}

TEST_F(OrvTeamTest, DeletingEverythingLeavesTheHeaderAndAsksOnClosing) {
    TForm1& t = oeffnen();
    for (int i = 0; i < t.AuswertungenLbx->count(); ++i)
        t.AuswertungenLbx->item(i)->setCheckState(Qt::Checked);
    // Ticking entries is what enables deleting and sending; nothing else was done since opening.
    EXPECT_TRUE(t.LoeschenBtn->isEnabled());
    EXPECT_TRUE(t.Palette->SendenBtn->isEnabled());
    t.Loeschen();
    QStringList datei;
    ASSERT_TRUE(ReadTextLines(qal, datei));
    // The one remaining line is the header, recognised by its "~"; an emptied list is still a
    // readable file.
    EXPECT_EQ(datei.size(), 1);
    EXPECT_TRUE(datei[0].contains("~"));
    prompt.answer = mrCancel;
    t.close();
    EXPECT_TRUE(t.isVisible());
    ASSERT_FALSE(prompt.asked.isEmpty());
    EXPECT_TRUE(prompt.asked.last().startsWith("Auswertungen sind noch nicht gesichert!"));
}

TEST_F(OrvTeamTest, SendDialogAddressesAndSending) {
    // Three nearest neighbours, then the address ending in 0. For 20 that is one below and two
    // above (19, 21, 22); for 1 the one below would be 0, so three above are taken (2, 3, 4).
    EXPECT_EQ(TSendeDatenDlg::Vorschlaege("10.0.0.1"), QStringList({"10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.0"}));
    EXPECT_EQ(TSendeDatenDlg::Vorschlaege("10.0.0.20"), QStringList({"10.0.0.19", "10.0.0.21", "10.0.0.22", "10.0.0.0"}));
    TForm1& t = oeffnen();
    TTeamEmpfaenger peer("pc09");
    // The peer gets the same types and counts as the opened survey, since a sender whose structure
    // differs is refused.
    peer.SetUmfrage(typen, anzahlen);
    QStringList angekommen;
    QObject ziel;
    peer.SetZusammenfuehren(&ziel, [&](const QStringList& z) {
        angekommen = z;
        return int(z.size());
    });
    // Port 0 lets the system pick a free port, so the real number can be read only after the
    // start.
    ASSERT_TRUE(peer.Starten(0));
    t.SendePort = peer.Port();
    t.AuswertungenLbx->item(1)->setCheckState(Qt::Checked);
    ScopedModalResponder antwort([&](QDialog* d) {
        auto* s = qobject_cast<TSendeDatenDlg*>(d);
        if (!s)
            return 2;
        const QStringList vorher = s->Adressen();
        // 300 exceeds the 255 an address part can hold, so the list must stay as it was.
        s->AdresseMerken("300.1.1.1");
        EXPECT_EQ(s->Adressen(), vorher);
        s->AdressBox->setEditText("127.0.0.1");
        s->Senden();
        QElapsedTimer uhr;
        uhr.start();
        // Dialog and peer run in this process, so events must be processed here for the transfer
        // to advance; 30 seconds bound the wait.
        while (s->Sender.Laeuft() && uhr.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(s->Erfolg);
        EXPECT_EQ(s->Adressen().first(), "127.0.0.1");
        return 2;
    });
    t.Senden();
    ASSERT_EQ(angekommen.size(), 1);
    // Only the ticked entry arrives, its saved line unchanged behind a prefix that ends in a
    // semicolon.
    EXPECT_TRUE(angekommen[0].endsWith(";" + zeilen[1]));
    QStringList lru;
    ASSERT_TRUE(ReadTextLines(path("ips.lru"), lru));
    EXPECT_EQ(lru.value(0), "127.0.0.1");

    // The team key is kept scrambled in the user's settings.
    ASSERT_TRUE(TeamSchluesselSchreiben("Geheim123"));
    QString ini;
    ASSERT_TRUE(ReadTextFile(Settings().UserIniPath, ini));
    EXPECT_FALSE(ini.contains("Geheim123"));
    EXPECT_EQ(TeamSchluesselLesen(), "Geheim123");
}

TEST_F(OrvTeamTest, WithATeamKeyOnlyTheRightProofMerges) {
    ASSERT_TRUE(TeamSchluesselSchreiben("Geheim123"));
    TForm1& t = oeffnen();
    t.AuswertungenLbx->item(1)->setCheckState(Qt::Checked);
    ASSERT_TRUE(t.EmpfaengerModus());
    EXPECT_EQ(senden({"10.0.0.7;" + fremd}, {}, "Geheim123"), "Übertragung war erfolgreich");
    // The merge keeps what was ticked.
    EXPECT_EQ(t.Angekreuzt(), QList<int>{1});
    EXPECT_TRUE(t.LoeschenBtn->isEnabled());
    // Hash and count are taken after the accepted merge, so they measure the two refused transfers
    // alone.
    const QByteArray vorher = Hash(qal);
    const int eintraege = t.AuswertungenLbx->count();
    // A wrong key and an empty one must get the same refusal.
    for (const QByteArray& schluessel : {QByteArray("falsch"), QByteArray()}) {
        EXPECT_EQ(senden({"10.0.0.7;" + zeilen[1]}, {}, schluessel), "Das Teamkennwort passt nicht!");
        // The status names the sender's address as written, in red.
        EXPECT_EQ(t.StatusLbl->text(), "Das Teamkennwort von 127.0.0.1 passt nicht!");
        EXPECT_TRUE(t.StatusLbl->property("fehler").toBool());
    }
    EXPECT_EQ(Hash(qal), vorher);
    EXPECT_EQ(t.AuswertungenLbx->count(), eintraege);
}

TEST_F(OrvTeamTest, OpeningAnotherSurveyAfterAMergeAsksFirst) {
    // A second survey of the same structure beside the first.
    ASSERT_TRUE(QFile::copy(qdf, path("zweite.qdf")));
    ASSERT_TRUE(QFile::copy(path("umfrage.qda"), path("zweite.qda")));
    // The list as the survey stores it before opening, to compare with after "Nein".
    const QString gespeichert = sqlite(path("umfrage.qda"), "SELECT fm_qal FROM evalists LIMIT 1");
    TForm1& t = oeffnen();
    ASSERT_TRUE(t.EmpfaengerModus());
    ASSERT_EQ(senden({"10.0.0.7;" + fremd}), "Übertragung war erfolgreich");

    // Cancelled: the merged list stays open and the receiver listens on.
    prompt.answer = mrCancel;
    EXPECT_FALSE(t.BefragungOeffnen(path("zweite.qdf")));
    EXPECT_TRUE(prompt.asked.value(0).startsWith("Auswertungen sind noch nicht gesichert!"));
    EXPECT_EQ(Eintraege(t.AuswertungenLbx).last(), "pc07|Frage 1");
    // Sending the same entry again proves two things: the receiver still answers, and the merged
    // entry is still there to be recognised as a duplicate.
    EXPECT_EQ(senden({"10.0.0.7;" + fremd}), "Keine Auswertungen übernommen, alle bereits vorhanden!");

    // "Nein": the first survey keeps its list as it was opened, the second one opens.
    prompt.answer = mrNo;
    EXPECT_TRUE(t.BefragungOeffnen(path("zweite.qdf")));
    EXPECT_EQ(sqlite(path("umfrage.qda"), "SELECT fm_qal FROM evalists LIMIT 1"), gespeichert);
    // The second survey was copied before the merge, so its list has no entry from pc07.
    EXPECT_EQ(Eintraege(t.AuswertungenLbx), QStringList({"Frage 1", "Frage 2", "Frage 3"}));
    EXPECT_TRUE(t.Palette->SenderBtn->isChecked());
}

TEST(OrvTeamAdressen, TypedAddressesJoinTheListOnlyWhenValid) {
    TSendeDatenDlg dlg("10.0.0.20", "pc20");
    const QStringList vorschlaege = {"10.0.0.19", "10.0.0.21", "10.0.0.22", "10.0.0.0"};
    ASSERT_EQ(dlg.Adressen(), vorschlaege);
    // Each entry breaks the form differently: a part above 255, three parts, five parts, letters,
    // a sign that plain number conversion would accept, and nothing at all.
    for (const QString schlecht : {"300.1.1.1", "10.0.0", "10.0.0.1.2", "a.b.c.d", "10.0.0.+1", ""}) {
        dlg.AdressBox->setEditText(schlecht);
        QTest::keyClick(dlg.AdressBox->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(dlg.Adressen(), vorschlaege) << schlecht.toStdString();
    }
    dlg.AdressBox->setEditText("10.0.0.7");
    QTest::keyClick(dlg.AdressBox->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dlg.Adressen().first(), "10.0.0.7");
    EXPECT_EQ(dlg.AdressBox->currentText(), "10.0.0.7");
    // The typed address is put in front of the four suggestions and pushes none of them out.
    EXPECT_EQ(dlg.Adressen().size(), 5);
}

// The charts come from the evaluation window, which needs two answer records: with one, the list
// opens without previews.
class OrvTeamEinSatz : public PraesentTest {};

TEST_F(OrvTeamEinSatz, OneAnswerRecordOpensTheListWithoutPreview) {
    auswertungenAnlegen({{"Frage 1", 1}, {"Frage 2", 2}}, 1);
    TForm1 t;
    t.EmpfangsPort = 0;
    t.show();
    ASSERT_TRUE(t.BefragungOeffnen(qdf));
    EXPECT_EQ(Eintraege(t.AuswertungenLbx), QStringList({"Frage 1", "Frage 2"}));
    // Without the window a preview request must leave the label with its hint text and no picture.
    EXPECT_EQ(t.Host.Fenster(), nullptr);
    t.Vorschau(1);
    EXPECT_TRUE(t.VorschauLbl->pixmap().isNull());
    EXPECT_EQ(t.VorschauLbl->text(), "Bitte links eine Auswertung wählen.");
    // Nothing was merged or deleted, so closing succeeds without a question.
    EXPECT_TRUE(t.close());
    EXPECT_TRUE(prompt.asked.isEmpty()) << prompt.asked.join("|").toStdString();
}
