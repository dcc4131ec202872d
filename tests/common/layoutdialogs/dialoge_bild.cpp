// Shows a layout dialog on a survey on the display it is started on, waits until it is painted,
// saves a picture of the screen and prints what the dialog shows:
//   dialoge_bild <survey.qdf> <picture.png> [bloecke|skalen|zwischentexte|sprungtabelle]
// The survey is opened in place; use a copy.
#include "common/controls/colorscheme.h"
#include "common/layoutdialogs/abs_kommentardlg.h"
#include "common/layoutdialogs/koppelraster.h"
#include "common/layoutdialogs/uabschnittsteuerungsdlg.h"
#include "common/layoutdialogs/ukoppelfragendlg.h"
#include "common/layoutdialogs/uskalendarstelldlg.h"
#include "common/surveydb/tableform.h"
#include "tests/support/bildschirmprogramm.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <memory>

// The exit code is 2 for too few arguments, 1 when no survey could be opened and 0 otherwise. A
// picture that could not be saved also ends with 0, so a caller has to read the "Bild" line.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "dialoge_bild <survey.qdf> <picture.png> [bloecke|skalen|zwischentexte|sprungtabelle]\n");
        return 2;
    }
    InitColorScheme();
    TTableForm tf;
    // The pointer lives outside main but points to a local object, so it is set back to nullptr
    // before tf goes away.
    TableForm = &tf;
    // A false result alone does not end the program; it goes on if a survey is open afterwards.
    if (!tf.BefragungOeffnen(QString::fromLocal8Bit(argv[1])) && !tf.BefragungGeoeffnet()) {
        std::fprintf(stderr, "survey not opened: %s\n", qPrintable(tf.LastError()));
        return 1;
    }
    // A name that no branch below knows ends in the last one and shows the blocks, as if the
    // argument were missing.
    const QString was = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("bloecke");
    std::unique_ptr<QDialog> dlg;
    QString zeilen;
    if (was == QLatin1String("skalen")) {
        auto* s = new TSkalenDarstellDlg(nullptr, &tf);
        zeilen = QString::number(s->Zeilen(0));
        dlg.reset(s);
    } else if (was == QLatin1String("zwischentexte")) {
        auto* z = new TAbsKommentarDlg(nullptr, &tf);
        z->SetStartFrage(2);
        dlg.reset(z);
    } else if (was == QLatin1String("sprungtabelle")) {
        // Three sections: headings on questions at the start, a third and two thirds of the survey.
        tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Ueberschrift = ''"));
        const int n = tf.FrageAnzahl();
        int k = 0;
        // k counts the headings that took effect and moves the threshold on. With n = 10 the
        // searches start at questions 1, 4 (1 + 10 / 3) and 7 (1 + 20 / 3).
        for (int nr = 1; nr <= n && k < 3; ++nr) {
            if (nr < 1 + k * n / 3)
                continue;
            tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Ueberschrift = ? WHERE Nr = ?"),
                               {QStringLiteral("Teil %1").arg(k + 1), nr});
            // The sections are read back after each write. If the list has not grown beyond k,
            // this heading made no new section, so it is taken out again and the next question is
            // tried.
            QStringList l;
            tf.Ueberschriftenauslesen(l, false);
            if (l.size() > k)
                ++k;
            else
                tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Ueberschrift = '' WHERE Nr = ?"), {nr});
        }
        auto* s = new TAbschnittSteuerungsDlg(nullptr, &tf);
        QStringList abschnitte, fragen;
        tf.Ueberschriftenauslesen(abschnitte, true);
        tf.MakeFragenliste(fragen, QStringLiteral("awsF"));
        s->SetFrageAnzahl(n);
        s->SetAbschnitte(abschnitte);
        s->SetFragenListe(fragen.join(u'|'));
        const QStringList angebot = s->FragenAngebot();
        for (int i = 0; i < std::min<int>(2, int(angebot.size())); ++i)
            s->FrageGewaehlt(angebot.at(i));
        s->ZelleKlick(0, spZiel1);
        // The text holds a line break, so this dialog prints an extra "Abschnitte=" line after
        // "Zeilen=".
        zeilen = QStringLiteral("%1\nAbschnitte=%2").arg(s->Tabelle().Zeilenzahl()).arg(s->Tabelle().AbschnittAnzahl());
        s->resize(1000, 640);
        dlg.reset(s);
    } else {
        auto* k = new TKoppelFragenDlg;
        const TKoppelListen l = FragenBlockenListen(tf, HauptprogrammBloecke);
        k->SetKoppelTypen(HauptprogrammBloecke.koppelTypen);
        k->SetFragStr(l.fragen);
        k->SetTypStr(l.typen);
        k->SetKoppelStr(l.bloecke);
        k->Setspbrstr(l.breiten);
        zeilen = QString::number(k->Raster().Zeilen());
        dlg.reset(k);
    }
    dlg->move(40, 40);
    dlg->show();
    // The screen is grabbed only if the wait for painting succeeded. Window 0 means the whole
    // screen, not just the dialog.
    const bool gespeichert =
        FensterGezeichnet(*dlg) && app.primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[2]));
    std::printf("Titel=%s\nZeilen=%s\nBild=%s\n", qPrintable(dlg->windowTitle()), qPrintable(zeilen),
                gespeichert ? "ja" : "nein");
    // Output to a pipe is buffered, so without the flush a reader would not get these lines while
    // the dialog is still open.
    std::fflush(stdout);
    AufFensterlisteWarten();
    // The dialog was built on tf, so it is deleted while both tf and the TableForm pointer are
    // still valid.
    dlg.reset();
    TableForm = nullptr;
    return 0;
}
