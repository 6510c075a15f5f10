# Install rules and packages. On Linux: the two programs, their manual pages
# and the README, packed as a .deb. For Windows: a .zip that holds the two
# console programs and the README at its top, ready to unpack next to the
# kit's other tools.
include(GNUInstallDirs)

# A package without both programs is no use to anyone: while one of them is
# missing from the build, no install rules and no package are set up at all.
foreach(program IN ITEMS loadconv flashpack)
  if(NOT TARGET ${program})
    message(WARNING "${program} is not part of this build: no install rules and no packages")
    return()
  endif()
endforeach()

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  install(TARGETS loadconv flashpack RUNTIME DESTINATION .)
  install(FILES README.md DESTINATION .)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  install(TARGETS loadconv flashpack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

  # Manual pages go out compressed, as Debian keeps them; without gzip the
  # plain pages are installed, which man reads just as well.
  set(romkit_man_pages loadconv.1 flashpack.1)
  find_program(GZIP_PROGRAM gzip)
  if(GZIP_PROGRAM)
    set(compressed_pages "")
    foreach(page IN LISTS romkit_man_pages)
      set(source "${PROJECT_SOURCE_DIR}/man/${page}")
      set(compressed "${PROJECT_BINARY_DIR}/man/${page}.gz")
      # -n leaves out the name and time stamp, so the same page always gives
      # the same bytes.
      add_custom_command(
        OUTPUT "${compressed}"
        COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${PROJECT_BINARY_DIR}/man/${page}"
        COMMAND ${GZIP_PROGRAM} -9nf "${PROJECT_BINARY_DIR}/man/${page}"
        DEPENDS "${source}"
        COMMENT "Compressing manual page ${page}"
        VERBATIM)
      list(APPEND compressed_pages "${compressed}")
    endforeach()
    add_custom_target(man_pages ALL DEPENDS ${compressed_pages})
    install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    list(TRANSFORM romkit_man_pages PREPEND "${PROJECT_SOURCE_DIR}/man/")
    install(FILES ${romkit_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  # dpkg-shlibdeps (from dpkg-dev) finds the shared libraries the programs
  # need and writes them into the package's Depends.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "romkit maintainers")
set(CPACK_PACKAGE_CONTACT "romkit maintainers <romkit@localhost>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "S-record converter and ROM image builder for a RISC evaluation kit")
set(CPACK_PACKAGE_DESCRIPTION
"loadconv turns an executable of the kit's cross compiler (ELF32 SH, COFF SH
or ECOFF MIPS, big-endian) into a Motorola S-record file and a raw binary
image. flashpack builds a pseudo-ROM image from a startup module and an
S-record program and writes it as ROM-writer S-record files: one file, an
even/odd pair, or the SH-3 single-ROM layout. Both print their messages in
Japanese as code page 932 text.")
set(CPACK_STRIP_FILES ON)

include(CPack)
