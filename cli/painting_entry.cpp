// The painting module's entry: the commands that paint documents, run for orvanel-cli.
#include "cli/bill_command.h"
#include "cli/case_command.h"
#include "cli/module_export.h"
#include "cli/painting_commands.h"
#include "cli/roster_run_command.h"
#include "cli/user_folders.h"

#include <algorithm>
#include <array>
#include <exception>
#include <ostream>

namespace orvanel::cli {

// The painting module links Qt Core through QtGui: it reads the user's folders itself.
UserFolders FindUserFolders() {
    return ReadUserFolders();
}

} // namespace orvanel::cli

extern "C" ORVANEL_MODULE_EXPORT int OrvanelCliPaint(const orvanel::cli::PaintingCall* call) {
    using namespace orvanel::cli;
    const std::array<Command, 3> commands{CaseCommand(), BillCommand(), RosterRunCommand()};
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& c) { return c.name == call->command; });
    if (command == commands.end()) {
        call->streams.err << "The painting module has no command \"" << call->command << "\"\n";
        return kExitRefused;
    }
    // The program's own one-line rule, kept on this side: nothing is thrown back across.
    try {
        return command->run(call->args, call->streams);
    } catch (const std::exception& e) {
        call->streams.err << OneLine(e.what()) << '\n';
        return kExitRefused;
    }
}
