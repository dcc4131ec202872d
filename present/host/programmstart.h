// The common start of the presentation programs: satellite start-up, settings, the one survey
// module and the counting form, then the program's main form until it finishes.
#pragma once
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QApplication;

// Runs the form that `machen` creates (after the survey module exists); `zeigen` shows it or
// leaves it hidden. The program's exit code.
int PraesentationAusfuehren(QApplication& app, const QString& name, const std::function<std::unique_ptr<QDialog>()>& machen,
                            const std::function<void(QDialog&)>& zeigen);
