/*
 * Checks that the static names on the game and UI controls lead to the running engine's own
 * session. The first test writes through one side and reads through the other, then runs a second
 * engine for a while and returns to the first. The others check what a new controller resets and
 * how the session behaves without one.
 */
#include "support/EngineFixture.h"

#include "core/GameControl.h"
#include "core/LevelControl.h"
#include "session/GameSession.h"
#include "ui/UIControl.h"

using namespace zv;
using namespace zv::test;
using GameMode = GameSession::GameMode;

class GameSessionTest : public EngineFixture {};

// The managers' static names are links onto the running engine's session, so a run's state can never leak
// into the next engine (the next test, a tool run beside the game).
TEST_F(GameSessionTest, StaticNamesReadAndWriteTheRunningEnginesSession) {
    auto* game = Make("Game Control")->AddComponent<GameControl>();
    auto* ui = Make("Canvas")->AddComponent<UIControl>();
    auto* level = Make("Level")->AddComponent<LevelControl>();
    level->SetEnabled(false);
    GameSession::Current().level = level;
    GameControl::SetMode(GameMode::Shooting);
    int victories = 0;
    GameControl::OnVictory.Subscribe([&victories] { ++victories; });

    GameSession& session = GameSession::Current();
    EXPECT_EQ(session.game.Get(), game);
    EXPECT_EQ(UIControl::inst.Get(), ui);
    EXPECT_EQ(GameControl::CurrentLevel(), level);
    EXPECT_EQ(session.mode, GameMode::Shooting);
    session.OnVictory.Raise();
    EXPECT_EQ(victories, 1);
    {
        // While this second engine lives it is the running one, so the same static names reach its
        // own fresh session.
        Engine other;
        EXPECT_FALSE(GameControl::inst);
        EXPECT_FALSE(UIControl::inst);
        EXPECT_EQ(GameControl::CurrentLevel(), nullptr);
        EXPECT_EQ(GameControl::CurrentMode(), GameMode::Finished);
        // Raised on the inner session's event, which has no subscriber, so the count stays at 1.
        GameControl::OnVictory.Raise();
    }
    EXPECT_EQ(victories, 1);
    EXPECT_EQ(GameControl::inst.Get(), game);
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Shooting);
}

TEST_F(GameSessionTest, AControllerTakingChargeStartsTheRunAfresh) {
    // Both values differ from the ones expected below, so a controller that left them alone would
    // fail the test.
    GameSession::Current().mode = GameMode::Scanning;
    GameSession::Current().initialTouch = true;
    Make("Game Control")->AddComponent<GameControl>();
    EXPECT_EQ(GameControl::CurrentMode(), GameMode::Finished);
    EXPECT_FALSE(GameControl::InitialTouch());
}

TEST_F(GameSessionTest, WithoutAGameControllerOutcomesDoNothingAndDelayedInteractionsWaitOnTheirTarget) {
    struct Counter : Triggerable {
        int fired = 0;
        void Trigger() override { ++fired; }
        void ResetTrigger() override {}
    };
    auto* target = Make("Door")->AddComponent<Counter>();
    GameSession::Current().LevelOutcome(true);
    GameSession::Current().Interact(InteractPlayer(target, 0.5f, false));
    // Ten frames at 60 a second are about 0.17 s, short of the 0.5 s delay; thirty more make about
    // 0.67 s.
    Step(10);
    EXPECT_EQ(target->fired, 0);
    Step(30);
    EXPECT_EQ(target->fired, 1);
}
