// The document service client.
#include "browse/core/dokumentdienst.h"
#include "platform/file/gruppenordner.h"

#include "browse/core/dokumentliste.h"
#include "common/base/htmlurl.h"
#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "common/dsp/dspconnect.h"
#include "common/settings/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Keeps the local document folder in step with a document service. A run sends the date of the
// newest known list, stores a newer list from the reply as docneu.lst, fetches the documents that
// are new or have a later date, and then writes doclist.lst. docneu.lst is removed only after
// that, so an unfinished update is taken up again by the next run. Problems are collected in
// Protokoll and do not stop the remaining downloads.
const QString kStandardDatum = QStringLiteral("20241030");

QString datumVon(const QString& datei) {
    return DokListenDatum(DokListeLesen(datei));
}

} // namespace

TDokumentDienst::TDokumentDienst(TDSPConnect& dsp) : dsp_(dsp) {}

QString TDokumentDienst::GetDocListVersion() const {
    QString datum = datumVon(docExeOrdner + QStringLiteral("doclist.lst"));
    if (datum.isEmpty())
        datum = kStandardDatum;
    const QString gemeinsam = datumVon(DocOrdner + QStringLiteral("doclist.lst"));
    // Dates are written as year, month, day, so comparing them as text gives their order: 20241030
    // is greater than 20240930. The shared list counts only if it is later than the program's own
    // date or the fallback.
    if (!gemeinsam.isEmpty() && gemeinsam > datum)
        datum = gemeinsam;
    return datum;
}

QString TDokumentDienst::QueryDocService(const QString& version, const QString& info) {
    // Without a service address nothing is sent, and the empty result reads as no answer in
    // checkIfNeue().
    if (DienstAdresse.trimmed().isEmpty())
        return {};
    return dsp_.Kontaktieren(DokumentDienstAdresse(DienstAdresse, QStringLiteral("/_docs/getnewdocsinfo.php")),
                             {{QStringLiteral("TAktver"), version}, {QStringLiteral("TInfo"), info}});
}

// False covers no answer, no news, an unusable reply and a failed write; Geantwortet separates the
// first case from the others. DocVer keeps the date that was sent, which DocsAktualisieren() needs
// later.
bool TDokumentDienst::checkIfNeue() {
    DocVer = GetDocListVersion();
    const QString antwort = QueryDocService(DocVer, UserInfos);
    Geantwortet = !antwort.isEmpty();
    if (antwort.isEmpty() || antwort.contains(QLatin1String("no_news")))
        return false;
    const QStringList zeilen = SplitLines(antwort);
    if (!IstDokListe(zeilen)) {
        Protokoll << QStringLiteral("Die Antwort des Dokumentenservice ist keine Dokumentenliste.");
        return false;
    }
    OrdnerAnlegen(DocOrdner);
    QString fehler;
    if (!WriteTextLines(DocOrdner + QStringLiteral("docneu.lst"), zeilen, {}, &fehler)) {
        Protokoll << fehler;
        return false;
    }
    return true;
}

// Fields count from 1: 2 is the name, 7 the date. The search starts at index 2, after the heading
// and the list's own row. The first row with the same name decides, and an equal date needs no
// download; a name not found does.
bool TDokumentDienst::NeedsDocDownload(const QString& neu, const QStringList& aktuell) {
    const QString name = DokFeld(neu, 2);
    for (qsizetype i = 2; i < aktuell.size(); ++i)
        if (DokFeld(aktuell[i], 2) == name)
            return DokFeld(neu, 7) > DokFeld(aktuell[i], 7);
    return true;
}

bool TDokumentDienst::DownloadDocEntry(const QString& zeile) {
    return DownloadDocFile(DokFeld(zeile, 4));
}

