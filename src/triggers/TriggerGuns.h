#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Triggerable.h"

#include <vector>

namespace zv {

class ParticleSystem;

// Scenery guns (a ship's broadside, a battery on a hill) firing at random while triggered: every gun runs
// its own loop of a random wait, a random aim and a shot; the even-numbered ones open with a shot at once.
// A reset ends the loops after their current wait.
class TriggerGuns : public Triggerable {
    ZV_COMPONENT(TriggerGuns)
public:
    std::vector<Ref<ParticleSystem>> guns;
    float firingTime = 2.5f;
    Vec2 waitRange{0.5f, 1.5f};
    Vec2 xRotationRange{174, 186};
    Vec2 yRotationRange{-8, 3};
    // Run-time.
    bool firing = false;

    void Trigger() override;
    void ResetTrigger() override { firing = false; }

    static void DescribeFields(FieldTable<TriggerGuns>& t);

private:
    Sequence GunLoop(int gunNo);
    std::vector<SequenceHandle> loops;
};

}  // namespace zv
