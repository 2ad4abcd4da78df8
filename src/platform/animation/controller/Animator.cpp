/*
 * Turns the declared parameters, states and transitions into index-based tables and runs them as a
 * state machine. Rebuild resolves names to indexes, logs and drops transitions it cannot use, and
 * carries over live values and the current state. Reads and writes from the game go through
 * Lookup, which finds a value by name or id and checks its kind. LateUpdate advances the
 * normalized time, tests the rules in order through Holds and moves on through Enter, which Play
 * and Rebuild also use. The tables hold plain indexes, so a direct edit of the public lists needs
 * a Rebuild before they are used again.
 */
#include "platform/animation/controller/Animator.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <cmath>

namespace zv {
namespace {

using Type = Animator::Parameter::Type;
using Mode = Animator::Condition::Mode;

// The article is part of the text because the messages are built as "'x' is an int, it needs a
// float".
const char* KindName(Type t) {
    switch (t) {
        case Type::Float:
            return "a float";
        case Type::Int:
            return "an int";
        case Type::Bool:
            return "a bool";
        case Type::Trigger:
            return "a trigger";
    }
    return "?";
}

// Holds picks the value field from the mode without checking the type again, so a pair refused
// here must never reach a rule. Equals is left to ints; floats only get Greater and Less.
bool ModeFits(Mode m, Type t) {
    switch (t) {
        case Type::Bool:
            return m == Mode::If || m == Mode::IfNot;
        case Type::Trigger:
            return m == Mode::If;
        case Type::Float:
            return m == Mode::Greater || m == Mode::Less;
        case Type::Int:
            return m == Mode::Greater || m == Mode::Less || m == Mode::Equals || m == Mode::NotEquals;
    }
    return false;
}

bool IsAny(const std::string& from) { return from.empty() || from == Animator::Transition::kAnyState; }

}  // namespace

void Animator::Parameter::DescribeFields(FieldTable<Parameter>& t) {
    t.Add("name", &Parameter::name)
        .Add("type", &Parameter::type)
        .Add("defaultFloat", &Parameter::defaultFloat)
        .Add("defaultInt", &Parameter::defaultInt)
        .Add("defaultBool", &Parameter::defaultBool);
}

void Animator::State::DescribeFields(FieldTable<State>& t) {
    t.Add("name", &State::name)
        .Add("clip", &State::clip)
        .Add("length", &State::length)
        .Add("speed", &State::speed)
        .Add("loop", &State::loop)
        .Add("speedParameter", &State::speedParameter)
        .Add("offsetParameter", &State::offsetParameter);
}

void Animator::Condition::DescribeFields(FieldTable<Condition>& t) {
    t.Add("parameter", &Condition::parameter).Add("mode", &Condition::mode).Add("threshold", &Condition::threshold);
}

void Animator::Transition::DescribeFields(FieldTable<Transition>& t) {
    t.Add("from", &Transition::from)
        .Add("to", &Transition::to)
        .Add("conditions", &Transition::conditions)
        .Add("hasExitTime", &Transition::hasExitTime)
        .Add("exitTime", &Transition::exitTime)
        .Add("canTransitionToSelf", &Transition::canTransitionToSelf);
}

// Only the declared setup is listed. The live values, the rules and the current state are derived
// from it by Rebuild or change while running.
void Animator::DescribeFields(FieldTable<Animator>& t) {
    t.Add("parameters", &Animator::parameters)
        .Add("states", &Animator::states)
        .Add("transitions", &Animator::transitions)
        .Add("defaultState", &Animator::defaultState)
        .Add("speed", &Animator::speed)
        .Add("ignoreTimeScale", &Animator::ignoreTimeScale);
}

std::string Animator::Who() const { return Owner() ? Owner()->Path() : std::string("(no object)"); }

void Animator::Awake() { EnsureBuilt(); }

// Lets parameters be read and written, and Play be called, before Awake has run. CurrentState does
// not build, so it returns null until something else has.
void Animator::EnsureBuilt() {
    if (!built) Rebuild();
}

int Animator::AddParameter(std::string name, Parameter::Type type) {
    Parameter p;
    p.name = std::move(name);
    p.type = type;
    // Hashed before the move below, which leaves p.name unspecified.
    const int id = StringToHash(p.name);
    parameters.push_back(std::move(p));
    Rebuild();
    return id;
}

void Animator::AddState(State state) {
    states.push_back(std::move(state));
    Rebuild();
}

// The rule is resolved at once, so the states and parameters it names should be added first. One
// that fails is logged and left out of the rules, but stays in the list and is tried again at the
// next Rebuild.
void Animator::AddTransition(Transition transition) {
    transitions.push_back(std::move(transition));
    Rebuild();
}

// The first match wins, which is how Rebuild detects a duplicate: the search for its name returns
// an earlier index.
int Animator::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::Rebuild() {
    const std::string who = Who();
    std::vector<Value> old;
    // The live values move aside so the new table can start empty and still copy from them below.
    old.swap(values);
    byId.clear();
    for (size_t i = 0; i < parameters.size(); ++i) {
        const Parameter& p = parameters[i];
        if (p.name.empty()) {
            Log::Error("Animator on '{0}': parameter {1} has no name", who, i);
            continue;
        }
        const int id = StringToHash(p.name);
        if (auto it = byId.find(id); it != byId.end()) {
            const std::string& other = values[it->second].name;
            if (other == p.name)
                Log::Error("Animator on '{0}': parameter '{1}' is declared twice", who, p.name);
            else
                Log::Error("Animator on '{0}': parameters '{1}' and '{2}' have the same id; rename one", who, other,
                           p.name);
            continue;
        }
        Value v{p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
        // A trigger starts unset whatever defaultBool says.
        if (p.type == Type::Trigger) v.b = false;
        // A live value replaces the default only if the type matches too, since each type keeps
        // its value in a different field. A trigger that was set stays set.
        for (const Value& o : old)
            if (o.name == v.name && o.type == v.type) v = o;
        // The index is the position in values, not i: skipped parameters leave no gap. If
        // parameter 0 has no name, parameter 1 gets index 0.
        byId[id] = static_cast<int>(values.size());
        values.push_back(std::move(v));
    }
    // Resolves an optional float parameter to its value index. An empty name is a valid "none" and
    // gives -1 silently; an unknown name or another type also gives -1, but is logged.
    auto floatValue = [&](const std::string& name, const std::string& what) -> int {
        if (name.empty()) return -1;
        const int index = ValueIndex(name);
        if (index < 0) {
            Log::Error("Animator on '{0}': {1} names no parameter '{2}'", who, what, name);
            return -1;
        }
        if (values[index].type != Type::Float) {
            Log::Error("Animator on '{0}': {1} '{2}' is {3}, it needs a float", who, what, name,
                       KindName(values[index].type));
            return -1;
        }
        return index;
    };

    // Both lists run parallel to states, so a faulty state is logged but never skipped in the loop
    // below.
    stateSpeedValue.assign(states.size(), -1);
    stateOffsetValue.assign(states.size(), -1);
    for (size_t i = 0; i < states.size(); ++i) {
        State& s = states[i];
        if (s.name.empty())
            Log::Error("Animator on '{0}': state {1} has no name", who, i);
        else if (StateIndex(s.name) != static_cast<int>(i))
            Log::Error("Animator on '{0}': state '{1}' is declared twice; the first is used", who, s.name);
        // LateUpdate divides by the length. Written as a negation so that NaN is caught as well as
        // 0 and negatives; the 1 is stored in the public list, so later rebuilds do not report it
        // again.
        if (!(s.length > 0)) {
            Log::Error("Animator on '{0}': state '{1}' has length {2}; it needs a length above 0", who, s.name,
                       s.length);
            s.length = 1;
        }
        stateSpeedValue[i] = floatValue(s.speedParameter, "state '" + s.name + "' speedParameter");
        stateOffsetValue[i] = floatValue(s.offsetParameter, "state '" + s.name + "' offsetParameter");
    }

    rules.clear();
    // Collected apart and appended at the end, so any-state rules come first while each group
    // keeps its declared order.
    std::vector<Rule> fromStates;
    for (size_t i = 0; i < transitions.size(); ++i) {
        const Transition& t = transitions[i];
        const std::string label = fmt::format("transition {0} ({1} -> {2})", i, IsAny(t.from) ? "Any" : t.from, t.to);
        auto bad = [&](const std::string& problem) { Log::Error("Animator on '{0}': {1}: {2}", who, label, problem); };
        Rule r{IsAny(t.from) ? -1 : StateIndex(t.from),
               StateIndex(t.to),
               {},
               t.hasExitTime,
               t.exitTime,
               t.canTransitionToSelf};
        // An unresolved name also gives -1, the mark for any state. Without this check a misspelt
        // "from" would fire from everywhere.
        if (!IsAny(t.from) && r.from < 0) {
            bad("no state '" + t.from + "'");
            continue;
        }
        if (r.to < 0) {
            bad("no state '" + t.to + "'");
            continue;
        }
        if (t.conditions.empty() && !t.hasExitTime) {
            bad("it has neither conditions nor an exit time, so it would always fire");
            continue;
        }
        // One bad condition drops the whole transition; keeping the others would let it fire more
        // easily than declared. The flag is needed because break only leaves the inner loop.
        bool ok = true;
        for (const Condition& c : t.conditions) {
            const int index = ValueIndex(c.parameter);
            if (index < 0) {
                bad("condition on unknown parameter '" + c.parameter + "'");
                ok = false;
                break;
            }
            const Type type = values[index].type;
            if (!ModeFits(c.mode, type)) {
                bad(fmt::format("condition '{0} {1}': '{0}' is {2}", c.parameter,
                                EnumNames<Mode>::names[static_cast<int>(c.mode)], KindName(type)));
                ok = false;
                break;
            }
            r.tests.push_back({index, c.mode, c.threshold});
        }
        if (!ok) continue;
        (r.from < 0 ? rules : fromStates).push_back(std::move(r));
    }
    rules.insert(rules.end(), fromStates.begin(), fromStates.end());
    built = true;

    // The states may have been reordered: find the current one again by name.
    current = currentName.empty() ? -1 : StateIndex(currentName);
    // The state survived, so its normalized time and the frame it was entered are left untouched.
    if (current >= 0) return;
    currentName.clear();
    if (states.empty()) return;
    int entry = 0;
    if (!defaultState.empty()) {
        entry = StateIndex(defaultState);
        if (entry < 0) {
            Log::Error("Animator on '{0}': defaultState names no state '{1}'; starting in '{2}'", who, defaultState,
                       states.front().name);
            entry = 0;
        }
    }
    // Comes last because Enter reads the offset indexes and the values filled in above.
    Enter(entry, 0);
}

// The key decides what counts as the same warning. Keys are kept for the animator's whole life,
// and Rebuild does not clear them.
void Animator::WarnOnce(const std::string& key, const std::string& message) {
    if (warned.insert(key).second) Log::Warning("Animator on '{0}' {1}", Who(), message);
}

bool Animator::Fits(const Value& v, Access access, const char** wanted) {
    switch (access) {
        case Access::Int:
            *wanted = "an int";
            return v.type == Type::Int;
        case Access::Float:
            *wanted = "a float";
            return v.type == Type::Float;
        case Access::Bool:
            *wanted = "a bool";
            // Bool access also accepts triggers, so GetBool can read one and SetBool can write
            // one. Trigger access does not accept bools.
            return v.type == Type::Bool || v.type == Type::Trigger;
        case Access::Trigger:
            *wanted = "a trigger";
            return v.type == Type::Trigger;
    }
    *wanted = "";
    return false;
}

Animator::Value* Animator::Check(Value* v, std::string_view key, Access access) {
    if (!v) {
        WarnOnce(std::string(key), fmt::format("has no parameter {0}", key));
        return nullptr;
    }
    const char* wanted = "";
    if (!Fits(*v, access, &wanted)) {
        // What was asked for is part of the key, so reading one float as an int and then as a bool
        // gives two warnings.
        WarnOnce(fmt::format("{0}/{1}", key, wanted),
                 fmt::format("has parameter '{0}' as {1}, not {2}", v->name, KindName(v->type), wanted));
        return nullptr;
    }
    return v;
}

int Animator::ValueIndex(std::string_view name) const {
    // The name is compared too: an unknown name may share an id with a declared one.
    auto it = byId.find(StringToHash(name));
    return it != byId.end() && values[it->second].name == name ? it->second : -1;
}

// The returned pointer points into values and holds only until the next Rebuild, so callers use it
// at once and do not keep it.
Animator::Value* Animator::Lookup(std::string_view name, Access access) {
    EnsureBuilt();
    const int index = ValueIndex(name);
    Value* v = index >= 0 ? &values[index] : nullptr;
    // The message's key is made only for a lookup that fails: this runs for every parameter read.
    if (const char* wanted = nullptr; v && Fits(*v, access, &wanted)) return v;
    return Check(v, fmt::format("'{0}'", name), access);
}

// With only an id there is no name to compare, so any name that hashes to a declared id reaches
// that parameter.
Animator::Value* Animator::Lookup(int id, Access access) {
    EnsureBuilt();
    auto it = byId.find(id);
    Value* v = it != byId.end() ? &values[it->second] : nullptr;
    if (const char* wanted = nullptr; v && Fits(*v, access, &wanted)) return v;
    return Check(v, fmt::format("with id {0}", id), access);
}

bool Animator::HasParameter(std::string_view name) {
    EnsureBuilt();
    return ValueIndex(name) >= 0;
}

bool Animator::HasParameter(int id) {
    EnsureBuilt();
    return byId.count(id) != 0;
}

int Animator::GetInteger(std::string_view name) {
    Value* v = Lookup(name, Access::Int);
    return v ? v->i : 0;
}
int Animator::GetInteger(int id) {
    Value* v = Lookup(id, Access::Int);
    return v ? v->i : 0;
}
float Animator::GetFloat(std::string_view name) {
    Value* v = Lookup(name, Access::Float);
    return v ? v->f : 0.0f;
}
float Animator::GetFloat(int id) {
    Value* v = Lookup(id, Access::Float);
    return v ? v->f : 0.0f;
}
bool Animator::GetBool(std::string_view name) {
    Value* v = Lookup(name, Access::Bool);
    return v && v->b;
}
bool Animator::GetBool(int id) {
    Value* v = Lookup(id, Access::Bool);
    return v && v->b;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Lookup(name, Access::Int)) v->i = value;
}
void Animator::SetInteger(int id, int value) {
    if (Value* v = Lookup(id, Access::Int)) v->i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Lookup(name, Access::Float)) v->f = value;
}
void Animator::SetFloat(int id, float value) {
    if (Value* v = Lookup(id, Access::Float)) v->f = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Lookup(name, Access::Bool)) v->b = value;
}
void Animator::SetBool(int id, bool value) {
    if (Value* v = Lookup(id, Access::Bool)) v->b = value;
}
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Lookup(name, Access::Trigger)) v->b = true;
}
void Animator::SetTrigger(int id) {
    if (Value* v = Lookup(id, Access::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Lookup(name, Access::Trigger)) v->b = false;
}
void Animator::ResetTrigger(int id) {
    if (Value* v = Lookup(id, Access::Trigger)) v->b = false;
}

// An unknown state warns once and leaves the current one running. Naming the current state
// restarts it, and triggers are not consumed.
void Animator::Play(std::string_view stateName, float normalized) {
    EnsureBuilt();
    const int s = StateIndex(stateName);
    if (s < 0) {
        WarnOnce(fmt::format("state '{0}'", stateName), fmt::format("has no state '{0}'", stateName));
        return;
    }
    Enter(s, normalized);
}

const Animator::State* Animator::CurrentState() const { return current >= 0 ? &states[current] : nullptr; }

// Comparing frame numbers means no flag has to be cleared; the initial value is the largest
// uint64_t, so it does not match before a state is entered.
bool Animator::StateChangedThisFrame() const { return changedFrame == Time::FrameCount(); }

// Reads the float field unchecked, which holds because Rebuild only stores indexes of floats. The
// 0 for "none" suits an added offset but not a factor, so LateUpdate uses 1 for a missing speed
// parameter.
float Animator::ValueOf(int index) const { return index >= 0 ? values[index].f : 0.0f; }

// Needs a valid state index. The name is kept beside it so Rebuild can find the state again after
// a reorder. The offset parameter is read only here: a start of 0.25 with an offset of 0.5 begins
// at 0.75, and later changes to it have no effect until the next entry.
void Animator::Enter(int state, float normalized) {
    current = state;
    currentName = states[state].name;
    normalizedTime = static_cast<double>(normalized) + ValueOf(stateOffsetValue[state]);
    changedFrame = Time::FrameCount();
}

bool Animator::Holds(const Rule& rule, double before, double now) const {
    if (rule.hasExitTime) {
        // The floor counts how often the exit point has been passed. With exitTime 0.5, going from
        // 1.4 to 1.6 raises it from 0 to 1 and fires; going from 1.6 to 1.8 stays at 1 and does
        // not. Without a loop, or from exitTime 1 up, reaching the point once is enough.
        const bool loops = states[current].loop && rule.exitTime < 1;
        const bool reached =
            loops ? std::floor(now - rule.exitTime) > std::floor(before - rule.exitTime) : now >= rule.exitTime;
        if (!reached) return false;
    }
    for (const Test& t : rule.tests) {
        const Value& v = values[t.value];
        const bool isInt = v.type == Type::Int;
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        // Ints compare against the nearest whole number, halves away from zero: a threshold of 2.5
        // becomes 3, so Greater needs at least 4.
        const int whole = static_cast<int>(std::lround(t.threshold));
        bool ok = false;
        switch (t.mode) {
            case Mode::If:
                ok = v.b;
                break;
            case Mode::IfNot:
                ok = !v.b;
                break;
            case Mode::Greater:
                ok = isInt ? v.i > whole : number > t.threshold;
                break;
            case Mode::Less:
                ok = isInt ? v.i < whole : number < t.threshold;
                break;
            case Mode::Equals:
                ok = v.i == whole;
                break;
            case Mode::NotEquals:
                ok = v.i != whole;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::LateUpdate() {
    EnsureBuilt();
    if (current < 0) return;
    const State& s = states[current];
    const float dt = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    const int speedValue = stateSpeedValue[current];
    // The state's speed, the animator's speed and the optional parameter multiply. With a product
    // of 2, a length of 0.5 and a step of 0.1 seconds, normalized time grows by 0.4.
    const float rate = s.speed * speed * (speedValue >= 0 ? values[speedValue].f : 1.0f);
    // Kept so Holds can tell whether this step crossed an exit point.
    const double before = normalizedTime;
    normalizedTime += static_cast<double>(dt) * rate / s.length;
    for (const Rule& r : rules) {
        if (r.from >= 0 && r.from != current) continue;
        // An any-state rule whose conditions stay true would otherwise restart its own target
        // every frame.
        if (r.from < 0 && r.to == current && !r.toSelf) continue;
        if (!Holds(r, before, normalizedTime)) continue;
        // Only the triggers of the rule taken are cleared; those tested by rules that failed stay
        // set for a later frame.
        for (const Test& t : r.tests)
            if (values[t.value].type == Type::Trigger) values[t.value].b = false;
        Enter(r.to, 0);
        // Ends the frame's search: the remaining rules were meant for the state just left, and the
        // new one starts being tested next frame.
        break;
    }
}

}  // namespace zv
