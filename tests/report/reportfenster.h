// Fixture of the report window's tests: a program folder with the suite's ini and a stub main
// program that notes its argument, a survey "Meine Umfrage.qdf" in a folder named "a&b", and the
// desktop's document opener replaced by a list of what it was asked to open; the texts of a report
// shown can be kept.
#pragma once
#include "common/counting/frabosform.h"
#include "platform/ui/dokumentoeffnen.h"
#include "report/windows/berichtsvorschau.h"
#include "report/windows/ovreportform.h"
#include "berichtsumfrage.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <memory>

class ReportFenster : public TempDirTest {
protected:
    void SetUp() override {
        ordner = path(QStringLiteral("programm"));
        daten = path(QStringLiteral("daten"));
        QDir().mkpath(ordner);
        QDir().mkpath(daten);
        // The main program: a stub that notes its argument.
        const QString stub = ordner + QStringLiteral("/orvanto4");
        QFile f(stub);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s\\n' \"$1\" > \"$(dirname \"$0\")/gestartet.txt\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        writeFile(QStringLiteral("programm/orvanto4.ini"),
                  QStringLiteral("[data]\ndatapath=%1/\n").arg(daten).toUtf8());
        QDir().mkpath(path(QStringLiteral("a&b")));
        qdf = path(QStringLiteral("a&b/Meine Umfrage.qdf"));
        BerichtsUmfrageAnlegen(qdf);
        frabos = std::make_unique<TfrabosForm>();
        SetDokumentOeffner([this](const QString& p, QString*) {
            geoeffnet << p;
            return true;
        });
    }
    void TearDown() override {
        form.reset();
        frabos.reset();
        SetDokumentOeffner({});
    }
    TOVReportForm& neu() {
        form.reset();
        form = std::make_unique<TOVReportForm>(*frabos, ordner);
        return *form;
    }
    QString gestartet() const { return ordner + QStringLiteral("/gestartet.txt"); }
    // Keeps the texts of every page of the report `f` shows next in `texte`, joined by line breaks.
    void texteMerken(TOVReportForm& f) {
        f.VorschauGezeigt = [this](TBerichtsVorschau& v) {
            texte.clear();
            for (const TPreparedPage& p : v.Bericht().pages)
                for (const TPageItem& it : p.items)
                    if (it.kind == TPageItem::Kind::Text)
                        texte += it.text + QLatin1Char('\n');
        };
    }
    QString ordner, daten, qdf;
    std::unique_ptr<TfrabosForm> frabos;
    std::unique_ptr<TOVReportForm> form;
    QStringList geoeffnet;
    QString texte;
};
