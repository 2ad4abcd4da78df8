/*
 * Checks how SceneLoader turns JSON text into scene objects, components and references, and what
 * it reports when it refuses. Tests either load a whole scene into `target` through Load, or
 * register templates with AddTemplate and place them by a "template" entry or by Instantiate under
 * an object of the fixture's own scene. Error tests compare messages closely, because the place
 * named in them is part of what is promised, and they check that a refused load leaves no objects
 * behind.
 */
#include "TestComponents.h"
#include "support/EngineFixture.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateAsset.h"

#include <nlohmann/json.hpp>

using namespace zv;
using namespace zv::test;

class SceneLoading : public EngineFixture {
protected:
    // The component types have to be registered before any text is loaded, since the loader finds
    // them by the name in "type". The asset database is one shared instance, so the destructor
    // empties it to keep one test's templates from being found by the next.
    SceneLoading() { RegisterTestComponents(); }
    ~SceneLoading() override { AssetDatabase::Instance().Clear(); }

    // Each call starts with an empty error list and a new scene. Assigning `target` destroys the
    // scene before it, so object and component pointers taken from an earlier Load must not be
    // used afterwards.
    bool Load(const std::string& text) {
        errors.clear();
        target = std::make_unique<Scene>("loaded", 5);
        return SceneLoader::BuildSceneFromText(*target, text, "level.json", errors);
    }
    // Only the template's own text is read here. Other templates it names need not be registered
    // yet, and a reference to an object that does not exist is not reported until the template is
    // placed; several tests below rely on both. The made-up path is what error messages show for
    // the template.
    void AddTemplate(const std::string& name, const std::string& text) {
        std::string error;
        auto t = SceneLoader::TemplateFromText(name, text, "templates/" + name + ".json", error);
        ASSERT_TRUE(t) << error;
        AssetDatabase::Instance().Add(TemplateAsset::kAssetKind, t);
    }

    // The scene that Load fills, separate from the fixture's `scene`, where Make puts its objects.
    std::unique_ptr<Scene> target;
    std::vector<std::string> errors;
};

TEST_F(SceneLoading, ReadsEveryFieldKindAndResolvesReferences) {
    // Ann refers to Bob, who comes later in the text, so references can only be resolved once all
    // the objects exist. The message expression errors.front() is evaluated only when the
    // assertion fails, so the empty list of a successful load is not touched.
    ASSERT_TRUE(Load(R"({"name": "L", "objects": [
      {"name": "Home", "position": [1, 2, 3], "rotation": [0, 90, 0], "layer": 10},
      {"name": "Crowd", "children": [
        {"name": "Ann", "components": [{"type": "Walker", "speed": 2.5, "hp": 7, "brave": true, "title": "Dr",
          "mood": "Cross", "offset": [0, 1, 0], "tint": "#FF000080", "ease": [[0, 0], [2, 1]],
          "home": "Home", "friendWalker": "Crowd/Bob", "pokes": ["Crowd/Bob", null, "Crowd/Ann#Walker"],
          "stops": [{"wait": 1.5, "node": "Home", "extras": [null, "Crowd"]}, {"wait": 2}]}]},
        {"name": "Bob", "active": false, "components": [{"type": "Walker", "enabled": false, "mood": 2}]}
      ]}
    ]})"))
        << errors.front();
    SceneObject* ann = target->Find("Crowd/Ann");
    SceneObject* bob = target->Find("Crowd/Bob");
    ASSERT_TRUE(ann && bob);
    auto* w = ann->GetComponent<Walker>();
    EXPECT_FLOAT_EQ(w->speed, 2.5f);
    EXPECT_EQ(w->hp, 7);
    EXPECT_TRUE(w->brave);
    EXPECT_EQ(w->title, "Dr");
    EXPECT_EQ(w->mood, Walker::Mood::Cross);
    // The last two hex digits are the alpha: 80 is 128 out of 255.
    EXPECT_NEAR(w->tint.a, 128.0f / 255.0f, 1e-6f);
    // Halfway between the keys (0, 0) and (2, 1).
    EXPECT_FLOAT_EQ(w->ease.Evaluate(1.0f), 0.5f);
    EXPECT_EQ(w->home.Get(), target->Find("Home"));
    EXPECT_EQ(w->friendWalker.Get(), bob->GetComponent<Walker>());
    ASSERT_EQ(w->pokes.size(), 3u);
    EXPECT_EQ(w->pokes[0].Get(), bob->GetComponent<Walker>());
    // A null in a list keeps its place as an empty reference, so the items after it do not move
    // up.
    EXPECT_FALSE(w->pokes[1]);
    // The entry before last named only an object and got the Walker there because it implements
    // Pokeable; this one picks its component by type name after the '#'.
    EXPECT_EQ(w->pokes[2].Get(), w);
    ASSERT_EQ(w->stops.size(), 2u);
    EXPECT_EQ(w->stops[0].node.Get(), target->Find("Home"));
    EXPECT_FALSE(w->stops[0].extras[0]);
    EXPECT_EQ(w->stops[0].extras[1].Get(), target->Find("Crowd"));
    EXPECT_FALSE(w->stops[1].node);
    EXPECT_FALSE(bob->ActiveSelf());
    EXPECT_FALSE(bob->GetComponent<Walker>()->Enabled());
    // Written as the number 2 in the text: values count from 0, so 2 is the third name.
    EXPECT_EQ(bob->GetComponent<Walker>()->mood, Walker::Mood::Asleep);
    EXPECT_EQ(target->Find("Home")->Layer(), 10);
    EXPECT_NEAR(math::EulerAngles(target->Find("Home")->LocalRotation()).y, 90.0f, 1e-3f);
}

