// The two video pages, the off-screen sprite store between them, and the latch
// copies that move pixels between them (write mode 1 of the adapter).
#pragma once

#include <cstdint>

namespace syn {

class Machine;

constexpr uint16_t kVisiblePageOffset = 0x0000;  // A000h:0000h, display page 0
constexpr uint16_t kSpriteStoreOffset = 0x7300;  // A000h:7300h, between the pages
constexpr uint16_t kWorkPageOffset = 0x8000;     // A800h:0000h, display page 1

// Copies the whole work page onto the visible page.
void CopyWorkPage(Machine& pc);
// Copies `width` byte columns from source_column to dest_column of the visible
// page, in rows first_row to last_row, as one overlapping-safe move a row.
void ShiftScreenColumns(Machine& pc, int16_t source_column, int16_t dest_column, int16_t first_row,
                        int16_t last_row, int16_t width);
// Strip k (0 to 2) of the time-out image: kept from the work page into the
// sprite store, and shown from there on the visible page.
void SaveSpriteStrip(Machine& pc, int16_t k);
void ShowSpriteStrip(Machine& pc, int16_t k);
// Hands the adapter back to the graphics library in the state it draws from,
// after a latch copy has changed its write mode.
void ResetGraphicsState(Machine& pc);

}  // namespace syn
