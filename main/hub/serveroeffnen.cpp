// Opening a survey from the survey file server (roles client and master): the file server's
// listing in the client window, the chosen survey fetched into the user folder (or, for central
// data entry, below its "temp/") and opened.
#include "common/base/pathutils.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/ov_client.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>

bool THauptDlg::BefragungVomServer(int& wahl) {
    const TSettings& s = Settings();
    // The notice while the connection is made.
    QLabel hinweis(this);
    hinweis.setText(
        QStringLiteral("<b>Verbindungsversuch zu %1</b><br><br>Orvanto versucht <br>eine Verbindung zum "
                       "Server<br>aufzubauen.<br>Bitte haben Sie etwas Geduld!")
            .arg(s.serverip.toHtmlEscaped()));
    hinweis.setAlignment(Qt::AlignCenter);
    hinweis.setFrameShape(QFrame::Panel);
    hinweis.setFrameShadow(QFrame::Raised);
    hinweis.setAutoFillBackground(true);
    hinweis.setMargin(16);
    hinweis.adjustSize();
    hinweis.move((width() - hinweis.width()) / 2, height() / 10);
    hinweis.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    bool geoeffnet = false;
    TOV_TCPClient client(this);
    client.SetHost(s.serverip);
    client.SetZielOrdner(s.UserFolder);
    client.Datenordner = s.DataFolder;
    client.Basisordner = s.UserFolder;
    client.TempModus = false;
    if (wahl == 2) {
        // Central data entry: the survey goes below the user folder's "temp/".
        client.SetZielOrdner(s.UserFolder);
        client.Basisordner = client.GetZielOrdner();
        client.TempModus = true;
    }
    if (client.ListeHolen(QStringLiteral("*.qdf"))) {
        client.SetTitel(QStringLiteral("Befragung vom Server %1 wählen").arg(s.serverip));
        QApplication::restoreOverrideCursor();
        client.move(mapToGlobal(QPoint((width() - client.width()) / 2, 50)));
        RunModal(&client);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!client.GetErsteDatei().isEmpty()) {
            const QString pfad = ChangeExtension(client.GetErsteDatei(), QStringLiteral("qdf"));
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (BefragungOeffnen(pfad, true)) {
                ServerDateiName = client.LetzterPfad;
                Erfassungsmodus = 0;
                geoeffnet = true;
            }
            if (wahl == 2) {
                AbgeschalteteCodes = QStringLiteral("1;3;4;6;7;8;9;a;b;c;d;e");
                Erfassungsmodus = 1;
            }
        } else {
            wahl = 0;
        }
        KachelnAktualisieren();
    }
    QApplication::restoreOverrideCursor();
    return geoeffnet;
}
