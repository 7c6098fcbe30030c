# Checks a release archive as a sysop and a BBS file area get it: its name,
# exactly its files, all in the folder wrenlow-VERSION/ but a zip's
# FILE_ID.DIZ at its top (so unpacking it in a board directory changes no
# file there), the art, README with its docs/, licence and changelog byte for byte,
# FILE_ID.DIZ's rules (at most 10 lines of at most 45 characters, plain
# ASCII, naming the program, the version and what it does) and the door's
# programs stripped, the door under 4 MB on Windows and on Linux under 2 MB
# static or 1 MB dynamic. With STATIC=ON a Linux archive's programs must be
# fully static, as the release's are. The door must answer --version where
# this machine runs it: natively, or through EMULATOR (a qemu-user program,
# or wine for a zip). Fails naming the first fault.
#
#   cmake -DARCHIVE=build/wrenlow-1.03-linux-x86_64.tar.gz -DSOURCE_DIR=. -P cmake/check_package.cmake
#   cmake -DCPACK_CONFIG=build/CPackConfig.cmake -DCPACK=cpack -DWORK=dir -DSOURCE_DIR=. -P cmake/check_package.cmake
#
# The second form makes the archive afresh in WORK first. WORK (by default a
# directory beside the archive) is where it is unpacked. EMULATOR is the
# program and its options, apart by '|' or ';': -DEMULATOR=qemu-arm-static,
# -DEMULATOR="qemu-arm-static|-L|/usr/arm-linux-gnueabihf" or
# -DEMULATOR=/usr/lib/wine/wine64.
cmake_minimum_required(VERSION 3.20)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR (the source tree, for the version and the stock art) is not set")
endif()
file(STRINGS "${SOURCE_DIR}/caller/version.h" version_line REGEX "^#define WRENLOW_VERSION ")
string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" version "${version_line}")

if(CPACK_CONFIG)
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}")
  execute_process(COMMAND "${CPACK}" --config "${CPACK_CONFIG}" -B "${WORK}"
                  RESULT_VARIABLE made OUTPUT_VARIABLE cpack_said ERROR_VARIABLE cpack_said)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${cpack_said}")
  endif()
  file(GLOB ARCHIVE "${WORK}/wrenlow-*.tar.gz" "${WORK}/wrenlow-*.zip")
  list(LENGTH ARCHIVE made)
  if(NOT made EQUAL 1)
    message(FATAL_ERROR "cpack made ${made} archives (${ARCHIVE}), not one:\n${cpack_said}")
  endif()
endif()
# Paths given relative to where the check runs; file(GLOB) wants them whole.
get_filename_component(ARCHIVE "${ARCHIVE}" ABSOLUTE)
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT EXISTS "${ARCHIVE}")
  message(FATAL_ERROR "no archive ${ARCHIVE}")
endif()

get_filename_component(archive_name "${ARCHIVE}" NAME)
if(archive_name MATCHES "^wrenlow-${version}-win(32|64)\\.zip$")
  set(exe .exe)
  set(door_limit 4000000)
  set(diz_at "")
elseif(archive_name MATCHES "^wrenlow-${version}-linux-(x86_64|aarch64|armhf)\\.tar\\.gz$")
  set(exe "")
  set(diz_at "wrenlow-${version}/")
else()
  message(FATAL_ERROR "${archive_name} is named neither wrenlow-${version}-linux-ARCH.tar.gz (ARCH x86_64, aarch64 "
                      "or armhf) nor wrenlow-${version}-win64.zip or -win32.zip")
endif()
set(folder "wrenlow-${version}")

if(NOT WORK)
  set(WORK "${ARCHIVE}.unpacked")
endif()
get_filename_component(WORK "${WORK}" ABSOLUTE)
set(unpacked "${WORK}/unpacked")
file(REMOVE_RECURSE "${unpacked}")
file(ARCHIVE_EXTRACT INPUT "${ARCHIVE}" DESTINATION "${unpacked}")

# ---- Exactly these files -------------------------------------------------------

set(art WLFLOWER.WLX WLLOVENT.WLX WLSMILEE.WLX WLSYMPAT.WLX WLFRIEND.WLX
        WLTHANKY.WLX WLCONGRT.WLX WLHOLDAY.WLX WLBIRTHD.WLX WLGETWEL.WLX)
