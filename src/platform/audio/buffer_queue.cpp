/*
 * Unqueues processed buffers one by one, oldest first, so the caller's list grows in the order
 * they played.
 */
#include "platform/audio/buffer_queue.h"

#include <AL/al.h>

namespace cw {

void TakeBackPlayedBuffers(unsigned source, std::vector<unsigned>& free) {
    ALint played = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
    for (; played > 0; --played) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        free.push_back(buffer);
    }
}

}  // namespace cw
