#pragma once

#include "platform/services/AttributionEvent.h"

namespace zv {

// Sends attribution events.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
};

}  // namespace zv
