#pragma once

#include <string>
#include <string_view>

namespace zv {

// Opens store pages. Only http and https addresses are ever handed on: anything else (files,
// scripts, other schemes, spaces or control characters) is refused with a warning.
class StoreService {
public:
    virtual ~StoreService() = default;

    // False when the address was refused or could not be opened.
    bool OpenStorePage(const std::string& url);

    static bool IsAcceptedAddress(std::string_view url);

protected:
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace zv
