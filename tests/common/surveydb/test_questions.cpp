// The question list and the strings that describe a questionnaire: structure signature, type
// strings, item texts, neighbour marks, pre-assigned questions, answer field conversions.
#include "common/surveydb/surveygenerator.h"
#include "platform/sql/sqlquery.h"
#include "surveydbtest.h"

TEST_F(SurveyTest, StructureAndTypeStringsOfAMixedSurvey) {
    TTableForm tf;
    makeSurvey(tf, QStringLiteral("mix.qdf"),
               {{QLatin1Char('a'), 3, QStringLiteral("x\r\ny\r\nz")},
                {QLatin1Char('w'), 5, QStringLiteral("1\r\n2\r\n3\r\n4\r\n5")},
                {QLatin1Char('s'), 7},
                {QLatin1Char('m'), 0}});
    ASSERT_TRUE(tf.FragenEinlesen(false));
    // Type letter and item count of each question in turn, with no separator between the
    // questions.
    EXPECT_EQ(tf.GetStrukturString(), QStringLiteral("a3w5s7m0"));
    EXPECT_EQ(tf.TypenString(), QStringLiteral("awsm"));
    EXPECT_EQ(tf.GetItemcounterString(), QStringLiteral("3;5;7;0"));
    EXPECT_EQ(tf.MacheTypString(false), QStringLiteral("awsm"));
    // Each question is one character whose code is its item count, with a blank at the end. The
    // fourth is a real null character, so the string must be compared with its length and not as a
    // C string.
    EXPECT_EQ(tf.GetMaxWerteString(), QString(QChar(3)) + QChar(5) + QChar(7) + QChar(0) + QLatin1Char(' '));
    // 300 doesn't fit into eight bits, so this fails if a count is cut down to a byte on the way.
    ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Itemcount = 300 WHERE Nr = 1")));
    EXPECT_EQ(tf.GetMaxWerteString().at(0), QChar(300));
    // Put back because the structure string is read from the file again below and expects a3.
    ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Itemcount = 3 WHERE Nr = 1")));
    EXPECT_EQ(tf.GetMinSkalenString(), QStringLiteral("1;1;1;1"));
    EXPECT_EQ(tf.HoleStrukturString(path(QStringLiteral("mix.qdf"))), QStringLiteral("a3w5s7m0"));
    EXPECT_TRUE(tf.HoleStrukturString(path(QStringLiteral("gibtsnicht.qdf"))).isEmpty());

    TTableForm ext;
    makeSurvey(ext, QStringLiteral("ext.qdf"),
               {{QLatin1Char('a'), 2, QStringLiteral("x\r\ny"), true}, {QLatin1Char('f'), 1}, {QLatin1Char('m'), 0},
                {QLatin1Char('A'), 40}});
    // Read by question this is az, f1, mn and A: a question may add a second character to its type
    // letter. The shorter string below has exactly one letter per question, with z standing in for
    // the a that has the extra flag.
    EXPECT_EQ(ext.GetExtTypenString(), QStringLiteral("azf1mnA"));
    EXPECT_EQ(ext.MacheZusatzTypString(), QStringLiteral("zfmA"));
}

TEST_F(SurveyTest, ComputedVariablesCountOnlyWithVariables) {
    TTableForm tf;
    makeSurvey(tf, QStringLiteral("var.qdf"),
               {{QLatin1Char('a'), 2, QStringLiteral("x\r\ny")}, {QLatin1Char('s'), 5}, {QLatin1Char('m'), 0}});
    // A computed variable needs both this mark on the question and the count in info.
    // UpdateFrageanzahl then takes the new counts over into the object.
    ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Variable = 1 WHERE Nr = 3")));
    ASSERT_TRUE(tf.SetInfoInt(QStringLiteral("variablescount"), 1));
    tf.UpdateFrageanzahl(true);
    EXPECT_EQ(tf.FrageAnzahl(), 2);
    EXPECT_EQ(tf.MerkmalAnzahl(), 3);
    // The argument decides whether computed variables are included, here the m at the end.
    EXPECT_EQ(tf.MacheTypString(false), QStringLiteral("as"));
    EXPECT_EQ(tf.MacheTypString(true), QStringLiteral("asm"));
    // GotoFrage never lands on a computed variable.
    EXPECT_EQ(tf.GotoFrage(9), 2);
    EXPECT_EQ(tf.TableF.value(QStringLiteral("Nr")).toInt(), 2);
    EXPECT_EQ(tf.GotoMerkmal(9), 3);
}

