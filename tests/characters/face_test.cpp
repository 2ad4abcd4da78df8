/*
 * Drives a FaceControl through expression changes, talking and blinking, and judges the result by
 * the names of the materials it shows. MakeFace builds an inactive object, fills in the
 * component's material fields and then activates it, so a test starts with a ready face. Changing
 * the expression must show at once, whereas blinking and mouth movement need frames, which the
 * tests supply with Step. The later tests cover faces with fewer slots, reordered slots or no
 * renderer.
 */
#include "support/EngineFixture.h"

#include "characters/FaceControl.h"
#include "platform/render/MeshRenderer.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

using namespace zv;
using namespace zv::test;
using E = FaceControl::FacialExpressions;
using Slot = FaceControl::FaceMaterial;

namespace {

// A face on a three-slot mesh, each of its materials a distinct named asset.
class FaceTest : public EngineFixture {
protected:
    FaceControl* MakeFace(bool mouthOnly = false, bool withRenderer = true) {
        SceneObject* o = Make("Face");
        // Inactive until mouthOnly and the materials are in place, so that nothing run on
        // activation sees a half-built face.
        o->SetActive(false);
        if (withRenderer) o->AddComponent<MeshRenderer>();
        auto* f = o->AddComponent<FaceControl>();
        f->mouthOnly = mouthOnly;
        // Pairs a pointer to a material field with the name its asset gets. Tests tell materials
        // apart by name alone, so two entries must not share one.
        for (auto [field, name] : std::initializer_list<std::pair<AssetRef<Material> FaceControl::*, const char*>>{
                 {&FaceControl::MatEyeClosed, "EyeClosed"},
                 {&FaceControl::MatEyeOpen, "EyeOpen"},
                 {&FaceControl::MatEyeShocked, "EyeShocked"},
                 {&FaceControl::MatEyeSmugCat, "EyeSmugCat"},
                 {&FaceControl::MatEyeWorried, "EyeWorried"},
                 {&FaceControl::MatEyeZapped, "EyeZapped"},
                 {&FaceControl::MatEyeAngry, "EyeAngry"},
                 {&FaceControl::MatMouthFrown, "MouthFrown"},
                 {&FaceControl::MatMouthGrin, "MouthGrin"},
                 {&FaceControl::MatMouthOpenHappy, "MouthOpenHappy"},
                 {&FaceControl::MatMouthOpenSad, "MouthOpenSad"},
                 {&FaceControl::MatMouthSmile, "MouthSmile"},
                 {&FaceControl::MatMouthSmugCat, "MouthSmugCat"},
                 {&FaceControl::MatNoseStandard, "Nose"}}) {
            auto m = std::make_shared<Material>();
            m->SetName(name);
            f->*field = AssetRef<Material>(m);
        }
        o->SetActive(true);
        return f;
    }
    // Gives an empty string when the slot shows nothing, so a comparison with a material name
    // fails instead of reading through null.
    static std::string Shown(const FaceControl* f, Slot slot) {
        const Material* m = f->Shown(slot);
        return m ? m->Name() : "";
    }
};

TEST_F(FaceTest, EachExpressionShowsItsEyesAndMouth) {
    struct Case {
        E expression;
        const char* eyes;
        const char* mouth;
    } cases[] = {
        {E::Frowning, "EyeOpen", "MouthFrown"},     {E::Grinning, "EyeOpen", "MouthGrin"},
        {E::Shocked, "EyeShocked", "MouthOpenSad"}, {E::Smiling, "EyeOpen", "MouthSmile"},
        {E::Smug, "EyeSmugCat", "MouthSmugCat"},    {E::Worried, "EyeWorried", "MouthFrown"},
        {E::Zapped, "EyeZapped", "MouthOpenSad"},   {E::Angry, "EyeAngry", "MouthFrown"},
        {E::Sleep, "EyeClosed", "MouthOpenSad"},
    };
    // One face goes through all the cases without a step between them, so each change must replace
    // the previous expression's materials within the call.
    FaceControl* face = MakeFace();
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumNames<E>::names[static_cast<int>(c.expression)]);
        face->ChangeExpression(c.expression);
        EXPECT_EQ(Shown(face, Slot::Eyes), c.eyes);
        EXPECT_EQ(Shown(face, Slot::Mouth), c.mouth);
        // Checked even where the picture is an open mouth: Shocked shows MouthOpenSad and still
        // must leave this flag false.
        EXPECT_FALSE(face->mouthOpen);
    }
}

