/*
 * Builds flashpack's console lines that carry a number or a name, as UTF-8 text; the numeric ones
 * go through a printf-style helper into a fixed buffer. with_no_s3_warning alone works in code
 * page 932, placing NO_S3_WARNING into a run's expected standard error.
 */
#include "flashpack_expected.h"

#include "cp932.h"

#include <cstdarg>
#include <cstdio>

namespace {

// The format attribute lets the compiler check each call's arguments against its pattern.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

std::string format(const char* pattern, ...)
{
    char text[512];
    std::va_list arguments;
    va_start(arguments, pattern);
    std::vsnprintf(text, sizeof text, pattern, arguments);
    va_end(arguments);
    return text;
}

}  // namespace

std::vector<std::string> args_with(const std::vector<std::string>& outputs, const std::string& address)
{
    // The startup module, the user program and the output address come first, then the outputs:
    // args_with({"o.s"}) gives {"st.bin", "u.s", "0", "o.s"}.
    std::vector<std::string> args = {"st.bin", "u.s", address};
    args.insert(args.end(), outputs.begin(), outputs.end());
    return args;
}

std::string missing(const std::string& name) { return "ERROR : ﾌｧｲﾙ " + name + " がありません。\n"; }
// The size is shown in decimal, then in hexadecimal with no padding: 4 gives "4(0x4)".
std::string startup_size(unsigned size) { return format("## ｽﾀｰﾄｱｯﾌﾟﾓｼﾞｭｰﾙのｻｲｽﾞ : %u(0x%.X)ﾊﾞｲﾄ\n", size, size); }
std::string reader_error(const std::string& reason) { return "ERROR : Sﾚｺｰﾄﾞ･ﾛｰﾄﾞ失敗(" + reason + ")\n"; }

std::string other_cpu(const char* hex) { return FIRST_S3 + "ｵﾌﾞｼﾞｪｸﾄの先頭ｱﾄﾞﾚｽを0x" + hex + "とします。\n"; }
std::string s0_line(const std::string& text) { return "## S0ﾚｺｰﾄﾞの内容 : [" + text + "]\n"; }
std::string adr(std::uint32_t address) { return format("        ADR=0x%08X\n", address); }

std::string summary(std::uint32_t low, std::uint32_t high)
{
    // The span is inclusive: low 0x80301000 and high 0x803010FF give 256 (0x00000100).
    std::uint32_t size = high - low + 1;
    return format("## ﾕｰｻﾞﾌﾟﾛｸﾞﾗﾑ : 0x%08X～0x%08X, ｻｲｽﾞ=%u(0x%08X)\n", low, high, size, size);
}
std::string with_no_s3_warning(const std::string& output, std::string errors)
{
    // The console output is UTF-8 and errors are code page 932 bytes, so only the search in errors
    // needs cp932. The warning goes before the first output-file warning, else before the first
    // error, else at the end.
    if (output.find(NO_S3) == std::string::npos) return errors;
    std::size_t at = errors.find(cp932("WARNING : 出力ﾌｧｲﾙ"));
    if (at == std::string::npos) at = errors.find("ERROR : ");
    if (at == std::string::npos) at = errors.size();
    errors.insert(at, cp932(NO_S3_WARNING));
    return errors;
}

std::string start_address(std::uint32_t address) { return format("   開始ｱﾄﾞﾚｽ   : 0x%08X\n", address); }

std::string rom_start(std::uint32_t out) { return format("## ROMの出力開始ｱﾄﾞﾚｽ : %08X\n", out); }
std::string even_start(std::uint32_t out) { return format("## 偶数ROMの出力開始ｱﾄﾞﾚｽ : %08X\n", out); }
std::string odd_start(std::uint32_t out) { return format("## 奇数ROMの出力開始ｱﾄﾞﾚｽ : %08X\n", out); }
std::string final_line(std::uint32_t out, std::uint32_t span)
{
    // The last address is inclusive: out 0 and span 1024 give 000003FF, 1024(00000400).
    return format("      　　　最終ｱﾄﾞﾚｽ : %08X, ｻｲｽﾞ=%u(%08X)\n", out + span - 1, span, span);
}
std::string cannot_write(const std::string& name) { return "ERROR : ﾌｧｲﾙ " + name + " がﾗｲﾄでｵｰﾌﾟﾝできません。\n"; }
