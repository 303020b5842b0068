# Installs Tessarin in the standard layout and packs it as a Debian package:
#   bin/tessarin
#   bin/tessarin-cli                                 the command-line calculator
#   share/tessarin/TESSARIN.HLP                      found by the help engine
#   share/icons/hicolor/<size>/apps/tessarin.png|svg the program icon
#   share/applications/io.github.tessarin.Tessarin.desktop
#   share/metainfo/io.github.tessarin.Tessarin.metainfo.xml
#   share/man/man1/tessarin.1.gz (and tessarin-cli.1.gz with that program)
#   share/doc/tessarin/copyright, changelog.gz      what Debian asks of a package
# Included from the top-level CMakeLists.txt after the window is added.
include(GNUInstallDirs)

set(TESSARIN_APP_ID io.github.tessarin.Tessarin)
set(TESSARIN_DATA ${PROJECT_SOURCE_DIR}/data)

install(TARGETS tessarin tessarin-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TESSARIN_DATA}/TESSARIN.HLP DESTINATION ${CMAKE_INSTALL_DATADIR}/tessarin)
foreach(size 16 32 48 64 128 256)
  install(FILES ${TESSARIN_DATA}/icons/${size}x${size}/tessarin.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${TESSARIN_DATA}/icons/scalable/tessarin.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${TESSARIN_DATA}/${TESSARIN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TESSARIN_DATA}/${TESSARIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the changelog are installed compressed as Debian wants
# them: gzip -9 without a name or time stamp, so the package is reproducible.
find_program(TESSARIN_GZIP gzip REQUIRED)
function(tessarin_gzip SOURCE OUTPUT)
  add_custom_command(OUTPUT ${OUTPUT}
    COMMAND ${TESSARIN_GZIP} -9 -n -c ${SOURCE} > ${OUTPUT}
    DEPENDS ${SOURCE}
    COMMENT "Compressing ${OUTPUT}")
endfunction()
set(TESSARIN_PACKED ${PROJECT_BINARY_DIR}/packed)
file(MAKE_DIRECTORY ${TESSARIN_PACKED})
tessarin_gzip(${TESSARIN_DATA}/debian/changelog ${TESSARIN_PACKED}/changelog.gz)
set(TESSARIN_PACKED_FILES ${TESSARIN_PACKED}/changelog.gz)
foreach(page tessarin tessarin-cli)
  tessarin_gzip(${TESSARIN_DATA}/man/${page}.1 ${TESSARIN_PACKED}/${page}.1.gz)
  list(APPEND TESSARIN_PACKED_FILES ${TESSARIN_PACKED}/${page}.1.gz)
endforeach()
add_custom_target(tessarin_packed_docs ALL DEPENDS ${TESSARIN_PACKED_FILES})

install(FILES ${TESSARIN_PACKED}/tessarin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TESSARIN_DATA}/debian/copyright ${TESSARIN_PACKED}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessarin)
# The command-line program's page goes with the program, which may be added
# anywhere in the tree: decide once every directory has been read.
function(tessarin_install_cli_page)
  if(TARGET tessarin-cli)
    install(FILES ${TESSARIN_PACKED}/tessarin-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tessarin_install_cli_page)

# cpack -G DEB in the build folder makes tessarin_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessarin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tessarin")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "Tessarin maintainers <maintainers@tessarin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Matrix calculator")
# Lines of at most 80 characters, as Debian's tools want them.
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop calculator that works on a whole matrix of up to 20 x 20 real\n\
numbers: zero and unit matrices, negation, transposition, determinant,\n\
adjoint and inverse, matrix and scalar arithmetic held as a pending\n\
operation, a memory matrix, and matrices copied, pasted, exported and\n\
imported as plain text. Exact answers (fractions, rank, reduced row echelon\n\
form, certified eigenvalues, condition number and the correct digits of its\n\
own results) in an Analyse window and on the command line with tessarin-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Directories 0755 and files 0644/0755 whatever the builder's umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binaries link (Qt; FLINT, Arb, GMP and MPFR for the exact
# answers) are found by dpkg-shlibdeps; the font is the one the window is laid
# out with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme, qt6-wayland")
include(CPack)
