#include "store/backups.h"

#include "sheets/error.h"
#include "sheets/file_names.h"
#include "sheets/platform_file.h"
#include "sheets/workbook_check.h"
#include "store/store_error.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <fstream>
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

// The note beside a backup: ".NAME.note".
fs::path NoteOf(const fs::path& backup) {
    return backup.parent_path() /
           sheets::PathFromUtf8("." + sheets::Utf8Name(backup.filename()) + ".note");
}

// The backup a note is of, when the file is a note.
std::optional<fs::path> BackupOfNote(const fs::path& note) {
    const std::string name = sheets::Utf8Name(note.filename());
    constexpr std::string_view kNote = ".note";
    if (name.size() <= 1 + kNote.size() || !name.starts_with(".") || !name.ends_with(kNote)) {
        return std::nullopt;
    }
    const fs::path backup =
        note.parent_path() / sheets::PathFromUtf8(name.substr(1, name.size() - 1 - kNote.size()));
    if (!sheets::Utf8Name(backup.filename()).starts_with(kPrefix)) {
        return std::nullopt;
    }
    return backup;
}

// The note as lines of "key: value"; a key without a value is not known. It names the size
// of its backup, so that a backup cut short (by a crash before the system wrote it out) is
// not taken for the one noted.
std::string NoteText(const BackupNote& note, std::uintmax_t bytes) {
    std::string change = note.change;
    std::replace(change.begin(), change.end(), '\n', ' ');
    std::string text = "change: " + change + "\nbytes: " + std::to_string(bytes) + "\n";
    if (note.records) {
        text += "records: " + std::to_string(*note.records) + "\n";
    }
    if (note.readsWhole) {
        text += std::string("reads whole: ") + (*note.readsWhole ? "yes" : "no") + "\n";
    }
    return text;
}

BackupNote ReadNote(const fs::path& path, std::uintmax_t bytes) {
    BackupNote note;
    bool sized = false;
    std::ifstream in(path);
    std::string line;
    for (int lines = 0; lines < 16 && std::getline(in, line); ++lines) {
        const auto value = [&](std::string_view key) -> std::optional<std::string> {
            if (line.starts_with(key)) {
                return line.substr(key.size());
            }
            return std::nullopt;
        };
        if (const auto change = value("change: ")) {
            note.change = *change;
        } else if (const auto records = value("records: ")) {
            std::size_t count = 0;
            if (std::from_chars(records->data(), records->data() + records->size(), count).ec ==
                std::errc()) {
                note.records = count;
            }
        } else if (const auto whole = value("reads whole: ")) {
            if (*whole == "yes" || *whole == "no") {
                note.readsWhole = *whole == "yes";
            }
        } else if (const auto size = value("bytes: ")) {
            sized = *size == std::to_string(bytes);
        }
    }
    if (!sized) {
        note.readsWhole.reset(); // of another file than the one there now
    }
    return note;
}

// The system's reason in a clerk's words where it can be: a full disk is a full disk.
std::string Reason(int error) {
    return sheets::platform::WriteFailure(error);
}

