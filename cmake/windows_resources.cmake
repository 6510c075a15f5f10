# Windows resources for each program: a version resource, so that the file's
# properties show the project's version and what the program does, and the
# application manifest (packaging/windows/program.manifest). The version is
# the one project() names, the copyright the one packaging/copyright names.
# Elsewhere this does nothing.
function(add_windows_resources target description)
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
    return()
  endif()
  set(PROGRAM ${target})
  set(DESCRIPTION "${description}")
  set(MANIFEST "${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest")
  # The four numbers of the binary version; a release has no fourth one.
  set(RC_VERSION "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/copyright" copyright_line
       REGEX "^Copyright: " LIMIT_COUNT 1)
  string(REGEX REPLACE "^Copyright: " "" COPYRIGHT "${copyright_line}")
  if(COPYRIGHT STREQUAL "")
    message(FATAL_ERROR "packaging/copyright names no copyright holder (no \"Copyright: \" line)")
  endif()
  set(resources "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in" "${resources}" @ONLY)
  # windres reads the manifest while compiling: a changed manifest rebuilds.
  set_source_files_properties("${resources}" PROPERTIES OBJECT_DEPENDS "${MANIFEST}")
  target_sources(${target} PRIVATE "${resources}")
endfunction()
