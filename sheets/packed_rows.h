#pragma once

// The rows of a sheet part as the store packs them: in blocks that can be copied packed as
// they are, or unpacked on their own (see xlsx_stream.h).

#include "sheets/error.h"
#include "sheets/xml_item_stream.h"
#include "sheets/zip_archive.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace orvanel::sheets::xlsx {

// Where the rows of a sheet part we packed lie. The part is packed in runs, each ending at a
// full flush: the head up to <sheetData>, the rows in blocks of about kRowBlockBytes, and the
// rest. An edit then unpacks and packs again only the blocks holding the rows it changes
// (and the last block, while it is small, when rows are added after it) and copies every
// other block packed as it is; a read of a few rows unpacks only their blocks. Kept in the
// archive directory's extra field of the part, with the part's CRC and sizes, so a part
// changed by another program is never taken for ours.
constexpr std::uint16_t kRowsMarkId = 0x4f52;
constexpr std::uint8_t kRowsMarkVersion = 2; // 1: the rows in one run
// The directory gives an extra field at most 65,535 bytes; blocks past what fits in this are
// joined in pairs, which makes blocks larger but loses nothing.
constexpr std::size_t kMaxMarkBytes = 60000;

// One run of whole rows: its packed and unpacked size, the CRC of its unpacked bytes and
// the number of its last row (the rows after the run before it, up to this one, are in it).
struct RowBlock {
    std::uint64_t packedSize = 0;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    std::uint32_t lastRow = 0;
};

struct RowsMark {
    std::uint64_t headEnd = 0;   // packed offset where the rows begin
    std::uint64_t tailStart = 0; // packed offset where the rest begins
    std::uint32_t crc = 0;       // of the whole part
    std::uint64_t packedSize = 0;
    std::uint64_t size = 0;
    std::vector<RowBlock> blocks;
    std::string note;

    std::uint32_t LastRow() const { return blocks.empty() ? 0 : blocks.back().lastRow; }

    // The mark as the directory keeps it: blocks joined in pairs until it fits.
    std::string Bytes() const;
    // The mark of the entry, when it has one that still describes it.
    static std::optional<RowsMark> Of(ZipArchive& zip, const ZipEntry& entry);

  private:
    static constexpr std::size_t kFixed = 1 + 8 * 8;
    static constexpr std::size_t kBlockEntry = 16;
};

// Unpacks raw deflated bytes fed in pieces, from a full flush on.
class Inflater {
  public:
    explicit Inflater(std::string name) : name_(std::move(name)), buffer_(1 << 16, '\0') {
        if (inflateInit2(&stream_, -15) != Z_OK) {
            throw WorkbookError("cannot unpack a part");
        }
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    void Feed(std::string_view packed, const std::function<void(std::string_view)>& consume) {
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
        stream_.avail_in = static_cast<uInt>(packed.size());
        while (stream_.avail_in > 0 && status_ != Z_STREAM_END) {
            stream_.next_out = reinterpret_cast<Bytef*>(buffer_.data());
            stream_.avail_out = static_cast<uInt>(buffer_.size());
            status_ = inflate(&stream_, Z_NO_FLUSH);
            if (status_ != Z_OK && status_ != Z_STREAM_END && status_ != Z_BUF_ERROR) {
                throw WorkbookError("part \"" + name_ + "\" is damaged");
            }
            consume(std::string_view(buffer_.data(), buffer_.size() - stream_.avail_out));
        }
    }

  private:
    std::string name_;
    z_stream stream_{};
    std::string buffer_;
    int status_ = Z_OK;
};

// Unpacks packed bytes [begin, end) of a part that start at a full flush.
std::string Unpacked(ZipArchive& zip, const ZipEntry& entry, std::uint64_t begin,
                     std::uint64_t end);

// Unpacks one block of rows as its packed bytes come and passes its rows on as they are
// unpacked, so a block of any size is read holding one row; at the end the block is checked
// against its mark. The rows of a block have no container of their own: one is put around
// them.
class BlockRowReader {
  public:
    BlockRowReader(const ZipEntry& entry, const RowBlock& block,
                   std::function<void(std::string_view)> item,
                   std::function<void(std::string_view)> between)
        : block_(block), inflater_(entry.name), between_(std::move(between)),
          rows_("sheetData", 0, "row",
                {.markup =
                     [this](std::string_view token) {
                         if (token != kOpen && token != kClose) {
                             between_(token);
                         }
                     },
                 .item = std::move(item),
                 .containerEnd =
                     [](std::string_view, bool) {
                     }}) {
        rows_.Feed(kOpen);
    }

    void Feed(std::string_view packed);
    // The block is whole: checked against its mark, its last rows passed on.
    void Finish();

  private:
    static constexpr std::string_view kOpen = "<sheetData>";
    static constexpr std::string_view kClose = "</sheetData>";

    const RowBlock& block_;
    Inflater inflater_;
    std::function<void(std::string_view)> between_;
    XmlItemStream rows_;
    std::uint64_t size_ = 0;
    std::uint32_t crc_ = 0;
};

// What to do with each block of rows of a part we packed, as its packed bytes are read.
struct BlockWalk {
    std::function<void(std::size_t block)> begin;
    std::function<void(std::size_t block, std::string_view packed)> bytes;
    std::function<void(std::size_t block)> end;
};

// Reads the packed rows of the part once, from the first block to the last, handing each
// block's bytes to the walk; `end` may throw to stop early.
void WalkBlocks(ZipArchive& zip, const ZipEntry& entry, const RowsMark& mark,
                const BlockWalk& walk);

} // namespace orvanel::sheets::xlsx