TEST_F(SceneLoading, BaseTypedReferencesAcceptAnySubtypeAndPickBySelector) {
    ASSERT_TRUE(Load(R"({"name": "L", "objects": [
      {"name": "Steps", "components": [{"type": "WaitStep", "delay": 1}, {"type": "JumpStep", "delay": 2, "height": 3},
                                       {"type": "JumpStep", "height": 4}]},
      {"name": "Runner", "components": [{"type": "Chain", "steps": ["Steps", "Steps#JumpStep", "Steps#2"],
                                         "firstJump": "Steps#1"}]}
    ]})"))
        << errors.front();
    auto* chain = target->Find("Runner")->GetComponent<Chain>();
    auto steps = target->Find("Steps")->GetComponents<zv::test::Step>();
    ASSERT_EQ(chain->steps.size(), 3u);
    // A path without a selector takes the first component that fits the field's type. For a Step
    // field that is the WaitStep, "#JumpStep" takes the first JumpStep, and "#2" takes the third
    // Step, as indices count from 0.
    EXPECT_EQ(chain->steps[0].Get(), steps[0]);
    EXPECT_EQ(chain->steps[1].Get(), steps[1]);
    EXPECT_EQ(chain->steps[2].Get(), steps[2]);
    // Index counts only components of the field's own type: the second JumpStep.
    EXPECT_FLOAT_EQ(chain->firstJump->height, 4.0f);
    EXPECT_FLOAT_EQ(static_cast<zv::test::JumpStep*>(steps[1])->delay, 2.0f) << "inherited field read";
}

// One refused scene. `objects` is only the value of the "objects" key, which the test wraps into a
// scene; `expected` is a part of the first error; `name` becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct BadCase {
    const char* name;
    const char* objects;
    const char* expected;
};

class SceneLoadErrors : public SceneLoading, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SceneLoadErrors, FailWholeWithOneMessageNamingWhereAndWhat) {
    const BadCase& c = GetParam();
    LogCapture capture;
    // The text put in front of c.objects is 25 characters long, and the column in the
    // NumberTooLargeForADouble row counts them: the number is character 59 of its row, giving
    // column 84. Changing this wrapper moves that column.
    EXPECT_FALSE(Load(std::string(R"({"name": "L", "objects": )") + c.objects + "}"));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
    EXPECT_TRUE(target->Roots().empty()) << "nothing half-loaded";
    // The failure is logged once, besides being returned in `errors`.
    EXPECT_EQ(capture.Count(Log::Level::Error), 1);
}

