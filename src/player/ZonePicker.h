#pragma once

#include <optional>

namespace zv {

class SceneObject;

// What the touch input needs of the campaign map; the map implements it.
class ZonePicker {
public:
    virtual ~ZonePicker() = default;
    // The zone whose tile is that object, or none.
    virtual std::optional<int> GetZoneNumberFromGO(SceneObject* selectedGO) const = 0;
    // Lets the zone's tile dip under the finger.
    virtual void TilePressedDown(int zoneNo) = 0;
};

}  // namespace zv
