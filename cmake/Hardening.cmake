# The hardening flags a Debian package is built with (stack protector,
# _FORTIFY_SOURCE, format checks, full RELRO with BIND_NOW), taken from
# dpkg-buildflags with every hardening feature on. Only where dpkg-buildflags
# exists and the build is not instrumented by the sanitizers or the fuzzer,
# which do not combine with _FORTIFY_SOURCE.
#
# Windows programs (PE files) get the same protections in their form: the
# stack protector (with GCC's libssp on the link line), _FORTIFY_SOURCE,
# format checks, and address space randomisation (64-bit, high entropy) with
# a non-executable data area. Stack clash protection is left out: this MinGW
# GCC fails on it (an internal error in its Windows unwinding tables), and
# Windows probes its stacks page by page anyway.
option(TESSARIN_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)
find_program(TESSARIN_DPKG_BUILDFLAGS dpkg-buildflags)
if(TESSARIN_HARDENING AND WIN32 AND NOT TESSARIN_SANITIZE)
  set(OPTIMISED "$<NOT:$<CONFIG:Debug>>")
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
                      "$<${OPTIMISED}:-D_FORTIFY_SOURCE=2>")
  add_link_options(-fstack-protector-strong
                   LINKER:--dynamicbase,--high-entropy-va,--nxcompat)
  message(STATUS "Hardening (PE): stack protector, _FORTIFY_SOURCE, --dynamicbase --high-entropy-va --nxcompat")
elseif(TESSARIN_HARDENING AND TESSARIN_DPKG_BUILDFLAGS AND NOT TESSARIN_SANITIZE
   AND NOT TESSARIN_BUILD_FUZZ)
  function(tessarin_buildflags NAME OUT)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${TESSARIN_DPKG_BUILDFLAGS} --get ${NAME}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE FLAGS OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    # The optimisation and debug levels are the build type's business.
    string(REGEX REPLACE "(^| )-(O[0-9s]|g)( |$)" " " FLAGS "${FLAGS}")
    separate_arguments(FLAGS UNIX_COMMAND "${FLAGS}")
    set(${OUT} ${FLAGS} PARENT_SCOPE)
  endfunction()
  tessarin_buildflags(CPPFLAGS TESSARIN_HARDENING_CPPFLAGS)
  tessarin_buildflags(CXXFLAGS TESSARIN_HARDENING_CXXFLAGS)
  tessarin_buildflags(LDFLAGS TESSARIN_HARDENING_LDFLAGS)
  # Debian 12's flags leave out stack clash protection and control-flow
  # protection; GCC 12 has both (and clang 14 for its fuzz builds, which
  # take no hardening anyway).
  list(APPEND TESSARIN_HARDENING_CXXFLAGS -fstack-clash-protection -fcf-protection)
  # _FORTIFY_SOURCE needs the optimiser: not in Debug builds.
  set(OPTIMISED "$<NOT:$<CONFIG:Debug>>")
  add_compile_options("$<${OPTIMISED}:${TESSARIN_HARDENING_CPPFLAGS};${TESSARIN_HARDENING_CXXFLAGS}>")
  add_link_options("$<${OPTIMISED}:${TESSARIN_HARDENING_LDFLAGS}>")
  message(STATUS "Hardening: ${TESSARIN_HARDENING_CPPFLAGS} ${TESSARIN_HARDENING_CXXFLAGS} ${TESSARIN_HARDENING_LDFLAGS}")
endif()
