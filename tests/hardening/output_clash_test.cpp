// Two outputs of one run that name one file, or an output that names an
// input, for both programs: the first such output is refused at its open, with
// its write-open message and the program's status, and no file is written or
// changed. One file is one existing file under any of its names (hard links,
// another drive letter for its folder, a name outside ASCII), or one new name
// spelled twice; in a folder that does not tell upper from lower case, two
// new names in two cases are one file once the first is written, and the
// second is refused at its own open, the first kept. Each refusal says on
// standard error which file the output names and that nothing was
// overwritten. Devices are no files: named twice, they take both outputs. A
// few rows show names that are no clash: they convert, and write what they
// write; among them names in a folder that its user may enter and write but
// not list, run as a user who is not root.
#include "bytes.h"
#include "differences.h"
#include "flashpack_expected.h"
#include "loadconv_expected.h"
#include "object_builder.h"
#include "read_file.h"
#include "refused_output.h"
#include "row_names.h"
#include "run_program.h"
#include "srec_text.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum class Program { loadconv, flashpack };

// Rows whose names mean one file only to Windows (letters in either case,
// device names, drive letters) run only against the Windows programs; rows
// whose names Windows reads otherwise ("missing\.." folded away before the
// open) only against the programs built here; rows in a folder that does not
// tell upper from lower case run on a FAT image that FUSE mounts, against the
// programs built here.
enum class Hosts { all, windows, posix, fat_image };

struct ClashCase {
    std::string what;
    Program program;
    std::vector<std::string> arguments;
    std::string output;  // expected standard output, as UTF-8
    int status;
    std::string errors;  // expected standard error, code page 932 bytes
    std::map<std::string, std::string> existing = {};    // files made before the run, besides the inputs
    std::map<std::string, std::string> hard_links = {};  // name: the existing file it is another name of
    std::map<std::string, std::string> symlinks = {};    // name: what the link points to
    std::vector<std::string> folders = {};
    HostOnly host_only = HostOnly::no;
    Hosts hosts = Hosts::all;
    std::map<std::string, std::string> written = {};  // files the run makes, with their bytes
    // A drive letter ("y:") that Wine is given for the row's folder, so that the
    // folder has two names: Y:\ and its own under Z:\, which the arguments and
    // the output name as {Z}.
    std::string drive = {};
    std::string input_name = "in.out";  // where loadconv's input is written
    // Modes that folders take for the run: a drop folder that may be entered
    // and written but not listed (0333, 0733). Such a row runs the program as
    // a user who is not root, whom the modes bind.
    std::map<std::string, unsigned> modes = {};
};

void PrintTo(const ClashCase& c, std::ostream* out) { *out << c.what; }

// ---- loadconv: in.out holds one loadable section ---------------------------

constexpr std::uint32_t TEXT_AT = 0x8C010000;

const std::string LOADCONV_TO_OPEN = ELF_FORMAT + entry_line(TEXT_AT) + ELF_ANALYSIS + HEADING +
                                     listing_line(0, false, 0, 0, 0, "") +
                                     listing_line(1, true, 52, TEXT_AT, 4, ".text") +
                                     listing_line(2, false, 56, 0, 17, ".shstrtab") + SREC_PASS;

std::string loadconv_refuses(const std::string& name) { return LOADCONV_TO_OPEN + cannot_open_output(name); }

const std::string LOADCONV_SECTION = range_line(".text", TEXT_AT, 4);

// The S-record file that loadconv writes of in.out, with its S0 text.
std::string loadconv_srecords(const std::string& header)
{
    return srecord_file(header, {{TEXT_AT, counting_bytes(4)}}, TEXT_AT);
}

// A chain of links, l0 to l1 and on, the last of them to the target.
std::map<std::string, std::string> chain_of_links(int links, const std::string& target)
{
    std::map<std::string, std::string> chain;
    for (int i = 0; i < links; ++i) chain["l" + std::to_string(i)] = i + 1 < links ? "l" + std::to_string(i + 1) : target;
    return chain;
}

// The host follows this many links in a row when it opens a name, and gives up
// on one more.
constexpr int LINKS_FOLLOWED = 40;

