/*
 * Describes the listener with an empty field table.
 */
#include "platform/audio/AudioListener.h"

#include "platform/data/Fields.h"

namespace zv {

void AudioListener::DescribeFields(FieldTable<AudioListener>& t) {}

}  // namespace zv
