// The document service's small window: the name of the document being fetched and a bar, shown
// only while a new document list is processed. The work itself is TDokumentDienst's.
#pragma once
#include "browse/core/dokumentdienst.h"

#include <QWidget>

class QLabel;
class TBalken;
class TDSPConnect;

class TDocService : public QWidget {
    Q_OBJECT
public:
    explicit TDocService(TDSPConnect& dsp, QWidget* parent = nullptr);

    TDokumentDienst Dienst;
    QLabel* filenameLbl;
    TBalken* Balken1;

    bool checkIfNeue() { return Dienst.checkIfNeue(); }
    // Shows the window while the documents of a new list are fetched; see TDokumentDienst.
    bool DocsAktualisieren();

protected:
    void showEvent(QShowEvent* e) override;
};
