/*
 * Tests the S-record reader by driving read_record_head, read_data_bytes and read_hex_byte over
 * stored text and comparing a one-line trace of all they return, also for records cut across a
 * block boundary of the text input; it also tests the valid-byte map that marks image bytes one
 * bit each. trace_of is the shared path: it stores the text in a temporary file, opens it as
 * TextInput, points an SRecordReader at it and loops head, data and checksum until a negative
 * code. The valid-byte map is one global shared by both ValidByteMap tests, so the offsets each
 * test touches are kept apart.
 */
#include "srecord_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "rom_image.h"
#include "row_names.h"
#include "srec_text.h"
#include "temp_dir.h"

namespace {

// Names a negative reader code for the trace; any code not listed shows as its number, so an
// unexpected code still appears in a failing row.
std::string code_name(int code, std::int32_t count)
{
    switch (code) {
    case SREC_EOF: return "EOF";
    case SREC_EOL: return "EOL";
    case SREC_NOT_HEX: return "NOT_HEX";
    // On SREC_BAD_TYPE the reader leaves the rejected type character in count, so an S1 record
    // traces as "BAD_TYPE 1".
    case SREC_BAD_TYPE: return std::string("BAD_TYPE ") + static_cast<char>(count);
    default: return "code " + std::to_string(code);
    }
}

// Reads a stored text record by record, as the driver and the assembly do,
// and tells what each call gave: "S<type> n=<count> a=<address> d=<data>
// sum=<running sum>" per record, then the code that ended the reading.
std::string trace_of(const std::string& stored)
{
    // Each call stores the text in a fresh temporary directory, so rows never see each other's
    // files.
    TempDir dir;
    dir.write("user.s", stored);
    TextInput input;
    if (!open_text_input(input, dir.path("user.s").c_str())) {
        ADD_FAILURE() << "cannot open " << dir.path("user.s");
        return {};
    }
    SRecordReader reader;
    // The reader only borrows the input; input stays open until close_text_input below, after the
    // last read.
    reader.input = &input;

    std::string trace;
    char text[64];
    for (;;) {
        std::int32_t count = 0;
        std::uint32_t address = 0;
        // Gives the type character with count and address filled in, or a negative code; count is
        // the data byte count, the byte count field less the address bytes and the checksum byte.
        int type = read_record_head(reader, count, address);
        if (type < 0) {
            trace += code_name(type, count);
            break;
        }
        std::snprintf(text, sizeof text, "S%c n=%d a=%lX d=", type, count, static_cast<unsigned long>(address));
        trace += text;
        // A byte count too small for the address and checksum leaves count negative, e.g. S7 with
        // count 00 gives 0 - 4 - 1 = -5; the trace then ends after d= and no data is read.
        if (count < 0) break;
        // A byte count field is at most FF, so count is at most 252 and fits here.
        unsigned char data[256];
        int code = read_data_bytes(reader, count, data);
        // The checksum byte is read only after all data bytes came back; a non-negative result is
        // that byte, which shows only through running_sum, and a negative one ends the trace.
        if (code == 0) code = read_hex_byte(reader);
        if (code < 0) {
            trace += code_name(code, count);
            break;
        }
        for (int i = 0; i < count; ++i) {
            std::snprintf(text, sizeof text, "%02X", data[i]);
            trace += text;
        }
        // running_sum adds the byte count, address, data and checksum bytes mod 256 and is FF when
        // the checksum is right. Example: S3 count 06, address 80 30 10 00, data 01 and checksum
        // 00 give 06+80+30+10+00+01+00 = C7.
        std::snprintf(text, sizeof text, " sum=%02X | ", reader.running_sum);
        trace += text;
    }
    close_text_input(input);
    return trace;
}

// srec fills in the right byte count and checksum, so each of these traces ends with sum=FF; the
// data "ab" shows as its bytes 6162.
const std::string S0 = srec(0, 0x1234, "ab");
const std::string S3 = srec(3, 0x80301000, "\x01\x02\xFE");
const std::string S7 = srec(7, 0x80301000);
const std::string S0_TRACE = "S0 n=2 a=1234 d=6162 sum=FF | ";
const std::string S3_TRACE = "S3 n=3 a=80301000 d=0102FE sum=FF | ";
const std::string S7_TRACE = "S7 n=0 a=80301000 d= sum=FF | ";

// A record of 32 data bytes 00 01 ... 1F, whose digits are read many at a
// time; and the same record with one of its data digits replaced.
const std::string LONG = srec(3, 0x80301000, counting_bytes(32));
const std::string LONG_TRACE = "S3 n=32 a=80301000 d=000102030405060708090A0B0C0D0E0F"
                               "101112131415161718191A1B1C1D1E1F sum=FF | ";
std::string long_with(std::size_t data_digit, char c)
{
    std::string text = LONG;
    // Index 12 is the first data digit: S, type, two byte-count digits and eight address digits
    // come before it, so data_digit 37 is the low digit of data byte 18.
    text[12 + data_digit] = c;
    return text;
}

// One row: the stored text and the whole trace expected of it.
struct ReaderCase {
    const char* what;
    std::string stored;
    std::string trace;
};

// Lets gtest show a row by its description instead of its bytes.
void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.what; }

