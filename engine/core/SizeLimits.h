#pragma once
// How big a file or document from outside may be before the game reads it. Every limit is far
// above what the game makes itself, so only a broken or hostile input meets it, and such an input
// is refused with one line before a byte of it is read: a 200 MB "scene" never costs seconds of
// parsing and gigabytes of memory.
//
// Who checks what:
//   kSceneFileBytes       scene and template files, the build list (ReadTextFile), and every
//                         other data file read whole: materials, animations (AssetFiles::ReadText)
//   kSettingsFileBytes    the player's settings file and key bindings, and the shipped bindings
//                         (UserSettings, InputSettings, the window's settings)
//   kDownloadBytes        HTTP downloads (HttpOptions::maxBytes; checked against the announced
//                         length before the body comes, and again while it comes)
//   kReplayFileBytes      recorded plays, before the file is opened for reading (PlayReader)
//   kRemoteDocumentBytes  remote configuration documents and the cross-promotion catalogue,
//                         before they are parsed
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::SizeLimits {

inline constexpr std::uintmax_t kMegabyte = 1u << 20;
// The largest level scene is about 0.5 MB.
inline constexpr std::uintmax_t kSceneFileBytes = 16 * kMegabyte;
// A settings file or a table of key bindings is a few kilobytes.
inline constexpr std::uintmax_t kSettingsFileBytes = 1 * kMegabyte;
// Cross-promotion icons and banners are images of some hundred kilobytes.
inline constexpr std::uintmax_t kDownloadBytes = 16 * kMegabyte;
// A recorded play takes about 1 MB an hour: this is days of soak runs.
inline constexpr std::uintmax_t kReplayFileBytes = 64 * kMegabyte;
// A configuration document or catalogue is a few kilobytes of JSON.
inline constexpr std::uintmax_t kRemoteDocumentBytes = 1 * kMegabyte;

// Why `size` bytes are too many under `limit` ("larger than 16 MB (200 MB)"); empty when not.
std::optional<std::string> SizeProblem(std::uintmax_t size, std::uintmax_t limit);
// The same for a file, asking only its size: no byte of it is read. A file whose size cannot
// be learnt is a problem too ("cannot be read").
std::optional<std::string> FileSizeProblem(const std::filesystem::path& file, std::uintmax_t limit);
// "16 MB", "1.5 MB", "900 bytes".
std::string DescribeBytes(std::uintmax_t bytes);

}  // namespace engine::SizeLimits
