#pragma once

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

class Text;

// The campaign map: one tile per time zone, shown through the reward display's overlay camera. After a won
// action level it presents the zone just played and walks the Zozez Evur's marker along that tile's path; in
// the time-zone selection it shows every zone for the player to pick.
class MapControl : public Component, public ZonePicker {
    ZV_COMPONENT(MapControl)
public:
    // What the marker is doing: placed on its path and walking, ranting at the end of it (more zones
    // follow), or defeated on the last tile.
    enum class MarkerState { Hidden, Moving, Ranting, Dead };

    // One time zone's tile; index in `timeZones` = zone number.
    struct ZoneTile {
        static constexpr const char* kTypeName = "ZoneTile";
        Ref<SceneObject> tile;
        std::string tileName;
        Ref<Text> gemCountText;
        // The marker's path on this tile; element 0 is where it starts.
        std::vector<Ref<SceneObject>> counterWaypoints;
        // Run-time: shown liberated (its zone already played through).
        bool liberated = false;
        static void DescribeFields(FieldTable<ZoneTile>& t);
    };

    static constexpr int kCrystalsPerZone = 5;
    // Marker speed when the walk has no time to take.
    static constexpr float kFallbackSpeed = 0.2f;

    AssetRef<TemplateAsset> myTemplate;
    std::vector<ZoneTile> timeZones;
    Ref<SceneObject> alienKingCounter;
    float distance = 0;
    float moveTime = 1;
    float turnSpeed = 360;

    // Run-time.
    int highlightNo = 0;
    bool highlightCalculated = false;
    MarkerState markerState = MarkerState::Hidden;

    bool isLastLevel() const { return highlightNo >= static_cast<int>(timeZones.size()) - 1; }

    // Prepares the board: the selection (false) shows every zone liberated and preselects the current one;
    // the presentation (true) liberates the zones before the current one and then runs the presentation.
    Sequence SetUpMap(bool endofZone);
    Sequence RunMapPresentation();
    void HideMap();
    std::string CurrentTileName();
    // The name of the zone's tile; empty for a zone the board does not have.
    std::string TileName(int zoneNo) const;
    std::optional<int> GetZoneNumberFromGO(SceneObject* selectedGO) const override;
    void TilePressedDown(int zoneNo) override { (void)zoneNo; }

    static void DescribeFields(FieldTable<MapControl>& t);

private:
    // The zone of the current level, worked out once per map instance.
    void CalculateHighlight();
    bool TileValid(int zoneNo) const;
};

}  // namespace zv
