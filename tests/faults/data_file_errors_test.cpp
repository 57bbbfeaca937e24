// Each data-file error of the game, in the real program under the replay
// tool: its message on the text screen, its exit code, and nothing written
// into the game folder (a results file whose row 1 is in use stays as it
// was, and no file appears).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "tests/faults/replay_run.h"
#include "tests/faults/results_fixture.h"

namespace syn::test {
namespace {

// Through the title, the instructions, the name and the level: where the
// results file is read.
const char* const kToLoadResults =
    "wait 500\nkey Space\nwait 1000\nkey Space\nwait 1000\ntype Anna\nkey Enter\nwait 1000\n"
    "key 3\nkey Enter\nwait 1000\n";

struct DataFileError {
  const char* name;
  std::function<void(const GameFolder&)> spoil;
  const char* script;
  std::string expected_output;  // the text screen's lines, then the exit line
};

void PrintTo(const DataFileError& c, std::ostream* os) { *os << c.name; }

class DataFileErrorTest : public ::testing::TestWithParam<DataFileError> {};

TEST_P(DataFileErrorTest, GivesItsMessageAndExitCodeAndWritesNothing) {
  const DataFileError& c = GetParam();
  GameFolder folder;
  SYN_NEED_GAME_FOLDER(folder);
  WriteFile(folder.file("STAT_SYN.dat"), ResultsFile({{"Boris", 50}, {"Vera", 40}}, "after the table"));
  c.spoil(folder);
  const FolderState before = folder.State();

  const ReplayResult run = folder.Replay(c.script);

  EXPECT_EQ(run.output, c.expected_output);
  EXPECT_EQ(run.exit_code, c.expected_output.ends_with("exit 0\n") ? 0 : 1);
  EXPECT_EQ(folder.State(), before) << "the game folder changed";
}

void Remove(const GameFolder& f, const char* name) { std::filesystem::remove(f.file(name)); }

INSTANTIATE_TEST_SUITE_P(
    EveryError, DataFileErrorTest,
    ::testing::Values(
        DataFileError{"MissingWordList", [](const GameFolder& f) { Remove(f, "SYN_N_R.LET"); }, "wait 500\n",
                      " NOT FOUND !\nexit 1\n"},
        DataFileError{"EntryWithoutStar",
                      [](const GameFolder& f) {
                        WriteFile(f.file("SYN_N_R.LET"), "200\r\n2\r\nWort*ab*x\r\nkein Stern\r\n");
                      },
                      "wait 500\n", "Missing data format !\nexit 1\n"},
        DataFileError{"FewerEntriesThanAnnounced",
                      [](const GameFolder& f) {
                        WriteFile(f.file("SYN_N_R.LET"), "200\r\n12\r\nWort*ab*x\r\n");
                      },
                      "wait 500\n", "Missing data format !\nexit 1\n"},
        DataFileError{"ResultsFileTooShort",
                      [](const GameFolder& f) {
                        auto bytes = ResultsFile({{"Boris", 50}});
                        bytes.resize(319);
                        WriteFile(f.file("STAT_SYN.dat"), bytes);
                      },
                      kToLoadResults, "Missing data format !\nexit 1\n"},
        // A picture that cannot be loaded: the orderly end, in text mode 3,
        // with one line naming each picture that failed and why.
        DataFileError{"MissingTitlePicture", [](const GameFolder& f) { Remove(f, "Zast.Pic"); }, "wait 500\n",
                      "Pictures - missing: Zast.Pic\nexit 1\n"},
        DataFileError{"MissingHelpPicture", [](const GameFolder& f) { Remove(f, "Help.Pic"); }, "wait 500\n",
                      "Pictures - missing: Help.Pic\nexit 1\n"},
        DataFileError{"BoardPictureIsAFolder",
                      [](const GameFolder& f) {
                        Remove(f, "Work3.Pic");
                        std::filesystem::create_directory(f.file("Work3.Pic"));
                      },
                      "wait 500\n", "Pictures - not a regular file: Work3.Pic\nexit 1\n"},
        DataFileError{"SpritePictureIsAPipe",
                      [](const GameFolder& f) {
                        Remove(f, "Zag.Pic");
                        ASSERT_EQ(::mkfifo(f.file("Zag.Pic").c_str(), 0600), 0);
                      },
                      "wait 500\n", "Pictures - not a regular file: Zag.Pic\nexit 1\n"},
        DataFileError{"HelpPictureShorterThanItsHeader",
                      [](const GameFolder& f) { WriteFile(f.file("Help.Pic"), std::string(2047, 'h')); },
                      "wait 500\n", "Pictures - too short: Help.Pic\nexit 1\n"},
        DataFileError{"BoardPictureBodyTooLong",
                      [](const GameFolder& f) {
                        WriteFile(f.file("Work3.Pic"), std::string(2048 + 65536, 'w'));
                      },
                      "wait 500\n", "Pictures - too large: Work3.Pic\nexit 1\n"},
        DataFileError{
            "ThreePicturesFailAndEachIsNamed",
            [](const GameFolder& f) {
              Remove(f, "Help.Pic");
              Remove(f, "Work3.Pic");
              std::filesystem::create_directory(f.file("Work3.Pic"));
              WriteFile(f.file("Zag.Pic"), std::string(10, 'z'));
            },
            "wait 500\n",
            "Pictures - missing: Help.Pic; not a regular file: Work3.Pic; too short: Zag.Pic\nexit 1\n"}),
    [](const ::testing::TestParamInfo<DataFileError>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace syn::test
