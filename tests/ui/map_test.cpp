/*
 * Checks the campaign map: which tile a level belongs to, the liberation sweep, the marker's walk,
 * the zone labels, presses and the saucers. MapTest builds a plain board of five tiles whose sizes
 * and path lengths are known, so times and positions can be worked out by hand. Its SetUp with an
 * argument starts either the end-of-zone presentation or the zone selection, and the tests step
 * frames until the returned handle stops running. The last fixture repeats the main checks on the
 * shipped board, and one test checks that faulty board data is refused on load.
 */
#include "core/CatalogueFixture.h"

#include "ShippedContent.h"
#include "core/GameTypes.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "ui/DisplayReward.h"
#include "ui/KingCounter.h"
#include "ui/MapControl.h"
#include "ui/MapTileControl.h"
#include "ui/MapUFO.h"
#include "ui/TimeZone.h"
#include "ui/UIControl.h"

#include <cmath>
#include <string>
#include <vector>

using namespace zv;
using namespace zv::test;

namespace {

// Reads the value the tile wrote for its first mesh. It gives -1 when there is no mesh or no
// property block, which lies outside the 0 to 1 of a real sweep, so a tile that was not set up
// fails the comparison.
float ProgressOf(const MapTileControl* tile) {
    const MeshRenderer* r = tile->meshRends.empty() ? nullptr : tile->meshRends[0].Get();
    const MaterialPropertyBlock* block = r ? r->FindProperties(0) : nullptr;
    float value = -1;
    if (block) block->TryGetFloat(MapTileControl::progressID, value);
    return value;
}

}  // namespace

class MapTest : public CatalogueFixture {
protected:
    // 30 levels on five tiles make six levels a tile. Level numbers count from 0 here, so the tile
    // is the number divided by six: 13 gives tile 2 and 24 gives tile 4, the last.
    void SetUp() override {
        CatalogueFixture::SetUp();
        RegisterGameTypes();
        catalogue->levelFunnels = {Funnel(30)};
        SceneObject* board = Make("Map");
        map = board->AddComponent<MapControl>();
        for (int i = 0; i < 5; ++i) AddTile(board, i);
        SceneObject* markerObject = Make("Marker", board);
        // The marker starts hidden, so a test can see the presentation bring it out.
        markerObject->SetActive(false);
        king = markerObject->AddComponent<KingCounter>();
        king->kingBody = Make("Figure", markerObject);
        map->alienKingCounter = king;
        level->mapControl = map;
    }

    // Tile i: a root that dips, its art that scales in, one mesh, and an L-shaped path 6 units long.
    void AddTile(SceneObject* board, int i) {
        // The root and the art are separate objects because both are scaled: a press dips the root
        // while the art grows in. On one object the two would overwrite each other. The root
        // starts inactive and the map has to switch it on.
        SceneObject* root = Make("Tile " + std::to_string(i), board);
        root->SetActive(false);
        root->SetLocalPosition({10.0f * i, 0, 0});
        auto* zone = root->AddComponent<TimeZone>();
        zone->tileName = "Zone " + std::to_string(i);
        zone->gemCountText = Make("Count", root)->AddComponent<Text>();
        SceneObject* art = Make("Art", root);
        auto* tile = art->AddComponent<MapTileControl>();
        // The mesh is not handed to the tile. ProgressOf relies on the tile having found it among
        // its children.
        Make("Ground", art)->AddComponent<MeshRenderer>();
        // The two legs are 3 units each, which gives the length of 6 that the walking tests
        // expect.
        for (Vec3 p : {Vec3(0, 0, 0), Vec3(3, 0, 0), Vec3(3, 0, 3)}) {
            SceneObject* point = Make("Point", art);
            point->SetLocalPosition(p);
            tile->counterWaypoints.emplace_back(point);
        }
        zone->mapTileControl = tile;
        map->timeZones.emplace_back(zone);
    }
    MapTileControl* Tile(int i) const { return map->timeZones[i]->mapTileControl.Get(); }
    // Overloads the fixture's SetUp. True starts the end-of-zone presentation and false the
    // selection. The sequence runs on even if the caller drops the handle.
    SequenceHandle SetUp(bool endOfZone) { return map->StartSequence(map->SetUpMap(endOfZone)); }
    Vec3 PathEnd(int i) const { return Tile(i)->counterWaypoints.back()->Position(); }

