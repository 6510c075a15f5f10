// What loadconv prints, as UTF-8, the way its users read it: the lines of a
// run and the messages that the tables of several test programs expect.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline const std::string ELF_FORMAT = "## ELF32型ﾌｧｲﾙ SH ﾋﾞｯｸｴﾝﾃﾞｨｱﾝ\n";
inline const std::string ECOFF_FORMAT = "## ecoff型ﾌｧｲﾙ MIPS ﾋﾞｯｸｴﾝﾃﾞｨｱﾝ\n";
inline const std::string COFF_FORMAT = "## coff型ﾌｧｲﾙ SH ﾋﾞｯｸｴﾝﾃﾞｨｱﾝ\n";
inline const std::string ELF_ANALYSIS = "## ELF32のｾｸｼｮﾝ･ﾍｯﾀﾞの解析\n";
inline const std::string COFF_ANALYSIS = "## ｾｸｼｮﾝ･ﾍｯﾀﾞの解析\n";
inline const std::string HEADING = "Section  FileOffset   MemAddr    Size     Name\n";
inline const std::string SREC_PASS = "## Sﾚｺｰﾄﾞ･ﾌｧｲﾙの出力\n";
inline const std::string BINARY_PASS = "## ﾊﾞｲﾅﾘ･ﾌｧｲﾙの出力\n";

// The messages of the reads that find the object file short, in the order
// the reads come.
inline const std::string HEADER_READ_ERROR = "ERROR : ﾍｯﾀﾞが読込めません。";
inline const std::string ELF_HEADER_READ_ERROR = "ERROR : ELF32ﾍｯﾀﾞが読込めません。";
inline const std::string ELF_SECTION_HEADERS_READ_ERROR = "ERROR : ELF32ｾｸｼｮﾝ･ﾍｯﾀﾞが読込めません。";
inline const std::string ELF_NAME_TABLE_READ_ERROR = "ERROR : ELF32ｾｸｼｮﾝﾍｯﾀﾞの文字列ﾃｰﾌﾞﾙが読込めません。";
inline const std::string AOUT_HEADER_READ_ERROR = "ERROR : aoutﾍｯﾀﾞが読込めません。";
inline const std::string AOUT_OPTIONAL_HEADER_READ_ERROR = "ERROR : aoutｵﾌﾟｼｮﾅﾙ･ﾍｯﾀﾞが読込めません。";
inline const std::string COFF_SECTION_HEADER_READ_ERROR = "ERROR : ｾｸｼｮﾝ･ﾍｯﾀﾞが読込めません。";
inline const std::string SECTION_READ_ERROR = "ERROR : ｾｸｼｮﾝ読込みに失敗(EOF,ERROR)しました。";

inline const std::string OUTPUT_ERROR = "ERROR : 出力ｴﾗｰ(ﾃﾞｨｽｸ･ｵｰﾊﾞﾌﾛｰ)";
inline const std::string ADDRESS_GOES_BACK = "ERROR : ｱﾄﾞﾚｽが前に戻っています。";

// An output file that cannot be opened (no line end: the run ends there).
std::string cannot_open_output(std::string_view name);

// The entry address line after the format line.
std::string entry_line(std::uint32_t address);

// One line of the section listing.
std::string listing_line(int index, bool loadable, std::uint32_t file_offset, std::uint32_t address,
                         std::uint32_t size, std::string_view name);

// A section's progress line of the output passes.
std::string range_line(std::string_view name, std::uint32_t address, std::uint32_t size);
