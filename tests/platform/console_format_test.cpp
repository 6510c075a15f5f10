#include "console/console_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// The pieces handed out, in order: 'o' for the format's own text, 'x' for a
// conversion's result.
using Pieces = std::vector<std::pair<char, std::string>>;
Pieces pieces;

void record_own(const char* text, std::size_t length) { pieces.emplace_back('o', std::string(text, length)); }
void record_outside(const char* text, std::size_t length) { pieces.emplace_back('x', std::string(text, length)); }

Pieces pieces_of(const char* format, ...)
{
    pieces.clear();
    std::va_list arguments;
    va_start(arguments, format);
    format_in_pieces({record_own, record_outside}, format, arguments);
    va_end(arguments);
    return pieces;
}

std::string joined(const Pieces& all)
{
    std::string text;
    for (const auto& piece : all) text += piece.second;
    return text;
}

template <typename... Arguments>
void expect_as_printf(const char* format, Arguments... arguments)
{
    std::string expected(8192, '\0');
    expected.resize(static_cast<std::size_t>(std::snprintf(expected.data(), expected.size(), format, arguments...)));
    EXPECT_EQ(joined(pieces_of(format, arguments...)), expected) << format;
}

TEST(ConsoleFormat, KeepsTheFormatsTextApartFromEachConversion)
{
    EXPECT_EQ(pieces_of(" \"%s\"\t: 0x%.8X～", "ｾｸｼｮﾝ", 0x80301000u),
              (Pieces{{'o', " \""}, {'x', "ｾｸｼｮﾝ"}, {'o', "\"\t: 0x"}, {'x', "80301000"}, {'o', "～"}}));
    // Nothing is handed out for an empty result; "%%" is the format's text.
    EXPECT_EQ(pieces_of("%s(0x%.X)100%%", "", 0u), (Pieces{{'o', "(0x"}, {'o', ")100"}, {'o', "%"}}));
    // At a conversion it does not know, the rest goes out as it stands and
    // no further argument is taken.
    EXPECT_EQ(pieces_of("%d %f %s", 7, 1.5, "x"), (Pieces{{'x', "7"}, {'o', " "}, {'o', "%f %s"}}));
}

TEST(ConsoleFormat, FormatsEveryConversionAsPrintfDoes)
{
    expect_as_printf(" %-3d : %c 0x%.8X 0x%.8X ", 7, '*', 0xF0u, 0x80301000u);
    expect_as_printf("%u(0x%.X)ﾊﾞｲﾄ / %u(0x%.X)", 0u, 0u, 1024u, 1024u);
    expect_as_printf("0x%.8lX～0x%.8lX, ｻｲｽﾞ=%lu(0x%.8lX) %lX", 1ul, 0xFFFFFFFFul, 4294967295ul, 16ul, 0xABCul);
    expect_as_printf("S%cの errCode=%d %.4X", 'Z', -5, 0x6001u);
    expect_as_printf("%+05d|%#x|%o|%hhu|%hd|%lld|%zu|%jd|%td|%i", 42, 255u, 8u, 300, 70000, -1ll, std::size_t{9},
                     std::intmax_t{-3}, std::ptrdiff_t{4}, 12);
    expect_as_printf("[%-300s][%5.2s][%p]", "short", "abcdef", static_cast<void*>(&pieces));
    const std::string long_name(5000, 'n');
    expect_as_printf("ERROR : ﾌｧｲﾙ %s がﾗｲﾄでｵｰﾌﾟﾝできません。", long_name.c_str());
    expect_as_printf("%-4000s|", long_name.c_str());
}

}  // namespace
