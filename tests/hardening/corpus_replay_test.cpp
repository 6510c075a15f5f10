// Every input the fuzzers kept, run again the way its fuzzing target runs
// it: each run must end by itself with one of the program's exit statuses and
// nothing on standard error (where a sanitizer would report).
#include "kept_inputs.h"
#include "read_file.h"
#include "row_names.h"
#include "run_program.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

const std::string SEEDS = FUZZ_DIR "/seeds";

struct Kind {
    std::string folder;  // under the corpus folder
    int highest_status;  // statuses 0 to this one are the program's own
};

void PrintTo(const Kind& k, std::ostream* out) { *out << k.folder; }

// The command lines of one kept input, as the fuzzing targets of its kind
// run it (the user programs under both layouts that have a target).
std::vector<std::pair<std::string, std::vector<std::string>>> commands(const std::string& kind,
                                                                       const std::string& file)
{
    // The S-record file goes to the scratch folder: the null device would
    // skip the formatting of the records.
    if (kind == "object") return {{LOADCONV, {file, "out.s", "nul"}}};
    if (kind == "user") {
        return {{FLASHPACK, {SEEDS + "/startup.bin", file, "0", "nul", "nul"}},
                {FLASHPACK, {SEEDS + "/startup.bin", file, "0", "nul", "/3"}}};
    }
    if (kind == "startup") return {{FLASHPACK, {file, SEEDS + "/user/sample.s", "0", "nul"}}};
    // The output address: the file's text up to its first NUL byte.
    std::ifstream in(file, std::ios::binary);
    std::string address;
    for (int c = in.get(); c != EOF && c != 0; c = in.get()) address += static_cast<char>(c);
    return {{FLASHPACK, {SEEDS + "/startup.bin", SEEDS + "/user/sample.s", address, "nul"}}};
}

class CorpusReplay : public testing::TestWithParam<Kind> {};

TEST_P(CorpusReplay, EveryKeptInputEndsCleanly)
{
    const Kind& kind = GetParam();
    // The seeds complete each command line: without them every run would
    // end at the missing file, whatever the kept input holds.
    std::string seed;
    ASSERT_TRUE(read_file(SEEDS + "/startup.bin", seed));
    ASSERT_TRUE(read_file(SEEDS + "/user/sample.s", seed));

    const std::filesystem::path folder = std::filesystem::path(CORPUS_DIR) / kind.folder;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << "no corpus folder " << folder;
    ASSERT_TRUE(std::filesystem::is_directory(REPLAY_ONLY_DIR)) << "no folder " << REPLAY_ONLY_DIR;
    const std::vector<std::string> files = kept_inputs(kind.folder);
    ASSERT_FALSE(files.empty()) << "no kept inputs in " << folder;

    TempDir scratch;
    std::size_t runs = 0;
    for (const std::string& file : files) {
        for (const auto& [program, arguments] : commands(kind.folder, file)) {
            const RunResult run = run_program(program, arguments, scratch.root().string());
            SCOPED_TRACE(kept_input_label(file) + (arguments.back() == "/3" ? " with /3" : ""));
            EXPECT_GE(run.status, 0);
            EXPECT_LE(run.status, kind.highest_status) << "128 + n means killed by signal n";
            EXPECT_EQ(without_warnings(run.errors), "");
            ++runs;
        }
    }
    std::cout << kind.folder << ": " << files.size() << " inputs, " << runs << " runs\n";
}

INSTANTIATE_TEST_SUITE_P(Kept, CorpusReplay,
                         testing::Values(Kind{"object", 4}, Kind{"user", 3}, Kind{"startup", 3},
                                         Kind{"address", 3}),
                         RowName());

}  // namespace
