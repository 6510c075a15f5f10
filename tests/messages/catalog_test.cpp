// The catalog against the programs' sources. Every string literal of the
// programs' code that holds a character outside ASCII (the Japanese texts)
// must be a catalog entry whose English text is ASCII and asks for the same
// arguments; every entry must be a text the sources hold. The literals are
// read from the sources as the compiler reads them (adjacent ones joined,
// comments left out) and compared as UTF-8 with the catalog's code page 932
// keys converted back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cp932.h"
#include "messages/message_catalog.h"

namespace {

namespace fs = std::filesystem;

// The folders of the programs' code.
const char* const PROGRAM_FOLDERS[] = {"converter", "rombuilder", "srecord", "platform"};

bool is_ascii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The character after a backslash in a literal, the backslash's escape.
char escaped(char c)
{
    switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case '0': return '\0';
    case '\\':
    case '"':
    case '\'':
    case '?': return c;
    default: throw std::runtime_error(std::string("an escape the scanner does not read: \\") + c);
    }
}

// Reads one literal from the opening quote at text[at]; at ends past the
// closing quote.
std::string read_literal(const std::string& text, std::size_t& at)
{
    std::string value;
    ++at;
    while (at < text.size() && text[at] != '"') {
        if (text[at] == '\\') {
            value += escaped(text.at(at + 1));
            at += 2;
        } else {
            value += text[at++];
        }
    }
    ++at;
    return value;
}

// Past blanks and comments from text[at].
std::size_t skip_blanks_and_comments(const std::string& text, std::size_t at)
{
    for (;;) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        if (text.compare(at, 2, "//") == 0) {
            at = text.find('\n', at);
            if (at == std::string::npos) return text.size();
        } else if (text.compare(at, 2, "/*") == 0) {
            at = text.find("*/", at);
            if (at == std::string::npos) return text.size();
            at += 2;
        } else {
            return at;
        }
    }
}

// Every string literal of a C++ source, adjacent ones joined.
std::vector<std::string> string_literals(const std::string& text)
{
    std::vector<std::string> literals;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = skip_blanks_and_comments(text, at);
        if (next != at) {
            at = next;
            continue;
        }
        if (text[at] == '\'' && at > 0 && std::isxdigit(static_cast<unsigned char>(text[at - 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[at + 1]))) {
            ++at;  // a digit separator (1'024)
        } else if (text[at] == '\'') {
            // A character literal ('"', L'\\'): no quote in it opens a string.
            const std::size_t end = text.find('\'', at + (text[at + 1] == '\\' ? 3 : 2));
            if (end == std::string::npos) throw std::runtime_error("a character literal without its end");
            at = end + 1;
        } else if (text[at] == '"') {
            std::string value = read_literal(text, at);
            for (std::size_t after = skip_blanks_and_comments(text, at); after < text.size() && text[after] == '"';
                 after = skip_blanks_and_comments(text, at)) {
                at = after;
                value += read_literal(text, at);
            }
            literals.push_back(value);
        } else {
            ++at;
        }
    }
    return literals;
}

// The programs' texts outside ASCII, each with the file that holds it.
std::map<std::string, std::string> japanese_texts_in_sources()
{
    std::map<std::string, std::string> texts;
    for (const char* folder : PROGRAM_FOLDERS) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(SOURCE_DIR) / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream contents;
            contents << file.rdbuf();
            for (const std::string& literal : string_literals(contents.str())) {
                if (!is_ascii(literal)) texts.emplace(literal, entry.path().lexically_relative(SOURCE_DIR).string());
            }
        }
    }
    return texts;
}

// The catalog's entries, Japanese as UTF-8.
std::map<std::string, std::string> catalog_in_utf8()
{
    std::map<std::string, std::string> entries;
    for (std::size_t i = 0; i < MESSAGE_CATALOG_SIZE; ++i) {
        const bool added = entries.emplace(utf8_from_cp932(MESSAGE_CATALOG[i].japanese), MESSAGE_CATALOG[i].english).second;
        EXPECT_TRUE(added) << "twice in the catalog: " << utf8_from_cp932(MESSAGE_CATALOG[i].japanese);
    }
    return entries;
}

// The conversions of a format, in order ("%s", "%.8lX"), without "%%".
std::vector<std::string> conversions(const std::string& format)
{
    std::vector<std::string> found;
    for (std::size_t at = format.find('%'); at != std::string::npos; at = format.find('%', at)) {
        if (format.compare(at, 2, "%%") == 0) {
            at += 2;
            continue;
        }
        const std::size_t end = format.find_first_of("diouxXcsp", at + 1);
        found.push_back(format.substr(at, end - at + 1));
        at = end + 1;
    }
    return found;
}

std::string start_of(const std::string& text)
{
    for (const char* start : {"ERROR : ", "WARNING : ", "## "}) {
        if (text.starts_with(start)) return start;
    }
    return "";
}

TEST(MessageCatalog, HoldsEveryJapaneseTextOfThePrograms)
{
    const std::map<std::string, std::string> catalog = catalog_in_utf8();
    const std::map<std::string, std::string> texts = japanese_texts_in_sources();
    ASSERT_GT(texts.size(), 50u) << "the scan found too few texts to be reading the sources";
    for (const auto& [text, file] : texts) {
        EXPECT_TRUE(catalog.contains(text)) << file << " prints a text with no English:\n" << text;
    }
}

TEST(MessageCatalog, HoldsOnlyTextsTheProgramsPrint)
{
    const std::map<std::string, std::string> texts = japanese_texts_in_sources();
    for (const auto& [japanese, english] : catalog_in_utf8()) {
        EXPECT_TRUE(texts.contains(japanese)) << "no program prints this entry:\n" << japanese;
    }
}

// English in place of Japanese line for line: ASCII, the same arguments in
// the same order, the same line breaks, the same start of an error, warning
// or progress line.
TEST(MessageCatalog, EnglishStandsLineForLineForTheJapanese)
{
    for (const auto& [japanese, english] : catalog_in_utf8()) {
        SCOPED_TRACE(japanese);
        EXPECT_TRUE(is_ascii(english)) << english;
        EXPECT_EQ(conversions(english), conversions(japanese)) << english;
        EXPECT_EQ(std::count(english.begin(), english.end(), '\n'), std::count(japanese.begin(), japanese.end(), '\n'))
            << english;
        EXPECT_EQ(english.ends_with('\n'), japanese.ends_with('\n')) << english;
        EXPECT_EQ(start_of(english), start_of(japanese)) << english;
    }
}

TEST(MessageCatalog, LooksUpByTheJapaneseBytes)
{
    const std::string japanese = cp932("ERROR : ﾌｧｲﾙ %s が見つかりません。");
    EXPECT_STREQ(english_for(japanese.c_str()), "ERROR : file %s not found");
    const char* ascii = " %-3d : %c ";
    EXPECT_EQ(english_for(ascii), ascii);
}

}  // namespace
