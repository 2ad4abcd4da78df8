/*
 * Carries progress between the live game and the save store. Saving collects a record from the
 * level catalogue, the skin manager and the game controller, fills in the members that have no
 * live field, and writes it only if all three were there. Loading is more lenient: ApplyLoaded
 * gives each object that exists its part, and logs an error for one that does not. Both directions
 * walk the member table, and fields marked loadedByRule are set by code of their own on load. The
 * session links the two, since a file found unreadable on load blocks the saves that follow.
 */
#include "core/SaveManager.h"

#include "core/GameControl.h"
#include "core/LevelManager.h"
#include "core/SaveFileMember.h"
#include "core/SaveStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "session/GameSession.h"
#include "ui/SkinManager.h"
#include "ui/UIControl.h"

#include <algorithm>
#include <type_traits>
#include <variant>

namespace zv {
namespace {

// Takes the class out of a pointer to member, so that ForEachLiveField can tell whose field a row
// names. The primary template has no body, so any other type fails to compile.
template <class P>
struct ClassOf;
template <class T, class C>
struct ClassOf<T C::*> {
    using type = C;
};

// Calls `copy(live, member)` for each of `owner`'s live fields (SaveFileMember::Live) and the member it holds.
template <class Owner, class Copy>
void ForEachLiveField(Owner& owner, bool withLoadedByRule, Copy copy) {
    for (const SaveFileMember& m : SaveFileMember::All()) {
        const auto* live = std::get_if<SaveFileMember::Live>(&m.source);
        if (!live || (live->loadedByRule && !withLoadedByRule)) continue;
        std::visit(
            [&](auto livePtr, auto filePtr) {
                using L = decltype(livePtr);
                // The lambda is compiled for each pairing of pointer types, and `owner.*livePtr`
                // is valid only for the owner's own class; the constexpr test discards the rest.
                // Rows of other owners are thus skipped at run time. The const is removed because
                // SaveLive passes a const owner.
                if constexpr (std::is_same_v<typename ClassOf<L>::type, std::remove_const_t<Owner>> &&
                              SaveFileMember::Fits<L, decltype(filePtr)>::value) {
                    copy(owner.*livePtr, filePtr);
                }
            },
            live->field, m.field);
    }
}

template <class Owner>
void SaveLive(const Owner& owner, SaveFile& file) {
    // True includes the loadedByRule fields, since their rule concerns loading only.
    ForEachLiveField(owner, true, [&file](const auto& live, auto member) {
        auto& saved = file.*member;
        using Saved = std::remove_reference_t<decltype(saved)>;
        if constexpr (std::is_same_v<Saved, std::remove_cvref_t<decltype(live)>>) {
            saved = live;
        } else {
            // The types differ only for lists, where the record has an optional around the vector.
            // A live list is therefore saved as present even when empty, never as a null.
            saved = typename Saved::value_type(live.begin(), live.end());
        }
    });
}

// The members loaded by a rule of their own are left to the caller.
template <class Owner>
void LoadLive(const SaveFile& file, Owner& owner) {
    ForEachLiveField(owner, false, [&file](auto& live, auto member) {
        const auto& saved = file.*member;
        using Live = std::remove_reference_t<decltype(live)>;
        if constexpr (std::is_same_v<Live, std::remove_cvref_t<decltype(saved)>>) {
            live = saved;
        } else if (saved) {
            // Reached only when the file has the array; a null leaves the live list as it was.
            live.assign(saved->begin(), saved->end());
        }
    });
}

// The running engine's session; none in tests that drive the save without an engine.
GameSession* Session() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->Local<GameSession>() : nullptr;
}

}  // namespace

std::optional<SaveFile> SaveManager::BuildSaveFile(const SaveSources& sources, const std::string& version) {
    // Names only the first absent source, in this order, even if several are absent.
    const char* missing = !sources.catalogue    ? "level catalogue"
                          : !sources.skins      ? "skin manager"
                          : !sources.controller ? "game controller"
                                                : nullptr;
    if (missing) {
        Log::Warning("Save skipped: no {}", missing);
        return std::nullopt;
    }
    SaveFile file = sources.members;
    for (const SaveFileMember& m : SaveFileMember::All()) {
        // In gives null when the member has another type, so the tests of `text` and `ints` below
        // guard the writes.
        auto* text = m.In<std::optional<std::string>>(file);
        auto* ints = m.In<std::optional<std::vector<std::int32_t>>>(file);
        if (std::holds_alternative<SaveFileMember::AppVersion>(m.source) && text) *text = version;
        // The braces make a list of one entry, 0; in parentheses the 0 would be a length and the
        // array would be empty.
        if (std::holds_alternative<SaveFileMember::RetiredZero>(m.source) && ints) *ints = std::vector<std::int32_t>{0};
    }
    return file;
}