TEST_F(SurveyTest, QuestionRecordsAreFilledFromTheTable) {
    TTableForm tf;
    // Descending turns the item texts around, so schlecht comes first. With a lowest point of 0,
    // three items cover 0 to 2.
    TestFrage skala{QLatin1Char('s'), 3, QStringLiteral("gut\r\nmittel\r\nschlecht")};
    skala.descending = true;
    skala.minskala = 0;
    // Only one short item text for three items. The list is filled up with empty entries so that
    // it can be indexed like the items.
    TestFrage kurz{QLatin1Char('a'), 3, QStringLiteral("eins\r\nzwei\r\ndrei"), false, 1, false, QStringLiteral("e")};
    kurz.frage = QStringLiteral("Zeile eins\r\nZeile zwei");
    kurz.kurztext = QString();
    // The unit is stored as an item text; the line breaks after it must not become part of the
    // unit.
    TestFrage mass{QLatin1Char('m'), 0, QStringLiteral("Euro\r\n\r\n")};
    mass.status = 3;
    mass.kurztext = QStringLiteral("Betrag");
    TestFrage status1{QLatin1Char('f'), 1};
    status1.status = 1;
    makeSurvey(tf, QStringLiteral("felder.qdf"), {skala, kurz, mass, status1});
    ASSERT_TRUE(tf.FragenEinlesen(true));
    const TFragenliste& l = tf.Fragenliste();
    // Entry 0 is a placeholder with number 0, so four questions give five entries and l[n] is
    // question n.
    ASSERT_EQ(l.count(), 5);
    EXPECT_EQ(l[0]->Nummer, 0);
    EXPECT_EQ(l[1]->itemText, QStringList({QStringLiteral("schlecht"), QStringLiteral("mittel"), QStringLiteral("gut")}));
    EXPECT_EQ(l[1]->min, 0);
    EXPECT_EQ(l[1]->max, 2);
    EXPECT_EQ(l[1]->MinSkala, 0);
    EXPECT_EQ(l[2]->FrageText, QStringLiteral("Zeile eins")); // empty short text: first line of the question
    EXPECT_EQ(l[2]->itemText, QStringList({QStringLiteral("e"), QString(), QString()}));
    EXPECT_EQ(l[2]->itemKurzText.size(), 3);
    EXPECT_EQ(l[2]->itemlangtexte.size(), 3);
    EXPECT_EQ(l[3]->FrageText, QStringLiteral("Betrag"));
    EXPECT_EQ(l[3]->Masseinheit, QStringLiteral("Euro"));
    EXPECT_EQ(l[2]->FilterTyp, QLatin1Char(' '));
    // Question 3 is the one with status 3. Question 4 has status 1 and doesn't get into this list.
    EXPECT_EQ(tf.Vorbelegungsnummern, QStringLiteral("3"));
    EXPECT_EQ(tf.ZwangListe, QStringLiteral("-;-;-;-;"));
    EXPECT_EQ(l[1]->RefNrQ, l[1]->FrageRef);
    EXPECT_GT(l[4]->RefNrQ, 0);
}