    MapControl* map = nullptr;
    KingCounter* king = nullptr;
};

// The first checks run before a frame is stepped, so the tiles must have their values as soon as
// the sequence starts: full for zones already freed, and 0 for the current and later ones.
TEST_F(MapTest, AMidCampaignPresentationLiberatesTheCurrentTileAndWalksItsPath) {
    catalogue->currentLevelNo = 13;
    SequenceHandle show = SetUp(true);
    EXPECT_EQ(map->highlightNo, 2);
    EXPECT_FALSE(map->isLastLevel());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(map->timeZones[i]->Owner()->ActiveSelf()) << i;
    EXPECT_FLOAT_EQ(ProgressOf(Tile(0)), 1.0f);
    EXPECT_FLOAT_EQ(ProgressOf(Tile(1)), 1.0f);
    EXPECT_FLOAT_EQ(ProgressOf(Tile(2)), 0.0f);
    EXPECT_FLOAT_EQ(ProgressOf(Tile(3)), 0.0f);

    // The tiles take half a second to scale in, and the marker appears at the start of the path
    // after that. The two extra frames allow for the steps in between.
    Step(Frames(0.5f) + 2);
    EXPECT_TRUE(king->Owner()->ActiveSelf());
    EXPECT_TRUE(math::Arrived(king->Owner()->Position(), Tile(2)->counterWaypoints[0]->Position()));
    EXPECT_TRUE(king->moving);
    Step(Frames(1.5f));
    const float sweep = ProgressOf(Tile(2));
    EXPECT_GT(sweep, 0.3f);
    EXPECT_LT(sweep, 0.7f) << "the liberation takes tileRevealTime";
    EXPECT_FLOAT_EQ(ProgressOf(Tile(3)), 0.0f);

    // 6 units in moveTime 1 s, plus two quarter turns at 360 degrees a second, after a second's pause.
    ASSERT_TRUE(StepUntil([&] { return !show.IsRunning(); }, Frames(2.0f)));
    EXPECT_FLOAT_EQ(map->distance, 6.0f);
    EXPECT_TRUE(math::Arrived(king->Owner()->Position(), PathEnd(2)));
    EXPECT_TRUE(king->ranting);
    EXPECT_FALSE(king->moving);
    EXPECT_FALSE(king->dead);
    // The sweep may go on after the walk has ended, so it gets more time before the final value is
    // checked.
    Step(Frames(1.5f));
    EXPECT_FLOAT_EQ(ProgressOf(Tile(2)), MapTileControl::kLiberatedProgress);
}

// A length added to the old one instead of measured afresh would read 12 the second time and
// change the speed.
TEST_F(MapTest, ASecondPresentationWalksAtTheSameSpeed) {
    catalogue->currentLevelNo = 6;
    auto timed = [&] {
        SequenceHandle show = SetUp(true);
        int frames = 0;
        // The frame limit keeps a walk that does not end from hanging the test run.
        while (show.IsRunning() && frames < 600) {
            Step();
            ++frames;
        }
        return frames;
    };
    const int first = timed();
    const int second = timed();
    EXPECT_NEAR(second, first, 2) << "the path length is not summed across presentations";
    EXPECT_FLOAT_EQ(map->distance, 6.0f);
}

