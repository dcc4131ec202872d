// The start of basic_eval: the start code of the raw-data list program, showing the raw-data list
// window in counting mode, which writes the basic count of every question as soon as it is shown.
#pragma once
#include "rawlist/rawdataviewform.h"

class TAuswertstartform : public Trawdata_viewForm {
    Q_OBJECT
public:
    TAuswertstartform(TTableForm* tf, const QString& programmOrdner, QObject* parent = nullptr)
        : Trawdata_viewForm(tf, programmOrdner, parent, true) {}
};
