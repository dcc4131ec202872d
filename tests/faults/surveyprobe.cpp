// A small program for the fault tests that must run as another user (a read-only folder is no
// obstacle to root): opens the survey named on its command line for work and for reading, tries
// one write, and prints what happened as "key=value" lines.
#include "common/base/prompt.h"
#include "common/surveydb/tableform.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

class Ausgabe : public TPrompt {
public:
    int message(const QString& text, TMsgDlgType, TMsgDlgButtons) override {
        zeile(QStringLiteral("frage"), text);
        return mrNo;
    }
    static void zeile(const QString& key, const QString& value) {
        std::printf("%s=%s\n", qPrintable(key),
                    qPrintable(QString(value).replace(QLatin1String("\r\n"), QLatin1String(" | "))));
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString qdf = QString::fromLocal8Bit(argv[1]);
    Ausgabe prompt;
    SetPrompt(&prompt);
    {
        TTableForm arbeit;
        const bool ok = arbeit.BefragungZurArbeitOeffnen(qdf);
        Ausgabe::zeile(QStringLiteral("arbeit"), QString::number(ok));
        Ausgabe::zeile(QStringLiteral("arbeit_fehler"), arbeit.LastError());
    }
    {
        TTableForm lesen;
        lesen.BefragungOeffnen(qdf);
        Ausgabe::zeile(QStringLiteral("lesen"), QString::number(lesen.BefragungGeoeffnet()));
        Ausgabe::zeile(QStringLiteral("fragen_nurlesen"), QString::number(lesen.FragenDB().isReadOnly()));
        Ausgabe::zeile(QStringLiteral("antworten"), QString::number(lesen.GetAntwortAnzahl()));
        Ausgabe::zeile(QStringLiteral("antworten_nurlesen"),
                       QString::number(lesen.AntwortenDB().isReadOnly()));
        Ausgabe::zeile(QStringLiteral("schreiben"),
                       QString::number(lesen.SetInfo(QStringLiteral("header"), QStringLiteral("neu"))));
        Ausgabe::zeile(QStringLiteral("sperre"),
                       QString::number(QFileInfo::exists(qdf + QStringLiteral(".lock"))));
    }
    return 0;
}
