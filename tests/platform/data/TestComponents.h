#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/data/FieldTable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace zv::test {

// An interface a component may implement, referenced by fields of the interface type.
class Pokeable {
public:
    virtual ~Pokeable() = default;
    virtual void Poke() = 0;
};

class Step;

// A plain record, not a component: it is only stored inside a Walker's list, and its fields are
// read as nested JSON objects.
struct Stop {
    float wait = 0;
    Ref<SceneObject> node;
    std::vector<Ref<SceneObject>> extras;
    static void DescribeFields(FieldTable<Stop>& t);
};

class Walker : public Component, public Pokeable {
    ZV_COMPONENT(Walker)
public:
    // The order matters, since scene text may give a mood as a number: 2 means Asleep.
    enum class Mood { Calm, Cross, Asleep };
    float speed = 1;
    int hp = 3;
    bool brave = false;
    std::string title;
    Mood mood = Mood::Calm;
    Vec3 offset{0, 0, 0};
    Quat facing{1, 0, 0, 0};
    Color tint;
    AnimationCurve ease;
    std::vector<Stop> stops;
    Ref<SceneObject> home;
    Ref<Walker> friendWalker;
    std::vector<Ref<Pokeable>> pokes;
    int poked = 0;
    void Poke() override { ++poked; }
    static void DescribeFields(FieldTable<Walker>& t);
};

// A step of a chain: the base type that fields name, and two kinds of it.
class Step : public Component {
    ZV_COMPONENT(Step)
public:
    float delay = 0;
    static void DescribeFields(FieldTable<Step>& t);
};

class JumpStep : public Step {
    ZV_COMPONENT(JumpStep)
public:
    float height = 1;
    static void DescribeFields(FieldTable<JumpStep>& t);
};

class WaitStep : public Step {
    ZV_COMPONENT(WaitStep)
public:
    static void DescribeFields(FieldTable<WaitStep>& t);
};

class Chain : public Component {
    ZV_COMPONENT(Chain)
public:
    // The element type is the base, so any kind of step fits here, while firstJump accepts only a
    // JumpStep.
    std::vector<Ref<Step>> steps;
    Ref<JumpStep> firstJump;
    static void DescribeFields(FieldTable<Chain>& t);
};

// Checks its data as a whole once loaded: it needs legs and a start (a reference, so resolved by then).
class Track : public Component {
    ZV_COMPONENT(Track)
public:
    std::vector<float> legs;
    Ref<SceneObject> start;
    void CheckLoaded(ReadContext& ctx) const;
    static void DescribeFields(FieldTable<Track>& t);
};

void RegisterTestComponents();

}  // namespace zv::test

// Names are matched by position, so this list must follow the order of the enumerators.
ZV_ENUM_NAMES(zv::test::Walker::Mood, "Calm", "Cross", "Asleep");