// The shipped board hangs far below the scene: read back through a scaled board there, the marker's world position
// can stay a rounding step short of its waypoint (as it did on a tall screen), and the walk must still end.
TEST_F(MapTest, TheWalkEndsOnAScaledBoardFarFromTheOrigin) {
    catalogue->currentLevelNo = 6;
    SceneObject* board = map->Owner();
    // Near 500 neighbouring floats are about 0.00003 apart, so a position that went through the
    // board's scale may not match its waypoint exactly. The 0.001 allowed below is well above
    // that.
    board->SetPosition({-0.3f, -500.1f, 0.07f});
    int stalled = 0;
    for (float scale : {0.37f, 0.5f, 0.61f, 0.74f, 0.86f}) {
        SCOPED_TRACE(scale);
        board->SetLocalScale(Vec3(scale));
        SequenceHandle show = SetUp(true);
        // Stalls are counted instead of stopping the test, so one run tries all five scales.
        if (!StepUntil([&] { return !show.IsRunning(); }, Frames(6.0f))) ++stalled;
        EXPECT_LT(glm::length(king->Owner()->Position() - PathEnd(1)), 1e-3f);
        EXPECT_TRUE(king->ranting);
    }
    EXPECT_EQ(stalled, 0) << "presentations that never ended";
}

TEST_F(MapTest, OnTheLastTileTheMarkerDies) {
    catalogue->currentLevelNo = 24;
    // A reference that turns empty when the object is destroyed, which a plain pointer would not
    // show.
    Ref<SceneObject> marker(king->Owner());
    SequenceHandle show = SetUp(true);
    EXPECT_TRUE(map->isLastLevel());
    ASSERT_TRUE(StepUntil([&] { return !show.IsRunning(); }, Frames(5.0f)));
    EXPECT_TRUE(king->dead);
    EXPECT_FALSE(king->ranting);
    // The death takes about half a second and the marker's object is removed some time after that,
    // so the two are checked at separate moments.
    Step(Frames(0.5f) + 2);
    EXPECT_TRUE(king->deathFinished);
    Step(Frames(0.5f));
    EXPECT_FALSE(marker) << "the marker bursts and is gone";

    // The selection later in the same scene copes with the marker gone.
    SequenceHandle selection = SetUp(false);
    EXPECT_TRUE(StepUntil([&] { return !selection.IsRunning(); }, Frames(1.0f)));
}

TEST_F(MapTest, TheSelectionShowsEveryZoneLiberatedWithItsCrystals) {
    auto* ui = Make("UI")->AddComponent<UIControl>();
    ui->selectLevelText = Make("Go", ui->Owner())->AddComponent<Text>();
    catalogue->currentLevelNo = 7;
    // Zone 0: all six levels' crystals (scene numbers 1-6); zone 1: none; zone 2: two.
    catalogue->collectedCrystals = {1, 2, 3, 4, 5, 6, 13, 14};
    // Switched on beforehand, because the marker is inactive by default and hiding it would
    // otherwise show no change.
    king->Owner()->SetActive(true);
    SequenceHandle selection = SetUp(false);
    EXPECT_FALSE(king->Owner()->ActiveSelf());
    // The label counts out of five although a zone has six levels, so six crystals read 5/5 and
    // not 6/5. Scene numbers run from 1, which puts 13 and 14 at the start of zone 2.
    EXPECT_EQ(map->timeZones[0]->gemCountText->GetText(), "5/5");
    EXPECT_EQ(map->timeZones[1]->gemCountText->GetText(), "0/5");
    EXPECT_EQ(map->timeZones[2]->gemCountText->GetText(), "2/5");
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(ProgressOf(Tile(i)), 1.0f) << i;
    ASSERT_TRUE(StepUntil([&] { return !selection.IsRunning(); }, Frames(1.0f)));
    // Level 7 lies in zone 1, as 7 / 6 = 1. The button text is built from that zone's tileName.
    EXPECT_EQ(ui->TargetLevel(), 1) << "the current zone is preselected";
    EXPECT_EQ(ui->selectLevelText->GetText(), "Go to Zone 1");
}

