#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace zv {

class Character;
class MeshRenderer;
class Scene;
class Wardrobe;
struct WardrobeLook;

// Dresses a person's outside body from the level's wardrobe. A citizen wears the look its data names, else one
// picked from its place in the scene; an alien or an infected citizen, unless its data names one, wears a look
// some citizen of the level wears, so the crowd gives nobody away. The pick depends on the data alone, so the
// validator sees the same looks the game shows.
class Disguise : public Component {
    ZV_COMPONENT(Disguise)
public:
    // The wardrobe's look to wear; -1 lets the wardrobe pick.
    int look = -1;
    std::vector<Ref<MeshRenderer>> skinParts;
    std::vector<Ref<MeshRenderer>> shirtParts;
    std::vector<Ref<MeshRenderer>> trouserParts;
    std::vector<Ref<MeshRenderer>> hairParts;
    std::vector<Ref<MeshRenderer>> hatParts;
    std::vector<Ref<MeshRenderer>> capParts;
    std::vector<Ref<MeshRenderer>> beanieParts;

    void Awake() override;

    // The character this body dresses (the nearest above it); null for a figure that is nobody.
    Character* Wearer() const;
    // Wears only what citizens wear: an alien or an infected citizen.
    bool Hides() const;
    // The index of the look worn from that wardrobe; -1 when it is empty.
    int ChosenLook(const Wardrobe& wardrobe) const;
    // The disguises of the scene, inactive ones included.
    static std::vector<Disguise*> InScene(const Scene* scene);
    // The looks the citizens of the scene wear, each once, in rising order.
    static std::vector<int> CitizenLooks(const Scene* scene, const Wardrobe& wardrobe);
    // What a validator says of the scene's disguises: an alien in a look no citizen wears, people without a
    // wardrobe to dress from.
    static std::vector<std::string> Check(const Scene& scene, const std::string& file);

    static void DescribeFields(FieldTable<Disguise>& t);

private:
    // The look picked for this person alone, from its place in the scene.
    int OwnPick(int lookCount) const;
    void Wear(const WardrobeLook& worn);
};

}  // namespace zv
