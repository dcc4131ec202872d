// Web form dialogs benchmark: a generated survey of 499 questions of every kind (one section every
// fifth question) opened with the survey database module; each dialog of the web form designer is
// created, filled as the designer fills it and shown (target 300 ms each), then the jump table
// with 100 controlling questions takes drag copies over its whole length (target 50 ms each, so
// that dragging stays responsive). Ends with code 1 when a target is missed.
//   bench_webdialogs [questions] [answers] [folder]
#include "bench/benchgoal.h"
#include "bench/benchsurvey.h"
#include "common/layoutdialogs/uabschnittdlg.h"
#include "common/layoutdialogs/uabschnittsteuerungsdlg.h"
#include "common/layoutdialogs/ufrageoptionendlg.h"
#include "common/layoutdialogs/uschieberdlg.h"
#include "common/layoutdialogs/usegmentdlg.h"
#include "common/layoutdialogs/utextuebersicht.h"
#include "common/surveydb/tableform.h"
#include "webform/core/frageoptionen.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

bool alleImZiel = true;

// Creates the dialog, fills it, shows it and lets it paint; prints the time.
void messen(QApplication& app, const char* name, const std::function<QDialog*()>& bauen, qint64 ziel = 300) {
    QElapsedTimer t;
    t.start();
    std::unique_ptr<QDialog> d(bauen());
    d->show();
    app.processEvents();
    const qint64 ms = t.elapsed();
    alleImZiel = BenchGoal((QByteArray(name) + " shown").constData(), double(ms), "ms", double(ziel)) && alleImZiel;
    d->hide();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBenchArgs bench;
    if (!BenchArgsSurvey(app.arguments(), 499, 1000, QStringLiteral("webdialogs"), bench))
        return 1;
    TTableForm tf;
    if (!BenchSurveyOpen(tf, bench.qdf, bench.fragen, 1000))
        return 1;
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Ueberschrift = 'Teil ' || Nr WHERE Nr % 5 = 1"));
    tf.FragenEinlesen(false);

    const QStringList typen = Webform::TypListe(tf), texte = Webform::FrageTexte(tf);
    QStringList abschnitte, abschnitteKurz, fragen;
    tf.Ueberschriftenauslesen(abschnitte, false);
    tf.Ueberschriftenauslesen(abschnitteKurz, true);
    tf.MakeFragenliste(fragen, QStringLiteral("awsF"));
    // 100 controlling questions, every answer jumping to the next section but one.
    QStringList gruppen;
    for (int i = 0; i < fragen.size() && gruppen.size() < 100; ++i) {
        const int nr = fragen.at(i).section(u';', 0, 0).toInt();
        QStringList g{QString::number(nr)};
        for (int k = 0; k < 5; ++k)
            g << QStringLiteral("%1/%2--").arg(QChar(u'a' + k)).arg(std::min<int>(nr / 5 + 2, int(abschnitte.size())));
        gruppen << g.join(u';');
    }
    const QString steuer = gruppen.join(u'|');

    for (int lauf = 1; lauf <= 2; ++lauf) {
        std::printf("run %d\n", lauf);
        messen(app, "drop-down lists", [&] {
            auto* d = new TDropDownDlg;
            d->SetTypListe(typen);
            d->SetmmListe(texte);
            d->SetdropdownStr(tf.DropdownListe);
            return d;
        });
        messen(app, "answer checks", [&] {
            auto* d = new TFormularChecksDlg;
            const Webform::TPruefListen l = Webform::PruefListen(tf);
            d->SetTypListe(typen);
            d->SetmmListe(texte);
            d->SetminStr(l.Min.join(u';'));
            d->SetMaxStr(l.Max.join(u';'));
            d->SetZwangStr(l.Zwang);
            return d;
        });
        messen(app, "sliders", [&] {
            auto* d = new TSchieberDlg;
            QStringList t, m;
            QString nr;
            for (const Webform::TSchieberKandidat& k : Webform::SchieberKandidaten(tf)) {
                t << k.TypZeile;
                m << k.Text;
                nr += QString::number(k.Nr) + u';';
            }
            d->Setnummernstr(nr);
            d->SetTypListe(t);
            d->SetmmListe(m);
            return d;
        });
        messen(app, "sections", [&] {
            auto* d = new TAbschnittDlg;
            d->SetAbschnitttexte(abschnitte);
            d->SetAbschnittStr(QStringLiteral("s"));
            d->SetAnredeText(QStringLiteral("Guten Tag"));
            return d;
        });
        messen(app, "jump table (100 questions)", [&] {
            auto* d = new TAbschnittSteuerungsDlg(nullptr, &tf);
            d->SetFrageAnzahl(tf.FrageAnzahl());
            d->SetAbschnitte(abschnitteKurz);
            d->SetFragenListe(fragen.join(u'|'));
            d->SetSteuerString(steuer);
            return d;
        });
        messen(app, "segments", [&] {
            auto* d = new TSegmentDlg;
            d->SetFragStr(texte.join(u'|'));
            d->SetTypStr(typen.join(u'|'));
            d->SetKoppelStr(QString(QStringLiteral("0|")).repeated(int(texte.size()) - 1) + QStringLiteral("0"));
            d->SetSegmentStr(QStringLiteral("1;100;200"));
            return d;
        });
        messen(app, "text overview", [&] {
            auto* d = new TTexteForm(nullptr, &tf);
            d->SetTypwahl(4);
            return d;
        });
        messen(app, "column widths", [&] {
            auto* d = new TKoppelSpaltenDlg;
            d->Setgstr(QString(QStringLiteral("0|")).repeated(int(texte.size()) - 1) + QStringLiteral("0"));
            d->Setbstr(QString(QStringLiteral("100|")).repeated(int(texte.size()) - 1) + QStringLiteral("100"));
            return d;
        });

        // Drag copies in the shown jump table: from each question's first answer over all rows.
        TAbschnittSteuerungsDlg d(nullptr, &tf);
        d.SetFrageAnzahl(tf.FrageAnzahl());
        d.SetAbschnitte(abschnitteKurz);
        d.SetSteuerString(steuer);
        d.show();
        app.processEvents();
        const int zeilen = d.Tabelle().Zeilenzahl();
        qint64 hoechstens = 0;
        for (int r = 0; r < zeilen; r += 5) {
            QElapsedTimer t;
            t.start();
            d.Ziehen(r, zeilen - 1, spZiel1);
            app.processEvents();
            hoechstens = std::max(hoechstens, t.elapsed());
        }
        std::printf("jump table of %d rows\n", zeilen);
        alleImZiel = BenchGoal("drag copy in jump table, the slowest", double(hoechstens), "ms", 50) && alleImZiel;
    }
    TableForm = nullptr;
    return alleImZiel ? 0 : 1;
}
