/*
 * Turns the bytes of a WAVE file into interleaved float samples from -1 to 1. One walk over the
 * chunks collects the format fields and finds the sample data, the checks after it refuse whatever
 * the conversion loop has no branch for, and only then are samples made. The result is written in
 * the last steps, so a refused input leaves the caller's buffer as it was. Reading from disk just
 * loads the bytes and hands them to the same decoder.
 */
#include "engine/audio/WavReader.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {
// The file is little-endian, so the bytes 44 AC 00 00 (hex) give 44100 on a machine of either byte
// order. The top byte is widened to unsigned first, because shifting a value of 128 or more by 24
// would not fit a signed int.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
}  // namespace

bool DecodeWav(std::span<const std::uint8_t> bytes, PcmBuffer& out, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  std::uint32_t rate = 0;
  bool haveFormat = false;
  const std::uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t pos = 12;
  // Chunks are walked with their declared sizes; a size past the end is cut to what is there (a file
  // whose writer died before patching the sizes still plays what it holds).
  while (pos + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + pos;
    size_t size = U32(chunk + 4);
    size_t available = bytes.size() - pos - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below end 16 bytes into the chunk's body, so a shorter or cut chunk would
      // be read past its end.
      if (size < 16 || size > available) {
        error = "format chunk is too short";
        return false;
      }
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = U32(chunk + 12);
      blockAlign = U16(chunk + 20);
      bits = U16(chunk + 22);
      if (format == kExtensible) {
        if (size < 40) {
          error = "extensible format chunk is too short";
          return false;
        }
        format = U16(chunk + 8 + 24);  // the sub-format's first two bytes are the plain format tag
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Only the place is noted here, since the conversion waits until the walk is over; the
      // format chunk may therefore come after the data.
      data = chunk + 8;
      dataSize = size < available ? size : available;
    }
    // A cut chunk reaches to the end of the input, so nothing can follow it.
    if (size > available) break;
    // A chunk of 5 bytes moves the position by 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat) {
    error = "no format chunk";
    return false;
  }
  if (!data) {
    error = "no data chunk";
    return false;
  }
  if (channels != 1 && channels != 2) {
    error = std::to_string(channels) + " channels (only mono and stereo play)";
    return false;
  }
  if (rate < 1000 || rate > 384000) {
    error = "sample rate " + std::to_string(rate) + " is out of range";
    return false;
  }
  bool intPcm = format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  bool floatPcm = format == kFloat && bits == 32;
  if (!intPcm && !floatPcm) {
    error = "sample format " + std::to_string(format) + " with " + std::to_string(bits) +
            " bits is not supported (PCM 8/16/24/32 or float 32)";
    return false;
  }
  size_t bytesPerSample = bits / 8;
  // Samples must be packed without gaps, as the loop steps by bytesPerSample: 16-bit stereo needs
  // blocks of 4 bytes, and 24-bit samples stored in 4-byte slots are refused.
  if (blockAlign != bytesPerSample * channels) {
    error = "block size " + std::to_string(blockAlign) + " does not match the sample format";
    return false;
  }
  // Whole frames only: 11 bytes of 16-bit stereo hold 5 samples, which make 2 frames, so 4 samples
  // are kept and the rest is dropped.
  size_t count = dataSize / bytesPerSample / channels * channels;
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i) {
    const std::uint8_t* s = data + i * bytesPerSample;
    float v = 0;
    if (floatPcm) {
      std::uint32_t raw = U32(s);
      std::memcpy(&v, &raw, 4);
      // NaN fails both comparisons of the clamp below and would reach the output unchanged.
      if (!(v == v)) v = 0;  // NaN
    } else if (bits == 8) {
      // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 becomes about 0.99.
      v = (static_cast<int>(s[0]) - 128) / 128.0f;
    } else if (bits == 16) {
      v = static_cast<std::int16_t>(U16(s)) / 32768.0f;
    } else if (bits == 24) {
      // The three bytes go to the top of the word so that the shift back down copies the sign: FF
      // FF FF becomes FFFFFF00 and then -1.
      std::int32_t x = static_cast<std::int32_t>((std::uint32_t(s[0]) << 8) | (std::uint32_t(s[1]) << 16) |
                                                 (std::uint32_t(s[2]) << 24)) >> 8;
      v = x / 8388608.0f;
    } else {
      v = static_cast<float>(static_cast<std::int32_t>(U32(s)) / 2147483648.0);
    }
    // Integer samples are already in range; float files may hold louder values, which are clipped.
    samples[i] = v < -1 ? -1 : (v > 1 ? 1 : v);
  }
  out.sampleRate = static_cast<int>(rate);
  out.channels = channels;
  out.samples = std::move(samples);
  return true;
}

bool ReadWavFile(const std::filesystem::path& file, PcmBuffer& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeWav(bytes, out, error);
}

}  // namespace engine
