/*
 * Looks a setting up in two layers, the activated values and the registered defaults, and converts
 * it to the type asked for. The typed getters share Read, which tries the activated layer, then
 * the default, then an empty value of the type, and logs why a layer was passed over. Completions
 * go through Poster, which ties each task to the service's lifetime by a weak token.
 */
#include "platform/services/RemoteConfigService.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <type_traits>

namespace zv {
namespace {

// Nothing comes back when the value does not suit T. Any value becomes a string and a whole number
// widens to double, but the rest must match exactly: 20 reads as 20.0, while 20.0 is refused as a
// whole number and 1 as a bool.
template <typename T>
std::optional<T> Convert(const RemoteConfigService::Value& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return RemoteConfigService::ToString(value);
    } else if constexpr (std::is_same_v<T, double>) {
        if (const auto* d = std::get_if<double>(&value)) return *d;
        if (const auto* i = std::get_if<int64_t>(&value)) return static_cast<double>(*i);
        return std::nullopt;
    } else {
        if (const auto* v = std::get_if<T>(&value)) return *v;
        return std::nullopt;
    }
}

}  // namespace

// Only the lifetime of alive matters, not its content: weak pointers to it expire when the service
// is destroyed.
RemoteConfigService::RemoteConfigService() : alive(std::make_shared<char>()) {}
RemoteConfigService::~RemoteConfigService() = default;

void RemoteConfigService::SetDefaults(Defaults newDefaults, std::function<void()> done) {
    for (auto& [key, value] : newDefaults) {
        // A named reference: clang before 16 cannot capture a structured binding.
        const std::string& name = key;
        // A linear search over a vector keeps the order of registration. It finishes before key is
        // moved from, so name is still intact while it is compared.
        auto it = std::find_if(defaults.begin(), defaults.end(), [&](const auto& d) { return d.first == name; });
        if (it != defaults.end())
            it->second = std::move(value);
        else
            defaults.emplace_back(std::move(key), std::move(value));
    }
    if (done) PostToMainThread(std::move(done));
}

const RemoteConfigService::Value* RemoteConfigService::FindDefault(std::string_view key) const {
    for (const auto& [k, v] : defaults)
        if (k == key) return &v;
    return nullptr;
}

template <typename T>
T RemoteConfigService::Read(std::string_view key, const char* typeName) const {
    const Value* fallback = FindDefault(key);
    const std::string fallbackText = fallback ? ToString(*fallback) : std::string("none");
    // Before the first activation the default is used without a warning. Afterwards a bad value is
    // reported: with a default of 30 and a fetched "abc", GetInt warns and returns 30.
    if (activated) {
        auto it = activated->find(key);
        if (it == activated->end()) {
            Log::Warning("Remote setting {0} was not fetched; using the default {1}", key, fallbackText);
        } else if (auto value = Convert<T>(it->second)) {
            return *value;
        } else {
            Log::Warning("Remote setting {0} is a {1}, not a {2}; using the default {3}", key, TypeName(it->second),
                         typeName, fallbackText);
        }
    }
    if (fallback) {
        if (auto value = Convert<T>(*fallback)) return *value;
        Log::Warning("Remote setting {0} has a default of type {1}, not {2}", key, TypeName(*fallback), typeName);
    } else {
        Log::Warning("Remote setting {0} has no default", key);
    }
    // No layer had a usable value, so the caller gets false, 0 or an empty string.
    return T{};
}

bool RemoteConfigService::GetBool(std::string_view key) const { return Read<bool>(key, "bool"); }
int64_t RemoteConfigService::GetInt(std::string_view key) const { return Read<int64_t>(key, "whole number"); }
double RemoteConfigService::GetDouble(std::string_view key) const { return Read<double>(key, "number"); }
std::string RemoteConfigService::GetString(std::string_view key) const { return Read<std::string>(key, "string"); }

const char* RemoteConfigService::TypeName(const Value& value) {
    // The cases follow the order of the alternatives in Value and must change with it.
    switch (value.index()) {
        case 0:
            return "bool";
        case 1:
            return "whole number";
        case 2:
            return "number";
        default:
            return "string";
    }
}

std::string RemoteConfigService::ToString(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else
                return fmt::format("{}", v);
        },
        value);
}

const char* RemoteConfigService::Name(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::Unavailable:
            return "Unavailable";
    }
    return "Unknown";
}

void RemoteConfigService::PostToMainThread(std::function<void()> task) { Poster()(std::move(task)); }

std::function<void(std::function<void()>)> RemoteConfigService::Poster() {
    Engine* engine = Engine::TryCurrent();
    // The token is weak so that a waiting task does not prolong it, and it is checked when the
    // task runs, not when it is posted. The engine is held as a plain pointer, so the returned
    // function must not be called once the engine is gone.
    std::weak_ptr<char> token = alive;
    return [engine, token](std::function<void()> task) {
        // Without an engine (a tool run) there is no later frame: finish in place.
        if (!engine) {
            if (!token.expired()) task();
            return;
        }
        engine->Post([token, task = std::move(task)] {
            if (!token.expired()) task();
        });
    };
}

}  // namespace zv
