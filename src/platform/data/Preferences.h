#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace zv {

// The player's own choices (sound on, the window's size, ...) in a small JSON file of their own beside the save,
// so that nothing of them ever enters the save file's stream. A missing or unreadable file reads as no choices
// made (each value then its default); a write replaces the file whole.
class Preferences {
public:
    static constexpr const char* kFileName = "Settings.json";

    // The file in the application's data folder as it is now.
    static Preferences Load();
    static Preferences LoadFrom(std::string path);

    bool GetBool(const std::string& key, bool fallback) const;
    int GetInt(const std::string& key, int fallback) const;
    void SetBool(const std::string& key, bool value) { values[key] = value; }
    void SetInt(const std::string& key, int value) { values[key] = value; }
    bool Has(const std::string& key) const { return values.contains(key); }

    // False, with the reason logged, when the file could not be written.
    bool Save() const;
    const std::string& Path() const { return path; }

private:
    std::string path;
    nlohmann::json values = nlohmann::json::object();
};

}  // namespace zv
