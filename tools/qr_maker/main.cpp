// qr_maker: the QR code of one line of text; argument "text;left;top;folder".
#include "common/controls/satellitenstart.h"
#include "tools/qr_maker/uqrwin.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SatellitEinrichten(app, QStringLiteral("qr_maker"));
    TQRForm form;
    form.show();
    form.FormShow(app.arguments().mid(1));
    return app.exec();
}