std::vector<ClashCase> loadconv_cases()
{
    const Program p = Program::loadconv;
    return {
        {"the same new name twice", p, {"in.out", "o.s", "o.s"}, loadconv_refuses("o.s"), 2,
         names_other_output("o.s", "o.s")},
        {"two spellings of one new name", p, {"in.out", "o.s", "sub/../o.s"}, loadconv_refuses("o.s"), 2,
         names_other_output("o.s", "sub/../o.s"), {}, {}, {},
         {"sub"}},
        {"an existing file named twice", p, {"in.out", "o.s", "o.s"}, loadconv_refuses("o.s"), 2,
         names_other_output("o.s", "o.s"), {{"o.s", "old"}}},
        {"hard links to one file", p, {"in.out", "o.s", "o.bin"}, loadconv_refuses("o.s"), 2,
         names_other_output("o.s", "o.bin"), {{"o.s", "old"}},
         {{"o.bin", "o.s"}}},
        {"a link to a new file, and that file", p, {"in.out", "o.s", "o.bin"}, loadconv_refuses("o.s"), 2,
         names_other_output("o.s", "o.bin"), {}, {},
         {{"o.s", "o.bin"}}, {}, HostOnly::symbolic_links},
        {"one new name in two cases", p, {"in.out", "o.s", "O.S"}, loadconv_refuses("o.s"), 2,
         names_other_output("o.s", "O.S"), {}, {}, {}, {},
         HostOnly::no, Hosts::windows},
        {"a device name twice", p, {"in.out", "nul.s", "nul.s"},
         LOADCONV_TO_OPEN + range_line(".text", TEXT_AT, 4) + "## ﾊﾞｲﾅﾘ･ﾌｧｲﾙの出力\n" + range_line(".text", TEXT_AT, 4),
         0, "", {}, {}, {}, {}, HostOnly::no, Hosts::windows},
        {.what = "the input through another drive letter",
         .program = p,
         .arguments = {"Y:\\in.out", "{Z}\\in.out"},
         .output = loadconv_refuses("{Z}\\in.out"),
         .status = 2,
         .errors = names_input("{Z}\\in.out", "Y:\\in.out"),
         .hosts = Hosts::windows,
         .drive = "y:"},
        {.what = "the input by a hard link with a name outside ASCII",
         .program = p,
         .arguments = {"a€.out", "in.out"},
         .output = loadconv_refuses("in.out"),
         .status = 2,
         .errors = names_input("in.out", "a€.out"),
         .hard_links = {{"a€.out", "in.out"}}},
        // No ANSI code page has Devanagari: the narrow arguments hold '?' for
        // each of its characters, and the S0 text is those bytes.
        {.what = "names outside every ANSI code page",
         .program = p,
         .arguments = {"नाम.out", "नाम.s"},
         .output = LOADCONV_TO_OPEN + LOADCONV_SECTION,
         .status = 0,
         .hard_links = {{"नाम.out", "in.out"}},
         .hosts = Hosts::windows,
         .written = {{"नाम.s", loadconv_srecords("???.s")}}},
        {.what = "a whole new name and the same with a trailing dot",
         .program = p,
         .arguments = {"in.out", "{Z}\\o.s", "{Z}\\o.s."},
         .output = loadconv_refuses("{Z}\\o.s"),
         .status = 2,
         .errors = names_other_output("{Z}\\o.s", "{Z}\\o.s."),
         .hosts = Hosts::windows},
        {.what = "the null device with a colon twice",
         .program = p,
         .arguments = {"in.out", "NUL:", "NUL:"},
         .output = LOADCONV_TO_OPEN + LOADCONV_SECTION + BINARY_PASS + LOADCONV_SECTION,
         .status = 0,
         .hosts = Hosts::windows},
        // The folder "missing" does not exist, so the second name opens
        // nothing: the first output is no clash and is written.
        {.what = "a new name and a name through a missing folder",
         .program = p,
         .arguments = {"in.out", "out.s", "missing/../out.s"},
         .output = LOADCONV_TO_OPEN + LOADCONV_SECTION + BINARY_PASS + cannot_open_output("missing/../out.s"),
         .status = 2,
         .hosts = Hosts::posix,
         .written = {{"out.s", loadconv_srecords("out.s")}}},
        // A new file at the end of as many links as the host follows is where
        // the open creates it, and no clash with the other output.
        // In a folder that does not tell upper from lower case, two new
        // names are one file once the first is written; the second output
        // is refused then, and the first stays.
        {.what = "two outputs in two cases in a folder that folds case",
         .program = p,
         .arguments = {"in.out", "OUT.S", "out.s"},
         .output = LOADCONV_TO_OPEN + LOADCONV_SECTION + BINARY_PASS + cannot_open_output("out.s"),
         .status = 2,
         .errors = names_written_output("out.s", "OUT.S"),
         .hosts = Hosts::fat_image,
         .written = {{"OUT.S", loadconv_srecords("OUT.S")}}},
        {.what = "the input in another case in a folder that folds case",
         .program = p,
         .arguments = {"in.out", "IN.OUT"},
         .output = loadconv_refuses("IN.OUT"),
         .status = 2,
         .errors = names_input("IN.OUT", "in.out"),
         .hosts = Hosts::fat_image},
        // Where the case of letters tells files apart, a file whose name
        // differs from the input's only in case is a file of its own.
        {.what = "an existing file named as the input in another case",
         .program = p,
         .arguments = {"in.out", "IN.OUT"},
         .output = LOADCONV_TO_OPEN + LOADCONV_SECTION,
         .status = 0,
         .existing = {{"IN.OUT", "old"}},
         .hosts = Hosts::posix,
         .written = {{"IN.OUT", loadconv_srecords("IN.OUT")}}},
        // A folder that folds case finds an existing file whatever the case
        // of each part of its name, folders as well as the last.
        {.what = "the input through its folder in another case in a folder that folds case",
         .program = p,
         .arguments = {"p/prog.out", "P/prog.out"},
         .output = loadconv_refuses("P/prog.out"),
         .status = 2,
         .errors = names_input("P/prog.out", "p/prog.out"),
         .folders = {"p"},
         .hosts = Hosts::fat_image,
         .input_name = "p/prog.out"},
        {.what = "the input with its folder and name in another case in a folder that folds case",
         .program = p,
         .arguments = {"p/prog.out", "P/PROG.OUT"},
         .output = loadconv_refuses("P/PROG.OUT"),
         .status = 2,
         .errors = names_input("P/PROG.OUT", "p/prog.out"),
         .folders = {"p"},
         .hosts = Hosts::fat_image,
         .input_name = "p/prog.out"},
        {.what = "the input by a way through .. in other cases in a folder that folds case",
         .program = p,
         .arguments = {"p/prog.out", "./p/../P/Prog.out"},
         .output = loadconv_refuses("./p/../P/Prog.out"),
         .status = 2,
         .errors = names_input("./p/../P/Prog.out", "p/prog.out"),
         .folders = {"p"},
         .hosts = Hosts::fat_image,
         .input_name = "p/prog.out"},
        // A folder that cannot be listed tells nothing: the names are decided
        // by what they open.
        {.what = "both outputs new in a folder that cannot be listed",
         .program = p,
         .arguments = {"in.out", "w/o.s", "w/o.bin"},
         .output = LOADCONV_TO_OPEN + LOADCONV_SECTION + BINARY_PASS + LOADCONV_SECTION,
         .status = 0,
         .folders = {"w"},
         .hosts = Hosts::posix,
         .written = {{"w/o.s", loadconv_srecords("w/o.s")}, {"w/o.bin", counting_bytes(4)}},
         .modes = {{"w", 0733}}},
        {.what = "an output through a chain of as many links as the host follows",
         .program = p,
         .arguments = {"in.out", "l0", "o.bin"},
         .output = LOADCONV_TO_OPEN + LOADCONV_SECTION + BINARY_PASS + LOADCONV_SECTION,
         .status = 0,
         .symlinks = chain_of_links(LINKS_FOLLOWED, "o.s"),
         .host_only = HostOnly::symbolic_links,
         .written = {{"o.s", loadconv_srecords("l0")}, {"o.bin", counting_bytes(4)}}},
        // One link more, and the open fails as the host fails it.
        {.what = "an output through a chain of one link more than the host follows",
         .program = p,
         .arguments = {"in.out", "l0", "o.bin"},
         .output = loadconv_refuses("l0"),
         .status = 2,
         .symlinks = chain_of_links(LINKS_FOLLOWED + 1, "o.s"),
         .host_only = HostOnly::symbolic_links},
    };
}

