#include "LivingLevelFixture.h"
#include "ShippedContent.h"

#include "triggers/MovingCar.h"
#include "triggers/TriggerPirateRescue.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

using namespace zv;
using namespace zv::test;
using Effect = HapticsService::Effect;
using nlohmann::json;

namespace {

class PirateKinds : public LivingLevelFixture {
protected:
    template <typename T>
    T* Get(const std::string& path) {
        SceneObject* o = loaded->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

// The rescue boat's three stages run one after another: it crosses far off at its own scale, then comes in
// close (at the close scale, turned as its first near point) while the gang plank waits, and only then
// lowers the plank, ending with the tap and the shake.
TEST_F(PirateKinds, TheRescueBoatCrossesComesInThenLowersThePlankInTurn) {
    ASSERT_TRUE(Load(R"([
        {"name": "Boat", "components": [{"type": "MovingCar", "waitForTrigger": true, "waypoints": []}]},
        {"name": "Plank", "position": [0, 5, 50]},
        {"name": "Points", "children": [{"name": "Off1", "position": [-6, 0, 80]}, {"name": "Off2", "position": [6, 0, 80]},
            {"name": "On1", "position": [-4, 0, 20], "rotation": [0, 90, 0]}, {"name": "On2", "position": [0, 0, 20]},
            {"name": "Plank1", "position": [0, 1, 18]}, {"name": "Plank2", "position": [0, 0, 15], "rotation": [30, 0, 0]}]},
        {"name": "Rescue", "components": [{"type": "TriggerPirateRescue", "boat": "Boat", "offscreenMoveTime": 1,
            "moveOffScreen": ["Points/Off1", "Points/Off2"], "onScreenMoveTime": 1, "moveOnScreen": ["Points/On1", "Points/On2"],
            "closeScale": [2, 2, 2], "gangPlankTime": 1, "gangPlank": "Plank", "moveGangPlank": ["Points/Plank1", "Points/Plank2"],
            "gangPlankRotationCurve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}}]}
    ])"))
        << ::testing::PrintToString(errors);
    Step();
    SceneObject* boat = loaded->Find("Boat");
    SceneObject* plank = loaded->Find("Plank");
    struct Stage {
        const char* name;
        float at;
        Vec3 boatAt;
        float boatScale;
        Vec3 plankAt;
        int taps;
    };
    const Stage stages[] = {
        {"crossing far off", 0.5f, {0, 0, 80}, 1, {0, 5, 50}, 0},
        {"coming in close", 1.5f, {-2, 0, 20}, 2, {0, 5, 50}, 0},
        {"lowering the plank", 2.5f, {0, 0, 20}, 2, {0, 0.5f, 16.5f}, 0},
        {"done", 3.2f, {0, 0, 20}, 2, {0, 0, 15}, 1},
    };
    GameControl::Interact(InteractPlayer(Get<TriggerPirateRescue>("Rescue"), 0, false));
    float clock = 0;
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.name);
        Step(Frames(s.at - clock));
        clock = s.at;
        ExpectNear(boat->Position(), s.boatAt, 0.35f, "boat");
        EXPECT_NEAR(boat->LocalScale().x, s.boatScale, 1e-5f);
        ExpectNear(plank->Position(), s.plankAt, 0.2f, "gang plank");
        EXPECT_EQ(Haptics(Effect::HeavyTap), s.taps);
        if (s.boatScale == 2) {
            EXPECT_TRUE(SameTurn(boat->Rotation(), math::Euler(0, 90, 0)));
        }
    }
    EXPECT_TRUE(SameTurn(plank->Rotation(), math::Euler(30, 0, 0)));
    EXPECT_TRUE(camControl->cameraShaking);
}

// What the age of pirates' level files say, read as the designer wrote them.
struct ZoneData {
    std::vector<json> scenes;
    std::set<std::string> fired;   // references fired by a ride's waypoints or an outcome hook
    std::set<std::string> chains;  // references in characters' scripted chains
};

void Collect(const json& j, ZoneData& zone, const std::string& key = "") {
    if (j.is_object()) {
        for (const auto& [k, v] : j.items()) Collect(v, zone, k);
    } else if (j.is_array()) {
        for (const auto& v : j) Collect(v, zone, key);
    } else if (j.is_string()) {
        if (key == "triggerable") zone.fired.insert(j.get<std::string>());
        if (key.rfind("scripted", 0) == 0) zone.chains.insert(j.get<std::string>());
    }
}

ZoneData LoadZone() {
    ZoneData zone;
    std::ifstream buildFile(kShippedContent + "/build.json");
    const json build = json::parse(buildFile);
    for (const auto& scene : build.at("scenes")) {
        const std::string path = scene.get<std::string>();
        if (path.find("scenes/pirates_") != 0) continue;
        std::ifstream f(kShippedContent + "/" + path);
        zone.scenes.push_back(json::parse(f));
        Collect(zone.scenes.back(), zone);
    }
    return zone;
}

bool AnyEndsWith(const std::set<std::string>& refs, const std::string& suffix) {
    for (const std::string& r : refs)
        if (r.size() >= suffix.size() && r.compare(r.size() - suffix.size(), suffix.size(), suffix) == 0) return true;
    return false;
}

const json* FindObject(const json& objects, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const auto& o : objects) {
        if (o.value("name", "") != head) continue;
        if (slash == std::string::npos) return &o;
        return o.contains("children") ? FindObject(o.at("children"), path.substr(slash + 1)) : nullptr;
    }
    return nullptr;
}

}  // namespace

// Every era kind of the age of pirates is reached in play: the ship's plank, the plank walk and the rescue
// boat are fired by a ride, and each swing and the rope escape is in some character's chain.
TEST(PirateZoneData, EveryPirateKindIsFiredByARideOrRunByAChain) {
    const ZoneData zone = LoadZone();
    ASSERT_EQ(zone.scenes.size(), 7u) << "six levels and the bonus level";
    for (const char* kind : {"#TriggerPlankDisembark", "#TriggerPlayerPlank", "#TriggerPirateRescue"})
        EXPECT_TRUE(AnyEndsWith(zone.fired, kind)) << kind;
    for (const char* kind : {"#SASwing", "#SASwingIn", "#SAPirateSwing", "#SADaringRopeEscape"})
        EXPECT_TRUE(AnyEndsWith(zone.chains, kind)) << kind;
}

// The ride that makes the player walk the plank waits in the sea until the rescue boat has come alongside and
// lowered its plank; a gate opened sooner would carry the player off before the boat arrives.
TEST(PirateZoneData, ThePlankWalksRideWaitsForTheRescueBoat) {
    const ZoneData zone = LoadZone();
    int walks = 0;
    for (const json& scene : zone.scenes)
        for (const auto& section : scene.at("objects").at(0).at("components").at(0).at("sections"))
            for (const auto& waypoint : section.at("waypoints")) {
                float plankAt = -1, rescueAt = -1, gateAt = -1;
                const std::string gate = waypoint.value("waitForTrigger", "");
                const json* rescue = nullptr;
                for (const auto& t : waypoint.value("triggers", json::array())) {
                    const std::string ref = t.at("triggerable").get<std::string>();
                    const float delay = t.value("triggerDelay", 0.0f);
                    if (AnyEndsWith({ref}, "#TriggerPlayerPlank")) plankAt = delay;
                    if (AnyEndsWith({ref}, "#TriggerPirateRescue")) {
                        rescueAt = delay;
                        rescue = FindObject(scene.at("objects"), ref.substr(0, ref.find('#')));
                    }
                    if (!gate.empty() && ref == gate) gateAt = delay;
                }
                if (plankAt < 0) continue;
                ++walks;
                SCOPED_TRACE(scene.value("name", ""));
                ASSERT_GE(rescueAt, plankAt) << "a rescue boat comes for the player";
                ASSERT_TRUE(rescue);
                const json& r = rescue->at("components").at(0);
                const float arrives = rescueAt + r.value("offscreenMoveTime", 2.0f) +
                                      r.value("onScreenMoveTime", 3.0f) + r.value("gangPlankTime", 2.0f);
                EXPECT_GE(gateAt, arrives) << "the ride waits until the plank is down";
            }
    EXPECT_GE(walks, 1);
}
