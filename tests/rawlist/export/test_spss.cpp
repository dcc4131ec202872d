// The statistics syntax run by PSPP with its data file: every combination of split and unsplit
// multiple choice, heading, data set number and time, free texts, delimiters and names that the
// statistics package would refuse as written (apostrophes, duplicates, reserved words, a leading
// digit) reads without an error or warning; its frequencies and means equal the basic count of the
// same records with a filter active.
#include "tests/rawlist/export/spsstest.h"

// The survey is built once and exported anew for each variant; PSPP's own listing of the data is
// then compared with an expected heading assembled from the same switches. Needs the pspp program
// and is skipped without it.
TEST_F(SpssTest, PsppReadsEveryVariantWithoutComplaint) {
    if (!toolAvailable(QStringLiteral("pspp")))
        GTEST_SKIP() << "pspp missing";
    umfrageMitAllem();
    // The initialisers are positional: name, split, heading, number, time, free texts, qualifier,
    // delimiter, open questions left out. Fields not given keep the defaults of SpssFall, so the
    // first entry relies on split being on by default.
    const SpssFall faelle[] = {
        {"split, no heading"},
        {"unsplit, heading, number and time", false, true, true, true},
        {"number alone, quoted, tab", true, true, true, false, true, QStringLiteral("\""), QLatin1Char('\t')},
        {"time alone, apostrophe, pipe", false, false, false, true, true, QStringLiteral("'"), QLatin1Char('|')},
        {"free texts left out", true, true, false, false, true, QStringLiteral("\""), QLatin1Char(';'), true},
        {"without free texts", false, false, false, false, false},
    };
    for (const SpssFall& f : faelle) {
        SCOPED_TRACE(f.name);
        TUrlistModell m;
        const QString sps = exportieren(f, false, m);
        // TVARS=NAMES makes PSPP head its columns with variable names instead of labels, which the
        // comparison of names below depends on.
        const QMap<QString, QList<QStringList>> t =
            tabellen(pspp(sps, QStringLiteral("\nSET TVARS=NAMES.\nDISPLAY VARIABLES.\nLIST.\n")));
        // One case per record, the variables in file order.
        const QList<QStringList> liste = t.value(QStringLiteral("Data List"));
        // An assertion rather than an expectation, because rows 1 and 2 are indexed below and a
        // shorter list would be read past its end.
        ASSERT_EQ(liste.size(), 7) << "heading and six records";
        QStringList erwartet;
        if (f.nr)
            erwartet << QStringLiteral("Dataset");
        if (f.zeit)
            erwartet << QStringLiteral("Time");
        erwartet << QStringLiteral("Zufriedenheit");
        // Split, each of the four items becomes a 0/1 style variable of its own; unsplit, the
        // whole answer is one number in a single column.
        if (f.separate)
            erwartet << QStringLiteral("Hobbys_01") << QStringLiteral("Hobbys_02") << QStringLiteral("Hobbys_03")
                     << QStringLiteral("Hobbys_04");
        else
            erwartet << QStringLiteral("Hobbys");
        erwartet << QStringLiteral("AlterInJahren") << QStringLiteral("Gewichtkg");
        if (f.frei && !f.ohneOffene)
            erwartet << QStringLiteral("Kommentar");
        // A second question with the same name gets a digit appended, since variable names have to
        // be unique.
        erwartet << QStringLiteral("Zufriedenheit1");
        if (f.frei && !f.ohneOffene)
            erwartet << QStringLiteral("Zufriedenheit_02_text");
        erwartet << QStringLiteral("ALL_");
        // This column depends on the free text switch alone: it stays when open questions are left
        // out (fifth variant) and goes only when free texts are off (sixth).
        if (f.frei)
            erwartet << QStringLiteral("F1Frage");
        EXPECT_EQ(liste.at(0).join(QLatin1Char(' ')), erwartet.join(QLatin1Char(' ')));
        // Record 2 as read: a number with decimals, a multiple choice of all four, a scale at its
        // lowest value.
        const QStringList r2 = liste.at(2);
        // The optional columns in front shift the position, so it is looked up by name; the
        // neighbours to the left are then reached by offset.
        const int gewicht = int(erwartet.indexOf(QStringLiteral("Gewichtkg")));
        EXPECT_EQ(r2.at(gewicht), QStringLiteral("99.75"));
        EXPECT_EQ(r2.at(gewicht - 1), QStringLiteral("-2"));
        if (!f.separate) {
            // The item values are 1, 2, 4 and 8, so all four chosen give 1 + 2 + 4 + 8 = 15. In
            // the split variants this offset would hit Hobbys_04 instead.
            EXPECT_EQ(r2.at(gewicht - 2), QStringLiteral("15"));
        }
        if (f.nr) {
            EXPECT_EQ(r2.at(0), QStringLiteral("102"));
        }
        if (f.frei && !f.ohneOffene) {
            const QString kommentar = liste.at(1).at(erwartet.indexOf(QStringLiteral("Kommentar")));
            EXPECT_TRUE(kommentar.contains(QStringLiteral("zitiert"))) << kommentar.toStdString();
        }
    }
}