TEST_F(MapTest, TilesScaleInAndAScaleOutReversesFromWhereItIs) {
    // The art gets a scale other than 1 before the map is set up, since the tile remembers the
    // scale it finds and grows back to it.
    Tile(3)->Owner()->SetLocalScale({2, 2, 2});
    SetUp(false);
    MapTileControl* tile = Tile(3);
    EXPECT_FLOAT_EQ(tile->tilelocalScale.x, 2.0f);
    Step(Frames(0.25f));
    const float half = tile->Owner()->LocalScale().x;
    EXPECT_GT(half, 0.5f);
    EXPECT_LT(half, 1.5f);
    map->HideMap();
    Step(2);
    EXPECT_LT(tile->Owner()->LocalScale().x, half);
    // Growing takes half a second and was stopped about halfway, so shrinking from there needs
    // only about a quarter. A scale out that began again at full size would not be done after 0.3
    // s.
    Step(Frames(0.3f));
    EXPECT_FALSE(tile->Owner()->ActiveSelf());
    EXPECT_TRUE(map->timeZones[3]->Owner()->ActiveSelf()) << "the tile's root stays; its art comes back with it";
    SetUp(false);
    EXPECT_TRUE(tile->Owner()->ActiveSelf());
    Step(Frames(0.5f) + 2);
    // Back at 2, so the tile kept its remembered scale and did not take the shrunken one as its
    // new size.
    EXPECT_FLOAT_EQ(tile->Owner()->LocalScale().x, 2.0f);
}

// A touch may hit either object of a tile, so both lead to its index. Anything else, the marker or
// null included, gives no value rather than a number that could be mistaken for a zone.
TEST_F(MapTest, TheTileUnderTheFingerIsFoundThroughItsRootOrItsArt) {
    EXPECT_EQ(map->GetZoneNumberFromGO(map->timeZones[2]->Owner()), 2);
    EXPECT_EQ(map->GetZoneNumberFromGO(Tile(4)->Owner()), 4);
    EXPECT_EQ(map->GetZoneNumberFromGO(king->Owner()), std::nullopt);
    EXPECT_EQ(map->GetZoneNumberFromGO(nullptr), std::nullopt);
    EXPECT_EQ(map->RescuedAtStart(), 0);
    map->highlightNo = 3;
    EXPECT_EQ(map->RescuedAtStart(), 3);
}

TEST_F(MapTest, APressDipsTheTileAndItSpringsBack) {
    TimeZone* zone = map->timeZones[0].Get();
    zone->Owner()->SetActive(true);
    zone->pressedScale = {0.8f, 0.8f, 0.8f};
    map->TilePressedDown(0);
    // One frame short of the quarter second the dip takes, so the scale is close to its lowest
    // point and the spring back has not begun.
    Step(Frames(0.25f) - 1);
    EXPECT_NEAR(zone->Owner()->LocalScale().x, 0.8f, 0.03f);
    Step(Frames(0.5f) + 2);
    EXPECT_FLOAT_EQ(zone->Owner()->LocalScale().x, 1.0f);
    EXPECT_FALSE(zone->pressedCR) << "back at scale one after about 0.75 s";
}

// The first press alone would let go at 0.25 s. Pressed again at 0.2 s, the tile has to stay down
// until 0.45 s, so it is still held at 0.4 s and released by 0.5 s.
TEST_F(MapTest, ASecondPressKeepsTheTileDown) {
    TimeZone* zone = map->timeZones[0].Get();
    zone->Owner()->SetActive(true);
    zone->pressedScale = {0.8f, 0.8f, 0.8f};
    zone->TilePressedDown();
    Step(Frames(0.2f));
    zone->TilePressedDown();
    Step(Frames(0.2f));
    EXPECT_TRUE(zone->beingPressed);
    EXPECT_NEAR(zone->Owner()->LocalScale().x, 0.8f, 0.02f);
    Step(Frames(0.1f));
    EXPECT_FALSE(zone->beingPressed) << "released 0.25 s after the second press";
    Step(Frames(0.6f));
    EXPECT_FLOAT_EQ(zone->Owner()->LocalScale().x, 1.0f);
}

