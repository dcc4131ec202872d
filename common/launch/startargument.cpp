// The started program's side of the hand-over: argument, hand-over file, restart of the main program.
#include "common/launch/startargument.h"

#include "common/base/pathutils.h"
#include "common/launch/handoverfile.h"
#include "common/launch/launchargument.h"
#include "common/launch/programstarter.h"
#include "common/launch/programtable.h"
#include "common/settings/settings.h"

#include <QFileInfo>

// Finds the survey a started program should open and can start the main program again afterwards.
// The command line is read first; the hand-over file is consulted only if that gives no existing
// file. The settings file decides whether this second way is open and in which folder it looks.
bool ParamDateiErlaubt(const QString& mainIni) {
    const QString value =
        ReadIniString(mainIni, QStringLiteral("start"), QStringLiteral("paramfile"), QString());
    return value.isEmpty() || value == QStringLiteral("1");
}

QString ParamDateiOrdner(const QString& mainIni) {
    return GetDatenPfad(mainIni);
}

TStartArgument StartArgumentLesen(const QStringList& args, bool paramDateiErlaubt,
                                  const QString& handOverFolder, const QString& computerName,
                                  const QDateTime& now) {
    TStartArgument r;
    // The first entry is the program itself, so a list of one entry means no argument.
    r.path = args.size() > 1 ? StartArgumentEntschluesseln(args.at(1)) : QString();
    if (paramDateiErlaubt && !QFileInfo(r.path).isFile()) {
        const QString handedOver =
            ParamDateiLesen(handOverFolder, QStringLiteral("param"), computerName, now);
        // Without a usable hand-over the path from the command line is kept, so a caller can still
        // name the file that was not found.
        if (!handedOver.isEmpty()) {
            r.path = handedOver;
            r.ausParameterDatei = true;
        }
    }
    // Tested again because the path may have been replaced by the handed-over one, whose file may
    // be missing.
    r.existiert = !r.path.isEmpty() && QFileInfo(r.path).isFile();
    r.vonAufrufer = r.existiert;
    return r;
}

TStartArgument StartArgumentLesen(const QStringList& args, const QString& mainIni) {
    return StartArgumentLesen(args, ParamDateiErlaubt(mainIni), ParamDateiOrdner(mainIni),
                              GetComputerNameText());
}

bool HauptprogrammStarten(const QString& programFolder, const QString& surveyPath) {
    const QString program = ProgrammDatei(programFolder, QStringLiteral("orvanto4"));
    if (!IstStartbar(program))
        return false;
    // An empty path gives no argument at all, not the "---.qdf" placeholder. Blanks need no "+"
    // here, since a list entry stays one argument.
    return TProgrammStarter::StarteLosgeloest(program,
                                              surveyPath.isEmpty() ? QStringList() : QStringList{surveyPath});
}
