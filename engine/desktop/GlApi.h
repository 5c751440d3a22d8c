#pragma once
// The OpenGL entry points the renderer draws with: OpenGL 3.3 core through libepoxy on the desktop,
// WebGL 2 (OpenGL ES 3.0) in a web page. The renderer keeps to what both have.
#include <string>

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// True when the current context is one the renderer can draw with; else false with the version
// the context offers in `offered`.
inline bool GlContextSuffices(std::string& offered) {
#if defined(__EMSCRIPTEN__)
  // The page's window asks for WebGL 2 and nothing less: a context that exists is one.
  offered = "WebGL 2";
  return true;
#else
  const int version = epoxy_gl_version();
  offered = std::to_string(version / 10) + "." + std::to_string(version % 10);
  return version >= 33 && epoxy_is_desktop_gl() != 0;
#endif
}

}  // namespace engine
