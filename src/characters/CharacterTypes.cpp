#include "characters/CharacterTypes.h"

#include "characters/AlienKing.h"
#include "characters/Character.h"
#include "characters/Jammer.h"
#include "characters/ShootableObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"

namespace zv {

void RegisterCharacterTypes() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Character>();
    registry.Register<AlienKing>();
    registry.Register<ShootableObject>();
    registry.Register<Jammer>();
}

}  // namespace zv
