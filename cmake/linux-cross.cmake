# What every Linux cross build shares; its toolchain file (aarch64-linux-gnu,
# arm-linux-gnueabihf) names the compiler's prefix and the qemu-user program
# that runs what it builds. The tests run through CMake's cross-compiling
# emulator; a dynamic test program finds its libraries in the compiler's
# own directory.
find_program(CMAKE_CXX_COMPILER NAMES ${WRENLOW_CROSS_PREFIX}-g++ REQUIRED)
# GoogleTest, built from source for the tests, asks for a C compiler too.
find_program(CMAKE_C_COMPILER NAMES ${WRENLOW_CROSS_PREFIX}-gcc)
find_program(WRENLOW_QEMU_PROGRAM NAMES ${WRENLOW_QEMU})
if(WRENLOW_QEMU_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WRENLOW_QEMU_PROGRAM} -L /usr/${WRENLOW_CROSS_PREFIX})
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${WRENLOW_CROSS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
