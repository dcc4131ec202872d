// The merge wizard run as a user runs it: surveys A and B (two questions, three records each) made
// in `ordner`, the new name `neu`, "Weiter" and "Fertig", and the wait for the run's end.
#pragma once
#include "merge/orvmixassi.h"
#include "mixbefragung.h"

#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>

// False when the run did not end in time.
inline bool MixLaufen(TOrvMixForm& w, const QString& ordner, const QString& neu = QStringLiteral("neu")) {
    w.SurveyAGewaehlt(MixBefragungAnlegen(QDir(ordner).filePath(QStringLiteral("a.qdf")), "am", 3));
    w.SurveyBGewaehlt(MixBefragungAnlegen(QDir(ordner).filePath(QStringLiteral("b.qdf")), "am", 3));
    w.FbgnameNew->setText(neu);
    w.nextBtnClick();
    QSignalSpy ende(&w, &TOrvMixForm::laufBeendet);
    w.fertigbtnClick();
    return !ende.isEmpty() || ende.wait(60000);
}
