#pragma once
// Running a program that draws (the game, the backend's demo) as a person's desktop would, under
// Xvfb when there is no display, and reading back the PNG it writes.
#include <chrono>
#include <string>
#include <vector>

namespace engine::testing {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Runs argv without a shell; its exit code, or -1 when it had to be stopped after `limit`.
int RunProgram(const std::vector<std::string>& args, std::chrono::seconds limit);
// The words that start a drawing program: xvfb-run and its screen when there is no display.
std::vector<std::string> DisplayPrefix();
// The PNG at `file` (empty when unreadable).
Picture ReadPicture(const std::string& file);

}  // namespace engine::testing
