// OrvShow's dialog of saving with a show in a deep folder keeps the width it has with a short one:
// the folder is cut at the window's edge and shown whole in its tip.
#include "present/orvshow/showform.h"
#include "tests/support/pfadfenster.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

class PresentPfad : public TempDirTest {};

TEST_F(PresentPfad, ADeepFolderDoesNotWidenTheDialogOfSaving) {
    const auto oeffnen = [](const QString& ordner) {
        QDir().mkpath(ordner);
        return std::unique_ptr<QWidget>(std::make_unique<TShowSichernDlg>(ordner + QStringLiteral("/show.qas")));
    };
    PfadWeitetNicht("TShowSichernDlg", oeffnen, path(QStringLiteral("kurz")), TieferOrdner(path()));
}
