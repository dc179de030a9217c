/*
 * Writes and reads the mark that records how a packed sheet part is split into runs, and streams
 * the row runs. Bytes writes the mark for the directory's extra field. Of accepts a stored mark
 * only when its offsets, sizes and CRCs agree with the entry, and it unpacks the head and tail to
 * prove this. WalkBlocks hands the stored bytes between headEnd and tailStart to a BlockWalk one
 * block at a time, and BlockRowReader unpacks a single block and checks it against its RowBlock.
 */
#include "sheets/packed_rows.h"

#include "sheets/address.h"
#include "sheets/error.h"
#include "sheets/xlsx_package.h"

#include <algorithm>

namespace orvanel::sheets::xlsx {
namespace {

// Writes the low count bytes of value, least significant first; GetBytes reads them back in the
// same order.
void PutBytes(std::string& out, std::uint64_t value, int count) {
    for (int k = 0; k < count; ++k) {
        out += static_cast<char>((value >> (8 * k)) & 0xFF);
    }
}

std::uint64_t GetBytes(std::string_view bytes, std::size_t at, int count) {
    std::uint64_t value = 0;
    for (int k = 0; k < count; ++k) {
        value |= std::uint64_t{static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)])}
                 << (8 * k);
    }
    return value;
}

} // namespace

std::string RowsMark::Bytes() const {
    std::vector<RowBlock> joined = blocks;
    // crc32_combine gives the CRC of two runs joined end to end from their CRCs and the second
    // run's length, so joining needs no unpacking; an odd last block passes on alone. For example,
    // 5,000 blocks need 65 + 4 + 80,000 bytes, and one pass to 2,500 blocks (40,069 bytes) fits.
    while (kFixed + 4 + joined.size() * kBlockEntry + note.size() > kMaxMarkBytes &&
           joined.size() > 1) {
        std::vector<RowBlock> pairs;
        for (std::size_t i = 0; i < joined.size(); i += 2) {
            RowBlock block = joined[i];
            if (i + 1 < joined.size()) {
                const RowBlock& next = joined[i + 1];
                block.crc = static_cast<std::uint32_t>(
                    crc32_combine(block.crc, next.crc, static_cast<z_off_t>(next.size)));
                block.packedSize += next.packedSize;
                block.size += next.size;
                block.lastRow = next.lastRow;
            }
            pairs.push_back(block);
        }
        joined = std::move(pairs);
    }
    // The rows' CRC and size are built again from the blocks, starting from 0, the CRC of no
    // bytes.
    std::uint64_t rowsSize = 0;
    std::uint32_t rowsCrc = 0;
    for (const RowBlock& block : joined) {
        rowsCrc = static_cast<std::uint32_t>(
            crc32_combine(rowsCrc, block.crc, static_cast<z_off_t>(block.size)));
        rowsSize += block.size;
    }
    // The layout is the version byte, eight 8-byte values in the order Of reads them, a 4-byte
    // block count, 16 bytes per block (packed size, size, CRC and last row, 4 bytes each), and
    // then the note.
    std::string out(1, static_cast<char>(kRowsMarkVersion));
    for (const std::uint64_t value :
         {headEnd, tailStart, rowsSize, std::uint64_t{rowsCrc}, std::uint64_t{LastRow()},
          std::uint64_t{crc}, packedSize, size}) {
        PutBytes(out, value, 8);
    }
    PutBytes(out, joined.size(), 4);
    for (const RowBlock& block : joined) {
        PutBytes(out, block.packedSize, 4);
        PutBytes(out, block.size, 4);
        PutBytes(out, block.crc, 4);
        PutBytes(out, block.lastRow, 4);
    }
    return out + note;
}

