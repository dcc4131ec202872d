// The export command and the count run of the raw-data list window offscreen: every target format
// through the options dialog (its preset applied to the grid, the file read back), the settings
// files, the questionnaire description behind a hidden page, the free answers file after a cancel;
// in counting mode the report's parts read by LibreOffice, the part limit, no stale parts, and
// "Speichern" and "Kopieren".
#include "common/base/pathutils.h"
#include "platform/ui/dokumentoeffnen.h"
#include "platform/ui/modalresponder.h"
#include "rawlist/datainfodlg2.h"
#include "rawlist/export/grundauswertungrtf.h"
#include "rawlist/urlistdlg.h"
#include "tests/rawlist/export/exporttest.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace {

// Answers the export's dialogs: the options with `optionen` and OK (or cancel), a file dialog with
// `datei` (or cancel when empty). Records every dialog's title.
struct Antworter {
    std::function<void(TDataInfoDlg2*)> optionen;
    int optionenErgebnis = mrOk;
    QString datei;
    QStringList titel;
    ScopedModalResponder responder{[this](QDialog* d) {
        titel << d->windowTitle();
        if (auto* x = qobject_cast<TDataInfoDlg2*>(d)) {
            if (optionen)
                optionen(x);
            return optionenErgebnis;
        }
        if (auto* f = qobject_cast<QFileDialog*>(d)) {
            if (datei.isEmpty())
                return int(mrCancel);
            f->selectFile(datei);
            return int(mrOk);
        }
        return int(mrCancel);
    }};
};

// With ORV_SCREENSHOT_DIR set, the window as the screen shows it (with its frame under a window
// manager) is saved there for a look.
void bild(QWidget* w, const QString& name) {
    const QString ablage = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    if (ablage.isEmpty())
        return;
    QApplication::processEvents();
    const QRect r = w->frameGeometry();
    QPixmap p = w->screen() ? w->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()) : QPixmap();
    if (p.isNull() || p.width() < 10 || QGuiApplication::platformName() == QLatin1String("offscreen"))
        p = w->grab();
    p.save(QDir(ablage).filePath(name + QStringLiteral(".png")));
}

} // namespace

class ExportFensterTest : public ExportTest {
protected:
    std::unique_ptr<TUrlistDlg> fenster(bool zaehlen = false) {
        auto d = std::make_unique<TUrlistDlg>(&tf);
        d->SetRohauswerten(zaehlen);
        d->show();
        return d;
    }
    QString exportOrdner() const { return path(QStringLiteral("export")); }
};