// ---- flashpack: st.bin and a user program of its S7 record alone ------------

const std::string FLASHPACK_TO_OPEN = PRE + ALL_EMPTY + even_start(0);

// The line that closes each file of the pair: the startup region's 512 bytes.
const std::string FLASHPACK_FINAL = final_line(0, 512);

std::string flashpack_refuses(const std::string& name) { return FLASHPACK_TO_OPEN + cannot_write(name); }

std::vector<std::string> pair(const std::string& even, const std::string& odd)
{
    return {"st.bin", "u.s", "0", even, odd};
}

// A folder ten levels deep, each level a name of 200 letters, and the name
// of each level on the way down.
std::string deep_folder(int levels)
{
    std::string path;
    for (int level = 0; level < levels; ++level) {
        if (level > 0) path += '/';
        path += std::string(200, static_cast<char>('a' + level));
    }
    return path;
}

std::vector<std::string> deep_levels()
{
    std::vector<std::string> levels;
    for (int level = 1; level <= 10; ++level) levels.push_back(deep_folder(level));
    return levels;
}

// r0.s leads through three links down into the deep folder and up again to
// r1.s: each link's text is about 2 KiB, and the texts joined one after
// another pass 4096 bytes, more than the host takes as one name.
std::map<std::string, std::string> long_chain()
{
    const std::string deep = deep_folder(10);
    std::string up;
    for (int level = 0; level < 10; ++level) up += "../";
    return {{"r0.s", deep + "/l1"},
            {deep + "/l1", up + deep + "/l2"},
            {deep + "/l2", up + deep + "/l3"},
            {deep + "/l3", up + "r1.s"}};
}

