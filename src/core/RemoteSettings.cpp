/*
 * Ties the game controller to the remote configuration: the handler for fetched values is set
 * before the fetch begins, so early values are not missed. The report runs on its own timer and
 * does not wait for that fetch.
 */
#include "core/RemoteSettings.h"

#include "core/GameControl.h"
#include "core/SaveFile.h"
#include "platform/engine/Log.h"
#include "platform/services/AttributionEvent.h"
#include "platform/services/RemoteConfigKeys.h"
#include "platform/services/RemoteConfigValues.h"
#include "platform/services/TarvessaSDK.h"

namespace zv {

void RemoteSettings::Start(GameControl& game) {
    const Ref<GameControl> self(&game);
    // The handler can run long after this call, so it holds a Ref and tests it before use.
    TarvessaSDK::SetOnRemoteConfigValuesReceived([self] {
        if (GameControl* g = self.Get()) TopUpRevealGems(*g);
    });
    TarvessaSDK::StartRemoteConfig();
    game.StartSequence(DelayedReport());
}

void RemoteSettings::TopUpRevealGems(GameControl& game) {
    const int wanted = RemoteConfigValues::startWith_x_revealGems;
    // freeRevealGemGiven is the total granted so far: with 3 given and 5 wanted, 2 are added, and
    // a repeat adds none. A lowered value takes nothing back.
    if (game.freeRevealGemGiven >= wanted) return;
    const int added = wanted - game.freeRevealGemGiven;
    Log::Info("Added {0} revealGems", added);
    game.revealGemUsesAcquired = SaveFile::CountUp(game.revealGemUsesAcquired, added);
    game.freeRevealGemGiven = wanted;
}

void RemoteSettings::SendRemoteTestReport() {
    AttributionEvent event(TarvessaSDK::Settings().remoteTestEventToken);
    using K = RemoteConfigKeys;
    for (const char* key : {K::TestName, K::TestId, K::TestParameter, K::IsBaseline, K::TestValue})
        event.AddCallbackParameter(key, TarvessaSDK::GetRemoteConfigString(key));
    TarvessaSDK::TrackAttributionEvent(event);
}

Sequence RemoteSettings::DelayedReport() {
    co_await Wait::Seconds(reportDelaySeconds);
    SendRemoteTestReport();
}

}  // namespace zv
