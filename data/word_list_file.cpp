// Reading SYN_N_R.LET from the current directory; the rules of reading are
// ParseWordList's.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "data/word_list.h"
#include "game/program.h"
#include "platform/machine.h"
#include "screens/level.h"

namespace syn {
namespace {

enum class ReadResult { Read, NotOpened, Failed };

// Reads a whole file. Only a file can be opened as one: a folder or a pipe
// of that name counts as missing (and cannot hold the program up).
ReadResult ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return ReadResult::NotOpened;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return ReadResult::NotOpened;
  }
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return ReadResult::Failed;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return ReadResult::Read;
}

}  // namespace

void LoadWordList(Game& g) {
  std::vector<uint8_t> bytes;
  switch (ReadWholeFile(g.pc.FilePath("SYN_N_R.LET").string(), bytes)) {
    case ReadResult::NotOpened:
      ErrorStop(g, " NOT FOUND !  \r\n");
    case ReadResult::Failed:
      ErrorStop(g, "Input/output error: cannot read SYN_N_R.LET\r\n");
    case ReadResult::Read:
      break;
  }
  if (ParseWordList(bytes, g.s) != WordListStatus::Loaded) ErrorStop(g, "Missing data format !");
  ComputeLevelTimes(g.s);
}

}  // namespace syn
