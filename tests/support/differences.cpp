/*
 * Formats gtest assertion results for comparing console output and files: equal inputs succeed at
 * once, otherwise the message points at the first difference. Console output is split at line
 * feeds, decoded from code page 932 and shown quoted with control characters escaped, listing the
 * lines around the first differing one. File bytes get a hex dump of the rows around the first
 * differing offset with a caret under it, plus the first differing line when both sides are plain
 * text; same_files compares whole maps of name to bytes and lists missing, unexpected and
 * differing files.
 */
#include "differences.h"

#include "cp932.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

// ---- console text -------------------------------------------------------------

// Longer outputs are shown around their first difference only.
constexpr std::size_t WHOLE_OUTPUT_LINES = 40;
// An output of more than 40 lines is listed from 8 lines before to 8 after its first differing
// line.
constexpr std::size_t CONTEXT_LINES = 8;

// The lines of a text, each with its line feed (the last one may have none).
// A line feed is never part of a double-byte character of code page 932, so
// the bytes can be cut there before they are decoded.
std::vector<std::string_view> lines_of(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // find gives npos without a further line feed; the minimum with size - 1 makes the last
        // piece run to the end. Example: ab, LF, cd gives end 3 and the piece ab with its LF, then
        // end 2 and cd.
        const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

// One line of code page 932 output as readable UTF-8, in quotes, with its
// control characters (the line feed, a carriage return, a tab) spelt out so
// that a missing line end or a stray CR shows.
std::string shown(std::string_view line)
{
    std::string text = "\"";
    // Escapes are applied after decoding, so bytes that are no code page 932 character already
    // show as \xNN from utf8_from_cp932 and the bytes of UTF-8 characters pass through.
    for (char c : utf8_from_cp932(line)) {
        switch (c) {
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        case '"': text += "\\\""; break;
        default:
            // Other control bytes and DEL become \xNN as well; bytes of 0x80 and above belong to
            // UTF-8 characters and pass through.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
                text += escape;
            } else {
                text += c;
            }
        }
    }
    return text + "\"";
}

std::string shown_line_or_end(const std::vector<std::string_view>& lines, std::size_t index)
{
    return index < lines.size() ? shown(lines[index]) : "(the output ends before this line)";
}

// The lines of one side, numbered from 1, the first differing one marked.
void list_lines(std::ostream& out, const std::vector<std::string_view>& lines, std::size_t differing)
{
    std::size_t first = 0;
    std::size_t last = lines.size();
    if (lines.size() > WHOLE_OUTPUT_LINES) {
        // Example: 100 lines differing at index 50 list indexes 42 to 58, numbered 43 to 59,
        // between "42 lines before" and "41 lines after". differing may equal lines.size() when
        // this side ends first.
        first = differing > CONTEXT_LINES ? differing - CONTEXT_LINES : 0;
        last = std::min(lines.size(), differing + CONTEXT_LINES + 1);
    }
    if (first > 0) out << "      ... " << first << " lines before\n";
    for (std::size_t i = first; i < last; ++i) {
        char number[32];
        // The differing line is marked with > before its number, counted from 1.
        std::snprintf(number, sizeof number, "%s%5zu ", i == differing ? "  >" : "   ", i + 1);
        out << number << shown(lines[i]) << "\n";
    }
    if (last < lines.size()) out << "      ... " << lines.size() - last << " lines after\n";
    if (lines.empty()) out << "      (nothing)\n";
}

// An expression as the test wrote it, cut short where it is a long literal
// (at the start of a UTF-8 character).
std::string label(const char* expression)
{
    std::string text = expression;
    if (text.size() <= 60) return text;
    // Cut at 56 and step back over UTF-8 continuation bytes (10xxxxxx), so a character is never
    // split; the result is at most 56 bytes plus " ...".
    std::size_t cut = 56;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + " ...";
}

// ---- file bytes -----------------------------------------------------------------

constexpr std::size_t ROW = 16;
constexpr std::size_t ROWS_AROUND = 2;

void dump_row(std::ostream& out, const char* side, std::string_view bytes, std::size_t row_start)
{
    out << side;
    std::string characters;
    for (std::size_t i = row_start; i < row_start + ROW; ++i) {
        if (i < bytes.size()) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02X", byte);
            out << hex;
            // Printable ASCII shows as itself, every other byte as a dot; past the end of this
            // side three blanks keep the columns of both sides aligned.
            characters += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
        } else {
            out << "   ";
        }
    }
    out << "  " << characters << "\n";
}

bool is_text(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Any byte of 0x80 and above, such as code page 932 text, makes a side count as binary, so
        // no line comparison is added.
        return (byte >= 0x20 && byte < 0x7F) || c == '\r' || c == '\n' || c == '\t';
    });
}

