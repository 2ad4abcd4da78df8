#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "session/InteractPlayer.h"

#include <vector>

namespace zv {

// Fires its interactions when a level is won while its section is the current one.
class InteractOnVictory : public Component {
    ZV_COMPONENT(InteractOnVictory)
public:
    int triggerSection = 0;
    std::vector<InteractPlayer> interactions;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Handler of the game controller's victory event.
    void OnVictory();

    static void DescribeFields(FieldTable<InteractOnVictory>& t);

private:
    bool listening = false;
};

}  // namespace zv