// Writes a file whole or not at all, with the permissions of `like`: the text, or else a
// copy of the file `from`. Throws StoreError with the reason.
void WriteWhole(const fs::path& target, const std::optional<std::string>& text,
                const std::optional<sheets::platform::ExistingFile>& like,
                const fs::path& from = {}) {
    const fs::path temporary =
        target.parent_path() /
        sheets::PathFromUtf8("." + sheets::Utf8Name(target.filename()) + ".tmp");
    std::error_code ignored;
    fs::remove(temporary, ignored); // of a killed backup
    // Writable while it is written, even when the store is read-only; its permissions are
    // the store's once it is whole.
    std::optional<sheets::platform::ExistingFile> writable = like;
    if (writable) {
        writable->permissions |= static_cast<unsigned>(fs::perms::owner_write);
    }
    const sheets::platform::NewFile made = sheets::platform::CreateNewFile(temporary, writable);
    if (!made.made) {
        throw StoreError(made.failure.value_or("a file of the same name is in the way"));
    }
    std::optional<std::string> failure;
    if (text) {
        std::FILE* out = sheets::platform::OpenFile(temporary, "wb");
        if (!out || std::fwrite(text->data(), 1, text->size(), out) != text->size()) {
            failure = Reason(errno);
        }
        if (out && std::fclose(out) != 0 && !failure) {
            failure = Reason(errno);
        }
    } else {
        failure = sheets::platform::CopyBytes(from, temporary);
    }
    // Not put on the disk at once: a backup cut short by a crash is told by its note's size.
    if (!failure && like && like->permissions != writable->permissions) {
        std::error_code error;
        fs::permissions(temporary, static_cast<fs::perms>(like->permissions), error);
    }
    if (!failure) {
        std::error_code error;
        fs::rename(temporary, target, error);
        if (error) {
            failure = Reason(error.value());
        }
    }
    if (failure) {
        fs::remove(temporary, ignored);
        throw StoreError(*failure);
    }
}

// Why the folder cannot hold backups: a link (even to nothing) or a file in its place;
// nothing when it is a folder or not there yet.
std::optional<std::string> NoBackupFolder(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    constexpr std::string_view kWhy = "the store keeps its backups only in a folder of its own "
                                      "inside the data folder";
    if (fs::is_symlink(status)) {
        std::error_code ignored;
        return "it is a link (to " + sheets::Utf8Name(fs::read_symlink(folder, ignored)) +
               "), not a folder: " + std::string(kWhy) +
               ". Remove the link, or put a folder in its place";
    }
    if (fs::exists(status) && !fs::is_directory(status)) {
        return "it is a file, not a folder: " + std::string(kWhy) + ". Move the file away";
    }
    return std::nullopt;
}

std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10)) +
           static_cast<char>('0' + value % 10);
}

} // namespace

std::vector<Backup> ListBackups(const fs::path& folder) {
    if (const auto why = NoBackupFolder(folder)) {
        throw StoreError("The backups folder " + sheets::Utf8Name(folder) +
                         " cannot be used: " + *why);
    }
    std::vector<Backup> backups;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        if (!entry->is_regular_file(ignored) || entry->is_symlink(ignored)) {
            continue;
        }
        if (auto backup = Parse(entry->path())) {
            backup->bytes = entry->file_size(ignored);
            backup->note = ReadNote(NoteOf(backup->path), backup->bytes);
            backups.push_back(std::move(*backup));
        }
    }
    std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.sequence > b.sequence;
    });
    return backups;
}

fs::path KeepBackup(const fs::path& file, const fs::path& folder,
                    std::chrono::system_clock::time_point now,
                    const std::optional<BackupNote>& note) {
    const std::string failed = "Cannot keep a backup of " + sheets::Utf8Name(file.filename()) +
                               " in " + sheets::Utf8Name(folder) + ": ";
    if (const auto why = NoBackupFolder(folder)) {
        throw StoreError(failed + *why);
    }
    std::error_code error;
    if (!fs::exists(fs::symlink_status(folder, error))) {
        fs::create_directory(folder, error);
        if (error) {
            throw StoreError(failed + Reason(error.value()));
        }
    }
    const std::tm t = LocalTime(now);
    std::string base(kPrefix);
    base += std::to_string(t.tm_year + 1900) + TwoDigits(t.tm_mon + 1) + TwoDigits(t.tm_mday) +
            "-" + TwoDigits(t.tm_hour) + TwoDigits(t.tm_min) + TwoDigits(t.tm_sec);
    fs::path target = folder / (base + std::string(kSuffix));
    for (int sequence = 2; fs::exists(fs::symlink_status(target, error)) ||
                           fs::exists(fs::symlink_status(NoteOf(target), error));
         ++sequence) {
        target = folder / (base + "-" + std::to_string(sequence) + std::string(kSuffix));
    }
    const auto like = sheets::platform::ExistingFileAt(file);
    try {
        if (note) { // a backup is never there without what the store knew of it
            std::error_code ignored;
            WriteWhole(NoteOf(target), NoteText(*note, fs::file_size(file, ignored)), like);
        }
        WriteWhole(target, std::nullopt, like, file);
    } catch (const StoreError& failure) {
        std::error_code ignored;
        fs::remove(NoteOf(target), ignored);
        throw StoreError(failed + failure.what());
    }
    return target;
}

