#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// Something the scanner can find and the player collect. Registers its own object as its collider with its
// section at start; the reveal, outline and reward come with the collectables work.
class Collectable : public Component {
    ZV_COMPONENT(Collectable)
public:
    int mySection = 0;
    // Seconds the scanner must be held over it.
    float collectionTime = 1;
    bool collected = false;

    void Start() override;

    // The scanner has been held over it long enough: it leaves the section's list, so it is found only once.
    virtual void Collected();

    static void DescribeFields(FieldTable<Collectable>& t);

private:
    Sequence StartUp();
};

}  // namespace zv