class Reader : public testing::TestWithParam<ReaderCase> {};

TEST_P(Reader, GivesEachRecordAndTheCodeThatEndsTheInput)
{
    EXPECT_EQ(trace_of(GetParam().stored), GetParam().trace);
}

// Rows with a negative count follow count = byte count - address bytes - 1: S3 count 01 gives 1 -
// 4 - 1 = -4, S0 count 02 gives 2 - 2 - 1 = -1. The last row's checksum 38 is right for address
// 80301000, so one more in the address makes the sum 100, kept as 00.
INSTANTIATE_TEST_SUITE_P(
    Texts, Reader,
    testing::Values(
        ReaderCase{"empty input", "", "EOF"},
        ReaderCase{"no record start at all", "hello\r\nworld\r\n", "EOF"},
        ReaderCase{"S as the last character", "S", "EOF"},
        ReaderCase{"three records with CR LF", S0 + S3 + S7, S0_TRACE + S3_TRACE + S7_TRACE + "EOF"},
        ReaderCase{"lower case reads as upper case", in_lower_case(S3 + S7), S3_TRACE + S7_TRACE + "EOF"},
        ReaderCase{"records without line ends and with text between them",
                   "junk " + S3.substr(0, S3.size() - 2) + " tail text" + S7.substr(0, S7.size() - 2),
                   S3_TRACE + S7_TRACE + "EOF"},
        ReaderCase{"S or s followed by no digit is skipped with that character",
                   "Sx sY S\r\n" + S7, S7_TRACE + "EOF"},
        ReaderCase{"two S in a row: the second is dropped and its record lost", "S" + S3 + S7,
                   S7_TRACE + "EOF"},
        ReaderCase{"bytes of 0x80 and above between records and after an S", "\x80\xFF S\x83" + S7,
                   S7_TRACE + "EOF"},
        ReaderCase{"byte of 0x80 and above inside a record", "S3\x80" "0", "NOT_HEX"},
        ReaderCase{"byte 0xFF inside a record", "S3\xFF" "9", "NOT_HEX"},
        ReaderCase{"long record in upper and lower case", LONG + in_lower_case(LONG) + S7, LONG_TRACE + LONG_TRACE + S7_TRACE + "EOF"},
        ReaderCase{"blank among the data of a long record", long_with(37, ' '), "S3 n=32 a=80301000 d=NOT_HEX"},
        ReaderCase{"byte 0xFF among the data of a long record", long_with(3, '\xFF'), "S3 n=32 a=80301000 d=NOT_HEX"},
        ReaderCase{"G among the data of a long record", long_with(62, 'G'), "S3 n=32 a=80301000 d=NOT_HEX"},
        ReaderCase{"line end among the data of a long record", long_with(16, '\r'), "S3 n=32 a=80301000 d=EOL"},
        ReaderCase{"CR LF among the data of a long record", long_with(16, '\r').insert(29, "\n"),
                   "S3 n=32 a=80301000 d=EOL"},
        ReaderCase{"0x1A among the data of a long record", long_with(40, '\x1A'), "S3 n=32 a=80301000 d=EOF"},
        ReaderCase{"S1 with a good byte count", srec(1, 0x1000, "\x01"), "BAD_TYPE 1"},
        ReaderCase{"S9 with a good byte count", S3 + srec(9, 0), S3_TRACE + "BAD_TYPE 9"},
        ReaderCase{"S5 followed by a line end: the byte count fails first", "S5\r\n03", "EOL"},
        ReaderCase{"odd number of digits before the line end", "S3098030100\r\n", "EOL"},
        ReaderCase{"lone CR inside a record", "S3\r09", "EOL"},
        ReaderCase{"blank inside a record", "S309 80", "NOT_HEX"},
        ReaderCase{"input ends inside the data", S3.substr(0, 16), "S3 n=3 a=80301000 d=EOF"},
        ReaderCase{"0x1A ends the input inside a record", S3.substr(0, 16) + "\x1A" + S3.substr(16),
                   "S3 n=3 a=80301000 d=EOF"},
        ReaderCase{"0x1A between records ends the input", S3 + "\x1A" + S7, S3_TRACE + "EOF"},
        ReaderCase{"S0 byte count 02 gives count -1", "S0021234", "S0 n=-1 a=1234 d="},
        ReaderCase{"S3 byte count 04 gives count -1", "S30480301000", "S3 n=-1 a=80301000 d="},
        ReaderCase{"S7 byte count 00 gives count -5", "S70080301000", "S7 n=-5 a=80301000 d="},
        ReaderCase{"S3 byte count 01 gives count -4", "S30180301000", "S3 n=-4 a=80301000 d="},
        ReaderCase{"wrong checksum leaves a sum other than FF", srec(3, 0x80301000, "\x01", AUTO, 0x00),
                   "S3 n=1 a=80301000 d=01 sum=C7 | EOF"},
        ReaderCase{"one changed address digit changes the sum",
                   "S306803010010138\r\n", "S3 n=1 a=80301001 d=01 sum=00 | EOF"}),
    RowName());

