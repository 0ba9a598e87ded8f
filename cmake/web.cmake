# The browser build, configured on its own with Emscripten:
#   emcmake cmake -S . -B build-web && cmake --build build-web
# It makes build-web/www: the page, the program (.js and .wasm) and the data
# package beside them, ready for any static host. The data comes from the
# native data generator, which must have run in SKY_NATIVE_BUILD first
# (scripts/web sees to it).

set(SKY_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "A native build whose data generator has run")
set(SKY_DATA_DIR ${SKY_NATIVE_BUILD}/data)
set(SKY_BANK_DIR ${SKY_NATIVE_BUILD}/gen/banks)
set(SKY_WEB_OUT ${CMAKE_BINARY_DIR}/www)
if(NOT EXISTS ${SKY_DATA_DIR}/dwm.pal OR NOT EXISTS ${SKY_NATIVE_BUILD}/gen/icons/hicolor/256x256/apps/skymenagerie.png)
  message(FATAL_ERROR "No game data in ${SKY_DATA_DIR}: build the native targets gamedata and icons first "
                      "(cmake --build build --target gamedata icons) or name another build with -DSKY_NATIVE_BUILD=DIR")
endif()

# The Debian emcc finds Node's acorn module only through NODE_PATH.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The art banks carried inside the program, as the native build carries them.
file(GLOB SKY_BANK_FILES CONFIGURE_DEPENDS ${SKY_BANK_DIR}/*.bin)
set(SKY_EMBED ${CMAKE_BINARY_DIR}/gen/banks_embed.S)
set(_embed "")
foreach(f ${SKY_BANK_FILES})
  get_filename_component(b ${f} NAME_WE)
  string(APPEND _embed "    .section .rodata.sky_bank_${b},\"\",@\n    .globl sky_bank_${b}\n"
                       "    .globl sky_bank_${b}_end\nsky_bank_${b}:\n    .incbin \"${f}\"\nsky_bank_${b}_end:\n"
                       "    .size sky_bank_${b}, sky_bank_${b}_end - sky_bank_${b}\n    .size sky_bank_${b}_end, 0\n")
endforeach()
file(WRITE ${SKY_EMBED}.in "${_embed}")
configure_file(${SKY_EMBED}.in ${SKY_EMBED} COPYONLY)
set_source_files_properties(${SKY_EMBED} PROPERTIES OBJECT_DEPENDS "${SKY_BANK_FILES}")

# The whole game on the web machine: every layer but the SDL window and the
# libpng writer (the web build writes its own uncompressed PNG files).
file(GLOB_RECURSE SKY_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER SKY_WEB_SOURCES EXCLUDE REGEX "/src/main\\.cpp$|/src/host/sdl/|/src/[a-z]+/png\\.cpp$")

file(GLOB_RECURSE SKY_DATA_FILES CONFIGURE_DEPENDS ${SKY_DATA_DIR}/*)
set(SKY_WEB_JS ${CMAKE_SOURCE_DIR}/web/skyweb.js)

add_executable(skymenagerie ${SKY_WEB_SOURCES} ${SKY_EMBED})
target_include_directories(skymenagerie PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(skymenagerie PRIVATE SKY_VERSION="${PROJECT_VERSION}" SKY_INSTALL_DATADIR="/data")
target_compile_options(skymenagerie PRIVATE -Wall -Wextra -Wno-unused-parameter -fexceptions)
target_link_options(skymenagerie PRIVATE
  -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=131072 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -lidbfs.js --pre-js ${SKY_WEB_JS}
  "SHELL:--preload-file ${SKY_DATA_DIR}@/data")
set_target_properties(skymenagerie PROPERTIES
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${SKY_WEB_OUT}
  LINK_DEPENDS "${SKY_WEB_JS};${SKY_DATA_FILES}")
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${SKY_WEB_OUT}/index.html COPYONLY)

# The page's icons (the desktop's, drawn by the native build), its manifest,
# the service worker that keeps the files for offline play, and gzip copies
# for servers that send them compressed.
foreach(size 32 128 256)
  configure_file(${SKY_NATIVE_BUILD}/gen/icons/hicolor/${size}x${size}/apps/skymenagerie.png
                 ${SKY_WEB_OUT}/icon-${size}.png COPYONLY)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${SKY_WEB_OUT}/manifest.webmanifest COPYONLY)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${SKY_WEB_OUT}/sw.js
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/web_files.py ${SKY_WEB_OUT} ${CMAKE_SOURCE_DIR}/web/sw.js
  DEPENDS skymenagerie ${SKY_WEB_OUT}/index.html ${SKY_WEB_OUT}/manifest.webmanifest ${CMAKE_SOURCE_DIR}/web/sw.js
          ${CMAKE_SOURCE_DIR}/cmake/web_files.py
  COMMENT "The service worker and the gzip copies"
  VERBATIM)
add_custom_target(webfiles ALL DEPENDS ${SKY_WEB_OUT}/sw.js)
