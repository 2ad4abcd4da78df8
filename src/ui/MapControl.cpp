#include "ui/MapControl.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "session/Campaign.h"
#include "session/GameSession.h"
#include "session/Level.h"
#include "ui/UIControl.h"

#include <fmt/core.h>

namespace zv {

void MapControl::ZoneTile::DescribeFields(FieldTable<ZoneTile>& t) {
    t.Add("tile", &ZoneTile::tile)
        .Add("tileName", &ZoneTile::tileName)
        .Add("gemCountText", &ZoneTile::gemCountText)
        .Add("counterWaypoints", &ZoneTile::counterWaypoints);
}

void MapControl::DescribeFields(FieldTable<MapControl>& t) {
    t.Add("myTemplate", &MapControl::myTemplate)
        .Add("timeZones", &MapControl::timeZones)
        .Add("alienKingCounter", &MapControl::alienKingCounter)
        .Add("distance", &MapControl::distance)
        .Add("moveTime", &MapControl::moveTime)
        .Add("turnSpeed", &MapControl::turnSpeed);
}

void MapControl::CalculateHighlight() {
    if (highlightCalculated) return;
    if (Campaign* catalogue = GameSession::Current().campaign.Get())
        highlightNo = Campaign::ZoneOf(catalogue->CurrentLevelNo());
    else if (Level* level = GameSession::Current().level.Get())
        highlightNo = level->defaultZoneNo;
    highlightCalculated = true;
}

bool MapControl::TileValid(int zoneNo) const {
    return zoneNo >= 0 && zoneNo < static_cast<int>(timeZones.size()) && timeZones[zoneNo].tile;
}

std::string MapControl::CurrentTileName() {
    CalculateHighlight();
    return TileName(highlightNo);
}

std::string MapControl::TileName(int zoneNo) const {
    if (zoneNo < 0 || zoneNo >= static_cast<int>(timeZones.size())) return {};
    return timeZones[zoneNo].tileName;
}

std::optional<int> MapControl::GetZoneNumberFromGO(SceneObject* selectedGO) const {
    if (!selectedGO) return std::nullopt;
    for (size_t i = 0; i < timeZones.size(); ++i)
        if (timeZones[i].tile.Get() == selectedGO) return static_cast<int>(i);
    return std::nullopt;
}

void MapControl::HideMap() {
    for (ZoneTile& zone : timeZones)
        if (zone.tile) zone.tile->SetActive(false);
}

Sequence MapControl::SetUpMap(bool endofZone) {
    CalculateHighlight();
    for (size_t i = 0; i < timeZones.size(); ++i) {
        ZoneTile& zone = timeZones[i];
        const int first = Campaign::levelsPerZone * static_cast<int>(i);
        // The crystals of the zone's six levels; the board always counts out of five.
        Campaign* campaign = GameSession::Current().campaign.Get();
        const int crystals =
            campaign ? campaign->CountCollectedPowerCrystals(Int2(first, first + Campaign::levelsPerZone)) : 0;
        if (zone.gemCountText) zone.gemCountText->SetText(fmt::format("{0}/{1}", crystals, kCrystalsPerZone));
        zone.liberated = !endofZone || static_cast<int>(i) < highlightNo;
    }
    if (!endofZone && alienKingCounter) {
        alienKingCounter->SetActive(false);
        markerState = MarkerState::Hidden;
    }
    for (ZoneTile& zone : timeZones)
        if (zone.tile) zone.tile->SetActive(true);

    co_await Wait::Seconds(0.5);
    co_await Wait::NextFrame();

    if (endofZone) {
        co_await RunMapPresentation();
    } else if (UIControl* ui = UIControl::inst.Get()) {
        ui->TargetLevel(highlightNo);
    }
}

Sequence MapControl::RunMapPresentation() {
    if (!TileValid(highlightNo)) co_return;
    // Copied: the walk spans frames and the board's data may be edited meanwhile.
    std::vector<Ref<SceneObject>> path = timeZones[highlightNo].counterWaypoints;
    Ref<SceneObject> marker = alienKingCounter;

    if (!path.empty()) {
        if (path[0] && marker) {
            marker->SetActive(true);
            marker->SetPosition(path[0]->Position());
            marker->SetLocalRotation(math::Identity());
        }
        for (size_t i = 1; i < path.size(); ++i)
            if (path[i] && path[i - 1]) distance += glm::length(path[i]->Position() - path[i - 1]->Position());
    }
    timeZones[highlightNo].liberated = true;
    markerState = MarkerState::Moving;

    const float speed = moveTime > 0 ? distance / moveTime : kFallbackSpeed;
    co_await Wait::Seconds(1.0);

    markerState = MarkerState::Moving;
    for (size_t i = 1; i < path.size() && marker; ++i) {
        if (!path[i]) continue;
        Vec3 flat = path[i]->Position() - marker->Position();
        flat.y = 0;
        if (glm::dot(flat, flat) > math::kArrivalSqr) {
            const Quat target = math::LookRotation(flat, marker->Up());
            while (marker && !math::SameRotation(marker->Rotation(), target)) {
                marker->SetRotation(math::RotateTowards(marker->Rotation(), target, turnSpeed * Time::DeltaTime()));
                co_await Wait::NextFrame();
            }
        }
        while (marker && path[i] && !math::Arrived(marker->Position(), path[i]->Position())) {
            marker->SetPosition(math::MoveTowards(marker->Position(), path[i]->Position(), speed * Time::DeltaTime()));
            co_await Wait::NextFrame();
        }
    }
    while (marker && !math::SameRotation(marker->LocalRotation(), math::Identity())) {
        marker->SetLocalRotation(
            math::RotateTowards(marker->LocalRotation(), math::Identity(), turnSpeed * Time::DeltaTime()));
        co_await Wait::NextFrame();
    }
    markerState = highlightNo < static_cast<int>(timeZones.size()) - 1 ? MarkerState::Ranting : MarkerState::Dead;
}

}  // namespace zv
