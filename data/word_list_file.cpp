// Reading SYN_N_R.LET from the current directory; the rules of reading are
// ParseWordList's.
#include <unistd.h>

#include <vector>

#include "data/data_file.h"
#include "data/word_list.h"
#include "data/ways_out.h"
#include "platform/machine.h"
#include "data/level_times.h"

namespace syn {

void LoadWordList(Game& g) {
  const int fd = OpenDataFile(g.pc.FilePath("SYN_N_R.LET"));
  if (fd < 0) ErrorStop(g, " NOT FOUND !  \r\n");
  std::vector<uint8_t> bytes;
  const bool read = ReadToEnd(fd, bytes);
  ::close(fd);
  if (!read) ErrorStop(g, "Input/output error: cannot read SYN_N_R.LET\r\n");
  if (ParseWordList(bytes, g.s) != WordListStatus::Loaded) ErrorStop(g, "Missing data format !");
  ComputeLevelTimes(g.s);
}

}  // namespace syn
