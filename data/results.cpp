#include "data/results.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "data/data_file.h"
#include "data/ways_out.h"
#include "platform/machine.h"

namespace syn {
namespace {

const char* const kResultsFile = "STAT_SYN.dat";
const std::string kEmptyName(kNameMax, '.');

int ReadFully(int fd, uint8_t* data, size_t size, size_t& got) {
  got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, data + got, size - got);
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    got += static_cast<size_t>(n);
  }
  return 0;
}

bool WriteFully(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::string Failure(const std::string& action, const std::filesystem::path& path) {
  return action + " " + path.filename().string() + ": " + std::strerror(errno);
}

// Where the table is saved: the file itself, or the file that a link of that
// name leads to, through links to links. That file need not exist yet:
// writing through the link creates it, and the link stays a link.
std::filesystem::path SaveTarget(const std::filesystem::path& path) {
  constexpr int kMostLinks = 40;  // a loop of links ends in an error at the open
  std::filesystem::path target = path;
  std::error_code ec;
  for (int hop = 0; hop < kMostLinks && std::filesystem::is_symlink(target, ec); ++hop) {
    const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
    if (ec) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

// Temporary files of earlier saves whose process was killed before its
// rename: NAME.new-PID-N with no process PID any more. Those of a copy of the
// game that is still running are left alone.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& prefix) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::directory_entry& entry = *it;
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789") != dash) continue;
    const long pid = std::strtol(rest.c_str(), nullptr, 10);
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) ::unlink(entry.path().c_str());
  }
}

// The new file's contents are complete and on disk before it takes the old
// file's name, so a reader only ever sees the old file or the new one. Returns
// an error description, empty on success; on failure the old file is as it was.
std::string ReplaceResultsFile(const std::filesystem::path& path, const std::vector<uint8_t>& head) {
  std::vector<uint8_t> contents = head;
  mode_t mode = 0666;  // a new file: umask applies
  bool keep_mode = false;

  // Non-blocking, so that a pipe of that name cannot hold the program up.
  const int old_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (old_fd >= 0) {
    struct stat st {};
    if (::fstat(old_fd, &st) != 0) {
      const std::string what = Failure("cannot examine", path);
      ::close(old_fd);
      return what;
    }
    if (!S_ISREG(st.st_mode)) {
      ::close(old_fd);
      return path.filename().string() + " is not a regular file";
    }
    // A file the player may not write stays as it is, as an overwrite in
    // place would leave it.
    const int probe = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (probe < 0) {
      const std::string what = Failure("cannot write", path);
      ::close(old_fd);
      return what;
    }
    ::close(probe);
    mode = st.st_mode & 07777;
    keep_mode = true;
    // The bytes after the table stay as they were.
    std::vector<uint8_t> old;
    const bool read_ok = ReadToEnd(old_fd, old);
    const std::string what = read_ok ? std::string() : Failure("cannot read", path);
    ::close(old_fd);
    if (!read_ok) return what;
    if (old.size() > head.size()) contents.insert(contents.end(), old.begin() + static_cast<long>(head.size()), old.end());
  } else if (struct stat st {}; errno == EACCES && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    // A file the player may write but not read: made anew with the table
    // alone, as creating the file over the old one does. One the player may
    // not write either stays as it is.
    const int probe = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0) return Failure("cannot write", path);
    ::close(probe);
    mode = st.st_mode & 07777;
    keep_mode = true;
  } else if (errno != ENOENT) {
    return Failure("cannot open", path);
  }

  // A fresh name beside the file, so the rename stays within one file system.
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder / (path.filename().string() + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(attempt));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Failure("cannot create a file beside", path);

  std::string what;
  if (keep_mode && ::fchmod(fd, mode) != 0) what = Failure("cannot set the mode of", temp);
  if (what.empty() && !WriteFully(fd, contents.data(), contents.size())) what = Failure("cannot write", temp);
  if (what.empty() && ::fsync(fd) != 0) what = Failure("cannot flush", temp);
  if (::close(fd) != 0 && what.empty()) what = Failure("cannot close", temp);
  if (what.empty() && ::rename(temp.c_str(), path.c_str()) != 0) what = Failure("cannot replace", path);
  if (!what.empty()) {
    ::unlink(temp.c_str());
    return what;
  }
  // Makes the new name itself durable; the file is already replaced, so a
  // failure here is not reported.
  const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  RemoveStaleTemporaries(folder, path.filename().string() + ".new-");
  return {};
}

}  // namespace

