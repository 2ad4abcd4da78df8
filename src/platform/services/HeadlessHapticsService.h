#pragma once

#include "platform/services/HapticsService.h"

#include <vector>

namespace zv {

// Records every effect that was sent (none while switched off).
class HeadlessHapticsService final : public HapticsService {
public:
    const std::vector<Effect>& Sent() const { return sent; }

protected:
    void Send(Effect effect) override { sent.push_back(effect); }

private:
    std::vector<Effect> sent;
};

}  // namespace zv
