#pragma once

#include "platform/services/StoreService.h"

#include <string>
#include <vector>

namespace zv {

// Records every address it was asked to open (refused ones never get here).
class HeadlessStoreService final : public StoreService {
public:
    const std::vector<std::string>& Opened() const { return opened; }

protected:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }

private:
    std::vector<std::string> opened;
};

}  // namespace zv
