// Reads the programs' string literals from their sources.
#include "program_texts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of the programs' code.
const char* const PROGRAM_FOLDERS[] = {"converter", "rombuilder", "srecord", "platform"};

// True when every byte is below 0x80. A UTF-8 character outside ASCII has all its bytes at 0x80 or
// above, so one such character makes this false. An empty literal counts as ASCII.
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
            // text.at throws std::out_of_range when the backslash is the text's last character.
            value += escaped(text.at(at + 1));
            at += 2;
        } else {
            value += text[at++];
        }
    }
    // Steps over the closing quote, so the caller resumes just after the literal.
    ++at;
    return value;
}

// Past blanks and comments from text[at].
std::size_t skip_blanks_and_comments(const std::string& text, std::size_t at)
{
    for (;;) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        // A line comment stops at its newline, and the next round's blank skip consumes that
        // newline.
        if (text.compare(at, 2, "//") == 0) {
            at = text.find('\n', at);
            if (at == std::string::npos) return text.size();
        } else if (text.compare(at, 2, "/*") == 0) {
            at = text.find("*/", at);
            if (at == std::string::npos) return text.size();
            at += 2;
        } else {
            // Returns at unchanged when nothing was skipped; string_literals compares against it
            // to tell a skip from a token.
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
        // A quote between two hex digits, as in 1'024 or 0xFF'FF, is a digit separator, not the
        // start of a character literal.
        if (text[at] == '\'' && at > 0 && std::isxdigit(static_cast<unsigned char>(text[at - 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[at + 1]))) {
            ++at;  // a digit separator (1'024)
        } else if (text[at] == '\'') {
            // A character literal ('"', L'\\'): no quote in it opens a string.
            const std::size_t end = text.find('\'', at + (text[at + 1] == '\\' ? 3 : 2));
            // The search starts past the opening quote and one character, or past a backslash and
            // its escaped character, so '\'' ends at its third quote.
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

}  // namespace

std::map<std::string, std::set<std::string>> japanese_texts_in_sources()
{
    std::map<std::string, std::set<std::string>> texts;
    for (const char* folder : PROGRAM_FOLDERS) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(SOURCE_DIR) / folder)) {
            const std::string extension = entry.path().extension().string();
            // Only .cpp and .h files are scanned.
            if (extension != ".cpp" && extension != ".h") continue;
            // Binary mode keeps the file's bytes as they are on disk, so the literals stay UTF-8.
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream contents;
            contents << file.rdbuf();
            for (const std::string& literal : string_literals(contents.str())) {
                // Each set holds a file once, even when that file holds the literal twice. The
                // path is relative to SOURCE_DIR and uses '/' separators.
                if (!is_ascii(literal)) texts[literal].insert(entry.path().lexically_relative(SOURCE_DIR).generic_string());
            }
        }
    }
    return texts;
}
