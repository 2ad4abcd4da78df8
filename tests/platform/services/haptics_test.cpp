/*
 * Drives the recording and desktop haptics services through Play and SetEnabled to pin down when
 * an effect gets through. A service starts switched off, and an effect played while it is off is
 * lost. The desktop service turns the others into rumbles for a callback, or only counts them when
 * it was given no callback.
 */
#include "ServicesFixture.h"

#include "platform/services/DesktopHapticsService.h"
#include "platform/services/HeadlessHapticsService.h"

#include <gmock/gmock.h>

using namespace zv;
using namespace zv::test;
using ::testing::ElementsAre;
using Effect = HapticsService::Effect;

class Haptics : public ServicesFixture {};

TEST_F(Haptics, NothingIsSentWhileSwitchedOff) {
    auto& haptics = Services::Install<HeadlessHapticsService>();
    EXPECT_FALSE(haptics.Enabled()) << "off until the game switches it on";
    haptics.Play(Effect::HeavyTap);
    haptics.SetEnabled(true);
    haptics.Play(Effect::LightTap);
    haptics.Play(Effect::MediumTap);
    haptics.Play(Effect::HeavyTap);
    haptics.Play(Effect::LongVibration);
    haptics.SetEnabled(false);
    haptics.Play(Effect::HeavyTap);
    // Play ran six times. The heavy taps before switching on and after switching off are dropped,
    // not held back for later.
    EXPECT_THAT(haptics.Sent(),
                ElementsAre(Effect::LightTap, Effect::MediumTap, Effect::HeavyTap, Effect::LongVibration));
}

TEST_F(Haptics, DesktopRumblesThroughTheSinkHeavierForHeavierTaps) {
    std::vector<DesktopHapticsService::Rumble> rumbles;
    auto& haptics =
        Services::Install<DesktopHapticsService>([&](const DesktopHapticsService::Rumble& r) { rumbles.push_back(r); });
    // Still switched off here, so the sink must not be called.
    haptics.Play(Effect::HeavyTap);
    EXPECT_TRUE(rumbles.empty());
    haptics.SetEnabled(true);
    // The sink appends one rumble for each effect, so indexes 0 to 3 below follow this list's
    // order.
    for (Effect e : {Effect::LightTap, Effect::MediumTap, Effect::HeavyTap, Effect::LongVibration}) haptics.Play(e);
    ASSERT_EQ(rumbles.size(), 4u);
    EXPECT_LT(rumbles[0].highFrequency, rumbles[1].highFrequency);
    EXPECT_LT(rumbles[1].highFrequency, rumbles[2].highFrequency);
    EXPECT_LT(rumbles[0].milliseconds, rumbles[2].milliseconds);
    EXPECT_GT(rumbles[3].milliseconds, rumbles[2].milliseconds * 3) << "the long vibration is felt as long";
    for (const auto& r : rumbles) {
        EXPECT_GT(r.lowFrequency, 0.f);
        EXPECT_LE(r.highFrequency, 1.f);
    }
}

TEST_F(Haptics, DesktopWithoutAPadOnlyCounts) {
    auto& haptics = Services::Install<DesktopHapticsService>();
    haptics.SetEnabled(true);
    haptics.Play(Effect::MediumTap);
    // Having nowhere to send an effect is normal on a desktop, so it raises the count without
    // logging.
    EXPECT_EQ(haptics.UnsentCount(), 1);
    EXPECT_EQ(log.Entries().size(), 0u);
}
