#pragma once

#include "core/SaveFile.h"
#include "core/SaveSources.h"
#include "core/SaveStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zv {

// The game's side of the save file: what goes into it and how its values come back into play. The live objects
// hand their state over as SaveSources; SaveStore does the disk work.
class SaveManager {
public:
    // Appended directly to the data folder's path.
    static constexpr const char* saveFileString = "/Zorvane.sav";

    // Empty (with a warning) when the catalogue, the skin manager or the game controller is missing.
    static std::optional<SaveFile> BuildSaveFile(const SaveSources& sources, const std::string& version);
    // Builds the record from the live state and writes the data folder's save file; false when nothing was written.
    // A save that fails on the disk (or is held back because the file could not be read at start) is counted in
    // the session and shown to the player; nothing else is needed to retry, as every save point writes it all.
    static bool SaveSettings(const SaveSources& sources);
    // How long the notice of a failed save stays up, in real seconds.
    static constexpr float failedSaveNoticeSeconds = 4;
    // Saves of this run that did not reach the disk.
    static int FailedSaves();

    // The live game: GameControl::inst and its levelManager and skinManager. Nothing is written (and the file
    // on disk is untouched) when any of the three is missing.
    static bool SaveSettings();
    static SaveSources LiveSources();
    // Reads the data folder's save file (or its backup) into the live game; a missing part is logged and the
    // rest still loads. Without a file everything keeps its initial value. A file that is there but cannot be
    // read holds every later save of the run back (see SaveStore).
    static void LoadSettings();
    static void LoadSettings(const SaveStore& store);
    // The load rules applied to a decoded record, so tests can drive them without a file.
    static void ApplyLoaded(const SaveFile& file);

    // The funnel to play after a load: the saved one only when the file comes from this very version and names
    // an existing funnel (else 0); from another version the designer-set funnel stays.
    static std::int32_t LoadedFunnel(const SaveFile& file, std::int32_t currentFunnel, std::int32_t funnelCount,
                                     const std::string& runningVersion);
    // Zeros as long as the longer of the two arrays, the file's entries at the front.
    static std::vector<std::int32_t> LoadedTutorialProgress(const std::vector<std::int32_t>& current,
                                                            const SaveFile& file);
};

}  // namespace zv
