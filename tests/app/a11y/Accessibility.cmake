# Accessibility: what assistive technology sees of the window, through Qt
# (accessibility_tests, headless) and over the AT-SPI bus as a screen reader
# sees it (atspi_screen_reader, on its own Xvfb display and D-Bus sessions).
tessarin_add_test(accessibility_tests SOURCES a11y/AccessibilityTest.cpp LIBS tessarin_window_harness)
if(TESSARIN_SANITIZE)
  target_link_options(accessibility_tests PRIVATE "LINKER:--undefined=__lsan_default_suppressions")
endif()

# Its own X server, D-Bus sessions and accessibility bus start before the
# program does, and the reader walks the whole tree over the bus: four minutes.
# AT-SPI is the Linux desktop's.
if(NOT WIN32)
  tessarin_add_command_test(atspi_screen_reader
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/a11y/atspi/run.sh $<TARGET_FILE:tessarin>
    TIMEOUT 240)
endif()
