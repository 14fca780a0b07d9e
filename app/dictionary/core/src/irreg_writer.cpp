/*
 * Writes the key index and record file that GetIrregForm reads. Entries are sorted, their forms
 * are written as lines, and each line's byte range is then stored with its key in index blocks.
 * Keys must already carry the part-of-speech letter, as in "Vgo", because the lookup searches for
 * that.
 */
#include "wb/dictionary/irreg_writer.h"

#include <algorithm>
#include <fstream>

#include "wb/dictionary/veskdb.h"

int writeIrregFiles(const std::string& keyFile, const std::string& recordFile,
                    std::vector<std::pair<std::string, std::vector<std::string>>> entries) {
    CIrregKeyData db;
    // The index's own comparison is used, since keys are appended to the blocks in this order.
    // Equal keys keep the order the caller gave.
    std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
        return db.compare(a.first.c_str(), b.first.c_str()) < 0;
    });
    // Records first: the key file holds each one's byte range.
    std::ofstream records(recordFile, std::ios::binary | std::ios::trunc);
    if (!records) return -2000;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    uint32_t at = 0;
    for (const auto& [key, forms] : entries) {
        std::string line;
        for (size_t i = 0; i < forms.size(); ++i) line += (i ? "\t" : "") + forms[i];
        line += "\n";
        records << line;
        // The size includes the line end, which the reader takes off. Forms went and gone make a
        // 10-byte line, so the first range is 0 and 10, and the next record starts at 10.
        ranges.emplace_back(at, static_cast<uint32_t>(line.size()));
        at += static_cast<uint32_t>(line.size());
    }
    records.close();
    // Checked after closing, so that errors in the final flush are caught as well.
    if (!records) return -2004;

    int rc = db.open(keyFile.c_str(), "w+");
    if (rc != 0) return rc;
    CIndex2& block = db.index2();
    const uint32_t blockSize = static_cast<uint32_t>(block.block.size());
    int32_t offset = 36;
    CIndex2 upper(db);
    if ((rc = upper.alloc(blockSize)) != 0) return rc;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& key = entries[i].first;
        const auto length = static_cast<uint32_t>(key.size() + 1);  // its zero byte counted
        block.list.seektail();
        rc = block.insertkey(key.c_str(), length, ranges[i].second, static_cast<int32_t>(ranges[i].first));
        if (rc == -1002) {
            // Full: the lower half is written as a block, the upper half goes on.
            upper.init();
            if ((rc = block.divide(upper)) != 0) return rc;
            if ((rc = db.writeBlock(offset)) != 0) return rc;
            offset += static_cast<int32_t>(blockSize);
            block.block = upper.block;
            // The block's bytes were just replaced, so the list must be loaded from them again
            // before the key is retried.
            block.list.load(block.block.data() + 4, blockSize);
            block.list.seektail();
            rc = block.insertkey(key.c_str(), length, ranges[i].second, static_cast<int32_t>(ranges[i].first));
        }
        if (rc != 0) return rc;
    }
    // The last block is still in memory here. It is written even when there are no entries.
    if ((rc = db.writeBlock(offset)) != 0) return rc;
    offset += static_cast<int32_t>(blockSize);
    db.setindex1offset(static_cast<uint32_t>(offset));
    return db.close();
}
