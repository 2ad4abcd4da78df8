/*
 * A single pass over the captured windows compares their pixel areas.
 */
#include "ScannerFace.h"

namespace zv::app {

ScreenView::Rect ScannerFace(const ScreenView& view) {
    ScreenView::Rect face;
    float faceArea = 0;
    for (const ScreenView::Rect& w : view.windows) {
        // Its area would be zero and beat a real window.
        if (w.Empty()) continue;
        const float area = w.Size().x * w.Size().y;
        // An empty face means none chosen yet; ties keep the earlier window.
        if (face.Empty() || area < faceArea) {
            face = w;
            faceArea = area;
        }
    }
    return face;
}

}  // namespace zv::app
