#pragma once

#include "characters/FaceControl.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "session/Skins.h"

#include <array>
#include <vector>

namespace zv {

class AlienKing;
class CharacterBody;
class Parasite;
class Rigidbody;
class ChainStep;
class ReadContext;

// A person of a level: a citizen, a disguised alien, the Zozez Evur or an infected citizen. It owns its status,
// hit points and chains, shows its outside body to the world and its inside body through the scanner, and
// reacts when a watched character is zapped.
class Character : public Component {
    ZV_COMPONENT(Character)
public:
    enum class Status {
        Default = 0,
        Cowering = 1,
        Escaping = 2,
        Attacking = 3,
        Recovering = 4,
        BeingShot = 5,
        Dead = 6,
        Bonus_Action_Gloating = 7,
        Bonus_Action_Stunned = 8,
    };
    // The numbers every character animator understands through "AnimInt".
    enum class Anim {
        Idle,
        Movement,
        StandTalk,
        DanceClap,
        Dance0Mirror,
        Electrify,
        Electric_Death,
        Duck,
        DrawGun,
        DanceHandsUp,
        DanceWiggle,
        StandingOvation,
        Go_Away,
        Sit_Nod,
        Carry_Object,
        Stand_Arguing,
        Sit_Meditate,
        Surprise,
        Shoot_Bow,
        Sitting_Back,
        Surprise_Mirror,
        Floating,
        Sit_LessNod,
        Hold_Torch,
        StandAngry,
        Hold_Torch_Mirror,
        Floating_Falling,
        Jab_Cross_Fast,
        Listen_Music,
        Knock_Back,
        Pushing,
        Crouch,
        Kip_Up,
        Get_Up_Stand,
        Get_Up_Fail,
        Sneak,
        Stand_Laugh,
        Shield,
        Stand_Laugh_Still,
        Wave,
        Swing_Rope,
        Die_Knees,
        LookAround,
        SlashIn,
        SlashOut,
        Hang_On,
        Stop,
        Goal_Keep,
        Surf,
        UnSurf,
        Fanning,
        Pull_Up,
        Hold_Up,
        Horse_Lance,
        Rigid_Idle,
        Surf_Mirror,
        UnSurf_Mirror,
        Hold_Up_Mirror,
        Shoot_Out_Idle,
        Sit_Type,
        Push_Button_Stand,
        Rigid_Pose,
        Fast_Bow,
        Boomerang_Bang,
        Boomerang_Bang_Mirror,
        OnFire,
    };
    using FacialExpressions = FaceControl::FacialExpressions;
    // Raised with the character about to be zapped.
    using Zapped = Event<Character*>;

    static constexpr float kWeaponDrawSeconds = 0.41f;
    static constexpr float kPoofSeconds = 0.6f;
    static constexpr float kFleeAfterDuckSeconds = 1.5f;
    static constexpr float kAttackTurnDegrees = -8.5f;
    // The revive of a bonus action level: the electrocution's jolts and waits, the stun's knock-back and timers.
    static constexpr int kElectrocuteJolts = 2;
    static constexpr float kElectrocuteJoltSeconds = 0.25f;
    static constexpr float kElectrocuteDeathSeconds = 2.5f;
    static constexpr float kElectrocutePoofDelay = 0.5f;
    static constexpr float kStunKnockBackDistance = 5;
    static constexpr float kStunKnockBackSeconds = 1.3f;
    static constexpr float kStunRestSeconds = 1.5f;
    static constexpr float kStunEndTimer = 5;

    // Designer-set.
    float animSpeedMultiplier = 1;
    // What ForceRunAnimation writes to "Force Run".
    bool forceRunAnimation = false;
    // Negative: not registered with any section.
    int characterSection = 0;
    // Zaps never cost hit points, never count as an alien hit and never fail the level.
    bool alwaysInvulnerable = false;
    int hitpoints = 1;
    float knockBackSpeed = 1;
    Skins::InsideType setInsideType = Skins::InsideType::Human;
    bool escapeAfterFirstAlien = false;
    // May be missing, or the same object as the inside body.
    Ref<CharacterBody> myOutside;
    Ref<CharacterBody> overrideInside;
    // Shown by tutorials; it only follows SetAnim.
    Ref<CharacterBody> tutorialBody;
    Ref<Rigidbody> heldObjectRB;
    Ref<AlienKing> alienKingScript;
    // The inside body is shown to the world camera from the start.
    bool isExposedAlien = false;
    bool quickDeath = false;
    Vec3 characterZappedLocalPosition{0, 0, 0};
    bool deathInWorldSpace = false;
    Vec3 deathRotation{0, 0, 0};
    Vec3 deathPosition{0, 0, 0};
    bool zapInWorldSpace = false;
    Vec3 zapPlayerPosition{0, 0, 0};
    Vec3 shootOffset{0, 1.2f, 0};
    Ref<SceneObject> deathPoof;
    std::vector<Ref<Character>> reactTo;
    // The six chains; entries may be empty.
    std::vector<Ref<ChainStep>> scriptedNormal;
    std::vector<Ref<ChainStep>> scriptedCower;
    std::vector<Ref<ChainStep>> scriptedEscape;
    std::vector<Ref<ChainStep>> scriptedFailEscape;
    std::vector<Ref<ChainStep>> scriptedBeingShot;
    std::vector<Ref<ChainStep>> scriptedDeath;
    float runSpeed = 6;
    float rotationSpeed = 360;
    Anim startAnim = Anim::Idle;
    float animOffset = 0;
    FacialExpressions startExpression = FacialExpressions::Smiling;
    // A character without an inside body keeps its parasite state here.
    bool hasParasite = false;
    bool parasiteZapped = false;

