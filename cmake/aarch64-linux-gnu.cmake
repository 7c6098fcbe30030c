# Cross-builds Wrenlow for 64-bit ARM Linux (a Raspberry Pi 3 or later on a
# 64-bit system) with Debian's g++-aarch64-linux-gnu; its tests run under
# qemu-user (qemu-user-static), which this machine needs no binfmt for:
#   cmake -S . -B build-aarch64 --toolchain cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(WRENLOW_CROSS_PREFIX aarch64-linux-gnu)
set(WRENLOW_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