// Records cut short at the end of the input: their heads are read one
// character at a time.
INSTANTIATE_TEST_SUITE_P(
    CutShort, Reader,
    testing::Values(
        ReaderCase{"S7 byte count 00 in a record cut short", "S7008030", "EOF"},
        ReaderCase{"S3 byte count 01 in a record cut short", "S301803010", "EOF"},
        ReaderCase{"S5 byte count 00 in a record cut short", "S5000", "BAD_TYPE 5"},
        ReaderCase{"G in the byte count of a record cut short", "S3G", "NOT_HEX"},
        ReaderCase{"G in the address of a record cut short", "S30980G", "NOT_HEX"},
        ReaderCase{"line end in the address of a record cut short", "S30980\r\n", "EOL"},
        ReaderCase{"0x1A in the byte count of a record cut short", "S30\x1A" "9", "EOF"},
        ReaderCase{"long record cut short in its data", LONG.substr(0, 12 + 40), "S3 n=32 a=80301000 d=EOF"}),
    RowName());

// Each decision about a record's head and data is made on two paths: many
// characters at once where they are all at hand in the block, and one at a
// time where they go on in the next block. Each row reads one record (and an
// S7 record after it) whole, and again cut at the block boundary after the
// given number of characters after its S and type.
struct CutCase {
    const char* what;
    std::string record;  // from its S on, CR LF included
    std::size_t cut;     // characters after the type that the first block holds
    std::string trace;   // of the record alone
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.what; }

class ReaderAcrossBlocks : public testing::TestWithParam<CutCase> {};

TEST_P(ReaderAcrossBlocks, GivesTheSameAsForTheRecordWhole)
{
    const CutCase& c = GetParam();
    // A record read whole also lets the S7 after it be read, so a trace ending in "| " gains the
    // S7 trace and EOF; any other trace stopped inside the record and stays as it is.
    const std::string trace = c.trace.ends_with("| ") ? c.trace + S7_TRACE + "EOF" : c.trace;
    EXPECT_EQ(trace_of(c.record + S7), trace) << "whole";
    // The first block takes the S and type character (2) plus cut more; e.g. cut 13 in the
    // checksum row holds 2 count, 8 address and 2 data digits and the checksum's high digit.
    EXPECT_EQ(trace_of(across_first_block(c.record + S7, 2 + c.cut)), trace) << "across a block boundary";
}

// Cuts of 0 and 1 put the block boundary before and inside the byte count; the long lower-case row
// cuts after 11 data bytes, 2 + 8 + 22 digits after the type.
INSTANTIATE_TEST_SUITE_P(
    Records, ReaderAcrossBlocks,
    testing::Values(
        CutCase{"S7 byte count 00 split in its digits", "S70080301000FF\r\n", 1, "S7 n=-5 a=80301000 d="},
        CutCase{"S3 byte count 01 split in its digits", "S30180301000FF\r\n", 1, "S3 n=-4 a=80301000 d="},
        CutCase{"S0 byte count 00 split before its digits", "S0000000FF\r\n", 0, "S0 n=-3 a=0 d="},
        CutCase{"S1 byte count 00 split in its digits", "S1000000FF\r\n", 1, "BAD_TYPE 1"},
        CutCase{"S1 byte count 01 split before its digits", "S1010000FF\r\n", 0, "BAD_TYPE 1"},
        CutCase{"S3 without data split in the address", srec(3, 0x80301000), 6, "S3 n=0 a=80301000 d= sum=FF | "},
        CutCase{"S3 checksum split in its digits", srec(3, 0x80301000, "\x01"), 13,
                "S3 n=1 a=80301000 d=01 sum=FF | "},
        CutCase{"G as the low digit of the byte count", "S30G80301000FF\r\n", 1, "NOT_HEX"},
        CutCase{"G as the last digit of the address", "S3098030100G0102FE\r\n", 9, "NOT_HEX"},
        CutCase{"line end inside the byte count", "S30\r\n980301000FF\r\n", 1, "EOL"},
        CutCase{"line end inside the address", "S30980\r\n301000FF\r\n", 4, "EOL"},
        CutCase{"0x1A inside the byte count", "S30\x1A" "980301000FF\r\n", 1, "EOF"},
        CutCase{"0x1A inside the address", "S309803010\x1A" "00FF\r\n", 7, "EOF"},
        CutCase{"long record in lower case split inside its data", in_lower_case(LONG), 2 + 8 + 2 * 11, LONG_TRACE},
        CutCase{"G among the data of a long record split before it", long_with(47, 'G'), 2 + 8 + 40,
                "S3 n=32 a=80301000 d=NOT_HEX"}),
    RowName());