std::optional<RowsMark> RowsMark::Of(ZipArchive& zip, const ZipEntry& entry) {
    const std::string bytes = zip.ExtraField(entry, kRowsMarkId);
    if (bytes.size() < kFixed || (bytes[0] != 1 && bytes[0] != 2) || entry.method != 8 ||
        entry.encrypted) {
        return std::nullopt;
    }
    std::uint64_t values[8] = {};
    for (std::size_t i = 0; i < 8; ++i) {
        values[i] = GetBytes(bytes, 1 + i * 8, 8);
    }
    RowsMark mark{values[0], values[1], static_cast<std::uint32_t>(values[5]), values[6], values[7],
                  {},        {}};
    // The rows taken as one run: the gap between the two offsets, with the stored totals that the
    // blocks must add up to. A version 1 mark holds only this run.
    const RowBlock all{values[1] - values[0], values[2], static_cast<std::uint32_t>(values[3]),
                       static_cast<std::uint32_t>(values[4])};
    std::size_t noteStart = kFixed;
    if (bytes[0] == 1) {
        mark.blocks.push_back(all);
    } else {
        if (bytes.size() < kFixed + 4) {
            return std::nullopt;
        }
        const std::uint64_t count = GetBytes(bytes, kFixed, 4);
        noteStart = kFixed + 4 + count * kBlockEntry;
        // The count is capped at what kMaxMarkBytes could hold, and every entry must lie inside
        // the field.
        if (count > kMaxMarkBytes / kBlockEntry || bytes.size() < noteStart) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = kFixed + 4 + i * kBlockEntry;
            mark.blocks.push_back({GetBytes(bytes, at, 4), GetBytes(bytes, at + 4, 4),
                                   static_cast<std::uint32_t>(GetBytes(bytes, at + 8, 4)),
                                   static_cast<std::uint32_t>(GetBytes(bytes, at + 12, 4))});
        }
    }
    mark.note = bytes.substr(noteStart);
    // Matching the directory's CRC and sizes rejects a part rewritten by other means.
    if (mark.crc != entry.crc || mark.packedSize != entry.compressedSize ||
        mark.size != entry.size || mark.headEnd > mark.tailStart ||
        mark.tailStart > mark.packedSize) {
        return std::nullopt;
    }
    // The blocks must fill the rows' run exactly, in row order, within a worksheet.
    std::uint64_t packed = 0;
    std::uint32_t lastRow = 0;
    for (const RowBlock& block : mark.blocks) {
        if (block.lastRow < lastRow || block.lastRow > static_cast<std::uint32_t>(kMaxRows) ||
            (block.packedSize == 0 && block.size != 0)) {
            return std::nullopt;
        }
        lastRow = block.lastRow;
        packed += block.packedSize;
    }
    if (packed != mark.tailStart - mark.headEnd || lastRow != all.lastRow) {
        return std::nullopt;
    }
    // The blocks' CRCs and sizes must make up the rows', and the head, the rows and the rest
    // the part's: blocks copied packed take their CRC from here, so a mark that does not
    // describe the part's bytes would put a wrong CRC into the next file.
    std::uint32_t rowsCrc = 0;
    std::uint64_t rowsSize = 0;
    for (const RowBlock& block : mark.blocks) {
        rowsCrc = static_cast<std::uint32_t>(
            crc32_combine(rowsCrc, block.crc, static_cast<z_off_t>(block.size)));
        rowsSize += block.size;
    }
    if (rowsCrc != all.crc || rowsSize != all.size) {
        return std::nullopt;
    }
    std::string head;
    std::string tail;
    try {
        // The tail can be unpacked on its own only if tailStart is a full-flush point.
        head = Unpacked(zip, entry, 0, mark.headEnd);
        tail = Unpacked(zip, entry, mark.tailStart, mark.packedSize);
    } catch (const WorkbookError&) {
        return std::nullopt; // the offsets are not where runs begin
    }
    const auto crcOf = [](std::string_view run) {
        return static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(run.data()), static_cast<uInt>(run.size())));
    };
    // Head, rows and tail, combined in that order, must give the entry's CRC and size.
    std::uint32_t partCrc = static_cast<std::uint32_t>(
        crc32_combine(crcOf(head), rowsCrc, static_cast<z_off_t>(rowsSize)));
    partCrc = static_cast<std::uint32_t>(
        crc32_combine(partCrc, crcOf(tail), static_cast<z_off_t>(tail.size())));
    if (partCrc != mark.crc || head.size() + rowsSize + tail.size() != mark.size) {
        return std::nullopt;
    }
    return mark;
}