// Rows differ in how far loading gets. 1e309 already fails while the JSON is read, so its message
// has a line and column; -1e39 fits a double but not a float and is refused at the field, with the
// object's path instead. References fail only after the objects are built. ComponentCheck comes
// last of all: its "start" resolves, and then CheckLoaded finds no legs.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoadErrors,
    ::testing::Values(
        BadCase{"UnknownType", R"([{"name": "A", "components": [{"type": "Wizard"}]}])",
                "level.json: A: unknown component type 'Wizard'"},
        BadCase{"UnknownField", R"([{"name": "A", "components": [{"type": "Walker", "sped": 1}]}])",
                "level.json: A: Walker: unknown field 'sped' (did you mean 'speed'?)"},
        BadCase{"UnknownNestedField", R"([{"name": "A", "components": [{"type": "Walker", "stops": [{"wiat": 1}]}]}])",
                "level.json: A: Walker.stops[0]: unknown field 'wiat' (did you mean 'wait'?)"},
        BadCase{"WrongValueType",
                R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Walker", "speed": "fast"}]}]}])",
                "level.json: A/B: Walker.speed: expected a number, got the string \"fast\""},
        BadCase{"NestedRecordField",
                R"([{"name": "A", "components": [{"type": "Walker", "stops": [{}, {"wait": true}]}]}])",
                "level.json: A: Walker.stops[1].wait: expected a number, got true"},
        BadCase{"UnknownEnumValue", R"([{"name": "A", "components": [{"type": "Walker", "mood": "Happy"}]}])",
                "Walker.mood: unknown value 'Happy' (one of: Calm, Cross, Asleep)"},
        BadCase{"DanglingReference", R"([{"name": "A", "components": [{"type": "Walker", "home": "Nowhere/Else"}]}])",
                "level.json: A: Walker.home: no object at path 'Nowhere/Else'"},
        BadCase{
            "MistypedReference",
            R"([{"name": "A", "components": [{"type": "Walker"}]}, {"name": "C", "components": [{"type": "Chain", "firstJump": "A"}]}])",
            "level.json: C: Chain.firstJump: 'A' is not a JumpStep component"},
        BadCase{"ComponentWhereObjectWanted",
                R"([{"name": "A", "components": [{"type": "Walker", "home": "A#Walker"}]}])",
                "names a component, the field wants an object"},
        BadCase{"LayerOutOfRange", R"([{"name": "A", "layer": 40}])", "level.json: A: layer: layer 40 out of range"},
        BadCase{"UnknownObjectKey", R"([{"name": "A", "colour": 1}])",
                "unknown object key 'colour' (name, active, layer, position, rotation, scale, components, children"},
        BadCase{"UnknownTemplate", R"([{"template": "Ghost"}])",
                "unknown template 'Ghost' (a template is a file in templates/"},
        BadCase{"EnumNumberOutOfRange", R"([{"name": "A", "components": [{"type": "Walker", "mood": 7}]}])",
                "Walker.mood: value 7 out of range 0..2 (Calm, Cross, Asleep); write the value's name"},
        BadCase{"EmptyReference", R"([{"name": "A", "components": [{"type": "Walker", "home": ""}]}])",
                "A: Walker.home: empty object path; write the object's path from the scene root, or null for none"},
        BadCase{"ZeroQuaternion", R"([{"name": "A", "components": [{"type": "Walker", "facing": [0, 0, 0, 0]}]}])",
                "Walker.facing: a quaternion of (nearly) zero length is no rotation; write [0, 0, 0, 1] for none"},
        // Numbers past what the field or a double holds.
        BadCase{"NumberTooLargeForADouble", R"([{"name": "A", "components": [{"type": "Walker", "speed": 1e309}]}])",
                "level.json: number out of range at line 1, column 84 (objects[0].components[0].speed): 1e309 does not "
                "fit in a double"},
        BadCase{"NumberTooLargeForAFloat", R"([{"name": "A", "components": [{"type": "Walker", "speed": -1e39}]}])",
                "level.json: A: Walker.speed: value -1e+39 is outside the range of a float"},
        BadCase{"VectorItemTooLargeForAFloat", R"([{"name": "A", "position": [0, 4e38, 0]}])",
                "level.json: A: position: item 1 (4e+38) is outside the range of a float"},
        BadCase{"WholeNumberTooLarge", R"([{"name": "A", "components": [{"type": "Walker", "hp": 3000000000}]}])",
                "Walker.hp: value 3000000000 is outside the whole-number range -2147483648..2147483647"},
        BadCase{"ComponentIndexTooLarge",
                R"([{"name": "A", "components": [{"type": "Walker", "friendWalker": "A#99999999999"}]}])",
                "A: Walker.friendWalker: 'A#99999999999': component index 99999999999 is far too large"},
        // A component type's own check of its data, after every reference is resolved.
        BadCase{"ComponentCheck",
                R"([{"name": "A", "children": [{"name": "T", "components": [{"type": "Track", "start": "A"}]}]}])",
                "level.json: A/T: Track.legs: a track needs at least one leg"}),
    [](const auto& info) { return info.param.name; });

