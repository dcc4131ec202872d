// orvanto4 started as its main() starts it, from settings that name only the data folder (and what
// a test adds), with the example survey open from a folder of its own below the data folder. A
// prompt double answers the messages from then on; the program's own message box stays at hand.
#pragma once
#include "tempdir.h"
#include "testprompt.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QSpinBox;
class TAuswertform;
class THauptDlg;

class Orvanto4Test : public TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Lines the test adds to orvanto4.ini (section lines included).
    virtual QByteArray weitereEinstellungen() const { return {}; }

    QString beispiel() const;
    // The evaluation tile; `tun` works in the evaluation window the main window opened, on its
    // chart page.
    void auswerten(const std::function<void(TAuswertform&)>& tun);
    // A feature's question typed into its number box and Return, as a user chooses it.
    static void merkmalTippen(QSpinBox* spin, int nr);

    std::unique_ptr<TestPrompt> meldungen;
    TPrompt* programmMeldungen = nullptr; // the program's own message box
    THauptDlg* haupt = nullptr;
};
