# `cmake --install`'s art step: the stock art into WRENLOW/ below the prefix,
# never over the sysop's own. The door finds its art directory and each art
# file in any letter case, so they are looked for here as the door looks:
# the name as written first, else the first name that matches but for case.
# An art file found there with other bytes than the stock one is kept and
# named, unless it is the stock art of an earlier release, which is replaced
# under the name it has. WRENLOW_ART_SOURCES lists the stock files.

# The stock art of earlier releases, as NAME=SHA256.
set(wrenlow_earlier_stock
  "WLSMILEE.WLX=f1646024f3d020e1e3be1b7759e881a96e3bffeb6299eae7aad94fec662930ed"  # rays drawn with '|'
)

# The entry of `dir` the door would take for `name`, or `name` itself when
# there is none.
function(wrenlow_entry_in_any_case dir name result)
  set(${result} "${name}" PARENT_SCOPE)
  if(EXISTS "${dir}/${name}")
    return()
  endif()
  file(GLOB entries LIST_DIRECTORIES true RELATIVE "${dir}" "${dir}/*")
  list(SORT entries)
  string(TOUPPER "${name}" wanted)
  foreach(entry IN LISTS entries)
    string(TOUPPER "${entry}" candidate)
    if(candidate STREQUAL wanted)
      set(${result} "${entry}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# file(INSTALL) adds DESTDIR itself; the look-ups need it added by hand.
set(wrenlow_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
wrenlow_entry_in_any_case("${wrenlow_root}" WRENLOW wrenlow_art_dir)
if(EXISTS "${wrenlow_root}/${wrenlow_art_dir}" AND NOT IS_DIRECTORY "${wrenlow_root}/${wrenlow_art_dir}")
  set(wrenlow_art_dir WRENLOW)  # the program `wrenlow`, on a system that tells case apart
endif()

foreach(wrenlow_source IN LISTS WRENLOW_ART_SOURCES)
  get_filename_component(wrenlow_name "${wrenlow_source}" NAME)
  wrenlow_entry_in_any_case("${wrenlow_root}/${wrenlow_art_dir}" "${wrenlow_name}" wrenlow_there)
  set(wrenlow_target "${wrenlow_root}/${wrenlow_art_dir}/${wrenlow_there}")
  if(EXISTS "${wrenlow_target}")
    file(SHA256 "${wrenlow_source}" wrenlow_stock)
    file(SHA256 "${wrenlow_target}" wrenlow_found)
    list(FIND wrenlow_earlier_stock "${wrenlow_name}=${wrenlow_found}" wrenlow_earlier)
    if(NOT wrenlow_found STREQUAL wrenlow_stock AND wrenlow_earlier EQUAL -1)
      message(STATUS "Keeping: ${wrenlow_target} (the sysop's own art, not the stock ${wrenlow_name})")
      continue()
    endif()
    if(wrenlow_found STREQUAL wrenlow_stock AND NOT wrenlow_there STREQUAL wrenlow_name)
      message(STATUS "Up-to-date: ${wrenlow_target}")
      continue()
    endif()
  endif()
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${wrenlow_art_dir}" TYPE FILE FILES "${wrenlow_source}"
       RENAME "${wrenlow_there}")
endforeach()
