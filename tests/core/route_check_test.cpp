#include "GameFlowFixture.h"

#include "core/RouteCheck.h"
#include "platform/physics/Collider.h"
#include "session/Constants.h"

namespace zv::test {
namespace {

struct RouteCase {
    const char* name;
    Vec3 at;  // where the person stands
    SkinManager::InsideType type;
    int section;
    bool warned;
};

class RouteCheckTest : public GameFlowFixture, public ::testing::WithParamInterface<RouteCase> {};

// The rig rides from its start to the stops of section 0 (z 2 and 4) and on to section 1's (z 6): a person
// whose body stands on that line is named; one beside it, or an alien zapped before the ride gets there, is not.
TEST_P(RouteCheckTest, APersonStandingOnTheRouteIsNamed) {
    const RouteCase& c = GetParam();
    MakeLevel({2, 1}, false, false);
    Character* person = AddCharacter(c.section, c.type);
    person->Owner()->SetPosition(c.at);
    SceneObject* hit = Make("Hit", person->Owner());
    hit->SetLayer(Constants::layerZappable);
    hit->AddComponent<CapsuleCollider>(Vec3(0, 0.9f, 0), 0.3f, 1.8f)->SetIsTrigger(true);
    // A trigger volume of the route is no obstacle.
    SceneObject* volume = Make("Trigger Volume", levelObject);
    volume->SetPosition(Vec3(0, 1.8f, 3));
    volume->AddComponent<BoxCollider>(Vec3(0), Vec3(2))->SetIsTrigger(true);

    const std::vector<std::string> warnings = RouteCheck::Check(*levelObject->GetScene(), "level.json");
    ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u) << (warnings.empty() ? "" : warnings[0]);
    if (c.warned) {
        EXPECT_NE(warnings[0].find("level.json: the route of section"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(hit->Path()), std::string::npos) << warnings[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    People, RouteCheckTest,
    ::testing::Values(RouteCase{"CitizenOnTheRoute", {0.1f, 0, 5}, SkinManager::InsideType::Human, 1, true},
                      RouteCase{"CitizenBeside", {1.2f, 0, 5}, SkinManager::InsideType::Human, 1, false},
                      RouteCase{"AlienOfTheSectionAhead", {0, 0, 5}, SkinManager::InsideType::Alien, 1, true},
                      RouteCase{"AlienZappedBefore", {0, 0, 5}, SkinManager::InsideType::Alien, 0, false},
                      RouteCase{"CitizenBehindTheLastStop", {0, 0, 9}, SkinManager::InsideType::Human, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv::test