bool SaveManager::SaveSettings(const SaveSources& sources) {
    const std::optional<SaveFile> file = BuildSaveFile(sources, Application::Version());
    // An absent source ends the save before the failure count, so it is logged but neither counted
    // nor shown to the player.
    if (!file) return false;
    GameSession* session = Session();
    bool saved = false;
    // LoadSettings sets this flag from the result of each load. While it stands, nothing is
    // written, and the attempt is counted below like a write that failed.
    if (session && session->saveFileHeld) {
        Log::Error(
            "Save file {} not written: it could not be read when the game started, and the progress in play "
            "may be less than what it holds",
            SaveStore().Path());
    } else {
        // The store is not asked to write if the data path cannot be ensured.
        saved = Application::EnsureDataPath() && SaveStore().Save(*file);
    }
    // Without a session there is nowhere to count a failure, so the plain result goes back.
    if (saved || !session) return saved;
    ++session->failedSaves;
    // The failure is already counted, so it is kept even when there is no UI to show the notice.
    if (UIControl* ui = UIControl::inst.Get()) ui->PopUpTransition(ui->saveFailedToast, failedSaveNoticeSeconds);
    return false;
}

int SaveManager::FailedSaves() {
    const GameSession* session = Session();
    // Without a session this is 0 as well, so 0 alone does not show that a save succeeded.
    return session ? session->failedSaves : 0;
}

// An absent object is not an error here: its part of the record keeps the defaults, and
// BuildSaveFile later refuses the save.
SaveSources SaveManager::LiveSources() {
    SaveSources sources;
    if (const LevelManager* catalogue = GameControl::levelManager.Get()) {
        sources.catalogue = true;
        SaveLive(*catalogue, sources.members);
        // Through the catalogue's own getter, which holds a level won but not yet left as won.
        const Int3 progress = catalogue->LevelSaveInfo();
        // These must come after SaveLive, which has just put the raw fields into the same three
        // members. The order x, y, z is the one in which ApplyLoaded passes them back to
        // SetLevelSaveInfo.
        sources.members.totalLevelsCompleted = progress.x;
        sources.members.levelSectionsCompleted = progress.y;
        sources.members.highestLevel = progress.z;
    }
    if (const SkinManager* skinManager = GameControl::skinManager.Get()) {
        sources.skins = true;
        SaveLive(*skinManager, sources.members);
        // The skin flags are not live fields, so SaveLive has passed them over; the manager builds
        // each of these arrays on request.
        for (const SaveFileMember& m : SaveFileMember::All()) {
            const auto* flags = std::get_if<SaveFileMember::SkinFlags>(&m.source);
            auto* saved = m.In<std::optional<std::vector<bool>>>(sources.members);
            if (flags && saved) {
                *saved = skinManager->SaveUnlocks(static_cast<SkinManager::SkinType>(flags->skinType), flags->unlocked);
            }
        }
    }
    if (const GameControl* game = GameControl::inst.Get()) {
        sources.controller = true;
        SaveLive(*game, sources.members);
    }
    return sources;
}

bool SaveManager::SaveSettings() { return SaveSettings(LiveSources()); }

void SaveManager::LoadSettings() { LoadSettings(SaveStore()); }

void SaveManager::LoadSettings(const SaveStore& store) {
    // Stays empty without a skin manager. Sizes of 0 would say something else, namely that the
    // libraries have no skins.
    std::optional<SkinLibrarySizes> skinSizes;
    if (const SkinManager* skinManager = GameControl::skinManager.Get()) {
        SkinLibrarySizes& sizes = skinSizes.emplace();
        for (int type = 0; type < SaveFile::skinTypeCount; ++type)
            sizes[type] = static_cast<int>(skinManager->skinLibrarys[type].skins.size());
    }
    const SaveStore::LoadResult loaded = store.Load(skinSizes);
    // Comes before the early return, so that a load ending in defaults still records whether the
    // file was unreadable. A later load that can read it clears the flag.
    if (GameSession* session = Session()) session->saveFileHeld = loaded.unreadable;
    // Without a usable file (or backup) everything keeps its initial value; the store has logged why.
    if (loaded.outcome == SaveStore::Outcome::NoFile || loaded.outcome == SaveStore::Outcome::Defaults) return;
    ApplyLoaded(loaded.saveFile);
}

