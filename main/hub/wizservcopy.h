// TServerCopyWizard, "Assistent zum Kopieren": uploads the open survey's files (.qdf, .qda, .stv,
// .stw) into a folder of the survey file server, under a name that may differ from the survey's,
// so that the workstations can choose it there. The log names each file sent; the first failure
// stops the copy.
#pragma once
#include "main/hub/netzassistent.h"

#include <QStringList>

class QLineEdit;
class TTextFolie;

class TServerCopyWizard : public TNetzAssistent {
    Q_OBJECT
public:
    explicit TServerCopyWizard(QWidget* parent = nullptr);

    void SetName(const QString& name);
    void SetQuellOrdner(const QString& ordner);
    void SetHost(const QString& host) { host_ = host; }
    // The port of the server (tests use another).
    void SetPort(quint16 port) { port_ = port; }

    QLineEdit* OrdnerEd;
    QLineEdit* NameEd;
    TTextFolie* Protokoll;

    // The copy on the log page; then Fertig ends the wizard.
    void Kopieren();
    bool DateiSenden(const QString& lokal, const QString& entfernt);
    QStringList ProtokollZeilen() const { return log_; }

private:
    void log(const QString& zeile);

    QString name_;
    QString quellOrdner_;
    QString host_;
    quint16 port_ = 8092;
    QStringList log_;
};