TEST_F(SurveyTest, NeighboursWithTheSameItemsAreNotDifferent) {
    const QString same = QStringLiteral("a\r\nb\r\nc\r\nd\r\ne");
    TTableForm tf;
    makeSurvey(tf, QStringLiteral("nachbarn.qdf"),
               {{QLatin1Char('a'), 5, same}, {QLatin1Char('a'), 5, same}, {QLatin1Char('a'), 5, QStringLiteral("v\r\nw\r\nx\r\ny\r\nz")},
                {QLatin1Char('s'), 5, QStringLiteral("v\r\nw\r\nx\r\ny\r\nz")}});
    ASSERT_TRUE(tf.FragenEinlesen(false));
    const TFragenliste& l = tf.Fragenliste();
    // The first question has no neighbour before it and isn't marked. Question 3 differs from
    // question 2 in its texts alone, and question 4 has the items of question 3 but another type,
    // so both texts and type count.
    EXPECT_FALSE(l[1]->different);
    EXPECT_FALSE(l[2]->different);
    EXPECT_TRUE(l[3]->different);
    EXPECT_TRUE(l[4]->different);
}

TEST_F(SurveyTest, AnswerFieldNamesAndQuestionNumbers) {
    TTableForm tf;
    makeSurvey(tf, QStringLiteral("felder.qdf"), {{QLatin1Char('m'), 0}, {QLatin1Char('m'), 0}, {QLatin1Char('m'), 0}});
    // Question 2 removed and appended again: references and numbers part ways.
    ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Nr = 4 WHERE Nr = 2; UPDATE questions SET Nr = 2 WHERE Nr = 3;"
                                                  "UPDATE questions SET Nr = 3 WHERE Nr = 4")));
    tf.MakeAntFeldListe();
    // The fields follow the question numbers, and MX takes index 0, so the index of a field is its
    // question number.
    EXPECT_EQ(tf.AntFelder(), QStringList({QStringLiteral("MX"), QStringLiteral("R1"), QStringLiteral("R3"), QStringLiteral("R2")}));
    EXPECT_EQ(tf.GetFrageNrFromRef(QStringLiteral("R3")), 2);
    EXPECT_EQ(tf.GetFrageNrFromRef(QStringLiteral("Q3")), -1);
    EXPECT_EQ(tf.GetFrageNrFromRef(QStringLiteral("R999")), -1);
    EXPECT_EQ(tf.FrageNrList2RefNrList(QStringLiteral("3;1")), QStringLiteral("R2;R1"));
    // An unknown reference such as R7 is dropped, while MX becomes 0. The result can therefore be
    // shorter than the input.
    EXPECT_EQ(tf.RefNrList2FrageNrList(QStringLiteral("R2;R7;MX")), QStringLiteral("3;0"));
    EXPECT_EQ(tf.GetFrageRefNr(2), 3);
}

