#pragma once

#include "platform/data/FieldTable.h"
#include "session/Triggerable.h"

namespace zv {

// What a collectable of a tutorial reports to: the tutorial helper waits for its object to be scanned. It is
// a trigger too, so level data can fire the helper that implements it; on its own it does nothing when fired.
class ScanTutorial : public Triggerable {
public:
    static constexpr const char* kTypeName = "ScanTutorial";

    // Set once the tutorial's object has been scanned up.
    bool tutorialObjectScanned = false;

    void Trigger() override {}
    void ResetTrigger() override {}

    // No fields of its own (a trigger has none either).
    static void DescribeFields(FieldTable<ScanTutorial>&) {}
};

}  // namespace zv
