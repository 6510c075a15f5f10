// Real object files and real S-record programs cut at every length. A cut
// file must end the run with the message of the read that found it short,
// the right status and only the output that was complete before it; a cut
// at or past the last byte the program reads must change nothing.
#include "cp932.h"
#include "differences.h"
#include "flashpack_expected.h"
#include "loadconv_expected.h"
#include "read_file.h"
#include "row_names.h"
#include "run_program.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

std::uint32_t be16(const std::string& b, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b.at(at)) << 8 | static_cast<unsigned char>(b.at(at + 1)));
}

std::uint32_t be32(const std::string& b, std::size_t at) { return be16(b, at) << 16 | be16(b, at + 2); }

// The first lines of a text, each with its line end.
std::string first_lines(const std::string& text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t i = 0; i < count; ++i) end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

bool starts_with(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// What a run cut short must print: what the whole run printed up to the read
// that found the input short, then that read's message. How much came before
// the message is taken from the run's own output, so that a comparison with
// it shows a difference in either part.
std::string printed_when_cut(const std::string& full_output, const std::string& output, const std::string& message)
{
    const std::size_t before = output.size() > message.size() ? output.size() - message.size() : 0;
    return full_output.substr(0, before) + message;
}

// ---- loadconv -------------------------------------------------------------

// One read the converter makes of the object file, in the order it makes
// them: where it starts and the file offset it needs to reach, the message
// when the file ends before that, and, for the reads of section contents, how
// many lines of the S-record file are complete by then (none: the file is not
// yet created).
struct Read {
    std::uint64_t begin;
    std::uint64_t end;
    std::string message;
    std::size_t srecord_lines = 0;
    bool contents = false;
};

// The S-record pass reads each section holding program data 32 bytes at a
// time, each read followed by its record.
void add_section_reads(std::vector<Read>& reads, std::size_t& lines, std::uint32_t offset, std::uint32_t size)
{
    for (std::uint32_t done = 0; done < size; done += 32) {
        const std::uint32_t chunk = size - done < 32 ? size - done : 32;
        reads.push_back({std::uint64_t{offset} + done, std::uint64_t{offset} + done + chunk, SECTION_READ_ERROR, lines,
                         true});
        ++lines;
    }
}

std::vector<Read> elf_reads(const std::string& file)
{
    std::vector<Read> reads = {{0, 16, HEADER_READ_ERROR}, {16, 52, ELF_HEADER_READ_ERROR}};
    const std::uint32_t table = be32(file, 32);
    const std::uint32_t count = be16(file, 48);
    reads.push_back({table, std::uint64_t{table} + 40 * count, ELF_SECTION_HEADERS_READ_ERROR});
    const std::size_t names = table + 40 * be16(file, 50);
    if (be32(file, names + 20) > 0) {
        reads.push_back({be32(file, names + 16), std::uint64_t{be32(file, names + 16)} + be32(file, names + 20),
                         ELF_NAME_TABLE_READ_ERROR});
    }
    std::size_t lines = 1;  // the S0 record
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t header = table + 40 * i;
        if (be32(file, header + 4) == 1 && (be32(file, header + 8) & 2) != 0) {
            add_section_reads(reads, lines, be32(file, header + 16), be32(file, header + 20));
        }
    }
    return reads;
}

std::vector<Read> coff_reads(const std::string& file)
{
    const std::uint32_t count = be16(file, 2);
    const std::uint32_t optional = be16(file, 16);
    std::vector<Read> reads = {{0, 16, HEADER_READ_ERROR}, {16, 20, AOUT_HEADER_READ_ERROR}};
    reads.push_back({20, 20 + optional, AOUT_OPTIONAL_HEADER_READ_ERROR});
    for (std::uint32_t i = 0; i < count; ++i) {
        reads.push_back({20 + optional + 40 * i, 20 + optional + 40 * (i + 1), COFF_SECTION_HEADER_READ_ERROR});
    }
    std::size_t lines = 1;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t header = 20 + optional + 40 * i;
        // A section with contents in the file has a nonzero contents offset.
        if (be32(file, header + 20) != 0) add_section_reads(reads, lines, be32(file, header + 20), be32(file, header + 16));
    }
    return reads;
}

struct ObjectFixture {
    std::string what;
    std::string path;
};

void PrintTo(const ObjectFixture& f, std::ostream* out) { *out << f.what; }

class LoadconvCut : public testing::TestWithParam<ObjectFixture> {};

