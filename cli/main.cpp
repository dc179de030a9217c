// orvanel-cli: the case engine without windows. Each subcommand lives in its own file and
// is listed once below; those that paint documents run in the painting module, loaded only
// for them (painting_commands.h).

#include "cli/command.h"
#include "cli/compute_command.h"
#include "cli/input_error.h"
#include "cli/painting_commands.h"
#include "cli/relief_command.h"
#include "cli/roster_command.h"
#include "cli/store_commands.h"
#include "cli/text_commands.h"
#include "sheets/file_names.h"
#include "sheets/platform_file.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace orvanel::cli;

std::vector<Command> Commands() {
    return {ComputeCommand(), LazyCaseCommand(),   LazyBillCommand(), StoreCommand(), DaCommand(),
            WordsCommand(),   CapitalizeCommand(), RosterCommand(),   ReliefCommand()};
}

void PrintUsage(std::ostream& err, const std::vector<Command>& commands) {
    err << "Usage: orvanel-cli COMMAND ARGUMENTS; commands:";
    for (const Command& command : commands) {
        err << "  " << command.name;
    }
    err << '\n';
}

} // namespace

int main(int argc, char** argv) {
    orvanel::sheets::platform::UseBinaryStandardStreams();
    const std::vector<Command> commands = Commands();
    const std::vector<std::string> words = orvanel::sheets::ProgramArguments(argc, argv);
    const std::vector<std::string_view> args(words.begin(), words.end());
    if (args.empty()) {
        PrintUsage(std::cerr, commands);
        return kExitRefused;
    }
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& c) { return c.name == args[0]; });
    if (command == commands.end()) {
        std::cerr << "Unknown command \"" << args[0] << "\". ";
        PrintUsage(std::cerr, commands);
        return kExitRefused;
    }
    try {
        return command->run(std::span(args).subspan(1), Streams{std::cin, std::cout, std::cerr});
    } catch (const std::exception& e) {
        std::cerr << OneLine(e.what()) << '\n';
        return kExitRefused;
    }
}