// The even and the odd ROM of a pair from st.bin and u.s.
std::string even_rom(const std::string& header)
{
    return srecord_file(header, {{0, every_second(STARTUP_REGION, 0)}}, 0);
}

std::string odd_rom(const std::string& header)
{
    return srecord_file(header, {{0, every_second(STARTUP_REGION, 1)}}, 0);
}

std::vector<ClashCase> flashpack_cases()
{
    const Program p = Program::flashpack;
    return {
        {"the same new name twice", p, pair("r.s", "r.s"), flashpack_refuses("r.s"), 3,
         names_other_output("r.s", "r.s")},
        {"two spellings of one new name", p, pair("r.s", "sub/../r.s"), flashpack_refuses("r.s"), 3,
         names_other_output("r.s", "sub/../r.s"), {}, {}, {},
         {"sub"}},
        {"an existing file named twice", p, pair("r.s", "r.s"), flashpack_refuses("r.s"), 3,
         names_other_output("r.s", "r.s"), {{"r.s", "old"}}},
        {"hard links to one file", p, pair("r0.s", "r1.s"), flashpack_refuses("r0.s"), 3,
         names_other_output("r0.s", "r1.s"), {{"r0.s", "old"}},
         {{"r1.s", "r0.s"}}},
        {"a link to a new file, and that file", p, pair("r0.s", "r1.s"), flashpack_refuses("r0.s"), 3,
         names_other_output("r0.s", "r1.s"), {}, {},
         {{"r0.s", "r1.s"}}, {}, HostOnly::symbolic_links},
        {"one new name in two cases", p, pair("r.s", "R.S"), flashpack_refuses("r.s"), 3,
         names_other_output("r.s", "R.S"), {}, {}, {}, {},
         HostOnly::no, Hosts::windows},
        {"a device name twice", p, pair("nul.s", "nul.s"),
         FLASHPACK_TO_OPEN + FLASHPACK_FINAL + "## 奇数ROMの出力開始ｱﾄﾞﾚｽ : 00000000\n" + FLASHPACK_FINAL, 0, "", {}, {},
         {}, {}, HostOnly::no, Hosts::windows},
        // A relative link is read from its own folder, and separators in a
        // row are one.
        {.what = "a link in a folder to a new file beside the folder, and that file",
         .program = p,
         .arguments = pair("sub/r0.s", "r1.s"),
         .output = flashpack_refuses("sub/r0.s"),
         .status = 3,
         .errors = names_other_output("sub/r0.s", "r1.s"),
         .symlinks = {{"sub/r0.s", "../r1.s"}},
         .folders = {"sub"},
         .host_only = HostOnly::symbolic_links},
        {.what = "a new file and a chain of links to it past 4096 bytes",
         .program = p,
         .arguments = pair("r0.s", "r1.s"),
         .output = flashpack_refuses("r0.s"),
         .status = 3,
         .errors = names_other_output("r0.s", "r1.s"),
         .symlinks = long_chain(),
         .folders = deep_levels(),
         .host_only = HostOnly::symbolic_links},
        {.what = "the other output at the end of a chain of as many links as the host follows",
         .program = p,
         .arguments = pair("l0", "r.s"),
         .output = flashpack_refuses("l0"),
         .status = 3,
         .errors = names_other_output("l0", "r.s"),
         .symlinks = chain_of_links(LINKS_FOLLOWED, "r.s"),
         .host_only = HostOnly::symbolic_links},
        {.what = "a pair in two cases in a folder that folds case",
         .program = p,
         .arguments = pair("R.S", "r.s"),
         .output = FLASHPACK_TO_OPEN + FLASHPACK_FINAL + odd_start(0) + cannot_write("r.s"),
         .status = 3,
         .errors = names_written_output("r.s", "R.S"),
         .hosts = Hosts::fat_image,
         .written = {{"R.S", even_rom("R.S")}}},
        {.what = "output file 1 the startup module in another case in a folder that folds case",
         .program = p,
         .arguments = pair("r0.s", "ST.BIN"),
         .output = FLASHPACK_TO_OPEN + FLASHPACK_FINAL + odd_start(0) + cannot_write("ST.BIN"),
         .status = 3,
         .errors = names_input("ST.BIN", "st.bin"),
         .hosts = Hosts::fat_image,
         .written = {{"r0.s", even_rom("r0.s")}}},
        // Two new names in two spellings of one folder are one file once the
        // first is written.
        {.what = "a pair in two spellings of one folder that folds case",
         .program = p,
         .arguments = pair("r/even.s", "R/even.s"),
         .output = FLASHPACK_TO_OPEN + FLASHPACK_FINAL + odd_start(0) + cannot_write("R/even.s"),
         .status = 3,
         .errors = names_written_output("R/even.s", "r/even.s"),
         .folders = {"r"},
         .hosts = Hosts::fat_image,
         .written = {{"r/even.s", even_rom("r/even.s")}}},
        {.what = "a pair with its folder and name in other cases in a folder that folds case",
         .program = p,
         .arguments = pair("r/even.s", "R/EVEN.S"),
         .output = FLASHPACK_TO_OPEN + FLASHPACK_FINAL + odd_start(0) + cannot_write("R/EVEN.S"),
         .status = 3,
         .errors = names_written_output("R/EVEN.S", "r/even.s"),
         .folders = {"r"},
         .hosts = Hosts::fat_image,
         .written = {{"r/even.s", even_rom("r/even.s")}}},
        {.what = "a pair by a way through .. in other cases in a folder that folds case",
         .program = p,
         .arguments = pair("r/even.s", "./r/../R/Even.s"),
         .output = FLASHPACK_TO_OPEN + FLASHPACK_FINAL + odd_start(0) + cannot_write("./r/../R/Even.s"),
         .status = 3,
         .errors = names_written_output("./r/../R/Even.s", "r/even.s"),
         .folders = {"r"},
         .hosts = Hosts::fat_image,
         .written = {{"r/even.s", even_rom("r/even.s")}}},
        // Where the case of letters tells files apart, two existing files
        // whose names differ in case are two, whether or not their folder
        // can be listed.
        {.what = "two existing files in two cases in a folder that cannot be listed",
         .program = p,
         .arguments = pair("w/rom.s", "w/ROM.S"),
         .output = FLASHPACK_TO_OPEN + FLASHPACK_FINAL + odd_start(0) + FLASHPACK_FINAL,
         .status = 0,
         .existing = {{"w/rom.s", "old"}, {"w/ROM.S", "old"}},
         .folders = {"w"},
         .hosts = Hosts::posix,
         .written = {{"w/rom.s", even_rom("w/rom.s")}, {"w/ROM.S", odd_rom("w/ROM.S")}},
         .modes = {{"w", 0333}}},
        {.what = "both outputs new in a folder that cannot be listed",
         .program = p,
         .arguments = pair("w/e.s", "w/o.s"),
         .output = FLASHPACK_TO_OPEN + FLASHPACK_FINAL + odd_start(0) + FLASHPACK_FINAL,
         .status = 0,
         .folders = {"w"},
         .hosts = Hosts::posix,
         .written = {{"w/e.s", even_rom("w/e.s")}, {"w/o.s", odd_rom("w/o.s")}},
         .modes = {{"w", 0733}}},
        {.what = "one new name with a doubled separator",
         .program = p,
         .arguments = pair("sub//r.s", "sub/r.s"),
         .output = flashpack_refuses("sub//r.s"),
         .status = 3,
         .errors = names_other_output("sub//r.s", "sub/r.s"),
         .folders = {"sub"}},
        {.what = "two new names through two drive letters",
         .program = p,
         .arguments = pair("X:\\r.s", "{Z}\\r.s"),
         .output = flashpack_refuses("X:\\r.s"),
         .status = 3,
         .errors = names_other_output("X:\\r.s", "{Z}\\r.s"),
         .hosts = Hosts::windows,
         .drive = "x:"},
        {.what = "a new name and its whole name with a trailing dot",
         .program = p,
         .arguments = pair("r.s", "{Z}\\r.s."),
         .output = flashpack_refuses("r.s"),
         .status = 3,
         .errors = names_other_output("r.s", "{Z}\\r.s."),
         .hosts = Hosts::windows},
        {.what = "the null device with a colon twice",
         .program = p,
         .arguments = pair("NUL:", "NUL:"),
         .output = FLASHPACK_TO_OPEN + FLASHPACK_FINAL + "## 奇数ROMの出力開始ｱﾄﾞﾚｽ : 00000000\n" + FLASHPACK_FINAL,
         .status = 0,
         .hosts = Hosts::windows},
    };
}

