/*
 * Reads one sheet of an .xlsx package row by row, and rewrites the sheets that edits name, without
 * building a model. Each reader feeds the sheet part in pieces to an XmlItemStream, which hands
 * each row under sheetData to a callback. That callback decodes the row into one reused SheetRow;
 * throwing StopReading from it ends the read early, and the throw is caught around the stream.
 * EditSheetCells groups the edits by part, copies every other entry and sends each edited part
 * through a SheetRewriter, from its packed blocks when RowsMark::Of finds a mark and from the
 * plain XML otherwise. The rewriter's mark, with the note and the written size, is attached under
 * kRowsMarkId, which FindMarkedSheet later looks for.
 */
#include "sheets/xlsx_stream.h"

#include "sheets/address.h"
#include "sheets/error.h"
#include "sheets/file_names.h"
#include "sheets/packed_rows.h"
#include "sheets/sheet_rewriter.h"
#include "sheets/xlsx_package.h"
#include "sheets/xml_item_stream.h"
#include "sheets/zip_archive.h"
#include "sheets/zip_writer.h"

#include <algorithm>
#include <ctime>
#include <optional>

namespace orvanel::sheets {
namespace {

using namespace xlsx;

// Stops the reading once the caller has seen enough.
struct StopReading {};

// The packed part of the chosen sheet and its mark, when the last edit left one.
struct MarkedSheet {
    SheetParts parts;
    ZipEntry entry;
    // Empty when no entry matches the sheet part or RowsMark::Of finds no mark on it.
    std::optional<RowsMark> mark;
};

// Matches entries by PartKey rather than by exact name and scans them all; when several match, the
// last in the archive gives both entry and mark.
MarkedSheet FindMarkedSheet(ZipArchive& zip, const SheetChoice& sheet) {
    MarkedSheet found{FindSheet(zip, sheet), {}, {}};
    const std::string part = PartKey(found.parts.sheet);
    for (const ZipEntry& entry : zip.Entries()) {
        if (PartKey(entry.name) == part) {
            found.entry = entry;
            found.mark = RowsMark::Of(zip, entry);
        }
    }
    return found;
}

// The rows of the sheet, each read by `read` into the row; `visit` is passed those it reads.
void StreamSheetRows(const std::filesystem::path& file, const SheetChoice& sheet,
                     const std::function<bool(RowReader&, std::string_view, SheetRow&)>& read,
                     const std::function<bool(const SheetRow&)>& visit) {
    NamingTheFile("Cannot read \"" + Utf8Name(file) + "\": ", [&] {
        ZipArchive zip(file);
        const SheetParts parts = FindSheet(zip, sheet);
        RowReader reader(zip, parts.sharedStrings);
        // One SheetRow is reused for every row, so `read` must fill it afresh each time.
        SheetRow row;
        XmlItemStream stream("sheetData", 1, "row",
                             {.markup = [](std::string_view) {},
                              .item =
                                  [&](std::string_view rowXml) {
                                      // A row `read` rejects is not visited; a visit returning
                                      // false throws StopReading, which unwinds out of Feed and
                                      // zip.Stream to the catch below.
                                      if (read(reader, rowXml, row) && !visit(row)) {
                                          throw StopReading{};
                                      }
                                  },
                              .containerEnd =
                                  [](std::string_view, bool) {
                                  }});
        try {
            zip.Stream(parts.sheet, kMaxStreamedSheetBytes,
                       [&](std::string_view piece) { stream.Feed(piece); });
            // Reached only when the whole part was fed; after StopReading the rest of the part is
            // neither read nor checked.
            stream.Finish();
        } catch (const StopReading&) {
        }
    });
}

} // namespace

void ReadSheetRows(const std::filesystem::path& file, const SheetChoice& sheet,
                   const std::function<bool(const SheetRow&)>& visit) {
    StreamSheetRows(
        file, sheet,
        [](RowReader& reader, std::string_view rowXml, SheetRow& row) {
            reader.Read(rowXml, row);
            return true;
        },
        visit);
}

void ReadSheetRowsWhere(const std::filesystem::path& file, const SheetChoice& sheet,
                        const RowKey& key, const std::function<bool(const SheetRow&)>& visit) {
    StreamSheetRows(
        file, sheet,
        [&](RowReader& reader, std::string_view rowXml, SheetRow& row) {
            // ReadIf fills `row` and returns true only for rows whose key cell `key.wanted` takes;
            // the others never reach `visit`.
            return reader.ReadIf(rowXml, key, row);
        },
        visit);
}

void EditSheetCells(const std::filesystem::path& source, const std::filesystem::path& out,
                    const std::vector<SheetEdit>& edits, std::uint64_t blockBytes) {
    // The prefix is empty because the caller names the file. Every edit is resolved and checked
    // before the writer opens `out`, so a bad sheet or column throws before anything is written.
    NamingTheFile("", [&] {
        ZipArchive zip(source);
        std::map<std::string, RowEdits> byPart; // a sheet named twice takes both edits
        // Per part, the note of the last edit naming that sheet; an earlier edit's note is
        // overwritten.
        std::map<std::string, std::string> notes;
        std::map<std::string, std::vector<std::function<void(const SheetRow&)>>> seen;
        std::string sharedStringsPart;
        for (const SheetEdit& edit : edits) {
            const SheetParts parts = FindSheet(zip, edit.sheet);
            sharedStringsPart = parts.sharedStrings;
            const std::string key = PartKey(parts.sheet);
            RowEdits& rows = byPart[key];
            notes[key] = edit.note;
            if (edit.seen) {
                seen[key].push_back(edit.seen);
            }
            for (const auto& [row, cells] : edit.rows) {
                CheckedRow(row);
                for (const auto& [col, value] : cells) {
                    // Columns run from 1 to kMaxCols, so 0 or kMaxCols + 1 throws.
                    if (col < 1 || col > kMaxCols) {
                        throw WorkbookError("column " + std::to_string(col) +
                                            " is outside a worksheet");
                    }
                    // Edits of one sheet merge; a cell named twice takes the later value.
                    rows[row][col] = value;
                }
            }
        }
        ZipWriter writer(out);
        std::size_t edited = 0;
        for (const ZipEntry& entry : zip.Entries()) {
            const auto edit = byPart.find(PartKey(entry.name));
            if (edit == byPart.end()) {
                writer.Copy(zip, entry, kRowsMarkId);
                continue;
            }
            // Counted so that a sheet FindSheet resolved but whose part has no entry in the
            // archive is caught after the loop.
            ++edited;
            writer.Begin(entry.name, std::time(nullptr));
            // Created on first request only, so a rewrite that never asks for shared texts does
            // not open their part.
            std::unique_ptr<SharedTexts> sharedTexts;
            // operator[] yields an empty list when no edit of this part gave a hook; the rewriter
            // then gets an empty function rather than one that loops over nothing.
            const auto& seenHere = seen[edit->first];
            SheetRewriter rewriter(
                edit->second, writer, blockBytes,
                [&]() -> SharedTexts& {
                    if (!sharedTexts) {
                        sharedTexts = std::make_unique<SharedTexts>(zip, sharedStringsPart, false);
                    }
                    return *sharedTexts;
                },
                seenHere.empty() ? std::function<void(const SheetRow&)>()
                                 : [&](const SheetRow& row) {
                                       for (const auto& hook : seenHere) {
                                           hook(row);
                                       }
                                   });
            // A marked part is rewritten through its blocks; an unmarked one is streamed as XML,
            // handing markup, rows and the sheetData end to the rewriter in file order.
            if (const auto mark = RowsMark::Of(zip, entry)) {
                rewriter.RewritePacked(zip, entry, *mark);
            } else {
                XmlItemStream stream(
                    "sheetData", 1, "row",
                    {.markup = [&](std::string_view token) { rewriter.Markup(token); },
                     .item = [&](std::string_view rowXml) { rewriter.Row(rowXml); },
                     .containerEnd =
                         [&](std::string_view tag, bool selfClosing) {
                             rewriter.ContainerEnd(tag, selfClosing);
                         }});
                zip.Stream(entry.name, kMaxStreamedSheetBytes,
                           [&](std::string_view piece) { stream.Feed(piece); });
                stream.Finish();
            }
            rewriter.Finish();
            const std::uint64_t size = writer.End();
            // What is written must read again: a sheet past the reading limit is refused now.
            if (size > kMaxStreamedSheetBytes) {
                throw WorkbookError("the sheet would be too large to read again");
            }
            // Built only after the size check, so a sheet too large to read again never gets a
            // mark.
            RowsMark written = rewriter.Mark(notes[edit->first]);
            written.size = size;
            writer.SetExtraField(kRowsMarkId, written.Bytes());
        }
        if (edited != byPart.size()) {
            throw WorkbookError("a sheet is missing its part");
        }
        writer.Finish();
    });
}

void ReadSheetRowsIn(const std::filesystem::path& file, const SheetChoice& sheet,
                     const std::vector<RowSpan>& spans,
                     const std::function<bool(const SheetRow&)>& visit) {
    // The highest row any span reaches; reading stops there. For spans {3,5} and {10,12} it is 12.
    // Below 1 no row can match, so the file is not even opened.
    int lastWanted = 0;
    for (const RowSpan& span : spans) {
        lastWanted = std::max(lastWanted, span.last);
    }
    if (lastWanted < 1) {
        return;
    }
    const auto wanted = [&](int number) {
        return std::any_of(spans.begin(), spans.end(), [&](const RowSpan& span) {
            return span.first <= number && number <= span.last;
        });
    };
    NamingTheFile("Cannot read \"" + Utf8Name(file) + "\": ", [&] {
        ZipArchive zip(file);
        const MarkedSheet found = FindMarkedSheet(zip, sheet);
        RowReader reader(zip, found.parts.sharedStrings, true);
        SheetRow row;
        // Starts past every row so the block check cannot fail before a block has set its end.
        int blockLast = kMaxRows;
        const auto item = [&](std::string_view rowXml) {
            // RowNumber gets the number of this row, using the one before (row.number) for a row
            // that has none.
            const int number = RowNumber(rowXml, row.number);
            // The rows of our own blocks come in order, each in the block its mark names.
            if (found.mark && (number <= row.number || number > blockLast)) {
                throw WorkbookError("its sheet is damaged: row " + std::to_string(number) +
                                    " lies outside its block");
            }
            // An unwanted row is not decoded, but its number is kept so the order check and the
            // next unnumbered row still work.
            if (!wanted(number)) {
                row.number = number; // passed over unread
            } else {
                reader.Read(rowXml, row);
                if (!visit(row)) {
                    throw StopReading{};
                }
            }
            // Rows after the last wanted one cannot match, so the read ends here even while
            // `visit` keeps asking.
            if (number >= lastWanted) {
                throw StopReading{};
            }
        };
        try {
            // Blocks are chosen from the mark alone: block i holds the rows after the previous
            // block's lastRow up to its own and is wanted when a span overlaps them. With blocks
            // ending at rows 100, 250 and 400, the span {120,130} overlaps only block 1, so
            // lastHolding is 1.
            if (found.mark) {
                const std::vector<RowBlock>& blocks = found.mark->blocks;
                std::vector<bool> holds(blocks.size());
                std::size_t lastHolding = blocks.size();
                for (std::size_t i = 0; i < blocks.size(); ++i) {
                    const int before = i == 0 ? 0 : static_cast<int>(blocks[i - 1].lastRow);
                    holds[i] = std::any_of(spans.begin(), spans.end(), [&](const RowSpan& span) {
                        return span.first <= static_cast<int>(blocks[i].lastRow) &&
                               span.last > before;
                    });
                    lastHolding = holds[i] ? i : lastHolding;
                }
                if (lastHolding == blocks.size()) {
                    return;
                }
                // Engaged only while a wanted block is walked, so the bytes of other blocks are
                // dropped undecoded.
                std::optional<BlockRowReader> rows;
                WalkBlocks(zip, found.entry, *found.mark,
                           {.begin =
                                [&](std::size_t i) {
                                    if (holds[i]) {
                                        // a row without a number follows the one before
                                        row.number =
                                            i == 0 ? 0 : static_cast<int>(blocks[i - 1].lastRow);
                                        blockLast = static_cast<int>(blocks[i].lastRow);
                                        // Rows of the block go to the same `item` as the plain
                                        // path; their markup is ignored.
                                        rows.emplace(found.entry, blocks[i], item,
                                                     [](std::string_view) {});
                                    }
                                },
                            .bytes =
                                [&](std::size_t, std::string_view packed) {
                                    if (rows) {
                                        rows->Feed(packed);
                                    }
                                },
                            .end =
                                [&](std::size_t i) {
                                    if (rows) {
                                        rows->Finish();
                                        rows.reset();
                                    }
                                    // After the last wanted block the walk is ended, so later
                                    // blocks are never read.
                                    if (i == lastHolding) {
                                        throw StopReading{};
                                    }
                                }});
                return;
            }
            // Without a mark the part is read from its first row, the same `item` deciding what to
            // decode and when to stop.
            XmlItemStream stream("sheetData", 1, "row",
                                 {.markup = [](std::string_view) {},
                                  .item = item,
                                  .containerEnd =
                                      [](std::string_view, bool) {
                                      }});
            zip.Stream(found.parts.sheet, kMaxStreamedSheetBytes,
                       [&](std::string_view piece) { stream.Feed(piece); });
            stream.Finish();
        } catch (const StopReading&) {
        }
    });
}

std::optional<std::string> ReadSheetNote(const std::filesystem::path& file,
                                         const SheetChoice& sheet) {
    return NamingTheFile(
        "Cannot read \"" + Utf8Name(file) + "\": ", [&]() -> std::optional<std::string> {
            ZipArchive zip(file);
            const MarkedSheet found = FindMarkedSheet(zip, sheet);
            // A mark with an empty note reads as no note, as a sheet without a mark does.
            if (found.mark && !found.mark->note.empty()) {
                return found.mark->note;
            }
            return std::nullopt;
        });
}

} // namespace orvanel::sheets
