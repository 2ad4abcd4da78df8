#pragma once

namespace zv::bench {

// Stadium Gates, the zone's fifth level in campaign order: the most sections and the largest crowds.
inline constexpr int kBusiestLevelIndex = 4;

}  // namespace zv::bench
