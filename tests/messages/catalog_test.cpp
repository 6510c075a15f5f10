// The catalog against the programs' sources. Every string literal of the
// programs' code that holds a character outside ASCII (the Japanese texts)
// must be a catalog entry whose English text is ASCII and asks for the same
// arguments; every entry must be a text the sources hold. The literals are
// read from the sources as the compiler reads them (adjacent ones joined,
// comments left out) and compared as UTF-8 with the catalog's code page 932
// keys converted back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cp932.h"
#include "messages/message_catalog.h"
#include "program_texts.h"

namespace {

bool is_ascii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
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
    const std::map<std::string, std::set<std::string>> texts = japanese_texts_in_sources();
    ASSERT_GT(texts.size(), 50u) << "the scan found too few texts to be reading the sources";
    for (const auto& [text, files] : texts) {
        EXPECT_TRUE(catalog.contains(text)) << *files.begin() << " prints a text with no English:\n" << text;
    }
}

TEST(MessageCatalog, HoldsOnlyTextsTheProgramsPrint)
{
    const std::map<std::string, std::set<std::string>> texts = japanese_texts_in_sources();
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

// A Windows console of 80 columns wraps a line of 80 characters before its
// line break: every line of the English usage texts fits in 79.
TEST(MessageCatalog, EnglishUsageLinesFitIn79Columns)
{
    std::size_t usage_texts = 0;
    for (const auto& [japanese, english] : catalog_in_utf8()) {
        if (english.find("Usage : ") == std::string::npos) continue;
        ++usage_texts;
        std::size_t start = 0;
        while (start < english.size()) {
            std::size_t end = english.find('\n', start);
            if (end == std::string::npos) end = english.size();
            EXPECT_LE(end - start, 79u) << english.substr(start, end - start);
            start = end + 1;
        }
    }
    EXPECT_EQ(usage_texts, 2u) << "the usage texts of loadconv and flashpack";
}

TEST(MessageCatalog, LooksUpByTheJapaneseBytes)
{
    const std::string japanese = cp932("ERROR : ﾌｧｲﾙ %s が見つかりません。");
    EXPECT_STREQ(english_for(japanese.c_str()), "ERROR : file %s not found");
    const char* ascii = " %-3d : %c ";
    EXPECT_EQ(english_for(ascii), ascii);
}

}  // namespace
