/*
 * Start builds a ring of inactive arrows once a level exists, and each Trigger then takes the next
 * slot through Launch, which poses the arrow and starts a Fly sequence for it. Triggers that come
 * before the ring is ready are counted and launched when MakePool finishes. The running total
 * arrowTotal numbers the flights, which lets an old Fly notice that its arrow has been reused.
 */
#include "triggers/TriggerArrowFlight.h"

#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "session/GameSession.h"
#include "session/Level.h"

namespace zv {

void TriggerArrowFlight::DescribeFields(FieldTable<TriggerArrowFlight>& t) {
    t.Inherit<Triggerable>();
    t.Add("targetWidth", &TriggerArrowFlight::targetWidth)
        .Add("forwardSpeed", &TriggerArrowFlight::forwardSpeed)
        .Add("rotationSpeed", &TriggerArrowFlight::rotationSpeed)
        .Add("arrowTemplate", &TriggerArrowFlight::arrowTemplate)
        .Add("arrowInWorld", &TriggerArrowFlight::arrowInWorld)
        .Add("maxArrows", &TriggerArrowFlight::maxArrows)
        .Add("nextArrow", &TriggerArrowFlight::nextArrow);
}

void TriggerArrowFlight::Start() { StartSequence(MakePool()); }

Sequence TriggerArrowFlight::MakePool() {
    co_await Wait::Until([] { return GameSession::Current().level.Get() != nullptr; });
    const TemplateAsset* arrow = arrowTemplate.Get();
    if (!arrow || maxArrows <= 0) {
        Log::Error("TriggerArrowFlight {0} has no arrow template or no room for arrows", Owner()->Path());
        // poolReady stays false on this path, so later triggers are only counted and Launch never
        // indexes an empty ring.
        waitingFlights = 0;
        co_return;
    }
    for (int i = 0; i < maxArrows; ++i) {
        SceneObject* made = SceneLoader::Instantiate(*arrow, Owner()->Position(), Owner()->Rotation());
        if (made) made->SetActive(false);
        // A failed copy still takes a slot, which keeps the ring at maxArrows entries and the
        // wrapped index in range.
        arrowPool.emplace_back(made);
    }
    poolReady = true;
    // The index can come from loaded data, so it is brought into range before Launch uses it.
    if (nextArrow < 0 || nextArrow >= maxArrows) nextArrow = 0;
    for (; waitingFlights > 0; --waitingFlights) Launch();
}

void TriggerArrowFlight::Trigger() {
    if (!poolReady) {
        ++waitingFlights;
        return;
    }
    Launch();
}

void TriggerArrowFlight::Launch() {
    const int flight = arrowTotal;
    Ref<SceneObject> arrow = arrowPool[static_cast<size_t>(nextArrow)];
    nextArrow = (nextArrow + 1) % maxArrows;
    ++arrowTotal;
    // Index and total have already advanced, so an empty slot uses up its turn and flight numbers
    // stay in step with slots.
    if (!arrow) return;
    SceneObject* launch = arrowInWorld.Get();
    const Vec3 from = launch ? launch->Position() : Owner()->Position();
    const Quat pose = launch ? launch->Rotation() : Owner()->Rotation();
    Random& random = Engine::Current().GetRandom();
    // The spread is along world y and z only, by default up to 0.25 either way, whatever the
    // owner's rotation.
    const Vec3 target =
        Owner()->Position() + Vec3(0, random.Range(-targetWidth, targetWidth), random.Range(-targetWidth, targetWidth));
    const Vec3 towards = target - from;
    // A target at the launch point has no direction to normalise, so the arrow keeps its launch
    // rotation.
    const Quat aim = glm::length(towards) > 1e-6f ? math::LookRotation(towards / glm::length(towards)) : pose;
    arrow->SetPositionAndRotation(from, pose);
    arrow->SetActive(true);
    StartSequence(Fly(arrow, flight, target, aim));
}

Sequence TriggerArrowFlight::Fly(Ref<SceneObject> arrow, int flight, Vec3 target, Quat aim) {
    for (;;) {
        // With five arrows, flight 0 gives up once arrowTotal is 6, since 6 - 1 - 0 = 5; the sixth
        // launch is the one that takes slot 0 again.
        co_await Wait::NextFrame();
        // Taken for a newer flight: that one moves it now.
        if (!arrow || arrowTotal - 1 - flight >= maxArrows) co_return;
        const float dt = Time::DeltaTime();
        arrow->SetPosition(math::MoveTowards(arrow->Position(), target, forwardSpeed * dt));
        arrow->SetRotation(math::RotateTowards(arrow->Rotation(), aim, rotationSpeed * dt));
        const Vec3 left = target - arrow->Position();
        // Compares squared distance, which spares a square root. Arrival ends the turning too, and
        // the arrow stays visible where it landed.
        if (glm::dot(left, left) < math::kArrivalSqr) co_return;
    }
}

}  // namespace zv
