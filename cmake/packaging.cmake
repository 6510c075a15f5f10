# Install rules and packages. On Linux: the two programs, their manual pages
# in English and in Japanese, the user's guide, the examples (samples, startup modules, the firmware
# example with its own startup module), the copyright file and the
# changelog, packed as a .deb that lintian accepts. For Windows: a .zip that
# holds one folder named for the package and its version, and in it the two
# console programs, the manual pages of both languages as plain text, a guide for Windows
# users and the samples and startup modules that the guide's and the
# manuals' examples take.
include(GNUInstallDirs)

# A package without both programs is no use to anyone: while one of them is
# missing from the build, no install rules and no package are set up at all.
foreach(program IN ITEMS loadconv flashpack)
  if(NOT TARGET ${program})
    message(WARNING "${program} is not part of this build: no install rules and no packages")
    return()
  endif()
endforeach()

# The manual pages: the English ones in man/, their Japanese translations,
# where every message stands in Japanese with its English beside it, in
# man/ja/ (the folder of their language, as Debian ships translations).
set(romkit_man_pages loadconv flashpack)
set(romkit_man_languages "" ja)

# The samples of the three boards, ready to convert, and their startup
# modules: what the examples of the guides and the manual pages take.
set(romkit_samples
  examples/sample.out examples/sample_sh3.out examples/sample_sh4.out
  examples/startup.bin examples/startup_sh3.bin examples/startup_sh4.bin)

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  # The developers' README speaks of the source tree and of Linux: the
  # Windows guide takes its place.
  install(TARGETS loadconv flashpack RUNTIME DESTINATION .)

  # The guide for Windows users, with the line ends Notepad and type expect
  # and the project's version, and the samples and startup modules.
  set(windows_guide "${PROJECT_BINARY_DIR}/README-Windows.txt")
  configure_file(packaging/windows/README-Windows.txt.in "${windows_guide}" @ONLY NEWLINE_STYLE CRLF)
  install(FILES "${windows_guide}" ${romkit_samples} DESTINATION .)

  # Windows has no man: the pages go in as plain UTF-8 text, formatted by
  # groff at build time. A package without them would be incomplete, so
  # groff is required here.
  find_program(GROFF_PROGRAM groff)
  if(NOT GROFF_PROGRAM)
    message(FATAL_ERROR "groff (Debian package groff-base) is needed to format the manual pages "
                        "for the Windows package: apt-get install groff-base")
  endif()
  # The English page of a program is <program>.txt, its Japanese page
  # <program>-ja.txt.
  set(text_pages "")
  foreach(language IN LISTS romkit_man_languages)
    foreach(page IN LISTS romkit_man_pages)
      if(language STREQUAL "")
        set(source "${PROJECT_SOURCE_DIR}/man/${page}.1")
        set(text "${PROJECT_BINARY_DIR}/man/${page}.txt")
      else()
        set(source "${PROJECT_SOURCE_DIR}/man/${language}/${page}.1")
        set(text "${PROJECT_BINARY_DIR}/man/${page}-${language}.txt")
      endif()
      add_custom_command(
        OUTPUT "${text}"
        COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF_PROGRAM} -DPAGE=${source} -DOUTPUT=${text}
                -P "${PROJECT_SOURCE_DIR}/cmake/man_page_text.cmake"
        DEPENDS "${source}" "${PROJECT_SOURCE_DIR}/cmake/man_page_text.cmake"
        COMMENT "Formatting manual page ${source} as text"
        VERBATIM)
      list(APPEND text_pages "${text}")
    endforeach()
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${text_pages})
  install(FILES ${text_pages} DESTINATION .)

  # Everything in one folder, romkit-<version>-win64, the package's own
  # name: unpacked beside other tools it mixes with none of them.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  install(TARGETS loadconv flashpack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # The compiler's name and version in each program's .comment section are of
  # no use on the target: Debian drops them, as its own packaging does, after
  # the strip (plain objcopy from binutils does it).
  foreach(program IN ITEMS loadconv flashpack)
    install(CODE "
      set(installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"\${installed}\"
                      RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR \"objcopy could not remove the .comment section of \${installed}\")
      endif()")
  endforeach()

  # Debian's documentation folder holds the user's guide (as its README:
  # the developers' README speaks of the source tree), the examples, the
  # copyright file and the changelog. The changelog's latest entry names the
  # version packed.
  file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/changelog" changelog_head LIMIT_COUNT 1)
  if(NOT changelog_head MATCHES "^${PROJECT_NAME} \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog starts with \"${changelog_head}\": "
                        "its latest entry must be for ${PROJECT_NAME} ${PROJECT_VERSION}")
  endif()
  install(FILES packaging/guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME README.md)
  install(FILES ${romkit_samples} examples/sample.c examples/startup.S examples/startup_sh3.S
                examples/startup_sh4.S
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
  install(FILES examples/firmware/CMakeLists.txt examples/firmware/sh4-linux-gnu.cmake
                examples/firmware/firmware.ld examples/firmware/start.S examples/firmware/main.c
                examples/firmware/startup_sh4.bin
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/firmware)
  install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

  # Manual pages and the changelog go out compressed, as Debian keeps them;
  # -n leaves out the name and time stamp, so the same file always gives the
  # same bytes. gzip is part of every Debian system.
  find_program(GZIP_PROGRAM gzip REQUIRED)
  function(add_gzipped source compressed)
    cmake_path(REMOVE_EXTENSION compressed LAST_ONLY OUTPUT_VARIABLE plain)
    add_custom_command(
      OUTPUT "${compressed}"
      COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${plain}"
      COMMAND ${GZIP_PROGRAM} -9nf "${plain}"
      DEPENDS "${source}"
      COMMENT "Compressing ${source}"
      VERBATIM)
  endfunction()
  # The English pages go to man1, the Japanese ones to ja/man1, where man
  # finds them in a Japanese locale.
  set(all_compressed_pages "")
  foreach(language IN LISTS romkit_man_languages)
    if(language STREQUAL "")
      set(folder "man")
      set(destination "${CMAKE_INSTALL_MANDIR}/man1")
    else()
      set(folder "man/${language}")
      set(destination "${CMAKE_INSTALL_MANDIR}/${language}/man1")
    endif()
    set(compressed_pages "")
    foreach(page IN LISTS romkit_man_pages)
      add_gzipped("${PROJECT_SOURCE_DIR}/${folder}/${page}.1" "${PROJECT_BINARY_DIR}/${folder}/${page}.1.gz")
      list(APPEND compressed_pages "${PROJECT_BINARY_DIR}/${folder}/${page}.1.gz")
    endforeach()
    install(FILES ${compressed_pages} DESTINATION "${destination}")
    list(APPEND all_compressed_pages ${compressed_pages})
  endforeach()
  set(compressed_changelog "${PROJECT_BINARY_DIR}/packaging/changelog.gz")
  add_gzipped("${PROJECT_SOURCE_DIR}/packaging/changelog" "${compressed_changelog}")
  add_custom_target(compressed_docs ALL DEPENDS ${all_compressed_pages} ${compressed_changelog})
  install(FILES ${compressed_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  # dpkg-shlibdeps (from dpkg-dev) finds the shared libraries the programs
  # need and writes them into the package's Depends.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # A cross build's package is for the machine the programs run on: its
  # Debian architecture is asked of dpkg-architecture by the toolchain's GNU
  # triplet (aarch64-linux-gnu gives arm64), since by default CPack would
  # name the build machine's.
  if(CMAKE_CROSSCOMPILING)
    execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -q DEB_HOST_ARCH
                    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "romkit maintainers")
set(CPACK_PACKAGE_CONTACT "romkit maintainers <maintainers@romkit.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "S-record converter and ROM image builder for a RISC evaluation kit")
set(CPACK_PACKAGE_DESCRIPTION
"loadconv turns an executable of the kit's cross compiler (ELF32 SH, COFF SH
or ECOFF MIPS, big-endian) into a Motorola S-record file and a raw binary
image. flashpack builds a pseudo-ROM image from a startup module and an
S-record program and writes it as ROM-writer S-record files: one file, an
even/odd pair, or the SH-3 single-ROM layout. Both print their messages in
Japanese or in English, by the user's language, in the character set of
the locale (UTF-8 text in a UTF-8 locale), or in Japanese as the kit's
code page 932 bytes where that is asked for.")
set(CPACK_STRIP_FILES ON)

include(CPack)