// ---- the runs ----------------------------------------------------------------

// Every entry of the folder and of the folders in it, by its name from the
// folder: a file's bytes, a link's target, or a mark for a folder.
std::map<std::string, std::string> snapshot(const std::filesystem::path& root)
{
    std::map<std::string, std::string> entries;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = item.path().lexically_relative(root).string();
        if (item.is_symlink()) {
            entries[name] = "link to " + std::filesystem::read_symlink(item.path()).string();
        } else if (item.is_directory()) {
            entries[name] = "folder";
        } else {
            std::string bytes;
            entries[name] = read_file(item.path().string(), bytes) ? bytes : "unreadable";
        }
    }
    return entries;
}

// The row's text with {Z} replaced by the folder's own Windows name, the one
// under Wine's drive Z:, which is the host's root.
std::string with_folder(std::string text, const std::filesystem::path& folder)
{
    std::string windows_name = "Z:" + folder.string();
    for (char& c : windows_name) {
        if (c == '/') c = '\\';
    }
    for (std::size_t at = text.find("{Z}"); at != std::string::npos; at = text.find("{Z}", at)) {
        text.replace(at, 3, windows_name);
        at += windows_name.size();
    }
    return text;
}

// A drive letter in Wine's prefix for a folder, for as long as the object
// lives.
class DriveLetter {
public:
    DriveLetter(const std::string& drive, const std::filesystem::path& folder)
    {
        const char* prefix = std::getenv("WINEPREFIX");
        if (prefix == nullptr) throw std::runtime_error("no WINEPREFIX for a drive letter");
        link_ = std::filesystem::path(prefix) / "dosdevices" / drive;
        std::filesystem::remove(link_);
        std::filesystem::create_directory_symlink(folder, link_);
    }
    ~DriveLetter()
    {
        std::error_code ignored;
        std::filesystem::remove(link_, ignored);
    }
    DriveLetter(const DriveLetter&) = delete;
    DriveLetter& operator=(const DriveLetter&) = delete;

private:
    std::filesystem::path link_;
};

