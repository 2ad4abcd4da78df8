/*
 * Dresses people as they wake: Awake finds the scene's wardrobe, ChosenLook settles on an index
 * and Wear puts that look on the body's parts. For someone who hides, ChosenLook asks
 * CitizenLooks, which calls ChosenLook again, but only on citizens, so the recursion stops one
 * level down. No choice is stored; it is worked out anew from paths, look fields and the wardrobe,
 * so waking order does not affect it and Check gets the same answers without dressing anyone.
 */
#include "characters/Disguise.h"

#include "characters/Character.h"
#include "characters/Wardrobe.h"
#include "platform/data/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/MeshRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <set>

namespace zv {
namespace {

// FNV-1a: the same path gives the same pick on every machine and every run.
std::uint32_t Hash(const std::string& text) {
    std::uint32_t h = 2166136261u;
    // Unsigned arithmetic wraps at 32 bits, which the hash relies on.
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// Empty references are skipped. A hidden part keeps its material, and so does a shown one when the
// look names none.
void Dress(const std::vector<Ref<MeshRenderer>>& parts, const AssetRef<Material>& material, bool shown) {
    for (const Ref<MeshRenderer>& part : parts) {
        MeshRenderer* r = part.Get();
        if (!r) continue;
        r->Owner()->SetActive(shown);
        if (shown && material) r->SetSharedMaterial(0, material);
    }
}

}  // namespace

void Disguise::DescribeFields(FieldTable<Disguise>& t) {
    t.Add("look", &Disguise::look)
        .Add("skinParts", &Disguise::skinParts)
        .Add("shirtParts", &Disguise::shirtParts)
        .Add("trouserParts", &Disguise::trouserParts)
        .Add("hairParts", &Disguise::hairParts)
        .Add("hatParts", &Disguise::hatParts)
        .Add("capParts", &Disguise::capParts)
        .Add("beanieParts", &Disguise::beanieParts);
}

Character* Disguise::Wearer() const { return Owner()->GetComponentInParent<Character>(); }

// A figure without a character does not hide, yet CitizenLooks leaves it out as well.
bool Disguise::Hides() const {
    const Character* wearer = Wearer();
    return wearer && wearer->insideType() != Skins::InsideType::Human;
}

int Disguise::OwnPick(int lookCount) const {
    // The remainder is taken unsigned, so it cannot be negative: a hash of 14 among 4 looks gives
    // 2.
    return lookCount > 0 ? static_cast<int>(Hash(Owner()->Path()) % static_cast<std::uint32_t>(lookCount)) : -1;
}

int Disguise::ChosenLook(const Wardrobe& wardrobe) const {
    const int count = wardrobe.LookCount();
    if (count == 0) return -1;
    // A named look wins even for someone who hides, and wraps round: 7 in a wardrobe of 5 is look
    // 2.
    if (look >= 0) return look % count;
    if (!Hides()) return OwnPick(count);
    const std::vector<int> worn = CitizenLooks(Owner()->GetScene(), wardrobe);
    // A level without citizens has nobody to hide among (the validator says so): any look will do.
    if (worn.empty()) return OwnPick(count);
    // The pick is a position in the worn list, not a look: with {1, 4, 6} worn, position 2 gives
    // look 6.
    return worn[static_cast<size_t>(OwnPick(static_cast<int>(worn.size())))];
}

std::vector<Disguise*> Disguise::InScene(const Scene* scene) {
    std::vector<Disguise*> out;
    if (!scene) return out;
    for (const auto& root : scene->Roots()) root->GetComponentsInChildren<Disguise>(out, true);
    return out;
}

std::vector<int> Disguise::CitizenLooks(const Scene* scene, const Wardrobe& wardrobe) {
    // Sorted order keeps position picks independent of the order of objects in the scene.
    std::set<int> worn;
    for (const Disguise* d : InScene(scene))
        if (d->Wearer() && !d->Hides()) worn.insert(d->ChosenLook(wardrobe));
    // ChosenLook gives -1 for an empty wardrobe, which is no look to copy.
    worn.erase(-1);
    return {worn.begin(), worn.end()};
}

void Disguise::Awake() {
    const Wardrobe* wardrobe = Wardrobe::Of(Owner()->GetScene());
    // Without a wardrobe the body keeps the clothes it was made with.
    if (!wardrobe) return;
    const WardrobeLook* worn = wardrobe->LookAt(ChosenLook(*wardrobe));
    if (worn) Wear(*worn);
}

void Disguise::Wear(const WardrobeLook& worn) {
    Dress(skinParts, worn.skin, true);
    Dress(shirtParts, worn.shirt, true);
    Dress(trouserParts, worn.trousers, true);
    // A look without a hair material means no hair, so the parts are switched off.
    Dress(hairParts, worn.hair, static_cast<bool>(worn.hair));
    Dress(hatParts, worn.hatColour, worn.hat == WardrobeLook::Hat::Hat);
    Dress(capParts, worn.hatColour, worn.hat == WardrobeLook::Hat::Cap);
    Dress(beanieParts, worn.hatColour, worn.hat == WardrobeLook::Hat::Beanie);
    // The whole person grows, so the scanner's inside body and the hit collider match the outside.
    if (Character* wearer = Wearer(); wearer && worn.height > 0) {
        SceneObject* root = wearer->Owner();
        // Multiplies the scale the person already has, so Wear must run once per person: 1.1
        // applied twice would give 1.21.
        root->SetLocalScale(root->LocalScale() * worn.height);
    }
}

std::vector<std::string> Disguise::Check(const Scene& scene, const std::string& file) {
    std::vector<std::string> warnings;
    const std::vector<Disguise*> people = InScene(&scene);
    if (people.empty()) return warnings;
    const Wardrobe* wardrobe = Wardrobe::Of(&scene);
    if (!wardrobe || wardrobe->LookCount() == 0) {
        warnings.push_back(
            fmt::format("{}: {} people wear their template's clothes: the level has no wardrobe", file, people.size()));
        return warnings;
    }
    const std::vector<int> worn = CitizenLooks(&scene, *wardrobe);
    for (const Disguise* d : people) {
        if (!d->Wearer() || !d->Hides()) continue;
        // Picks made from the worn list pass; a named look may not. With citizens in {0, 2}, an
        // alien naming 1 is reported.
        const int chosen = d->ChosenLook(*wardrobe);
        if (std::find(worn.begin(), worn.end(), chosen) != worn.end()) continue;
        const WardrobeLook* l = wardrobe->LookAt(chosen);
        warnings.push_back(fmt::format("{}: {} wears the look \"{}\", which none of the level's citizens wears", file,
                                       d->Wearer()->Owner()->Path(), l ? l->name : std::to_string(chosen)));
    }
    return warnings;
}

}  // namespace zv
