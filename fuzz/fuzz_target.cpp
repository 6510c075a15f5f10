// One in-process fuzzing target (libFuzzer): each input the fuzzer makes is
// one file or argument of one command line, run through the program's core
// in this process, as many times a second as the core allows. The target's
// kind is set when it is built (FUZZ_TARGET):
//   object   loadconv <input> out.s nul
//   user     flashpack startup.bin <input> 0 nul nul
//   user3    flashpack startup.bin <input> 0 nul /3
//   startup  flashpack <input> sample.s 0 nul
//   address  flashpack startup.bin sample.s <input's text> nul
// The S-record file of the object kind is written for real, in a scratch
// folder, so that the formatting of the records runs; every other output
// goes to the null device. Standard output goes to the null device too:
// run the built program on a finding to see its messages.
#include "process/in_process.h"
#include "run_flashpack.h"
#include "run_loadconv.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

enum class Target { object, user, user3, startup, address };
constexpr Target TARGET = Target::FUZZ_TARGET;

const std::string SEEDS = FUZZ_SEEDS_DIR;

// The input files and the S-record file; the working folder during a run,
// so that the S-record file is out.s and its S0 record the same every time.
std::string scratch;
std::string home;

void remove_scratch() { std::filesystem::remove_all(scratch); }

// Runs one command line of the target's program and checks that the run
// ended with one of the program's own statuses.
void run(std::vector<std::string> arguments)
{
    const bool loadconv = TARGET == Target::object;
    arguments.insert(arguments.begin(), loadconv ? "loadconv" : "flashpack");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(arguments.size());

    if (chdir(scratch.c_str()) != 0) std::abort();
    const int status = loadconv ? run_in_process(run_loadconv, reset_loadconv, argc, argv.data())
                                : run_in_process(run_flashpack, reset_flashpack, argc, argv.data());
    if (chdir(home.c_str()) != 0) std::abort();
    if (status < 0 || status > (loadconv ? 4 : 3)) std::abort();
}

// The input as the file the program reads.
std::string write_input(const char* name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = scratch + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
    return path;
}

}  // namespace

// AddressSanitizer's settings for the target, under any that ASAN_OPTIONS
// gives. loadconv allocates its section table for the count its header
// states, up to 65,535 entries (1.5 MB), before it reads one of them, and a
// mutated count makes that table on most runs of the object target.
// AddressSanitizer maps a block that large afresh each time and marks its
// shadow bytes, and by default it hands a shadow range of 64 KB or more back
// to the system with each clearing, so that the next run faults every page
// in again: that alone doubled the cost of such a run. Shadow ranges cleared
// by writing them stay mapped; nothing else changes in what is checked.
extern "C" const char* __asan_default_options()
{
    return "clear_shadow_mmap_threshold=1073741824";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    home = std::filesystem::current_path();
    // In memory where the host has a file system there: on a disk, a file
    // emptied and written again thousands of times a second makes each run
    // wait for the disk, which writes such a file out at its close.
    std::error_code error;
    const std::filesystem::path parent =
        std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string folder = (parent / "romkit-fuzz-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    scratch = folder;
    std::atexit(remove_scratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    switch (TARGET) {
    case Target::object:
        run({write_input("input.out", data, size), "out.s", "nul"});
        break;
    case Target::user:
        run({SEEDS + "/startup.bin", write_input("user.s", data, size), "0", "nul", "nul"});
        break;
    case Target::user3:
        run({SEEDS + "/startup.bin", write_input("user.s", data, size), "0", "nul", "/3"});
        break;
    case Target::startup:
        run({write_input("startup.bin", data, size), SEEDS + "/user/sample.s", "0", "nul"});
        break;
    case Target::address: {
        // An argument ends at its first NUL byte, whatever the input holds
        // after it.
        std::string address;
        for (std::size_t i = 0; i < size && data[i] != 0; ++i) address += static_cast<char>(data[i]);
        run({SEEDS + "/startup.bin", SEEDS + "/user/sample.s", address, "nul"});
        break;
    }
    }
    return 0;
}
