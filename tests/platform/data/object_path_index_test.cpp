#include "support/EngineFixture.h"

#include "platform/data/ObjectPathIndex.h"
#include "platform/engine/Scene.h"

using namespace zv;
using namespace zv::test;

namespace {

class ObjectPathIndexTest : public EngineFixture {};

// Whatever the index finds, the scans it stands in for find too: with few and with many children
// (indexed), repeated names, and roots of one name of which only a later one holds the path.
TEST_F(ObjectPathIndexTest, FindsWhatTheScansFind) {
    SceneObject* crowd = Make("Crowd");
    for (int i = 0; i < 40; ++i) Make("Person " + std::to_string(i % 30), crowd);
    Make("Hat", crowd->Child(35));
    Make("Hat", crowd->Child(5));
    SceneObject* twinA = Make("Twin");
    SceneObject* twinB = Make("Twin");
    Make("Only in B", twinB);
    Make("Few", twinA);
    Make("Few", twinA);

    const char* paths[] = {"Crowd",
                           "Crowd/Person 5",
                           "Crowd/Person 5/Hat",
                           "Crowd/Person 29",
                           "Crowd/Person 30",
                           "Crowd//Person 7",
                           "Crowd/Person 7/",
                           "Twin",
                           "Twin/Only in B",
                           "Twin/Few",
                           "Twin/Nothing",
                           "Nobody",
                           "",
                           "Crowd/Person 35/Hat"};
    Scene& scene = *engine.Scenes().ActiveScene();
    ObjectPathIndex index;
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(index.Find(scene, path), scene.Find(path));
        EXPECT_EQ(index.Find(*crowd, path), crowd->Find(path));
    }
    EXPECT_EQ(index.Find(scene, "Crowd/Person 5"), crowd->Child(5)) << "the first of a repeated name";
    EXPECT_EQ(index.Find(scene, "Twin/Only in B")->Parent(), twinB);
}

}  // namespace
