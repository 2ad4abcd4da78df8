#pragma once

#include "platform/services/StoreService.h"

#include <string>

namespace zv {

// Opens store pages in a new tab of the player's browser.
class WebStoreService final : public StoreService {
protected:
    bool Open(const std::string& url) override;
};

}  // namespace zv
