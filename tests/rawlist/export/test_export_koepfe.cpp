// The export's save dialog and the headings of the written file: the dialog shows the filter of the
// name it proposes, a name typed without extension gets the proposal's, and the text column of an
// other answer is headed as its own variable, not with its question's heading alone.
#include "platform/ui/modalresponder.h"
#include "rawlist/datainfodlg2.h"
#include "rawlist/urlistdlg.h"
#include "tests/rawlist/export/exporttest.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>

class ExportKoepfeTest : public ExportTest {
protected:
    std::unique_ptr<TUrlistDlg> fenster() {
        auto d = std::make_unique<TUrlistDlg>(&tf);
        d->show();
        return d;
    }
};

TEST_F(ExportKoepfeTest, TheSaveDialogShowsTheFilterOfItsProposal) {
    umfrageMitAllem();
    auto d = fenster();
    const struct {
        int format;
        const char* vorschlag;
        const char* filter;
    } faelle[] = {
        {TDataInfoDlg2::fmtCSV, "umfrage.csv", "CSV-Datei (*.csv)"},
        {TDataInfoDlg2::fmtCSV2, "umfrage.asc", "Exportdatei (*.asc)"},
        {TDataInfoDlg2::fmtSPSS, "umfrage.asc", "Exportdatei (*.asc)"},
        {TDataInfoDlg2::fmtExcel, "umfrage.csv", "CSV-Datei (*.csv)"},
        {TDataInfoDlg2::fmtAccess, "umfrage.csv", "CSV-Datei (*.csv)"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.format);
        QString vorschlag, filter;
        const QString getippt = path(QStringLiteral("export/daten%1").arg(f.format));
        ScopedModalResponder antwort([&](QDialog* dlg) -> int {
            if (auto* x = qobject_cast<TDataInfoDlg2*>(dlg)) {
                x->SetZielformat(f.format);
                return mrOk;
            }
            if (auto* fd = qobject_cast<QFileDialog*>(dlg)) {
                vorschlag = QFileInfo(fd->selectedFiles().value(0)).fileName();
                filter = fd->selectedNameFilter();
                fd->selectFile(getippt);
                return mrOk;
            }
            return mrCancel;
        });
        d->ExportBtn->click();
        EXPECT_EQ(vorschlag, QString::fromLatin1(f.vorschlag));
        EXPECT_EQ(filter, QString::fromLatin1(f.filter));
        // The name typed without extension gets the proposal's.
        EXPECT_TRUE(QFileInfo::exists(getippt + QLatin1Char('.') + QFileInfo(vorschlag).suffix()));
    }
}

TEST_F(ExportKoepfeTest, TheOtherAnswersTextColumnHasAHeadingOfItsOwn) {
    umfrageMitAllem();
    auto d = fenster();
    const QString datei = path(QStringLiteral("export/koepfe.csv"));
    ScopedModalResponder antwort([&](QDialog* dlg) -> int {
        if (auto* x = qobject_cast<TDataInfoDlg2*>(dlg)) {
            x->SetZielformat(TDataInfoDlg2::fmtCSV);
            // With the free answers embedded the other answer's text is a column of its own.
            if (!x->FreieCbx->isChecked())
                x->FreieCbx->click();
            return mrOk;
        }
        if (auto* fd = qobject_cast<QFileDialog*>(dlg)) {
            fd->selectFile(datei);
            return mrOk;
        }
        return mrCancel;
    });
    d->ExportBtn->click();
    // Read back by Python's csv module, as a spreadsheet takes the file.
    const QList<QStringList> zeilen = csvLesen(datei, QLatin1Char(';'), QStringLiteral("\""));
    ASSERT_GE(zeilen.size(), 2);
    const QStringList kopf = zeilen.at(0);
    EXPECT_EQ(kopf, (QStringList{QStringLiteral("Zufriedenheit"), QStringLiteral("Hobbys"), QStringLiteral("Alter in Jahren?"),
                                 QStringLiteral("Gewicht (kg)"), QStringLiteral("Kommentar"), QStringLiteral("Zufriedenheit"),
                                 QStringLiteral("Zufriedenheit [Sonstiges]"), QStringLiteral("ALL"), QStringLiteral("1. Frage")}));
    EXPECT_EQ(zeilen.at(1).size(), kopf.size());
}
