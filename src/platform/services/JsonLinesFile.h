#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace zv {

// Appends one JSON object per line to a file in the data folder, stamped with the time of the
// call. Write failures are logged once per run of failures and never thrown.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string fileName);

    // Writes {"time": ..., then the record's own fields}; false when the line could not be written.
    bool Append(const nlohmann::ordered_json& record);
    // Where lines go now: the data folder may change between calls.
    std::string Path() const;

private:
    std::string fileName;
    bool failing = false;
};

}  // namespace zv
