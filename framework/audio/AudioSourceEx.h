#pragma once

#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Vesk {

class AudioSourceEx {
public:
    /// Plays `clip` from its start unless the source is playing this very clip already.
    static void PlayClip(Engine::AudioSource& source, const std::shared_ptr<Engine::AudioClip>& clip);
};

}  // namespace Vesk