// Splits the address from the right into base, folder and file. For base/x/a.pdf it asks
// base/getfile.php with TFname a.pdf and TFolder x.
bool TDokumentDienst::DownloadDocFile(const QString& adresse) {
    QString a = adresse.trimmed();
    if (a.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        a = QStringLiteral("https://") + a.mid(7);
    const qsizetype schnitt = a.lastIndexOf(QLatin1Char('/'));
    const QString datei = schnitt < 0 ? a : a.mid(schnitt + 1);
    // An address that is empty or ends in a slash has nothing to fetch and counts as done, so its
    // row still enters the list.
    if (datei.isEmpty())
        return true;
    // The name is appended to DocOrdner to form the local path, so it has to be a plain file name.
    if (!IstEinfacherDateiname(datei)) {
        Protokoll << QStringLiteral("Kein zulässiger Dateiname, ausgelassen: ") + datei;
        return false;
    }
    const QString vorn = schnitt < 0 ? QString() : a.left(schnitt);
    const qsizetype schnitt2 = vorn.lastIndexOf(QLatin1Char('/'));
    const QString ordner = schnitt2 < 0 ? vorn : vorn.mid(schnitt2 + 1);
    const QString basis = schnitt2 < 0 ? QString() : vorn.left(schnitt2);
    // This also refuses a bare file name and a file directly below the host, because then no
    // complete base is left.
    if (!basis.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        Protokoll << QStringLiteral("Keine https-Adresse, ausgelassen: ") + datei;
        return false;
    }
    const QString url = TDSPConnect::MakeUrlStr2(basis + QStringLiteral("/getfile.php"),
                                                 {{QStringLiteral("TFname"), datei}, {QStringLiteral("TFolder"), ordner}});
    // the client writes the file only from a whole reply; an earlier copy stays otherwise
    if (!dsp_.DownLoadHTTPsilent(url, DocOrdner + datei)) {
        Protokoll << datei + QStringLiteral(": ") + dsp_.LastError();
        return false;
    }
    return true;
}

bool TDokumentDienst::DocsAktualisieren() {
    // The result is ignored on purpose: a docneu.lst left by an earlier run is processed even when
    // the service has no news or does not answer.
    checkIfNeue();
    const QString neuDatei = DocOrdner + QStringLiteral("docneu.lst");
    if (!QFileInfo(neuDatei).isFile())
        return false;
    const QStringList neu = DokListeLesen(neuDatei);
    const QString aktuellDatei = DocOrdner + QStringLiteral("doclist.lst");
    const QStringList aktuell = DokListeLesen(aktuellDatei);
    if (neu.isEmpty())
        return false;
    // The result follows the new list, so documents that are only in the old one drop out.
    QStringList ergebnis = neu.mid(0, 2);
    bool fehlgeschlagen = false;
    for (qsizetype i = 2; i < neu.size(); ++i) {
        const QString& zeile = neu[i];
        if (zeile.trimmed().isEmpty())
            continue;
        // The count includes the two head rows: with five lines the first call reports 3 of 5.
        if (Fortschritt)
            Fortschritt(int(i + 1), int(neu.size()), HtmlEntitiesToText(DokFeld(zeile, 2)));
        if (!NeedsDocDownload(zeile, aktuell) || DownloadDocEntry(zeile)) {
            ergebnis << zeile;
            continue;
        }
        // fetched again next run: the old line stays, a new document stays out of the list
        fehlgeschlagen = true;
        const QString name = DokFeld(zeile, 2);
        for (qsizetype k = 2; k < aktuell.size(); ++k)
            if (DokFeld(aktuell[k], 2) == name) {
                ergebnis << aktuell[k];
                break;
            }
    }
    if (fehlgeschlagen && ergebnis.size() >= 2) {
        // the list keeps the date it was asked with, so the service sends it again next time
        QStringList f = ergebnis[1].split(QLatin1Char('|'));
        // Index 6 is the seventh field, the date. Asked with 20241030, the list keeps 20241030
        // after a failed download. Documents already fetched carry their new dates in their own
        // rows and are not loaded again.
        if (f.size() >= 7)
            f[6] = DocVer;
        ergebnis[1] = f.join(QLatin1Char('|'));
    }
    QString fehler;
    if (!WriteTextLines(aktuellDatei, ergebnis, {}, &fehler)) {
        Protokoll << fehler; // docneu.lst stays and is processed again next run
        return true;
    }
    QFile::remove(neuDatei);
    return true;
}
