// Picture files (display/picture_format.h): loading their bodies, and
// decoding them into display memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/state.h"

namespace syn {

// The title picture, loaded at start-up on its own before the other three.
constexpr const char* kTitlePictureFile = "Zast.Pic";
constexpr uint8_t kPictureLoaded = 0;
constexpr uint8_t kPictureReadFailure = 31;
constexpr uint8_t kPictureNoMemory = 41;

// Loads a picture file's body into `picture`. On failure `why`, when given,
// tells the reason in a few words: "missing", "not a regular file", "too
// short", "too large", "not enough memory", or the system's error text.
bool LoadPictureFile(Machine& pc, const std::string& fileName, PackedPicture& picture, uint8_t& status,
                     std::string* why = nullptr);
// Decodes the picture into display page `page` (0 or 1), plane by plane
// through the adapter.
void DecodePicture(Machine& pc, const PackedPicture& picture, int16_t page);
// Decodes the picture onto the work page, leaving page 0 the active one.
void ShowPicture(Machine& pc, const PackedPicture& picture);
// Loads the four pictures of the run; when any fails, all four have been
// attempted and the program ends through PictureFailureStop.
void LoadPictures(Game& g);
// A picture that could not be loaded, and why.
struct PictureFailure {
  std::string file, why;
};
// The one text-mode line naming each picture that could not be loaded.
std::string PictureFailureLine(const std::vector<PictureFailure>& failures);

}  // namespace syn
