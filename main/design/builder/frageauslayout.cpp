// The builder opened from the paper layout.
#include "main/design/builder/frageauslayout.h"

#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/design/builder/ov_form1.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QFileInfo>

QString FrageAusLayoutBearbeiten(QWidget* layout, TTableForm& tf, int nr) {
    // The builder reads the settings again when made; the layout keeps its own window placement.
    const int userwindow = Settings().userwindow;
    TTableForm* vorher = TableForm;
    TableForm = &tf;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tf.FragenDBConnect();
    tf.UpdateFrageanzahl(false);
    if (QFileInfo::exists(tf.GetAntDateiName()))
        tf.AntwortenDBConnect();
    QString gespeichert;
    {
        TAufbauformneu builder(layout);
        builder.SetRestrictions(tf.AntwortenDBConnected() && tf.AntwortenDa() ? 1 : 0);
        builder.mainHandle = layout;
        builder.SetFrageVorwahl(nr);
        QApplication::restoreOverrideCursor();
        RunModal(&builder);
        gespeichert = builder.FragenChanged();
    }
    Settings().userwindow = userwindow;
    TableForm = vorher;
    return gespeichert;
}