TEST_F(ExportFensterTest, EveryFormatThroughTheDialog) {
    umfrageMitAllem();
    QStringList geoeffnet;
    const DokumentOeffner vorher = SetDokumentOeffner([&](const QString& p, QString*) {
        geoeffnet << p;
        return true;
    });
    auto d = fenster();
    struct Fall {
        int format;
        QString datei;       // chosen in the file dialog
        QChar trenner;
        QString quote;
        QString zelle11;     // what the grid's (and the file's) first cell of record 1 holds
        bool kopf = true;
    };
    const Fall faelle[] = {
        {TDataInfoDlg2::fmtCSV, QStringLiteral("allgemein.csv"), QLatin1Char(';'), QStringLiteral("\""), QStringLiteral("a")},
        {TDataInfoDlg2::fmtCSV2, QStringLiteral("import.asc"), QLatin1Char(';'), QString(), QStringLiteral("1")},
        {TDataInfoDlg2::fmtExcel, QStringLiteral("excel.csv"), QLatin1Char(';'), QStringLiteral("\""), QStringLiteral("1")},
        {TDataInfoDlg2::fmtAccess, QStringLiteral("access.csv"), QLatin1Char(';'), QStringLiteral("\""), QStringLiteral("ja")},
        {TDataInfoDlg2::fmtSPSS, QStringLiteral("spss"), QLatin1Char(';'), QString(), QStringLiteral("1"), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei.toStdString());
        Antworter a;
        a.optionen = [&](TDataInfoDlg2* x) {
            x->SetZielformat(f.format);
            if (f.format == TDataInfoDlg2::fmtCSV)
                for (int seite = 0; seite < x->PageControl1->count(); ++seite) {
                    x->PageControl1->setCurrentIndex(seite);
                    bild(x, QStringLiteral("export_seite%1").arg(seite));
                }
            EXPECT_EQ(x->Zielformat(), f.format);
            // The grid follows the preset at once.
            EXPECT_EQ(d->Modell().Zelle(1, 1), f.zelle11);
            EXPECT_EQ(x->PageControl1->isTabVisible(TDataInfoDlg2::SeiteFragebogen), f.format != TDataInfoDlg2::fmtSPSS);
        };
        a.datei = path(QStringLiteral("export/") + f.datei);
        prompt.asked.clear();
        d->ExportBtn->click();
        // The proposal stood in the export folder under the answers file's name.
        ASSERT_EQ(a.titel, (QStringList{QStringLiteral("Exporteinstellungen"), QStringLiteral("Export der Befragungsdaten")}));
        const QString datei = f.datei == QLatin1String("spss") ? a.datei + QStringLiteral(".asc") : a.datei;
        const QList<QStringList> z = csvLesen(datei, f.trenner, f.quote);
        ASSERT_EQ(z.size(), 6 + (f.kopf ? 1 : 0));
        EXPECT_EQ(z.at(f.kopf ? 1 : 0).at(0), f.zelle11);
        ASSERT_EQ(prompt.asked.size(), 1);
        if (f.format == TDataInfoDlg2::fmtSPSS) {
            EXPECT_EQ(prompt.asked.at(0), QStringLiteral("Der SPSS-Export war erfolgreich!\r\nFolgende Dateien wurden "
                                                         "erstellt: \r\n\r\nspss.asc\r\nspss.sps"));
            EXPECT_FALSE(readFile(datei).startsWith("\xEF\xBB\xBF"));
            EXPECT_TRUE(readFile(path(QStringLiteral("export/spss.sps"))).contains("/VARIABLES ="));
        } else {
            // The free answers are not in the file (not embedded in the list): their file is named.
            EXPECT_EQ(prompt.asked.at(0), QStringLiteral("Der Export war erfolgreich!\r\nFolgende Dateien wurden "
                                                         "erstellt:\r\n\r\n") +
                                              f.datei + QStringLiteral("\r\numfrage.fre"));
        }
    }

    // Excel (direkt): no file dialog; the file lands in the export folder with the answers file's
    // name; the workbook holds item texts and opens.
    {
        Antworter a;
        a.optionen = [&](TDataInfoDlg2* x) { x->SetZielformat(TDataInfoDlg2::fmtExceldirekt); };
        d->ExportBtn->click();
        EXPECT_EQ(a.titel, QStringList{QStringLiteral("Exporteinstellungen")});
        const QString csx = path(QStringLiteral("export/umfrage.csx"));
        EXPECT_TRUE(QFileInfo::exists(csx));
        const QString xlsx = path(QStringLiteral("export/umfrage.xlsx"));
        EXPECT_EQ(geoeffnet, QStringList{xlsx});
        if (toolAvailable(QStringLiteral("soffice"))) {
            const QList<QStringList> t = officeTabelle(xlsx, path());
            ASSERT_EQ(t.size(), 7);
            EXPECT_EQ(t.at(1).at(0), QStringLiteral("ja"));
            EXPECT_EQ(t.at(2).at(0), QStringLiteral("nein, vielleicht"));
            EXPECT_EQ(t.at(1).at(6), QStringLiteral("3,5"));
        }
    }
    SetDokumentOeffner(vorher);
    d->FertigBtn->click();
}