    // Run-time.
    Ref<CharacterBody> myInside;
    Status currentStatus = Status::Default;
    bool isInvulnerable = false;
    float invulnerableTime = 0;
    int enemiesTillEscape = 0;
    Zapped OnZapped;
    // Per status Default..Dead: the index of the next action of the chain running under it.
    static constexpr int kChainSlots = 7;
    std::array<int, kChainSlots> nextScriptedAction{};
    Anim bonusActionPreviousAnim = Anim::Idle;
    Status bonusActionPreviousStatus = Status::Default;
    bool bonusActionKnockBackSuppressed = false;
    // A watched citizen was zapped while this one was already cowering: its flight is the failure escape.
    bool sawCitizenZapped = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // Queries and simple setters.
    Skins::InsideType insideType() const { return setInsideType; }
    static bool IsAlienType(Skins::InsideType type) { return type < Skins::InsideType::Human; }
    bool IsAlien() const { return IsAlienType(setInsideType); }
    bool IsZappable() const;
    Status GetCurrentStatus() const { return currentStatus; }
    // Back to Default with hit points left also renews the bonus action subscription a zap dropped.
    void SetCurrentStatus(Status status);
    // False without a change for an always-invulnerable character; else true once the hit points are gone.
    bool RemoveHP();
    Parasite* InsideParasite() const;
    bool InsideHasParasite() const;
    bool InsideParasiteZapped() const;
    // An infected citizen whose parasite still lives and is not marked zapped.
    bool HasLiveParasite() const;
    // Counts towards the aliens left of its section (not dead; an alien, or holding its parasite).
    bool CountsAsEnemy() const;

    // Animation and face; each skips a missing body, animator or face.
    void SetAnim(Anim changeAnim, bool keepTalking = false);
    void SetAnimTrigger(bool triggerA);
    void SetAnimSpeed(float speed);
    // Writes the designer-set forceRunAnimation, whatever `value` says.
    void ForceRunAnimation(bool value = true);
    void StartStopTalking(bool talk, bool scriptOverride);
    void ChangeExpression(FacialExpressions expression);

    // Visibility.
    void SetMeshLayer(bool inside, int layerNo);
    void SetDefaultMeshLayers();
    // The body the world camera shows: revealed (inside on 0, outside hidden, parasite on 0).
    void Reveal();
    // The objects whose colliders count as hits on this character: the inside body's zappables, then the
    // outside body's. A character without an outside body is also hit through its own object.
    std::vector<Ref<SceneObject>> ColliderObjects() const;
    // Up to the three bodies, held by value: Update asks for them every frame.
    class BodyList {
    public:
        CharacterBody* const* begin() const { return items.data(); }
        CharacterBody* const* end() const { return items.data() + count; }
        size_t size() const { return count; }
        bool empty() const { return count == 0; }
        CharacterBody* operator[](size_t i) const { return items[i]; }
        // Once each; null is left out.
        void Add(CharacterBody* body);

    private:
        std::array<CharacterBody*, 3> items{};
        size_t count = 0;
    };
    // Every non-empty body (inside, outside, tutorial), each once.
    BodyList Bodies() const;

    // Reactions and outcomes.
    void TriggerReactions();
    void React(Character* zappedCharacter);
    Sequence AlienVictory();
    Sequence AlienKilledNearby(bool victory);
    // Fails the level unless it is already finished, and turns on the player.
    void AlienAttack();
    void DropCarriedObject();

    // Being zapped.
    void SetStatusBeingShot();
    Sequence SetStatusDead();
    Sequence DestroyWithPoof();
    Sequence DestroyParasiteWithPoof();
    void TriggerInvulnerability(float invulnerableLength);
    // Stops the zap wobble of every body (once the character can be zapped again).
    void StopZapWobble();
    // Starts the zap wobble of the inside body, and of the outside one when it is another object.
    void AnimateAltZap();

