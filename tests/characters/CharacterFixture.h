/*
 * Runs characters built from the real content templates in a level assembled by hand, and shoots
 * them without a gun. SetUp registers the component types and loads the content, MakeWorld builds
 * the controllers and a level that is still inactive, and Place adds characters to it. Play then
 * activates the level and advances to the prompt, after which Zap can deliver hits. Keep that
 * order, because Place parents to the level object and Play starts what was placed.
 */
#pragma once

#include "core/GameFlowFixture.h"

#include "characters/Character.h"
#include "characters/CharacterBody.h"
#include "characters/FaceControl.h"
#include "characters/Parasite.h"
#include "characters/ZapAltAnimation.h"
#include "characters/Zappable.h"
#include "core/GameTypes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateAsset.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "scripted_actions/ScriptedAction.h"
#include "session/Constants.h"
#include "ui/SkinManager.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace zv::test {

// Notes in a shared journal that it ran, for whom, and lasts `frames` frames of its character's status.
class NoteAction : public ScriptedAction {
    ZV_COMPONENT(NoteAction)
public:
    int frames = 1;
    std::vector<std::string>* journal = nullptr;

    // The entry is written on entry, before any wait, so the journal records the order in which
    // actions began, as "character action" by object name. A missing journal or character leaves
    // no entry, and with frames at 0 the action ends right after writing it.
    Sequence RunScriptedAction(Ref<Character> inCharacter) override {
        if (journal && inCharacter) journal->push_back(inCharacter->Owner()->Name() + " " + Owner()->Name());
        for (int i = 0; i < frames; ++i) {
            bool ready = false;
            // The answer comes back through the pointer, as the wait itself yields no value here.
            // False ends the action early, whatever frames are left.
            co_await UntilReady(inCharacter, &ready);
            if (!ready) co_return;
            co_await Wait::NextFrame();
        }
    }
    // Lists no fields of its own, so frames and journal are set from test code rather than from
    // level data.
    static void DescribeFields(FieldTable<NoteAction>& t) { t.Inherit<ScriptedAction>(); }
};

