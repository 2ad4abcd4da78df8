#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <optional>

namespace zv {

// What the game's folders need of the level catalogue, which implements it: where the player is in the
// campaign, the zone arithmetic, the crystal count and the jump to a time zone.
class Campaign : public Component {
public:
    static constexpr int levelsPerZone = 6;

    // Floored, so a negative level number (a tampered save) still lands in a zone below 0, not zone 0.
    static int ZoneOf(int levelNo) { return (levelNo - math::FloorMod(levelNo, levelsPerZone)) / levelsPerZone; }
    static int PlaceInZone(int levelNo) { return levelNo - levelsPerZone * ZoneOf(levelNo); }

    virtual int CurrentLevelNo() const = 0;
    virtual int TotalLevelsCompleted() const = 0;
    virtual int LevelSectionsCompleted() const = 0;
    // The build index of the level scene in play, for messages.
    virtual int CurrentSceneNo() const = 0;
    // Crystals of the levels lo <= i < hi of the range (either order); x == y counts level x alone.
    virtual int CountCollectedPowerCrystals(Int2 levelRange) const = 0;
    // Every crystal collected in the campaign.
    virtual int CountCollectedPowerCrystals() const = 0;
    // Refuses (with a warning) while another load is under way and returns false.
    virtual bool LoadTimeZone(int zoneNo) = 0;
    // Keys from bonus levels, which unlock the key skins.
    virtual int CountCollectedKeys() const = 0;
    // Every level of the campaign has been played at least once.
    virtual bool AllLevelsAttempted() const = 0;
    // Records the crystal of a level (no value: the current one) and saves; a crystal recorded already is not
    // recorded again.
    virtual void CollectPowerCrystal(std::optional<int> collectLevel) = 0;
    virtual bool CheckPowerCrystalCollected(std::optional<int> checkLevel, bool isBonus) const = 0;
};

}  // namespace zv
