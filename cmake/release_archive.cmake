# The release archive, in the form a BBS file area takes: the stripped
# programs, the art in WRENLOW/ and the README, with FILE_ID.DIZ at the top
# for the file area's description. `cmake --build build --target package`
# makes wrenlow-VERSION-linux-x86_64.tar.gz, or wrenlow-VERSION-win64.zip in
# a Windows build; cmake/check_package.cmake checks one.

if(WIN32)
  math(EXPR wrenlow_bits "${CMAKE_SIZEOF_VOID_P} * 8")
  set(WRENLOW_ARCHIVE_SYSTEM "win${wrenlow_bits}")
  set(WRENLOW_DIZ_SYSTEM "Windows (${wrenlow_bits}-bit)")
  set(WRENLOW_DIZ_INSTALL "wlboard.exe install C:\\path\\to\\board")
  set(CPACK_GENERATOR ZIP)
else()
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" WRENLOW_ARCHIVE_SYSTEM)
  set(WRENLOW_DIZ_SYSTEM "${CMAKE_SYSTEM_NAME} ${CMAKE_SYSTEM_PROCESSOR}")
  set(WRENLOW_DIZ_INSTALL "./wlboard install /path/to/board")
  set(CPACK_GENERATOR TGZ)
endif()

configure_file(${PROJECT_SOURCE_DIR}/cmake/FILE_ID.DIZ.in ${PROJECT_BINARY_DIR}/FILE_ID.DIZ @ONLY NEWLINE_STYLE DOS)
# Only the archive carries these; a board directory has no use for them.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_BINARY_DIR}/FILE_ID.DIZ DESTINATION .
        COMPONENT archive EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME wrenlow)
set(CPACK_PACKAGE_VENDOR Wrenlow)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gift-mail door for WWIV bulletin boards")
set(CPACK_PACKAGE_FILE_NAME "wrenlow-${PROJECT_VERSION}-${WRENLOW_ARCHIVE_SYSTEM}")
# FILE_ID.DIZ where file-area software looks for it: at the top.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};wrenlow;Unspecified;/"
    "${PROJECT_BINARY_DIR};wrenlow;archive;/")
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
