# Tests of the start-up pieces: the help engine on its own, and the About
# box, Help Topics and the locale watcher with the main window.
tessarin_add_test(help_tests SOURCES help/HelpTest.cpp LIBS tessarin_window_harness)
target_compile_definitions(help_tests PRIVATE TESSARIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

set(TESSARIN_STARTUP_TESTS shell/AboutTest.cpp shell/LocaleTest.cpp shell/DesktopTest.cpp)
if(WIN32)
  # The regional settings as Windows keeps and announces them.
  list(APPEND TESSARIN_STARTUP_TESTS shell/RegionalSettingsWindowsTest.cpp)
endif()
tessarin_add_test(startup_tests SOURCES ${TESSARIN_STARTUP_TESTS} LIBS tessarin_window_harness)
# The harness's leak suppressions sit in a static library that nothing
# calls; the leak checker looks the symbol up, so the linker must keep it.
if(TESSARIN_SANITIZE)
  foreach(test help_tests startup_tests)
    target_link_options(${test} PRIVATE "LINKER:--undefined=__lsan_default_suppressions")
  endforeach()
endif()

# Help Topics looks beside the running program first, as it does beside tessarin.
add_custom_command(TARGET startup_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/data/TESSARIN.HLP
          $<TARGET_FILE_DIR:startup_tests>/TESSARIN.HLP)

# The desktop entry and the AppStream metainfo pass their validators.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(DESKTOP_FILE_VALIDATE)
  tessarin_add_command_test(desktop_entry_validates
    COMMAND ${DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/data/io.github.tessarin.Tessarin.desktop)
endif()
if(APPSTREAMCLI)
  tessarin_add_command_test(metainfo_validates
    COMMAND ${APPSTREAMCLI} validate --no-net
            ${PROJECT_SOURCE_DIR}/data/io.github.tessarin.Tessarin.metainfo.xml)
endif()
