/*
 * OnEnable stamps the start time and starts the sound sequence; from then on Update derives ring
 * positions, ring scales, glow and light from the fraction of teleportTime that has passed.
 * Nothing builds up from frame to frame, so enabling the object again replays the effect from the
 * start.
 */
#include "triggers/TeleportEffect.h"

#include "audio/AudioManager.h"
#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Light.h"

namespace zv {

void TeleportEffect::DescribeFields(FieldTable<TeleportEffect>& t) {
    t.Add("teleportRings", &TeleportEffect::teleportRings)
        .Add("ringHeights", &TeleportEffect::ringHeights)
        .Add("centerHeight", &TeleportEffect::centerHeight)
        .Add("ringStart", &TeleportEffect::ringStart)
        .Add("glowSmallScale", &TeleportEffect::glowSmallScale)
        .Add("teleportGlowObj", &TeleportEffect::teleportGlowObj)
        .Add("teleportTime", &TeleportEffect::teleportTime)
        .Add("glowLight", &TeleportEffect::glowLight)
        .Add("ringHeightOverTime", &TeleportEffect::ringHeightOverTime)
        .Add("ringScaleCurvebyHeight", &TeleportEffect::ringScaleCurvebyHeight)
        .Add("glowScaleCurveOverTime", &TeleportEffect::glowScaleCurveOverTime);
}

void TeleportEffect::CheckLoaded(ReadContext& ctx) const {
    if (teleportRings.size() == ringHeights.size()) return;
    FieldPathScope at(ctx, "ringHeights");
    ctx.Error("needs one height per teleport ring (" + std::to_string(teleportRings.size()) + " rings, " +
              std::to_string(ringHeights.size()) + " heights)");
}

void TeleportEffect::OnEnable() {
    startTime = Time::GameTime();
    lerp = 0;
    StartSequence(SoundHalfWay());
}

// With the default teleportTime of 1.2 the sound plays after 0.6 seconds.
Sequence TeleportEffect::SoundHalfWay() {
    co_await Wait::Seconds(teleportTime * 0.5f);
    if (AudioManager* audio = AudioManager::inst.Get()) AudioManager::PlaySingleSound(audio->teleportSFX, 0);
}

void TeleportEffect::Update() {
    const float elapsed = static_cast<float>(Time::GameTime() - startTime);
    // Tested before the pose is worked out, so a teleportTime of zero switches the owner off at
    // the first update.
    if (elapsed >= teleportTime) {
        Owner()->SetActive(false);
        return;
    }
    lerp = teleportTime > 0 ? elapsed / teleportTime : 1.0f;
    const float h = math::Clamp01(ringHeightOverTime.Evaluate(lerp));
    for (size_t i = 0; i < teleportRings.size(); ++i) {
        SceneObject* ring = teleportRings[i].Get();
        if (!ring) continue;
        // A ring without a height stays at ringStart.
        const Vec3 height = i < ringHeights.size() ? ringHeights[i] : ringStart;
        ring->SetLocalPosition(math::Lerp(ringStart, height, h));
        // A beam that starts at ground level has no height to measure the rings by: they take the curve's start.
        const float byHeight = ringStart.y != 0 ? ring->LocalPosition().y / ringStart.y : 0.0f;
        // The curve is read by the share of the starting height still left: from a start of y =
        // 10, a ring at y = 4 reads it at 0.4. The input therefore usually runs downwards from 1
        // as the ring drops.
        ring->SetLocalScale(Vec3(1) * math::Clamp01(ringScaleCurvebyHeight.Evaluate(byHeight)));
    }
    const float g = math::Clamp01(glowScaleCurveOverTime.Evaluate(lerp));
    if (SceneObject* glow = teleportGlowObj.Get()) {
        glow->SetLocalPosition(math::Lerp(ringStart, centerHeight, h));
        // Only x and z grow from 0; y stays at 1, so the glow widens without getting taller.
        glow->SetLocalScale(math::Lerp(Vec3(0, 1, 0), Vec3(1), g));
    }
    // Maps the glow's 0..1 to an intensity of 0.5 to 3; a value of 0.4 gives 1.5.
    if (Light* light = glowLight.Get()) light->intensity = g * 2.5f + 0.5f;
}

}  // namespace zv
