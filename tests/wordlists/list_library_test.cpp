// The library of word lists: the catalogue's lines, the names that may
// become file names, and the results file each list keeps.
#include "wordlists/list_library.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "wordlists/sha256.h"

namespace syn {
namespace {

TEST(WordLists, TheCatalogueSkipsCommentsAndBadNames) {
  const std::vector<ListCatalogueEntry> lists = ParseListCatalogue(
      "# the lists\n"
      "classic * Классический список * The classic list\r\n"
      "\n"
      "  b1  *  B1: работа  *  B1: work  \n"
      "../up * Выше * Up\n"
      "Big * Большой * Big\n"
      "no-titles\n"
      "c1 * С1 only\n"
      "a-2 * А * A");
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0].name, "classic");
  EXPECT_EQ(lists[0].title_en, "The classic list");
  EXPECT_EQ(lists[1].name, "b1");
  EXPECT_EQ(lists[1].title_ru, "B1: работа");
  EXPECT_EQ(lists[1].title_en, "B1: work");
  EXPECT_EQ(lists[2].name, "a-2");
}

TEST(WordLists, NamesAndTheirResultsFiles) {
  const std::pair<const char*, bool> names[] = {
      {"a2", true},   {"idioms", true},
      {"b-1", true},  {"", false},
      {"A2", false},  {"a/b", false},
      {"..", false},  {"a.LET", false},
      {"a b", false}, {"abcdefghijklmnopqrstuvwxyz0123456", false},
  };
  for (const auto& [name, valid] : names) EXPECT_EQ(IsListName(name), valid) << name;

  EXPECT_EQ(ResultsFileForList("classic"), "STAT_SYN.dat");
  EXPECT_EQ(ResultsFileForList("a2"), "STAT_A2.dat");
  EXPECT_EQ(ResultsFileForList("idioms"), "STAT_IDIOMS.dat");

  // A list brought by the player: its table is named by the first 128 bits
  // of the SHA-256 digest of its game file; the name it had before, by the
  // 32-bit FNV-1a hash.
  const std::vector<uint8_t> one = {'2', '0', '0'}, other = {'2', '0', '1'};
  EXPECT_EQ(ResultsFileForOwnList(one), "STAT_27badc983df1780b60c2b3fa9d3a19a0.dat");
  EXPECT_EQ(ResultsFileForOwnList(other), "STAT_43974ed74066b207c30ffd0fed514676.dat");
  EXPECT_EQ(OwnListDigest(one), "27badc983df1780b60c2b3fa9d3a19a0");
  EXPECT_EQ(FormerResultsFileForOwnList(one), "STAT_c3e7575d.dat");
  EXPECT_EQ(FormerResultsFileForOwnList(other), "STAT_c2e755ca.dat");
  EXPECT_EQ(FormerOwnListDigest(one), "c3e7575d");
}

// A shipped list whose table would be another's is no list of the catalogue.
TEST(WordLists, NamesOfOtherTablesAreReserved) {
  const std::pair<const char*, bool> names[] = {
      {"syn", true},           {"5d36b296", true}, {"0123456789abcdef0123456789abcdef", true},
      {"link-5d36b296", true}, {"link-", true},    {"syn-2", false},
      {"synonyms", false},     {"5d36b29", false}, {"5d36b2960", false},
      {"5d36b29g", false},     {"b1", false},      {"classic", false},
      {"links", false},
  };
  for (const auto& [name, reserved] : names) EXPECT_EQ(IsReservedListName(name), reserved) << name;
  const std::vector<ListCatalogueEntry> lists =
      ParseListCatalogue("syn * С * S\nSyn * С * S\nb1 * Б * B\n5d36b296 * Х * H\nlink-1 * Л * L\n");
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].name, "b1");
}

// The digest against the standard's examples and the lengths around its
// padding (one block or two).
TEST(WordLists, Sha256GivesTheStandardDigests) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& [text, hex] : cases) {
    const std::array<uint8_t, 32> digest =
        Sha256({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    std::string got;
    for (uint8_t b : digest) {
      got += "0123456789abcdef"[b >> 4];
      got += "0123456789abcdef"[b & 0xF];
    }
    EXPECT_EQ(got, hex) << text.size() << " bytes";
  }
}

TEST(WordLists, TheShippedListsAreInTheInstalledDataOrTheOneFolder) {
  EXPECT_EQ(ListsFolder(GameFolders("/game")), "/game/lists");
  EXPECT_EQ(ListsFolder(GameFolders("/home/me/.local/share/synonyms", "/usr/share/synonyms")),
            "/usr/share/synonyms/lists");
}

}  // namespace
}  // namespace syn
