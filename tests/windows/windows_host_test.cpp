// The Windows host services under wine: the results file against another
// copy's mandatory lock, names in Cyrillic, data files read in binary mode,
// and the folder rule of the Windows game.
#include <windows.h>
#undef ReplaceFile  // the system's macro for ReplaceFileW, not the host service of that name

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <thread>

#include "host/game_folders.h"
#include "host/files.h"
#include "host/results_file.h"
#include "host/program_inputs.h"
#include "tests/support/temp_game_folder.h"

namespace syn {
namespace {

namespace fs = std::filesystem;
using test::TempGameFolder;

// Length in bytes of the table at the start of the file. Saves here replace these 8 bytes; the
// file may go on after them.
constexpr size_t kTable = 8;

// A file that cannot be opened gives an empty vector, so comparing it with expected bytes fails
// and does not throw.
std::vector<uint8_t> ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteWhole(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The patience of the game's save, or one that gives up at once.
const LockPatience kPatient;
const LockPatience kImpatient{std::chrono::milliseconds(50), std::chrono::milliseconds(50)};

// What a save reported: empty when it worked.
std::string Report(const HostStatus& status) { return status ? "" : status.error().message; }

// A table of kTable bytes all `value`.
ComposeTable TableOf(uint8_t value) {
  // Takes value by copy, since the function outlives this call, and ignores the bytes found in the
  // file.
  return [value](const std::vector<uint8_t>*) { return std::vector<uint8_t>(kTable, value); };
}

// Another copy of the game holding the results file locked, as its save
// does, until Release().
class OtherCopysLock {
 public:
  // The share flags let others open the file meanwhile, so it is the lock and not the open that
  // stops them. Windows applies it to other handles even in this process, which lets one test play
  // both copies. The file must exist already.
  explicit OtherCopysLock(const fs::path& file)
      : handle_(CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
    OVERLAPPED at{};
    // The zeroed OVERLAPPED starts the range at byte 0, and the two MAXDWORD halves of the length
    // carry it past the end of the file. The call returns at once if it cannot lock, so tests must
    // check locked().
    locked_ =
        handle_ != INVALID_HANDLE_VALUE &&
        LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &at);
  }
  ~OtherCopysLock() {
    // Unlocking needs the handle still open, so it comes before CloseHandle.
    Release();
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  bool locked() const { return locked_; }
  void Release() {
    OVERLAPPED at{};
    // The range must be the one that was locked. Clearing locked_ makes the destructor's later
    // call do nothing.
    if (locked_) UnlockFileEx(handle_, 0, MAXDWORD, MAXDWORD, &at);
    locked_ = false;
  }

 private:
  HANDLE handle_;
  bool locked_ = false;
};

TEST(WindowsResultsFile, ALockedFileIsWaitedForThenSavedOrReportedUnchanged) {
  TempGameFolder folder("locked");
  const fs::path file = folder.File(kResultsFileName);
  const std::vector<uint8_t> before = {1, 1, 1, 1, 1, 1, 1, 1, 'k', 'e', 'p', 't'};
  WriteWhole(file, before);

  {  // Held past the wait: the same report as on Linux, and nothing written.
    OtherCopysLock other(file);
    ASSERT_TRUE(other.locked());
    EXPECT_EQ(Report(SaveHostFileStart(file, kTable, kImpatient, TableOf(7))),
              "STAT_SYN.dat stays locked by another copy of the game");
  }
  // Read only after the block has ended: ReadWhole uses a handle of its own, which the lock would
  // stop.
  EXPECT_EQ(ReadWhole(file), before);

  {  // Released while the save waits: the save goes through, in place.
    OtherCopysLock other(file);
    ASSERT_TRUE(other.locked());
    // Keeps the lock held until the main thread is about to save.
    std::atomic<bool> save_started{false};
    std::thread release([&] {
      while (!save_started) std::this_thread::yield();
      other.Release();
    });
    save_started = true;
    const std::string problem = Report(SaveHostFileStart(file, kTable, kPatient, TableOf(7)));
    // The thread uses other and save_started by reference, so it must end before the block does.
    release.join();
    EXPECT_EQ(problem, "");
  }
  std::vector<uint8_t> after(kTable, 7);
  after.insert(after.end(), before.begin() + kTable, before.end());
  EXPECT_EQ(ReadWhole(file), after);  // the bytes after the table kept

  {  // A read waits for the other copy's save instead of failing on its lock.
    OtherCopysLock other(file);
    ASSERT_TRUE(other.locked());
    std::thread release([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      other.Release();
    });
    std::vector<uint8_t> start(kTable);
    const HostResult<size_t> got = ReadHostFileStart(file, start);
    // Joined before the ASSERT, which returns from the test on failure; destroying a thread that
    // is still joinable ends the whole program.
    release.join();
    ASSERT_TRUE(got);
    // The file holds 12 bytes; the size of start limits the read to 8.
    EXPECT_EQ(got.value(), kTable);
    EXPECT_EQ(start, std::vector<uint8_t>(kTable, 7));
  }
}

TEST(WindowsResultsFile, CyrillicFolderIsCreatedIntoThenUpdatedLeavingNoTemporaryFile) {
  TempGameFolder base("cyrillic");
  // A narrow string would be read in the system's code page; PathFromUtf8 takes the bytes as
  // UTF-8.
  const fs::path folder = base.path() / PathFromUtf8("Игорь") / PathFromUtf8("Игра");
  fs::create_directories(folder);
  const fs::path file = folder / kResultsFileName;

  // The first save finds no file and creates it, the second updates it, so both ways of writing
  // are covered.
  EXPECT_EQ(Report(SaveHostFileStart(file, kTable, kPatient, TableOf(3))), "");
  EXPECT_EQ(ReadWhole(file), std::vector<uint8_t>(kTable, 3));
  std::vector<uint8_t> seen_by_update;
  EXPECT_EQ(Report(SaveHostFileStart(file, kTable, kPatient,
                                     [&](const std::vector<uint8_t>* found) {
                                       // With a null found, seen_by_update stays empty and the
                                       // check below fails.
                                       if (found) seen_by_update = *found;
                                       return std::vector<uint8_t>(kTable, 4);
                                     })),
            "");
  EXPECT_EQ(seen_by_update, std::vector<uint8_t>(kTable, 3));
  EXPECT_EQ(ReadWhole(file), std::vector<uint8_t>(kTable, 4));
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 1u);
}

TEST(WindowsResultsFile, AMissingFolderIsReportedAndAFolderIsNoResultsFile) {
  TempGameFolder folder("missing");
  EXPECT_NE(Report(SaveHostFileStart(folder.path() / "gone" / kResultsFileName, kTable, kPatient, TableOf(1))),
            "");
  fs::create_directory(folder.File(kResultsFileName));
  EXPECT_EQ(Report(SaveHostFileStart(folder.File(kResultsFileName), kTable, kPatient, TableOf(1))),
            "STAT_SYN.dat is not a regular file");
  std::vector<uint8_t> start(kTable);
  EXPECT_FALSE(ReadHostFileStart(folder.File(kResultsFileName), start));
}

// Puts the last change of a file or folder two minutes back (the runtime's
// own call cannot change a folder's).
void MakeTwoMinutesOld(const fs::path& path) {
  const HANDLE handle = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE) << Utf8FromPath(path);
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER time{};
  time.LowPart = now.dwLowDateTime;
  time.HighPart = now.dwHighDateTime;
  time.QuadPart -= 2ULL * 60 * 10'000'000;  // in 100 ns
  const FILETIME then{time.LowPart, time.HighPart};
  EXPECT_TRUE(SetFileTime(handle, nullptr, nullptr, &then));
  CloseHandle(handle);
}

// A save killed before its rename leaves its file of a temporary name: the
// results file's next save, and the next replacement of a small file (the
// window's settings), remove their own once they are a minute old. A file
// another copy is writing now, a folder, and names of another form stay.
TEST(WindowsLeftovers, NextSaveRemovesOldFilesOfItsOwnTemporaryNames) {
  struct Saver {
    const char* name;
    std::function<HostStatus(const fs::path&)> save;
  };
  const Saver savers[] = {
      {kResultsFileName,
       [](const fs::path& file) { return SaveHostFileStart(file, kTable, kPatient, TableOf(5)); }},
      {"window.conf", [](const fs::path& file) { return ReplaceFile(file, "width=700\n"); }},
  };
  struct Planted {
    const char* suffix;
    bool folder, old, removed;
  };
  const Planted planted[] = {
      {".new-0123456789abcdef", false, true, true},
      {".new-fedcba9876543210", false, false, false},  // another copy's save going on now
      {".new-00000000000000aa", true, true, false},
      {".new-0123456789abcde", false, true, false},  // 15 digits
      {".tmp-0123456789abcdef", false, true, false},
  };
  for (const Saver& saver : savers) {
    SCOPED_TRACE(saver.name);
    TempGameFolder folder("leftovers");
    for (const Planted& p : planted) {
      const fs::path at = folder.File(std::string(saver.name) + p.suffix);
      if (p.folder) {
        fs::create_directory(at);
      } else {
        std::ofstream(at) << "left";
      }
      if (p.old) MakeTwoMinutesOld(at);
    }
    ASSERT_EQ(Report(saver.save(folder.File(saver.name))), "");
    for (const Planted& p : planted)
      EXPECT_EQ(fs::exists(folder.File(std::string(saver.name) + p.suffix)), !p.removed) << p.suffix;
  }
}

TEST(WindowsDataFile, ReadsEveryByteOfACyrillicNameInBinaryMode) {
  TempGameFolder folder("binary");
  const fs::path file = folder.path() / PathFromUtf8("Слова.LET");
  // CR LF and 1Ah, which a text-mode read would turn into LF and an end.
  const std::vector<uint8_t> bytes = {'a', 0x0D, 0x0A, 'b', 0x1A, 'c', 0x0D, 0x0A};
  WriteWhole(file, bytes);
  HostResult<DataFile> opened = DataFile::Open(file);
  ASSERT_TRUE(opened);
  DataFile& data = opened.value();
  EXPECT_EQ(data.size(), bytes.size());
  // Four bytes more than the file, so the counts must come from its end and not from the buffer.
  // From offset 3 that is 8 - 3 = 5 bytes, starting at b.
  std::vector<uint8_t> got(bytes.size() + 4);
  HostResult<size_t> n = data.ReadAt(3, got);
  ASSERT_TRUE(n);
  EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.begin() + static_cast<long>(n.value())),
            std::vector<uint8_t>(bytes.begin() + 3, bytes.end()));
  n = data.Read(got);  // the position was left at the start
  ASSERT_TRUE(n);
  EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.begin() + static_cast<long>(n.value())), bytes);

  const HostResult<DataFile> missing = DataFile::Open(folder.path() / "none");
  ASSERT_FALSE(missing);
  EXPECT_TRUE(IsMissingFile(missing.error()));
  const HostResult<DataFile> a_folder = DataFile::Open(folder.path());
  ASSERT_FALSE(a_folder);
  EXPECT_EQ(a_folder.error().message, "not a regular file");
}

