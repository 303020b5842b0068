# Installs Tessarin in the standard layout and packs it as a Debian package:
#   bin/tessarin
#   bin/tessarin-cli                                 the command-line calculator
#   share/tessarin/TESSARIN.HLP                      found by the help engine
#   share/icons/hicolor/<size>/apps/tessarin.png|svg the program icon
#   share/applications/io.github.tessarin.Tessarin.desktop
#   share/metainfo/io.github.tessarin.Tessarin.metainfo.xml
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

# cpack -G DEB in the build folder makes tessarin_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessarin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tessarin")
set(CPACK_PACKAGE_CONTACT "Tessarin maintainers <maintainers@tessarin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Matrix calculator")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop calculator that works on a whole matrix of up to 20 x 20 real numbers:\n\
zero and unit matrices, negation, transposition, determinant, adjoint and inverse,\n\
matrix and scalar arithmetic held as a pending operation, a memory matrix, and\n\
matrices copied, pasted, exported and imported as plain text.\n\
Exact answers (fractions, rank, reduced row echelon form, certified\n\
eigenvalues, condition number and the correct digits of its own results) in\n\
an Analyse window and on the command line with tessarin-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binaries link (Qt; FLINT, Arb, GMP and MPFR for the exact
# answers) are found by dpkg-shlibdeps; the font is the one the window is laid
# out with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme, qt6-wayland")
include(CPack)
