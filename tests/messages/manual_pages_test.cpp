// The manual pages against the catalog: the DIAGNOSTICS section of each
// program's English page (man/) shows every message the program can print
// in English, and that of its Japanese page (man/ja/) every message in
// Japanese with its English beside it, so that a Japanese log can be
// looked up. The English pages hold only ASCII, so that man shows them
// whole in any locale. A message belongs to the pages of the program whose
// code holds it: loadconv's (converter/), flashpack's (rombuilder/), or
// both for the code they share (srecord/, platform/).
//
// The page is read as text: its requests left out, the arguments of its font
// macros kept, its escapes undone and every run of blanks made one. A
// conversion of a message (%s, %.8lX) stands for whatever word the page
// shows in its place (name, address, 32).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cp932.h"
#include "messages/message_catalog.h"
#include "program_texts.h"

namespace {

// The arguments of a macro line after its name, as roff splits them: at
// blanks, a quoted argument whole, "" in it a quote.
std::vector<std::string> macro_arguments(const std::string& rest)
{
    std::vector<std::string> arguments;
    std::size_t at = 0;
    while (at < rest.size()) {
        while (at < rest.size() && rest[at] == ' ') ++at;
        if (at == rest.size()) break;
        std::string argument;
        if (rest[at] == '"') {
            ++at;
            while (at < rest.size()) {
                if (rest[at] == '"' && rest.compare(at, 2, "\"\"") == 0) {
                    argument += '"';
                    at += 2;
                } else if (rest[at] == '"') {
                    ++at;
                    break;
                } else {
                    argument += rest[at++];
                }
            }
        } else {
            while (at < rest.size() && rest[at] != ' ') {
                // An escaped blank belongs to the argument.
                if (rest[at] == '\\' && at + 1 < rest.size()) argument += rest[at++];
                argument += rest[at++];
            }
        }
        arguments.push_back(argument);
    }
    return arguments;
}

// The text of one line of a page: a text line as it stands, a font macro's
// arguments (joined by blanks for .B, .I, .SS, without for the alternating
// ones), nothing for any other request or a comment.
std::string line_text(const std::string& line)
{
    if (line.empty() || (line[0] != '.' && line[0] != '\'')) return line;
    const std::size_t name_end = line.find(' ');
    const std::string name = line.substr(1, name_end == std::string::npos ? std::string::npos : name_end - 1);
    if (name_end == std::string::npos) return "";
    const std::vector<std::string> arguments = macro_arguments(line.substr(name_end + 1));
    const std::set<std::string> spaced = {"B", "I", "SS", "SH"};
    const std::set<std::string> alternating = {"BR", "RB", "IR", "RI", "BI", "IB"};
    if (!spaced.contains(name) && !alternating.contains(name)) return "";
    std::string text;
    for (const std::string& argument : arguments) {
        if (!text.empty() && spaced.contains(name)) text += ' ';
        text += argument;
    }
    return text;
}

// A page's text with its escapes undone: font changes and break points
// left out, \- a hyphen, \e a backslash, the quote characters plain quotes.
std::string unescaped(const std::string& text)
{
    static const std::map<std::string, std::string> CHARACTERS = {
        {"lq", "\""}, {"rq", "\""}, {"dq", "\""}, {"ha", "^"}, {"bu", "*"}, {"aq", "'"}};
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\' || at + 1 == text.size()) {
            plain += text[at];
            continue;
        }
        const char escape = text[++at];
        switch (escape) {
        case 'f':  // \fB, \f(CW, \f[B]
            if (text[at + 1] == '(') at += 3;
            else if (text[at + 1] == '[') at = text.find(']', at);
            else at += 1;
            break;
        case '(': {
            const auto found = CHARACTERS.find(text.substr(at + 1, 2));
            plain += found == CHARACTERS.end() ? "?" : found->second;
            at += 2;
            break;
        }
        case '-': plain += '-'; break;
        case 'e': plain += '\\'; break;
        case ' ':
        case '~': plain += ' '; break;
        case ':':
        case '%':
        case '&': break;
        default: plain += '\\'; plain += escape; break;
        }
    }
    return plain;
}

// Every run of blanks and line breaks as one blank, none at either end.
std::string one_blank_between_words(const std::string& text)
{
    std::string single;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (!blank) single += c;
        else if (!single.empty() && single.back() != ' ') single += ' ';
    }
    if (!single.empty() && single.back() == ' ') single.pop_back();
    return single;
}

// The text of a page's DIAGNOSTICS section, by its heading: DIAGNOSTICS in
// the English pages, 診断 in the Japanese ones.
std::string diagnostics_text(const std::string& page, const std::string& heading = "DIAGNOSTICS")
{
    std::istringstream lines(page);
    std::string line;
    std::string text;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (line.starts_with(".SH")) inside = line == ".SH " + heading;
        else if (inside) text += unescaped(line_text(line)) + '\n';
    }
    return one_blank_between_words(text);
}

