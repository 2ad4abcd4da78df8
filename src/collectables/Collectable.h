#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"

namespace zv {

// Something the scanner can find and the player collect. Registers its own object as its collider with its
// section at start; the power crystal and the bonus entrance run start sequences of their own.
class Collectable : public Component {
    ZV_COMPONENT(Collectable)
public:
    int mySection = 0;
    // Seconds the scanner must be held over it.
    float collectionTime = 1;
    bool collected = false;

    bool IsCollected() const { return collected; }
    void SetCollected(bool value) { collected = value; }

    void Start() override;

    // The scanner has been held over it long enough: it leaves the section's list, so it is found only once.
    virtual void Collected();

    static void DescribeFields(FieldTable<Collectable>& t);

protected:
    // Run when the component first runs: waits for the level, takes the collectable layer and registers.
    virtual Sequence StartUp();
};

}  // namespace zv
