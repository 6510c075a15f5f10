# Formats one manual page as plain UTF-8 text for the Windows package:
#   cmake -DGROFF=<groff> -DPAGE=<page.1> -DOUTPUT=<page.txt> -P man_page_text.cmake
# -k reads the page as UTF-8 (the Japanese pages); -rwindows=1 picks
# the page's recipes for cmd (chcp, set, type) in place of the shell's;
# -rHY=0 keeps words whole, so that a search finds them; -P-c -P-b -P-u leave
# out the terminal's escape sequences and the overstruck bold and underline,
# so that an editor shows clean text. Any warning fails the step. Lines end
# in CR LF, as Notepad before Windows 10 and type expect. The output's folder
# is made here: not every generator makes the folders of a custom command's
# outputs.
cmake_path(GET OUTPUT PARENT_PATH output_folder)
file(MAKE_DIRECTORY "${output_folder}")
execute_process(
  COMMAND "${GROFF}" -k -man -Tutf8 -ww -rwindows=1 -rHY=0 -P-c -P-b -P-u "${PAGE}"
  OUTPUT_VARIABLE text
  ERROR_VARIABLE warnings
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "groff could not format ${PAGE} (status ${status}): ${warnings}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
