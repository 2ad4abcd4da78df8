#include "core/RewardedAdvert.h"

#include "audio/AudioManager.h"
#include "core/GameControl.h"
#include "core/SaveFile.h"
#include "platform/engine/Time.h"
#include "platform/services/TarvessaSDK.h"

#include <memory>
#include <optional>

namespace zv {

namespace {

// Shared with the advert's callbacks, which may still arrive after the sequence has moved on.
struct AdvertState {
    bool waiting = true;
    std::optional<bool> result;
};

}  // namespace

std::string RewardedAdvert::Placement(int rvCount) {
    switch (rvCount) {
        case 0:
            return firstRVPlacement;
        case 1:
            return secondRVPlacement;
        case 2:
            return thirdRVPlacement;
        default:
            return {};
    }
}

Sequence RewardedAdvert::Show(GameControl* game, bool* granted) {
    *granted = false;
    const std::string placement = Placement(game ? game->rvCount : 0);
    AudioManager::StopAllLoops();
    Time::SetTimeScale(0);

    auto state = std::make_shared<AdvertState>();
    // The waits below read the state through a plain pointer; the local shared_ptr keeps it alive.
    AdvertState* s = state.get();
    RewardedAdCallbacks callbacks;
    callbacks.onStart = [state] { state->waiting = true; };
    callbacks.onFinish = [state] { state->waiting = false; };
    callbacks.onFailure = [state] {
        state->waiting = false;
        state->result = false;
    };
    callbacks.onSuccess = [state] {
        state->waiting = false;
        state->result = true;
    };
    TarvessaSDK::ShowRewardedAd(placement, std::move(callbacks));
    if (game) game->rvCount = SaveFile::CountUp(game->rvCount);

    // Frame by frame, not by game time, which stands still while the advert shows.
    while (s->waiting) co_await Wait::NextFrame();
    Time::SetTimeScale(1);

    for (float elapsed = 0; !s->result && elapsed < resultWaitSeconds; elapsed += Time::DeltaTime())
        co_await Wait::NextFrame();
    *granted = s->result.value_or(false);
}

}  // namespace zv
