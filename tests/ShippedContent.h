#pragma once

#include <string>

namespace zv::test {

// The content folder the game ships, for tests that load the real templates and scenes.
inline const std::string kShippedContent = ZV_SOURCE_DIR "/content";

}  // namespace zv::test