void NoteBackup(const fs::path& backup, const BackupNote& note) {
    try {
        std::error_code ignored;
        WriteWhole(NoteOf(backup), NoteText(note, fs::file_size(backup, ignored)),
                   sheets::platform::ExistingFileAt(backup));
    } catch (const StoreError& failure) {
        throw StoreError("Cannot note the backup " + sheets::Utf8Name(backup) + ": " +
                         failure.what());
    }
}

void DiscardBackup(const fs::path& backup) {
    std::error_code ignored;
    fs::remove(backup, ignored);
    fs::remove(NoteOf(backup), ignored);
}

void PruneBackups(const fs::path& folder, std::chrono::system_clock::time_point now) {
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(folder, error))) {
        return; // never through a link, nor in a folder that is not there
    }
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        if (!fs::is_regular_file(entry->symlink_status(ignored))) {
            continue;
        }
        const fs::path path = entry->path();
        const std::string name = sheets::Utf8Name(path.filename());
        const bool temporary = name.starts_with(".") && name.ends_with(".tmp");
        const std::optional<fs::path> noted = BackupOfNote(path);
        if (temporary || (noted && !fs::exists(fs::symlink_status(*noted, ignored)))) {
            fs::remove(path, ignored);
        }
    }
    std::vector<Backup> backups;
    try {
        backups = ListBackups(folder);
    } catch (const StoreError&) {
        return;
    }
    // The newest backup known to read whole is kept whatever its age; when none is known,
    // those not known are checked, newest first, and what is found is noted.
    std::size_t whole = backups.size();
    for (std::size_t i = 0; i < backups.size() && whole == backups.size(); ++i) {
        whole = backups[i].note.readsWhole == true ? i : whole;
    }
    for (std::size_t i = 0; i < backups.size() && whole == backups.size(); ++i) {
        Backup& backup = backups[i];
        if (backup.note.readsWhole.has_value()) {
            continue;
        }
        try {
            sheets::CheckWorkbookWhole(backup.path);
            backup.note.readsWhole = true;
            whole = i;
        } catch (const sheets::WorkbookError&) {
            backup.note.readsWhole = false;
        }
        try {
            WriteWhole(NoteOf(backup.path), NoteText(backup.note, backup.bytes),
                       sheets::platform::ExistingFileAt(backup.path));
        } catch (const StoreError&) {
            // what was found is found again at the next pruning
        }
    }
    const std::chrono::sys_days today = DayOf(StampOf(LocalTime(now)));
    std::map<std::chrono::sys_days, bool> dayKept;
    for (std::size_t i = 0; i < backups.size(); ++i) { // newest first
        const std::chrono::sys_days day = DayOf(backups[i].stamp);
        const bool recentDay = today - day < std::chrono::days(kBackupDaysKept);
        const bool newestOfDay = recentDay && !dayKept[day];
        if (newestOfDay) {
            dayKept[day] = true;
        }
        if (i < kBackupsKept || newestOfDay || i == whole) {
            continue;
        }
        std::error_code ignored;
        if (fs::is_regular_file(fs::symlink_status(backups[i].path, ignored))) {
            fs::remove(backups[i].path, ignored);
            fs::remove(NoteOf(backups[i].path), ignored);
        }
    }
}

} // namespace orvanel::store