// The message has to help someone who passed the wrong kind of file, so it shows the expected
// shape next to what was found. The last two rows are objects with the right keys but a wrong
// "objects" value or one key too many.
TEST_F(SceneLoading, AFileThatIsNoSceneIsRefusedSayingWhatAScenesHolds) {
    struct Case {
        const char* text;
        const char* expected;
    };
    for (const Case& c : {
             Case{"null", R"(level.json: expected a scene {"name": ..., "objects": [...]}, got null)"},
             Case{"[]", "level.json: expected a scene {\"name\": ..., \"objects\": [...]}, got an array of 0"},
             Case{"42", "got the number 42"},
             Case{R"({"name": "L"})", R"(level.json: a scene needs "objects": [...], the list of its root objects)"},
             Case{R"({"name": "L", "objects": {}})",
                  "level.json: objects: expected an array of objects, got an object"},
             Case{R"({"name": "L", "objects": [], "extra": 1})",
                  R"(unknown scene key 'extra' (a scene has only "name" and "objects"))"},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(Load(c.text));
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
    }
    // An empty list is accepted where leaving out "objects" is refused.
    EXPECT_TRUE(Load(R"({"name": "L", "objects": []})")) << "an empty scene is a scene";
}

TEST_F(SceneLoading, ComponentChecksSeeResolvedReferencesInScenesAndTemplateCopies) {
    // "B" is declared after the Track that names it, so the check passes only if it runs after
    // references are resolved.
    ASSERT_TRUE(
        Load(R"({"name": "L", "objects": [{"name": "A", "components": [{"type": "Track", "legs": [1], "start": "B"}]},
                                                  {"name": "B"}]})"))
        << errors.front();
    // Registering succeeds although the Track has no legs: CheckLoaded is applied to the placed
    // copy, not to the template's text.
    AddTemplate("Rail", R"({"name": "Rail", "components": [{"type": "Track", "start": "Rail"}]})");
    std::vector<std::string> problems;
    EXPECT_EQ(
        SceneLoader::Instantiate(*AssetDatabase::Instance().Find<TemplateAsset>("Rail"), Make("Parent"), &problems),
        nullptr);
    ASSERT_EQ(problems.size(), 1u);
    // The message joins the template's file with the place the copy would have had, under Parent.
    // Since a list was passed in, the caller gets the problem there along with the null result.
    EXPECT_EQ(problems[0], "templates/Rail.json: Parent/Rail: Track.legs: a track needs at least one leg");
}

