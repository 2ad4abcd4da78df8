#pragma once

#include "platform/data/EnumNames.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace zv {

class AudioManager;
class CameraControl;
class Campaign;
class GameHost;
class Level;
class PlayerInput;
class SceneObject;
class Skins;
class TouchFeedback;
struct InteractPlayer;
struct Section;

// What lives for one run of the game: the mode, the level being played, where outcomes and trigger
// interactions go, the run-long managers and the game's events. The running engine holds exactly one
// (a fresh engine is a fresh run), so nothing here is global and tests need no resets. The game's
// folders reach each other through it and through the narrow interfaces it names; the statics of
// GameControl and the other managers are one-line shims onto it.
class GameSession {
public:
    // Touch input acts only from Scanning up; Finished also guards against a second outcome.
    enum class GameMode { Finished = 0, StopControls = 1, Scanning = 2, Shooting = 3, ChoosingLevel = 4 };
    // Why a level was lost, for the failure screen to say.
    enum class FailReason { Unknown, ZappedCitizen, AlienAttack };

    // The session of the running engine.
    static GameSession& Current();

    GameMode mode = GameMode::Finished;
    // The first press after a section's ride: it releases the chains waiting for the level to start.
    bool initialTouch = false;

    // The level being played (set when it starts) and the run-long managers, each set as it wakes.
    Ref<Level> level;
    Ref<GameHost> game;
    Ref<Campaign> campaign;
    Ref<PlayerInput> playerInput;
    Ref<Skins> skinManager;
    Ref<TouchFeedback> ui;
    Ref<AudioManager> audio;
    // The interface's root object, where pooled interface pieces (the Miss markers) are placed.
    Ref<SceneObject> interfaceRoot;

    // Saves that did not reach the disk this run; the player is told of each, and the next save point tries again.
    int failedSaves = 0;
    // The save file was there at start but could not be read, so what loaded may hold less progress than it: no
    // save replaces it this run.
    bool saveFileHeld = false;

    Event<> OnVictory;
    // A bonus action level was lost (false) or revived (true).
    Event<bool> OnBonusActionFail;
    // Raised whenever a shootable object registers or is destroyed: is the scanner jammed now.
    Event<bool> OnJammed;
    // A held press in Scanning: the scanner follows the finger's world point.
    Event<bool, Vec3> OnScannerControl;
    // The player's answer on a decision screen: 0 declines, a positive value accepts.
    Event<int> OnDecisionMade;

    // Ends the level through the game controller; without one nothing happens.
    void LevelOutcome(bool victory);
    // A loss with its reason, which the failure screen shows (and clears once shown).
    void LevelOutcome(bool victory, FailReason reason);
    FailReason failReason = FailReason::Unknown;
    // Fires an interaction at once, or after its delay in game time: on the game controller, which
    // outlives levels, or (a level scene run on its own) on the target itself.
    void Interact(const InteractPlayer& interaction);
    // The level's section in play. Out of range (logged) gives the first section; a level with no
    // sections at all (or no level) gives an empty stand-in section rather than reading past the array.
    Section& CurrentSection();
    // The camera the level is seen through: the level's own, else the main scene's.
    CameraControl* ActiveCamera();
};

}  // namespace zv

ZV_ENUM_NAMES(zv::GameSession::GameMode, "Finished", "StopControls", "Scanning", "Shooting", "ChoosingLevel");
