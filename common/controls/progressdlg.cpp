// Progress window.
#include "common/controls/progressdlg.h"

#include "common/controls/colorscheme.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

// Builds a fixed-size window from absolute coordinates and shows a position on its bar. The caller
// sets the range with Setmax and then moves the bar with SetBarPosition; position_ keeps the
// number as given, while the bar gets it cut to its range.
TProgressDlg::TProgressDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Fortschritt"));
    setFixedSize(312, 103);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorScheme[csForm]);
    setPalette(pal);
    setAutoFillBackground(true);

    Label1 = new QLabel(QStringLiteral("Fortschritt"), this);
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPixelSize(13);
    labelFont.setBold(true);
    Label1->setFont(labelFont);
    Label1->setStyleSheet(QStringLiteral("color: black"));
    Label1->setGeometry(20, 12, 281, 18);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(16, 36, 281, 17);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    Panel1 = new QWidget(this);
    // The strip fills the bottom 33 of the 103 pixels, from 70 down, so these numbers must change
    // together with setFixedSize.
    Panel1->setGeometry(0, 103 - 33, 312, 33);
    QPalette barPal = Panel1->palette();
    barPal.setColor(QPalette::Window, ColorScheme[csControlBar]);
    Panel1->setPalette(barPal);
    Panel1->setAutoFillBackground(true);
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), Panel1);
    AbbrechenBtn->setFlat(true);
    AbbrechenBtn->setAutoDefault(false);
    AbbrechenBtn->setGeometry(80, 2, 145, 29);
}

void TProgressDlg::Setmax(int n) {
    ProgressBar1->setMaximum(n);
}

int TProgressDlg::BarPosition() const {
    return position_;
}

// With a maximum of 100, 150 is kept as 150 for BarPosition, and the bar stands at 100. The cut is
// needed because QProgressBar ignores a value outside its range.
void TProgressDlg::SetBarPosition(int n) {
    position_ = n;
    ProgressBar1->setValue(std::max(ProgressBar1->minimum(), std::min(n, ProgressBar1->maximum())));
}

void TProgressDlg::SetBeschriftung(const QString& text) {
    Label1->setText(text);
}

void TProgressDlg::showEvent(QShowEvent* event) {
    // Only y is tested, so an x of -1 is still a usable position.
    if (userposition.y() != -1)
        move(userposition);
    QDialog::showEvent(event);
}
