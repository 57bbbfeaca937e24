// Data files on the host: finding a name as the game's old disks did,
// ignoring case, and reading a text file line by line in bounded pieces
// exactly as the same text is read from memory.
#include "host/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "pc/text_lines.h"
#include "tests/screens/scripted_game.h"

namespace syn {
namespace {

namespace fs = std::filesystem;

TEST(FindDataFile, TakesTheExactNameOrTheOneMatchIgnoringCase) {
  struct Case {
    const char* name;
    std::vector<std::string> entries;  // the folder's files
    std::string found;                 // the name looked up: "STAT_SYN.dat"
  };
  const Case cases[] = {
      {"exact name", {"STAT_SYN.dat", "STAT_SYN.DAT"}, "STAT_SYN.dat"},
      {"capitals alone", {"STAT_SYN.DAT", "HELP.PIC"}, "STAT_SYN.DAT"},
      {"small letters alone", {"stat_syn.dat"}, "stat_syn.dat"},
      {"two matches: the exact name", {"STAT_SYN.DAT", "stat_syn.dat"}, "STAT_SYN.dat"},
      {"no match: the exact name", {"STAT_SYN.BAK", "STATSYN.DAT"}, "STAT_SYN.dat"},
      // Case is folded for ASCII letters only: "É" is not "é".
      {"only ASCII letters fold", {"STAT_SYN.d\xc3\xa1t"}, "STAT_SYN.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempGameFolder folder;
    for (const std::string& entry : c.entries)
      test::WriteFile(folder.path() / entry, std::vector<uint8_t>{1});
    EXPECT_EQ(FindDataFile(folder.path(), "STAT_SYN.dat"), folder.path() / c.found);
  }
}

TEST(FindDataFile, ALinkOfTheExactNameIsTheFileEvenLeadingNowhere) {
  test::TempGameFolder folder;
  test::WriteFile(folder.path() / "STAT_SYN.DAT", std::vector<uint8_t>{1});
  fs::create_symlink("elsewhere.dat", folder.path() / "STAT_SYN.dat");
  EXPECT_EQ(FindDataFile(folder.path(), "STAT_SYN.dat"), folder.path() / "STAT_SYN.dat");
}

TEST(DataFileOpen, TellsWhyAFileIsNoDataFile) {
  test::TempGameFolder folder;
  test::WriteFile(folder.path() / "file", std::vector<uint8_t>{1, 2, 3});
  fs::create_directory(folder.path() / "folder");
  ASSERT_EQ(::mkfifo((folder.path() / "pipe").c_str(), 0600), 0);
  struct Case {
    const char* name;
    const char* why;  // empty: opened
    bool missing;
  };
  for (const Case& c :
       {Case{"file", "", false}, Case{"missing", "missing", true},
        Case{"folder", "not a regular file", false}, Case{"pipe", "not a regular file", false}}) {
    SCOPED_TRACE(c.name);
    HostResult<DataFile> file = DataFile::Open(folder.path() / c.name);
    ASSERT_EQ(file.ok(), *c.why == '\0');
    if (!file) {
      EXPECT_EQ(file.error().message, c.why);
      EXPECT_EQ(IsMissingFile(file.error()), c.missing);
      continue;
    }
    EXPECT_EQ(file.value().size(), 3u);
    std::vector<uint8_t> bytes(5, 0);
    EXPECT_EQ(file.value().ReadAt(1, bytes).value(), 2u);  // fewer only at the end
    EXPECT_EQ(file.value().Read(bytes).value(), 3u);       // the position was left at the start
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3, 0, 0}));
  }
}

// The lines of `text` with at most `keep` characters each, read from memory
// or from a file, until the text ends (and one line past it).
std::vector<std::string> Lines(const std::string& text, size_t keep, bool from_file) {
  test::TempGameFolder folder;
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  test::WriteFile(folder.path() / "text", bytes);
  HostResult<DataFile> file = DataFile::Open(folder.path() / "text");
  TextLineReader from_memory(bytes);
  TextLineReader from_disk(file.value());
  TextLineReader& reader = from_file ? from_disk : from_memory;
  std::vector<std::string> lines;
  std::string line;
  for (bool more = true; more;) {
    more = !reader.AtTextEnd();
    EXPECT_TRUE(reader.ReadLine(keep, line));
    lines.push_back(line);
  }
  return lines;
}

TEST(TextLineReader, AFileReadsAsTheSameTextInMemoryAcrossItsBuffers) {
  // Line ends, line feeds and the 1Ah end placed on and around the 16 KiB
  // boundaries of the file's reads, and lines far longer than a buffer.
  const std::string x(16384 - 5, 'x');
  const std::string long_line(100000, 'y');
  const std::string texts[] = {
      "abc\r\ndef\rghi\n\r\njkl",
      x + "ab\r\n\ncd*\r\n",  // CR ends a buffer, LF starts the next
      x + "abcd\r\nef\r\n",   // CR-LF split over the boundary
      long_line + "*z\r\n" + long_line + "\r\n" + "last*line",
      x + "abc\x1A"
          "def\r\nghi\r\n",  // the text ends at 1Ah
      std::string(40000, '\0') + "\r\nafter zeros\r\n",
  };
  for (const std::string& text : texts)
    for (size_t keep : {size_t{5}, size_t{255}, size_t{200000}}) {
      SCOPED_TRACE("text of " + std::to_string(text.size()) + " bytes, keeping " + std::to_string(keep));
      const std::vector<std::string> from_file = Lines(text, keep, true);
      EXPECT_EQ(from_file, Lines(text, keep, false));
      EXPECT_LE(from_file.front().size(), keep);
    }
}

}  // namespace
}  // namespace syn
