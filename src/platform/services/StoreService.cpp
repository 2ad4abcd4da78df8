#include "platform/services/StoreService.h"

#include "platform/engine/Log.h"

#include <fmt/core.h>

#include <cctype>

namespace zv {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The address as it may be logged: control characters shown as escapes so they cannot forge lines.
std::string Printable(std::string_view url) {
    std::string out;
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f)
            out += fmt::format("\\x{:02x}", c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

bool StoreService::IsAcceptedAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    // There must be a host before any path, query or fragment.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool StoreService::OpenStorePage(const std::string& url) {
    if (!IsAcceptedAddress(url)) {
        Log::Warning("Store page \"{0}\" refused: only http and https addresses are opened", Printable(url));
        return false;
    }
    return Open(url);
}

}  // namespace zv
