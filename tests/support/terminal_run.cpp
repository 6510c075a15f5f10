#include "terminal_run.h"

#include "run_program.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

TerminalRun run_on_terminal(const std::string& program, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& locale_settings,
                            const std::string& working_directory)
{
    int terminal = -1;  // our side
    int program_side = -1;
    if (::openpty(&terminal, &program_side, nullptr, nullptr, nullptr) != 0) {
        throw std::runtime_error("openpty failed");
    }
    // Without output processing a line feed stays a line feed, so that the
    // bytes read here are the bytes the program wrote.
    termios settings{};
    ::tcgetattr(program_side, &settings);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    ::tcsetattr(program_side, TCSANOW, &settings);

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
        for (const char* variable : {"ROMKIT_CHARSET", "LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
            ::unsetenv(variable);
        }
        for (const std::string& setting : locale_settings) ::putenv(const_cast<char*>(setting.c_str()));
        if (::chdir(working_directory.c_str()) != 0) ::_exit(126);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(program_side);

    // The reads end with EIO once the program's side is closed and all it
    // wrote has been read.
    TerminalRun run;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(terminal, buffer, sizeof buffer);
        if (n > 0) {
            run.screen.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    ::close(terminal);
    run.status = wait_for_status(pid);
    return run;
}
