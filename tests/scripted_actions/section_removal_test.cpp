#include "core/GameFlowFixture.h"

#include "scripted_actions/SARemoveCharacter.h"

namespace zv::test {
namespace {

using Status = Character::Status;

class SectionRemoval : public GameFlowFixture {
protected:
    SARemoveCharacter* Remover(bool withParticles, bool hide = false) {
        auto* remove = Make("Remove")->AddComponent<SARemoveCharacter>();
        remove->statusForAction = Status::Escaping;
        remove->withParticles = withParticles;
        remove->hide = hide;
        return remove;
    }
};

// Escaped aliens taken out by their chains are the section's last enemies: the section completes once the
// last one is gone, without waiting for another zap or death. A hidden one still holds it up.
TEST_F(SectionRemoval, RemovingTheLastEnemyCompletesTheSection) {
    MakeMain();
    MakeLevel({1, 1});
    Character* hidden = AddCharacter(0);
    Character* atOnce = AddCharacter(0);
    Character* puffed = AddCharacter(0);
    ASSERT_TRUE(ReachStartScreen() && RideToPrompt());
    for (Character* c : {hidden, atOnce, puffed}) c->SetCurrentStatus(Status::Escaping);

    Remover(false, true)->StartFor(hidden);
    const Ref<Character> first(atOnce);
    Remover(false)->StartFor(atOnce);
    ASSERT_TRUE(StepUntil([&] { return !first; }, 5));
    Step(3);
    EXPECT_EQ(level->sectionCompleteCRRunning, -1) << "two still count, one of them hidden";
    hidden->StartSequence(hidden->SetStatusDead());
    Step(3);
    EXPECT_EQ(level->sectionCompleteCRRunning, -1);

    const Ref<Character> last(puffed);
    Remover(true)->StartFor(puffed);
    Step(30);
    ASSERT_TRUE(last) << "the puff takes 0.6 seconds";
    ASSERT_TRUE(StepUntil([&] { return !last; }, 20));
    EXPECT_TRUE(StepUntil([&] { return level->sectionCompleteCRRunning == 0; }, 3));
    EXPECT_TRUE(StepUntil([&] { return level->currentSection == 1; }, 600));
}

}  // namespace
}  // namespace zv::test
