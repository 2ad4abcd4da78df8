/*
 * Appends each attribution event to a file as one JSON record.
 */
#include "platform/services/DesktopAttributionService.h"

namespace zv {

DesktopAttributionService::DesktopAttributionService(std::string fileName) : file(std::move(fileName)) {}

void DesktopAttributionService::TrackEvent(const AttributionEvent& event) {
    // Starting from an object gives an event without parameters {} rather than null.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.callbackParameters) parameters[key] = value;
    file.Append({{"kind", "attribution"}, {"token", event.token}, {"parameters", parameters}});
}

}  // namespace zv
