/*
 * Drives a tile's scale and its materials' reveal values with two independent sequences. One
 * scales the tile in or out and turns round midway when the wanted direction changes; the other
 * sweeps the progress from dark to liberated. Reveal values reach the renderers through a property
 * block per material slot, and the methods that write progress gather the renderers first if that
 * has not happened yet. The path line is redrawn as the tile scales.
 */
#include "ui/MapTileControl.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"

namespace zv {

const int MapTileControl::lowHeightID = MaterialPropertyHash(kLowHeightName);
const int MapTileControl::topHeightID = MaterialPropertyHash(kTopHeightName);
const int MapTileControl::progressID = MaterialPropertyHash(kProgressName);

void MapTileControl::DescribeFields(FieldTable<MapTileControl>& t) {
    t.Add("tileScaleInTime", &MapTileControl::tileScaleInTime)
        .Add("scalingCurve", &MapTileControl::scalingCurve)
        .Add("tileRevealTime", &MapTileControl::tileRevealTime)
        .Add("tileBotY", &MapTileControl::tileBotY)
        .Add("tileTopY", &MapTileControl::tileTopY)
        .Add("counterWaypoints", &MapTileControl::counterWaypoints)
        .Add("lineRend", &MapTileControl::lineRend)
        .Add("darkTint", &MapTileControl::darkTint);
}

void MapTileControl::Awake() {
    // The full scale has to be taken before OnEnable sets the object's scale to zero; both scaling
    // directions are measured against it.
    tilelocalScale = Owner()->LocalScale();
    DrawPath();
    GatherRenderers();
}

void MapTileControl::GatherRenderers() {
    // The work is done once, by Awake or by an earlier caller: MapControl sets the progress of
    // tiles before it activates them.
    if (gathered) return;
    gathered = true;
    meshRends.clear();
    for (MeshRenderer* r : Owner()->GetComponentsInChildren<MeshRenderer>(true)) meshRends.emplace_back(r);
    // Heights are read once, at gathering; a missing marker object counts as height 0.
    const float low = tileBotY ? tileBotY->Position().y : 0.0f;
    const float top = tileTopY ? tileTopY->Position().y : 0.0f;
    for (const Ref<MeshRenderer>& r : meshRends)
        for (int slot = 0; slot < std::max(1, r->MaterialCount()); ++slot) {
            r->Properties(slot).SetFloat(lowHeightID, low);
            r->Properties(slot).SetFloat(topHeightID, top);
        }
}

void MapTileControl::DrawPath() {
    waypointPositions.clear();
    for (const Ref<SceneObject>& point : counterWaypoints)
        if (point) waypointPositions.push_back(point->Position());
    if (lineRend && !counterWaypoints.empty()) lineRend->SetPositions(waypointPositions);
}

void MapTileControl::OnEnable() {
    scalingIn = true;
    Owner()->SetLocalScale(Vec3(0));
    // A running sequence picks up scalingIn by itself; a second one would fight it over the scale.
    if (!scaling.IsRunning()) scaling = StartSequence(ScaleSequence());
}

// Sequences end with the object; the flags must not claim one still runs.
void MapTileControl::OnDisable() { tileScaling = false; }

void MapTileControl::ScaleTile(bool scaleIn) {
    scalingIn = scaleIn;
    // On an inactive tile only the flag is stored, and OnEnable sets that back to true.
    if (!Owner()->ActiveInHierarchy()) return;
    if (!scaling.IsRunning()) scaling = StartSequence(ScaleSequence());
}

Sequence MapTileControl::ScaleSequence() {
    tileScaling = true;
    // A scale-out counts down from the full time. With tileScaleInTime 0.5, a reversal at timer
    // 0.2 counts on from 0.2, so the size does not jump.
    float timer = scalingIn ? 0 : tileScaleInTime;
    for (;;) {
        // The direction is read anew each frame, so a change reverses the running sequence.
        timer += scalingIn ? Time::DeltaTime() : -Time::DeltaTime();
        if (timer < 0 || timer > tileScaleInTime || tileScaleInTime <= 0) break;
        Owner()->SetLocalScale(tilelocalScale * math::Clamp01(scalingCurve.Evaluate(timer / tileScaleInTime)));
        DrawPath();
        co_await Wait::NextFrame();
    }
    tileScaling = false;
    // The end scale is set outright, since the loop leaves before writing it.
    if (scalingIn) {
        Owner()->SetLocalScale(tilelocalScale);
        DrawPath();
    } else {
        Owner()->SetLocalScale(Vec3(0));
        Owner()->SetActive(false);
    }
}

void MapTileControl::Liberate() {
    // Stopping first makes a repeated call restart the sweep from 0 instead of running two at
    // once.
    liberating.Stop();
    liberating = StartSequence(LiberateTileCR());
}

Sequence MapTileControl::LiberateTileCR() {
    for (float elapsed = 0; elapsed < tileRevealTime; elapsed += Time::DeltaTime()) {
        // With tileRevealTime 3, progress is 0.5 after 1.5 seconds. A time of zero skips the loop
        // and goes straight to the end value.
        SetProgress(elapsed / tileRevealTime);
        co_await Wait::NextFrame();
    }
    SetProgress(kLiberatedProgress);
}

void MapTileControl::SetTileAlreadyLiberated(bool liberated) {
    GatherRenderers();
    if (meshRends.empty()) Log::Warning("mesh rends null");
    SetProgress(liberated ? 1.0f : 0.0f);
}

void MapTileControl::SetProgress(float newProgress) {
    GatherRenderers();
    progress = newProgress;
    const float lit = math::Clamp01(newProgress);
    for (const Ref<MeshRenderer>& r : meshRends) {
        if (!r) continue;
        for (int slot = 0; slot < std::max(1, r->MaterialCount()); ++slot) {
            MaterialPropertyBlock& block = r->Properties(slot);
            block.SetFloat(progressID, newProgress);
            const Color base = r->SharedMaterial(slot).color;
            // With the default tint, a base red of 0.5 shows as 0.11 at progress 0, 0.305 at 0.5
            // and 0.5 from 1 upwards; alpha is left alone.
            const Color dark{base.r * darkTint.r, base.g * darkTint.g, base.b * darkTint.b, base.a};
            block.SetColor(Material::Ids::Color,
                           Color{math::LerpUnclamped(dark.r, base.r, lit), math::LerpUnclamped(dark.g, base.g, lit),
                                 math::LerpUnclamped(dark.b, base.b, lit), base.a});
        }
    }
}

}  // namespace zv