// A FAT file system in an image file, mounted through FUSE (fusefat) for as
// long as the object lives: a folder that does not tell upper from lower
// case, as on a USB stick. There each spelling of a name has an identity of
// its own, so the folder's listing is what tells that two names are one file.
// Where it cannot be mounted, why_not() says why.
class FatFolder {
public:
    FatFolder()
    {
        if (::geteuid() != 0) {
            why_not_ = "mounting a FAT image through FUSE needs root";
            return;
        }
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            why_not_ = "no /dev/fuse to mount a FAT image through";
            return;
        }
        const std::string image = scratch_.path("fat.img");
        root_ = scratch_.path("fat");
        std::filesystem::create_directory(root_);
        if (!quietly("mkfs.vfat -C '" + image + "' 4096")) {
            why_not_ = "mkfs.vfat (dosfstools) could not make a FAT image";
            return;
        }
        if (!quietly("fusefat -o rw+ '" + image + "' '" + root_.string() + "'")) {
            why_not_ = "fusefat could not mount a FAT image (no FUSE here?)";
            return;
        }
        mounted_ = true;
        struct stat mounted;
        struct stat scratch;
        if (::stat(root_.c_str(), &mounted) != 0 || ::stat(scratch_.root().c_str(), &scratch) != 0 ||
            mounted.st_dev == scratch.st_dev) {
            why_not_ = "fusefat ended without mounting the FAT image";
        }
    }
    ~FatFolder()
    {
        // The programs have ended, so nothing holds the mount; should it be
        // busy all the same, it is detached, and goes once it is free.
        if (mounted_ && !quietly("fusermount -u '" + root_.string() + "'")) {
            quietly("fusermount -u -z '" + root_.string() + "'");
        }
    }
    FatFolder(const FatFolder&) = delete;
    FatFolder& operator=(const FatFolder&) = delete;

    const char* why_not() const { return why_not_.empty() ? nullptr : why_not_.c_str(); }
    const std::filesystem::path& root() const { return root_; }

