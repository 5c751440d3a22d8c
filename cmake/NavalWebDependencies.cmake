# The browser build's libraries, under the same target names the desktop build finds, so that the
# modules' CMakeLists stay as they are. Bullet, Recast/Detour, SDL2 and SQLite come from
# NAVAL_WEB_LIBS (built by scripts/web-libs from the Debian source packages); the header-only
# libraries (nlohmann/json, stb, tinygltf, fast_float, fmt) are Debian's own headers, seen through a
# folder that holds only them, so that no other header of the machine reaches Emscripten's compiler.
# The browser stands in for the rest: WebGL 2 for libepoxy, fetch for libcurl; no FFmpeg, no threads.
if(NOT NAVAL_WEB_LIBS OR NOT EXISTS ${NAVAL_WEB_LIBS}/done)
  message(FATAL_ERROR "the browser build needs NAVAL_WEB_LIBS, the folder scripts/web-libs prints")
endif()

# Emscripten's libc++ has only <experimental/coroutine>, which engine/core/StdCompat.h brings into
# std; the compiler's note that this goes away in a later version is for that header to heed.
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(NAVAL_WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${NAVAL_WEB_HEADERS})
foreach(entry nlohmann fast_float fmt tiny_gltf.h stb/stb_image.h stb/stb_image_write.h stb/stb_rect_pack.h stb/stb_truetype.h)
  get_filename_component(name ${entry} NAME)
  if(NOT EXISTS /usr/include/${entry})
    message(FATAL_ERROR "/usr/include/${entry} is missing (scripts/bootstrap installs it)")
  endif()
  file(CREATE_LINK /usr/include/${entry} ${NAVAL_WEB_HEADERS}/${name} SYMBOLIC)
endforeach()

function(naval_web_interface name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARG_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
  endif()
  if(ARG_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
  endif()
endfunction()

set(lib ${NAVAL_WEB_LIBS}/lib)
naval_web_interface(nlohmann_json::nlohmann_json INCLUDES ${NAVAL_WEB_HEADERS})
naval_web_interface(PkgConfig::STB INCLUDES ${NAVAL_WEB_HEADERS})
naval_web_interface(TinyGLTF::TinyGLTF INCLUDES ${NAVAL_WEB_HEADERS})
naval_web_interface(SQLite::SQLite3 INCLUDES ${NAVAL_WEB_LIBS}/include LIBS ${lib}/libsqlite3.a)
naval_web_interface(PkgConfig::BULLET INCLUDES ${NAVAL_WEB_LIBS}/include/bullet
  LIBS "${lib}/libBulletDynamics.a;${lib}/libBulletCollision.a;${lib}/libLinearMath.a")
foreach(part Recast Detour DetourCrowd DetourTileCache)
  naval_web_interface(RecastNavigation::${part} INCLUDES ${NAVAL_WEB_LIBS}/include/recastnavigation LIBS ${lib}/lib${part}.a)
endforeach()
naval_web_interface(SDL2::SDL2 INCLUDES ${NAVAL_WEB_LIBS}/include/SDL2 LIBS ${lib}/libSDL2.a)
naval_web_interface(PkgConfig::EPOXY)
naval_web_interface(CURL::libcurl)
naval_web_interface(PkgConfig::FFMPEG)
naval_web_interface(Threads::Threads)
