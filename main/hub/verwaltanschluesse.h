// Where the main window hands over to wizards that other parts of the program bring and that do not
// exist yet: the weighting wizard, the merge and network wizards and the RTF export. Each hook receives what the main window hands that wizard
// (folders with a trailing "/", names, flags) and shows it modally. The program fills the hooks at
// start; a hook left empty means the wizard is not part of this program, and the command says so.
#pragma once
#include <QString>

#include <functional>

class QWidget;

// Merge from disks (management operation 2).
struct TDiskAddUebergabe {
    bool changepath = true;
    QString tempPfad;  // temporary folder
    QString diskPfad;  // copy folder, where the disks are read
};

// Copy of the survey into network folders (operation 8).
struct TNetDupUebergabe {
    QString ziel;         // single target folder: the data folder
    QString listenOrdner; // folder of the list of network folders
    QString unterordner;  // the survey name shown in the main window, without extension
};

// Merge from network folders or folders (operations 9, 12, 13).
struct TNetAddUebergabe {
    QString befragungsName;
    QString ordner;       // start folder: the data folder
    QString listenOrdner; // folder of the list of network folders
    QString unterordner;
    int nurOrdner = -1;   // -1 network folders (9), 0 one or several folders (12), 1 one folder (13)
};

// Taking over a data collection from the survey file server (operation 10).
struct TServerAddUebergabe {
    QString befragung; // name of the open survey, empty without one
    QString ordner;    // folder of the collection file: the user folder
    int rolle = 0;     // network role
};

// Copy of the survey into the server collection (operation 11).
struct TServerCopyUebergabe {
    QString name;
    QString quellOrdner; // the data folder
    QString host;        // address of the survey file server
};

struct TVerwaltAnschluesse {
    std::function<void(QWidget* owner)> gewichten;                                  // operation 3
    std::function<void(QWidget* owner, const TDiskAddUebergabe&)> diskAdd;          // operation 2
    std::function<void(QWidget* owner, const TNetDupUebergabe&)> netDup;            // operation 8
    std::function<void(QWidget* owner, const TNetAddUebergabe&)> netAdd;            // operations 9, 12, 13
    // Operation 10; returns the path of the survey the wizard produced (empty: none).
    std::function<QString(QWidget* owner, const TServerAddUebergabe&)> serverAdd;
    std::function<void(QWidget* owner, const TServerCopyUebergabe&)> serverCopy;    // operation 11
    std::function<void(QWidget* owner, const QString& surveyPath)> rtfExport;       // "Speichern als RTF ..."
};

// The hooks of the running program.
TVerwaltAnschluesse& VerwaltAnschluesse();

// The folder when a file can be created in it, else the fallback.
QString SchreibbarerOrdner(const QString& ordner, const QString& ersatz);
