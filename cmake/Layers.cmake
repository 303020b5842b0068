# The layers of Tessarin and what each may include.
#
#   app -> calculator -> exact -> text -> matrix -> base
#   app, cli -> analysis -> exact -> text -> matrix -> base
#   app, cli -> workspace -> analysis, exact, expr
#               expr -> text -> matrix -> base
#
# Each layer's library exports only its own folder of headers: the include
# root it hands to its dependants holds one link, <layer> -> src/<layer>. So
# a file can name "text/Parser.h" only when its target links the text layer,
# and a lower layer that includes a higher one does not compile. The CTest
# check layer_includes (cmake/CheckLayers.cmake) says the same of every
# include line, Qt's included, for files no target compiles.
function(tessarin_layer_root TARGET SCOPE LAYER)
  set(root ${PROJECT_BINARY_DIR}/layers/${LAYER})
  if(NOT EXISTS ${root}/${LAYER})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${LAYER} ${root}/${LAYER} SYMBOLIC)
  endif()
  target_include_directories(${TARGET} ${SCOPE} ${root})
endfunction()

# tessarin_layer_library(NAME LAYER source...): a static library of LAYER.
function(tessarin_layer_library NAME LAYER)
  add_library(${NAME} STATIC ${ARGN})
  tessarin_layer_root(${NAME} PUBLIC ${LAYER})
  tessarin_target_warnings(${NAME})
  if(NOT LAYER STREQUAL "app")
    tessarin_target_pedantic(${NAME})
  endif()
endfunction()
