#pragma once
// Reads RIFF/WAVE sound files into PCM: integer PCM of 8, 16, 24 or 32 bits and 32-bit float
// (WAVE_FORMAT_EXTENSIBLE too), one or two channels. Anything else is refused with the reason.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/procedural/PcmBuffer.h"

namespace engine {

// False with `error` set (the file is not touched) when the bytes are not a WAVE file this reads.
bool DecodeWav(std::span<const std::uint8_t> bytes, PcmBuffer& out, std::string& error);
bool ReadWavFile(const std::filesystem::path& file, PcmBuffer& out, std::string& error);

}  // namespace engine
