// Help pages from the help collection; addresses outside it open in the desktop's program.
#include "platform/help/hilfebrowser.h"

#include <QDesktopServices>
#include <QHelpEngineCore>

THilfeBrowser::THilfeBrowser(QHelpEngineCore* engine, QWidget* parent)
    : QTextBrowser(parent), engine_(engine) {
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String("qthelp") || url.isRelative())
            setSource(source().resolved(url));
        else
            QDesktopServices::openUrl(url);
    });
}

QVariant THilfeBrowser::loadResource(int type, const QUrl& name) {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (url.scheme() == QLatin1String("qthelp"))
        return engine_->fileData(url);
    return QTextBrowser::loadResource(type, name);
}
