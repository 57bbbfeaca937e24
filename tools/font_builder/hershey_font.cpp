/*
 * Turns the text of a Hershey font into glyphs. ReadHersheyFont loads the file whole and hands it
 * to ParseHersheyFont, which gathers lines into one record until it is complete, then splits its
 * pairs into strokes. A short or unfinished record throws HersheyError.
 */
#include "hershey_font.h"

#include <fstream>
#include <sstream>

namespace syn::fontbuilder {

std::vector<HersheyGlyph> ParseHersheyFont(const std::string& text) {
  std::vector<HersheyGlyph> glyphs;
  std::istringstream in(text);
  std::string line;
  std::string record;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (record.empty() && line.find_first_not_of(' ') == std::string::npos) continue;
    record += line;
    if (record.size() < 8) throw HersheyError("short record: " + record);
    const int pairs = std::stoi(record.substr(5, 3));
    if (pairs < 1) throw HersheyError("record without bounds: " + record);
    // With 3 pairs a record needs 8 + 2 * 3 = 14 characters; until then the next line is added and
    // the count read again.
    if (record.size() < 8 + 2 * static_cast<size_t>(pairs)) continue;  // wrapped
    HersheyGlyph glyph;
    glyph.left = record[8] - 'R';
    glyph.right = record[9] - 'R';
    std::vector<HersheyPoint> stroke;
    // Pair 0 held the bounds, so the points start at 1.
    for (int i = 1; i < pairs; ++i) {
      const char cx = record[8 + 2 * i];
      const char cy = record[9 + 2 * i];
      if (cx == ' ' && cy == 'R') {
        // Pen lifts in a row add no empty stroke.
        if (!stroke.empty()) glyph.strokes.push_back(std::move(stroke));
        stroke.clear();
        continue;
      }
      stroke.push_back({cx - 'R', cy - 'R'});
    }
    if (!stroke.empty()) glyph.strokes.push_back(std::move(stroke));
    glyphs.push_back(std::move(glyph));
    record.clear();
  }
  if (!record.empty()) throw HersheyError("file ends inside a record");
  return glyphs;
}

std::vector<HersheyGlyph> ReadHersheyFont(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw HersheyError("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return ParseHersheyFont(text.str());
}

}  // namespace syn::fontbuilder
