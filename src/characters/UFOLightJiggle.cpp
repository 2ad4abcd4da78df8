/*
 * Makes a light flicker and drift in short random cycles until victory in its own section, then
 * fades it out for good. The victory event merely sets a flag; the LightControl sequence notices
 * it, breaks off the cycle under way and runs the fade. The subscription follows enabling and
 * disabling, while the sequence is started once from Start.
 */
#include "characters/UFOLightJiggle.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Light.h"
#include "session/GameSession.h"
#include "session/Level.h"

namespace zv {

void UFOLightJiggle::DescribeFields(FieldTable<UFOLightJiggle>& t) {
    t.Add("triggerSection", &UFOLightJiggle::triggerSection)
        .Add("rangeRange", &UFOLightJiggle::rangeRange)
        .Add("intensityRange", &UFOLightJiggle::intensityRange)
        .Add("colorRange", &UFOLightJiggle::colorRange)
        .Add("wobbleRange", &UFOLightJiggle::wobbleRange)
        .Add("changeEvery", &UFOLightJiggle::changeEvery);
}

void UFOLightJiggle::OnEnable() {
    // The listening flag pairs each Subscribe with one Unsubscribe, so a repeated call cannot
    // register the handler twice.
    if (listening) return;
    GameSession::Current().OnVictory.Subscribe(this, &UFOLightJiggle::OnVictory);
    listening = true;
}

void UFOLightJiggle::OnDisable() {
    if (!listening) return;
    GameSession::Current().OnVictory.Unsubscribe(this, &UFOLightJiggle::OnVictory);
    listening = false;
}

void UFOLightJiggle::OnVictory() {
    const Level* level = GameSession::Current().level.Get();
    // A victory in another section leaves this light flickering.
    if (level && level->currentSection == triggerSection) onVictory = true;
}

void UFOLightJiggle::Start() { StartSequence(LightControl()); }

namespace {

Color LerpColor(const Color& a, const Color& b, float t) {
    return Color{math::Lerp(a.r, b.r, t), math::Lerp(a.g, b.g, t), math::Lerp(a.b, b.b, t), math::Lerp(a.a, b.a, t)};
}

}  // namespace

Sequence UFOLightJiggle::LightControl() {
    co_await Wait::Until([] { return GameSession::Current().level.Get() != nullptr; });
    myLight = GetComponent<Light>();
    SceneObject* me = Owner();
    // Taken once, before the first move, as the fixed centre of all later wandering.
    startPosition = me->Position();
    Random& random = Engine::Current().GetRandom();
    while (true) {
        Light* light = myLight.Get();
        if (onVictory) {
            // The fade begins at whatever intensity the interrupted cycle had reached, so there is
            // no jump.
            const float from = light ? light->intensity : 0;
            float elapsed = 0;
            while (elapsed < kFadeSeconds) {
                // The light is fetched again after each wait, because it may have been removed in
                // the meantime.
                if (Light* l = myLight.Get()) l->intensity = math::Lerp(from, 0, elapsed / kFadeSeconds);
                co_await Wait::NextFrame();
                elapsed += Time::DeltaTime();
            }
            // The loop's last step stays below the full time, so the intensity would otherwise
            // stop just above zero.
            if (Light* l = myLight.Get()) l->intensity = 0;
            co_return;
        }
        const float cycle = random.Range(changeEvery.x, changeEvery.y);
        // Each cycle starts from the present position and light values, which keeps the blend
        // continuous from one cycle to the next.
        const Vec3 fromPos = me->Position();
        // The target is measured from startPosition and not from the present position, so the
        // light stays within wobbleRange of its start however many cycles run.
        const Vec3 toPos = startPosition + random.InsideUnitSphere() * wobbleRange;
        const float fromRange = light ? light->range : 0;
        const float toRange = random.Range(rangeRange.x, rangeRange.y);
        const float fromIntensity = light ? light->intensity : 0;
        const float toIntensity = random.Range(intensityRange.x, intensityRange.y);
        const Color fromColor = light ? light->color : Color::White();
        const Color toColor = colorRange.Evaluate(random.Value());
        float elapsed = 0;
        while (elapsed < cycle && !onVictory) {
            // Time is added before blending so that a cycle that runs to its end lands exactly on
            // its targets: with a cycle of 0.1 s, 0.09 s elapsed and a frame of 0.02 s, t is
            // clamped from 1.1 to 1.
            elapsed += Time::DeltaTime();
            const float t = cycle > 0 ? math::Clamp01(elapsed / cycle) : 1;
            me->SetPosition(math::Lerp(fromPos, toPos, t));
            // Without a light the object still wanders; only the light's values are skipped.
            if (Light* l = myLight.Get()) {
                l->range = math::Lerp(fromRange, toRange, t);
                l->intensity = math::Lerp(fromIntensity, toIntensity, t);
                l->color = LerpColor(fromColor, toColor, t);
            }
            co_await Wait::NextFrame();
        }
        // This wait also covers a cycle of length zero, where the inner loop does not run: without
        // it the outer loop would spin without ever giving up the frame.
        co_await Wait::NextFrame();
    }
}

}  // namespace zv
