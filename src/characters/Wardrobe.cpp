/*
 * Looks up a scene's wardrobe and picks outfits from it by index. Callers find the wardrobe with
 * Of and then ask LookAt, and both can answer null, so each result needs a check.
 */
#include "characters/Wardrobe.h"

#include "platform/data/Fields.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace zv {

void WardrobeLook::DescribeFields(FieldTable<WardrobeLook>& t) {
    t.Add("name", &WardrobeLook::name)
        .Add("skin", &WardrobeLook::skin)
        .Add("hair", &WardrobeLook::hair)
        .Add("shirt", &WardrobeLook::shirt)
        .Add("trousers", &WardrobeLook::trousers)
        .Add("hat", &WardrobeLook::hat)
        .Add("hatColour", &WardrobeLook::hatColour)
        .Add("height", &WardrobeLook::height);
}

Wardrobe* Wardrobe::Of(const Scene* scene) {
    if (!scene) return nullptr;
    // Roots are searched in scene order, and the first wardrobe found wins.
    for (const auto& root : scene->Roots())
        if (Wardrobe* w = root->GetComponentInChildren<Wardrobe>(true)) return w;
    return nullptr;
}

const WardrobeLook* Wardrobe::LookAt(int index) const {
    if (looks.empty()) return nullptr;
    const int n = LookCount();
    // In C++ the remainder of a negative number is negative, hence the second step: with 5 looks,
    // index -1 gives -1, then 4, and index 7 gives 2. The pointer leads into the looks vector and
    // goes stale if that vector is resized.
    return &looks[static_cast<size_t>(((index % n) + n) % n)];
}

void Wardrobe::DescribeFields(FieldTable<Wardrobe>& t) { t.Add("looks", &Wardrobe::looks); }

}  // namespace zv
