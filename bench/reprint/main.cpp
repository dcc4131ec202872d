// Reprint benchmark of the layout window in the raw-data list's form: 100 chosen records of a
// 40-question survey printed to one PDF, beside one build plus PDF of one record in the same run
// (target: within 120x that anchor). Then the record page on a survey of 1,000,000 answer records:
// opening it (target 1 s) and "Alle" (target 200 ms).
//   bench_reprint [records of the reprint survey] [records of the large survey] [folder]
#include "bench/benchgoal.h"
#include "benchsurvey.h"
#include "common/base/prompt.h"
#include "common/layout/seitenausgabe.h"
#include "common/layoutview/datensatzseite.h"
#include "common/layoutview/formulargestaltung.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Answers every question with Ja (the page count of the reprint).
class TJa : public TPrompt {
public:
    int message(const QString&, TMsgDlgType, TMsgDlgButtons) override { return mrYes; }
};

// Times n runs of lauf and returns the middle one in milliseconds: the times are sorted and index
// n / 2 is taken, so 5 runs give the third smallest, 3 runs the second, and a single run its own
// time. n must be at least 1, since an empty vector has no element 0.
double Median(const std::function<void()>& lauf, int n = 5) {
    std::vector<qint64> zeiten;
    QElapsedTimer t;
    for (int i = 0; i < n; ++i) {
        t.start();
        lauf();
        zeiten.push_back(t.nsecsElapsed());
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[zeiten.size() / 2] / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is constructed, so the variable has
    // to be set before that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint64 kleinAnzahl = args.size() > 1 ? args.at(1).toLongLong() : 150;
    const qint64 grossAnzahl = args.size() > 2 ? args.at(2).toLongLong() : 1000000;
    TBenchArgs klein;
    // The question count is fixed at 40 here, so the user's arguments are put in a new order.
    // args.value(3) gives an empty string where no folder was passed, while at(3) would be out of
    // range.
    if (!BenchArgsSurvey({args.value(0), QStringLiteral("40"), QString::number(kleinAnzahl), args.value(3)},
                         40, kleinAnzahl, QStringLiteral("reprint"), klein))
        return 1;

    TJa ja;
    SetPrompt(&ja);
    // A print dialog is set to all pages and one copy and answered with 1, the value of
    // QDialog::Accepted. Any other dialog gets 2, which is neither Accepted nor Rejected.
    ScopedModalResponder antwort([](QDialog* d) {
        auto* pd = qobject_cast<QPrintDialog*>(d);
        if (!pd)
            return 2;
        pd->printer()->setPrintRange(QPrinter::AllPages);
        pd->printer()->setCopyCount(1);
        return 1;
    });
    double anker = 0, hundert = 0;
    int seiten = 0;
    qint64 groesse = 0;
    {
        // Declared before the window that refers to it, so it is destroyed after it; both are gone
        // before the large survey is opened.
        TTableForm tf;
        if (!BenchSurveyOpen(tf, klein.qdf, 40, kleinAnzahl))
            return 1;
        TFormularGestaltungsForm fenster(tf, TGestaltungsProgramm::Rohdatenliste);
        fenster.SetReprint(true);
        fenster.show();
        TDatensatzSeite* seite = fenster.DatensatzSeite();
        seiten = fenster.SeitenAnzahl();
        const QString pdf = klein.folder->filePath(QStringLiteral("nachdruck.pdf"));
        // Each call hands over a new target on the same path, owned by the caller. pdf is captured
        // by reference, so the function must not be called once this block is left.
        fenster.DruckzielFuer = [&](int breite, int hoehe) {
            return std::unique_ptr<TDruckZiel>(new TPdfZiel(pdf, breite, hoehe));
        };
        // The anchor: one record shown (its pages built) and printed.
        int zeile = 1;
        anker = Median([&] {
            // Moves to another record each run: with 150 rows the five runs take rows 2 to 6, and
            // the modulo wraps within 1 to LetzteZeile(). The list must not be empty, or the
            // modulo divides by zero.
            seite->ZeileWaehlen(zeile++ % seite->LetzteZeile() + 1, true);
            seite->Modell->AlleSetzen(false);
            // The page counts rows from 1, the model from 0: row 2 is index 1.
            seite->Modell->SetGewaehlt(seite->AktuelleZeile() - 1, true);
            if (!fenster.Drucken())
                std::fprintf(stderr, "printing one record failed\n");
        });
        // Drops the record still chosen from the last anchor run.
        seite->Modell->AlleSetzen(false);
        for (int z = 0; z < std::min(100, seite->LetzteZeile()); ++z)
            seite->Modell->SetGewaehlt(z, true);
        hundert = Median(
            [&] {
                if (!fenster.Drucken())
                    std::fprintf(stderr, "printing 100 records failed\n");
            },
            1);
        groesse = QFileInfo(pdf).size();
    }
    std::printf(
        "reprint: %d pages per record; one record built and printed %.1f ms; 100 records to one PDF %.1f ms "
        "(%lld bytes)\n",
        seiten, anker, hundert, static_cast<long long>(groesse));
    BenchGoal("100 records to one PDF / one record built and printed", hundert / anker, "x", 120);

    TBenchArgs gross;
    if (!BenchArgsSurvey({args.value(0), QStringLiteral("40"), QString::number(grossAnzahl), args.value(3)},
                         40, grossAnzahl, QStringLiteral("reprint"), gross))
        return 1;
    TTableForm tf;
    if (!BenchSurveyOpen(tf, gross.qdf, 40, grossAnzahl))
        return 1;
    TFormularGestaltungsForm fenster(tf, TGestaltungsProgramm::Rohdatenliste);
    fenster.SetReprint(true);
    fenster.show();
    TDatensatzSeite* seite = fenster.DatensatzSeite();
    // Refills the list of a window already shown, so creating the window is not in the figure.
    const double oeffnen = Median([&] { seite->DatensatzListeFuellen(); }, 3);
    bool an = true;
    // The clicks alternate, starting with "Alle", so each later click reverses the one before; the
    // median is taken over both buttons together.
    const double alle = Median([&] {
        (an ? seite->AlleBtn : seite->KeineBtn)->click();
        an = !an;
    });
    std::printf("record page on %d records\n", seite->LetzteZeile());
    BenchGoal("record page filled", oeffnen, "ms", 1000);
    BenchGoal("record page \"Alle\"/\"Keine\"", alle, "ms", 200);
    // The results of the goals do not enter the exit code; 1 is returned only when a survey cannot
    // be prepared or opened.
    return 0;
}
