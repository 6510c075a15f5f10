#include "terminal_run.h"

#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace {

// A new pseudo-terminal, by POSIX's own calls: our side and the program's.
void open_terminal(int& terminal, int& program_side)
{
    terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0) throw std::runtime_error("posix_openpt failed");
    const char* name = ::grantpt(terminal) == 0 && ::unlockpt(terminal) == 0 ? ::ptsname(terminal) : nullptr;
    program_side = name == nullptr ? -1 : ::open(name, O_RDWR | O_NOCTTY);
    if (program_side < 0) {
        ::close(terminal);
        throw std::runtime_error("no pseudo-terminal to open");
    }
}

// Reads from a non-blocking descriptor until it has nothing more to give.
void read_what_is_there(int terminal, std::string& screen)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(terminal, buffer, sizeof buffer);
        if (n > 0) {
            screen.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            throw std::runtime_error("reading the terminal failed");
        } else {
            return;
        }
    }
}

}  // namespace

TerminalRun run_on_terminal(const std::string& program, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& locale_settings,
                            const std::string& working_directory)
{
    int terminal = -1;  // our side
    int program_side = -1;
    open_terminal(terminal, program_side);
    // Without output processing a line feed stays a line feed, so that the
    // bytes read here are the bytes the program wrote.
    termios settings{};
    ::tcgetattr(program_side, &settings);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    ::tcsetattr(program_side, TCSANOW, &settings);

    // The program holds the write end of this pipe until it ends, and only
    // it does: the read end then reports a hang-up.
    int end_of_run[2];
    if (::pipe(end_of_run) != 0) throw std::runtime_error("pipe failed");
    ::fcntl(end_of_run[0], F_SETFD, FD_CLOEXEC);

    std::vector<char*> argv = command_line(program, arguments);

    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::setsid();
        int null_fd = ::open("/dev/null", O_RDONLY);
        ::dup2(null_fd, 0);
        ::dup2(program_side, 1);
        ::dup2(program_side, 2);
        ::close(terminal);
        ::close(program_side);
        ::close(end_of_run[0]);
        for (const char* variable : {"ROMKIT_CHARSET", "LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
            ::unsetenv(variable);
        }
        for (const std::string& setting : locale_settings) ::putenv(const_cast<char*>(setting.c_str()));
        if (::chdir(working_directory.c_str()) != 0) ::_exit(126);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    // The program's side stays open here until the program has been reaped:
    // when its last descriptor closes, Linux hangs the terminal up, and what
    // the program wrote but this side has not yet read may be lost with it.
    // The reads are non-blocking, each pass taking what there is, until the
    // pipe says that the program has ended.
    ::close(end_of_run[1]);
    const int program_ended = end_of_run[0];
    TerminalRun run;
    ::fcntl(terminal, F_SETFL, ::fcntl(terminal, F_GETFL) | O_NONBLOCK);
    for (;;) {
        pollfd waits[2] = {{terminal, POLLIN, 0}, {program_ended, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("poll failed");
        }
        read_what_is_there(terminal, run.screen);
        if (waits[1].revents != 0) break;
    }
    run.status = wait_for_status(pid);
    // All the program wrote is on its way to this side by now; the reads
    // take it until there is nothing left.
    read_what_is_there(terminal, run.screen);
    ::close(program_ended);
    ::close(program_side);
    ::close(terminal);
    return run;
}
