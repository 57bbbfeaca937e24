/*
 * Turns catalogue text into list entries and derives the results file name of a list. A shipped
 * list's file comes from its catalogue name, a player's own list's from a hash of its bytes.
 * ParseListCatalogue drops names that fail either name test, which keeps the two kinds of file
 * apart; ResultsFileForList doesn't repeat those tests, so its callers must pass a checked name.
 */
#include "wordlists/list_library.h"

#include <algorithm>
#include <array>

#include "wordlists/sha256.h"

namespace syn {
namespace {

constexpr size_t kMaxListName = 32;
constexpr std::string_view kResultsPrefix = "STAT_";
constexpr std::string_view kResultsSuffix = ".dat";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string LowerHex(uint8_t b) {
  constexpr char kDigits[] = "0123456789abcdef";
  // Both digits are written even for small values, 0x0A as "0a", so digests keep a fixed length.
  return {kDigits[b >> 4], kDigits[b & 0xF]};
}

}  // namespace

std::vector<ListCatalogueEntry> ParseListCatalogue(std::string_view utf8) {
  std::vector<ListCatalogueEntry> out;
  while (!utf8.empty()) {
    const size_t end = utf8.find('\n');
    const std::string_view line = Trim(utf8.substr(0, end));
    // A last line without a newline must end the loop here: npos + 1 wraps to 0 and would read the
    // same text forever.
    utf8 = end == std::string_view::npos ? std::string_view() : utf8.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    const size_t p1 = line.find('*');
    const size_t p2 = p1 == std::string_view::npos ? p1 : line.find('*', p1 + 1);
    // Two "*" are required; later ones stay in the English title.
    if (p2 == std::string_view::npos) continue;
    ListCatalogueEntry e{std::string(Trim(line.substr(0, p1))),
                         std::string(Trim(line.substr(p1 + 1, p2 - p1 - 1))),
                         std::string(Trim(line.substr(p2 + 1)))};
    if (IsListName(e.name) && !IsReservedListName(e.name)) out.push_back(std::move(e));
  }
  return out;
}

bool IsListName(std::string_view name) {
  if (name.empty() || name.size() > kMaxListName) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

bool IsReservedListName(std::string_view name) {
  const bool hex = std::all_of(name.begin(), name.end(),
                               [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
  // ResultsFileForList puts names in capitals while digests stay small, so a hexadecimal name
  // could differ from a digest only by case, and one of digits alone not at all.
  return name == "syn" || (hex && (name.size() == 8 || name.size() == 32)) || name.starts_with("link-");
}

std::filesystem::path ListsFolder(const GameFolders& folders) {
  return (folders.Shipped() ? *folders.Shipped() : folders.Own()) / kListsFolderName;
}

std::string ResultsFileForList(std::string_view name) {
  if (name == kClassicListName) return kResultsFileName;
  std::string upper(name);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return std::string(kResultsPrefix) + upper + std::string(kResultsSuffix);
}

std::string OwnListDigest(std::span<const uint8_t> let_file) {
  const std::array<uint8_t, 32> digest = Sha256(let_file);
  std::string hex;
  for (size_t i = 0; i < 16; ++i) hex += LowerHex(digest[i]);
  return hex;
}

std::string FormerOwnListDigest(std::span<const uint8_t> let_file) {
  uint32_t hash = 2166136261u;
  // FNV-1a takes the XOR before the multiplication, which wraps modulo 2^32; another order would
  // miss tables stored under the former name.
  for (uint8_t b : let_file) hash = (hash ^ b) * 16777619u;
  std::string hex;
  // Highest byte first: an empty file gives "811c9dc5".
  for (int shift = 24; shift >= 0; shift -= 8) hex += LowerHex(static_cast<uint8_t>(hash >> shift));
  return hex;
}

std::string ResultsFileForOwnList(std::span<const uint8_t> let_file) {
  return std::string(kResultsPrefix) + OwnListDigest(let_file) + std::string(kResultsSuffix);
}

std::string FormerResultsFileForOwnList(std::span<const uint8_t> let_file) {
  return std::string(kResultsPrefix) + FormerOwnListDigest(let_file) + std::string(kResultsSuffix);
}

}  // namespace syn
