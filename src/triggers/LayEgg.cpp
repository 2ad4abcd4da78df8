/*
 * Repeats a squash, lay, spring back and rest cycle for as long as laying is true. A trigger sets
 * the flag and starts the sequence; a reset only clears the flag, and the sequence leaves at its
 * next check with the body in whatever pose it had. Each egg is made inactive at the end of the
 * squash and let go after a short delay. With the default times one round takes 0.9 + 0.25 + 0.6 +
 * 2 = 3.75 seconds, plus frame rounding.
 */
#include "triggers/LayEgg.h"

#include "audio/AudioManager.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleSystem.h"
#include "session/GameSession.h"
#include "session/Level.h"

namespace zv {

void LayEgg::DescribeFields(FieldTable<LayEgg>& t) {
    t.Inherit<Triggerable>();
    t.Add("parts", &LayEgg::parts)
        .Add("mySection", &LayEgg::mySection)
        .Add("layTime", &LayEgg::layTime)
        .Add("resetTime", &LayEgg::resetTime)
        .Add("layDelay", &LayEgg::layDelay)
        .Add("resetDelay", &LayEgg::resetDelay)
        .Add("upScale", &LayEgg::upScale)
        .Add("downScale", &LayEgg::downScale)
        .Add("waitScale", &LayEgg::waitScale)
        .Add("scaleCurveLay", &LayEgg::scaleCurveLay)
        .Add("scaleCurveReset", &LayEgg::scaleCurveReset)
        .Add("eggLayerGO", &LayEgg::eggLayerGO)
        .Add("upLocalPos", &LayEgg::upLocalPos)
        .Add("downLocalPos", &LayEgg::downLocalPos)
        .Add("moveCurveLay", &LayEgg::moveCurveLay)
        .Add("moveCurveReset", &LayEgg::moveCurveReset)
        .Add("waitCurveReset", &LayEgg::waitCurveReset)
        .Add("eggCopy", &LayEgg::eggCopy)
        .Add("eggLayOffset", &LayEgg::eggLayOffset);
}

void LayEgg::Trigger() {
    // Repeated triggers during a cycle are dropped, so the creature does not start its squash
    // over.
    if (laying) return;
    laying = true;
    // A reset and a new trigger in one frame leave the old cycle still running until its next check.
    StopSequence(cycle);
    // The handle is kept so that the next trigger can stop this cycle.
    cycle = StartSequence(LayEggs());
}

void LayEgg::ResetTrigger() { laying = false; }

// Makes an inactive egg at the laying offset with a random turn about the vertical axis. The
// offset is added in world axes, so turning the creature does not turn it. Returns null when there
// is no template, and the cycle goes on without an egg.
SceneObject* LayEgg::LayOne() {
    const TemplateAsset* egg = eggCopy.Get();
    if (!egg) {
        Log::Error("LayEgg {0} has no egg template", Owner()->Path());
        return nullptr;
    }
    const float yaw = Engine::Current().GetRandom().Range(-360.0f, 360.0f);
    SceneObject* made = SceneLoader::Instantiate(*egg, Owner()->Position() + eggLayOffset, math::Euler(0, yaw, 0));
    // Held back until it has dropped out: its own start (the roll) begins when it is let go.
    if (made) made->SetActive(false);
    return made;
}

Sequence LayEgg::LayEggs() {
    SceneObject* self = Owner();
    // One blend of the body's scale and the egg layer's place; false once the cycle was reset.
    auto blend = [self, this](float elapsed, float duration, Vec3 fromScale, Vec3 toScale,
                              const AnimationCurve& scaleCurve, const Vec3* fromPos, const Vec3* toPos,
                              const AnimationCurve* moveCurve) {
        // A duration of 0 counts as finished, which avoids the division.
        const float t = duration > 0 ? math::Clamp01(elapsed / duration) : 1.0f;
        // The curve's result is clamped too, so a curve that overshoots cannot push the scale past
        // either end. Halfway through a default lay, t is 0.5 and the scale is (1.21, 0.92, 1.21).
        self->SetLocalScale(math::Lerp(fromScale, toScale, math::Clamp01(scaleCurve.Evaluate(t))));
        // The curve is read only when positions are given, so the rest phase can pass null for all
        // three.
        if (fromPos && eggLayerGO)
            eggLayerGO->SetLocalPosition(math::Lerp(*fromPos, *toPos, math::Clamp01(moveCurve->Evaluate(t))));
    };
    while (laying) {
        for (float elapsed = 0; elapsed < layTime;) {
            co_await Wait::NextFrame();
            if (!laying) co_return;
            elapsed += Time::DeltaTime();
            blend(elapsed, layTime, upScale, downScale, scaleCurveLay, &upLocalPos, &downLocalPos, &moveCurveLay);
        }
        // Held as a Ref because the egg may be destroyed during the delay.
        Ref<SceneObject> egg = LayOne();
        co_await Wait::Seconds(layDelay);
        // The flag is not read between the delay and this line, so a reset during the delay alone
        // still lets the egg go.
        if (egg) egg->SetActive(true);
        const Level* level = GameSession::Current().level.Get();
        // The egg itself is laid in any section; just the sound and particles depend on this test.
        if (level && level->currentSection == mySection) {
            if (AudioManager* audio = AudioManager::inst.Get())
                AudioManager::PlaySingleSound(audio->smallSplashSFX, 0.05f);
            for (const Ref<ParticleSystem>& part : parts)
                if (part) part->Play();
        }
        for (float elapsed = 0; elapsed < resetTime;) {
            co_await Wait::NextFrame();
            if (!laying) co_return;
            elapsed += Time::DeltaTime();
            blend(elapsed, resetTime, downScale, upScale, scaleCurveReset, &downLocalPos, &upLocalPos, &moveCurveReset);
        }
        // Only the scale changes during the rest; the egg layer stays at its upper place.
        for (float elapsed = 0; elapsed < resetDelay;) {
            co_await Wait::NextFrame();
            if (!laying) co_return;
            elapsed += Time::DeltaTime();
            blend(elapsed, resetDelay, upScale, waitScale, waitCurveReset, nullptr, nullptr, nullptr);
        }
    }
}

}  // namespace zv
