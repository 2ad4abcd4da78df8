#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/data/FieldTable.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zv {

// Picks a body's animation state from named parameters. The game writes int, float, bool and
// trigger parameters (by name, or by an id from StringToHash kept in a constants holder); each
// frame, in LateUpdate so the frame's updates and sequences have had their say, the state table
// takes at most one transition. The renderer and the game read the current state, its normalized
// time and whether it changed this frame.
//
// Transitions from any state ("from": "" or "Any") are tried first, then those from the current
// state, each list in order; the first whose conditions all hold is taken and consumes the
// triggers it tested. A trigger nobody consumes stays set until ResetTrigger.
//
// Exit time is in normalized time (1 = the state's clip played once). In a looping state with an
// exit time below 1 the transition may fire each time a loop passes that point; otherwise from the
// moment the state has run that far.
//
// State and parameter values survive disabling the object.
class Animator : public Component {
    ZV_COMPONENT(Animator)
public:
    struct Parameter {
        enum class Type { Float, Int, Bool, Trigger };
        std::string name;
        Type type = Type::Float;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;

        static void DescribeFields(FieldTable<Parameter>& t);
    };

    struct State {
        std::string name;
        std::string clip;  // the clip or pose the renderer shows
        float length = 1;  // seconds the clip lasts at speed 1
        float speed = 1;
        bool loop = true;
        std::string speedParameter;   // a float parameter that multiplies speed ("Speed")
        std::string offsetParameter;  // a float parameter: normalized time the state starts at ("Offset")

        static void DescribeFields(FieldTable<State>& t);
    };

    struct Condition {
        // If and IfNot test bools (If also a set trigger); Greater and Less ints and floats;
        // Equals and NotEquals ints.
        enum class Mode { If, IfNot, Greater, Less, Equals, NotEquals };
        std::string parameter;
        Mode mode = Mode::If;
        float threshold = 0;  // rounded for ints

        static void DescribeFields(FieldTable<Condition>& t);
    };

    struct Transition {
        static constexpr const char* kAnyState = "Any";
        std::string from;  // a state name, or "" / "Any"
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        // Only for transitions from any state: whether one may re-enter the state it leads to.
        bool canTransitionToSelf = false;

        static void DescribeFields(FieldTable<Transition>& t);
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;  // empty: the first state
    float speed = 1;
    bool ignoreTimeScale = false;  // for interface animation that runs while the game is paused

    static void DescribeFields(FieldTable<Animator>& t);

    // FNV-1a of the name: the same id on every machine and every run, usable in constant expressions.
    static constexpr int StringToHash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<uint8_t>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    void Awake() override;
    void LateUpdate() override;

    // Declaring in code; each returns the new entry's id (parameters) or nothing, and takes effect at once.
    int AddParameter(std::string name, Parameter::Type type);
    void AddState(State state);
    void AddTransition(Transition transition);
    // After editing `parameters`, `states` or `transitions` directly. Values of parameters that are
    // still declared with the same type, and the current state if it still exists, are kept.
    void Rebuild();

    bool HasParameter(std::string_view name);
    bool HasParameter(int id);
    // Unknown names and ids, and the wrong kind of parameter, log a warning once per name and
    // read as 0 / false.
    int GetInteger(std::string_view name);
    int GetInteger(int id);
    float GetFloat(std::string_view name);
    float GetFloat(int id);
    // Also reads whether a trigger is set.
    bool GetBool(std::string_view name);
    bool GetBool(int id);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);

    // Jumps to the state now, whatever the transitions say.
    void Play(std::string_view stateName, float normalizedTime = 0);
    // Empty while the animator has no states.
    const std::string& CurrentStateName() const { return currentName; }
    const State* CurrentState() const;
    bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
    // 0 at the state's start, 1 after its clip played once; keeps counting (loops done, or a held last pose).
    float NormalizedTime() const { return static_cast<float>(normalizedTime); }
    // True in the frame the state was entered, from a transition, Play or the start.
    bool StateChangedThisFrame() const;

private:
    struct Value {
        std::string name;
        Parameter::Type type = Parameter::Type::Float;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Test {
        int value;  // index into values
        Condition::Mode mode;
        float threshold;
    };
    struct Rule {
        int from;  // -1: any state
        int to;
        std::vector<Test> tests;
        bool hasExitTime;
        float exitTime;
        bool toSelf;
    };
    enum class Access { Int, Float, Bool, Trigger };

    void EnsureBuilt();
    int ValueIndex(std::string_view name) const;
    Value* Lookup(std::string_view name, Access access);
    Value* Lookup(int id, Access access);
    Value* Check(Value* v, std::string_view key, Access access);
    // Whether the value can be read as asked; `wanted` names what was asked, for the message.
    static bool Fits(const Value& v, Access access, const char** wanted);
    void WarnOnce(const std::string& key, const std::string& message);
    int StateIndex(std::string_view name) const;
    void Enter(int state, float normalized);
    bool Holds(const Rule& rule, double before, double now) const;
    float ValueOf(int index) const;
    std::string Who() const;

    std::vector<Value> values;
    std::unordered_map<int, int> byId;
    std::vector<Rule> rules;            // any-state rules first
    std::vector<int> stateSpeedValue;   // per state: value index or -1
    std::vector<int> stateOffsetValue;  // per state: value index or -1
    std::unordered_set<std::string> warned;
    int current = -1;
    std::string currentName;
    double normalizedTime = 0;
    uint64_t changedFrame = std::numeric_limits<uint64_t>::max();
    bool built = false;
};

}  // namespace zv

ZV_ENUM_NAMES(zv::Animator::Parameter::Type, "Float", "Int", "Bool", "Trigger");
ZV_ENUM_NAMES(zv::Animator::Condition::Mode, "If", "IfNot", "Greater", "Less", "Equals", "NotEquals");
