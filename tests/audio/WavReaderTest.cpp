// Reading WAVE files: every sample format the game's sounds come in, and clear reasons for the rest.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
using Bytes = std::vector<std::uint8_t>;

// WAVE files are put together byte by byte in memory and handed to DecodeWav, which either fills a
// PcmBuffer or returns false with a reason. The Put helpers append little-endian numbers and tags,
// Wav joins them into a whole file, and the tables vary its format fields or cut its bytes short.
// The last test writes such files into a temporary asset root, then loads them by name through
// Assets to cover lookup, built-in effects and error messages.
void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(v & 255);
  b.push_back(v >> 8);
}
// Shifting instead of copying memory gives the low byte first on any host: 0x12345678 becomes 78
// 56 34 12.
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 255);
}
// Reads exactly four characters and no terminator, so a tag must be that long; "fmt " needs its
// trailing space.
void PutTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A WAVE file: format tag, channels, rate, bits, then raw sample bytes.
Bytes Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data,
          bool extensible = false) {
  Bytes b;
  PutTag(b, "RIFF");
  Put32(b, 0);  // size left unpatched, as streaming writers do
  PutTag(b, "WAVE");
  PutTag(b, "LIST");  // an unrelated chunk of odd size, padded
  // The size says 3 but four bytes follow, since RIFF pads chunks to an even length. A reader that
  // ignored the padding would look for the next tag one byte too early and miss the format.
  Put32(b, 3);
  b.insert(b.end(), {'a', 'b', 'c', 0});
  PutTag(b, "fmt ");
  // The extensible form adds 24 bytes to the basic 16: a 2-byte extension size and the 22 bytes it
  // announces.
  Put32(b, extensible ? 40 : 16);
  Put16(b, extensible ? 0xFFFE : format);
  Put16(b, channels);
  Put32(b, rate);
  // Bytes per second, then below it bytes per frame: 44100 Hz stereo at 16 bits gives 176400 and
  // 4.
  Put32(b, rate * channels * bits / 8);
  Put16(b, static_cast<std::uint16_t>(channels * bits / 8));
  Put16(b, bits);
  if (extensible) {
    // The 22 bytes are the valid bits (2), the channel mask (4) and the sub-format GUID (16).
    Put16(b, 22);
    Put16(b, bits);
    Put32(b, 0);
    Put16(b, format);  // sub-format GUID starts with the plain tag
    // The rest of the GUID is zero here, so the extensible case passes only if the reader takes
    // the format from the first two bytes.
    b.insert(b.end(), 14, 0);
  }
  PutTag(b, "data");
  Put32(b, static_cast<std::uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

Bytes Float32(std::initializer_list<float> values) {
  Bytes b;
  for (float f : values) {
    std::uint32_t u;
    // Copies the bit pattern, where a cast would convert the value: 0.25f must reach the file as
    // its IEEE bits.
    std::memcpy(&u, &f, 4);
    Put32(b, u);
  }
  return b;
}
}  // namespace

TEST(WavReader, ReadsEverySupportedSampleFormat) {
  struct Case {
    const char* name;
    Bytes file;
    int channels;
    std::vector<float> samples;
  };
  // 16-bit bytes 00 40 are 0x4000 = 16384, and 16384 / 32768 = 0.5. 8-bit samples are unsigned
  // around 128, so 192 gives 64 / 128 = 0.5 and 0 gives -1. 24-bit 0x400000 over 8388608 is again
  // 0.5. Float samples beyond full scale are clamped, -1.5 to -1.
  const std::vector<Case> cases = {
      {"pcm16 mono", Wav(1, 1, 22050, 16, {0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F}), 1, {0.5f, -0.5f, 32767 / 32768.0f}},
      {"pcm16 stereo", Wav(1, 2, 44100, 16, {0x00, 0x40, 0x00, 0xC0}), 2, {0.5f, -0.5f}},
      {"pcm8", Wav(1, 1, 8000, 8, {128, 192, 0}), 1, {0, 0.5f, -1}},
      {"pcm24", Wav(1, 1, 48000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}), 1, {0.5f, -0.5f}},
      {"float32", Wav(3, 1, 48000, 32, Float32({0.25f, -1.5f})), 1, {0.25f, -1.0f}},
      {"extensible float32", Wav(3, 2, 48000, 32, Float32({0.25f, 0.75f}), true), 2, {0.25f, 0.75f}},
      {"odd trailing byte is dropped", Wav(1, 1, 8000, 16, {0x00, 0x40, 0x11}), 1, {0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PcmBuffer pcm;
    std::string error;
    ASSERT_TRUE(DecodeWav(c.file, pcm, error)) << error;
    EXPECT_EQ(pcm.channels, c.channels);
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the
    // expected size.
    ASSERT_EQ(pcm.samples.size(), c.samples.size());
    for (size_t i = 0; i < c.samples.size(); ++i) EXPECT_NEAR(pcm.samples[i], c.samples[i], 1e-4f) << i;
  }
}

TEST(WavReader, RefusesWhatItCannotPlayWithTheReason) {
  struct Case {
    const char* name;
    Bytes file;
    const char* reason;
  };
  Bytes truncatedFormat = Wav(1, 1, 8000, 16, {0, 0});
  // The RIFF header and the LIST chunk take 24 bytes, so 30 keep the "fmt " tag and only half of
  // its size field.
  truncatedFormat.resize(30);
  Bytes noData = Wav(1, 1, 8000, 16, {});
  noData.resize(noData.size() - 8);  // drop the data chunk header
  const std::vector<Case> cases = {
      {"not RIFF", Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF/WAVE file"},
      {"six channels", Wav(1, 6, 48000, 16, {0, 0}), "6 channels"},
      {"compressed", Wav(2, 1, 8000, 4, {0, 0}), "not supported"},
      {"zero rate", Wav(1, 1, 0, 16, {0, 0}), "sample rate 0"},
      {"cut inside the format", truncatedFormat, "format chunk"},
      {"no data", noData, "no data chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PcmBuffer pcm;
    // A marker value that a refused file must leave alone. 0.125 is exact in binary, so plain
    // equality works.
    pcm.samples = {0.125f};
    std::string error;
    EXPECT_FALSE(DecodeWav(c.file, pcm, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(pcm.samples, std::vector<float>{0.125f}) << "the output is untouched";
  }
}

TEST(AudioClipAsset, LoadsFilesThenBuiltInEffectsAndNamesWhatIsMissing) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("naval_audio_assets_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "audio");
  {
    Bytes half = Wav(1, 1, 1000, 16, Bytes(1000, 0));  // 500 frames at 1 kHz: 0.5 s
    // The stream is a temporary, closed and flushed at the end of this statement, so the file is
    // complete before anything loads it.
    std::ofstream(root / "audio" / "horn.wav", std::ios::binary).write(reinterpret_cast<const char*>(half.data()),
                                                                       static_cast<std::streamsize>(half.size()));
    std::ofstream(root / "audio" / "broken.wav") << "not a sound";
  }
  // The asset root is shared by the whole process, so the old one is kept and put back before the
  // directory is removed.
  const std::filesystem::path old = Assets::Root();
  Assets::SetRoot(root);
  LogCapture log;
  Log::SetQuiet(true);

  auto horn = Assets::Load<AudioClip>("horn");
  ASSERT_TRUE(horn);
  EXPECT_FLOAT_EQ(horn->length(), 0.5f);
  // The name works with or without its extension, and 1000 bytes of 16-bit mono are 500 samples.
  EXPECT_EQ(Assets::Load<AudioClip>("horn.wav")->samples(), 500);

  auto click = Assets::Load<AudioClip>("click");
  ASSERT_TRUE(click) << "synthesised when no file of that name exists";
  EXPECT_GT(click->samples(), 0);

  EXPECT_FALSE(Assets::Load<AudioClip>("no_such_sound"));
  EXPECT_TRUE(log.HasFragment("\"no_such_sound\" not found"));
  EXPECT_FALSE(Assets::Load<AudioClip>("broken"));
  EXPECT_TRUE(log.HasFragment("AudioClip \"broken\""));
  // This path would lead back to the existing horn.wav, so the refusal comes from the form of the
  // name and not from a missing file.
  EXPECT_FALSE(Assets::Load<AudioClip>("../audio/horn"));
  EXPECT_TRUE(log.HasFragment("AudioClip \"../audio/horn\": the name must be a plain path"));

  Log::SetQuiet(false);
  Assets::SetRoot(old);
  std::filesystem::remove_all(root);
}