// Explorer starts a program in its own folder: a copy there that may not be
// written (a write-protected stick, Program Files) keeps its results in
// %APPDATA%\Synonyms, whether it is the current folder or only the
// program's.
TEST(WindowsGameFolders, FirstMatchingRuleWins) {
  TempGameFolder base("rule");
  const fs::path portable = base.path() / "portable", installed = base.path() / "installed",
                 current = base.path() / "current";
  fs::create_directories(portable);
  fs::create_directories(installed / "data");
  fs::create_directories(current);
  std::ofstream(portable / kWordListFileName) << "x";
  std::ofstream(installed / "data" / kWordListFileName) << "x";
  const fs::path app_data = base.path() / PathFromUtf8("Данные");
  struct Case {
    const char* what;
    std::optional<fs::path> game_dir;
    fs::path current;
    bool current_holds_list;
    fs::path program_folder;
    fs::path read_only;  // the one folder the game may not save into, if any
    GameFolderSource source;
    fs::path own;
    std::optional<fs::path> shipped;
  };
  const fs::path synonyms = app_data / "Synonyms";
  const Case cases[] = {
      {"--game-dir first", base.path() / "given", current, true, portable, fs::path(),
       GameFolderSource::kGameDirOption, base.path() / "given", std::nullopt},
      {"the current folder with the word list", std::nullopt, current, true, portable, fs::path(),
       GameFolderSource::kCurrentDir, current, std::nullopt},
      {"a current folder with the word list that may not be written", std::nullopt, current, true, installed,
       current, GameFolderSource::kCurrentDirReadOnly, synonyms, current},
      {"started from Explorer in a portable copy that may not be written", std::nullopt, portable, true,
       portable, portable, GameFolderSource::kCurrentDirReadOnly, synonyms, portable},
      {"a portable game keeps its files beside the program", std::nullopt, current, false, portable,
       fs::path(), GameFolderSource::kCurrentDir, portable, std::nullopt},
      {"a portable copy that may not be written", std::nullopt, current, false, portable, portable,
       GameFolderSource::kInstalledGame, synonyms, portable},
      {"the installed game saves into %APPDATA%\\Synonyms", std::nullopt, current, false, installed,
       fs::path(), GameFolderSource::kInstalledGame, synonyms, installed / "data"},
  };
  for (const Case& c : cases) {
    GameFolderInputs in;
    in.game_dir = c.game_dir;
    in.current_dir = c.current;
    in.current_dir_holds_word_list = c.current_holds_list;
    in.xdg_data_home = Utf8FromPath(app_data);
    in.installed_data = c.program_folder / "data";
    in.may_save_in = [&c](const fs::path& folder) { return folder != c.read_only && GameMaySaveIn(folder); };
    const HostResult<GameFolderChoice> chosen = ChooseGameFolders(in);
    ASSERT_TRUE(chosen) << c.what;
    const GameFolderChoice& choice = chosen.value();
    EXPECT_EQ(choice.source, c.source) << c.what;
    EXPECT_EQ(choice.folders.Own(), c.own) << c.what;
    EXPECT_EQ(choice.folders.Shipped(), c.shipped) << c.what;
  }

  GameFolderInputs no_app_data;
  no_app_data.installed_data = installed / "data";
  EXPECT_FALSE(ChooseGameFolders(no_app_data));
}

}  // namespace
}  // namespace syn
