/*
 * Sets the layer of its meshes on request, and releases its puff effect by detaching it and then
 * switching it on; empty references are passed over in both.
 */
#include "characters/Parasite.h"

#include "platform/data/Fields.h"

namespace zv {

void Parasite::DescribeFields(FieldTable<Parasite>& t) {
    t.Add("meshGOs", &Parasite::meshGOs)
        .Add("shootOffset", &Parasite::shootOffset)
        .Add("zapLocalPosition", &Parasite::zapLocalPosition)
        .Add("parasitePoof", &Parasite::parasitePoof);
}

void Parasite::SetMeshLayer(int layerNo) {
    for (const auto& mesh : meshGOs)
        if (SceneObject* o = mesh.Get()) o->SetLayer(layerNo);
}

void Parasite::Poof() {
    SceneObject* poof = parasitePoof.Get();
    if (!poof) return;
    poof->SetParent(nullptr, true);
    poof->SetActive(true);
}

}  // namespace zv
