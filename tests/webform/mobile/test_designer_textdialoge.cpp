// The text buttons of both web form designers open the web profile of the shared text dialogs: the
// heading dialog with its picture bar "Grafik: Einfügen / Markieren / Entfernen", the salutation
// dialog with its bar "Link / Grafik / Markieren / Entfernen", and the closing text in that same
// dialog captioned "Abschlusstext"; each is given the picture folder and stores what is confirmed.
// The mobile designer names its own version in its caption and its form's footer.
#include "common/layoutdialogs/anreddlg.h"
#include "common/layoutdialogs/headdlg.h"
#include "designerfixture.h"
#include "platform/ui/modalresponder.h"
#include "tests/support/browserumgebung.h"
#include "webform/mobile/ovcrhtml.h"
#include "webform/mobile/mobilformular.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

// What a text button showed.
struct TGezeigt {
    QString klasse, titel, bildOrdner;
    QStringList leiste; // the captions of the shown bar's buttons
};

QStringList leiste(const QFrame* pnl) {
    QStringList l;
    if (!pnl || pnl->isHidden())
        return l;
    for (const QPushButton* b : pnl->findChildren<QPushButton*>())
        l << b->text();
    return l;
}

class DesignerTextdialoge : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        QFile::link(QDir(QStringLiteral(ORV_BIN_DIR)).filePath("templates"), QDir(bin()).filePath("templates"));
    }
    void TearDown() override {
        mobil.reset();
        DesignerTest::TearDown();
    }
    TOVCRhtml& mobilFenster(const QString& pfad) {
        mobil = std::make_unique<TOVCRhtml>(bin());
        mobil->Formular()->TempOrdner = path("tmp");
        QDir().mkpath(path("tmp"));
        EXPECT_TRUE(mobil->BefragungOeffnen(pfad)) << mobil->LetzterFehler().toStdString();
        return *mobil;
    }
    std::unique_ptr<TOVCRhtml> mobil;
};

} // namespace

TEST_F(DesignerTextdialoge, TheTextButtonsOpenTheWebProfileOfTheirDialogs) {
    struct Knopf {
        const char* name;
        QPushButton* TOVHtmlForm::*klassisch;
        QPushButton* TOVCRhtml::*mobil;
        TGezeigt soll;
        QString info; // the info key the text goes to
    } knoepfe[] = {
        {"Hauptüberschrift", &TOVHtmlForm::TitelBtn, &TOVCRhtml::TitelBtn,
         {"THeaderForm", "Überschrift für den Fragebogen ", {}, {"Einfügen", "Markieren", "Entfernen"}}, "header"},
        {"Anredetext", &TOVHtmlForm::AnredeBtn, &TOVCRhtml::AnredeBtn,
         {"TAnrededialog", "Anredetext", {}, {"Link", "Grafik", "Markieren", "Entfernen"}}, "response"},
        {"Abschlusstext", &TOVHtmlForm::AbschlussBtn, &TOVCRhtml::AbschlussBtn,
         {"TAnrededialog", "Abschlusstext", {}, {"Link", "Grafik", "Markieren", "Entfernen"}}, "appendix"},
    };
    for (const bool klassisch : {true, false}) {
        const QString pfad = beispiel(klassisch ? "Klassisch" : "Mobil");
        TTableForm* tabelle = &tf;
        if (klassisch) {
            fenster(pfad);
        } else {
            mobilFenster(pfad);
            tabelle = &mobil->Tabelle();
        }
        // The folder the preview page stands in: pictures go there too.
        const QString vorschau = klassisch ? QFileInfo(form->HTMLVorschauseite()).absolutePath() : path("tmp");
        for (const Knopf& k : knoepfe) {
            SCOPED_TRACE(std::string(klassisch ? "classic: " : "mobile: ") + k.name);
            const QString text = QStringLiteral("%1 mit <b>Marke</b>").arg(QString::fromUtf8(k.name));
            TGezeigt ist;
            ScopedModalResponder antwort([&](QDialog* d) {
                ist.klasse = QString::fromLatin1(d->metaObject()->className());
                ist.titel = d->windowTitle();
                if (auto* h = qobject_cast<THeaderForm*>(d)) {
                    ist.leiste = leiste(h->GrafikPnl);
                    ist.bildOrdner = h->TempGPfad;
                    h->Edit1->setText(text);
                    return 1;
                }
                if (auto* a = qobject_cast<TAnrededialog*>(d)) {
                    ist.leiste = leiste(a->GrafikPnl);
                    ist.bildOrdner = a->tempGPfad;
                    a->AnredMemo->setPlainText(text);
                    return 1;
                }
                return 2;
            });
            (klassisch ? form.get()->*k.klassisch : mobil.get()->*k.mobil)->click();
            EXPECT_EQ(ist.klasse, k.soll.klasse);
            EXPECT_EQ(ist.titel, k.soll.titel);
            EXPECT_EQ(ist.leiste, k.soll.leiste);
            EXPECT_EQ(QDir(ist.bildOrdner).absolutePath(), QDir(vorschau).absolutePath());
            EXPECT_EQ(tabelle->GetInfo(k.info), text);
        }
        if (klassisch)
            schliessen();
        else
            mobil.reset();
    }
}

TEST_F(DesignerTextdialoge, TheMobileDesignerNamesItsOwnVersion) {
    TOVCRhtml& f = mobilFenster(beispiel());
    EXPECT_EQ(f.windowTitle(), QString("Orvanto HTML   V.6.57 (mobile)"));
    ASSERT_TRUE(f.Formular()->SeiteErzeugen().ok);
    const QString seite = f.Formular()->Seite();
    EXPECT_TRUE(seite.contains("Orvanto Ver. 6.57 (mobile) - ")) << seite.right(600).toStdString();
    EXPECT_FALSE(seite.contains("6.60"));
}
