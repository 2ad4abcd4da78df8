/*
 * Drives a projectile's size and spin through its life: growing on at the start, turning and
 * scaling in flight, then shrinking until its object is destroyed. Each phase is a sequence, and
 * two flags hand over between them: spinning or remove ends the growth, and remove also ends the
 * flight. The flight sequence rotates and scales the object but does not move it along a path.
 */
#include "tools/Boomerang.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"

namespace zv {

namespace {

void SetLayerDeep(SceneObject* o, int layer) {
    o->SetLayer(layer);
    for (const auto& child : o->Children()) SetLayerDeep(child.get(), layer);
}

}  // namespace

void Boomerang::DescribeFields(FieldTable<Boomerang>& t) {
    t.Add("simpleBoomer", &Boomerang::simpleBoomer)
        .Add("boomerScaleTime", &Boomerang::boomerScaleTime)
        .Add("poofParticles", &Boomerang::poofParticles)
        .Add("boomerStartOffset", &Boomerang::boomerStartOffset)
        .Add("boomerSpawnOffset", &Boomerang::boomerSpawnOffset)
        .Add("boomerangFlyingRotation", &Boomerang::boomerangFlyingRotation)
        .Add("boomerFlyingScale", &Boomerang::boomerFlyingScale)
        .Add("boomerScaleSpeed", &Boomerang::boomerScaleSpeed);
}

void Boomerang::Start() { StartSequence(GrowOn()); }

Sequence Boomerang::GrowOn() {
    SceneObject* self = Owner();
    float elapsed = 0;
    while (!remove && !spinning) {
        // A scale time of 0 gives full size on the first pass instead of a division by zero.
        const float k = boomerScaleTime > 0 ? math::Clamp01(elapsed / boomerScaleTime) : 1.0f;
        self->SetLocalScale(Vec3(k));
        if (self->Parent()) self->SetLocalPosition(math::Lerp(boomerSpawnOffset, boomerStartOffset, k));
        if (k >= 1) break;
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
}

void Boomerang::FlyingBoomerRotation() {
    if (spinning) return;
    spinning = true;
    SetLayerDeep(Owner(), 0);
    StartSequence(Fly());
}

Sequence Boomerang::Fly() {
    SceneObject* self = Owner();
    float flown = 0;
    while (!remove && flown < kMaxFlightTime) {
        const float dt = Time::DeltaTime();
        self->Rotate(boomerangFlyingRotation * dt);
        self->SetLocalScale(math::MoveTowards(self->LocalScale(), boomerFlyingScale, boomerScaleSpeed * dt));
        co_await Wait::NextFrame();
        flown += Time::DeltaTime();
    }
    // A flight that ran out of time starts the removal itself; if remove was set meanwhile, the
    // shrinking is left to whoever set it.
    if (!remove) RemoveBoomerang();
}

void Boomerang::RemoveBoomerang() {
    remove = true;
    StartSequence(ShrinkAway());
}

Sequence Boomerang::ShrinkAway() {
    // Removal may be asked for more than once; later calls end here, so the object is destroyed by
    // one sequence.
    if (shrinking) co_return;
    shrinking = true;
    remove = true;
    SceneObject* self = Owner();
    if (SceneObject* poof = poofParticles.Get()) {
        // Detached first, so that the puff neither shrinks nor is destroyed with the boomerang.
        poof->SetParent(nullptr, true);
        poof->SetActive(true);
    }
    const Vec3 from = self->LocalScale();
    float elapsed = 0;
    while (elapsed < boomerScaleTime) {
        elapsed += Time::DeltaTime();
        // From a scale of 6 with a time of 0.5 s, 0.25 s in gives 3.
        self->SetLocalScale(from * (1 - math::Clamp01(elapsed / boomerScaleTime)));
        co_await Wait::NextFrame();
    }
    Destroy(self);
}

}  // namespace zv
