// The title dialog.
#include "main/eval/charts/chartheaderform.h"

#include "common/controls/slider.h"
#include "main/eval/charts/fontsdlg.h"
#include "platform/ui/modalresponder.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// Lets the user edit a title's text, size, frame, colour and font, and holds the result for the
// caller to read after the dialog closes. The caller sets the values first; Prozent reaches the
// slider only when the dialog is shown, the others go straight to their controls. The colour is
// kept in farbe_ and mirrored by the panel, while the font name lives in its label.
TChartHeaderForm::TChartHeaderForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Überschrift dieser Grafik"));
    auto* g = new QGridLayout(this);
    edit1 = new QPlainTextEdit(this);
    Slider = new TSlider(this);
    Slider->SetMinimum(0);
    Slider->SetMaximum(350);
    Slider->setMinimumSize(200, 24);
    ProzentLbl = new QLabel(this);
    RahmenCBX = new QCheckBox(QStringLiteral("Rahmen"), this);
    ColorPnl = new QFrame(this);
    ColorPnl->setFrameStyle(QFrame::Box);
    // Without this the panel would not paint the palette colour that SetFarbe gives it.
    ColorPnl->setAutoFillBackground(true);
    ColorPnl->setMinimumSize(40, 20);
    // A QFrame has no clicked signal, so eventFilter watches for the mouse release.
    ColorPnl->installEventFilter(this);
    FontNameLbl = new QLabel(this);
    FontSample = new QLabel(QStringLiteral("ABC abc"), this);
    auto* fontBtn = new QPushButton(QStringLiteral("Schrift ..."), this);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    g->addWidget(edit1, 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Größe:"), this), 1, 0);
    g->addWidget(Slider, 1, 1);
    g->addWidget(ProzentLbl, 1, 2);
    g->addWidget(RahmenCBX, 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Farbe"), this), 2, 1);
    g->addWidget(ColorPnl, 2, 2);
    g->addWidget(FontNameLbl, 3, 0);
    g->addWidget(FontSample, 3, 1);
    g->addWidget(fontBtn, 3, 2);
    g->addWidget(buttons, 4, 0, 1, 3);
    Slider->OnValueChange = [this](TSlider* s) {
        // The slider runs from 0 to 350 and the size is 50 more: position 50 means 100 %, position
        // 350 means 400 %.
        Prozent = s->Value() + 50;
        ProzentLbl->setText(QStringLiteral("%1%").arg(Prozent));
    };
    connect(fontBtn, &QPushButton::clicked, this, &TChartHeaderForm::FontBtnClick);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    SetFarbe(Qt::white);
}

void TChartHeaderForm::showEvent(QShowEvent* event) {
    Slider->SetValue(Prozent - 50);
    // Set directly as well, so the label is right even if SetValue reports no change.
    ProzentLbl->setText(QStringLiteral("%1%").arg(Prozent));
    QDialog::showEvent(event);
}

bool TChartHeaderForm::GetRahmen() const {
    return RahmenCBX->isChecked();
}

void TChartHeaderForm::SetRahmen(bool ein) {
    RahmenCBX->setChecked(ein);
}

// Keeps farbe_ and the panel's colour equal; changes should go through here so that GetFarbe
// returns what is seen.
void TChartHeaderForm::SetFarbe(const QColor& farbe) {
    farbe_ = farbe;
    QPalette pal = ColorPnl->palette();
    pal.setColor(QPalette::Window, farbe);
    ColorPnl->setPalette(pal);
}

QString TChartHeaderForm::GetSchrift() const {
    return FontNameLbl->text();
}

// Stores the name in the label, where GetSchrift reads it, and changes only the family of the
// sample, so its size stays.
void TChartHeaderForm::SetSchrift(const QString& name) {
    FontNameLbl->setText(name);
    QFont f = FontSample->font();
    f.setFamily(name);
    FontSample->setFont(f);
}

void TChartHeaderForm::ColorPnlClick() {
    QColorDialog dlg(farbe_, this);
    // 1 is QDialog::Accepted; on cancel the old colour stays.
    if (RunModal(&dlg) == 1 && dlg.selectedColor().isValid())
        SetFarbe(dlg.selectedColor());
}

void TChartHeaderForm::FontBtnClick() {
    // On cancel Waehlen returns the name passed in, so setting it again changes nothing.
    SetSchrift(TFontsDlg::Waehlen(this, GetSchrift()));
}

bool TChartHeaderForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ColorPnl && event->type() == QEvent::MouseButtonRelease) {
        ColorPnlClick();
        // The release is used up here; all other events go on to QDialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
