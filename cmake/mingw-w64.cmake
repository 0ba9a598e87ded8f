# Cross-compiling for 64-bit Windows with Debian's mingw-w64:
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DSKY_WINDOWS_DEPS=DIR
# scripts/windows does all of it. The POSIX threads flavour of the compiler,
# since GCC 12's win32 flavour has no std::thread. SKY_WINDOWS_DEPS is the
# prefix scripts/windows-deps built SDL2, libpng and zlib into.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SKY_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SKY_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SKY_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${SKY_MINGW}-windres)
set(CMAKE_ASM_COMPILER ${SKY_MINGW}-gcc-posix)

set(SKY_WINDOWS_DEPS "" CACHE PATH "Where scripts/windows-deps installed the Windows libraries")
set(CMAKE_FIND_ROOT_PATH /usr/${SKY_MINGW} ${SKY_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config finds only the Windows libraries' .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "${SKY_WINDOWS_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
