# Cross-builds Wrenlow for 32-bit Windows (x86, as WWIV's own Windows builds
# are) with Debian's mingw-w64 (package g++-mingw-w64-i686-posix):
#   cmake -S . -B build-win32 --toolchain cmake/i686-w64-mingw32.cmake -DWRENLOW_TESTS=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(WRENLOW_MINGW_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-cross.cmake)
