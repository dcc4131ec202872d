// The example survey for the evaluation window's pictures on a real display: copied into a
// temporary folder and opened through the program's survey module and counting form, with German
// numbers and the default window settings; and the pictures of the windows.
#pragma once
#include "common/controls/colorscheme.h"
#include "common/counting/zaehlform.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "fensterwarten.h"
#include "testprompt.h"
#include "tooltest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// The window with its frame as the screen shows it, saved under `name` in ORV_SCREENSHOT_DIR (else
// the build's screenshots folder).
inline QImage bild(QWidget& w, const QString& name) {
    // The window manager's frame settled, and the window drawn as it stands now.
    WarteAufRahmenAmSchirm(w);
    w.repaint();
    const QRect r = w.frameGeometry();
    const QImage img = w.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
    QString ablage = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    if (ablage.isEmpty())
        ablage = QStringLiteral(ORV_BILD_DIR);
    QDir().mkpath(ablage);
    img.save(QDir(ablage).filePath(name));
    return img;
}

class Beispielumfrage {
public:
    Beispielumfrage() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        InitColorScheme();
        TableForm = &tf;
        ZaehlForm = &zaehl;
    }
    ~Beispielumfrage() {
        ZaehlForm = nullptr;
        TableForm = nullptr;
    }
    // Copies and opens the example survey; false when a file is missing.
    bool oeffnen() {
        if (!dir.isValid())
            return false;
        const QString qdf = BeispielumfrageKopieren(QStringLiteral(ORV_EXAMPLES), dir.path());
        return !qdf.isEmpty() && tf.BefragungOeffnen(qdf);
    }

    QTemporaryDir dir;
    TestPrompt prompt{true};
    TTableForm tf;
    TZaehlForm zaehl{&tf};
};