// The main scene's controllers, a skin manager with the character content's skins, and a level whose
// characters are placed from the character templates before it starts.
class CharacterFixture : public GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        RegisterGameTypes();
        ComponentRegistry::Instance().Register<NoteAction>();
        LoadContent();
        // Drops whatever registering and loading have logged, so that a test's log checks see its
        // own messages.
        log.Clear();
    }

    // The content's assets, once per database (another test may have cleared it).
    static const std::vector<std::string>& LoadContent() {
        // Static, so the errors of the latest load stay readable for later tests that find the
        // content already there and skip loading.
        static std::vector<std::string> errors;
        // One known template stands for the whole folder: if it is found, nothing is loaded again.
        if (!AssetDatabase::Instance().Find<TemplateAsset>("Citizen_1")) {
            errors.clear();
            AssetDatabase::Instance().LoadFolder(std::string(ZV_SOURCE_DIR) + "/content", errors);
        }
        return errors;
    }
    static AssetRef<TemplateAsset> Template(const std::string& name) {
        return AssetRef<TemplateAsset>(AssetDatabase::Instance().Find<TemplateAsset>(name));
    }

    SkinManager* MakeSkins() {
        skins = Make("Skin Manager")->AddComponent<SkinManager>();
        skins->skeletonSkins = {Template("Skeleton_Citizen"), Template("Skeleton_Infected")};
        // Two alien skins, with just the first marked unlocked and claimed; the second keeps the
        // flags it was constructed with.
        auto& aliens = skins->skinLibrarys[0].skins;
        aliens.resize(2);
        aliens[0].skinTemplate = Template("Alien_Skin_0");
        aliens[0].unlocked = aliens[0].claimed = true;
        aliens[1].skinTemplate = Template("Alien_Skin_1");
        GameControl::skinManager = skins;
        return skins;
    }

    // A catalogue with the saved progress, main scene, skins and a level, not yet started.
    void MakeWorld(std::vector<int> waypointsPerSection = {1}, int sectionsCompleted = 0) {
        UseCatalogue(sectionsCompleted);
        MakeSkins();
        MakeMain();
        MakeLevel(std::move(waypointsPerSection), false, false);
    }

    Character* Place(const std::string& templateName, int section, Vec3 position = Vec3(0, 0, 8)) {
        AssetRef<TemplateAsset> t = Template(templateName);
        EXPECT_TRUE(t) << templateName;
        // EXPECT_TRUE records the failure but does not leave the function, so the return is what
        // keeps the null template from being dereferenced below. The same holds for the object.
        if (!t) return nullptr;
        SceneObject* o = SceneLoader::Instantiate(*t.Get(), levelObject);
        EXPECT_TRUE(o) << templateName;
        if (!o) return nullptr;
        // The running number keeps names distinct when a template is placed twice, for example
        // "Citizen_1 1" and "Citizen_1 2", so journal entries tell the characters apart.
        o->SetName(templateName + " " + std::to_string(++people));
        o->SetPosition(position);
        auto* c = o->GetComponent<Character>();
        c->characterSection = section;
        return c;
    }

    // Start, ride and prompt: the characters have started and registered.
    void Play() {
        levelObject->SetActive(true);
        // A failed ASSERT leaves Play but not the test that called it, which carries on with its
        // next line.
        ASSERT_TRUE(ReachStartScreen());
        ASSERT_TRUE(RideToPrompt());
    }

    // What the gun does to a character, in its order, without the beam's timings.
    void Zap(Character* c, float deathDelay = 0.1f) {
        ASSERT_TRUE(c->IsZappable());
        c->DropCarriedObject();
        c->TriggerReactions();
        // A live parasite takes the hit for its host. The early return skips the shot status, the
        // level's count and AfterHit, so a host needs another Zap, after the 1.03 s of
        // invulnerability, to be hit itself.
        if (c->HasLiveParasite()) {
            c->InsideParasite()->zapped = true;
            c->TriggerInvulnerability(1.03f);
            c->StartSequence(c->DestroyParasiteWithPoof());
            return;
        }
        c->SetStatusBeingShot();
        // A character that is always invulnerable still gets the shot status and AfterHit, but its
        // hit decides nothing about the level.
        if (!c->alwaysInvulnerable) {
            if (c->IsAlien()) {
                level->CheckAliensLeft(true);
            } else if (GameControl::CurrentMode() != GameControl::GameMode::Finished) {
                // The mode changes before the outcome is reported, and the check above reads that
                // mode, so shooting a second citizen does not lose the level twice.
                GameControl::SetMode(GameControl::GameMode::Finished);
                GameControl::LevelOutcome(false);
            }
        }
        if (!c->isExposedAlien && c->insideType() != SkinManager::InsideType::Infected_Head) c->Reveal();
        // Runs as a sequence of the character itself, and hands over a Ref so that the delayed
        // part can tell whether the character still exists.
        c->StartSequence(AfterHit(Ref<Character>(c), deathDelay));
    }

    // The comparison adds 1 for a Fail event and 0 for another, so tests can tell a single loss
    // from a repeated one.
    int FailEvents() const {
        int n = 0;
        for (const auto& e : analytics->LevelEvents()) n += e.type == AnalyticsService::LevelEventType::Fail;
        return n;
    }

    static std::vector<MeshRenderer*> Renderers(CharacterBody* body) {
        std::vector<MeshRenderer*> out;
        // Parts the wardrobe leaves off (a hat, hair) are not drawn anywhere.
        for (const auto& m : body->meshGOs)
            if (m && m->ActiveSelf())
                if (auto* r = m->GetComponent<MeshRenderer>()) out.push_back(r);
        return out;
    }
    // Looks at the first zappable alone, and gives null when the list is empty or that entry is.
    static Collider* HitCollider(CharacterBody* body) {
        return body->zappables.empty() || !body->zappables[0] ? nullptr : body->zappables[0]->HitCollider();
    }

    SkinManager* skins = nullptr;

private:
    // The Ref is taken by value because the coroutine outlives the call: its frame keeps its own
    // copy across the waits. After a wait the character may be gone, hence the repeated checks
    // before it is used again.
    static Sequence AfterHit(Ref<Character> c, float deathDelay) {
        co_await Wait::Seconds(deathDelay);
        if (!c) co_return;
        if (c->RemoveHP()) {
            co_await c->SetStatusDead();
            if (c) co_await c->DestroyWithPoof();
        } else {
            // The hit was survived. With the default delay of 0.1 s the character recovers from
            // 0.1 s and is back to Default at about 0.6 s after the zap.
            c->SetCurrentStatus(Character::Status::Recovering);
            co_await Wait::Seconds(0.5);
            if (c) c->SetCurrentStatus(Character::Status::Default);
        }
    }
};

}  // namespace zv::test