// Unpacks packed bytes [begin, end) of a part that start at a full flush.
std::string Unpacked(ZipArchive& zip, const ZipEntry& entry, std::uint64_t begin,
                     std::uint64_t end) {
    // The inflater reads raw deflate, so begin must be 0 or a full-flush point. Damaged input or
    // output past kMaxSharedTextBytes throws WorkbookError.
    Inflater inflater(entry.name);
    std::string out;
    zip.ReadStored(
        entry,
        [&](std::string_view piece) {
            inflater.Feed(piece, [&](std::string_view bytes) {
                out += bytes;
                if (out.size() > kMaxSharedTextBytes) {
                    throw WorkbookError("part \"" + entry.name + "\" is too large");
                }
            });
        },
        begin, end);
    return out;
}

void BlockRowReader::Feed(std::string_view packed) {
    inflater_.Feed(packed, [&](std::string_view bytes) {
        size_ += bytes.size();
        crc_ = static_cast<std::uint32_t>(crc32(crc_, reinterpret_cast<const Bytef*>(bytes.data()),
                                                static_cast<uInt>(bytes.size())));
        // Throws as soon as the unpacked bytes exceed the mark's size, before the excess bytes
        // reach the row stream.
        if (size_ > block_.size) {
            throw WorkbookError("its sheet is damaged");
        }
        rows_.Feed(bytes);
    });
}

void BlockRowReader::Finish() {
    // Size and CRC can only be compared once the whole block is unpacked. The closing tag then
    // matches the one the constructor fed in.
    if (size_ != block_.size || crc_ != block_.crc) {
        throw WorkbookError("its sheet is damaged");
    }
    rows_.Feed(kClose);
    rows_.Finish();
}

// Reads the packed rows of the part once, from the first block to the last, handing each
// block's bytes to the walk; `end` may throw to stop early.
void WalkBlocks(ZipArchive& zip, const ZipEntry& entry, const RowsMark& mark,
                const BlockWalk& walk) {
    const std::vector<RowBlock>& blocks = mark.blocks;
    std::size_t i = 0;
    std::uint64_t left = 0; // packed bytes of block i still to come
    if (!blocks.empty()) {
        walk.begin(0);
        left = blocks[0].packedSize;
    }
    // Ends the current block and begins the next one while no packed bytes are left for it. Blocks
    // of packed size 0 get begin and end with no bytes, including any at the start.
    const auto settle = [&] {
        while (i < blocks.size() && left == 0) {
            walk.end(i);
            if (++i < blocks.size()) {
                walk.begin(i);
                left = blocks[i].packedSize;
            }
        }
    };
    settle();
    zip.ReadStored(
        entry,
        [&](std::string_view piece) {
            while (!piece.empty()) {
                if (i >= blocks.size()) {
                    throw WorkbookError("its sheet is damaged");
                }
                // Pieces are split at block edges: with blocks of 100 and 50 bytes, a 120-byte
                // piece gives 100 to block 0 and, after end(0) and begin(1), 20 to block 1.
                const auto take =
                    static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), left));
                walk.bytes(i, piece.substr(0, take));
                piece.remove_prefix(take);
                left -= take;
                settle();
            }
        },
        mark.headEnd, mark.tailStart);
    // The stored range ended before every block received its bytes.
    if (i < blocks.size()) {
        throw WorkbookError("its sheet is damaged");
    }
}

} // namespace orvanel::sheets::xlsx
