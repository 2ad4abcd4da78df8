#include "ShippedContent.h"
#include "ToolsFixture.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"

#include <functional>

namespace zv::test {
namespace {

using GameMode = GameControl::GameMode;
using InsideType = SkinManager::InsideType;
using Status = Character::Status;

class EffectCopies : public ToolsFixture {
protected:
    void TearDown() override {
        ToolsFixture::TearDown();
        AssetDatabase::Instance().Clear();
    }

    int CountObjects(const std::function<bool(const SceneObject&)>& which) {
        int n = 0;
        std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
            if (which(o)) ++n;
            for (const auto& child : o.Children()) walk(*child);
        };
        for (const auto& s : engine.Scenes().LoadedScenes())
            for (const auto& r : s->Roots()) walk(*r);
        return n;
    }
    int AllObjects() {
        return CountObjects([](const SceneObject&) { return true; });
    }
};

// The era guns whose zaps leave an effect copy behind (the pirate's kraken, the dragon's fire, the Egypt and
// rift guns' storm cloud): after twenty zaps the scene holds as many objects as after the first, once each
// effect has had its time. The copies are there while they play, so the count would grow by one copy a zap
// if they stayed.
TEST_F(EffectCopies, TwentyZapsOfAnEraGunLeaveNoEffectCopiesBehind) {
    std::vector<std::string> errors;
    ASSERT_TRUE(Content::Load(kShippedContent, errors)) << (errors.empty() ? "" : errors[0]);
    struct Case {
        const char* gun;
        const char* effect;
    };
    for (Case c : {Case{"Gun_Pirate", "Tool_Kraken"}, Case{"Gun_Dragon", "Tool_FireImpact"},
                   Case{"Gun_Egypt", "Tool_LightningCloud"}, Case{"Gun_Rift", "Tool_LightningCloud"}}) {
        SCOPED_TRACE(c.gun);
        SceneObject* made = SceneLoader::Instantiate(c.gun, rigObject);
        ASSERT_TRUE(made);
        made->SetLocalPosition(Vec3(0.2f, -0.2f, 0.5f));
        Gun* gun = made->GetComponentInChildren<Gun>(true);
        ASSERT_TRUE(gun);
        level->levelGun = gun;
        gun->Wield(true);
        GameControl::SetMode(GameMode::Shooting);
        Step(3);
        const std::string effect = c.effect;
        auto copies = [&] { return CountObjects([&](const SceneObject& o) { return o.SourceTemplate() == effect; }); };
        int before = -1;
        int seenAtOnce = 0;
        for (int shot = 0; shot < 20; ++shot) {
            Character* alien = MakePerson("Alien", {0, 0, 8}, InsideType::Alien);
            Ref<Character> alienRef(alien);
            Step(2);
            // Counted once the first zap's effect has had its time (the gun makes its beam on its first shot),
            // with the target standing, so the target itself is in both counts.
            if (shot == 1) before = AllObjects();
            level->GunHit(HitOf(alien), alien->Owner()->Position());
            ASSERT_TRUE(StepUntil(
                [&] {
                    seenAtOnce = std::max(seenAtOnce, copies());
                    return !alienRef || alienRef->GetCurrentStatus() == Status::Dead;
                },
                600))
                << "shot " << shot;
            if (alienRef) Component::Destroy(alienRef->Owner());
            level->sections[0].characterList.clear();
            Step(shot == 0 ? 240 : 2);
        }
        EXPECT_GE(seenAtOnce, 1) << "each zap makes its effect copy";
        Step(240);
        EXPECT_EQ(copies(), 0);
        MakePerson("Alien", {0, 0, 8}, InsideType::Alien);
        Step(2);
        EXPECT_EQ(AllObjects(), before);
        for (Character* p : engine.FindObjectsOfType<Character>()) Component::Destroy(p->Owner());
        Component::Destroy(made);
        level->sections[0].characterList.clear();
        Step(2);
    }
}

}  // namespace
}  // namespace zv::test
