#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zv {

// Remote settings: the game registers typed defaults, the service fetches and activates values,
// and the typed reads fall back to the default (with a warning) where a fetched value is missing
// or of the wrong type. Every completion runs on the main thread, in a later frame, and never
// once the service is gone (callers may rely on the service still being there).
class RemoteConfigService {
public:
    using Value = std::variant<bool, int64_t, double, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    using Defaults = std::vector<std::pair<std::string, Value>>;
    enum class DependencyStatus { Available, Unavailable };

    RemoteConfigService();
    virtual ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Registered in order; a key registered again takes the new default.
    virtual void SetDefaults(Defaults defaults, std::function<void()> done);
    // done(true) when fetched values were activated; done(false) leaves the defaults (or the
    // values of an earlier fetch) in force.
    virtual void FetchAndActivate(std::function<void(bool activated)> done) = 0;

    bool GetBool(std::string_view key) const;
    int64_t GetInt(std::string_view key) const;
    // Whole numbers read as doubles too.
    double GetDouble(std::string_view key) const;
    // Every value has a string form ("true", "12"), so a string read never falls back for its type.
    std::string GetString(std::string_view key) const;

    const Defaults& RegisteredDefaults() const { return defaults; }
    bool HasActivatedValues() const { return activated.has_value(); }

    static const char* TypeName(const Value& value);
    static std::string ToString(const Value& value);
    static const char* Name(DependencyStatus status);

protected:
    void Activate(Values values) { activated = std::move(values); }
    // Runs the task on the main thread in a later frame, skipped if this service is gone by then.
    // Without an engine there are no frames and the task runs at once. Call on the main thread.
    void PostToMainThread(std::function<void()> task);
    // The same, taken on the main thread and handed to a worker (only while an engine runs).
    std::function<void(std::function<void()>)> Poster();

private:
    template <typename T>
    T Read(std::string_view key, const char* typeName) const;
    const Value* FindDefault(std::string_view key) const;

    Defaults defaults;
    std::optional<Values> activated;
    std::shared_ptr<char> alive;
};

}  // namespace zv
