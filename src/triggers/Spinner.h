#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace zv {

// Turns about its own axes. A scanner spinner turns only while the scanner is out, and stutters while the
// scanner is jammed.
class Spinner : public Component {
    ZV_COMPONENT(Spinner)
public:
    bool scanner = false;
    Vec3 rotationVector{0, 0, 0};
    // Run-time.
    Vec3 currentRotationVector{0, 0, 0};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void DescribeFields(FieldTable<Spinner>& t);

private:
    void OnScannerControl(bool scannerOn, Vec3 worldPos);
    bool listening = false;
};

}  // namespace zv