void SaveManager::ApplyLoaded(const SaveFile& file) {
    if (LevelManager* catalogue = GameControl::levelManager.Get()) {
        catalogue->SetLevelSaveInfo(Int3(file.totalLevelsCompleted, file.levelSectionsCompleted, file.highestLevel));
        // The current funnel goes in as the fallback, so a save from another version leaves it
        // unchanged.
        catalogue->chosenFunnel =
            LoadedFunnel(file, catalogue->chosenFunnel, static_cast<std::int32_t>(catalogue->levelFunnels.size()),
                         Application::Version());
        // Copies what has no rule of its own, here the collected crystals and keys; the four
        // numbers were set above.
        LoadLive(file, *catalogue);
    } else {
        Log::Error("Onload levelManager is null");
    }

    if (SkinManager* skinManager = GameControl::skinManager.Get()) {
        // A missing array loads as empty, which leaves that library's flags as they are; so does a missing
        // chosenSkins (the store has already cut a present one to one valid entry per skin type).
        std::vector<std::vector<bool>> unlocks(SaveFile::skinTypeCount), claims(SaveFile::skinTypeCount);
        for (const SaveFileMember& m : SaveFileMember::All()) {
            const auto* flags = std::get_if<SaveFileMember::SkinFlags>(&m.source);
            const auto* saved = m.In<std::optional<std::vector<bool>>>(file);
            // `saved` is a pointer to an optional: the tests ask first whether the member is a
            // flag array, then whether the file holds one, and the double dereference reaches the
            // vector.
            if (flags && saved && *saved) {
                (flags->unlocked ? unlocks : claims)[static_cast<std::size_t>(flags->skinType)] = **saved;
            }
        }
        const std::vector<int> chosen = file.chosenSkins
                                            ? std::vector<int>(file.chosenSkins->begin(), file.chosenSkins->end())
                                            : skinManager->chosenSkins;
        skinManager->LoadRewardsFromSave(unlocks, claims, chosen, {}, {});
        LoadLive(file, *skinManager);
    } else {
        Log::Error("Onload skinManager is null");
    }

    // The controller comes last because its absence ends the function; the catalogue and the skins
    // have their values by then.
    GameControl* game = GameControl::inst.Get();
    if (!game) {
        Log::Error("Onload Gamecontrol instance is null");
        return;
    }
    // Passes over tutorialProgress, so the lines below still find the game's own array and its
    // length.
    LoadLive(file, *game);
    const std::vector<std::int32_t> current(game->tutorialProgress.begin(), game->tutorialProgress.end());
    const std::vector<std::int32_t> progress = LoadedTutorialProgress(current, file);
    game->tutorialProgress.assign(progress.begin(), progress.end());
}

std::int32_t SaveManager::LoadedFunnel(const SaveFile& file, std::int32_t currentFunnel, std::int32_t funnelCount,
                                       const std::string& runningVersion) {
    // A save without a version is treated like one from another version.
    if (!file.versionOnSave || *file.versionOnSave != runningVersion) return currentFunnel;
    // With 4 funnels, a saved 3 is kept and a saved 4 becomes 0. With no funnels the result is 0
    // whatever was saved.
    return file.lastFunnelNo < 0 || file.lastFunnelNo >= funnelCount ? 0 : file.lastFunnelNo;
}

std::vector<std::int32_t> SaveManager::LoadedTutorialProgress(const std::vector<std::int32_t>& current,
                                                              const SaveFile& file) {
    const std::size_t saved = file.tutorialProgress ? file.tutorialProgress->size() : 0;
    // Only the length of `current` counts, not its values: current {1, 1, 1} with saved {2, 1}
    // gives {2, 1, 0}. The length never shrinks below the game's own, so its stage indexes stay in
    // range.
    std::vector<std::int32_t> progress(std::max(current.size(), saved), 0);
    // `saved` is 0 for a null array as well as an empty one, so the optional is not dereferenced
    // when it holds nothing.
    if (saved) std::copy(file.tutorialProgress->begin(), file.tutorialProgress->end(), progress.begin());
    return progress;
}

}  // namespace zv