set(texts README.md LICENSE CHANGELOG.md)
file(GLOB_RECURSE docs LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/docs/*")
list(APPEND texts ${docs})
set(expected ${diz_at}FILE_ID.DIZ)
foreach(name IN LISTS texts ITEMS wrenlow${exe} wlboard${exe})
  list(APPEND expected ${folder}/${name})
endforeach()
foreach(name IN LISTS art)
  list(APPEND expected ${folder}/WRENLOW/${name})
endforeach()
list(SORT expected)
file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${unpacked}" "${unpacked}/*")
list(SORT found)
if(NOT found STREQUAL expected)
  string(REPLACE ";" ", " found "${found}")
  string(REPLACE ";" ", " expected "${expected}")
  message(FATAL_ERROR "${archive_name} holds ${found}; it should hold ${expected}")
endif()
foreach(name IN LISTS art)
  file(SHA256 "${unpacked}/${folder}/WRENLOW/${name}" packed)
  file(SHA256 "${SOURCE_DIR}/art/${name}" stock)
  if(NOT packed STREQUAL stock)
    message(FATAL_ERROR "${archive_name}: ${folder}/WRENLOW/${name} is not the stock art")
  endif()
endforeach()
foreach(name IN LISTS texts)
  file(SHA256 "${unpacked}/${folder}/${name}" packed)
  file(SHA256 "${SOURCE_DIR}/${name}" stock)
  if(NOT packed STREQUAL stock)
    message(FATAL_ERROR "${archive_name}: ${folder}/${name} is not the source tree's")
  endif()
endforeach()

# ---- FILE_ID.DIZ -------------------------------------------------------------

file(READ "${unpacked}/${diz_at}FILE_ID.DIZ" diz_hex HEX)
# Printable ASCII, and CR LF or LF to end a line.
string(REGEX REPLACE "(2[0-9a-f]|[3-6][0-9a-f]|7[0-9a-e]|0d0a|0a)" "" diz_other "${diz_hex}")
if(NOT diz_other STREQUAL "")
  message(FATAL_ERROR "${archive_name}: FILE_ID.DIZ holds bytes other than printable ASCII and line ends")
endif()
file(STRINGS "${unpacked}/${diz_at}FILE_ID.DIZ" diz_lines)
list(LENGTH diz_lines diz_count)
if(diz_count GREATER 10 OR diz_count EQUAL 0)
  message(FATAL_ERROR "${archive_name}: FILE_ID.DIZ has ${diz_count} lines, not 1 to 10")
endif()
foreach(line IN LISTS diz_lines)
  string(LENGTH "${line}" length)
  if(length GREATER 45)
    message(FATAL_ERROR "${archive_name}: FILE_ID.DIZ line of ${length} characters (at most 45): ${line}")
  endif()
endforeach()
file(READ "${unpacked}/${diz_at}FILE_ID.DIZ" diz)
foreach(told "Wrenlow ${version}" "gift" "WWIV")
  string(FIND "${diz}" "${told}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${archive_name}: FILE_ID.DIZ does not say \"${told}\"")
  endif()
endforeach()

# ---- Stripped programs -----------------------------------------------------------

# The little-endian number of `length` bytes at `offset` of `file`.
function(read_number file offset length result)
  file(READ "${file}" hex OFFSET ${offset} LIMIT ${length} HEX)
  set(number "")
  string(LENGTH "${hex}" digits)
  while(digits GREATER 0)
    math(EXPR digits "${digits} - 2")
    string(SUBSTRING "${hex}" ${digits} 2 byte)
    string(APPEND number "${byte}")
  endwhile()
  math(EXPR number "0x0${number}")
  set(${result} ${number} PARENT_SCOPE)
endfunction()

# `hex` with a space after each byte, so a match starts at a byte.
function(spaced_bytes hex result)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1 " spaced "${hex}")
  set(${result} "${spaced}" PARENT_SCOPE)
endfunction()

# Where an ELF file's header keeps what the checks read, by its class: the
# size of an address or offset, the offsets of e_shoff, e_shentsize and
# e_shstrndx, and of sh_offset in a section header (sh_size follows it).
function(elf_fields file word shoff shentsize shstrndx sh_offset)
  file(READ "${file}" class OFFSET 4 LIMIT 1 HEX)
  if(class STREQUAL "01")
    set(fields 4 32 46 50 16)
  else()
    set(fields 8 40 58 62 24)
  endif()
  foreach(name IN ITEMS word shoff shentsize shstrndx sh_offset)
    list(POP_FRONT fields value)
    set(${${name}} ${value} PARENT_SCOPE)
  endforeach()
endfunction()

# Whether an ELF program is static: no program header asks for a loader
# (PT_INTERP), so it needs nothing of the system's C library or C++ runtime.
function(elf_static file result)
  file(READ "${file}" class OFFSET 4 LIMIT 1 HEX)
  if(class STREQUAL "01")
    read_number("${file}" 28 4 table)
    read_number("${file}" 42 2 entry_size)
    read_number("${file}" 44 2 entries)
  else()
    read_number("${file}" 32 8 table)
    read_number("${file}" 54 2 entry_size)
    read_number("${file}" 56 2 entries)
  endif()
  set(${result} ON PARENT_SCOPE)
  foreach(index RANGE 1 ${entries})
    read_number("${file}" ${table} 4 type)
    if(type EQUAL 3)
      set(${result} OFF PARENT_SCOPE)
      return()
    endif()
    math(EXPR table "${table} + ${entry_size}")
  endforeach()
endfunction()

# Why `file` (ELF or PE) is not stripped, or "" when it is: a symbol table
# or debug information left in it.
function(not_stripped file result)
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    # The section names are in the section e_shstrndx names; ELF32 (armhf)
    # and ELF64 place the fields apart.
    elf_fields("${file}" word shoff shentsize shstrndx sh_offset)
    read_number("${file}" ${shoff} ${word} table)
    read_number("${file}" ${shentsize} 2 entry_size)
    read_number("${file}" ${shstrndx} 2 names_index)
    math(EXPR names_header "${table} + ${names_index} * ${entry_size}")
    math(EXPR names_offset_at "${names_header} + ${sh_offset}")
    math(EXPR names_size_at "${names_offset_at} + ${word}")
    read_number("${file}" ${names_offset_at} ${word} names_offset)
    read_number("${file}" ${names_size_at} ${word} names_size)
    file(READ "${file}" names OFFSET ${names_offset} LIMIT ${names_size} HEX)
    spaced_bytes("${names}" names)
    # ".symtab" and ".debug", each after the NUL that ends the name before.
    if(names MATCHES "00 2e 73 79 6d 74 61 62 00 |00 2e 64 65 62 75 67 ")
      set(${result} "it has a symbol table or debug information" PARENT_SCOPE)
      return()
    endif()
  elseif(magic MATCHES "^4d5a")
    # PE: the COFF header's symbol table, and each section's 8-byte name.
    read_number("${file}" 60 4 pe)
    math(EXPR sections_at "${pe} + 6")
    math(EXPR symbols_at "${pe} + 12")
    math(EXPR symbol_count_at "${pe} + 16")
    math(EXPR optional_size_at "${pe} + 20")
    read_number("${file}" ${sections_at} 2 sections)
    read_number("${file}" ${symbols_at} 4 symbols)
    read_number("${file}" ${symbol_count_at} 4 symbol_count)
    read_number("${file}" ${optional_size_at} 2 optional_size)
    if(NOT symbols EQUAL 0 OR NOT symbol_count EQUAL 0)
      set(${result} "it has a symbol table" PARENT_SCOPE)
      return()
    endif()
    math(EXPR header "${pe} + 24 + ${optional_size}")
    foreach(index RANGE 1 ${sections})
      file(READ "${file}" name OFFSET ${header} LIMIT 8 HEX)
      # ".debug...", or "/N": a long name such as a debug section's.
      if(name MATCHES "^2e6465627567|^2f3[0-9]")
        set(${result} "it has debug information" PARENT_SCOPE)
        return()
      endif()
      math(EXPR header "${header} + 40")
    endforeach()
  else()
    set(${result} "it is neither ELF nor PE" PARENT_SCOPE)
    return()
  endif()
  set(${result} "" PARENT_SCOPE)
endfunction()

set(door "${unpacked}/${folder}/wrenlow${exe}")
set(linked "")
foreach(program wrenlow${exe} wlboard${exe})
  not_stripped("${unpacked}/${folder}/${program}" why)
  if(why)
    message(FATAL_ERROR "${archive_name}: ${program} is not stripped: ${why}")
  endif()
  if(NOT exe)
    elf_static("${unpacked}/${folder}/${program}" static)
    if(STATIC AND NOT static)
      message(FATAL_ERROR "${archive_name}: ${program} is linked dynamically, not fully static")
    endif()
    if(program STREQUAL "wrenlow")
      set(door_limit 1000000)
      set(linked "dynamic ")
      if(static)
        set(door_limit 2000000)
        set(linked "static ")
      endif()
    endif()
  endif()
endforeach()
# Stripped, the door still runs, where the archive is for this system or
# the emulator given runs it.
cmake_host_system_information(RESULT host_processor QUERY OS_PLATFORM)
string(TOLOWER "linux-${host_processor}" host_system)
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
set(ran_by "")
if(EMULATOR)
  set(ran_by " (run by ${EMULATOR})")
endif()
if(EMULATOR OR (CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux" AND archive_name STREQUAL "wrenlow-${version}-${host_system}.tar.gz"))
  # Wine may speak on stderr of the prefix it makes; only stdout is the door's.
  execute_process(COMMAND ${EMULATOR} "${door}" --version RESULT_VARIABLE ran OUTPUT_VARIABLE said ERROR_VARIABLE errors)
  # A Windows program's text mode ends its lines CR LF.
  if(NOT ran EQUAL 0 OR NOT said MATCHES "^Wrenlow ${version}\r?\n$")
    message(FATAL_ERROR "${archive_name}: wrenlow${exe} --version${ran_by} said \"${said}\" (status ${ran}) ${errors}")
  endif()
endif()
file(SIZE "${door}" door_size)
if(NOT door_size LESS door_limit)
  message(FATAL_ERROR "${archive_name}: the ${linked}wrenlow${exe} is ${door_size} bytes, not under ${door_limit}")
endif()
message(STATUS "${archive_name}: ${diz_count}-line FILE_ID.DIZ, stripped programs, ${linked}wrenlow${exe} ${door_size} bytes")
