#pragma once

#include "platform/engine/Sequence.h"

namespace zv {

class GameControl;

// The game's side of the remote settings: started with the game controller, they top up the reveal gems
// every player starts with once the fetched values are in, and report the remote-test values to the
// attribution service half a minute after the start.
class RemoteSettings {
public:
    static constexpr float reportDelaySeconds = 30;

    // Starts the kit's remote-configuration start-up (once per game start) and the delayed report.
    static void Start(GameControl& game);
    // A player given fewer free gems than the service now says gets the difference.
    static void TopUpRevealGems(GameControl& game);
    // The five remote-test keys, each with its current value, as one attribution event.
    static void SendRemoteTestReport();

private:
    static Sequence DelayedReport();
};

}  // namespace zv