    // The zap flash: inside body on layer 0 and outside on 12, or the reverse. A character whose two bodies
    // are one object is left alone, so it never vanishes.
    void FlashBodies(bool showInside);
    // The true body after a flash: inside on 0, then the outside on 12 unless it is the same object.
    void ShowTrueBody();
    // No outside body, or the outside body is the inside one.
    bool SameBody() const;
    // A zap flashes between the bodies and ends showing the true body: for a disguised alien or a citizen. An
    // exposed alien is seen as it is already, and an infected citizen's shot is its parasite's.
    bool ZapShowsTrueBody() const { return !isExposedAlien && setInsideType <= Skins::InsideType::Human; }

    // The parasite as the guns see it. Infected (type 3 or above) with its parasite still on; unlike
    // HasLiveParasite, a parasite object counts until it is destroyed, even once marked zapped.
    bool ParasiteStillOn() const;
    // Infected with a parasite, zapped or not: the shot is the parasite's.
    bool ParasiteTakesShot() const;
    // The inside body's parasite object, if there is one.
    SceneObject* ParasiteObject() const;
    // Where a shot at the parasite aims; the character's own aim point without a parasite object.
    Vec3 ParasiteShootOffset() const;
    Vec3 ParasiteZapLocalPosition() const;
    void MarkParasiteZapped();

    // Bonus action levels: the handler of GameSession::Current().OnBonusActionFail. A failure makes the
    // character gloat (unless attacking or dead); the revive starts BonusActionReset.
    void OnBonusActionFail(bool reset);
    // Attackers and gloaters without hit points are electrocuted and removed; other gloaters are stunned.
    Sequence BonusActionReset();

    // Runs a chain while the character keeps `whileStatus`: the normal chain pauses while the status
    // differs and resumes on Default; any other chain ends once its status is left.
    Sequence RunScriptedActions(const std::vector<Ref<ChainStep>>& scriptedActions, Status whileStatus);
    // Starts RunScriptedActions on this character when the chain has entries (not awaited).
    SequenceHandle StartScriptedActions(const std::vector<Ref<ChainStep>>& scriptedActions, Status whileStatus);
    // The chain running under `whileStatus` goes on at `nextAction` after its current action. A negative
    // index or a status with no chain slot is refused with an error.
    void SetNextScriptedAction(int nextAction, Status whileStatus);
    static bool HasChainSlot(Status status) { return status >= Status::Default && status <= Status::Dead; }

    static bool IsTalkingAnim(Anim anim);

    // The Zozez Evur's escape chain runs as Dead: a step asking for another status would be skipped.
    void CheckLoaded(ReadContext& ctx) const;
    static void DescribeFields(FieldTable<Character>& t);

private:
    Sequence StartUp();
    Sequence TimeInvulnerability();
    void ChooseInsideBody();
    void SubscribeBonusActionFail();
    void UnsubscribeBonusActionFail();
    Sequence Electrocute();
    Sequence BonusActionStun();

    struct Watch {
        Ref<Character> watched;
        Zapped::Id id;
    };
    std::vector<Watch> watching;
    bool bonusSubscribed = false;
    // Registered in a bonus action level and not dead: a zap it survives gives the subscription back.
    bool bonusListener = false;
    // Registered with a section, so its removal may have to recount that section.
    int registeredSection = -1;
};

}  // namespace zv

ZV_ENUM_NAMES(zv::Character::Status, "Default", "Cowering", "Escaping", "Attacking", "Recovering", "BeingShot", "Dead",
              "Bonus_Action_Gloating", "Bonus_Action_Stunned");
ZV_ENUM_NAMES(zv::Character::Anim, "Idle", "Movement", "StandTalk", "DanceClap", "Dance0Mirror", "Electrify",
              "Electric_Death", "Duck", "DrawGun", "DanceHandsUp", "DanceWiggle", "StandingOvation", "Go_Away",
              "Sit_Nod", "Carry_Object", "Stand_Arguing", "Sit_Meditate", "Surprise", "Shoot_Bow", "Sitting_Back",
              "Surprise_Mirror", "Floating", "Sit_LessNod", "Hold_Torch", "StandAngry", "Hold_Torch_Mirror",
              "Floating_Falling", "Jab_Cross_Fast", "Listen_Music", "Knock_Back", "Pushing", "Crouch", "Kip_Up",
              "Get_Up_Stand", "Get_Up_Fail", "Sneak", "Stand_Laugh", "Shield", "Stand_Laugh_Still", "Wave",
              "Swing_Rope", "Die_Knees", "LookAround", "SlashIn", "SlashOut", "Hang_On", "Stop", "Goal_Keep", "Surf",
              "UnSurf", "Fanning", "Pull_Up", "Hold_Up", "Horse_Lance", "Rigid_Idle", "Surf_Mirror", "UnSurf_Mirror",
              "Hold_Up_Mirror", "Shoot_Out_Idle", "Sit_Type", "Push_Button_Stand", "Rigid_Pose", "Fast_Bow",
              "Boomerang_Bang", "Boomerang_Bang_Mirror", "OnFire");
