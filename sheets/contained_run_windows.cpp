#include "sheets/contained_run.h"

#include "sheets/file_names.h"
#include "sheets/platform_file.h"

#include <windows.h>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace orvanel::sheets {
namespace {

class Handle {
  public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Handle& operator=(Handle&&) = delete;
    HANDLE Get() const { return handle_; }
    HANDLE* Out() { return &handle_; }
    bool Valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    void Close() {
        if (Valid()) {
            CloseHandle(handle_);
        }
        handle_ = nullptr;
    }

  private:
    HANDLE handle_ = nullptr;
};

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + platform::LastSystemReason());
}

std::wstring Wide(const std::string& utf8) {
    return PathFromUtf8(utf8).native();
}

// One argument as the C runtime of the started program splits its command line again:
// quoted when it holds blanks or quotes, backslashes doubled only before a quote.
std::wstring Quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring quoted = L"\"";
    for (auto it = argument.begin();; ++it) {
        std::size_t backslashes = 0;
        while (it != argument.end() && *it == L'\\') {
            ++it;
            ++backslashes;
        }
        if (it == argument.end()) {
            quoted.append(backslashes * 2, L'\\');
            break;
        }
        quoted.append(*it == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        quoted.push_back(*it);
    }
    quoted.push_back(L'"');
    return quoted;
}

// A pipe whose reading end stays with us and whose writing end the helper inherits.
struct Pipe {
    Handle read;
    Handle write;
    Pipe() {
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        if (!CreatePipe(read.Out(), write.Out(), &inherit, 0) ||
            !SetHandleInformation(read.Get(), HANDLE_FLAG_INHERIT, 0)) {
            Fail("no pipe");
        }
    }
};

// The job the helper runs in: the memory limit, no error dialog when it faults, and every
// process of it killed when the job's handle closes, however this program ends.
Handle LimitedJob(const RunLimits& limits) {
    Handle job(CreateJobObjectW(nullptr, nullptr));
    if (!job.Valid()) {
        Fail("no job object");
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
    info.BasicLimitInformation.LimitFlags =
        JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    if (limits.memoryBytes > 0) {
        info.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
        info.ProcessMemoryLimit = limits.memoryBytes;
    }
    if (!SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &info,
                                 sizeof info)) {
        Fail("the job's limits cannot be set");
    }
    return job;
}

// Reads what a pipe holds without waiting; false once the helper's end is closed.
bool ReadAvailable(HANDLE pipe, std::string& sink, bool& got) {
    std::array<char, 65536> buffer{};
    DWORD available = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) {
        return false; // ERROR_BROKEN_PIPE: all written, and the helper's end closed
    }
    if (available == 0) {
        return true;
    }
    DWORD count = 0;
    const DWORD wanted = available < buffer.size() ? available : DWORD{buffer.size()};
    if (!ReadFile(pipe, buffer.data(), wanted, &count, nullptr)) {
        return false;
    }
    sink.append(buffer.data(), count);
    got = got || count > 0;
    return true;
}

} // namespace

ContainedRun RunContained(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments, const RunLimits& limits) {
    if (GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES) {
        ContainedRun missing;
        missing.exitCode = 127; // as a shell answers for a program it cannot find
        return missing;
    }
    std::wstring commandLine = Quoted(program.native());
    for (const std::string& argument : arguments) {
        commandLine += L' ';
        commandLine += Quoted(Wide(argument));
    }

    Pipe out;
    Pipe err;
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle nothing(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               OPEN_EXISTING, 0, nullptr));
    if (!nothing.Valid()) {
        Fail("no empty input");
    }
    Handle job = LimitedJob(limits);

    // The helper inherits its three standard handles and nothing else of ours.
    std::array<HANDLE, 3> inherited{nothing.Get(), out.write.Get(), err.write.Get()};
    SIZE_T listSize = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &listSize);
    std::vector<char> listBytes(listSize);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listBytes.data());
    if (!InitializeProcThreadAttributeList(list, 1, 0, &listSize)) {
        Fail("cannot start a process");
    }
    UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited.data(),
                              sizeof(HANDLE) * inherited.size(), nullptr, nullptr);
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = nothing.Get();
    startup.StartupInfo.hStdOutput = out.write.Get();
    startup.StartupInfo.hStdError = err.write.Get();
    startup.lpAttributeList = list;

    // Started held, so that it is in the job before it runs a single instruction; with the
    // error mode it inherits, a fault ends it at once instead of showing a dialog.
    PROCESS_INFORMATION started{};
    const UINT errorMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    const BOOL made =
        CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                       CREATE_SUSPENDED | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr,
                       nullptr, &startup.StartupInfo, &started);
    SetErrorMode(errorMode);
    DeleteProcThreadAttributeList(list);
    if (!made) {
        Fail("cannot start " + Utf8Name(program.filename()));
    }
    Handle process(started.hProcess);
    Handle thread(started.hThread);
    if (!AssignProcessToJobObject(job.Get(), process.Get())) {
        TerminateProcess(process.Get(), 1);
        Fail("cannot contain " + Utf8Name(program.filename()));
    }
    ResumeThread(thread.Get());
    out.write.Close();
    err.write.Close();
    nothing.Close();

    ContainedRun run;
    const auto deadline = std::chrono::steady_clock::now() + limits.time;
    std::array<HANDLE, 2> pipes{out.read.Get(), err.read.Get()};
    std::array<std::string*, 2> sinks{&run.out, &run.err};
    std::array<bool, 2> open{true, true};
    while (open[0] || open[1]) {
        if (limits.time.count() > 0 && std::chrono::steady_clock::now() >= deadline) {
            run.timedOut = true;
            break;
        }
        bool got = false;
        for (std::size_t i = 0; i < pipes.size(); ++i) {
            if (open[i]) {
                open[i] = ReadAvailable(pipes[i], *sinks[i], got);
            }
        }
        if (limits.outputBytes > 0 && run.out.size() + run.err.size() > limits.outputBytes) {
            run.outputTooLarge = true;
            break;
        }
        if (!got) {
            WaitForSingleObject(process.Get(), 5); // nothing yet: a moment, or until it ends
        }
    }
    if (run.timedOut || run.outputTooLarge) {
        TerminateJobObject(job.Get(), 1);
        WaitForSingleObject(process.Get(), INFINITE);
        return run;
    }
    WaitForSingleObject(process.Get(), INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.Get(), &code);
    if (code >= 0xC0000000) { // an exception ended it: the code is the exception's
        char text[32];
        std::snprintf(text, sizeof text, "exception 0x%08lX", static_cast<unsigned long>(code));
        run.fault = text;
    } else {
        run.exitCode = static_cast<int>(code);
    }
    return run;
}

namespace {

LONG WINAPI EndWithTheFault(EXCEPTION_POINTERS* fault) {
    TerminateProcess(GetCurrentProcess(), fault->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

void EndAtOnceOnFault() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(EndWithTheFault);
}

bool AddressSpaceLimited() {
    return true; // the job's memory limit; no sanitizer reserves address space here
}

std::filesystem::path RunningProgramFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return std::filesystem::current_path();
        }
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

std::filesystem::path HelperProgram(std::string_view name) {
    std::filesystem::path program = RunningProgramFolder() / PathFromUtf8(name);
    program += L".exe";
    return program;
}

} // namespace orvanel::sheets
