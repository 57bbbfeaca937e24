// The results file on the host's disk: reading the start of it, and saving a
// new start into it, safe against a second copy of the game saving at the
// same time and against a kill at any moment. Every system call of the
// results file lives here.
//
// Symbolic links named like the file are followed, except one in a folder
// that others than the player may write (its group or everybody: a class's
// folder, a shared temporary folder) that belongs neither to the player nor
// to the folder's owner: such a link may have been planted to make the game
// write another user's file, and is refused.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/result.h"

namespace syn {

// How long a save waits for the lock another copy of the game holds on the
// results file (or on its folder, while the file is first created).
struct LockPatience {
  // The lock held by the same copy, the file unchanged, this long: the save
  // gives up.
  std::chrono::milliseconds unchanged{3000};
  // However busy the other copies are, the save gives up after this long.
  std::chrono::milliseconds overall{60000};
};

// Reads the first bytes.size() bytes of the file into `bytes`: the number
// read, fewer when the file is shorter or a read fails; an error when the
// file cannot be opened, is no regular file, or is a refused link.
HostResult<size_t> ReadHostFileStart(const std::filesystem::path& path, std::span<uint8_t> bytes);

// Given the file's first bytes as found under the lock (as many as the table
// holds, fewer when the file is shorter; nullptr when the file is new),
// returns the table to write: exactly as many bytes as the save was asked to
// write. Nothing when the bytes found are no results table: the save then
// refuses to write over them.
using ComposeTable = std::function<std::optional<std::vector<uint8_t>>(const std::vector<uint8_t>* found)>;

// The save's report when ComposeTable gives nothing: the file `name` is left
// as it was.
inline HostError NoResultsTable(const std::string& name) { return {0, name + " is not a results table"}; }

// `compose` with its table cut or padded to exactly `table_bytes` bytes, as
// the save writes it.
inline ComposeTable SizedTo(size_t table_bytes, const ComposeTable& compose) {
  return [table_bytes, &compose](const std::vector<uint8_t>* found) {
    std::optional<std::vector<uint8_t>> table = compose(found);
    if (table) table->resize(table_bytes);
    return table;
  };
}

// Saves a table of `table_bytes` bytes at the start of the file.
//
// An existing file is opened once, checked on its descriptor to be a regular
// file, locked (waiting at most `lock_wait` for another copy of the game),
// its table read again (a file whose start is no results table is refused),
// and the composed table written in place with one
// positioned write, then flushed to disk. The file keeps its inode, owner,
// group, mode, links and every byte after the table, which are never read.
//
// A missing file is written whole under a temporary name with an unguessable
// part, flushed, and given the name only if the name is still free; when
// another copy created the file meanwhile, that file is updated in place.
//
// On failure the error says what went wrong, in words naming the file, and
// nothing has been written to the file.
HostStatus SaveHostFileStart(const std::filesystem::path& path, size_t table_bytes,
                             const LockPatience& patience, const ComposeTable& compose);

}  // namespace syn
