// The library of word lists: the catalogue's lines, the names that may
// become file names, and the results file each list keeps.
#include "wordlists/list_library.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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

  // A list brought by the player: the same bytes, the same table; other
  // bytes, another one.
  const std::vector<uint8_t> one = {'2', '0', '0'}, other = {'2', '0', '1'};
  EXPECT_EQ(ResultsFileForOwnList(one), ResultsFileForOwnList(one));
  EXPECT_NE(ResultsFileForOwnList(one), ResultsFileForOwnList(other));
  EXPECT_EQ(ResultsFileForOwnList(one).size(), std::string("STAT_12345678.dat").size());
}

TEST(WordLists, TheShippedListsAreInTheInstalledDataOrTheOneFolder) {
  EXPECT_EQ(ListsFolder(GameFolders("/game")), "/game/lists");
  EXPECT_EQ(ListsFolder(GameFolders("/home/me/.local/share/synonyms", "/usr/share/synonyms")),
            "/usr/share/synonyms/lists");
}

}  // namespace
}  // namespace syn
