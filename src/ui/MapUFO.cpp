/*
 * Grows the saucer from nothing on each enable and bobs it between two heights until it is shot
 * down or deleted. Start sets the two heights, and Update moves nothing before that. The dead flag
 * ends the bobbing at once and makes a second ShootDownUFO do nothing.
 */
#include "ui/MapUFO.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

#include <cmath>

namespace zv {

void MapUFO::DescribeFields(FieldTable<MapUFO>& t) {
    t.Add("ufoScaleInTime", &MapUFO::ufoScaleInTime)
        .Add("deathParticles", &MapUFO::deathParticles)
        .Add("wobbleHeight", &MapUFO::wobbleHeight)
        .Add("wobbleTime", &MapUFO::wobbleTime)
        .Add("wobbleCurve", &MapUFO::wobbleCurve);
}

void MapUFO::Start() {
    wobble0 = Owner()->LocalPosition();
    wobble1 = wobble0 + Vec3(0, 1, 0) * wobbleHeight;
    // The random start lies anywhere within one full cycle up and down.
    timer = Engine::Current().GetRandom().Range(0.0f, 2 * wobbleTime);
    started = true;
}

void MapUFO::OnEnable() {
    // The designer's scale is the full one; a re-enable after a shrink must not take zero for it.
    if (!scaleRecorded) ufoLocalScale = Owner()->LocalScale();
    scaleRecorded = true;
    Owner()->SetLocalScale(Vec3(0));
    StartSequence(ScaleIn());
}

Sequence MapUFO::ScaleIn() {
    ufoScaling = true;
    for (float elapsed = 0;; elapsed += Time::DeltaTime()) {
        const float t = ufoScaleInTime > 0 ? math::Clamp01(elapsed / ufoScaleInTime) : 1.0f;
        Owner()->SetLocalScale(ufoLocalScale * t);
        if (t >= 1) break;
        co_await Wait::NextFrame();
    }
    ufoScaling = false;
}

void MapUFO::Update() {
    if (dead || !started || wobbleTime <= 0) return;
    timer += Time::DeltaTime();
    const float t = std::fmod(timer, 2 * wobbleTime);
    // A triangle wave: with wobbleTime 1, s climbs to 1 at t = 1 and falls again, so t = 0.5 and t
    // = 1.5 both give 0.5.
    const float s = (wobbleTime - std::abs(t - wobbleTime)) / wobbleTime;
    Owner()->SetLocalPosition(math::Lerp(wobble0, wobble1, math::Clamp01(wobbleCurve.Evaluate(s))));
}

void MapUFO::ShootDownUFO(float wait) {
    if (dead) return;
    dead = true;
    StartSequence(ShootDown(wait));
}

Sequence MapUFO::ShootDown(float wait) {
    co_await Wait::Seconds(wait);
    if (SceneObject* burst = deathParticles.Get()) {
        // The burst is detached so that it is not destroyed along with the saucer.
        burst->SetParent(nullptr, true);
        burst->SetActive(true);
    }
    Destroy(Owner(), kDestroyDelay);
}

void MapUFO::Delete() {
    dead = true;
    Destroy(Owner());
}

}  // namespace zv