TEST(TextBlocks, AreAsLargeAsTheRowsAcrossABlockBoundaryAssume)
{
    TempDir dir;
    dir.write("user.s", "");
    TextInput input;
    ASSERT_TRUE(open_text_input(input, dir.path("user.s").c_str()));
    // The rows across a block boundary hold only when the input reads blocks of exactly this size.
    EXPECT_EQ(input.block_size, TEXT_BLOCK_SIZE);
    close_text_input(input);
}

TEST(ValidByteMap, OneBitPerImageByteLowestOffsetInTheTopBit)
{
    // Offsets far from each other and from any other test's.
    struct Case {
        std::uint32_t offset;
        std::uint32_t map_byte;
        unsigned mask;
    };
    // Map byte is offset / 8 and the bit is 0x80 >> (offset % 8): 0x12345 gives byte 0x2468, bit
    // 0x80 >> 5 = 0x04; 0xFFFFF gives the last byte 0x1FFFF, bit 0x01.
    const Case cases[] = {{0x00000, 0x0000, 0x80}, {0x00007, 0x0000, 0x01}, {0x12345, 0x2468, 0x04},
                          {0xFFFFF, 0x1FFFF, 0x01}};
    for (const Case& c : cases) {
        // The bit must be clear before set_valid_bit, which holds only while no other test sets
        // these offsets in the shared map.
        EXPECT_EQ(test_valid_bit(c.offset), 0) << c.offset;
        set_valid_bit(c.offset);
        EXPECT_EQ(test_valid_bit(c.offset), 1) << c.offset;
        EXPECT_EQ(valid_byte_map.bits[c.map_byte] & c.mask, c.mask) << c.offset;
    }
    // Setting bits never touches a neighbour.
    EXPECT_EQ(valid_byte_map.bits[0x0000], 0x81);
    // Only 0x04 from offset 0x12345; offsets 0x12344 and 0x12346 share this byte but stay clear.
    EXPECT_EQ(valid_byte_map.bits[0x2468], 0x04);
    EXPECT_EQ(test_valid_bit(0x12344), 0);
    EXPECT_EQ(test_valid_bit(0x12346), 0);
    EXPECT_EQ(test_valid_bit(0xFFFFE), 0);
}

TEST(ValidByteMap, SetsARunOfBitsAsBitByBit)
{
    // Runs that start and end inside a map byte, on its edges, within one
    // byte, and up to the end of the image; the map is compared whole with
    // one made bit by bit.
    struct Run {
        std::uint32_t offset;
        std::uint32_t count;
    };
    // 0xFFFC3 + 61 is 0x100000, so that run ends at the image end; the run of count 0 must change
    // nothing.
    const Run runs[] = {{0x40003, 2}, {0x40013, 5}, {0x40027, 1}, {0x40030, 8},
                        {0x40045, 40}, {0x40080, 67}, {0xFFFC3, 61}, {0x40100, 0}};
    // The copy starts from the map as it is now, so bits left by other tests match on both sides;
    // static keeps the map, indexed up to byte 0x1FFFF, off the stack.
    static ValidByteMap expected;
    expected = valid_byte_map;
    for (const Run& run : runs) {
        set_valid_bits(run.offset, run.count);
        // Builds the expected map bit by bit, top bit for the lowest offset, the layout the test
        // above checks.
        for (std::uint32_t n = run.offset; n < run.offset + run.count; ++n) {
            expected.bits[n / 8] = static_cast<unsigned char>(expected.bits[n / 8] | 0x80u >> (n % 8));
        }
        // The whole map is compared after each run, so a run that spills into a neighbouring byte
        // fails at that run.
        EXPECT_EQ(std::memcmp(expected.bits, valid_byte_map.bits, sizeof expected.bits), 0)
            << run.offset << " " << run.count;
    }
}

}  // namespace
