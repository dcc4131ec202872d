// The extra list of data collection points.
#include "main/hub/dspzusatzdlg.h"

#include "common/base/prompt.h"
#include "common/dsp/dspsettings.h"
#include "common/settings/settings.h"
#include "main/hub/hubstil.h"
#include "common/updown/updownloadform.h"
#include "platform/ui/helptopic.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a small dialog and fetches the extra list when its download button is clicked. The
// download does not close the dialog, so it can be repeated; OK accepts the dialog whatever the
// outcome. Heruntergeladen is overwritten by each attempt and keeps the last result for the
// caller.
TDSPZusatzDlg::TDSPZusatzDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Zusätzliche DSP-Einträge herunterladen"));
    Hintergrund(this, FormFarbe());
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Zuätzliche DSP Einträge"), this), 1);
    HerunterladenBtn = new QPushButton(QStringLiteral("Herunterladen"), this);
    head->addWidget(HerunterladenBtn);
    layout->addLayout(head);
    layout->addStretch();
    auto* bar = new QHBoxLayout;
    HilfeBtn = new QPushButton(QStringLiteral("Hilfe"), this);
    bar->addWidget(HilfeBtn);
    bar->addStretch();
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    bar->addWidget(OKBtn);
    layout->addLayout(bar);
    resize(420, 160);
    connect(HerunterladenBtn, &QPushButton::clicked, this, &TDSPZusatzDlg::HerunterladenBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    // The lambda needs no capture because HilfeThema is a static constant; `this` as context ties
    // the connection to the dialog's lifetime.
    connect(HilfeBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(HilfeThema); });
}

void TDSPZusatzDlg::HerunterladenBtnClick() {
    // A new form is made for each click, just for its Transfer object; it is not shown here. The
    // timeouts come from the public fields, so a caller can change them up to the click.
    TUpDownLoadForm form(this);
    form.Transfer.ConnectTimeoutMs = ConnectTimeoutMs;
    form.Transfer.InactivityTimeoutMs = InactivityTimeoutMs;
    // The proxy choice of the settings is not used for this transfer.
    form.Transfer.ProxyConfig({QStringLiteral("useproxy=0")});
    QString folder = Settings().HandOverFolder;
    // An empty folder stays empty, since a lone "/" would point the file at the root directory.
    // "/daten/neu" becomes "/daten/neu/", ready for the file name.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    Heruntergeladen = form.Transfer.DownloadToFile(folder + QStringLiteral("ovwinwww-x.txt"),
                                          DspSettings().ListServer + QStringLiteral("/dateien/geben.php"),
                                          {{"TDateiname", "ovwinwww-x.txt"}, {"TPasswort", DspSettings().ListPassword}});
    if (!Heruntergeladen) {
        // The server's own words, cut to what a message box can show.
        QString grund = form.Transfer.LastError();
        if (grund.size() > 500)
            grund = grund.left(500) + QStringLiteral(" ...");
        AskUser(QStringLiteral("Die zusätzlichen DSP-Einträge konnten nicht heruntergeladen werden; die bisherige "
                               "Liste bleibt erhalten.\r\n\r\n") +
                    grund,
                mtWarning, mbOK);
    }
}