// Checks the written syntax as text, so it also runs where PSPP is not installed.
TEST_F(SpssTest, SyntaxNamesLabelsAndHead) {
    umfrageMitAllem();
    TUrlistModell m;
    SpssFall f{"unsplit with heading", false, true, true, false, true, QStringLiteral("\"")};
    // A byte order mark left in place would stick to the first line and make the comparison of the
    // head fail.
    const QStringList s =
        QString::fromUtf8(readFile(exportieren(f, false, m))).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(s.mid(0, 8), (QStringList{QStringLiteral("GET DATA  /TYPE = TXT"),
                                        QStringLiteral(" /FILE = '") + path(QStringLiteral("export/umfrage''s daten.asc")) +
                                            QLatin1Char('\''),
                                        QStringLiteral(" /ENCODING = 'UTF-8'"), QStringLiteral(" /DELCASE = LINE"),
                                        QStringLiteral(" /DELIMITERS = \";\""), QStringLiteral(" /QUALIFIER = '\"'"),
                                        QStringLiteral(" /ARRANGEMENT = DELIMITED"), QStringLiteral(" /FIRSTCASE = 2")}));
    // Joined with plain line feeds so that a pattern can include the line end: " Hobbys F2.0" must
    // then be the whole format, not the start of a longer one.
    const QString text = s.join(QLatin1Char('\n'));
    // Widths that show every value: 15 needs two digits, 99.75 five characters, -2 two.
    for (const char* z : {" Dataset F3.0", " Zufriedenheit F1.0", " Hobbys F2.0", " AlterInJahren F2.0",
                          " Gewichtkg F6.2", " ALL_ F1.0", " Zufriedenheit1 F1.0"})
        EXPECT_TRUE(text.contains(QLatin1String(z) + QLatin1Char('\n'))) << z;
    // Labels keep apostrophes (doubled); scale labels carry the values the data holds.
    EXPECT_TRUE(text.contains(QStringLiteral(" /Zufriedenheit 1 'ja' 2 'nein; vielleicht' 3 'weiß \"nicht\" don''t'")));
    EXPECT_TRUE(text.contains(QStringLiteral(" /AlterInJahren -2 'sehr schlecht' -1 'schlecht' 0 'mittel' 1 'gut' 2 "
                                             "'sehr gut'")));
    EXPECT_TRUE(text.contains(QStringLiteral(" /ALL_ 1 'Berlin' 2 'Köln' 3 'Mün''chen'")));
    EXPECT_TRUE(text.contains(QStringLiteral(" /Hobbys 1 'Sport|Spiel' 2 'Lesen' 4 'Musik' 8 'Reisen'")));
    EXPECT_TRUE(text.contains(QStringLiteral(" /Gewichtkg (SCALE)")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\nCACHE.\nEXECUTE.\n")));
    // The column list beside the questionnaire.
    const QStringList bli = QString::fromUtf8(readFile(tf.SurveyFile(QStringLiteral("bli")))).split(QStringLiteral("\r\n"));
    EXPECT_EQ(bli.at(0), QStringLiteral("+;1;R%1;a;Zufriedenheit;1").arg(sb.ref(1)));
}

// Both steps are chained: "1. Frage" loses its punctuation and space and gains a leading F, "or"
// gets an underscore as a reserved word, and only the first line with text counts. A text without
// usable characters yields an empty name.
TEST(SpssNamen, NameRuleAndValidNames) {
    const std::pair<const char*, const char*> faelle[] = {
        {"Alter in Jahren?", "AlterInJahren"},
        {"1. Frage", "F1Frage"},
        {"Größe", "Groesse"},
        {"\r\nzweite Zeile\r\nnicht", "zweiteZeile"},
        {"or", "or_"},
        {"Preis in €/Monat [netto]", "PreisInMonatnetto"},
        {"_intern", "F_intern"},
        {"???", ""},
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(TExport2SPSSForm::GueltigerName(TExport2SPSSForm::NamensRegel(QString::fromUtf8(ein))),
                  QString::fromUtf8(aus))
            << ein;
    // Variable names may be at most 64 bytes long; with plain ASCII that is 64 characters.
    EXPECT_EQ(TExport2SPSSForm::GueltigerName(QString(80, QLatin1Char('x'))).size(), 64);
}

TEST_F(SpssTest, FrequenciesAndMeansEqualTheBasicCount) {
    if (!toolAvailable(QStringLiteral("pspp")))
        GTEST_SKIP() << "pspp missing";
    umfrageMitAllem();
    TUrlistModell m;
    const QString sps = exportieren(SpssFall{"counted"}, true, m);
    // TNUMBERS=VALUES prints the numbers instead of their labels, as the lookup below compares
    // numbers. The replace removes the FORMAT part before PSPP sees it, so the frequency tables
    // are printed.
    const QMap<QString, QList<QStringList>> t = tabellen(
        pspp(sps, QStringLiteral("\nSET TVARS=NAMES TNUMBERS=VALUES.\nFREQUENCIES VARIABLES=Zufriedenheit "
                                 "Hobbys_01 Hobbys_02 Hobbys_03 Hobbys_04 AlterInJahren ALL_ /FORMAT=NOTABLE? .\n")
                     .replace(QStringLiteral(" /FORMAT=NOTABLE? "), QString()) +
                 QStringLiteral("DESCRIPTIVES VARIABLES=AlterInJahren Gewichtkg.\n")));

    // The basic count over the counting mode's columns (no split), the filtered record left out.
    TUrlistAnzeige anz;
    anz.FreiEinbetten = true;
    TUrlistModell zm;
    ASSERT_TRUE(zm.Fuellen(&tf, anz));
    QList<TFrageZaehlung> z;
    ASSERT_TRUE(GrundauszaehlungRechnen(tf, zm.Daten().Spalten(), z));

    // Counts per value in PSPP's frequency table of a variable.
    auto haeufigkeit = [&](const QString& name, const QString& wert) -> qint64 {
        // PSPP writes "Valid" only in the first row of that group and leaves the cell empty in the
        // following ones, so both are accepted; other groups such as "Missing" are not.
        for (const QStringList& zeile : t.value(name))
            if (zeile.size() > 2 && zeile.at(1) == wert && (zeile.at(0) == QLatin1String("Valid") || zeile.at(0).isEmpty()))
                return zeile.at(2).toLongLong();
        // A value nobody chose has no row in the table, which equals a counter of 0.
        return 0;
    };
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(haeufigkeit(QStringLiteral("Zufriedenheit"), QString::number(k)), z.at(0).zaehler[std::size_t(k)]) << k;
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(haeufigkeit(QStringLiteral("Hobbys_%1").arg(k, 2, 10, QLatin1Char('0')), QStringLiteral("1")),
                  z.at(1).zaehler[std::size_t(k)])
            << k;
    // Counters go by stored position, PSPP by scale value: position 1 is -2, position 3 is 0,
    // position 5 is 2.
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(haeufigkeit(QStringLiteral("AlterInJahren"), QString::number(k - 3)), z.at(2).zaehler[std::size_t(k)]) << k;
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(haeufigkeit(QStringLiteral("ALL_"), QString::number(k)), z.at(7).zaehler[std::size_t(k)]) << k;

    const QList<QStringList> d = t.value(QStringLiteral("Descriptive Statistics"));
    auto mittel = [&](const QString& name) {
        for (const QStringList& zeile : d)
            if (zeile.at(0) == name)
                return zeile.at(2).toDouble();
        // Far from any mean on the scale of -2 to 2, so a missing row fails the comparison instead
        // of passing as 0.
        return -999.0;
    };
    // PSPP's printed mean is rounded, hence the tolerance of half a unit in the second decimal.
    EXPECT_NEAR(mittel(QStringLiteral("AlterInJahren")), z.at(2).summe / double(z.at(2).N), 0.005);
    EXPECT_NEAR(mittel(QStringLiteral("Gewichtkg")), z.at(3).summe / double(z.at(3).N), 0.005);
    // Pins the divisor itself, since equal means alone would not show how many records were
    // counted.
    EXPECT_EQ(z.at(3).N, 5);
}