// Placing a template whose component an override sets does not lend that component's name to what follows.
TEST_F(SceneLoading, WhatFollowsAComponentOverrideIsNotNamedAfterItsComponent) {
    AddTemplate("Alien", R"({"name": "Alien", "components": [{"type": "Walker"}], "children": [{"name": "Body"}]})");
    struct Case {
        const char* after;
        const char* expected;
    };
    // Each row breaks something that is read after the root's Walker was overridden, so a
    // component name left over from that step would show up in the message as "Alien: Walker".
    for (const Case& c : {
             Case{R"("children": [{"name": 5}])",
                  "level.json: Alien: object name: expected a string, got the number 5"},
             Case{R"("children": 3)", "level.json: Alien: children: expected an array, got the number 3"},
             Case{R"("overrides": {"#Walker": {"speed": 3}, "Body": {"colour": 1}})",
                  "level.json: Alien/Body: unknown object key 'colour'"},
             Case{R"("overrides": {"#Walker": {"speed": 3}, "Body#Walker": {}})",
                  "level.json: Alien/Body: override 'Body#Walker': object 'Alien/Body' has no Walker component"},
         }) {
        SCOPED_TRACE(c.after);
        // The last two rows repeat the "overrides" key. The parser keeps the last value of a
        // repeated key, which is why those rows bring their own "#Walker" entry instead of
        // counting on this one.
        const std::string placement =
            std::string(R"({"template": "Alien", "overrides": {"#Walker": {"speed": 2}}, )") + c.after + "}";
        EXPECT_FALSE(Load(R"({"name": "L", "objects": [)" + placement + "]}"));
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        // rfind from position 0 matches only at the start. A plain search would not do here,
        // because the fault looked for is extra text between the object's path and the rest.
        EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << errors[0];
    }
}

namespace {

// `depth` plain objects inside one another, the innermost holding `leaf` (another object's text) if given.
std::string NestedObjects(int depth, const std::string& leaf = "") {
    // Depth 2 without a leaf gives an X whose only child is an X with an empty "children" list.
    // Each object adds two levels of JSON nesting, its braces and its list, which matters for the
    // reader's own limit.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "X", "children": [)";
    text += leaf;
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

}  // namespace

TEST_F(SceneLoading, NestingIsLimitedWithAClearMessageCountingPlacedTemplates) {
    // Each template alone is well within the limit of 256; only the chain goes past it. T1 fills
    // depths 1 to 100, T2 101 to 200 and T3 201 to 300, so object 257 is the 57th of T3, and that
    // is the file the message names.
    AddTemplate("T1", NestedObjects(100, R"({"template": "T2"})"));
    AddTemplate("T2", NestedObjects(100, R"({"template": "T3"})"));
    AddTemplate("T3", NestedObjects(100));
    struct Case {
        const char* name;
        std::string objects;
        std::string expected;  // empty: loads
    };
    const std::string tooDeep =
        "objects nested more than 256 deep (children and placed templates together); flatten the hierarchy";
    // Two limits are at work. At 257 objects the JSON is about 516 levels deep, within the
    // reader's 1024, so the loader's own object limit answers. At 20000 objects the reader refuses
    // the text first, and the message has its wording and a line instead of an object path.
    for (const Case& c : {
             Case{"at the limit", NestedObjects(SceneLoader::kMaxObjectDepth), ""},
             Case{"one past it", NestedObjects(SceneLoader::kMaxObjectDepth + 1),
                  "level.json: X/X/X/.../X/X/X: " + tooDeep},
             Case{"through a chain of templates", R"({"template": "T1"})",
                  "templates/T3.json: X/X/X/.../X/X/X: " + tooDeep},
             Case{"far past both limits", NestedObjects(20000), "level.json: nested too deep at line 1"},
         }) {
        SCOPED_TRACE(c.name);
        const bool loaded = Load(R"({"name": "L", "objects": [)" + c.objects + "]}");
        // An empty `expected` marks the row that must load.
        if (c.expected.empty()) {
            EXPECT_TRUE(loaded) << errors.front();
            continue;
        }
        EXPECT_FALSE(loaded);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << errors[0];
        EXPECT_TRUE(target->Roots().empty());
    }
}

// A copy made during play counts the depth of the object it goes under.
TEST_F(SceneLoading, ACopyUnderADeepObjectIsRefusedAtTheLimit) {
    // The template is 100 deep and the loop stacks 256 - 100 = 156 parents, the first of them a
    // root because `parent` starts out null. 156 + 100 reaches the limit exactly; one more P makes
    // 157 + 100 = 257, which is refused.
    AddTemplate("Tower", NestedObjects(100));
    auto tower = AssetDatabase::Instance().Find<TemplateAsset>("Tower");
    SceneObject* parent = nullptr;
    for (int i = 0; i < SceneLoader::kMaxObjectDepth - 100; ++i) parent = Make("P", parent);
    EXPECT_NE(SceneLoader::Instantiate(*tower, parent), nullptr) << "exactly at the limit";
    EXPECT_EQ(SceneLoader::Instantiate(*tower, Make("P", parent)), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "objects nested more than 256 deep"));
}

TEST_F(SceneLoading, MalformedJsonNamesTheLine) {
    // The comma before the closing brace is the mistake, and it stands on the third line of the
    // text.
    EXPECT_FALSE(Load("{\"name\": \"L\",\n \"objects\": [\n  {\"name\": \"A\",}\n]}"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("level.json: malformed JSON at line 3"), std::string::npos) << errors[0];
}

TEST_F(SceneLoading, TemplateCopiesRepointInternalReferencesAndKeepOverrides) {
    // Paths inside a template start at the template's own root name. They must still work in a
    // copy that was given another name, so "Alien/Body" has to lead to "Alien 1/Body" in the first
    // copy.
    AddTemplate("Alien", R"({"name": "Alien", "components": [{"type": "Walker", "speed": 1, "home": "Alien/Body",
                            "friendWalker": "Alien"}],
                            "children": [{"name": "Body", "components": [{"type": "Walker", "hp": 1}]}]})");
    // Override keys are relative to the copy's root: "#Walker" is a component on the root itself,
    // "Body#Walker" one on the child, and "Body" alone sets keys of the child object. Only the
    // second copy has overrides, so the first shows that they do not leak into the template or its
    // other copies.
    ASSERT_TRUE(Load(R"({"name": "L", "objects": [
      {"name": "Spot"},
      {"template": "Alien", "name": "Alien 1", "position": [1, 0, 0]},
      {"template": "Alien", "name": "Alien 2", "overrides": {"#Walker": {"speed": 9, "home": "Spot"},
                                                              "Body#Walker": {"hp": 5}, "Body": {"active": false}}}
    ]})"))
        << errors.front();
    SceneObject* a1 = target->Find("Alien 1");
    SceneObject* a2 = target->Find("Alien 2");
    ASSERT_TRUE(a1 && a2);
    // The name of the template, not that of the placed object, which the placement changed.
    EXPECT_EQ(a1->SourceTemplate(), "Alien");
    auto* w1 = a1->GetComponent<Walker>();
    auto* w2 = a2->GetComponent<Walker>();
    EXPECT_EQ(w1->home.Get(), a1->Find("Body")) << "each copy points at its own body";
    EXPECT_EQ(w1->friendWalker.Get(), w1);
    EXPECT_EQ(w2->friendWalker.Get(), w2);
    EXPECT_FLOAT_EQ(w1->speed, 1.0f);
    EXPECT_FLOAT_EQ(w2->speed, 9.0f);
    EXPECT_EQ(w2->home.Get(), target->Find("Spot")) << "override references resolve in the scene";
    EXPECT_EQ(a2->Find("Body")->GetComponent<Walker>()->hp, 5);
    EXPECT_FALSE(a2->Find("Body")->ActiveSelf());
    EXPECT_TRUE(a1->Find("Body")->ActiveSelf());
}

