# The Windows build's own settings (cmake/toolchain-mingw64.cmake, built by
# scripts/windows.sh): programs that carry their runtime (one file each,
# nothing to install beside them), and the resources every program has.
# Included from the top-level CMakeLists.txt when building for Windows.

# The GCC runtime, libstdc++ and winpthreads linked in.
add_link_options(-static -static-libgcc -static-libstdc++)

# The program's icon from the tree's PNGs, when ImageMagick is there.
find_program(TESSARIN_CONVERT convert)
set(TESSARIN_WINDOWS_ICON ${PROJECT_BINARY_DIR}/windows/tessarin.ico)
if(TESSARIN_CONVERT)
  set(ICON_SOURCES)
  foreach(size 16 32 48 64 128 256)
    list(APPEND ICON_SOURCES ${PROJECT_SOURCE_DIR}/data/icons/${size}x${size}/tessarin.png)
  endforeach()
  add_custom_command(OUTPUT ${TESSARIN_WINDOWS_ICON}
    COMMAND ${TESSARIN_CONVERT} ${ICON_SOURCES} ${TESSARIN_WINDOWS_ICON}
    DEPENDS ${ICON_SOURCES}
    COMMENT "Making the Windows icon")
  add_custom_target(tessarin_windows_icon DEPENDS ${TESSARIN_WINDOWS_ICON})
endif()

# tessarin_windows_resources(TARGET DESCRIPTION): the manifest (UTF-8 as the
# code page, so that 8-bit file names and arguments hold any name), the
# version information Explorer shows, and the icon.
function(tessarin_windows_resources TARGET DESCRIPTION)
  string(REPLACE "." "," VERSION_COMMAS "${PROJECT_VERSION},0")
  set(RC ${PROJECT_BINARY_DIR}/windows/${TARGET}.rc)
  set(ICON_LINE "")
  if(TESSARIN_CONVERT)
    set(ICON_LINE "1 ICON \"${TESSARIN_WINDOWS_ICON}\"")
  endif()
  file(GENERATE OUTPUT ${RC} CONTENT "#include <winver.h>
1 24 \"${PROJECT_SOURCE_DIR}/data/windows/tessarin.manifest\"
${ICON_LINE}
VS_VERSION_INFO VERSIONINFO
FILEVERSION ${VERSION_COMMAS}
PRODUCTVERSION ${VERSION_COMMAS}
BEGIN
  BLOCK \"StringFileInfo\"
  BEGIN
    BLOCK \"040904B0\"
    BEGIN
      VALUE \"CompanyName\", \"Tessarin\"
      VALUE \"FileDescription\", \"${DESCRIPTION}\"
      VALUE \"FileVersion\", \"${PROJECT_VERSION}\"
      VALUE \"OriginalFilename\", \"${TARGET}.exe\"
      VALUE \"ProductName\", \"Tessarin\"
      VALUE \"ProductVersion\", \"${PROJECT_VERSION}\"
    END
  END
  BLOCK \"VarFileInfo\"
  BEGIN
    VALUE \"Translation\", 0x409, 1200
  END
END
")
  target_sources(${TARGET} PRIVATE ${RC})
  if(TESSARIN_CONVERT)
    set_source_files_properties(${RC} PROPERTIES OBJECT_DEPENDS ${TESSARIN_WINDOWS_ICON})
    add_dependencies(${TARGET} tessarin_windows_icon)
  endif()
endfunction()