void ClearResults(GameState& s) {
  for (int k = 1; k <= kResultRows; ++k) s.ResultsTable[static_cast<size_t>(k)] = {kEmptyName, EmptyScore};
}

bool DecodeResults(std::span<const uint8_t> bytes, GameState& s) {
  if (bytes.size() < static_cast<size_t>(kResultsFileBytes)) return false;
  for (int k = 1; k <= kResultRows; ++k) {
    const uint8_t* record = bytes.data() + (k - 1) * kResultRecordBytes;
    const size_t length = record[0] > kNameMax ? kNameMax : record[0];
    ResultEntry& row = s.ResultsTable[static_cast<size_t>(k)];
    row.Name.assign(reinterpret_cast<const char*>(record + 1), length);
    row.Score = static_cast<int16_t>(record[18] | record[19] << 8);
  }
  return true;
}

std::array<uint8_t, kResultsFileBytes> EncodeResults(const GameState& s) {
  std::array<uint8_t, kResultsFileBytes> bytes{};  // unused name bytes are 0
  for (int k = 1; k <= kResultRows; ++k) {
    uint8_t* record = bytes.data() + (k - 1) * kResultRecordBytes;
    const ResultEntry& row = s.ResultsTable[static_cast<size_t>(k)];
    const std::string name = Cut(row.Name, kNameMax);
    record[0] = static_cast<uint8_t>(name.size());
    std::memcpy(record + 1, name.data(), name.size());
    const auto score = static_cast<uint16_t>(row.Score);
    record[18] = static_cast<uint8_t>(score & 0xFF);
    record[19] = static_cast<uint8_t>(score >> 8);
  }
  return bytes;
}

void LoadResults(Game& g) {
  // Read-only: a results file the player may not write still holds results.
  const int fd = OpenDataFile(g.pc.FilePath(kResultsFile));
  if (fd < 0) return;  // the table keeps its empty rows
  std::array<uint8_t, kResultsFileBytes> bytes{};
  size_t got = 0;
  const int read_result = ReadFully(fd, bytes.data(), bytes.size(), got);
  ::close(fd);
  if (read_result != 0 || !DecodeResults(std::span(bytes.data(), got), g.s)) ErrorStop(g, "Missing data format !");
}

void RankTotal(GameState& s) {
  auto& t = s.ResultsTable;
  int i = 1;
  while (i <= kResultRows && t[static_cast<size_t>(i)].Score >= s.TotalScore) ++i;
  if (i > kResultRows) {
    s.NewEntryRow = 0;
    return;
  }
  int j = kResultRows;
  while (j > 0 && t[static_cast<size_t>(j)].Score < 0) --j;
  if (j == kResultRows) j = kResultRows - 1;
  if (j == 0) j = 1;
  for (int k = j; k >= i; --k) t[static_cast<size_t>(k + 1)] = t[static_cast<size_t>(k)];
  t[static_cast<size_t>(i)] = {Cut(s.PlayerName, kNameMax), s.TotalScore};
  s.NewEntryRow = static_cast<int16_t>(i);
}

void SaveResults(Game& g) {
  if (g.s.ResultsTable[1].Score < 0) return;
  const std::array<uint8_t, kResultsFileBytes> head = EncodeResults(g.s);
  const std::string what = ReplaceResultsFile(SaveTarget(g.pc.FilePath(kResultsFile)), {head.begin(), head.end()});
  if (!what.empty()) IoErrorStop(g, what);
}

}  // namespace syn
