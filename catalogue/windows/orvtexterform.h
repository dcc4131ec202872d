// OrvTexter, the question text editor as a program of its own: the texter window with its program
// panel ("Öffnen", "Speichern", "Fertig"), the survey from the command line, and the main program
// started again at the end when the texter was started with a survey.
#pragma once
#include "main/design/builder/uorvtexter.h"

class QLabel;
class QPushButton;

class TOrvTexterForm : public TTexterForm {
    Q_OBJECT
public:
    TOrvTexterForm(const QString& programmOrdner, QWidget* parent = nullptr);

    static QString Version() { return QStringLiteral("2.32"); }

    // The start steps once the window is shown (command line, placement).
    void FormShow(const QStringList& args);
    void FragebogenOeffnen(const QString& qdf);
    void SaveBtnClick();
    // Closing by the frame or Escape asks as "Fertig" does when texts were changed, and also offers
    // to close without saving.
    void reject() override;
    // The end of the program: the survey closed, the main program started again when due.
    void Beenden();

    QString fDatenpfad;
    QString fKatalogpfad;
    QString aktdir;
    bool OrvantoStarten = false;
    QString NeustartArgument;

    QWidget* BedienPnlLeft;
    QPushButton* FragebogenOpenBtn;
    QPushButton* SaveBtn;
    QPushButton* CloseBtn;
    QLabel* VerLbl;

private:
    void speichernFreigeben();
    QString programmOrdner_;
};
