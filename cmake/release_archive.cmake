# The release archive, in the form a BBS file area takes: everything in one
# folder, wrenlow-VERSION/ (the stripped programs, the art in WRENLOW/, the
# README with its docs/, the licence and the changelog), so that unpacking it anywhere, a
# board directory included, changes no file already there. A zip has
# FILE_ID.DIZ beside that folder, at its top, where the file area reads its
# description; a tar.gz, which no file area reads, has it in the folder.
# `cmake --build build --target package` makes
# wrenlow-VERSION-linux-ARCH.tar.gz (ARCH x86_64, aarch64 or armhf), or
# wrenlow-VERSION-win64.zip or -win32.zip in a Windows build;
# cmake/check_package.cmake checks one.

if(WIN32)
  math(EXPR wrenlow_bits "${CMAKE_SIZEOF_VOID_P} * 8")
  set(WRENLOW_ARCHIVE_SYSTEM "win${wrenlow_bits}")
  set(WRENLOW_DIZ_SYSTEM "Windows (${wrenlow_bits}-bit)")
  set(WRENLOW_DIZ_INSTALL "wrenlow-${PROJECT_VERSION}\\wlboard.exe install C:\\wwiv")
  set(CPACK_GENERATOR ZIP)
  set(wrenlow_diz_place /)
else()
  # 32-bit ARM with hardware floating point goes by Debian's and Raspberry
  # Pi OS's name for it, whatever the compiler calls the processor.
  string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" wrenlow_arch)
  if(wrenlow_arch MATCHES "^arm")
    set(wrenlow_arch armhf)
  endif()
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${wrenlow_arch}" WRENLOW_ARCHIVE_SYSTEM)
  set(WRENLOW_DIZ_SYSTEM "${CMAKE_SYSTEM_NAME} ${wrenlow_arch}")
  set(WRENLOW_DIZ_INSTALL "wrenlow-${PROJECT_VERSION}/wlboard install /path/to/board")
  set(CPACK_GENERATOR TGZ)
  set(wrenlow_diz_place /wrenlow-${PROJECT_VERSION})
endif()

configure_file(${PROJECT_SOURCE_DIR}/cmake/FILE_ID.DIZ.in ${PROJECT_BINARY_DIR}/FILE_ID.DIZ @ONLY NEWLINE_STYLE DOS)
# Only the archive carries these; a board directory has no use for them.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION . COMPONENT archive EXCLUDE_FROM_ALL)
# The README links its depth and its picture in docs/: they travel with it.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs DESTINATION . COMPONENT archive EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_BINARY_DIR}/FILE_ID.DIZ DESTINATION . COMPONENT archive_description EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME wrenlow)
set(CPACK_PACKAGE_VENDOR Wrenlow)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gift-mail door for WWIV bulletin boards")
set(CPACK_PACKAGE_FILE_NAME "wrenlow-${PROJECT_VERSION}-${WRENLOW_ARCHIVE_SYSTEM}")
# The folder is laid out by hand, so that FILE_ID.DIZ may stand beside it.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};wrenlow;Unspecified;/wrenlow-${PROJECT_VERSION}"
    "${PROJECT_BINARY_DIR};wrenlow;archive;/wrenlow-${PROJECT_VERSION}"
    "${PROJECT_BINARY_DIR};wrenlow;archive_description;${wrenlow_diz_place}")
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
