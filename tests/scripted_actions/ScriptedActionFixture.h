#pragma once

#include "characters/Character.h"
#include "characters/CharacterBody.h"
#include "characters/CharacterTypes.h"
#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "platform/animation/controller/Animator.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneLoader.h"
#include "scripted_actions/ScriptedAction.h"
#include "scripted_actions/ScriptedActionTypes.h"
#include "session/Constants.h"
#include "support/EngineFixture.h"
#include "triggers/TriggerTypes.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace zv::test {

// An action that notes its start and end in a journal shared by the test (with the frame of each), lasts
// `frames` frames and, with `checksReadiness`, checks readiness before each of them as moving actions do.
// `jumpTo` makes it redirect its own chain at once, as no real action does, to build a chain that never waits.
class ProbeAction : public ScriptedAction {
    ZV_COMPONENT(ProbeAction)
public:
    int frames = 1;
    bool checksReadiness = false;
    int jumpTo = -1;
    std::vector<std::string>* journal = nullptr;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override {
        Note("start");
        if (jumpTo >= 0 && inCharacter) inCharacter->SetNextScriptedAction(jumpTo, statusForAction);
        for (int i = 0; i < frames; ++i) {
            if (checksReadiness) {
                bool ready = false;
                co_await UntilReady(inCharacter, &ready);
                if (!ready) {
                    Note("stop");
                    co_return;
                }
            }
            co_await Wait::NextFrame();
        }
        Note("end");
    }
    static void DescribeFields(FieldTable<ProbeAction>& t) {
        t.Inherit<ScriptedAction>();
        t.Add("frames", &ProbeAction::frames);
    }

private:
    void Note(const char* what) {
        if (journal) journal->push_back(Owner()->Name() + " " + what);
    }
};

// A level trigger that counts its firings and notes them in the shared journal.
class CountingTrigger : public Triggerable {
    ZV_COMPONENT(CountingTrigger)
public:
    int fired = 0;
    int reset = 0;
    std::vector<std::string>* journal = nullptr;

    void Trigger() override {
        ++fired;
        if (journal) journal->push_back(Owner()->Name() + " fired");
    }
    void ResetTrigger() override { ++reset; }
    static void DescribeFields(FieldTable<CountingTrigger>& t) { t.Inherit<Triggerable>(); }
};

// A game controller and a level made current by hand (its own start, which waits for a catalogue, is kept
// from running), and characters that belong to no section.
class ScriptedActionFixture : public EngineFixture {
protected:
    void SetUp() override {
        RegisterCharacterTypes();
        RegisterTriggerTypes();
        RegisterScriptedActionTypes();
        ComponentRegistry::Instance().Register<ProbeAction>();
        ComponentRegistry::Instance().Register<CountingTrigger>();
        game = Make("Game Control")->AddComponent<GameControl>();
        level = Make("Level")->AddComponent<LevelControl>();
        level->SetEnabled(false);
        GameSession::Current().level = level;
        log.Clear();
    }
    Character* Person(const std::string& name, Character::Status status = Character::Status::Default) {
        auto* c = Make(name)->AddComponent<Character>();
        c->characterSection = -1;
        c->currentStatus = status;
        return c;
    }
    ProbeAction* Probe(const std::string& name, int frames = 1,
                       Character::Status forStatus = Character::Status::Default) {
        auto* a = Make(name)->AddComponent<ProbeAction>();
        a->frames = frames;
        a->statusForAction = forStatus;
        a->journal = &journal;
        return a;
    }
    template <typename T>
    T* Action(const std::string& name, Character::Status forStatus = Character::Status::Default) {
        auto* a = Make(name)->AddComponent<T>();
        a->statusForAction = forStatus;
        return a;
    }
    SequenceHandle RunChain(Character* c, std::vector<Ref<ChainStep>> chain, Character::Status whileStatus) {
        return c->StartSequence(c->RunScriptedActions(chain, whileStatus));
    }
    // Steps until the run ends; the number of frames it took, or -1 past the limit.
    int FramesUntilEnd(const SequenceHandle& run, int maxFrames = 600) {
        for (int n = 0; n <= maxFrames; ++n) {
            if (!run.IsRunning()) return n;
            Step();
        }
        return -1;
    }

    // One body that is both outside and inside, with an animator that knows the character parameters and
    // one mesh object, so animation and layer requests can be read back.
    Animator* GiveBody(Character* c) {
        SceneObject* object = Make(c->Owner()->Name() + " Body", c->Owner());
        auto* body = object->AddComponent<CharacterBody>();
        auto* animator = object->AddComponent<Animator>();
        animator->AddParameter("AnimInt", Animator::Parameter::Type::Int);
        animator->AddParameter("Speed", Animator::Parameter::Type::Float);
        animator->AddParameter("Offset", Animator::Parameter::Type::Float);
        animator->AddParameter("Trigger_A", Animator::Parameter::Type::Trigger);
        animator->AddParameter("Trigger_B", Animator::Parameter::Type::Trigger);
        animator->AddParameter("Force Run", Animator::Parameter::Type::Bool);
        body->anim = animator;
        body->meshGOs.emplace_back(Make(c->Owner()->Name() + " Mesh", object));
        c->myOutside = body;
        c->myInside = body;
        return animator;
    }
    static Character::Anim AnimOf(Animator* a) {
        return static_cast<Character::Anim>(a->GetInteger(Constants::animInt));
    }
    SceneObject* Node(const std::string& name, Vec3 position, Vec3 euler = Vec3(0.0f)) {
        SceneObject* o = Make(name);
        o->SetPositionAndRotation(position, math::Euler(euler));
        return o;
    }
    CountingTrigger* Counter(const std::string& name) {
        auto* t = Make(name)->AddComponent<CountingTrigger>();
        t->journal = &journal;
        return t;
    }

    GameControl* game = nullptr;
    LevelControl* level = nullptr;
    std::vector<std::string> journal;
};

}  // namespace zv::test