private:
    static bool quietly(const std::string& command)
    {
        return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    }

    TempDir scratch_;
    std::filesystem::path root_;
    std::string why_not_;
    bool mounted_ = false;
};

// A row in a folder that its user may not list runs as a user whom that
// binds: the tests' own user, unless that is root, whom no mode binds; then
// the program runs as nobody. Gives the user to run as (empty: the tests'
// own), or why the row cannot run.
const char* as_user_bound_by_modes(std::string& user)
{
    if (::geteuid() != 0) return nullptr;
    if (::getpwnam("nobody") == nullptr) return "the tests run as root, and there is no user nobody to run the program as";
    user = "nobody";
    return nullptr;
}

std::string program_name(const std::string& program) { return std::filesystem::path(program).filename().string(); }

// A copy of the program in a folder that every user may reach, since the build
// may lie where only root may (/root); and the row's folder opened to every
// user the same way.
std::unique_ptr<TempDir> reachable_by_everyone(const std::string& program, const std::filesystem::path& root)
{
    auto folder = std::make_unique<TempDir>();
    const std::filesystem::path copy = folder->path(program_name(program));
    std::filesystem::copy_file(program, copy);
    std::filesystem::permissions(copy, std::filesystem::perms(0755));
    std::filesystem::permissions(folder->root(), std::filesystem::perms(0755));
    std::filesystem::permissions(root, std::filesystem::perms(0755));
    return folder;
}