// "Filter anwenden" leaves out the rows marked "-" by hand as well as the rows the filters mark.
TEST_F(ExportFensterTest, AFilteredExportLeavesOutTheRowsMarkedByHand) {
    umfrageMitAllem();
    auto d = fenster();
    ASSERT_TRUE(tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET MX = 1 WHERE RefNrA = 4")));
    d->AntGridMausLos(2, false);
    ASSERT_EQ(d->Modell().HandMarkierteRefs(), QList<qint64>{2});
    // The first question of every record written, without and with the filter.
    QList<QStringList> erste;
    for (const bool filter : {false, true}) {
        Antworter a;
        a.optionen = [&](TDataInfoDlg2* x) {
            x->SetZielformat(TDataInfoDlg2::fmtCSV);
            x->FilterCbx->setChecked(filter);
        };
        a.datei = path(QStringLiteral("export/gefiltert.csv"));
        d->ExportBtn->click();
        const QList<QStringList> z = csvLesen(a.datei, QLatin1Char(';'), QStringLiteral("\""));
        QStringList spalte;
        for (int i = 1; i < z.size(); ++i)
            spalte << z.at(i).value(0);
        erste << spalte;
    }
    ASSERT_EQ(erste.at(0).size(), 6);
    const QStringList alle = erste.at(0);
    EXPECT_EQ(erste.at(1), (QStringList{alle.at(0), alle.at(2), alle.at(4), alle.at(5)}));
    // The hand mark is still there for the next command.
    EXPECT_EQ(d->Modell().HandMarkierteRefs(), QList<qint64>{2});
    d->FertigBtn->click();
}

TEST_F(ExportFensterTest, SettingsFilesRestoreTheDialog) {
    umfrageMitAllem();
    auto d = fenster();
    TDataInfoDlg2* x = d->DataInfoDlg;
    auto exp = [&](const char* name, const char* text) {
        return writeFile(QString::fromUtf8(name), QByteArray("[export]\r\n") + text);
    };
    // "anderes" with "|"; the coding "alle als Zahlen" is restored to the dialog and the grid.
    Antworter a;
    a.datei = exp("a.exp", "colonbtn=0\r\nother=1\r\notherchar=|\r\nnumbers=1\r\nchars=0\r\nitems=0\r\ncsv=1\r\ncsv2=0\r\n");
    x->show();
    x->OpenConfigBtnClick();
    EXPECT_TRUE(x->OtherChk->isChecked());
    EXPECT_EQ(x->Zieltrenner(), QLatin1Char('|'));
    EXPECT_EQ(x->Antwortcodierung(), 1);
    EXPECT_EQ(d->Kodierung(), 1);
    EXPECT_EQ(d->Modell().Zelle(1, 1), QStringLiteral("1"));
    EXPECT_EQ(x->ConfigEd->text(), QStringLiteral("a.exp"));
    // Both csv and spss set: SPSS (read later) wins; every format 0: none chosen, format 1 used.
    x->Laden(exp("b.exp", "csv=1\r\nspss=1\r\n"));
    EXPECT_EQ(x->Zielformat(), TDataInfoDlg2::fmtSPSS);
    x->Laden(exp("c.exp", "csv=0\r\ncsv2=0\r\nspss=0\r\nexcel=0\r\nexceldirekt=0\r\naccess=0\r\n"));
    for (QRadioButton* b : {x->CSVRbn, x->SPSSRbn, x->ExcelRbn, x->AccessRbn, x->CSV2rbn, x->ExceldirektRbn})
        EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(x->Zielformat(), TDataInfoDlg2::fmtCSV);
    // A selection of the wrong length is ignored; one of the right length is taken.
    x->SetFragenAuswahl(QString(x->FragenChkLbx->count(), QLatin1Char('+')));
    x->Laden(exp("d.exp", "selection=0101\r\n"));
    EXPECT_EQ(x->FragenAuswahl(), QString(x->FragenChkLbx->count(), QLatin1Char('+')));
    const QString auswahl = QStringLiteral("0") + QString(x->FragenChkLbx->count() - 1, QLatin1Char('1'));
    x->Laden(exp("e.exp", ("selection=" + auswahl + "\r\n").toUtf8()));
    EXPECT_EQ(x->FragenAuswahl(), QStringLiteral("-") + QString(x->FragenChkLbx->count() - 1, QLatin1Char('+')));
    // Closing stores the settings in the survey's settings file.
    x->reject();
    EXPECT_TRUE(readFile(tf.GetConfigName()).contains("selection=0"));
    d->FertigBtn->click();
}

TEST_F(ExportFensterTest, HiddenQuestionnairePageStillWritesTheDescriptionAndCancelWritesFreeAnswers) {
    umfrageMitAllem();
    auto d = fenster();
    {
        Antworter a;
        a.optionen = [](TDataInfoDlg2* x) {
            x->FragebogenCbx->setChecked(true);
            x->SetZielformat(TDataInfoDlg2::fmtSPSS);
        };
        a.datei = path(QStringLiteral("export/mit.asc"));
        d->ExportBtn->click();
        EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("export/mit-fragebogen.txt"))));
    }
    // Free answers not embedded: the free answers file is written, also when the dialog is
    // cancelled.
    d->FreiCbx->setChecked(false);
    d->TabelleFuellen();
    QFile::remove(tf.SurveyFile(QStringLiteral("fre")));
    {
        Antworter a;
        a.optionenErgebnis = mrCancel;
        d->ExportBtn->click();
    }
    EXPECT_TRUE(readFile(tf.SurveyFile(QStringLiteral("fre"))).contains("Hallo"));
    d->FertigBtn->click();
}

