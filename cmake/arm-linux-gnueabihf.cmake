# Cross-builds Wrenlow for 32-bit ARM Linux with hardware floating point
# (Raspberry Pi OS, armhf) with Debian's g++-arm-linux-gnueabihf; its tests
# run under qemu-user (qemu-user-static):
#   cmake -S . -B build-armhf --toolchain cmake/arm-linux-gnueabihf.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armhf)
set(WRENLOW_CROSS_PREFIX arm-linux-gnueabihf)
set(WRENLOW_QEMU qemu-arm-static)
# 64-bit file offsets, inode numbers and times: with 32-bit ones readdir
# fails with EOVERFLOW on a large file system (as under qemu here), and the
# door never sees the node list. Only here, on 32-bit ARM (64-bit systems
# have them already), and only for the door's own code (CMakeLists.txt),
# not for the tests' fault preload, which must define pread and pread64
# apart.
set(WRENLOW_TARGET_DEFINITIONS _FILE_OFFSET_BITS=64 _TIME_BITS=64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
