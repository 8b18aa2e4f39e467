# The check of the arrows between the rooms (cmake/arrows.cmake): what each room's sources
# may include besides their own room. Run by the build (target `include_arrows`, which every
# library waits for) so that an include outside these arrows fails the build:
#   cmake -DROOT=<source dir> -DSTAMP=<file written when the check passes> -P includearrows.cmake
# A folder prefix names its room ("grading/x.h"; "db/", "engine/", "report/" are core's,
# "demo/" is app's); a bare name is found beside the includer, then in core/ and app/, the
# folders on the include paths (every other room is named by its folder, cmake/rooms.cmake).
# The include paths already stop an include of a room the library does not link; this check
# also stops a sideways one, of a room linked only through another room's arrows.

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/arrows.cmake)

set(wrong)
foreach(room ${rooms})
  file(GLOB_RECURSE sources ${ROOT}/${room}/*.cpp ${ROOT}/${room}/*.h)
  foreach(src ${sources})
    get_filename_component(here ${src} DIRECTORY)
    file(STRINGS ${src} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" inc "${line}")
      set(to)
      if(inc MATCHES "^([A-Za-z_0-9]+)/")
        set(first ${CMAKE_MATCH_1})
        if(first IN_LIST rooms)
          set(to ${first})
        elseif(first MATCHES "^(db|engine|report)$")
          set(to core)
        elseif(first STREQUAL "demo")
          set(to app)
        endif()
      endif()
      if(NOT to)
        if(EXISTS ${here}/${inc})
          set(to ${room})
        elseif(EXISTS ${ROOT}/core/${inc})
          set(to core)
        elseif(EXISTS ${ROOT}/app/${inc})
          set(to app)
        endif()
      endif()
      if(to AND NOT to STREQUAL room AND NOT to IN_LIST allowed_${room})
        file(RELATIVE_PATH rel ${ROOT} ${src})
        list(APPEND wrong "${rel}: \"${inc}\" (${room} -> ${to})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(wrong)
  list(JOIN wrong "\n  " text)
  message(FATAL_ERROR "Includes outside the arrows of cmake/includearrows.cmake:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