TEST_F(MapTest, SaucersBobOutOfStepAndCanBeShotDown) {
    SceneObject* ufoObject = Make("UFO", map->Owner());
    ufoObject->SetLocalPosition({0, 2, 0});
    auto* ufo = ufoObject->AddComponent<MapUFO>();
    ufo->wobbleHeight = 1;
    ufo->wobbleTime = 1;
    SceneObject* burst = Make("Burst", ufoObject);
    burst->SetActive(false);
    ufo->deathParticles = burst;
    // The saucer scales in over half a second first.
    Step(Frames(0.5f) + 1);
    EXPECT_FLOAT_EQ(ufoObject->LocalScale().x, 1.0f);
    for (int i = 0; i < 30; ++i) {
        // 7 frames share no factor with the 60 of a one-second wobble, so the 30 samples fall on
        // different points of the bob. It runs from the starting height of 2 up to 2 + 1 = 3.
        Step(7);
        EXPECT_GE(ufoObject->LocalPosition().y, 2.0f - 1e-4f);
        EXPECT_LE(ufoObject->LocalPosition().y, 3.0f + 1e-4f);
    }
    Ref<SceneObject> saucer(ufoObject);
    ufo->ShootDownUFO(0.2f);
    // The shot lands after the delay of 0.2 s. The burst is then active and has left its parent,
    // because it would otherwise be destroyed together with the saucer half a second later.
    Step(Frames(0.2f) + 1);
    EXPECT_TRUE(burst->ActiveSelf());
    EXPECT_EQ(burst->Parent(), nullptr) << "the burst stays behind in the scene";
    Step(Frames(0.5f));
    EXPECT_FALSE(saucer);
}

