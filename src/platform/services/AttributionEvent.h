#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zv {

// One attribution event: the event token the publisher issued and its callback parameters, in order.
struct AttributionEvent {
    std::string token;
    std::vector<std::pair<std::string, std::string>> callbackParameters;

    explicit AttributionEvent(std::string token) : token(std::move(token)) {}
    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }
};

}  // namespace zv
