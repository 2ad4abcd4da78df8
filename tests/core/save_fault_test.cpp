#include "GameFlowFixture.h"

#include "SaveTestSupport.h"
#include "core/SaveManager.h"
#include "core/SaveStore.h"
#include "ui/SkinManager.h"

#include <filesystem>
#include <functional>

namespace zv::test {
namespace {

namespace fs = std::filesystem;

// The main scene's game controller and interface with the save-failure notice, past its start-up (which loads
// and saves).
class SaveFaultTest : public GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        SceneObject* skinsObject = Make("Skins");
        skinsObject->SetActive(false);
        GameControl::skinManager = skinsObject->AddComponent<SkinManager>();
        UseCatalogue(0);
        MakeMain();
        ui->saveFailedToast = Element("Save Failed Toast", ui->Owner());
        Step();
    }
    std::string SavePath() const { return (dir / "Zorvane.sav").string(); }
    bool NoticeUp() const { return ui->saveFailedToast->Owner()->ActiveSelf() && ui->saveFailedToast->show; }
};

// A save that does not reach the disk is counted and shown, and the next save point tries again.
TEST_F(SaveFaultTest, AFailedSaveIsShownCountedAndRetriedAtTheNextSavePoint) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> fault;
        std::function<void(const fs::path& dir)> mend;
    };
    const std::vector<Case> cases = {
        {"the data folder cannot be made",
         [](const fs::path& d) {
             WriteBytes((d / "file").string(), {1});
             Application::SetDataPath((d / "file" / "data").string());
         },
         [](const fs::path& d) { Application::SetDataPath(d.string()); }},
        {"the temporary file cannot be made", [](const fs::path& d) { fs::create_directory(d / "Zorvane.sav.tmp"); },
         [](const fs::path& d) { fs::remove(d / "Zorvane.sav.tmp"); }},
    };
    ASSERT_TRUE(fs::exists(SavePath())) << "start-up saved";
    ASSERT_EQ(SaveManager::FailedSaves(), 0);
    int failures = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes before = ReadBytes(SavePath());
        catalogue->totalLevelsCompleted += 1;
        c.fault(dir);
        EXPECT_FALSE(SaveManager::SaveSettings());
        Step();
        EXPECT_EQ(SaveManager::FailedSaves(), ++failures);
        EXPECT_TRUE(NoticeUp());
        EXPECT_EQ(ReadBytes(SavePath()), before);

        c.mend(dir);
        EXPECT_TRUE(SaveManager::SaveSettings());
        EXPECT_EQ(SaveManager::FailedSaves(), failures);
        EXPECT_EQ(SaveStore().Load().saveFile.totalLevelsCompleted, catalogue->totalLevelsCompleted);
        Step(static_cast<int>((SaveManager::failedSaveNoticeSeconds + 1) * 60));
        EXPECT_FALSE(NoticeUp());
    }
}

// A save file that could not be read at start may hold more progress than what loaded in its place: no save of
// the run replaces it, and each save point says so.
TEST_F(SaveFaultTest, ASaveFileUnreadableAtStartIsNeverSavedOver) {
    SaveFile progress;
    progress.totalLevelsCompleted = progress.highestLevel = 12;
    ASSERT_TRUE(SaveStore().Save(progress));
    const Bytes before = ReadBytes(SavePath());

    SaveStore store;
    store.SetReadOps(FailingReads{SavePath(), true, EACCES}.Make());
    SaveManager::LoadSettings(store);
    EXPECT_EQ(catalogue->totalLevelsCompleted, 0) << "nothing else to load";
    for (int savePoint = 1; savePoint <= 2; ++savePoint) {
        EXPECT_FALSE(SaveManager::SaveSettings());
        EXPECT_EQ(SaveManager::FailedSaves(), savePoint);
        EXPECT_EQ(ReadBytes(SavePath()), before);
    }
    Step();
    EXPECT_TRUE(NoticeUp());
    EXPECT_TRUE(log.Contains(Log::Level::Error, "could not be read when the game started"));
}

}  // namespace
}  // namespace zv::test
