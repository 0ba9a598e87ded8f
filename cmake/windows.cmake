# The Windows build, cross-compiled with cmake/mingw-w64.cmake (scripts/windows
# does all of it). SDL2, libpng and zlib come from scripts/windows-deps, built
# from Debian's sources; libpng and zlib are linked in, SDL2 is SDL2.dll beside
# the program, and the C and C++ run-time libraries are linked in statically,
# so nothing else has to sit beside it.
if(NOT SKY_WINDOWS_DEPS OR NOT EXISTS ${SKY_WINDOWS_DEPS}/include/SDL2/SDL.h)
  message(FATAL_ERROR "No Windows libraries in '${SKY_WINDOWS_DEPS}': run scripts/windows-deps and name its "
                      "prefix with -DSKY_WINDOWS_DEPS=DIR")
endif()

# SDL2 without SDL2main: the programs have main() of their own and take their
# arguments from the wide command line themselves.
add_library(SkySDL2 INTERFACE)
target_include_directories(SkySDL2 INTERFACE ${SKY_WINDOWS_DEPS}/include/SDL2)
target_link_libraries(SkySDL2 INTERFACE ${SKY_WINDOWS_DEPS}/lib/libSDL2.dll.a)
target_compile_definitions(SkySDL2 INTERFACE SDL_MAIN_HANDLED)

find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)

set(SKY_BENCH OFF)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
add_link_options(-static -static-libgcc -static-libstdc++)

# GoogleTest from Debian's source of it, built with the same compiler.
function(sky_windows_gtest)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endfunction()
