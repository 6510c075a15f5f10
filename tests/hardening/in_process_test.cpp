// The programs' cores run one after another in one process, as the fuzzing
// targets run them, must each behave as a fresh process: the same exit
// status, the same console text and the same bytes in every output file as
// the built program run on its own. Checked on every kept fuzzing input, in
// two different orders, and on pairs of runs where the first leaves behind
// what the second would trip over if the reset missed it.
#include "kept_inputs.h"
#include "process/in_process.h"
#include "object_builder.h"
#include "run_flashpack.h"
#include "run_loadconv.h"
#include "run_program.h"
#include "srec_text.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string SEEDS = FUZZ_DIR "/seeds";

// One command line of one program, its output files named relative to the
// folder it runs in.
struct Command {
    bool loadconv;
    std::vector<std::string> arguments;
    std::string label;
};

struct Outcome {
    int status = -1;
    std::string console;
    std::map<std::string, std::string> files;  // every file the run left, by name
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << "status " << outcome.status << ", " << outcome.console.size() << " console bytes, files:";
    for (const auto& [name, bytes] : outcome.files) *out << " " << name << " (" << bytes.size() << " bytes)";
}

// The files in the folder, read and then removed, so that the next run finds
// it empty.
std::map<std::string, std::string> take_files(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(item.path(), std::ios::binary);
        files[item.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
    }
    for (const auto& [name, bytes] : files) std::filesystem::remove(folder / name);
    return files;
}

std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The built program as a process, in the given (empty) folder.
Outcome run_as_process(const Command& command, const std::filesystem::path& folder)
{
    const RunResult run = run_program(command.loadconv ? LOADCONV : FLASHPACK, command.arguments, folder.string());
    EXPECT_EQ(without_warnings(run.errors), "") << command.label;
    return {run.status, run.output, take_files(folder)};
}

