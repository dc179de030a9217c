#include "store/backups.h"

#include "sheets/file_names.h"
#include "sheets/platform_file.h"
#include "store/store_error.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <map>
#include <optional>

namespace orvanel::store {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "DATA-";
constexpr std::string_view kSuffix = ".xlsx";

std::tm LocalTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    sheets::platform::LocalTime(seconds, local);
    return local;
}

long long StampOf(const std::tm& t) {
    return ((((static_cast<long long>(t.tm_year + 1900) * 100 + t.tm_mon + 1) * 100 + t.tm_mday) *
                 100 +
             t.tm_hour) *
                100 +
            t.tm_min) *
               100 +
           t.tm_sec;
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The stamp and sequence a backup's name gives, when it is one of ours.
std::optional<Backup> Parse(const fs::path& path) {
    const std::string name = sheets::Utf8Name(path.filename());
    std::string_view text(name);
    if (!text.starts_with(kPrefix) || !text.ends_with(kSuffix)) {
        return std::nullopt;
    }
    text.remove_prefix(kPrefix.size());
    text.remove_suffix(kSuffix.size());
    // YYYYMMDD-HHMMSS[-N]
    if (text.size() < 15 || text[8] != '-' || !AllDigits(text.substr(0, 8)) ||
        !AllDigits(text.substr(9, 6))) {
        return std::nullopt;
    }
    Backup backup;
    backup.path = path;
    backup.name = name;
    const std::string digits = std::string(text.substr(0, 8)) + std::string(text.substr(9, 6));
    std::from_chars(digits.data(), digits.data() + digits.size(), backup.stamp);
    if (text.size() > 15) {
        const std::string_view rest = text.substr(15);
        if (rest.size() < 2 || rest[0] != '-' || !AllDigits(rest.substr(1)) ||
            std::from_chars(rest.data() + 1, rest.data() + rest.size(), backup.sequence).ec !=
                std::errc()) {
            return std::nullopt;
        }
    }
    const std::string_view d(digits);
    const int month = (d[4] - '0') * 10 + (d[5] - '0');
    const int day = (d[6] - '0') * 10 + (d[7] - '0');
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    backup.when = std::string(d.substr(6, 2)) + "-" + std::string(d.substr(4, 2)) + "-" +
                  std::string(d.substr(0, 4)) + " " + std::string(d.substr(8, 2)) + ":" +
                  std::string(d.substr(10, 2)) + ":" + std::string(d.substr(12, 2));
    return backup;
}

std::chrono::sys_days DayOf(long long stamp) {
    const long long date = stamp / 1000000;
    return std::chrono::sys_days(
        std::chrono::year_month_day(std::chrono::year(static_cast<int>(date / 10000)),
                                    std::chrono::month(static_cast<unsigned>(date / 100 % 100)),
                                    std::chrono::day(static_cast<unsigned>(date % 100))));
}

std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10)) +
           static_cast<char>('0' + value % 10);
}

} // namespace

std::vector<Backup> ListBackups(const fs::path& folder) {
    std::vector<Backup> backups;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        if (!entry->is_regular_file(ignored)) {
            continue;
        }
        if (auto backup = Parse(entry->path())) {
            backup->bytes = entry->file_size(ignored);
            backups.push_back(std::move(*backup));
        }
    }
    std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.sequence > b.sequence;
    });
    return backups;
}

fs::path KeepBackup(const fs::path& file, const fs::path& folder,
                    std::chrono::system_clock::time_point now) {
    const std::string failed = "Cannot keep a backup of " + sheets::Utf8Name(file.filename()) +
                               " in " + sheets::Utf8Name(folder) + ": ";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw StoreError(failed + error.message());
    }
    const std::tm t = LocalTime(now);
    std::string base(kPrefix);
    base += std::to_string(t.tm_year + 1900) + TwoDigits(t.tm_mon + 1) + TwoDigits(t.tm_mday) +
            "-" + TwoDigits(t.tm_hour) + TwoDigits(t.tm_min) + TwoDigits(t.tm_sec);
    fs::path target = folder / (base + std::string(kSuffix));
    for (int sequence = 2; fs::exists(fs::symlink_status(target, error)); ++sequence) {
        target = folder / (base + "-" + std::to_string(sequence) + std::string(kSuffix));
    }
    const fs::path temporary =
        folder / sheets::PathFromUtf8("." + sheets::Utf8Name(target.filename()) + ".tmp");
    fs::remove(temporary, error);
    fs::copy_file(file, temporary, fs::copy_options::overwrite_existing, error);
    if (!error) {
        fs::rename(temporary, target, error);
    }
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw StoreError(failed + (error == std::errc::no_space_on_device ? "the disk is full"
                                                                          : error.message()));
    }
    return target;
}

void PruneBackups(const fs::path& folder, std::chrono::system_clock::time_point now) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = sheets::Utf8Name(entry->path().filename());
        if (name.starts_with(".") && name.ends_with(".tmp")) {
            std::error_code ignored;
            fs::remove(entry->path(), ignored);
        }
    }
    const std::vector<Backup> backups = ListBackups(folder);
    const std::chrono::sys_days today = DayOf(StampOf(LocalTime(now)));
    std::map<std::chrono::sys_days, bool> dayKept;
    for (std::size_t i = 0; i < backups.size(); ++i) { // newest first
        const std::chrono::sys_days day = DayOf(backups[i].stamp);
        const bool recentDay = today - day < std::chrono::days(kBackupDaysKept);
        const bool newestOfDay = recentDay && !dayKept[day];
        if (newestOfDay) {
            dayKept[day] = true;
        }
        if (i < kBackupsKept || newestOfDay) {
            continue;
        }
        std::error_code ignored;
        fs::remove(backups[i].path, ignored);
    }
}

} // namespace orvanel::store
