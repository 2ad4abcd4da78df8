/*
 * Loads the real character templates and the main scene and checks that they fit what the
 * character code relies on. Templates are instantiated one by one and measured or searched by part
 * name, so a slip in the data shows up here and not as an odd figure in the game. Three things are
 * covered: size and stance, the links from a body to its meshes, collider, animator and weapon,
 * and the colours that tell bone from alien. The last test builds the main scene and asks its skin
 * manager for the inside bodies.
 */
#include "CharacterFixture.h"

#include "platform/render/RenderItem.h"

#include <algorithm>

using namespace zv;
using namespace zv::test;

namespace {

class CharacterContent : public CharacterFixture {
protected:
    // The world bounds of every renderer drawn under the object (hidden weapons included).
    static Bounds BoundsOf(SceneObject* root) {
        // Starts from the empty box, so the result comes from the render items alone and the
        // origin is not drawn in as an extra point.
        Bounds all = Bounds::Empty();
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
            std::vector<RenderItem> items;
            r->AppendItems(items);
            for (const RenderItem& item : items) all.Encapsulate(item.worldBounds);
        }
        return all;
    }
};

TEST_F(CharacterContent, TheCharacterFilesLoadWithoutProblems) {
    // Problems in other content are let through; an error counts here when its text contains
    // "characters".
    for (const std::string& e : LoadContent()) EXPECT_EQ(e.find("characters"), std::string::npos) << e;
}

TEST_F(CharacterContent, EveryFigureStandsAboutOnePointEightTallOnItsFeet) {
    for (const char* name : {"Citizen_1", "Citizen_2", "Citizen_3", "Alien_Disguised", "Citizen_Infected",
                             "Skeleton_Citizen", "Skeleton_Infected", "Alien_Skin_0", "Alien_Skin_1"}) {
        SCOPED_TRACE(name);
        // Cleared for each figure, so the error count below belongs to this template and not to
        // the one before it.
        log.Clear();
        AssetRef<TemplateAsset> t = Template(name);
        ASSERT_TRUE(t);
        SceneObject* o = SceneLoader::Instantiate(*t.Get());
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(log.Count(Log::Level::Error), 0) << (log.Entries().empty() ? "" : log.Entries()[0].message);
        const Bounds b = BoundsOf(o);
        // The figure is instantiated without being moved, so its world bounds are its own
        // measurements and a lowest point near 0 means that the feet are on the ground.
        EXPECT_NEAR(b.Min().y, 0.0f, 0.02f);
        EXPECT_GT(b.Max().y, 1.65f);
        EXPECT_LT(b.Max().y, 2.05f);
        EXPECT_LT(b.Size().x, 1.0f);
        // Destroys the figure and steps a frame before the next one is built.
        Component::Destroy(o);
        Step();
    }
}

TEST_F(CharacterContent, EachInsideBodyListsAllItsMeshesButTheWeaponAndHasOneHitCollider) {
    for (const char* name : {"Skeleton_Citizen", "Skeleton_Infected", "Alien_Skin_0", "Alien_Skin_1"}) {
        SCOPED_TRACE(name);
        SceneObject* o = SceneLoader::Instantiate(*Template(name).Get());
        ASSERT_NE(o, nullptr);
        auto* body = o->GetComponent<CharacterBody>();
        ASSERT_NE(body, nullptr);
        std::vector<SceneObject*> listed;
        for (const auto& m : body->meshGOs) listed.push_back(m.Get());
        for (MeshRenderer* r : o->GetComponentsInChildren<MeshRenderer>(true)) {
            const bool weapon = body->alienWeaponry && r->Owner()->IsChildOf(body->alienWeaponry.Get());
            const bool isListed = std::find(listed.begin(), listed.end(), r->Owner()) != listed.end();
            // The weapon object is compared separately from its children, so a renderer on the
            // weapon itself is left out as well. For a body without a weapon both conditions hold
            // for each renderer, and all of them must be listed. A mesh missing from the list
            // would not follow the body's layer changes.
            EXPECT_EQ(isListed, !weapon && r->Owner() != body->alienWeaponry.Get()) << r->Owner()->Path();
        }
        // HitCollider and the level work with one hit collider per body, as the counts in the
        // character list show.
        ASSERT_EQ(body->zappables.size(), 1u);
        EXPECT_NE(HitCollider(body), nullptr);
        EXPECT_TRUE(body->anim);
        Component::Destroy(o);
        Step();
    }
}