// A page's source, by its path under man/ (loadconv.1, ja/loadconv.1).
std::string page_source(const std::string& page)
{
    std::ifstream file(std::string(SOURCE_DIR) + "/man/" + page, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// A pattern that finds a message in a page's text: its words as they
// stand, each conversion any word.
std::regex message_pattern(const std::string& message)
{
    const std::string text = one_blank_between_words(message);
    std::string pattern;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '%' && text.compare(at, 2, "%%") != 0) {
            at = text.find_first_of("diouxXcsp", at + 1);
            pattern += "[^ ]+";
        } else {
            if (std::string("\\^$.|?*+()[]{}").find(text[at]) != std::string::npos) pattern += '\\';
            pattern += text[at];
        }
    }
    return std::regex(pattern);
}

bool shows(const std::string& page_text, const std::string& message)
{
    return std::regex_search(page_text, message_pattern(message));
}

// The pages of the programs that print a text held in these sources.
std::set<std::string> pages_for(const std::set<std::string>& files)
{
    std::set<std::string> pages;
    for (const std::string& file : files) {
        if (file.starts_with("converter/")) pages.insert("loadconv");
        else if (file.starts_with("rombuilder/")) pages.insert("flashpack");
        else pages.insert({"loadconv", "flashpack"});
    }
    return pages;
}

TEST(ManualPages, ReadThePageAsTheReaderSeesIt)
{
    const std::string page = ".TH X 1\n"
                             ".SH DIAGNOSTICS\n"
                             ".\\\" a comment\n"
                             ".TP\n"
                             ".B \"ERROR : file \\fIname\\fB not found\"\n"
                             ".PD 0\n"
                             ".RB \\(lq \"S\\-record\\ \\(dqx\\(dq\" \\(rq,\n"
                             "text  \\%over\n"
                             "two lines\\:.\n"
                             ".SH ENVIRONMENT\n"
                             "ERROR : left out\n";
    EXPECT_EQ(diagnostics_text(page), "ERROR : file name not found \"S-record \"x\"\", text over two lines.");
}

TEST(ManualPages, FindAMessageWithItsConversionsAsTheirWords)
{
    const std::string text = "ERROR : file name not found ## Size : 16(0x10) bytes [x]";
    EXPECT_TRUE(shows(text, "ERROR : file %s not found"));
    EXPECT_TRUE(shows(text, "## Size : %u(0x%.X) bytes\n"));
    EXPECT_TRUE(shows(text, "[%s]"));
    EXPECT_FALSE(shows(text, "ERROR : file %s not opened"));
    EXPECT_FALSE(shows(text, "ERROR : %s not found")) << "a conversion stands for one word";
}

TEST(ManualPages, ShowEveryMessageInTheirLanguage)
{
    const std::map<std::string, std::set<std::string>> sources = japanese_texts_in_sources();
    std::map<std::string, std::string> english_pages;
    std::map<std::string, std::string> japanese_pages;
    for (const std::string program : {"loadconv", "flashpack"}) {
        english_pages[program] = diagnostics_text(page_source(program + ".1"));
        japanese_pages[program] = diagnostics_text(page_source("ja/" + program + ".1"), "診断");
        ASSERT_GT(english_pages[program].size(), 2000u) << "man/" << program << ".1: no DIAGNOSTICS read";
        ASSERT_GT(japanese_pages[program].size(), 2000u) << "man/ja/" << program << ".1: no DIAGNOSTICS read";
    }
    for (std::size_t i = 0; i < MESSAGE_CATALOG_SIZE; ++i) {
        const std::string japanese = utf8_from_cp932(MESSAGE_CATALOG[i].japanese);
        const std::string english = MESSAGE_CATALOG[i].english;
        const auto held = sources.find(japanese);
        ASSERT_NE(held, sources.end()) << "no program prints this entry:\n" << japanese;
        for (const std::string& program : pages_for(held->second)) {
            EXPECT_TRUE(shows(english_pages.at(program), english))
                << "man/" << program << ".1 lacks the English message:\n" << english;
            EXPECT_TRUE(shows(japanese_pages.at(program), japanese))
                << "man/ja/" << program << ".1 lacks the Japanese message:\n" << japanese;
            EXPECT_TRUE(shows(japanese_pages.at(program), english))
                << "man/ja/" << program << ".1 lacks the English beside the Japanese message:\n" << english;
        }
    }
}

TEST(ManualPages, EnglishPagesHoldOnlyAscii)
{
    for (const std::string page : {"loadconv.1", "flashpack.1"}) {
        const std::string source = page_source(page);
        ASSERT_FALSE(source.empty()) << "man/" << page << " not read";
        std::istringstream lines(source);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            for (const char c : line) {
                if (static_cast<unsigned char>(c) >= 0x80) {
                    ADD_FAILURE() << "man/" << page << ":" << number << " holds a character beyond ASCII:\n" << line;
                    break;
                }
            }
        }
    }
}

}  // namespace