// The first zone is complete and the second lacks its tile art, so exactly one error is expected.
// It has to name the entry, counted from 0, and the missing field, so that a designer can find it
// in the file.
TEST(MapData, ValidateRejectsAZoneWithoutItsTileArt) {
    Engine engine{Engine::Config{}};
    RegisterGameTypes();
    Scene* scene = engine.Scenes().CreateScene("Check");
    const std::string text = R"({"name": "Board", "objects": [{"name": "Map", "components": [
        {"type": "MapControl", "timeZones": ["Map/Stone Age#TimeZone", "Map/Egypt#TimeZone"]}],
        "children": [{"name": "Stone Age", "components": [{"type": "TimeZone", "mapTileControl": "Map/Stone Age/Art#MapTileControl"}],
                      "children": [{"name": "Art", "components": [{"type": "MapTileControl"}]}]},
                     {"name": "Egypt", "components": [{"type": "TimeZone"}]}]}]})";
    std::vector<std::string> errors;
    EXPECT_FALSE(SceneLoader::BuildSceneFromText(*scene, text, "board.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("timeZones[1]"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("mapTileControl"), std::string::npos) << errors[0];
}

// The shipped board, placed as a level places it under its reward display: a tile per zone in the campaign's order,
// each tile's path leaving towards the next tile, the labels seen through the display's overlay camera, and the
// marker dying at the end of the last tile's walk.
class ShippedMapTest : public CatalogueFixture {
protected:
    // The content has to be loaded before the board can be instantiated from it, and the display
    // gets its camera before the board is placed under it. A failed assert here keeps the test
    // bodies from running with a null map.
    void SetUp() override {
        CatalogueFixture::SetUp();
        RegisterGameTypes();
        std::vector<std::string> errors;
        ASSERT_TRUE(Content::Load(kShippedContent, errors)) << (errors.empty() ? "" : errors[0]);
        catalogue->levelFunnels = {Funnel(6 * 6)};
        SceneObject* displayObject = Make("Reward Display");
        display = displayObject->AddComponent<DisplayReward>();
        overlay = Make("Overlay Camera", displayObject)->AddComponent<Camera>();
        overlay->isOverlay = true;
        display->overlayCamera = overlay;
        SceneObject* board = SceneLoader::Instantiate("Campaign_Map", displayObject);
        ASSERT_TRUE(board);
        map = board->GetComponent<MapControl>();
        ASSERT_TRUE(map);
    }
    Vec3 TileCentre(int i) const { return map->timeZones[i]->Owner()->Position(); }

    DisplayReward* display = nullptr;
    Camera* overlay = nullptr;
    MapControl* map = nullptr;
};

// Compares distances rather than exact positions, so the artwork may move as long as the order
// holds. A path's end must be nearer to the next tile than its start is, and its start nearer to
// the previous tile than its end.
TEST_F(ShippedMapTest, ATilePerZoneInOrderWhosePathLeadsOnToTheNext) {
    const std::vector<std::string> zones = {"Present Day", "Stone Age",      "Ancient Egypt",
                                            "Middle Ages", "Age of Pirates", "Wild West"};
    ASSERT_EQ(map->timeZones.size(), zones.size());
    for (size_t i = 0; i < zones.size(); ++i) {
        SCOPED_TRACE(zones[i]);
        const TimeZone* zone = map->timeZones[i].Get();
        // Checked before the fields are followed, since a null reference here would crash the run
        // instead of failing the test.
        ASSERT_TRUE(zone && zone->mapTileControl && zone->gemCountText);
        EXPECT_EQ(zone->tileName, zones[i]);
        const auto& path = zone->mapTileControl->counterWaypoints;
        ASSERT_GE(path.size(), 2u);
        for (const Ref<SceneObject>& point : path) ASSERT_TRUE(point);
        const Vec3 first = path.front()->Position(), last = path.back()->Position();
        // The walk enters from the tile before and leaves towards the one after.
        const int n = static_cast<int>(i);
        // The last tile has no tile after it and the first has none before it, so each skips one
        // of the two comparisons.
        if (n + 1 < static_cast<int>(zones.size())) {
            EXPECT_LT(glm::length(last - TileCentre(n + 1)), glm::length(first - TileCentre(n + 1)));
        }
        if (n > 0) {
            EXPECT_LT(glm::length(first - TileCentre(n - 1)), glm::length(last - TileCentre(n - 1)));
        }
    }
}

TEST_F(ShippedMapTest, TheLabelsAreSeenThroughTheOverlayAndTheLastWalkEndsTheMarker) {
    // The last of the 36 levels, number 35 counted from 0, lies on tile 35 / 6 = 5, the last of
    // the six.
    catalogue->currentLevelNo = 6 * 6 - 1;
    SequenceHandle show = map->StartSequence(map->SetUpMap(true));
    int labels = 0;
    for (Canvas* label : map->Owner()->GetComponentsInChildren<Canvas>(true)) {
        if (label->renderMode != Canvas::RenderMode::WorldSpace) continue;
        ++labels;
        EXPECT_EQ(label->worldCamera.Get(), overlay);
    }
    // Without this count the loop would also pass if it had found no world-space label at all.
    EXPECT_EQ(labels, 6);
    EXPECT_TRUE(map->isLastLevel());
    KingCounter* king = map->alienKingCounter.Get();
    ASSERT_TRUE(king);
    ASSERT_TRUE(StepUntil([&] { return !show.IsRunning(); }, Frames(8.0f)));
    // Read as soon as the sequence ends, because the marker's object is destroyed a little later
    // and the pointer would no longer be valid.
    EXPECT_TRUE(king->dead);
    // Covers the five tiles before the last one, whose own sweep may still be running at this
    // point.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(ProgressOf(map->timeZones[i]->mapTileControl.Get()), 1.0f) << i;
}
