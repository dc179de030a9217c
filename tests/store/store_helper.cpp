// A writer of a record store in a process of its own, for the tests of the store's lock
// between processes:
//   store_helper hold FOLDER          takes the lock of FOLDER's DATA.xlsx, says "held", and
//                                     keeps it until it is killed
//   store_helper append FOLDER TAG N  appends N records named "TAG-i"; prints how many
//                                     were refused for the lock (exit 1 on another fault)
#include "sheets/file_names.h"
#include "store/record_store.h"
#include "store/store_error.h"
#include "store/store_lock.h"

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    using namespace orvanel;
    const std::vector<std::string> arguments = sheets::ProgramArguments(argc, argv);
    if (arguments.size() < 2) {
        return 2;
    }
    const std::filesystem::path folder = sheets::PathFromUtf8(arguments[1]);
    if (arguments[0] == "hold") {
        const store::StoreLock lock(folder / store::RecordStore::kFileName);
        std::cout << "held" << std::endl;
        std::this_thread::sleep_for(std::chrono::minutes(5));
        return 0;
    }
    if (arguments[0] != "append" || arguments.size() != 4) {
        return 2;
    }
    int refused = 0;
    for (int i = 0; i < std::stoi(arguments[3]); ++i) {
        store::Record record;
        record.Set(store::Field::EMPNAME, arguments[2] + "-" + std::to_string(i));
        record.Set(store::Field::DDOCODE, std::string("27010801"));
        try {
            store::RecordStore(folder).Append(record);
        } catch (const store::StoreError& error) {
            if (std::string(error.what()).find("is being changed by") == std::string::npos) {
                std::cerr << error.what() << '\n';
                return 1;
            }
            ++refused;
        }
    }
    std::cout << refused << '\n';
    return 0;
}
