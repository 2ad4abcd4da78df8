#pragma once

#include "platform/services/AttributionService.h"
#include "platform/services/JsonLinesFile.h"

#include <string>

namespace zv {

// Attribution events as JSON lines in the data folder, beside the analytics file.
class DesktopAttributionService final : public AttributionService {
public:
    static constexpr const char* DefaultFileName = "attribution.jsonl";

    explicit DesktopAttributionService(std::string fileName = DefaultFileName);

    void TrackEvent(const AttributionEvent& event) override;

    std::string Path() const { return file.Path(); }

private:
    JsonLinesFile file;
};

}  // namespace zv
