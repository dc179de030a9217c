#pragma once

// What the window benchmarks share: a data folder of their own, the program started on it
// with its seams answered by the test doubles, windows opened from their menu items and let
// go again, and Google Benchmark run under a QApplication.
#include "tests/support/scripted_dialogs.h"
#include "tests/support/scripted_messages.h"
#include "ui/app/program.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace orvanel::bench {

// A data folder of its own, removed at the end; the templates are those the build wrote
// beside the program.
struct WindowData {
    QTemporaryDir folder;
    ui::ProgramFolders folders{.data = folder.path().toStdString(),
                               .program = QApplication::applicationDirPath().toStdString()};

    std::filesystem::path Path() const { return folders.data; }
};

// The windows' seams: messages answered from a queue, dialogs that answer what was set.
struct Seams {
    ui::ScriptedMessages messages;
    ui::ScriptedDialogs dialogs;

    // A message the program showed means the benchmark measured something else.
    void Check(benchmark::State& state) const {
        if (!messages.Shown().empty()) {
            state.SkipWithError(messages.Shown().front().text.toStdString().c_str());
        }
    }
};

// The program started on a data folder, its main window large enough to show the bill and
// the stored cases.
struct StartedProgram : Seams {
    ui::Program program;

    explicit StartedProgram(const ui::ProgramFolders& folders)
        : program(folders, messages, dialogs) {
        program.Start();
        program.Main().resize(1280, 900);
        QApplication::processEvents();
    }

    // The window the menu item (by its name) opens, as `window` of the program finds it.
    template <typename Window>
    Window& Open(const QString& menuItem, Window* (ui::Program::*window)() const) {
        program.Main().findChild<QAction*>(menuItem)->trigger();
        Window* opened = (program.*window)();
        if (!opened) {
            throw std::runtime_error("the window of " + menuItem.toStdString() + " did not open");
        }
        return *opened;
    }

    // Closes the window and lets it go, so that its menu item loads a new one.
    template <typename Window>
    void Close(Window* (ui::Program::*window)() const) {
        (program.*window)()->CloseWindow();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if ((program.*window)()) {
            throw std::runtime_error("the window did not close");
        }
    }
};

// Runs the benchmarks named by the arguments under a QApplication, on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise, without the platform's notices about window hints it
// ignores; `first` runs before them, in the fresh process.
int RunWindowBenchmarks(int argc, char** argv, const std::function<void()>& first = {});

} // namespace orvanel::bench
