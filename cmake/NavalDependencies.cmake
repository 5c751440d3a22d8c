# Every third-party library the project uses, found once here. Each is reached through one
# small engine module; nothing in game/ links these targets directly.
if(EMSCRIPTEN)
  include(NavalWebDependencies)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)

# Debian's BulletConfig.cmake is broken (relative paths, missing library): use pkg-config.
pkg_check_modules(BULLET IMPORTED_TARGET bullet)

# Recast/Detour ships neither a .pc file nor a CMake config.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib})
  if(RECAST_INCLUDE_DIR AND RECAST_${lib}_LIBRARY AND NOT TARGET RecastNavigation::${lib})
    add_library(RecastNavigation::${lib} UNKNOWN IMPORTED)
    set_target_properties(RecastNavigation::${lib} PROPERTIES
      IMPORTED_LOCATION ${RECAST_${lib}_LIBRARY}
      INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
  endif()
endforeach()

find_package(SDL2 CONFIG)
pkg_check_modules(EPOXY IMPORTED_TARGET epoxy)
pkg_check_modules(STB IMPORTED_TARGET stb)
find_package(CURL)
# glTF 2.0 models; the shared library holds the implementation (never define TINYGLTF_IMPLEMENTATION).
find_package(TinyGLTF CONFIG REQUIRED)
pkg_check_modules(FFMPEG IMPORTED_TARGET libavformat libavcodec libswscale libavutil)

if(NAVAL_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(NAVAL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
