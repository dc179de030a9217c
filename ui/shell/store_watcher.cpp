#include "ui/shell/store_watcher.h"

#include "store/record_store.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace orvanel::ui {
namespace {

// Long enough for one change of the store to end (lock, temporary file, rename).
constexpr int kSettleMilliseconds = 300;

} // namespace

StoreWatcher::StoreWatcher(const std::filesystem::path& dataFolder, QObject* parent)
    : QObject(parent), folder_(QString::fromStdU16String(dataFolder.u16string())),
      file_(QDir(folder_).filePath(QString::fromUtf8(store::RecordStore::kFileName.data(),
                                                     store::RecordStore::kFileName.size()))),
      watcher_(new QFileSystemWatcher(this)), settle_(new QTimer(this)) {
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMilliseconds);
    connect(settle_, &QTimer::timeout, this, &StoreWatcher::Check);
    const auto later = [this] {
        settle_->start();
    };
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, later);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, later);
    watcher_->addPath(folder_);
    if (QFileInfo::exists(file_)) {
        watcher_->addPath(file_);
    }
    Seen();
}

void StoreWatcher::Seen() {
    const QFileInfo info(file_);
    modified_ = info.exists() ? info.lastModified() : QDateTime();
    size_ = info.exists() ? info.size() : -1;
}

void StoreWatcher::Check() {
    // A file replaced by a rename is a new file: watched again.
    if (QFileInfo::exists(file_) && !watcher_->files().contains(file_)) {
        watcher_->addPath(file_);
    }
    const QFileInfo info(file_);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    if (modified == modified_ && size == size_) {
        return;
    }
    modified_ = modified;
    size_ = size;
    emit Changed();
}

} // namespace orvanel::ui
