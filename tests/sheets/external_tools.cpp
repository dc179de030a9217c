#include "external_tools.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#ifdef _WIN32
#include "wine_unix_run.h"
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace orvanel::sheets::testing {

#ifdef _WIN32

// The outside readers are Debian's programs. Under wine python3 (openpyxl) is started by the
// path the tests give it, and reads the files the Windows program wrote; LibreOffice and
// Poppler's programs, found by name on Debian's PATH, are left to the Debian build's tests.
::testing::TestPartResult::Type MissingReaderResult() {
    return ::testing::TestPartResult::kSkip;
}

const char* MissingReaderNote() {
    return UnderWine() ? "LibreOffice and Poppler's programs are run by the Debian build's tests"
                       : "The outside readers are Debian's programs; the Debian build's tests "
                         "use them";
}

std::optional<std::filesystem::path> FindProgram(const std::string&) {
    return std::nullopt;
}

bool Run(const std::vector<std::string>& arguments, const std::filesystem::path& log, int seconds) {
    return RunUnixProgram(arguments, log, seconds);
}

#else

namespace {

bool UnderCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

} // namespace

::testing::TestPartResult::Type MissingReaderResult() {
    return UnderCi() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}

const char* MissingReaderNote() {
    return UnderCi() ? "A reader the test needs is missing, and under CI=true that fails the run"
                     : "";
}

std::optional<std::filesystem::path> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

bool Run(const std::vector<std::string>& arguments, const std::filesystem::path& log, int seconds) {
    std::vector<std::string> command = {"timeout", std::to_string(seconds)};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : command) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

#endif

std::optional<LibreOffice> LibreOffice::In(const std::filesystem::path& folder) {
    auto program = FindProgram("soffice");
    if (!program) {
        return std::nullopt;
    }
    const auto profile = folder / "libreoffice-profile";
    std::filesystem::create_directories(profile / "user");
    std::ofstream(profile / "user" / "registrymodifications.xcu")
        << R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)";
    return LibreOffice(*program, profile);
}

bool LibreOffice::Convert(const std::string& filter,
                          const std::vector<std::filesystem::path>& files,
                          const std::filesystem::path& outFolder) const {
    std::vector<std::string> arguments = {program_.string(),
                                          "-env:UserInstallation=file://" + profile_.string(),
                                          "--headless",
                                          "--convert-to",
                                          filter,
                                          "--outdir",
                                          outFolder.string()};
    for (const auto& file : files) {
        arguments.push_back(file.string());
    }
    return Run(arguments, outFolder / "libreoffice.log");
}

std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                rows.back().back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                rows.back().back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\n') {
            rows.emplace_back(1);
        } else if (c != '\r') {
            rows.back().back() += c;
        }
    }
    if (rows.back() == std::vector<std::string>(1)) {
        rows.pop_back();
    }
    return rows;
}

} // namespace orvanel::sheets::testing
