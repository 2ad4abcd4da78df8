#pragma once

#include "collectables/Collectable.h"
#include "platform/engine/Ref.h"

namespace zv {

class ScanTutorial;

// A tutorial's object to scan: collected, it tells its tutorial instead of the level catalogue.
class CollectableTutorial : public Collectable {
    ZV_COMPONENT(CollectableTutorial)
public:
    Ref<ScanTutorial> connectedTutorial;

    void Collected() override;

    static void DescribeFields(FieldTable<CollectableTutorial>& t);
};

}  // namespace zv
