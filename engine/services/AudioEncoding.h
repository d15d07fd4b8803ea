#pragma once

namespace Engine {

/// How an audio clip's bytes are encoded.
enum class AudioEncoding { Wav, OggVorbis, Mpeg };

const char* AudioEncodingName(AudioEncoding encoding);

}  // namespace Engine
