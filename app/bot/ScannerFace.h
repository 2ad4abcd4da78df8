#pragma once

#include "ScreenView.h"

namespace zv::app {

// The window the scanner holds up, where its probes meet what lies behind: the smallest lit window. A
// scanner that also leaves a trail window behind it as it moves draws a second, far larger one (the trail's
// whole sweep), whose middle lags well behind the scanner. Empty when no window is drawn.
ScreenView::Rect ScannerFace(const ScreenView& view);

}  // namespace zv::app
