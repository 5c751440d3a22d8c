/*
 * Starts a program as a child process with a time limit, finds out whether it needs a virtual
 * display, and loads the picture it wrote.
 */
#include "ProgramShot.h"

#include <signal.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace engine::testing {
namespace {

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  // The last entry has no colon, so its end is clamped to the length. For "/usr/bin:/bin", 13
  // characters long, start goes 0, 9, 14 and the loop stops.
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, std::chrono::seconds limit) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // execvp needs a null at the end. The pointers borrow from args, which outlives the call.
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // Sanitizer builds: the GL driver's exit-time leftovers would turn a good run into a failed one.
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit skips the exit handlers and buffered output copied
    // from the parent; 127 is the shell's code for a command not found.
    _exit(127);
  }
  if (child < 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // Collects the killed child so that it doesn't stay a zombie.
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> DisplayPrefix() {
  const char* display = std::getenv("DISPLAY");
  if ((!display || !*display) && OnPath("xvfb-run")) return {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24"};
  return {};
}

Picture ReadPicture(const std::string& file) {
  Picture p;
  int n = 0;
  if (unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &n, 4)) {
    // The 4 passed to stbi_load forces RGBA whatever the file holds, so n plays no part in the
    // size.
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
  }
  return p;
}

}  // namespace engine::testing