std::string file_difference(std::string_view expected, std::string_view actual)
{
    const std::size_t common = std::min(expected.size(), actual.size());
    // mismatch runs over the common length only; at equal to common means no byte differs before
    // the shorter side ends.
    const std::size_t at = static_cast<std::size_t>(
        std::mismatch(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(common), actual.begin()).first -
        expected.begin());

    std::ostringstream out;
    char where[64];
    std::snprintf(where, sizeof where, "0x%zX (%zu)", at, at);
    out << "expected " << expected.size() << " bytes, actual " << actual.size() << " bytes; ";
    if (at == common) {
        out << (expected.size() < actual.size() ? "the expected bytes end" : "the actual bytes end") << " at offset "
            << where << ", where the other side goes on\n";
    } else {
        out << "first difference at offset " << where << "\n";
    }

    // Rows are aligned to 16: at 0x45 the differing row is 0x40 and rows 0x20 to 0x60 are dumped,
    // as far as the longer side reaches.
    const std::size_t differing_row = at / ROW * ROW;
    const std::size_t first_row = differing_row > ROWS_AROUND * ROW ? differing_row - ROWS_AROUND * ROW : 0;
    const std::size_t end = std::max(expected.size(), actual.size());
    for (std::size_t row = first_row; row <= differing_row + ROWS_AROUND * ROW && row < end; row += ROW) {
        char offset[32];
        std::snprintf(offset, sizeof offset, "  %08zX", row);
        out << offset;
        dump_row(out, " expected", expected, row);
        out << "          ";
        dump_row(out, " actual  ", actual, row);
        // Under the first differing byte: past the offset, the side's name
        // and the bytes before it.
        if (row == differing_row) out << std::string(10 + 9 + 3 * (at - row) + 1, ' ') << "^^\n";
    }

    // Text files, such as S-record files, also by their first differing line.
    if (is_text(expected) && is_text(actual)) {
        const std::vector<std::string_view> expected_lines = lines_of(expected);
        const std::vector<std::string_view> actual_lines = lines_of(actual);
        // Lines are compared as bytes cut at line feeds, so CR LF against a bare LF differs at
        // that line.
        std::size_t line = 0;
        while (line < expected_lines.size() && line < actual_lines.size() &&
               expected_lines[line] == actual_lines[line]) {
            ++line;
        }
        out << "first differing line, " << line + 1 << ":\n  expected: "
            << shown_line_or_end(expected_lines, line) << "\n  actual:   " << shown_line_or_end(actual_lines, line)
            << "\n";
    }
    return out.str();
}

}  // namespace

testing::AssertionResult same_console_bytes(const char* expected_expression, const char* actual_expression,
                                            std::string_view expected, std::string_view actual)
{
    // Equal output succeeds without splitting or decoding anything.
    if (expected == actual) return testing::AssertionSuccess();
    const std::vector<std::string_view> expected_lines = lines_of(expected);
    const std::vector<std::string_view> actual_lines = lines_of(actual);
    // line stops at the first differing line, or at the shorter side's line count when one side is
    // a prefix of the other, which shown_line_or_end reports as the output ending.
    std::size_t line = 0;
    while (line < expected_lines.size() && line < actual_lines.size() && expected_lines[line] == actual_lines[line]) {
        ++line;
    }
    std::ostringstream out;
    out << "The console output differs from line " << line + 1 << " on:\n"
        << "  expected: " << shown_line_or_end(expected_lines, line) << "\n"
        << "  actual:   " << shown_line_or_end(actual_lines, line) << "\n"
        << "Expected (" << label(expected_expression) << "):\n";
    list_lines(out, expected_lines, line);
    out << "Actual (" << label(actual_expression) << "), decoded from code page 932:\n";
    list_lines(out, actual_lines, line);
    return testing::AssertionFailure() << out.str();
}

testing::AssertionResult same_console_text(const char* expected_expression, const char* actual_expression,
                                           std::string_view expected_utf8, std::string_view actual)
{
    // The expected UTF-8 text is converted to code page 932 first, so a character that code page
    // lacks throws instead of failing the assertion.
    return same_console_bytes(expected_expression, actual_expression, cp932(expected_utf8), actual);
}

testing::AssertionResult same_file_bytes(const char* expected_expression, const char* actual_expression,
                                         std::string_view expected, std::string_view actual)
{
    if (expected == actual) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "The bytes of " << label(actual_expression) << " differ from those of "
                                       << label(expected_expression) << ":\n"
                                       << file_difference(expected, actual);
}

testing::AssertionResult same_files(const char* expected_expression, const char* actual_expression,
                                    const std::map<std::string, std::string>& expected,
                                    const std::map<std::string, std::string>& actual)
{
    // Missing and unexpected names are listed before the byte differences of files present on both
    // sides.
    if (expected == actual) return testing::AssertionSuccess();
    std::ostringstream out;
    out << "The files of " << label(actual_expression) << " differ from " << label(expected_expression) << ":\n";
    for (const auto& [name, bytes] : expected) {
        if (actual.count(name) == 0) out << "missing: " << name << " (" << bytes.size() << " bytes expected)\n";
    }
    for (const auto& [name, bytes] : actual) {
        if (expected.count(name) == 0) out << "not expected: " << name << " (" << bytes.size() << " bytes)\n";
    }
    for (const auto& [name, bytes] : expected) {
        const auto found = actual.find(name);
        if (found != actual.end() && found->second != bytes) {
            out << "file " << name << ": " << file_difference(bytes, found->second);
        }
    }
    return testing::AssertionFailure() << out.str();
}
