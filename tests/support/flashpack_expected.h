// What flashpack prints, as UTF-8, the way its users read it, and the inputs
// that the tables of several test programs share: the boards' first
// addresses and a small startup module.
#pragma once

#include "bytes.h"
#include "srec_text.h"

#include <cstdint>
#include <string>
#include <vector>

// ---- inputs ---------------------------------------------------------------------

// Where each board's programs start.
constexpr std::uint32_t VR_BASE = 0x80301000;
constexpr std::uint32_t SH3_BASE = 0x0C301800;
constexpr std::uint32_t SH4_BASE = 0x08F01000;

// A startup module of four bytes, and the startup region of the image after
// it was loaded: the rest of the region is erased ROM.
inline const Bytes STARTUP = "ABCD";
inline const Bytes STARTUP_REGION = STARTUP + Bytes(1020, '\xFF');

// A user program of nothing but its S7 record.
inline const std::string END_VR = srec(7, VR_BASE);

// The command line of a run in a folder that holds the startup module as
// st.bin and the user program as u.s: the output address, then the output
// files (and the option).
std::vector<std::string> args_with(const std::vector<std::string>& outputs, const std::string& address = "0");

// ---- console lines ----------------------------------------------------------------

inline const std::string BANNER = "flashpack : 疑似ROM化ｲﾒｰｼﾞ作成ﾌﾟﾛｸﾞﾗﾑ\n";
inline const std::string OPTION_ERROR = "ERROR : ｵﾌﾟｼｮﾝが正しくありません。\n";
inline const std::string ADDRESS_ERROR = "ERROR : 出力ｱﾄﾞﾚｽの指定が正しくありません。\n";
// An input that cannot be opened.
std::string missing(const std::string& name);
std::string startup_size(unsigned size);
// The banner and the size of STARTUP: how a run with it begins.
inline const std::string PRE = BANNER + startup_size(static_cast<unsigned>(STARTUP.size()));

std::string reader_error(const std::string& reason);
inline const std::string EARLY_END = reader_error("予期せぬEOF発生");

// The board, told from the first S3 record.
inline const std::string FIRST_S3 = "## 最初のS3ﾚｺｰﾄﾞから";
inline const std::string VR4300 = FIRST_S3 + "VR4300のｵﾌﾞｼﾞｪｸﾄであることを確認しました。\n";
inline const std::string SH3 = FIRST_S3 + "SH3のｵﾌﾞｼﾞｪｸﾄであることを確認しました。\n";
inline const std::string SH4 = FIRST_S3 + "SH4のｵﾌﾞｼﾞｪｸﾄであることを確認しました。\n";
std::string other_cpu(const char* hex);

std::string s0_line(const std::string& text);
// The address of the record that broke a rule, after its message.
std::string adr(std::uint32_t address);
inline const std::string UNDERFLOW = "ERROR : ﾊﾞｲﾄ･ｶｳﾝﾄがｱﾝﾀﾞﾌﾛｰしました。\n";
inline const std::string ALL_ONES = "ERROR : ｱﾄﾞﾚｽが0xFFFFFFFFになっています。 \n";
inline const std::string TOO_LARGE = "ERROR : ｱﾄﾞﾚｽが大きすぎます。\n";
inline const std::string OVER_32K = "ERROR : ｻｲｽﾞが32Kﾊﾞｲﾄを超えています。\n";
inline const std::string NOT_FIRST = "ERROR : 最初のS3ﾚｺｰﾄﾞが先頭のﾒﾓﾘ･ｱﾄﾞﾚｽではありません。";
inline const std::string ONLY_SH3 = "ERROR : SH-3専用のｵﾌﾟｼｮﾝ/3が指定されています。";

// The user program's span, or its lack, and the start address.
std::string summary(std::uint32_t low, std::uint32_t high);
inline const std::string NO_S3 = "## ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ : S3ﾚｺｰﾄﾞなし\n";
std::string start_address(std::uint32_t address);
// What a run of END_VR says of its user program.
inline const std::string ALL_EMPTY = NO_S3 + start_address(VR_BASE);
// ... and its warning on standard error: the ROM holds the startup module
// alone.
inline const std::string NO_S3_WARNING = "WARNING : ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑにS3ﾚｺｰﾄﾞがありません。ROMはｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙだけです。\n";
// Standard error (code page 932) of a run whose console text (UTF-8) is
// given, with NO_S3_WARNING where a run without S3 records says it: after
// the warnings of the command line and the startup module, before those of
// the outputs and the lost output's message.
std::string with_no_s3_warning(const std::string& output, std::string errors);

// The output files.
inline const std::string SH3_LAYOUT = "## SH-3用 256Kbit ROM一個のROMｲﾒｰｼﾞの出力\n";
std::string rom_start(std::uint32_t out);
std::string even_start(std::uint32_t out);
std::string odd_start(std::uint32_t out);
// The line that closes a file: its last ROM address and the span written.
std::string final_line(std::uint32_t out, std::uint32_t span);
std::string cannot_write(const std::string& name);
inline const std::string WRITE_ERROR = "ERROR : ﾗｲﾄ･ｴﾗｰ発生(ﾃﾞｨｽｸ･ｵｰﾊﾞﾌﾛｰ等)\n";