TEST_F(SurveyTest, InfoFieldsGroupsAndDropdowns) {
    TTableForm tf;
    TestFrage liste{QLatin1Char('F'), 0};
    makeSurvey(tf, QStringLiteral("info.qdf"), {{QLatin1Char('a'), 2, QStringLiteral("x\r\ny")}, liste});
    ASSERT_TRUE(tf.SetInfo(QStringLiteral("copyright"), QStringLiteral("Anna\r\nanna@example.org")));
    // A text of several lines comes back with a line break at its end, a single line such as the
    // headerline below doesn't.
    EXPECT_EQ(tf.GetInfo(QStringLiteral("copyright")), QStringLiteral("Anna\r\nanna@example.org\r\n"));
    // The apostrophe would end an SQL string early if the value were put into the statement
    // unescaped.
    ASSERT_TRUE(tf.SetInfo(QStringLiteral("headerline"), QStringLiteral("Kopf's Zeile")));
    EXPECT_EQ(tf.GetInfo(QStringLiteral("headerline")), QStringLiteral("Kopf's Zeile"));
    EXPECT_TRUE(tf.GetInfo(QStringLiteral("footerline")).isEmpty());

    EXPECT_FALSE(tf.GetGruppierungsFeld());
    tf.GotoFrage(1);
    // Three parts separated by |: the group texts, the choices and the state. This is the form of
    // an ungrouped question, with state 0.
    EXPECT_EQ(tf.GetGruppenBeschreibung(), QStringLiteral("||0"));
    tf.GruppenTextSpeichern(1, QStringLiteral("A\r\nB|x\r\ny|0"));
    // Changes just the state behind the last |. With 1 there, FragenEinlesen reports the question
    // as grouped.
    tf.GruppenStateChange(1, QLatin1Char('a'), QStringLiteral("1"));
    EXPECT_EQ(tf.GruppenTextLesen(1), QStringLiteral("A\r\nB|x\r\ny|1"));
    ASSERT_TRUE(tf.FragenEinlesen(false));
    EXPECT_TRUE(tf.Fragenliste()[1]->gruppiert);
    EXPECT_EQ(tf.Fragenliste()[1]->GruppenText, QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    // Texts and choices of unequal length are read as the pairs they have in common.
    tf.GruppenTextSpeichern(1, QStringLiteral("A\r\nB\r\nC|x\r\ny|1"));
    EXPECT_EQ(tf.GruppenTextLesen(1), QStringLiteral("A\r\nB|x\r\ny|1"));
    // The pairs end at the first empty text: A goes with x, the second text is empty, and C is
    // dropped although a choice is left for it.
    EXPECT_EQ(TTableForm::GruppenPaare(QStringLiteral("A\r\n\r\nC|x\r\ny\r\nz\r\nw|0")), QStringLiteral("A|x|0"));
    ASSERT_TRUE(tf.FragenEinlesen(false));
    EXPECT_EQ(tf.Fragenliste()[1]->GruppenText, QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(tf.Fragenliste()[1]->GruppenWahl, QStringList({QStringLiteral("x"), QStringLiteral("y")}));

    ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Dropdowntext = ? WHERE Nr = 2"),
                                   {QStringLiteral("rot;Kopf\r\nblau;Blau\r\nrot;Rot\r\n")}));
    EXPECT_EQ(tf.GetDropdownListenPos(QStringLiteral("rot"), QStringLiteral("2")), 2);
    EXPECT_EQ(tf.GetDropdownListenPos(QStringLiteral("grün"), QStringLiteral("2")), 0);
    EXPECT_EQ(tf.GetDropdownWert(1), QStringLiteral("Blau"));
    EXPECT_EQ(tf.GetAntwortItems(2), QStringLiteral("Blau\r\nRot"));

    // F and x are filtered out, and the remaining letters keep their order.
    tf.SetKoppelTypen(QStringLiteral("aFwsx"));
    EXPECT_EQ(tf.KoppelTypen(), QStringLiteral("aws"));
}

TEST_F(SurveyTest, GeneratedSurveyOpensWithItsAnswers) {
    TSurveyGenerator gen;
    // The generator repeats the types a, w, s, m, f, so 12 questions make two full rounds and then
    // a and w, as the type string below shows.
    gen.fragen = 12;
    gen.antworten = 50;
    QString err;
    ASSERT_TRUE(gen.Generate(path(QStringLiteral("gen.qdf")), &err)) << err.toStdString();
    TTableForm tf;
    EXPECT_TRUE(tf.BefragungOeffnen(path(QStringLiteral("gen.qdf"))));
    // Opening must get by without asking the user anything, so the generated questionnaire and
    // answers have to fit together as written.
    EXPECT_TRUE(prompt.asked.isEmpty());
    EXPECT_EQ(tf.GetAntwortAnzahl(), 50);
    EXPECT_EQ(tf.GetLastBogenNr(), 50);
    EXPECT_EQ(tf.TypenString(), QStringLiteral("awsmfawsmfaw"));
    EXPECT_EQ(tf.FragebogenValid(), 0);
    EXPECT_EQ(tf.holeDatenquellen(), 8);
    EXPECT_GT(tf.AntwortenDB().recordCount(QStringLiteral("openanswers")), 0);
}
