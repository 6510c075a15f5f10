#include "run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

// The setting under which the programs write their own code page 932 text as
// it stands wherever it goes, the bytes the tables check, in whatever locale
// the tests run.
const char KIT_BYTES_VARIABLE[] = "ROMKIT_CHARSET";
const char KIT_BYTES_SET[] = "CP932";

// The variables that choose the console's character set and language.
const char* const CONSOLE_VARIABLES[] = {"ROMKIT_CHARSET", "LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG", "LANGUAGE"};

// A Japanese user's messages, for the Windows programs run with no locale
// named.
const char JAPANESE_MESSAGES[] = "LC_MESSAGES=ja_JP.UTF-8";

bool names_no_locale(const std::vector<std::string>& settings)
{
    for (const std::string& setting : settings) {
        for (const char* variable : {"LC_ALL=", "LC_MESSAGES=", "LANG="}) {
            if (setting.starts_with(variable) && setting.size() > std::strlen(variable)) return false;
        }
    }
    return true;
}

// Reads both pipes to their ends together, so that neither can fill up and
// stall the program.
void drain(int out_fd, int err_fd, std::string& output, std::string& errors)
{
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* sinks[2] = {&output, &errors};
    int open_count = 2;
    char buffer[65536];
    while (open_count > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("poll failed");
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
}

// A Windows console stores each line feed of standard output as CR LF; that,
// and nothing else, differs from the programs built here.
std::string without_console_carriage_returns(const std::string& output)
{
    std::string result;
    result.reserve(output.size());
    for (std::size_t i = 0; i < output.size(); ++i) {
        if (output[i] == '\r' && i + 1 < output.size() && output[i + 1] == '\n') continue;
        result += output[i];
    }
    return result;
}

}  // namespace

bool programs_run_under_wine() { return PROGRAMS_UNDER_WINE; }

const std::vector<std::string>& program_launcher()
{
    static const std::vector<std::string> words PROGRAM_LAUNCHER;
    return words;
}

std::vector<char*> command_line(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& word : program_launcher()) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

const char* reason_to_skip(HostOnly needs)
{
    if (!programs_run_under_wine()) {
        return needs == HostOnly::windows_code_pages
                   ? "Windows alone: its code pages, and texts from files read in its ANSI code page"
                   : nullptr;
    }
    switch (needs) {
    case HostOnly::no: return nullptr;
    case HostOnly::full_device: return "Wine writes to /dev/full without an error";
    case HostOnly::file_names: return "under Wine a name with a drive letter means a real drive";
    case HostOnly::symbolic_links: return "Wine does not show the host's symbolic links";
    case HostOnly::root_paths: return "on Windows a fifth argument that begins with '/' is an option";
    case HostOnly::iconv_names:
        return "on Windows a character set is a code page, which may differ from iconv's, and texts from files are "
               "read in the ANSI code page";
    case HostOnly::posix_console: return "on Windows output that is no console is code page 932 whatever the locale";
    case HostOnly::devices: return "a POSIX device is no device to the Windows programs";
    case HostOnly::windows_code_pages: return nullptr;
    }
    return nullptr;
}

std::string without_warnings(const std::string& errors)
{
    std::string rest;
    for (std::size_t at = 0; at < errors.size();) {
        std::size_t end = errors.find('\n', at);
        end = end == std::string::npos ? errors.size() : end + 1;
        if (errors.compare(at, 10, "WARNING : ") != 0) rest.append(errors, at, end - at);
        at = end;
    }
    return rest;
}

int wait_for_status(pid_t pid)
{
    int wait_status = 0;
    while (::waitpid(pid, &wait_status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("waitpid failed");
    }
    if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
    return -1;
}

RunResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& working_directory)
{
    RunOptions options;
    options.working_directory = working_directory;
    return run_program(program, arguments, options);
}

RunResult run_program(const std::string& program, const std::vector<std::string>& arguments,
                      const RunOptions& options)
{
    const std::string& working_directory = options.working_directory;
    int out_pipe[2];
    int err_pipe[2];
    if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) throw std::runtime_error("pipe failed");

    // Programs built for another host run under a launcher (Wine, qemu-user);
    // the same tests then check them exactly as they check the programs built
    // here.
    std::vector<char*> argv = command_line(program, arguments);

    // The user is looked up before the fork: the child only takes its ids.
    uid_t user_id = 0;
    gid_t group_id = 0;
    if (!options.user.empty()) {
        const passwd* user = ::getpwnam(options.user.c_str());
        if (user == nullptr) throw std::runtime_error("no user " + options.user);
        user_id = user->pw_uid;
        group_id = user->pw_gid;
    }

    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        int null_fd = ::open("/dev/null", O_RDONLY);
        ::dup2(null_fd, 0);
        if (options.output_file.empty()) {
            ::dup2(out_pipe[1], 1);
        } else {
            int out_fd = ::open(options.output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out_fd < 0) ::_exit(125);
            ::dup2(out_fd, 1);
        }
        ::dup2(err_pipe[1], 2);
        if (options.console_settings) {
            for (const char* variable : CONSOLE_VARIABLES) ::unsetenv(variable);
            for (const std::string& setting : *options.console_settings) ::putenv(const_cast<char*>(setting.c_str()));
            // With no locale named, the programs built here speak the C
            // locale's Japanese, the Windows ones the language of Wine's
            // interface, English where Wine runs in no locale. Such a row
            // is about the character set, not the language: the Windows
            // programs get a Japanese user's messages too.
            if (programs_run_under_wine() && names_no_locale(*options.console_settings)) {
                ::putenv(const_cast<char*>(JAPANESE_MESSAGES));
            }
        } else {
            ::setenv(KIT_BYTES_VARIABLE, KIT_BYTES_SET, 1);
        }
        for (const std::string& setting : options.environment) ::putenv(const_cast<char*>(setting.c_str()));
        ::close(out_pipe[0]);
        ::close(err_pipe[0]);
        if (!options.user.empty() && (::setgroups(0, nullptr) != 0 || ::setgid(group_id) != 0 || ::setuid(user_id) != 0)) {
            ::_exit(124);
        }
        if (!working_directory.empty() && ::chdir(working_directory.c_str()) != 0) ::_exit(126);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);

    RunResult result;
    drain(out_pipe[0], err_pipe[0], result.output, result.errors);
    if (programs_run_under_wine()) result.output = without_console_carriage_returns(result.output);
    result.status = wait_for_status(pid);
    return result;
}

void ask_for_kit_bytes_in_this_process() { ::setenv(KIT_BYTES_VARIABLE, KIT_BYTES_SET, 1); }
