#pragma once

#include "platform/data/FieldTable.h"
#include "platform/engine/Component.h"

namespace zv {

// What a collectable of a tutorial reports to: the tutorial helper waits for its object to be scanned.
class ScanTutorial : public Component {
public:
    static constexpr const char* kTypeName = "ScanTutorial";

    // Set once the tutorial's object has been scanned up.
    bool tutorialObjectScanned = false;

    static void DescribeFields(FieldTable<ScanTutorial>&) {}
};

}  // namespace zv
