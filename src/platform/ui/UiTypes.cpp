/*
 * Enters the interface components in the component registry and sets up sprites in the asset
 * database. Both are shared instances, so one call serves every later user of them.
 */
#include "platform/ui/UiTypes.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zv {

void RegisterUiTypes() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    r.Register<RectTransform>();
    r.Register<Canvas>();
    r.Register<CanvasGroup>();
    r.Register<GraphicRaycaster>();
    r.Register<Image>();
    r.Register<Text>();
    r.Register<Button>();

    AssetDatabase& db = AssetDatabase::Instance();
    db.RegisterLoader(Sprite::kAssetKind, "sprites", ".json", Sprite::LoadFile);
    // Filed under the same kind as sprites read from files, though it needs no file.
    db.Add(Sprite::kAssetKind, Sprite::White());
}

}  // namespace zv
