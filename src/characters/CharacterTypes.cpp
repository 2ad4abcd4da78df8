/*
 * Hands the character components to the shared ComponentRegistry, one Register call per type, and
 * adds the disguise check to the scene validator. It is a single function with no state of its
 * own: the registry and the validator hold what it sets up. The list is written out by hand, so a
 * new component joins it only through its header and a line here.
 */
#include "characters/CharacterTypes.h"

#include "characters/Abductee.h"
#include "characters/AlienKing.h"
#include "characters/AnimalSetAnim.h"
#include "characters/Bird.h"
#include "characters/BodyPoseAnimator.h"
#include "characters/Character.h"
#include "characters/CharacterBody.h"
#include "characters/DinoAnim.h"
#include "characters/Disguise.h"
#include "characters/EggMove.h"
#include "characters/FaceCamera.h"
#include "characters/FaceControl.h"
#include "characters/Jammer.h"
#include "characters/Kraken.h"
#include "characters/Parasite.h"
#include "characters/ScanMaterial.h"
#include "characters/ShootableObject.h"
#include "characters/UFOAbductor.h"
#include "characters/UFOLightJiggle.h"
#include "characters/UFORotate.h"
#include "characters/Wardrobe.h"
#include "characters/ZapAltAnimation.h"
#include "characters/Zappable.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "platform/data/Validator.h"

namespace zv {

void RegisterCharacterTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Character>();
    registry.Register<CharacterBody>();
    registry.Register<BodyPoseAnimator>();
    registry.Register<FaceControl>();
    registry.Register<Zappable>();
    registry.Register<ZapAltAnimation>();
    registry.Register<ScanMaterial>();
    registry.Register<Parasite>();
    registry.Register<AnimalSetAnim>();
    registry.Register<DinoAnim>();
    registry.Register<Bird>();
    registry.Register<EggMove>();
    registry.Register<Kraken>();
    registry.Register<FaceCamera>();
    registry.Register<AlienKing>();
    registry.Register<ShootableObject>();
    registry.Register<Jammer>();
    registry.Register<Abductee>();
    registry.Register<UFOAbductor>();
    registry.Register<UFOLightJiggle>();
    registry.Register<UFORotate>();
    registry.Register<Wardrobe>();
    registry.Register<Disguise>();
    // A scene check rather than a rule on one component, because the result depends on the
    // wardrobe and the whole crowd together. Only the static function's address is passed here.
    Validator::AddSceneCheck("disguises", &Disguise::Check);
}

}  // namespace zv
