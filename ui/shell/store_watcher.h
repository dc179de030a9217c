#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <filesystem>

class QFileSystemWatcher;
class QTimer;

namespace orvanel::ui {

// Tells when DATA.xlsx of a data folder changed on disk: a case stored by the command line,
// by another clerk on a shared folder, or by another window. The store replaces the file
// whole, so the folder is watched as well as the file; a burst of changes (the lock file,
// the temporary file, the rename) is told once, and only when the file itself changed since
// the last Seen().
class StoreWatcher final : public QObject {
    Q_OBJECT

  public:
    StoreWatcher(const std::filesystem::path& dataFolder, QObject* parent = nullptr);

    // The file as it is now has been read: only a change after this one is told.
    void Seen();

  signals:
    void Changed();

  private:
    void Check();

    QString folder_;
    QString file_;
    QFileSystemWatcher* watcher_;
    QTimer* settle_;
    QDateTime modified_;
    qint64 size_ = -1;
};

} // namespace orvanel::ui
