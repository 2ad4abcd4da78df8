#pragma once

#include "core/SaveFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace zv {

class GameControl;
class LevelManager;
class SkinManager;

// One member of the save file as the codec, the sanitiser, `save show` and the binding to the live game all see
// it: its name in the stream, its place in SaveFile (whose type is its stream type), what a save of ours never
// holds in it, and what the game keeps there. Its default, which a file without it loads as, is its initialiser
// in SaveFile. Adding a member is a SaveFile member and one line in the table (SaveFileMember.cpp), whose entries
// are checked at compile time.
struct SaveFileMember {
    using Field = std::variant<std::optional<std::string> SaveFile::*, std::int32_t SaveFile::*, bool SaveFile::*,
                               std::optional<std::vector<bool>> SaveFile::*,
                               std::optional<std::vector<std::int32_t>> SaveFile::*>;

    // What SanitizeSaveFile mends.
    enum class Check {
        None,
        Counter,            // an Int32 below 0 becomes 0, one above SaveFile::counterLimit that limit
        StagesNotNegative,  // an Int32 array's entries below 0 become 0
        NoRepeats,          // an Int32 array keeps only the first of equal entries
    };

    // A field of the level catalogue, the skin manager or the game controller: copied into the member on save and
    // back on load, a list only when the file has one. SaveManager loads a `loadedByRule` field by its own rule.
    struct Live {
        using Field =
            std::variant<int LevelManager::*, std::vector<int> LevelManager::*, std::vector<int> SkinManager::*,
                         int GameControl::*, bool GameControl::*, std::vector<int> GameControl::*>;
        Field field;
        bool loadedByRule = false;
    };
    // One flag per skin of a library, in library order; an empty slot is false.
    struct SkinFlags {
        int skinType;   // alien, gun, scanner: the index of chosenSkins
        bool unlocked;  // else claimed
    };
    // The running application's version; on load it is only compared (SaveManager::LoadedFunnel).
    struct AppVersion {};
    // A member no longer used, written as one 0 because other readers still expect it; never loaded.
    struct RetiredZero {};
    using Source = std::variant<Live, SkinFlags, AppVersion, RetiredZero>;

    // Whether live field pointer L can hold member pointer M's value: the same type, or a list for an Int32 array.
    template <class L, class M>
    struct Fits : std::false_type {};
    template <class T, class C>
    struct Fits<T C::*, T SaveFile::*> : std::true_type {};
    template <class C>
    struct Fits<std::vector<int> C::*, std::optional<std::vector<std::int32_t>> SaveFile::*> : std::true_type {};

    const char* name;
    Field field;
    Check check;
    Source source;
    // Added after saves were already out there: a file without it is an older save of ours, loaded without a
    // warning (its default stands) and never taken for a damaged one.
    bool addedLater = false;

    // The member in `file` when it is of type T, else null.
    template <class T>
    T* In(SaveFile& file) const {
        const auto* member = std::get_if<T SaveFile::*>(&field);
        return member ? &(file.*(*member)) : nullptr;
    }
    template <class T>
    const T* In(const SaveFile& file) const {
        const auto* member = std::get_if<T SaveFile::*>(&field);
        return member ? &(file.*(*member)) : nullptr;
    }

    // Every member, in stream order.
    static std::span<const SaveFileMember> All();
};

}  // namespace zv
