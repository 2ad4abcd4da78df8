#pragma once

// The speech-line record lives with the characters, who speak it; the interface's users find it here too.
#include "characters/Dialogue.h"
