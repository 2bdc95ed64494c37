#pragma once

#include <vector>

namespace cw {

/// Moves the buffers that the streaming source has finished playing onto `free`, to be filled again.
void TakeBackPlayedBuffers(unsigned source, std::vector<unsigned>& free);

}  // namespace cw
