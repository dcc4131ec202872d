// The page view of the help viewer: a text browser that reads the pages and pictures of the help
// collection (qthelp:// addresses) from the help engine; other addresses open in the desktop's
// programs.
#pragma once
#include <QTextBrowser>

class QHelpEngineCore;

class THilfeBrowser : public QTextBrowser {
    Q_OBJECT
public:
    THilfeBrowser(QHelpEngineCore* engine, QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    // An address outside the help in the desktop's program; one that does not open is reported.
    void AdresseOeffnen(const QUrl& url);

    QHelpEngineCore* engine_;
};
