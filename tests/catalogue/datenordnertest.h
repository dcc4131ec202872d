// The composer and the texter started without any orvanto4.ini, as their main() starts them, in a
// test folder with an empty program folder "bin": the settings read, the prompt double answering
// yes, and the folder in which the file dialog a button opens starts.
#pragma once
#include "common/controls/satellitenstart.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/modalresponder.h"
#include "tempdir.h"
#include "testprompt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <gtest/gtest.h>

class CatalogueDatenordner : public TempDirTest {
protected:
    static void SetUpTestSuite() { SatellitEinrichten(*qApp, QStringLiteral("OrvComposer")); }
    void SetUp() override {
        TableForm = &tf;
        QDir().mkpath(path("bin"));
        Settings().IniEinlesen();
    }
    void TearDown() override { TableForm = nullptr; }

    // The folder the dialog the button opens starts in.
    static QString startordner(QPushButton* knopf) {
        QString ordner;
        ScopedModalResponder antwort([&](QDialog* d) {
            if (auto* f = qobject_cast<QFileDialog*>(d))
                ordner = f->directory().absolutePath();
            return 2;
        });
        knopf->click();
        return ordner;
    }

    TTableForm tf;
    TestPrompt prompt{true};
};
