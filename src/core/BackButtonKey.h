#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

#include <cstdint>
#include <vector>

namespace zv {

// Maps the platform's back key to a button of the open panel. While any panel with one is enabled the back
// key does not leave the application; when several are open, only the one opened last answers it.
class BackButtonKey : public Component {
    ZV_COMPONENT(BackButtonKey)
public:
    Ref<Button> backButton;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The enabled back-key component that answers the back key, if any.
    static BackButtonKey* Current();
    static int OpenCount();

    static void DescribeFields(FieldTable<BackButtonKey>& t);

private:
    static void Prune();
    // Enabled components, in the order they were enabled.
    static inline std::vector<Ref<BackButtonKey>> open;
    // A panel opened in the frame of a back press (often by the click that press made) does not answer it too.
    std::uint64_t enabledFrame = 0;
};

}  // namespace zv
