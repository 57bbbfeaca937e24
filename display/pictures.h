// Picture files: a 2,048-byte header, then a run-length stream of the four
// bit planes, decoded column by column straight into display memory.
#pragma once

#include <cstdint>
#include <string>

#include "state/state.h"

namespace syn {

constexpr int kPictureHeaderBytes = 2048;
constexpr uint8_t kPictureLoaded = 0;
constexpr uint8_t kPictureReadFailure = 31;
constexpr uint8_t kPictureNoMemory = 41;

bool LoadPictureFile(Machine& pc, const std::string& fileName, PackedPicture& picture,
                     uint8_t& status);
void DecodePicture(Machine& pc, const PackedPicture& picture, int16_t page);
void ShowPicture(Machine& pc, const PackedPicture& picture);
void LoadPictures(Game& g);

}  // namespace syn
