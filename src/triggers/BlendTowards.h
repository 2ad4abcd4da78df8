#pragma once

namespace zv {

// A blend that runs towards its end or back towards its start from wherever it stands, so a trigger
// repeated at the end stays there instead of jumping back to the start, and a reset half-way turns back
// from the middle.
class BlendTowards {
public:
    // Advances by `seconds` in the wanted direction; a duration of 0 or less arrives at once.
    void Step(float seconds, float duration, bool towardsEnd);
    // 0 at the start, 1 at the end.
    float Fraction(float duration) const;
    bool Arrived(float duration, bool towardsEnd) const;

private:
    float time = 0;
};

}  // namespace zv
