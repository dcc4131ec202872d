// What the designer window needs at its start and when it opens a survey, without any window: the
// survey's data collection point settings with the defaults of the server list, and the size the
// window takes at its first show when it is placed by the first monitor.
#pragma once
#include "common/settings/dspinfo.h"

#include <QRect>
#include <QSize>
#include <QString>

namespace Webform {

// Reads the settings of the survey `qdfPfad` from its .edq into `info`; FbgName becomes the survey's
// file name without folder and extension. Without a .edq the defaults apply: server name, address,
// type, class and DSP URL from the first line of the server list (ServerListFile(); type "7" and
// class "x" when empty, class "x" also without the list), no name or e-mail, FbgName and DspFbgName
// the survey's name, not registered, DSP type 20, no segmentation, provision mode "p".
void DspInfoLesen(const QString& qdfPfad, TDspInfo& info);

// The window at its first show with userwindow 0 on a screen of `bildschirm` pixels, all sizes
// scaled by `faktor` (pixels per inch / 96): top 5, 1400 x 1120 scaled; on a screen higher than
// 1400 pixels the height is three quarters of it (in sixteenths), on a screen wider than 2000
// pixels the width is six fifths of the height, on a screen lower than the window the height is the
// screen's less 60; centred horizontally.
QRect ErsteFensterLage(const QSize& bildschirm, double faktor);

} // namespace Webform
