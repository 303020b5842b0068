# Checks the include lines of every file under ROOT/src against the layers:
#   cmake -DROOT=<folder holding src/> -P cmake/CheckLayers.cmake
# A file of src/<layer>/ may name headers of the layers listed for it, and
# only src/app/ may include Qt. A folder of src/ that is not listed here is
# itself an error, so a new layer has to say what it may include. Prints one
# line per violation and "<N> layer violations"; fails when N > 0.
cmake_minimum_required(VERSION 3.25)

set(allowed_base base)
set(allowed_matrix base matrix)
set(allowed_text base matrix text)
set(allowed_exact base matrix text exact)
set(allowed_calculator base matrix text exact calculator)
set(allowed_analysis base matrix text exact analysis)
set(allowed_expr base matrix text expr)
set(allowed_workspace base matrix text exact analysis expr workspace)
set(allowed_cli base matrix text exact analysis expr workspace cli)
set(allowed_app base matrix text exact calculator analysis expr workspace app)
set(layers base matrix text exact calculator analysis expr workspace cli app)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<folder holding src/> -P CheckLayers.cmake")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(violations 0)
file(GLOB_RECURSE files RELATIVE ${ROOT}/src ${ROOT}/src/*.h ${ROOT}/src/*.cpp)
list(SORT files)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" layer ${file})
  if(NOT layer IN_LIST layers)
    message("src/${file}: src/${layer} is not a known layer")
    math(EXPR violations "${violations} + 1")
    continue()
  endif()
  file(STRINGS ${ROOT}/src/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "\"([A-Za-z_]+)/" AND CMAKE_MATCH_1 IN_LIST layers
       AND NOT CMAKE_MATCH_1 IN_LIST allowed_${layer})
      message("src/${file}: the ${layer} layer includes the ${CMAKE_MATCH_1} layer: ${line}")
      math(EXPR violations "${violations} + 1")
    elseif(line MATCHES "<Qt?[A-Z][A-Za-z/]*>" AND NOT layer STREQUAL "app")
      message("src/${file}: only the app layer includes Qt: ${line}")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endforeach()

message("${violations} layer violations")
if(violations GREATER 0)
  message(FATAL_ERROR "The layers' include rules are broken.")
endif()
