/*
 * Prepares the campaign map's tiles and, at the end of a zone, walks the king's marker along the
 * presented tile's waypoints. The highlighted zone is worked out once and steers the rest: which
 * tiles start out liberated, which path is walked and how the walk ends. SetUpMap sets the tiles'
 * state, waits a moment, then either runs RunMapPresentation to its end or hands the zone to
 * UIControl. The walk is spread over frames, so it holds Refs and tests them again after its
 * waits.
 */
#include "ui/MapControl.h"

#include "platform/data/Fields.h"
#include "platform/data/ReadContext.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "session/Campaign.h"
#include "session/GameSession.h"
#include "session/Level.h"
#include "ui/DisplayReward.h"
#include "ui/KingCounter.h"
#include "ui/MapTileControl.h"
#include "ui/TimeZone.h"
#include "ui/UIControl.h"

#include <fmt/core.h>

#include <algorithm>

namespace zv {

void MapControl::DescribeFields(FieldTable<MapControl>& t) {
    t.Add("myTemplate", &MapControl::myTemplate)
        .Add("timeZones", &MapControl::timeZones)
        .Add("alienKingCounter", &MapControl::alienKingCounter)
        .Add("distance", &MapControl::distance)
        .Add("moveTime", &MapControl::moveTime)
        .Add("turnSpeed", &MapControl::turnSpeed)
        .Add("timeTravelCurveX", &MapControl::timeTravelCurveX)
        .Add("timeTravelCurveY", &MapControl::timeTravelCurveY)
        .Add("timeTravelCurveZ", &MapControl::timeTravelCurveZ);
}

void MapControl::CheckLoaded(ReadContext& ctx) const {
    for (size_t i = 0; i < timeZones.size(); ++i) {
        FieldPathScope field(ctx, "timeZones");
        FieldPathScope at(ctx, "[" + std::to_string(i) + "]");
        // The art is looked at only when the tile exists, so an empty entry gives one error, not
        // two.
        if (!timeZones[i])
            ctx.Error("no tile for this zone; name the zone's TimeZone, in zone order");
        else if (!timeZones[i]->mapTileControl)
            ctx.Error("the tile has no mapTileControl: it could neither scale in nor be liberated");
    }
}

void MapControl::CalculateHighlight() {
    if (highlightCalculated) return;
    // The campaign's current level decides the zone; without a campaign the level's defaultZoneNo
    // does, and with neither highlightNo keeps its value. The flag is set in all three cases, so
    // the first call fixes the answer.
    if (Campaign* catalogue = GameSession::Current().campaign.Get())
        highlightNo = Campaign::ZoneOf(catalogue->CurrentLevelNo());
    else if (Level* level = GameSession::Current().level.Get())
        highlightNo = level->defaultZoneNo;
    highlightCalculated = true;
}

bool MapControl::TileValid(int zoneNo) const {
    // The range test comes first to guard the index. An entry within range can still be an empty
    // Ref, which counts as no tile.
    return zoneNo >= 0 && zoneNo < static_cast<int>(timeZones.size()) && timeZones[zoneNo];
}

std::string MapControl::CurrentTileName() {
    CalculateHighlight();
    return TileName(highlightNo);
}

std::string MapControl::TileName(int zoneNo) const {
    return TileValid(zoneNo) ? timeZones[zoneNo]->tileName : std::string();
}

std::optional<int> MapControl::GetZoneNumberFromGO(SceneObject* selectedGO) const {
    if (!selectedGO) return std::nullopt;
    for (size_t i = 0; i < timeZones.size(); ++i) {
        SceneObject* tile = timeZones[i] ? timeZones[i]->Owner() : nullptr;
        if (tile && (selectedGO == tile || selectedGO->IsChildOf(tile))) return static_cast<int>(i);
    }
    return std::nullopt;
}

void MapControl::TilePressedDown(int zoneNo) {
    if (TileValid(zoneNo)) timeZones[zoneNo]->TilePressedDown();
}

int MapControl::RescuedAtStart() {
    CalculateHighlight();
    int rescued = 0;
    // With highlightNo 2 this adds tiles 0 and 1, leaving out the highlighted zone itself. The
    // second bound stops a zone number past the board's end from reading beyond the vector.
    for (int i = 0; i < highlightNo && i < static_cast<int>(timeZones.size()); ++i) {
        if (!timeZones[i]) break;
        rescued += timeZones[i]->rescuedThisLevel;
    }
    return rescued;
}

void MapControl::HideMap() {
    // This only starts the shrinking: each active tile scales down over the next frames and
    // switches its art off itself at the end.
    for (const Ref<TimeZone>& zone : timeZones)
        if (zone && zone->mapTileControl) zone->mapTileControl->ScaleTile(false);
}

void MapControl::LabelsSeenThroughOverlay() {
    const DisplayReward* display = Owner()->GetComponentInParent<DisplayReward>();
    Camera* overlay = display ? display->overlayCamera.Get() : nullptr;
    // Without a reward display above the map, or without its overlay camera, the labels keep the
    // camera they have.
    if (!overlay) return;
    for (Canvas* label : Owner()->GetComponentsInChildren<Canvas>(true))
        if (label->renderMode == Canvas::RenderMode::WorldSpace && !label->worldCamera) label->worldCamera = overlay;
}

Sequence MapControl::SetUpMap(bool endofZone) {
    CalculateHighlight();
    LabelsSeenThroughOverlay();
    Campaign* campaign = GameSession::Current().campaign.Get();
    for (size_t i = 0; i < timeZones.size(); ++i) {
        TimeZone* zone = timeZones[i].Get();
        if (!zone) continue;
        const int first = Campaign::levelsPerZone * static_cast<int>(i);
        // The crystals of the zone's six levels; the board counts them out of five and never reads past it.
        const int found =
            campaign ? campaign->CountCollectedPowerCrystals(Int2(first, first + Campaign::levelsPerZone)) : 0;
        // Six crystals found in a zone read "5/5", three read "3/5".
        const int crystals = std::min(found, kCrystalsPerZone);
        if (zone->gemCountText) zone->gemCountText->SetText(fmt::format("{0}/{1}", crystals, kCrystalsPerZone));
        // In a presentation with highlightNo 2, tiles 0 and 1 start lit, tile 2 and those after it
        // dark. Tile 2 is then lit by Liberate during the presentation.
        if (zone->mapTileControl)
            zone->mapTileControl->SetTileAlreadyLiberated(!endofZone || static_cast<int>(i) < highlightNo);
    }
    if (!endofZone && alienKingCounter) alienKingCounter->Owner()->SetActive(false);
    // Activation comes after the loop above, so a tile that appears here already carries its
    // reveal state and crystal count.
    for (const Ref<TimeZone>& zone : timeZones) {
        if (!zone) continue;
        zone->Owner()->SetActive(true);
        // The art deactivates itself at the end of a scale-out; it comes back with its tile.
        if (zone->mapTileControl) zone->mapTileControl->Owner()->SetActive(true);
    }

    // The wait equals the default tileScaleInTime, so with that default the scale-in has about run
    // its course when RunMapPresentation reads the waypoints' positions.
    co_await Wait::Seconds(0.5);
    co_await Wait::NextFrame();

    if (endofZone) {
        co_await RunMapPresentation();
    } else if (UIControl* ui = UIControl::inst.Get()) {
        ui->TargetLevel(highlightNo);
    }
}

Sequence MapControl::RunMapPresentation() {
    // Relies on highlightNo being worked out already, as SetUpMap does; this method does not call
    // CalculateHighlight itself.
    if (!TileValid(highlightNo)) co_return;
    TimeZone* zone = timeZones[highlightNo].Get();
    MapTileControl* tileArt = zone->mapTileControl.Get();
    // Copied: the walk spans frames and the board's data may be edited meanwhile.
    std::vector<Ref<SceneObject>> path = tileArt ? tileArt->counterWaypoints : std::vector<Ref<SceneObject>>();
    // King and marker are held as Refs because either may be gone after a wait; the steps below
    // test them before use.
    Ref<KingCounter> king = alienKingCounter;
    Ref<SceneObject> marker = king ? Ref<SceneObject>(king->Owner()) : Ref<SceneObject>();

    // Each presentation walks its own path at its own speed; a sum carried over from an earlier one (or set
    // in the data) would rush the marker.
    distance = 0;
    if (!path.empty()) {
        if (path[0] && marker) {
            marker->SetActive(true);
            marker->SetPosition(path[0]->Position());
            marker->SetLocalRotation(math::Identity());
        }
        for (size_t i = 1; i < path.size(); ++i)
            if (path[i] && path[i - 1]) distance += glm::length(path[i]->Position() - path[i - 1]->Position());
    }
    // The reveal runs as the tile's own sequence beside the walk and is not awaited, so a long
    // tileRevealTime can outlast the walk.
    if (tileArt) tileArt->Liberate();
    if (king) king->Moving(true);

    // A path 3 units long with moveTime 1 gives speed 3, so the moving takes about moveTime
    // whatever the length. Turns at the waypoints come on top of that.
    const float speed = moveTime > 0 ? distance / moveTime : kFallbackSpeed;
    co_await Wait::Seconds(1.0);

    if (king) king->Moving(true);
    for (size_t i = 1; i < path.size() && marker; ++i) {
        if (!path[i]) continue;
        Vec3 flat = path[i]->Position() - marker->Position();
        // Height is dropped so that a higher or lower waypoint does not tip the marker. One
        // straight above or below leaves no direction to face, and the turn is skipped.
        flat.y = 0;
        if (glm::dot(flat, flat) > math::kArrivalSqr) {
            const Quat target = math::LookRotation(flat, marker->Up());
            while (marker && !math::SameRotation(marker->Rotation(), target)) {
                const Quat turned = math::RotateTowards(marker->Rotation(), target, turnSpeed * Time::DeltaTime());
                marker->SetRotation(turned);
                co_await Wait::NextFrame();
                // Compares the rotation asked for, not the one read back, so rounding in the
                // transform cannot keep the loop going.
                if (math::SameRotation(turned, target)) break;
            }
        }
        // Arrival is judged by the step asked for: read back through a scaled board far from the origin, the
        // marker's position can stay a rounding step short of the waypoint for ever.
        while (marker && path[i] && !math::Arrived(marker->Position(), path[i]->Position())) {
            // The goal is read afresh each frame, so a waypoint that shifts during the walk is
            // still reached.
            const Vec3 goal = path[i]->Position();
            const Vec3 step = math::MoveTowards(marker->Position(), goal, speed * Time::DeltaTime());
            marker->SetPosition(step);
            co_await Wait::NextFrame();
            if (math::Arrived(step, goal)) break;
        }
    }
    // Brings the marker back over several frames to the local rotation it was given at the start
    // of the path.
    while (marker && !math::SameRotation(marker->LocalRotation(), math::Identity())) {
        marker->SetLocalRotation(
            math::RotateTowards(marker->LocalRotation(), math::Identity(), turnSpeed * Time::DeltaTime()));
        co_await Wait::NextFrame();
    }
    if (!king) co_return;
    // On a board of four tiles, zones 0 to 2 end in a rant and zone 3 in the king's death.
    if (highlightNo < static_cast<int>(timeZones.size()) - 1)
        king->Ranting(true);
    else
        king->KillTheKing(true);
}

}  // namespace zv
