#pragma once

namespace zv {

// Haptic feedback with the game's on/off switch: while off, nothing reaches the device.
class HapticsService {
public:
    enum class Effect { LightTap, MediumTap, HeavyTap, LongVibration };

    virtual ~HapticsService() = default;

    void Play(Effect effect) {
        if (enabled) Send(effect);
    }
    // Off until the game switches it on.
    void SetEnabled(bool on) { enabled = on; }
    bool Enabled() const { return enabled; }

    static const char* Name(Effect effect);

protected:
    virtual void Send(Effect effect) = 0;

private:
    bool enabled = false;
};

}  // namespace zv
