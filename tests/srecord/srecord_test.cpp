/*
 * Tests write_srecord by writing single records to a temporary file and comparing the exact bytes,
 * CR LF and checksum included; checks that a failing stream gives -1 and that types 1, 2, 5, 8 and
 * 9 end the process with status 3; and tests srecord_header_text, which picks the header text from
 * a file name.
 */
#include "srecord.h"

#include "cp932.h"
#include "row_names.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Writes one record through a temporary file and gives back the bytes stored.
std::string written_record(int type, int length, std::uint32_t address,
                           const std::vector<unsigned char>& data)
{
    // tmpfile gives a file removed on close; write_srecord must return 0 here.
    std::FILE* stream = std::tmpfile();
    if (stream == nullptr) {
        ADD_FAILURE() << "no temporary file";
        return {};
    }
    EXPECT_EQ(write_srecord(stream, type, length, address, data.data()), 0);
    // Flushing and rewinding are needed before reading back, since the same stream was last
    // written.
    std::fflush(stream);
    std::rewind(stream);
    std::string bytes;
    for (int c = std::getc(stream); c != EOF; c = std::getc(stream)) bytes += static_cast<char>(c);
    std::fclose(stream);
    return bytes;
}

std::vector<unsigned char> bytes_of(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

struct RecordCase {
    const char* what;
    int type;
    int length;
    std::uint32_t address;
    std::vector<unsigned char> data;
    std::string line;  // without the CR LF that every line ends with
};

void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.what; }

class WriteSrecord : public testing::TestWithParam<RecordCase> {};

TEST_P(WriteSrecord, WritesTheExactLine)
{
    const RecordCase& c = GetParam();
    EXPECT_EQ(written_record(c.type, c.length, c.address, c.data), c.line + "\r\n") << c.what;
}

// The byte count covers address, data and checksum, and the checksum is FF minus the sum of count,
// address and data bytes: the empty header S0 03 0000 gives FF - 03 = FC; the end record S7 05
// 8C010000 gives FF - (05+8C+01) = 6D. Header data over 252 bytes is cut to 252, count FF.
INSTANTIATE_TEST_SUITE_P(
    Records, WriteSrecord,
    testing::Values(
        RecordCase{"header text", 0, 8, 0, bytes_of("sample.s"), "S00B000073616D706C652E73D1"},
        RecordCase{"empty header", 0, 0, 0, {}, "S0030000FC"},
        RecordCase{"header ignores the address", 0, 8, 0x12345678, bytes_of("sample.s"),
                   "S00B000073616D706C652E73D1"},
        RecordCase{"four data bytes", 3, 4, 0x8C010000, {0, 1, 2, 3}, "S3098C0100000001020363"},
        RecordCase{"32 bytes of FF", 3, 32, 0xA0000000, std::vector<unsigned char>(32, 0xFF),
                   "S325A0000000" + std::string(64, 'F') + "5A"},
        RecordCase{"byte of 0x80 and above", 3, 2, 0, {0x80, 0xFE}, "S30700000000" "80FE" "7A"},
        RecordCase{"every digit in both halves of a byte, 16 at a time and the rest", 3, 35, 0x12345678,
                   {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,
                    0x0C, 0x0D, 0x0E, 0x0F, 0x5A, 0xA5, 0x9F, 0xF9, 0x7E, 0xE7, 0x80, 0x08,
                    0xC3, 0x3C, 0x1F, 0xF1, 0x6D, 0xD6, 0xB4, 0x4B, 0xFE, 0x01, 0x77},
                   "S32812345678000102030405060708090A0B0C0D0E0F5AA59FF97EE78008C33C1FF16DD6B44BFE017700"},
        RecordCase{"negative length writes no data", 3, -7, 0, {1}, "S30500000000FA"},
        RecordCase{"end record", 7, 0, 0x8C010000, {}, "S7058C0100006D"},
        RecordCase{"end record at zero", 7, 0, 0, {}, "S70500000000FA"},
        RecordCase{"end record ignores a length", 7, 12, 0x8C010000, std::vector<unsigned char>(12, 1),
                   "S7058C0100006D"},
        RecordCase{"longest header text", 0, 252, 0, std::vector<unsigned char>(252, 0),
                   "S0FF0000" + std::string(504, '0') + "00"},
        RecordCase{"header text too long for the count field", 0, 300, 0,
                   std::vector<unsigned char>(300, 0), "S0FF0000" + std::string(504, '0') + "00"}),
    RowName());

TEST(WriteSrecordFailure, ReportsAStreamThatRefusesTheLine)
{
    // /dev/full accepts the open but fails every write; unbuffered, the failure shows inside
    // write_srecord rather than at fclose.
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    std::setvbuf(full, nullptr, _IONBF, 0);
    unsigned char data[4] = {0, 1, 2, 3};
    EXPECT_EQ(write_srecord(full, 3, 4, 0x8C010000, data), -1);
    std::fclose(full);
}

TEST(WriteSrecordFailure, OtherTypesEndTheProgramWithStatus3)
{
    // Each type is checked in a child process, since the call ends the program.
    for (int type : {1, 2, 5, 8, 9}) {
        EXPECT_EXIT(
            {
                ::dup2(2, 1);  // the message goes to standard output; let the test see it
                write_srecord(stdout, type, 0, 0, nullptr);
            },
            testing::ExitedWithCode(3),
            // None of the message's code page 932 bytes is special in a pattern.
            "ERROR : S" + std::to_string(type) + cp932("ﾚｺｰﾄﾞの出力はｻﾎﾟｰﾄしていません。\n"))
            << "type " << type;
    }
}

TEST(SrecordHeaderText, TakesWhatFollowsTheLastColonOrBackslash)
{
    struct Case {
        std::string name;
        std::string text;
    };
    const Case cases[] = {
        {"C:\\work\\sample.s", "sample.s"},
        {"a:b.s", "b.s"},
        {"out/sample.s", "out/sample.s"},
        {"nul", "nul"},
        {"rom\\", ""},
        {"a:", ""},
        {"x:\\dir/sub\\prog.mot", "prog.mot"},
        // A double-byte character whose second byte is 0x5C also separates.
        {"\x95\x5C.s", ".s"},
        {std::string(300, 'a'), std::string(252, 'a')},
    };
    // The result is cut to 252 bytes, as the 300-byte name shows, the longest header text a record
    // holds; a slash does not separate.
    for (const Case& c : cases) EXPECT_EQ(srecord_header_text(c.name), c.text) << c.name;
}

}  // namespace