TEST_P(LoadconvCut, EndsAtTheReadThatFindsTheFileShort)
{
    std::string whole;
    ASSERT_TRUE(read_file(GetParam().path, whole));
    ASSERT_GT(whole.size(), 52u);
    const bool elf = starts_with(whole, "\x7F" "ELF");
    const std::vector<Read> reads = elf ? elf_reads(whole) : coff_reads(whole);
    TempDir folder;
    const std::vector<std::string> arguments = {"in.out", "out.s", "out.bin"};

    folder.write("in.out", whole);
    const RunResult full = run_program(LOADCONV, arguments, folder.root().string());
    ASSERT_EQ(full.status, 0) << full.output;
    const std::string full_srecords = folder.read("out.s");
    const std::string full_image = folder.read("out.bin");

    // Every length inside the headers; of a long table taken in one read,
    // its first and last 40 bytes and both sides of each entry's end. In
    // section contents, where cuts differ only in how many records are
    // written, the end of each read; elsewhere every 32nd.
    std::set<std::size_t> lengths = {whole.size()};
    for (const Read& read : reads) {
        if (!read.contents) {
            for (std::uint64_t length = read.begin; length <= read.end; ++length) {
                if (read.end - read.begin <= 80 || length <= read.begin + 40 || length + 40 >= read.end ||
                    (length - read.begin) % 40 <= 1 || (length - read.begin) % 40 == 39) {
                    lengths.insert(length);
                }
            }
        }
        if (!read.contents) lengths.insert(read.end - 1);
        lengths.insert(read.end);
    }
    for (std::size_t length = 0; length < whole.size(); length += 32) lengths.insert(length);

    for (std::size_t length : lengths) {
        if (length > whole.size()) continue;
        std::filesystem::remove(folder.path("out.s"));
        std::filesystem::remove(folder.path("out.bin"));
        folder.write("in.out", whole.substr(0, length));
        const RunResult run = run_program(LOADCONV, arguments, folder.root().string());
        SCOPED_TRACE("cut at " + std::to_string(length) + " of " + std::to_string(whole.size()));
        EXPECT_EQ(without_warnings(run.errors), "");

        const Read* short_read = nullptr;
        for (const Read& read : reads) {
            if (read.end > length) {
                short_read = &read;
                break;
            }
        }
        if (short_read == nullptr) {
            EXPECT_EQ(run.status, 0);
            EXPECT_PRED_FORMAT2(same_console_bytes, full.output, run.output);
            EXPECT_PRED_FORMAT2(same_file_bytes, full_srecords, folder.read("out.s"));
            EXPECT_PRED_FORMAT2(same_file_bytes, full_image, folder.read("out.bin"));
            continue;
        }
        EXPECT_EQ(run.status, 2);
        EXPECT_PRED_FORMAT2(same_console_bytes, printed_when_cut(full.output, run.output, cp932(short_read->message)),
                            run.output);
        if (short_read->srecord_lines == 0) {
            EXPECT_FALSE(folder.exists("out.s"));
        } else {
            EXPECT_PRED_FORMAT2(same_file_bytes, first_lines(full_srecords, short_read->srecord_lines),
                                folder.read("out.s"));
        }
        EXPECT_FALSE(folder.exists("out.bin"));
    }
}

const std::vector<ObjectFixture> OBJECT_FIXTURES = {
    {"ECOFF sample", EXAMPLES_DIR "/sample.out"},
    {"COFF SH-3 sample", EXAMPLES_DIR "/sample_sh3.out"},
    {"ELF from a real linker", FIXTURES_DIR "/counter_sh.elf"},
};

INSTANTIATE_TEST_SUITE_P(RealObjects, LoadconvCut, testing::ValuesIn(OBJECT_FIXTURES), RowName());

// ---- flashpack ------------------------------------------------------------

struct ProgramFixture {
    std::string what;
    std::string object_path;  // made into the user program by loadconv
    bool sh3;                 // also run with the SH-3 single-ROM layout
};

void PrintTo(const ProgramFixture& f, std::ostream* out) { *out << f.what; }

class FlashpackCut : public testing::TestWithParam<ProgramFixture> {};

