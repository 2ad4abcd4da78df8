/*
 * Stores a copy of each attribution event and exposes the list by reference, so events tracked
 * later appear in it too.
 */
#pragma once

#include "platform/services/AttributionService.h"

#include <vector>

namespace zv {

// Records every attribution event, in order.
class HeadlessAttributionService final : public AttributionService {
public:
    void TrackEvent(const AttributionEvent& event) override { events.push_back(event); }
    const std::vector<AttributionEvent>& Events() const { return events; }

private:
    std::vector<AttributionEvent> events;
};

}  // namespace zv
