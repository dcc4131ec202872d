// The document service client of the document viewer: asks the maker's service for a newer
// document list, fetches the documents that are new or newer into the shared document folder and
// makes the new list current. A document that could not be fetched keeps its old file and its old
// list line (a new one is left out), so the next run asks for it again.
#pragma once
#include <QString>
#include <QStringList>

#include <functional>

class TDSPConnect;

class TDokumentDienst {
public:
    explicit TDokumentDienst(TDSPConnect& dsp);

    QString DocOrdner;     // the shared document folder, ending in "/"
    QString docExeOrdner;  // the program's document folder, ending in "/"
    QString DocVer;        // date of the current list (eight digits)
    QString UserInfos;     // sent with each query
    QString DienstAdresse; // scheme and host of the service; empty: no query is sent

    // Told before each document line: its number (from 1), the count, the name shown.
    std::function<void(int nr, int anzahl, const QString& name)> Fortschritt;

    // The list date sent: the program list's, or the shared list's when that is later;
    // "20241030" without a usable program list date.
    QString GetDocListVersion() const;
    // The reply body of the service (empty on any failure).
    QString QueryDocService(const QString& version, const QString& info);
    // True when a new list arrived and was saved as docneu.lst.
    bool checkIfNeue();
    // Asks again, fetches what the new list needs and makes it current; true when a new list with
    // document lines was processed.
    bool DocsAktualisieren();

    // True when the document line `neu` is missing from `aktuell` or has a later date there.
    static bool NeedsDocDownload(const QString& neu, const QStringList& aktuell);
    // Fetches the document of a list line; false when it could not be fetched.
    bool DownloadDocEntry(const QString& zeile);
    bool DownloadDocFile(const QString& adresse);

    QStringList Protokoll; // what was left out and why (names and reasons, no addresses with queries)
    bool Geantwortet = false; // the last query got a reply from the service

private:
    TDSPConnect& dsp_;
};
