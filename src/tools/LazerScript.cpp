/*
 * Draws a timed beam between two points with one sequence that runs for as long as the beam is
 * shown. Both FireLazer overloads store the ends and call Fire, which resets the clock and either
 * starts Firing or, if it is already running, asks it for a redraw. Firing draws through
 * UpdateGeometry, then watches for a moved end or the time limit. The stored world positions are
 * the shared state: FireLazer and EndsMoved write them, UpdateGeometry reads them, and
 * updateNeeded carries the request for a redraw.
 */
#include "tools/LazerScript.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"

#include <cmath>

namespace zv {

const int LazerScript::scaleID = MaterialPropertyHash("_Scale");
const int LazerScript::startPointID = MaterialPropertyHash("_StartPoint");
const int LazerScript::endPointID = MaterialPropertyHash("_EndPoint");
const int LazerScript::distanceID = MaterialPropertyHash("_Distance");
const int LazerScript::noiseID = MaterialPropertyHash("_Noise");

void LazerScript::DescribeFields(FieldTable<LazerScript>& t) {
    t.Add("hitEffect", &LazerScript::hitEffect)
        .Add("hitOffset", &LazerScript::hitOffset)
        .Add("flashEffect", &LazerScript::flashEffect)
        .Add("flashOffset", &LazerScript::flashOffset)
        .Add("lazerScale", &LazerScript::lazerScale)
        .Add("lazerTime", &LazerScript::lazerTime)
        .Add("mainTextureLength", &LazerScript::mainTextureLength)
        .Add("noiseTextureLength", &LazerScript::noiseTextureLength)
        .Add("length", &LazerScript::length)
        .Add("lazerColor", &LazerScript::lazerColor)
        .Add("dissolveWait", &LazerScript::dissolveWait);
}

void LazerScript::Start() { Initialise(); }

// Runs once, from Start or from the first shot, whichever comes first. Without the flag, a Start
// that follows a shot would switch the visible line off again. The line width takes lazerScale
// only here, so the scale must be set before that.
void LazerScript::Initialise() {
    if (initialised) return;
    initialised = true;
    lazerLine = GetComponent<LineRenderer>();
    lazerPS = GetComponent<ParticleSystem>();
    if (lazerPS) lazerPS->Properties(0).SetFloat(scaleID, lazerScale);
    if (lazerLine) {
        lazerLine->SetEnabled(false);
        lazerLine->widthMultiplier = lazerScale;
    }
    hitPS.clear();
    flashPS.clear();
    if (hitEffect)
        for (ParticleSystem* ps : hitEffect->GetComponentsInChildren<ParticleSystem>(true)) hitPS.emplace_back(ps);
    if (flashEffect)
        for (ParticleSystem* ps : flashEffect->GetComponentsInChildren<ParticleSystem>(true)) flashPS.emplace_back(ps);
    SetEffects(false);
}

// The small slack absorbs float error when the length is a whole multiple. With scale 1, a length
// of 5 gives 2.5 and so 3 particles, while a length of 4 gives just under 2 and so 2. A scale of
// zero or less gives none, which also avoids dividing by zero.
int LazerScript::ParticleCountFor(float beamLength, float scale) {
    if (scale <= 0) return 0;
    return static_cast<int>(std::ceil(beamLength / (2 * scale) - 1e-5f));
}

void LazerScript::FireLazer(SceneObject* startGO, Vec3 startOffset, SceneObject* endGO, Vec3 endOffset) {
    if (!startGO || !endGO) return;
    lazerStartGO = startGO;
    lazerStartOffset = startOffset;
    lazerEndGO = endGO;
    lazerEndOffset = endOffset;
    // The offset is in the object's own axes, so it turns with the object.
    lazerStartPos = startGO->Position() + startGO->Rotation() * startOffset;
    lazerEndPos = endGO->Position() + endGO->Rotation() * endOffset;
    Fire();
}

void LazerScript::FireLazer(SceneObject* startGO, Vec3 startOffset, Vec3 endWorldPos) {
    if (!startGO) return;
    lazerStartGO = startGO;
    lazerStartOffset = startOffset;
    // With no end object to track, EndsMoved leaves this end at the given world position.
    lazerEndGO = nullptr;
    lazerEndOffset = Vec3(0);
    lazerStartPos = startGO->Position() + startGO->Rotation() * startOffset;
    lazerEndPos = endWorldPos;
    Fire();
}

void LazerScript::Fire() {
    Initialise();
    firingTime = 0;
    // isFiring stays true if the sequence was cut short before its last line, so the handle is
    // asked as well.
    if (!isFiring || !firingRun.IsRunning())
        firingRun = StartSequence(Firing());
    else
        updateNeeded = true;
}

Sequence LazerScript::Firing() {
    bool relay = true;
    while (relay) {
        relay = false;
        isFiring = true;
        if (lazerLine) {
            lazerLine->Properties(0).SetTextureScale(Material::Ids::MainTex, Vec2(length.x, length.y));
            lazerLine->Properties(0).SetTextureScale(noiseID, Vec2(length.z, length.w));
        }
        UpdateGeometry();
        SetEffects(true);
        if (lazerLine) lazerLine->SetEnabled(true);
        while (true) {
            firingTime += Time::DeltaTime();
            // The redraw is tested before the time limit, so a beam whose end has moved is redrawn
            // before it can finish.
            if (updateNeeded || EndsMoved()) {
                relay = true;
                break;
            }
            if (firingTime >= lazerTime) break;
            co_await Wait::NextFrame();
        }
    }
    if (lazerLine) lazerLine->SetEnabled(false);
    SetEffects(false);
    if (lazerPS) {
        lazerPS->Play();
        lazerPS->Stop();
    }
    isFiring = false;
}

bool LazerScript::EndsMoved() {
    bool moved = false;
    auto track = [&moved](const Ref<SceneObject>& go, const Vec3& offset, Vec3& stored) {
        SceneObject* o = go.Get();
        if (!o) return;
        const Vec3 now = o->Position() + o->Rotation() * offset;
        // The stored point changes only once the threshold is passed, so slow drift adds up
        // against it and is still caught.
        if (glm::length(now - stored) > kMoveEpsilon) {
            stored = now;
            moved = true;
        }
    };
    track(lazerStartGO, lazerStartOffset, lazerStartPos);
    track(lazerEndGO, lazerEndOffset, lazerEndPos);
    if (moved) updateNeeded = true;
    return moved;
}

void LazerScript::UpdateGeometry() {
    const Vec3 start = lazerStartPos;
    const Vec3 end = lazerEndPos;
    const float beamLength = glm::length(end - start);
    // A beam onto its own muzzle has no direction; it keeps the beam object's facing.
    const bool degenerate = beamLength < kMinLength;
    const Vec3 d = degenerate ? Owner()->Forward() : (end - start) / beamLength;
    if (lazerLine) {
        lazerLine->SetPositionCount(2);
        lazerLine->SetPosition(0, start);
        lazerLine->SetPosition(1, end);
        length.x = beamLength * mainTextureLength;
        length.z = beamLength * noiseTextureLength;
    }
    if (lazerPS) {
        SceneObject* self = Owner();
        self->SetPosition(start);
        if (!degenerate) self->SetRotation(math::LookRotation(d));
        self->Rotate(Vec3(0, 0, 90));
        MaterialPropertyBlock& props = lazerPS->Properties(0);
        props.SetVector(startPointID, Vec4(start, 0));
        particleCount = ParticleCountFor(beamLength, lazerScale);
        // Rounds a channel to the nearest 1/255 step: 0.5 becomes 127.5, then 128, and so 128/255.
        auto to8 = [](float c) { return std::round(math::Clamp01(c) * 255.0f) / 255.0f; };
        const Color colour{to8(lazerColor.r), to8(lazerColor.g), to8(lazerColor.b), to8(lazerColor.a)};
        std::vector<Particle>& particles = lazerPS->MutableParticles();
        particles.assign(static_cast<size_t>(particleCount), Particle{});
        for (int i = 0; i < particleCount; ++i) {
            Particle& p = particles[static_cast<size_t>(i)];
            // Particles sit two scales apart along local z, starting at the muzzle: at scale 1, z
            // is 0, 2, 4 and so on.
            p.position = Vec3(0, 0, 2 * lazerScale * static_cast<float>(i));
            p.startSize = p.size = 2 * lazerScale;
            p.startColor = p.color = colour;
            p.lifetime = 1e9f;
        }
        props.SetFloat(distanceID, beamLength);
        props.SetVector(endPointID, Vec4(end, 0));
    }
    if (SceneObject* hit = hitEffect.Get()) {
        // A positive hitOffset pushes the effect past the end of the beam; flashOffset below works
        // the other way, behind the start.
        hit->SetPosition(end + d * hitOffset);
        hit->SetRotation(math::LookRotation(d));
    }
    if (SceneObject* flash = flashEffect.Get()) {
        flash->SetPosition(start - d * flashOffset);
        flash->SetRotation(math::LookRotation(d));
    }
    // This must be cleared before returning: Firing goes round again without waiting a frame while
    // it is set, so it would otherwise never yield.
    updateNeeded = false;
}

void LazerScript::SetEffects(bool play) {
    for (auto* list : {&hitPS, &flashPS})
        for (auto& ps : *list) {
            if (!ps) continue;
            if (play)
                ps->Play();
            else
                ps->Stop();
        }
}

}  // namespace zv
