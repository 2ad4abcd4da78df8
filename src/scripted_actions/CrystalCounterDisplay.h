#pragma once

namespace zv {

// The crystal counters as the containment spends the collected crystals; the interface controller
// implements it. Show and hide return the transition's time in seconds.
class CrystalCounterDisplay {
public:
    virtual ~CrystalCounterDisplay() = default;

    virtual float ShowLargeCrystalCount(bool show) = 0;
    virtual void UpdateLargeCrystalCount(int count) = 0;
    virtual float ShowSmallCrystalCount(bool show) = 0;

    // The running interface's counters; none without an interface controller.
    static CrystalCounterDisplay* Current();
};

}  // namespace zv
