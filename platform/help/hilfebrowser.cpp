// Help pages from the help collection; addresses outside it open in the desktop's program.
#include "platform/help/hilfebrowser.h"

#include "platform/ui/dokumentoeffnen.h"
#include "platform/ui/modalresponder.h"

#include <QHelpEngineCore>
#include <QMessageBox>

// Keeps QTextBrowser from following links and sorts the clicks itself: help and relative addresses
// become the new source, the others go to DokumentOeffnen(). What a page needs then comes through
// loadResource(), which takes qthelp content from the engine. The engine is only borrowed and must
// exist whenever something is loaded.
THilfeBrowser::THilfeBrowser(QHelpEngineCore* engine, QWidget* parent)
    : QTextBrowser(parent), engine_(engine) {
    // Otherwise the browser would also load the clicked address by itself.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String("qthelp") || url.isRelative())
            setSource(source().resolved(url));
        else
            AdresseOeffnen(url);
    });
}

void THilfeBrowser::AdresseOeffnen(const QUrl& url) {
    QString grund;
    if (DokumentOeffnen(url.toString(), &grund))
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvanto Hilfe"),
                    QStringLiteral("Die Adresse konnte nicht geöffnet werden:\r\n%1\r\n\r\n%2")
                        .arg(url.toString(), grund),
                    QMessageBox::Ok, window());
    RunModal(&box);
}

QVariant THilfeBrowser::loadResource(int type, const QUrl& name) {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (url.scheme() == QLatin1String("qthelp"))
        return engine_->fileData(url);
    return QTextBrowser::loadResource(type, name);
}
