/*
 * Starts a helper program in a forked child, sets its resource limits between fork and exec, and
 * reads its standard output and error through two pipes. Reading stops when both pipes close, the
 * deadline passes or the output passes its limit. Pipe owns both descriptors and closes them when
 * destroyed, so a throw or early return releases them. The parent's closing of its own write ends
 * before reading is what lets the pipes report end of file. The wait status then becomes an exit
 * code, a processor-time stop or a fault naming the signal.
 */
#include "sheets/contained_run.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

namespace orvanel::sheets {
namespace {

// A build with the address sanitizer reserves terabytes of address space at start, so an
// address-space limit would stop the helper before it reads anything; the sanitizer then
// watches the memory itself.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceLimit = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSpaceLimit = false;
#else
constexpr bool kAddressSpaceLimit = true;
#endif
#else
constexpr bool kAddressSpaceLimit = true;
#endif

class Pipe {
  public:
    Pipe() {
        // O_CLOEXEC keeps these descriptors out of the executed helper; only the copies that dup2
        // puts on 1 and 2 survive, since dup2 clears that flag on the copy.
        if (pipe2(ends_.data(), O_CLOEXEC) != 0) {
            throw std::runtime_error(std::string("no pipe: ") + std::strerror(errno));
        }
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int Read() const { return ends_[0]; }
    int Write() const { return ends_[1]; }
    void CloseRead() { Close(ends_[0]); }
    void CloseWrite() { Close(ends_[1]); }

  private:
    static void Close(int& fd) {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
    std::array<int, 2> ends_{-1, -1};
};

// In the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void StartChild(const char* program, char* const* argv, const RunLimits& limits,
                             const Pipe& out, const Pipe& err) {
    if (kAddressSpaceLimit && limits.memoryBytes > 0) {
        const rlimit memory{limits.memoryBytes, limits.memoryBytes};
        setrlimit(RLIMIT_AS, &memory);
    }
    if (limits.time.count() > 0) {
        const auto seconds = static_cast<rlim_t>(limits.time.count());
        // The soft limit sends SIGXCPU and the hard limit, one second later, kills a helper that
        // catches it: 30 seconds gives 30 soft and 31 hard.
        const rlimit cpu{seconds, seconds + 1};
        setrlimit(RLIMIT_CPU, &cpu);
    }
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // With standard input on /dev/null, a helper that reads input gets end of file at once.
    const int nothing = open("/dev/null", O_RDONLY);
    if (nothing < 0 || dup2(nothing, 0) < 0 || dup2(out.Write(), 1) < 0 ||
        dup2(err.Write(), 2) < 0) {
        _exit(127);
    }
    execv(program, argv);
    _exit(127);
}

} // namespace

ContainedRun RunContained(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments, const RunLimits& limits) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    Pipe out;
    Pipe err;
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error(std::string("cannot start a process: ") + std::strerror(errno));
    }
    if (child == 0) {
        StartChild(words.front().c_str(), argv.data(), limits, out, err);
    }
    // While this process holds a write end, read never returns 0 and the loop below would not end.
    out.CloseWrite();
    err.CloseWrite();

    ContainedRun run;
    // With a time of 0 the deadline is now, but every check tests limits.time first, so poll then
    // waits without a timeout.
    const auto deadline = std::chrono::steady_clock::now() + limits.time;
    std::array<pollfd, 2> fds{pollfd{out.Read(), POLLIN, 0}, pollfd{err.Read(), POLLIN, 0}};
    std::array<std::string*, 2> sinks{&run.out, &run.err};
    std::array<char, 65536> buffer{};
    int openPipes = 2;
    while (openPipes > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (limits.time.count() > 0 && left.count() <= 0) {
            run.timedOut = true;
            break;
        }
        const int ready = poll(fds.data(), fds.size(),
                               limits.time.count() > 0 ? static_cast<int>(left.count()) : -1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            run.timedOut = true; // cannot watch it any more: stopped like a slow one
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            // A hang-up also leads here: once the pipe is drained, read returns 0 and that stream
            // counts as closed.
            const ssize_t got = read(fds[i].fd, buffer.data(), buffer.size());
            if (got > 0) {
                sinks[i]->append(buffer.data(), static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                fds[i].fd = -1; // the pipe itself is closed with its Pipe
                --openPipes;
            }
        }
        // The limit covers both streams together: with 1000 bytes allowed, 600 of output and 500
        // of error stop the run.
        if (limits.outputBytes > 0 && run.out.size() + run.err.size() > limits.outputBytes) {
            run.outputTooLarge = true;
            break;
        }
    }
    if (run.timedOut || run.outputTooLarge) {
        // Only these cases kill the helper; otherwise waitpid blocks until it ends by itself.
        kill(child, SIGKILL);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) {
        run.cpuTimeExceeded = true;
    } else if (WIFSIGNALED(status)) {
        run.fault = "signal " + std::to_string(WTERMSIG(status));
    }
    return run;
}

void EndAtOnceOnFault() {
    // A fault's signal ends a process here at once, as it is.
}

bool AddressSpaceLimited() {
    return kAddressSpaceLimit;
}

std::filesystem::path RunningProgramFolder() {
    std::error_code error;
#if defined(__APPLE__)
    std::uint32_t size = 0;
    _NSGetExecutablePath(nullptr, &size);
    std::vector<char> buffer(size + 1);
    const auto program = _NSGetExecutablePath(buffer.data(), &size) == 0
                             ? std::filesystem::canonical(buffer.data(), error)
                             : std::filesystem::path();
#else
    // If the link cannot be read, the current folder is returned instead.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
#endif
    return error || program.empty() ? std::filesystem::current_path() : program.parent_path();
}

std::filesystem::path HelperProgram(std::string_view name) {
    return RunningProgramFolder() / name;
}

} // namespace orvanel::sheets
