# Start-up resources of the window library: the help engine, the program
# icon and the help file. Included from src/app/CMakeLists.txt after the
# targets tessarin_app and tessarin exist.
add_subdirectory(help)
target_link_libraries(tessarin_app PUBLIC tessarin_help)

# The icon goes into the binary; an object library carries it through the
# static library to every program that links it.
set(TESSARIN_ICON_SIZES 16 32 48 64 128 256)
set(TESSARIN_ICON_FILES)
foreach(size ${TESSARIN_ICON_SIZES})
  list(APPEND TESSARIN_ICON_FILES ${PROJECT_SOURCE_DIR}/data/icons/${size}x${size}/tessarin.png)
endforeach()
qt_add_resources(tessarin_app tessarin_icons
  PREFIX /icons
  BASE ${PROJECT_SOURCE_DIR}/data/icons
  FILES ${TESSARIN_ICON_FILES})

# The help file beside the executable, so that the help engine finds it in
# the build tree as it does in an installed one.
set(TESSARIN_HELP_SOURCE ${PROJECT_SOURCE_DIR}/data/TESSARIN.HLP)
set(TESSARIN_HELP_COPY ${CMAKE_CURRENT_BINARY_DIR}/TESSARIN.HLP)
add_custom_command(OUTPUT ${TESSARIN_HELP_COPY}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TESSARIN_HELP_SOURCE} ${TESSARIN_HELP_COPY}
  DEPENDS ${TESSARIN_HELP_SOURCE}
  COMMENT "Copying the help file beside tessarin")
add_custom_target(tessarin_help_file ALL DEPENDS ${TESSARIN_HELP_COPY})
add_dependencies(tessarin tessarin_help_file)
