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

    static constexpr int kGroupCount = 4;
    // What every source of the group is multiplied by (1 unless set); groups outside the range sound at 1.
    static float GroupVolume(int group);
    static void SetGroupVolume(int group, float volume);

private:
    LiveList<AudioListener> live;
    static inline float groupVolumes[kGroupCount] = {1, 1, 1, 1};
};

}  // namespace zv
