// A helper program for the tests of RunContained: behaves as its first argument says, as a
// helper that misbehaves would.
#include "sheets/contained_run.h"
#include "sheets/file_names.h"
#include "sheets/platform_file.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    orvanel::sheets::EndAtOnceOnFault();
    orvanel::sheets::platform::UseBinaryStandardStreams();
    const std::vector<std::string> arguments = orvanel::sheets::ProgramArguments(argc, argv);
    const std::string what = arguments.empty() ? "" : arguments.front();
    if (what == "sleep") {
        std::this_thread::sleep_for(std::chrono::minutes(2));
    } else if (what == "crash") {
        __builtin_trap();
    } else if (what == "talk") {
        for (;;) {
            std::fputs("y\n", stdout);
        }
    } else if (what == "answer") {
        std::cout << "out\n";
        std::cerr << "err\n";
        return 3;
    } else if (what == "greedy") {
        std::vector<char> memory(std::size_t{1} << 30, 1); // more than the limit allows
        return memory[12345] == 1 ? 0 : 1;
    } else if (what == "echo") { // each further argument on a line of its own
        for (std::size_t i = 1; i < arguments.size(); ++i) {
            std::cout << arguments[i] << '\n';
        }
    }
    return 0;
}