void write_file(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream file(path, std::ios::binary);
    file << bytes;
}

class OutputClash : public testing::TestWithParam<ClashCase> {};

TEST_P(OutputClash, NothingIsWrittenWhenTwoOutputsNameOneFile)
{
    const ClashCase& c = GetParam();
    if (const char* reason = reason_to_skip(c.host_only)) GTEST_SKIP() << reason;
    if (!programs_run_under_wine() && c.hosts == Hosts::windows) {
        GTEST_SKIP() << "this host has no device names or drive letters and tells the case of letters apart";
    }
    if (programs_run_under_wine() && c.hosts == Hosts::posix) {
        GTEST_SKIP() << "Windows folds a folder and \"..\" away before it opens a name";
    }
    if (programs_run_under_wine() && c.hosts == Hosts::fat_image) {
        GTEST_SKIP() << "the FAT image is mounted for the programs built here";
    }
    TempDir scratch;
    std::unique_ptr<FatFolder> fat;
    if (c.hosts == Hosts::fat_image) {
        fat = std::make_unique<FatFolder>();
        if (const char* reason = fat->why_not()) GTEST_SKIP() << reason;
    }
    const std::filesystem::path& root = fat ? fat->root() : scratch.root();
    std::string program = c.program == Program::loadconv ? LOADCONV : FLASHPACK;
    RunOptions options;
    options.working_directory = root.string();
    std::unique_ptr<TempDir> programs;
    if (!c.modes.empty()) {
        if (const char* reason = as_user_bound_by_modes(options.user)) GTEST_SKIP() << reason;
        if (!options.user.empty()) programs = reachable_by_everyone(program, root);
    }
    for (const std::string& name : c.folders) std::filesystem::create_directory(root / name);
    if (c.program == Program::loadconv) {
        ElfFile elf;
        elf.sections = {{.name = ".text", .addr = TEXT_AT, .contents = counting_bytes(4)}};
        write_file(root / c.input_name, build_elf(elf));
    } else {
        write_file(root / "st.bin", STARTUP);
        write_file(root / "u.s", END_VR);
    }
    for (const auto& [name, bytes] : c.existing) {
        write_file(root / name, bytes);
        // Files the run's user may write, whoever that is.
        if (!c.modes.empty()) std::filesystem::permissions(root / name, std::filesystem::perms(0666));
    }
    for (const auto& [name, target] : c.hard_links) std::filesystem::create_hard_link(root / target, root / name);
    for (const auto& [name, target] : c.symlinks) std::filesystem::create_symlink(target, root / name);
    std::map<std::string, std::string> expected_files = snapshot(root);
    for (const auto& [name, bytes] : c.written) expected_files[name] = bytes;
    std::unique_ptr<DriveLetter> drive;
    if (!c.drive.empty()) drive = std::make_unique<DriveLetter>(c.drive, root);
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments) arguments.push_back(with_folder(argument, root));

    for (const auto& [name, mode] : c.modes) std::filesystem::permissions(root / name, std::filesystem::perms(mode));
    const RunResult run = run_program(programs ? programs->path(program_name(program)) : program, arguments, options);
    // Listed again, and removed at the end, by whoever runs the tests.
    for (const auto& [name, mode] : c.modes) std::filesystem::permissions(root / name, std::filesystem::perms(0755));

    EXPECT_PRED_FORMAT2(same_console_text, with_folder(c.output, root), run.output);
    EXPECT_EQ(run.status, c.status);
    if (!programs_run_under_wine()) {
        EXPECT_PRED_FORMAT2(same_console_bytes, with_no_s3_warning(c.output, with_folder(c.errors, root)), run.errors);
    }
    EXPECT_PRED_FORMAT2(same_files, expected_files, snapshot(root));
}

INSTANTIATE_TEST_SUITE_P(Loadconv, OutputClash, testing::ValuesIn(loadconv_cases()), RowName());
INSTANTIATE_TEST_SUITE_P(Flashpack, OutputClash, testing::ValuesIn(flashpack_cases()), RowName());

}  // namespace
