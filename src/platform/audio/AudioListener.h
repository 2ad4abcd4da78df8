#pragma once

#include "platform/audio/LiveList.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldTable.h"

#include <vector>

namespace zv {

// The ears of the scene, on the camera's object: 3D sounds are placed relative to its world pose.
// With several, the first enabled one hears and a warning is logged.
class AudioListener : public Component {
    ZV_COMPONENT(AudioListener)
public:
    static void DescribeFields(FieldTable<AudioListener>& t);

    void OnEnable() override { live.Join(this); }
    void OnDisable() override { live.Leave(); }

    static const std::vector<AudioListener*>& Live() { return LiveList<AudioListener>::Items(); }

private:
    LiveList<AudioListener> live;
};

}  // namespace zv
