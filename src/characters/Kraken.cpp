/*
 * Plays a fixed life of growing, holding and shrinking, and destroys its object at the end.
 * Lifetime alone sets the scales, while Update alone turns the portal and its tentacles, so the
 * spin goes on through all phases.
 */
#include "characters/Kraken.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"

namespace zv {

void Kraken::DescribeFields(FieldTable<Kraken>& t) {
    t.Add("krakenTentacles", &Kraken::krakenTentacles)
        .Add("krakenScales", &Kraken::krakenScales)
        .Add("krakenEulers", &Kraken::krakenEulers)
        .Add("scaleInTime", &Kraken::scaleInTime)
        .Add("attackTime", &Kraken::attackTime)
        .Add("scaleOutTime", &Kraken::scaleOutTime)
        .Add("portalSpinSpeed", &Kraken::portalSpinSpeed);
}

Vec3 Kraken::FullScale(size_t tentacle) const {
    return tentacle < krakenScales.size() ? krakenScales[tentacle] : Vec3(1.0f);
}

void Kraken::Start() { StartSequence(Lifetime()); }

void Kraken::Update() {
    const float dt = Time::DeltaTime();
    // Speeds are per second: at 720 degrees and a frame of 1/60 second the portal turns 12
    // degrees.
    Owner()->Rotate(portalSpinSpeed * dt);
    for (size_t i = 0; i < krakenTentacles.size() && i < krakenEulers.size(); ++i)
        if (SceneObject* tentacle = krakenTentacles[i].Get()) tentacle->Rotate(krakenEulers[i] * dt);
}

Sequence Kraken::Lifetime() {
    SceneObject* self = Owner();
    // Grows by `grow` from 0 to 1 and back; each tentacle shrinks from its own full scale, so nothing jumps.
    auto pose = [this, self](float grow) {
        self->SetLocalScale(Vec3(grow));
        for (size_t i = 0; i < krakenTentacles.size(); ++i)
            if (SceneObject* tentacle = krakenTentacles[i].Get()) tentacle->SetLocalScale(FullScale(i) * grow);
    };
    // Collapsed before the first wait, so the full-size portal is not left standing for a frame.
    pose(0);
    // A time of zero skips the loop, and with it the division; the pose after the loop then sets
    // the end state directly.
    for (float elapsed = 0; elapsed < scaleInTime;) {
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
        pose(math::Clamp01(elapsed / scaleInTime));
    }
    pose(1);
    co_await Wait::Seconds(attackTime);
    for (float elapsed = 0; elapsed < scaleOutTime;) {
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
        pose(1 - math::Clamp01(elapsed / scaleOutTime));
    }
    pose(0);
    Destroy(self);
}

}  // namespace zv
