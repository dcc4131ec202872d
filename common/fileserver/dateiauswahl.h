// Fetching the files of one row of a file server listing: cell 1 names the file, the further cells
// the server-relative paths of the files that belong to it. They land below a local folder under
// the same relative paths, and nowhere else: a path that is absolute, climbs out with "..", names a
// drive or leads through a link out of the folder refuses the whole row before anything is fetched.
#pragma once
#include <QString>
#include <QStringList>

class TDateiserverClient;

struct TAuswahlErgebnis {
    bool ok = false;
    bool verzichtet = false; // the user chose not to overwrite: nothing fetched
    QString ersteDatei;      // local path of the first file fetched
    QString letzterPfad;     // server-relative path of the last file fetched
    QString fehler;
};

// Fetches the files of the row `zellen` into `zielOrdner`. With `ueberschreibenFragen` the user is
// asked before the first file replaces an existing one ("Nein" fetches nothing).
TAuswahlErgebnis AuswahlHolen(TDateiserverClient& client, const QStringList& zellen,
                              const QString& zielOrdner, bool ueberschreibenFragen);