TEST_F(SceneLoading, TemplateCycleIsRefused) {
    // A names B before B is registered, so a cycle cannot be seen at registration; it is found
    // when the scene places A. B is where A is asked for a second time, hence B's file in the
    // message.
    AddTemplate("A", R"({"name": "A", "children": [{"template": "B"}]})");
    AddTemplate("B", R"({"name": "B", "children": [{"template": "A"}]})");
    EXPECT_FALSE(Load(R"({"name": "L", "objects": [{"template": "A"}]})"));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("template cycle: A -> B -> A"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("templates/B.json"), std::string::npos) << "names the file where the cycle closes";
}

TEST_F(SceneLoading, RuntimeInstantiateWakesCopyAndBadTemplateLeavesNothing) {
    AddTemplate("Good", R"({"name": "Good", "components": [{"type": "Walker", "home": "Good"}]})");
    // Registers without complaint, as its reference is looked up only when a copy is made.
    AddTemplate("Bad", R"({"name": "Bad", "components": [{"type": "Walker", "home": "Bad/Missing"}]})");
    SceneObject* parent = Make("Parent");
    auto good = AssetDatabase::Instance().Find<TemplateAsset>("Good");
    SceneObject* copy = SceneLoader::Instantiate(*good, Vec3(0, 0, 4), math::Identity(), parent);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Parent(), parent);
    // The template's path to its own root must lead to the copy.
    EXPECT_EQ(copy->GetComponent<Walker>()->home.Get(), copy);
    EXPECT_NEAR(copy->Position().z, 4.0f, 1e-6f);
    EXPECT_EQ(SceneLoader::Instantiate("Bad", parent), nullptr);
    // The one child is the good copy: the refused template had its object built before the
    // reference failed, and that object must be gone again.
    EXPECT_EQ(parent->ChildCount(), 1);
    // No problem list was passed to this call, so the log is where the reason is found.
    EXPECT_TRUE(log.Contains(Log::Level::Error, "no object at path 'Bad/Missing'"));
}