// What makes each figure readable at a glance: bones are white and thin, aliens have dark eyes and antennae.
TEST_F(CharacterContent, SkeletonsAreBonesAndAliensLookLikeAliens) {
    // A part name that is not found gives the clear colour instead of following a null pointer.
    auto colourOf = [](SceneObject* root, const std::string& part) {
        SceneObject* o = root->Find(part);
        return o ? o->GetComponent<MeshRenderer>()->ResolvedMaterial().color : Color::Clear();
    };
    SceneObject* skeleton = SceneLoader::Instantiate(*Template("Skeleton_Citizen").Get());
    const Color bone = colourOf(skeleton, "Skull");
    // The smallest of the three channels has to be above 0.8, which rules out a strong tint as
    // well as a dark bone.
    EXPECT_GT(std::min({bone.r, bone.g, bone.b}), 0.8f);
    EXPECT_EQ(colourOf(skeleton, "Rib 1"), bone);
    EXPECT_LT(skeleton->Find("Rib 1")->GetComponent<MeshRenderer>()->size.y, 0.05f);

    SceneObject* infected = SceneLoader::Instantiate(*Template("Skeleton_Infected").Get());
    EXPECT_NE(infected->Find("Parasite")->GetComponent<Parasite>(), nullptr);
    EXPECT_EQ(infected->GetComponent<CharacterBody>()->parasite.Get(),
              infected->Find("Parasite")->GetComponent<Parasite>());

    for (const char* name : {"Alien_Skin_0", "Alien_Skin_1"}) {
        SCOPED_TRACE(name);
        SceneObject* alien = SceneLoader::Instantiate(*Template(name).Get());
        const Color skin = colourOf(alien, "Head");
        // Green or blue must beat red by a fifth: with red at 0.5, one of them has to be above
        // 0.6.
        EXPECT_GT(std::max(skin.g, skin.b), skin.r * 1.2f) << "green or violet";
        const Color eye = colourOf(alien, "Eye 1");
        EXPECT_LT(std::max({eye.r, eye.g, eye.b}), 0.1f);
        EXPECT_NE(alien->Find("Antenna L"), nullptr);
        EXPECT_NE(alien->GetComponent<CharacterBody>()->face.Get(), nullptr);
        EXPECT_TRUE(alien->GetComponent<CharacterBody>()->face->mouthOnly);
    }
}

TEST_F(CharacterContent, TheMainSceneHandsOutTheContentsSkins) {
    std::vector<std::string> errors;
    Scene* main = engine.Scenes().CreateScene("Main");
    ASSERT_TRUE(
        SceneLoader::BuildSceneFromFile(*main, std::string(ZV_SOURCE_DIR) + "/content/scenes/main.json", errors))
        << ::testing::PrintToString(errors);
    SceneObject* holder = nullptr;
    // The first object with the expected name wins. The second loop does its work only when no
    // name matched, and then looks for the component itself, inactive objects included.
    for (const auto& r : main->Roots())
        if (SceneObject* o = r->Find("Skin Manager"); o && !holder) holder = o;
    for (const auto& r : main->Roots())
        if (!holder && r->GetComponentInChildren<SkinManager>(true))
            holder = r->GetComponentInChildren<SkinManager>(true)->Owner();
    ASSERT_NE(holder, nullptr);
    const SkinManager* manager = holder->GetComponent<SkinManager>();
    EXPECT_EQ(manager->GetInside(SkinManager::InsideType::Human)->Name(), "Skeleton_Citizen");
    EXPECT_EQ(manager->GetInside(SkinManager::InsideType::Infected_Head)->Name(), "Skeleton_Infected");
    EXPECT_EQ(manager->GetInside(SkinManager::InsideType::Alien)->Name(), "Alien_Skin_0");
    // The first skin is what an alien gets by default; a second is needed for the player to have a
    // choice.
    EXPECT_GE(manager->skinLibrarys[0].skins.size(), 2u);
}

}  // namespace
