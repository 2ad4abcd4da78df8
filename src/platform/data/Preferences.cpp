#include "platform/data/Preferences.h"

#include "platform/data/AtomicFile.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace zv {

Preferences Preferences::Load() { return LoadFrom(Application::DataPath() + "/" + kFileName); }

Preferences Preferences::LoadFrom(std::string path) {
    Preferences p;
    p.path = std::move(path);
    const AtomicFile::ReadResult read = AtomicFile::Read(p.path);
    if (!read.Ok()) {
        if (!read.error.empty()) Log::Warning("Settings not read: {0}", read.error);
        return p;
    }
    nlohmann::json parsed = nlohmann::json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
    if (!parsed.is_object()) {
        Log::Warning("Settings in {0} are not a JSON object; the defaults apply", p.path);
        return p;
    }
    p.values = std::move(parsed);
    return p;
}

bool Preferences::GetBool(const std::string& key, bool fallback) const {
    const auto it = values.find(key);
    return it != values.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    const auto it = values.find(key);
    return it != values.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

bool Preferences::Save() const {
    Application::EnsureDataPath();
    const std::string text = values.dump(2) + "\n";
    const AtomicFile::Result written =
        AtomicFile::Write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!written) Log::Warning("Settings not saved: {0}", written.error);
    return written.ok;
}

}  // namespace zv