TEST_F(FaceTest, TheEyesBlinkShutBrieflyAndReopenWithTheExpressionsEyesButNeverWhenZapped) {
    FaceControl* face = MakeFace();
    // Worried has eyes of its own, so reopening with the plain EyeOpen would be noticed.
    face->ChangeExpression(E::Worried);
    std::map<std::string, int> frames;
    for (int i = 0; i < 60 * 9; ++i) {
        Step();
        ++frames[Shown(face, Slot::Eyes)];
    }
    // Two or three blinks in 9 seconds, each about 0.1 seconds (6 frames) long.
    EXPECT_GE(frames["EyeClosed"], 2 * 5);
    // Frame limits with some slack around 6 per blink: at least 2 blinks of 5 frames, 10, and at
    // most 3 of 8, 24.
    EXPECT_LE(frames["EyeClosed"], 3 * 8);
    // The two counts must add up to all 540 frames. A frame with any other eyes, or none, lands
    // under another key and leaves the sum short.
    EXPECT_EQ(frames["EyeClosed"] + frames["EyeWorried"], 60 * 9);

    face->ChangeExpression(E::Zapped);
    for (int i = 0; i < 60 * 9; ++i) {
        Step();
        // Holds from the first step after the change, so a blink begun under Worried may not carry
        // over either.
        ASSERT_EQ(Shown(face, Slot::Eyes), "EyeZapped");
    }
}

TEST_F(FaceTest, TalkingFlapsTheMouthBetweenOpenAndShutForTheExpression) {
    struct Case {
        E expression;
        const char* open;
        const char* shut;
        const char* stopped;  // the mouth once talking stops: the expression's own
    } cases[] = {{E::Smiling, "MouthOpenHappy", "MouthSmile", "MouthSmile"},
                 {E::Shocked, "MouthOpenSad", "MouthFrown", "MouthOpenSad"},
                 {E::Smug, "MouthOpenHappy", "MouthSmugCat", "MouthSmugCat"},
                 {E::Sleep, "MouthOpenSad", "MouthOpenSad", "MouthOpenSad"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumNames<E>::names[static_cast<int>(c.expression)]);
        FaceControl* face = MakeFace();
        face->ChangeExpression(c.expression);
        face->StartStopTalking(true);
        std::set<std::string> seen;
        for (int i = 0; i < 240; ++i) {
            Step();
            seen.insert(Shown(face, Slot::Mouth));
        }
        // The expected names go through a set first because Sleep has the same material for open
        // and shut. Its two names become one element, matching the one name seen; an expected list
        // of two would fail.
        EXPECT_THAT(seen, ::testing::UnorderedElementsAreArray(std::set<std::string>{c.open, c.shut}));
        face->StartStopTalking(false);
        EXPECT_FALSE(face->talking);
        // The talking flag must drop at once, but the mouth is looked at 60 frames later, so a
        // flap that kept running would have time to show.
        Step(60);
        EXPECT_EQ(Shown(face, Slot::Mouth), c.stopped);
        // The step gives the removal a frame to take effect before the next case makes another
        // face.
        Component::Destroy(face->Owner());
        Step();
    }
}

TEST_F(FaceTest, AMouthOnlyFaceTakesOnlyTheMouthIntoItsOneSlot) {
    FaceControl* face = MakeFace(true);
    face->ChangeExpression(E::Shocked);
    auto* renderer = face->GetComponent<MeshRenderer>();
    ASSERT_EQ(renderer->MaterialCount(), 1);
    EXPECT_EQ(renderer->materials[0]->Name(), "MouthOpenSad");
    // Entry 0 of remapMaterial belongs to the eyes. With mouthOnly the request must be dropped, or
    // the eyes would overwrite the mouth in the only slot.
    face->ChangeMaterial(face->remapMaterial[0], face->MatEyeAngry);
    EXPECT_EQ(renderer->materials[0]->Name(), "MouthOpenSad") << "the eye slot is ignored";
    Step(60 * 6);
    EXPECT_EQ(renderer->MaterialCount(), 1) << "no blinking";
}

TEST_F(FaceTest, RemappedSlotsAreTheRenderersSlots) {
    FaceControl* face = MakeFace();
    // Indexed by face part, holding the renderer's slot: the eyes, entry 0, go to slot 2 and the
    // mouth, entry 1, to slot 0. Set before the expression changes, since that is when the slots
    // are written.
    face->remapMaterial = {2, 0, 1};
    face->ChangeExpression(E::Angry);
    auto* renderer = face->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->materials[2]->Name(), "EyeAngry");
    EXPECT_EQ(renderer->materials[0]->Name(), "MouthFrown");
}

TEST_F(FaceTest, AFaceWithoutARendererIsReportedAndChangesNothing) {
    FaceControl* face = MakeFace(false, false);
    // The error is expected from activation alone, before any call on the face.
    EXPECT_TRUE(log.Contains(Log::Level::Error, "FaceControl on Face has no mesh renderer"));
    face->ChangeExpression(E::Grinning);
    face->StartStopTalking(true);
    Step(120);
    EXPECT_EQ(face->Shown(Slot::Eyes), nullptr);
    // The expression is still recorded; only the drawing is left out.
    EXPECT_EQ(face->currentExpression, E::Grinning);
}

}  // namespace