TEST_F(SceneLoading, DumpReadsBackWhatWasLoaded) {
    const char* text = R"({"name": "L", "objects": [{"name": "A", "components": [{"type": "Walker", "speed": 4,
        "mood": "Asleep", "home": "A", "pokes": [null, "A#Walker"]}]}]})";
    ASSERT_TRUE(Load(text));
    nlohmann::json dump = SceneLoader::Dump(*target->Find("A"));
    const auto& w = dump["components"][0];
    EXPECT_EQ(w["type"], "Walker");
    EXPECT_EQ(w["speed"], 4.0);
    EXPECT_EQ(w["mood"], "Asleep");
    EXPECT_EQ(w["home"], "A");
    // Empty references are written as null rather than left out, so list positions survive the
    // round trip.
    EXPECT_TRUE(w["pokes"][0].is_null());
    // A field of a component type is written with its selector, while "home", which wants an
    // object, gets the bare path.
    EXPECT_EQ(w["pokes"][1], "A#Walker");
    // The dump is itself loadable data and loads to the same values.
    nlohmann::json scene = {{"name", "L2"}, {"objects", nlohmann::json::array({dump})}};
    // The dump records where an object came from under this key, which is left out of what is
    // loaded back. Erasing by key does nothing if the key is not there.
    scene["objects"][0].erase("sourceTemplate");
    // Load replaces `target`, so the value checked next comes from the newly built scene and not
    // from the one that was dumped.
    ASSERT_TRUE(Load(scene.dump())) << errors.front();
    EXPECT_FLOAT_EQ(target->Find("A")->GetComponent<Walker>()->speed, 4.0f);
}

TEST_F(SceneLoading, FailedBuildIntoALiveSceneRemovesOnlyWhatItAdded) {
    SceneObject* existing = Make("Existing");
    std::vector<std::string> problems;
    // Builds into the fixture's own scene, which already holds an object. A is valid and B fails
    // on its component type, so the loader has to take A out again while leaving Existing alone.
    EXPECT_FALSE(SceneLoader::BuildSceneFromText(
        *scene, R"({"name": "L", "objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})",
        "x.json", problems));
    ASSERT_EQ(scene->Roots().size(), 1u);
    // Comparing the pointer shows that it is the same object and not one rebuilt under the same
    // name.
    EXPECT_EQ(scene->Roots()[0].get(), existing);
}
