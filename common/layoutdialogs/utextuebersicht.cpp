// Text overview.
#include "common/layoutdialogs/utextuebersicht.h"

#include "common/base/pathutils.h"
#include "common/base/listutils.h"
#include "common/controls/gridspalten.h"
#include "common/layoutdialogs/dialogstil.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "common/xlsx/excelwarten.h"
#include "platform/ui/windowplacement.h"

#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The constructor gives this pixel height to the grid rows and platzieren computes the window
// height from it, so both must keep using this one constant.
constexpr int kZeilenHoehe = 18;

} // namespace

// Without tf the global TableForm is used; tf_ can still be null after that, which Fuellen checks.
// The grid stays empty until showEvent fills it.
TTexteForm::TTexteForm(QWidget* parent, TTableForm* tf)
    : QDialog(parent), Modell(new QStandardItemModel(this)), tf_(tf ? tf : TableForm) {
    setWindowTitle(QStringLiteral("Textübersicht"));
    DlgFaerben(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    StringGrid1 = new QTableView(this);
    StringGrid1->setModel(Modell);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(kZeilenHoehe);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setWordWrap(false);
    l->addWidget(StringGrid1, 1);
    ExcelBtn = new QPushButton(QStringLiteral("Excel"));
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    l->addWidget(KnopfLeiste(this, {OKBtn}, ExcelBtn));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ExcelBtn, &QPushButton::clicked, this, &TTexteForm::ExcelBtnClick);
    resize(1098, 643);
}

void TTexteForm::SetTypwahl(int typ) {
    // platzieren indexes a table of four entries with fTypwahl - 1, so the value must stay in
    // 1..4; 0 becomes 1 and 9 becomes 4.
    fTypwahl = std::clamp(typ, 1, 4);
}

void TTexteForm::Fuellen() {
    QStringList zeilen;
    if (tf_ && tf_->FragenDB().isOpen())
        tf_->alleTexteAuslesen(zeilen, fTypwahl, true);
    // Cleared before the check for no lines, so that a closed database leaves an empty grid and
    // not the lines of the former choice.
    Modell->clear();
    if (zeilen.isEmpty())
        return;
    // The guard must exist before ListToGrid runs and lives until the method returns.
    ItemSeparatorGuard trenner(u';');
    ListToGrid(zeilen, Modell, u'|');
    FitGridColWidths(StringGrid1, 40);
}

int TTexteForm::Zeilen() const {
    return Modell->rowCount();
}

void TTexteForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance after minimising; filling
    // and placing again would undo the user's own moving and resizing.
    if (event->spontaneous())
        return;
    // Filled first because platzieren derives the window height from the number of lines.
    Fuellen();
    platzieren();
}

void TTexteForm::platzieren() {
    const TSettings& s = Settings();
    int oben = 5;
    if (s.userwindow != 0) {
        // Width taken off the user's window for the choices 1 to 4: a userwidth of 1200 gives 600
        // for choice 1 and 1000 for choice 4, but at least 300. Twenty lines ask for 21 * 19 + 280
        // = 679 pixels of height, limited to userheight - 80.
        static const int weniger[] = {600, 400, 400, 200};
        oben = s.usertop;
        ResizeOnScreen(this, QSize(std::max(300, s.userwidth - weniger[fTypwahl - 1]),
                                   std::min(s.userheight - 80, (Zeilen() + 1) * (kZeilenHoehe + 1) + 280)));
    }
    const QList<QScreen*> schirme = QGuiApplication::screens();
    const int zweiter = schirme.size() > 1 ? schirme.at(1)->geometry().width() : 0;
    int links = x();
    switch (s.userwindow) {
    case 0:
        if (!schirme.isEmpty())
            links = schirme.first()->availableGeometry().center().x() - width() / 2;
        break;
    case 1:
    case -1:
        links = s.userleft + (s.userwidth - width()) / 2;
        break;
    case 2:
        links = s.userleft + (zweiter - width()) / 2;
        break;
    case -2:
        links = s.userleft + (s.userwidth - width()) / 2 - zweiter;
        break;
    default:
        break;
    }
    PlaceWindow(this, QPoint(links, oben));
}

bool TTexteForm::ExcelSchreiben(const QString& xlsxDatei, QString* fehler) const {
    QList<int> breiten;
    for (int c = 0; c < Modell->columnCount(); ++c)
        breiten << StringGrid1->columnWidth(c);
    const TExcelErgebnis e = GridToExcel(*Modell, xlsxDatei, breiten);
    if (fehler)
        *fehler = e.fehler;
    return e.ok;
}

void TTexteForm::ExcelBtnClick() {
    // A file of a fixed name: in the user's own temporary folder, never in one a shared data folder
    // gives every user.
    const QString xlsx = GetTempFolder() + QStringLiteral("textuebersicht.xlsx");
    QList<int> breiten;
    for (int c = 0; c < Modell->columnCount(); ++c)
        breiten << StringGrid1->columnWidth(c);
    // The locals are captured by reference, so the lambda is valid only while this method runs.
    ExcelExportZeigen([&] { return GridToExcel(*Modell, xlsx, breiten); }, xlsx, this);
}
