#pragma once

namespace zv {

// What the interface controller reaches on the game controller that may not be there yet: each reach
// compiles to nothing until the member it needs exists.
namespace UIControlPeers {

template <typename Game>
void UseBuyRevealGems(Game* game) {
    if constexpr (requires { game->UseBuyRevealGems(); }) {
        if (game) game->UseBuyRevealGems();
    }
}

}  // namespace UIControlPeers

}  // namespace zv
