#pragma once

#include "platform/services/HapticsService.h"

namespace zv {

// Haptics as the browser's vibration, as long as the desktop's rumble of the same effect; silently nothing where
// the browser cannot vibrate (most desktops).
class WebHapticsService final : public HapticsService {
protected:
    void Send(Effect effect) override;
};

}  // namespace zv
