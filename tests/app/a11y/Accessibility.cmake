# Accessibility: what assistive technology sees of the window, through Qt
# (accessibility_tests, headless) and over the AT-SPI bus as a screen reader
# sees it (atspi_screen_reader, on its own Xvfb display and D-Bus sessions).
tessarin_add_test(accessibility_tests SOURCES a11y/AccessibilityTest.cpp LIBS tessarin_window_harness)
if(TESSARIN_SANITIZE)
  target_link_options(accessibility_tests PRIVATE "LINKER:--undefined=__lsan_default_suppressions")
endif()

if(NOT WIN32)
  add_test(NAME atspi_screen_reader
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/a11y/atspi/run.sh $<TARGET_FILE:tessarin>)
  set_tests_properties(atspi_screen_reader PROPERTIES TIMEOUT 240)
endif()
