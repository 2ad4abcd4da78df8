#pragma once

#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "scripted_actions/TriggerableAction.h"
#include "session/Triggerable.h"
#include "support/EngineFixture.h"
#include "triggers/TriggerTypes.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace zv::test {

// A trigger that writes every call into a journal shared by the test, with the game time of the call.
class ProbeTrigger : public Triggerable {
    ZV_COMPONENT(ProbeTrigger)
public:
    struct Call {
        std::string what;  // "<object> trigger" or "<object> reset"
        double gameTime;
        Vec3 watchedAt;  // where `watched` stood at the call
    };
    std::vector<Call>* journal = nullptr;
    Ref<SceneObject> watched;
    int triggers = 0;
    int resets = 0;

    void Trigger() override {
        ++triggers;
        Note("trigger");
    }
    void ResetTrigger() override {
        ++resets;
        Note("reset");
    }
    static void DescribeFields(FieldTable<ProbeTrigger>&) {}

private:
    void Note(const char* kind) {
        if (journal)
            journal->push_back({Owner()->Name() + " " + kind, Engine::Current().GameTime(),
                                watched ? watched->Position() : Vec3(0.0f)});
    }
};

// Stands in for the waiting scripted action until the scripted-action framework exists.
class WaitingActionProbe : public Component, public TriggerableAction {
    ZV_COMPONENT(WaitingActionProbe)
public:
    bool trigger = false;
    void TriggerScriptedAction(bool value) override { trigger = value; }
    static void DescribeFields(FieldTable<WaitingActionProbe>& t) { t.Add("trigger", &WaitingActionProbe::trigger); }
};

// A game controller and a two-section level the tests make current by hand; the level's own start
// (which waits for a catalogue) is kept from running.
class TriggerFixture : public EngineFixture {
protected:
    void SetUp() override {
        RegisterTriggerTypes();
        ComponentRegistry::Instance().Register<ProbeTrigger>();
        ComponentRegistry::Instance().Register<WaitingActionProbe>();
        game = Make("Game Control")->AddComponent<GameControl>();
        level = Make("Level")->AddComponent<LevelControl>();
        level->SetEnabled(false);
        level->sections = std::vector<Section>(2);
        log.Clear();
    }

    void MakeLevelCurrent(int section = 0) {
        GameSession::Current().level = level;
        level->currentSection = section;
    }

    ProbeTrigger* Probe(const std::string& name) {
        auto* p = Make(name)->AddComponent<ProbeTrigger>();
        p->journal = &journal;
        return p;
    }
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const auto& c : journal) out.push_back(c.what);
        return out;
    }

    // Builds scene text into a live scene of its own (a failed load throws away every root of its
    // target) and gives its objects their lifecycle.
    bool Load(const std::string& objects) {
        errors.clear();
        loaded = engine.Scenes().CreateScene("Level " + std::to_string(++loads));
        if (!SceneLoader::BuildSceneFromText(*loaded, R"({"name": "Level", "objects": )" + objects + "}", "level.json",
                                             errors))
            return false;
        std::vector<SceneObject*> roots;
        for (const auto& r : loaded->Roots()) roots.push_back(r.get());
        for (SceneObject* r : roots) engine.Wake(r);
        return true;
    }

    // Bad data is built into a scene of its own: a failed load throws away every root of its target.
    bool LoadFails(const std::string& objects) {
        errors.clear();
        Scene staging("Bad", -1);
        return !SceneLoader::BuildSceneFromText(staging, R"({"name": "Bad", "objects": )" + objects + "}", "bad.json",
                                                errors);
    }

    GameControl* game = nullptr;
    LevelControl* level = nullptr;
    std::vector<ProbeTrigger::Call> journal;
    std::vector<std::string> errors;
    Scene* loaded = nullptr;
    int loads = 0;
};

}  // namespace zv::test