TEST_F(ExportFensterTest, CountRunPartsSavingAndCopying) {
    umfrageMitAllem();
    auto d = fenster(true);
    d->rohTimer->stop();
    // Record 4 filtered out after the window applied the (empty) filter list.
    ASSERT_TRUE(tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET MX = 1 WHERE RefNrA = 4")));
    // A small limit splits the report; the second part names the first.
    d->TeilGrenze = 1500;
    d->AuszaehlungStarten();
    ASSERT_GE(d->lastseite, 2);
    EXPECT_EQ(d->PageNrEd->maximum(), d->lastseite);
    const QString teil1 = TeilDateiName(path(), tf.GetfbgName(), 1);
    const QString teil2 = TeilDateiName(path(), tf.GetfbgName(), 2);
    EXPECT_TRUE(QFileInfo::exists(GetTempFolder() + QStringLiteral("tempaw.rtf")));
    if (toolAvailable(QStringLiteral("soffice"))) {
        QString text;
        for (int n = 1; n <= d->lastseite; ++n)
            text += officeText(TeilDateiName(path(), tf.GetfbgName(), n), path());
        EXPECT_TRUE(text.contains(QStringLiteral("Grundauswertung Teil 1 der Befragung:")));
        EXPECT_TRUE(text.contains(QStringLiteral("Teil 1 in der Datei: %1-1.rtf").arg(tf.GetfbgName())));
        // The scale's four answers of the kept records: 0, -2, -1, 1 (the filtered one not counted).
        EXPECT_TRUE(text.contains(QStringLiteral("sehr schlecht")));
        EXPECT_TRUE(text.contains(QStringLiteral("1(   25,00%)")));
        EXPECT_TRUE(text.contains(QStringLiteral("Mittelwert")));
        EXPECT_TRUE(text.contains(QStringLiteral("-0,5")));
        EXPECT_TRUE(text.contains(QStringLiteral("Nennungen (Mehrfachwahl möglich!)")));
        EXPECT_TRUE(text.contains(QStringLiteral("    Textantworten s. Datei  %1").arg(tf.FreieName())));
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Median +-1 "))));
    }
    // A run with room for everything removes the parts of the longer run.
    d->TeilGrenze = 1000000;
    d->AuszaehlungStarten();
    EXPECT_EQ(d->lastseite, 1);
    EXPECT_EQ(d->PageNrEd->maximum(), 1);
    EXPECT_FALSE(QFileInfo::exists(teil2));

    bild(d.get(), QStringLiteral("grundauswertung"));
    // The CSV layout saved and read back.
    d->CSVBtn->setChecked(true);
    d->AuszaehlungStarten();
    {
        Antworter a;
        a.datei = path(QStringLiteral("zaehlung.csv"));
        d->SpeichernBtn->click();
        EXPECT_EQ(a.titel, QStringList{QStringLiteral("Rohauswertung speichern")});
    }
    const QList<QStringList> csv = csvLesen(path(QStringLiteral("zaehlung.csv")), QLatin1Char(';'), QStringLiteral("\""));
    EXPECT_TRUE(csv.contains(QStringList{QStringLiteral("1"), QStringLiteral("Zufriedenheit")}));
    // An item text holding ";" stays one field; a's kept answers: a, b, none, a, b.
    EXPECT_TRUE(csv.contains(
        QStringList{QString(), QStringLiteral("nein; vielleicht"), QStringLiteral("2"), QStringLiteral("50,00%")}));
    // Rich text: the part shown, as its file holds it.
    d->SpaceBtn->setChecked(true);
    d->AuszaehlungStarten();
    {
        Antworter a;
        a.datei = path(QStringLiteral("zaehlung.rtf"));
        d->SpeichernBtn->click();
    }
    EXPECT_EQ(readFile(path(QStringLiteral("zaehlung.rtf"))), readFile(teil1));
    prompt.asked.clear();
    d->KopierenBtn2->click();
    EXPECT_EQ(QApplication::clipboard()->text(), d->AuswertEd->toPlainText());
    EXPECT_TRUE(prompt.asked.value(0).startsWith(QStringLiteral("Die Grundauswertung wurde in das Clipboard übertragen!")));
    d->FertigBtn->click();
}
