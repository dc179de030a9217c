#include "cli/painting_commands.h"

#include "cli/input_error.h"
#include "cli/module_loader.h"

namespace orvanel::cli {

namespace {

// The build names the module's file; a build without the page renderer has none.
PaintingEntry LoadPainting() {
#ifdef ORVANEL_PAINTING_MODULE
    return reinterpret_cast<PaintingEntry>(
        LoadModuleEntry(ORVANEL_PAINTING_MODULE, kPaintingEntryName, "writes the documents"));
#else
    throw InputError("This orvanel-cli was built without the page renderer and writes no "
                     "documents");
#endif
}

int RunCase(std::span<const std::string_view> args, Streams streams) {
    return RunPaintingCommand("case", args, streams);
}

int RunBill(std::span<const std::string_view> args, Streams streams) {
    return RunPaintingCommand("bill", args, streams);
}

} // namespace

int RunPaintingCommand(std::string_view command, std::span<const std::string_view> args,
                       Streams streams) {
    static const PaintingEntry entry = LoadPainting();
    const PaintingCall call{command, args, streams};
    return entry(&call);
}

Command LazyCaseCommand() {
    return {"case", RunCase};
}

Command LazyBillCommand() {
    return {"bill", RunBill};
}

} // namespace orvanel::cli
