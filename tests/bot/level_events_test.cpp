/*
 * Runs one level with the bot and judges it by what a per-frame callback gathered along the way.
 * The callback folds passing states into two flags and a running minimum, so a sound, text or
 * light level that has changed again by the end still counts. The checks after PlayLevel read
 * those locals and the returned outcome.
 */
#include "Autoplay.h"
#include "BotGameFixture.h"

#include "audio/AudioManager.h"
#include "core/GameTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullMixer.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Content.h"
#include "platform/data/TemplateAsset.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LightingSettings.h"
#include "platform/render/SceneText.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace zv;

namespace {

namespace fs = std::filesystem;

// The shipped City Plaza played by the bot as the command line plays it: what its ride sets off at the bus
// stop reaches the player (the evening, the crash, the sign), and the level is still won.
class ShippedLevelEvents : public test::BotGameFixture {
protected:
    ShippedLevelEvents() : BotGameFixture(1) {}

    void SetUp() override {
        BotGameFixture::SetUp();
        UseCampaignOf({"content/scenes/present_day_1.json"});
    }
};

TEST_F(ShippedLevelEvents, TheBusStopRideBringsTheEveningTheCrashAndTheSign) {
    bool crashHeard = false, signDelayed = false;
    // Starts at 1 and can only fall: with sampled greens of 0.8, 0.4 and 0.7 it ends at 0.4, under
    // the 0.45 limit. If no lighting settings are ever current it stays 1 and the check fails.
    float darkestSky = 1;
    app::Autoplay::Options options;
    options.levels = 1;
    options.afterFrame = [&] {
        // A finite lastPlayedTime is taken as proof that the crash sound has played.
        if (AudioManager* a = AudioManager::inst.Get())
            crashHeard = crashHeard || std::isfinite(a->carCrashSFX.lastPlayedTime);
        for (SceneText* t : engine.FindObjectsOfType<SceneText>())
            if (t->GetText().find("DELAYED") != std::string::npos) signDelayed = true;
        if (const LightingSettings* l = LightingSettings::Current())
            darkestSky = std::min(darkestSky, l->ambientSkyColor.g);
    };
    app::Autoplay bot(host, options);
    ASSERT_TRUE(bot.Start());
    const app::Autoplay::Outcome outcome = bot.PlayLevel();
    EXPECT_TRUE(outcome.victory) << "after " << outcome.frames << " frames";
    EXPECT_TRUE(crashHeard);
    EXPECT_TRUE(signDelayed);
    EXPECT_LT(darkestSky, 0.45f) << "the evening came over the plaza";
}

}  // namespace