// The program's core called in this process, in the given (empty) folder,
// with standard output caught in the file console_path.
Outcome run_here(const Command& command, const std::filesystem::path& folder, const std::string& console_path)
{
    std::vector<std::string> arguments = command.arguments;
    arguments.insert(arguments.begin(), command.loadconv ? "loadconv" : "flashpack");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::fflush(stdout);
    const int saved_stdout = ::dup(1);
    const int console = ::open(console_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(console, 1);
    ::close(console);
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(folder);

    const int argc = static_cast<int>(arguments.size());
    const int status = command.loadconv ? run_in_process(run_loadconv, reset_loadconv, argc, argv.data())
                                        : run_in_process(run_flashpack, reset_flashpack, argc, argv.data());

    std::filesystem::current_path(home);
    std::fflush(stdout);
    ::dup2(saved_stdout, 1);
    ::close(saved_stdout);
    return {status, read_all(console_path), take_files(folder)};
}

std::size_t open_descriptors()
{
    const std::filesystem::directory_iterator listing("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(listing), end(listing)));
}

// Runs the commands in-process in the given order and compares each with its
// fresh process. Every stream a run opened is closed after it, whether the
// run closed it or failed with it open.
void expect_fresh_in_order(const std::vector<Command>& commands, const std::vector<Outcome>& fresh,
                           const std::vector<std::size_t>& order, const TempDir& scratch)
{
    std::filesystem::create_directories(scratch.path("work"));
    const std::size_t descriptors = open_descriptors();
    for (std::size_t index : order) {
        const Outcome here = run_here(commands[index], scratch.path("work"), scratch.path("console"));
        EXPECT_EQ(here, fresh[index]) << commands[index].label;
        EXPECT_EQ(open_descriptors(), descriptors) << commands[index].label;
    }
}

// The output address: the file's text up to its first NUL byte, as the
// fuzzing target passes it.
std::string address_text(const std::string& file)
{
    std::string text;
    for (char c : read_all(file)) {
        if (c == '\0') break;
        text += c;
    }
    return text;
}

// The kept inputs' command lines, as their fuzzing targets run them but with
// flashpack's output files real, so that their bytes are compared too.
std::vector<Command> corpus_commands()
{
    std::vector<Command> commands;
    for (const std::string kind : {"object", "user", "startup", "address"}) {
        for (const std::string& file : kept_inputs(kind)) {
            const std::string label = kept_input_label(file);
            if (kind == "object") commands.push_back({true, {file, "out.s", "nul"}, label});
            if (kind == "user") {
                commands.push_back({false, {SEEDS + "/startup.bin", file, "0", "even.mot", "odd.mot"}, label});
                commands.push_back({false, {SEEDS + "/startup.bin", file, "0", "rom.mot", "/3"}, label + " /3"});
            }
            if (kind == "startup") commands.push_back({false, {file, SEEDS + "/user/sample.s", "0", "rom.mot"}, label});
            if (kind == "address") {
                commands.push_back(
                    {false, {SEEDS + "/startup.bin", SEEDS + "/user/sample.s", address_text(file), "rom.mot"}, label});
            }
        }
    }
    return commands;
}

TEST(InProcess, EveryKeptInputRunsAsInAFreshProcessInAnyOrder)
{
    const std::vector<Command> commands = corpus_commands();
    ASSERT_GT(commands.size(), 0u);
    TempDir scratch;
    std::filesystem::create_directories(scratch.path("work"));
    std::vector<Outcome> fresh;
    for (const Command& command : commands) fresh.push_back(run_as_process(command, scratch.path("work")));

    std::vector<std::size_t> order(commands.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    expect_fresh_in_order(commands, fresh, order, scratch);

    // A fixed shuffle, so that loadconv and flashpack runs, layouts and
    // failures follow one another in another order than the sorted one.
    std::mt19937 random(20261212);
    for (std::size_t i = order.size() - 1; i > 0; --i) std::swap(order[i], order[random() % (i + 1)]);
    expect_fresh_in_order(commands, fresh, order, scratch);
}

// A run that leaves something behind, and a second run that would show it.
struct Sequel {
    const char* name;  // of the test
    std::map<std::string, std::string> inputs;  // written into the folder of the inputs
    Command first;
    Command second;
};

void PrintTo(const Sequel& sequel, std::ostream* out) { *out << sequel.name; }

ElfSection text_section(const std::string& name, std::uint32_t name_offset = 0)
{
    ElfSection section{.name = name, .addr = 0x8C010000, .contents = std::string(40, 'x')};
    if (name_offset != 0) section.name_offset = name_offset;
    return section;
}

const std::string PROGRAM =
    srec(0, 0, "p") + s3_records(0x80301000, std::string(100, 'a')) + srec(7, 0x80301000);
const std::string SHORT_PROGRAM = srec(0, 0, "q") + s3_records(0x80301000, "b") + srec(7, 0x80301000);
const std::string SH3_PROGRAM = srec(0, 0, "r") + s3_records(0x0C301800, "c") + srec(7, 0x0C301800);
// Its second record fails its checksum, with the program's stream still open.
const std::string BROKEN_PROGRAM =
    srec(0, 0, "s") + s3_records(0x80301000, "d") + srec(3, 0x80301001, "e", AUTO, 0) + srec(7, 0x80301000);

// The inputs live in a folder of their own; {in} in an argument names it.
Command flashpack(std::vector<std::string> arguments, const char* label)
{
    return {false, std::move(arguments), label};
}

const Sequel SEQUELS[] = {
    // The names of the first file fill the name area; the second's only name
    // lies beyond its short table, where a fresh process finds zeros.
    {"NamePastTheTableAfterLongNames",
     {{"long.out", build_elf({.sections = {text_section(std::string(3000, 'n'))}})},
      {"short.out", build_elf({.sections = {text_section("t", 2000)}})}},
     {true, {"{in}/long.out", "out.s", "nul"}, "long names"},
     {true, {"{in}/short.out", "out.s", "nul"}, "name past the table"}},
    // The first fails inside its S-record file, left open with its buffered
    // lines: they must be stored as the end of a process stores them, and
    // the stream and its buffer given back before the second run.
    {"AfterAFailureWithTheSRecordFileOpen",
     {{"cut.out", build_elf({.sections = {{.name = "t", .addr = 0x8C010000, .contents = std::string(40, 'x'),
                                           .size = 4000}}})},
      {"good.out", build_elf({.sections = {text_section("t")}})}},
     {true, {"{in}/cut.out", "out.s", "nul"}, "cut section"},
     {true, {"{in}/good.out", "out.s", "nul"}, "good"}},
    {"SingleRomAfterTheSh3Layout",
     {{"startup.bin", "boot"}, {"sh3.s", SH3_PROGRAM}},
     flashpack({"{in}/startup.bin", "{in}/sh3.s", "0", "rom.mot", "/3"}, "/3"),
     flashpack({"{in}/startup.bin", "{in}/sh3.s", "0", "rom.mot"}, "single")},
    {"ShortSingleAfterALongPair",
     {{"startup.bin", "boot"}, {"long.s", PROGRAM}, {"short.s", SHORT_PROGRAM}},
     flashpack({"{in}/startup.bin", "{in}/long.s", "100", "even.mot", "odd.mot"}, "pair"),
     flashpack({"{in}/startup.bin", "{in}/short.s", "0", "rom.mot"}, "single")},
    {"AfterAFailureWithTheUserProgramOpen",
     {{"startup.bin", "boot"}, {"broken.s", BROKEN_PROGRAM}, {"short.s", SHORT_PROGRAM}},
     flashpack({"{in}/startup.bin", "{in}/broken.s", "0", "rom.mot"}, "broken"),
     flashpack({"{in}/startup.bin", "{in}/short.s", "0", "rom.mot"}, "short")},
};

class AfterAnotherRun : public testing::TestWithParam<Sequel> {};

Command placed(Command command, const std::string& inputs)
{
    for (std::string& argument : command.arguments) {
        if (argument.rfind("{in}", 0) == 0) argument = inputs + argument.substr(4);
    }
    return command;
}

TEST_P(AfterAnotherRun, BothRunAsInAFreshProcess)
{
    const Sequel& sequel = GetParam();
    TempDir scratch;
    std::filesystem::create_directories(scratch.path("inputs"));
    std::filesystem::create_directories(scratch.path("work"));
    for (const auto& [name, bytes] : sequel.inputs) scratch.write("inputs/" + name, bytes);
    const std::vector<Command> commands = {placed(sequel.first, scratch.path("inputs")),
                                           placed(sequel.second, scratch.path("inputs"))};
    const std::vector<Outcome> fresh = {run_as_process(commands[0], scratch.path("work")),
                                        run_as_process(commands[1], scratch.path("work"))};
    // The pair must show something: a first run that fails or differs.
    ASSERT_NE(fresh[0], fresh[1]);
    expect_fresh_in_order(commands, fresh, {0, 1}, scratch);
}

INSTANTIATE_TEST_SUITE_P(Sequels, AfterAnotherRun, testing::ValuesIn(SEQUELS),
                         [](const testing::TestParamInfo<Sequel>& row) { return std::string(row.param.name); });

}  // namespace
