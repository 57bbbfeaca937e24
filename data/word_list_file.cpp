// Reading SYN_N_R.LET from the current directory, line by line; the rules of
// reading are ReadWordList's.
#include "data/word_list.h"
#include "data/level_times.h"
#include "data/ways_out.h"
#include "host/files.h"
#include "pc/machine.h"
#include "pc/text_lines.h"

namespace syn {

namespace {

WordListStatus ReadWordListFile(Game& g, const char* name) {
  HostResult<DataFile> file = DataFile::Open(g.pc.FilePath(name));
  if (!file) ErrorStop(g, " NOT FOUND !  \r\n");
  // Skipping the rest of a very long line may read much of a large file:
  // quit requests (SIGTERM, a closed window) are served meanwhile.
  TextLineReader lines(file.value(), [&g] { g.pc.console.Service(); });
  return ReadWordList(lines, g.s);
}

}  // namespace

// Another list chosen to play is placed in memory by the front end; it is
// read by the same rules.
void LoadWordList(Game& g) {
  const char* const name = kWordListFileName;
  const std::vector<uint8_t>* placed = g.pc.PlacedFile(name);
  switch (placed != nullptr ? ParseWordList(*placed, g.s) : ReadWordListFile(g, name)) {
    case WordListStatus::Loaded: break;
    case WordListStatus::BadFormat: ErrorStop(g, "Missing data format !");
    case WordListStatus::ReadError:
      ErrorStop(g, std::string("Input/output error: cannot read ") + name + "\r\n");
  }
  ComputeLevelTimes(g.s);
}

}  // namespace syn
