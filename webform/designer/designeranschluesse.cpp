// The hooks of the designer's option dialogs.
#include "webform/designer/designeranschluesse.h"

#include "common/base/prompt.h"

namespace Webform {

TDesignerAnschluesse& DesignerAnschluesse() {
    static TDesignerAnschluesse anschluesse;
    return anschluesse;
}

void NichtEnthalten(const QString& was) {
    AskUser(QStringLiteral("Der Dialog \"%1\" ist in diesem Programm nicht enthalten.").arg(was), mtInformation, mbOK);
}

} // namespace Webform
