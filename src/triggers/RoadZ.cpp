/*
 * Moves a set of road pieces along z and squashes their height near both ends of the road. Trigger
 * sets moveRoad and starts Scroll, which calls MovePieces once a frame until ResetTrigger clears
 * the flag. Start stores the full scales first, because heights are worked out from them and not
 * from pieces that are already squashed.
 */
#include "triggers/RoadZ.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace zv {

void RoadZ::DescribeFields(FieldTable<RoadZ>& t) {
    t.Inherit<Triggerable>();
    t.Add("roadPieces", &RoadZ::roadPieces)
        .Add("roadSpeed", &RoadZ::roadSpeed)
        .Add("scaleFactor", &RoadZ::scaleFactor)
        .Add("roadEndZ", &RoadZ::roadEndZ)
        .Add("startsMoving", &RoadZ::startsMoving);
}

// Reports a bad length at load time; Trigger and MovePieces test it again because the wrap and the
// division by roadEndZ need it above 0.
void RoadZ::CheckLoaded(ReadContext& ctx) const {
    if (roadEndZ > 0) return;
    FieldPathScope at(ctx, "roadEndZ");
    ctx.Error("the road's end must lie beyond its start (above 0); the pieces wrap at it");
}

void RoadZ::Start() {
    roadPiecesFullScale.clear();
    // An empty slot still gets an entry, so that index i means the same piece in both lists.
    for (const Ref<SceneObject>& piece : roadPieces)
        roadPiecesFullScale.push_back(piece ? piece->LocalScale() : Vec3(1));
    if (startsMoving) Trigger();
}

void RoadZ::Trigger() {
    // Set before the check below, so a trigger that follows a reset within the same frame keeps
    // the running sequence going instead of starting a second one.
    moveRoad = true;
    if (moveRoadCRStarted) return;
    if (roadEndZ <= 0) {
        Log::Error("RoadZ {0}: roadEndZ {1} is not above 0, the road stays still", Owner()->Path(), roadEndZ);
        return;
    }
    moveRoadCRStarted = true;
    StartSequence(Scroll());
}

void RoadZ::MovePieces(float movement) {
    if (roadEndZ <= 0) return;
    frameMovement = movement;
    for (size_t i = 0; i < roadPieces.size(); ++i) {
        SceneObject* piece = roadPieces[i].Get();
        if (!piece) continue;
        Vec3 p = piece->Position();
        // Wrapped the floor way, so a piece placed behind the start keeps its spacing instead of stacking at 0.
        p.z = math::Clamp(math::Repeat(p.z + movement, roadEndZ), 0.0f, roadEndZ);
        piece->SetPosition(p);
        const Vec3 full = i < roadPiecesFullScale.size() ? roadPiecesFullScale[i] : piece->LocalScale();
        inverseLerp = p.z / roadEndZ;
        float y = full.y;
        // With roadEndZ 100 and scaleFactor 0.05, a piece at z 2 has inverseLerp 0.02 and stands
        // at 0.02 / 0.05 = 0.4 of its height, as does one at z 98; from 5 to 95 it has full
        // height. A scaleFactor of 0 skips both branches and the division.
        if (scaleFactor > 0 && inverseLerp < scaleFactor)
            y = full.y * math::Clamp01(inverseLerp / scaleFactor);
        else if (scaleFactor > 0 && inverseLerp > 1 - scaleFactor)
            y = full.y * math::Clamp01((1 - inverseLerp) / scaleFactor);
        piece->SetLocalScale(Vec3(full.x, y, full.z));
    }
}

Sequence RoadZ::Scroll() {
    while (moveRoad) {
        co_await Wait::NextFrame();
        // The flag may have been cleared during the wait, and then the pieces must not move once
        // more.
        if (!moveRoad) break;
        MovePieces(roadSpeed * Time::DeltaTime());
    }
    moveRoadCRStarted = false;
}

}  // namespace zv
