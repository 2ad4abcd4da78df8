#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "player/ZonePicker.h"

#include <optional>
#include <string>
#include <vector>

namespace zv {

class KingCounter;
class TimeZone;

// The campaign map: one tile per time zone, shown through the reward display's overlay camera. After a won
// action level it presents the zone just played and walks the Zozez Evur's marker along that tile's path; in
// the time-zone selection it shows every zone for the player to pick.
class MapControl : public Component, public ZonePicker {
    ZV_COMPONENT(MapControl)
public:
    static constexpr int kCrystalsPerZone = 5;
    // Marker speed when the walk has no time to take.
    static constexpr float kFallbackSpeed = 0.2f;

    AssetRef<TemplateAsset> myTemplate;
    // One tile per zone, index = zone number.
    std::vector<Ref<TimeZone>> timeZones;
    Ref<KingCounter> alienKingCounter;
    // The marker's path length on the presented tile (worked out by each presentation).
    float distance = 0;
    float moveTime = 1;
    float turnSpeed = 360;
    AnimationCurve timeTravelCurveX;
    AnimationCurve timeTravelCurveY;
    AnimationCurve timeTravelCurveZ;

    // Run-time.
    int highlightNo = 0;
    bool highlightCalculated = false;

    bool isLastLevel() const { return highlightNo >= static_cast<int>(timeZones.size()) - 1; }

    // Prepares the board: the selection (false) shows every zone liberated and preselects the current one;
    // the presentation (true) liberates the zones before the current one and then runs the presentation.
    Sequence SetUpMap(bool endofZone);
    Sequence RunMapPresentation();
    void HideMap();
    std::string CurrentTileName();
    // The name of the zone's tile; empty for a zone the board does not have.
    std::string TileName(int zoneNo) const;
    // A tile is hit through its own collider or one of its art's.
    std::optional<int> GetZoneNumberFromGO(SceneObject* selectedGO) const override;
    void TilePressedDown(int zoneNo) override;
    // The sum of rescuedThisLevel over the tiles before the highlighted one, up to the first missing tile.
    int RescuedAtStart();

    // Every zone needs its tile, and every tile its art, or the board shows a gap the player cannot pick.
    void CheckLoaded(ReadContext& ctx) const;

    static void DescribeFields(FieldTable<MapControl>& t);

private:
    // The zone of the current level, worked out once per map instance.
    void CalculateHighlight();
    // Each tile's label is a world canvas standing by its tile: it is seen through the camera that draws the board
    // (the reward display's overlay camera the map was placed under), unless its data names another.
    void LabelsSeenThroughOverlay();
    bool TileValid(int zoneNo) const;
};

}  // namespace zv