// Runs flashpack on the user program cut at each length. Before the whole S7
// record is read no ROM file may be created; from there on all is as for the
// whole program.
void sweep(const TempDir& folder, const std::string& program, const std::vector<std::string>& tail,
           const std::vector<std::size_t>& lengths)
{
    std::vector<std::string> arguments = {"st.bin", "u.s", "0"};
    arguments.insert(arguments.end(), tail.begin(), tail.end());
    std::vector<std::string> outputs;
    for (const std::string& name : tail) {
        if (name[0] != '/') outputs.push_back(name);
    }
    auto remove_outputs = [&] {
        for (const std::string& name : outputs) std::filesystem::remove(folder.path(name));
    };

    remove_outputs();
    folder.write("u.s", program);
    const RunResult full = run_program(FLASHPACK, arguments, folder.root().string());
    ASSERT_EQ(full.status, 0) << full.output;
    std::vector<std::string> full_files;
    for (const std::string& name : outputs) full_files.push_back(folder.read(name));

    // The reader stops right after the checksum of the S7 record.
    const std::size_t s7 = program.rfind("S7");
    ASSERT_NE(s7, std::string::npos);
    const std::size_t s7_end = program.find_first_of("\r\n", s7);
    ASSERT_NE(s7_end, std::string::npos);

    for (std::size_t length : lengths) {
        remove_outputs();
        folder.write("u.s", program.substr(0, length));
        const RunResult run = run_program(FLASHPACK, arguments, folder.root().string());
        SCOPED_TRACE("cut at " + std::to_string(length) + " of " + std::to_string(program.size()));
        EXPECT_EQ(without_warnings(run.errors), "");
        if (length >= s7_end) {
            EXPECT_EQ(run.status, 0);
            EXPECT_PRED_FORMAT2(same_console_bytes, full.output, run.output);
            for (std::size_t i = 0; i < outputs.size(); ++i) {
                EXPECT_PRED_FORMAT2(same_file_bytes, full_files[i], folder.read(outputs[i])) << outputs[i];
            }
            continue;
        }
        EXPECT_EQ(run.status, 3);
        EXPECT_PRED_FORMAT2(same_console_bytes, printed_when_cut(full.output, run.output, cp932(EARLY_END)),
                            run.output);
        for (const std::string& name : outputs) EXPECT_FALSE(folder.exists(name)) << name;
    }
}

TEST_P(FlashpackCut, CreatesNoRomFileBeforeTheWholeProgramIsRead)
{
    const ProgramFixture& f = GetParam();
    std::string object_file;
    std::string startup;
    ASSERT_TRUE(read_file(f.object_path, object_file));
    ASSERT_TRUE(read_file(EXAMPLES_DIR "/startup.bin", startup));
    TempDir folder;
    folder.write("in.out", object_file);
    folder.write("st.bin", startup);
    const RunResult made = run_program(LOADCONV, {"in.out", "u.s"}, folder.root().string());
    ASSERT_EQ(made.status, 0) << made.output;
    const std::string program = folder.read("u.s");

    // Every length in the first record, the head of the second (type, count
    // and address) and the last record, and on both sides of each line end;
    // elsewhere every 32nd.
    std::set<std::size_t> lengths = {program.size()};
    const std::size_t second_head = program.find('\n') + 1 + 12;
    for (std::size_t length = 0; length <= second_head; ++length) lengths.insert(length);
    for (std::size_t length = program.rfind('\n', program.size() - 2); length <= program.size(); ++length) {
        lengths.insert(length);
    }
    for (std::size_t at = program.find('\n'); at != std::string::npos; at = program.find('\n', at + 1)) {
        for (std::size_t length = at - 1; length <= at + 1; ++length) lengths.insert(length);
    }
    for (std::size_t length = 0; length < program.size(); length += 32) lengths.insert(length);
    sweep(folder, program, {"r0.s"}, std::vector<std::size_t>(lengths.begin(), lengths.end()));

    // The other layouts: no cut, cuts in the first record, around the end of
    // the S7 record, and the whole.
    const std::size_t s7_end = program.find_first_of("\r\n", program.rfind("S7"));
    const std::vector<std::size_t> few = {0, 1, 9, program.size() / 2, s7_end - 1, s7_end, program.size()};
    sweep(folder, program, {"r0.s", "r1.s"}, few);
    if (f.sh3) sweep(folder, program, {"r0.s", "/3"}, few);
}

INSTANTIATE_TEST_SUITE_P(RealPrograms, FlashpackCut,
                         testing::Values(ProgramFixture{"VR4300 sample", EXAMPLES_DIR "/sample.out", false},
                                         ProgramFixture{"SH-3 sample", EXAMPLES_DIR "/sample_sh3.out", true},
                                         ProgramFixture{"SH-4 program from a real linker",
                                                        FIXTURES_DIR "/counter_sh.elf", false}),
                         RowName());

}  // namespace
