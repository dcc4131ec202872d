// The evaluation window's test fixture.
#include "auswertfixture.h"

#include "common/controls/colorscheme.h"
#include "common/controls/tabsetx.h"
#include "common/settings/settings.h"
#include "main/eval/charts/picnamedlg.h"
#include "main/eval/doku/dokuseite.h"

#include <QApplication>
#include <QLineEdit>

// Builds the surroundings the evaluation window needs and takes them down again. The survey module
// and counting form are published through the globals TableForm and ZaehlForm before a test
// creates its window, and the window is closed before they are cleared. In between, a test creates
// a survey, opens the window on it and switches pages through the tab bar.
void AuswertTest::SetUp() {
    TempDirTest::SetUp();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    InitColorScheme();
    TableForm = &tf;
    zaehl = std::make_unique<TZaehlForm>(&tf);
    ZaehlForm = zaehl.get();
    sb = std::make_unique<SurveyBuilder>(tf);
    Settings().userwindow = 1;
    Settings().userwidth = 1100;
    Settings().userheight = 760;
}

void AuswertTest::TearDown() {
    if (w) {
        w->SetSteuermodus(true);
        w->close();
        w.reset();
    }
    // Cleared before the form is destroyed, so the global never points to a dead object.
    ZaehlForm = nullptr;
    zaehl.reset();
    if (altDaten_)
        Settings().DataFolder = *altDaten_;
    TableForm = nullptr;
    tf.BefragungSchliessen();
    QLocale::setDefault(vorher);
    TempDirTest::TearDown();
}

void AuswertTest::umfrage(const QString& typen, int items) {
    qdf = path(QStringLiteral("umfrage.qdf"));
    sb->createTyped(qdf, typen, items);
}

TAuswertform& AuswertTest::fenster(int stufe) {
    // On a second call the new window is constructed before the old one is destroyed; references
    // to the old one then dangle.
    w = std::make_unique<TAuswertform>();
    w->SetStufe(stufe);
    w->InitAuswertung();
    w->show();
    ereignisse();
    return *w;
}

void AuswertTest::ereignisse() {
    // Several rounds, since handling one event may post another.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void AuswertTest::seiteWaehlen(TAuswertform& f, int seite) {
    // Tabs are found by their caption, the page number as text, not by position.
    f.TabSet1->setCurrentIndex(int(f.TabSet1->TabPageRef().indexOf(QString::number(seite))));
}

void AuswertTest::seiteZeigen(TAuswertform& f, int seite) {
    seiteWaehlen(f, seite);
    ereignisse();
}

void AuswertTest::datenOrdnerImTest() {
    // Only the first call saves the folder; a second would otherwise keep the test's own as the
    // original.
    if (!altDaten_)
        altDaten_ = Settings().DataFolder;
    Settings().DataFolder = path(QStringLiteral("daten")) + QLatin1Char('/');
}

TDokuSeite& AuswertTest::dokuSeite() {
    TAuswertform& f = fenster(4);
    seiteZeigen(f, TAuswertform::SeiteDoku);
    return *f.DokuSeite;
}

ModalResponder AuswertTest::bildnameAntwort(const QString& name) {
    // The name is captured by value, so the responder may outlive the argument.
    return [name](QDialog* dlg) {
        if (auto* p = qobject_cast<TPicNameDlg*>(dlg)) {
            p->Edit1->setText(name);
            return int(mrOk);
        }
        return int(mrCancel);
    };
}
