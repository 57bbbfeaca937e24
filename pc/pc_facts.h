// Facts of the PC the game runs on, each written once: the EGA adapter's
// ports and registers, the display segments and the page geometry of the
// 640 x 350 mode, and the keyboard's scan codes. The adapter, the graphics
// library, the display code, the game and the front ends take them from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace syn::pc {

// Adapter ports: an index port selects a register, the data port after it
// reads or writes the selected one.
constexpr uint16_t kSequencerIndexPort = 0x3C4;
constexpr uint16_t kSequencerDataPort = 0x3C5;
constexpr uint16_t kGraphicsIndexPort = 0x3CE;
constexpr uint16_t kGraphicsDataPort = 0x3CF;
constexpr uint16_t kCrtcIndexPort = 0x3D4;
constexpr uint16_t kCrtcDataPort = 0x3D5;

// Sequencer register: which planes a CPU write reaches (bits 0-3).
constexpr uint8_t kSeqMapMask = 0x02;
constexpr uint8_t kAllPlanes = 0x0F;

// Graphics controller registers.
constexpr uint8_t kGcSetReset = 0x00;
constexpr uint8_t kGcEnableSetReset = 0x01;
constexpr uint8_t kGcColourCompare = 0x02;
constexpr uint8_t kGcDataRotate = 0x03;  // bits 0-2 rotate count, bits 3-4 function
constexpr uint8_t kGcReadMapSelect = 0x04;
constexpr uint8_t kGcMode = 0x05;  // bits 0-1 write mode, bit 3 read mode
constexpr uint8_t kGcMiscellaneous = 0x06;
constexpr uint8_t kGcColourDontCare = 0x07;
constexpr uint8_t kGcBitMask = 0x08;

// Fields of the mode and data rotate registers.
constexpr uint8_t kWriteModeBits = 0x03;
constexpr uint8_t kWriteMode0 = 0x00;
constexpr uint8_t kWriteMode1 = 0x01;  // the latches are stored
constexpr uint8_t kWriteMode2 = 0x02;  // the CPU byte is a colour
constexpr uint8_t kReadMode1 = 0x08;   // reads compare colours
constexpr uint8_t kRotateCountBits = 0x07;
constexpr int kFunctionShift = 3;
constexpr uint8_t kFunctionBits = 0x03;
enum LogicFunction : uint8_t { kReplace = 0, kAnd = 1, kOr = 2, kXor = 3 };

// CRT controller: the start address (high, low) of the shown page.
constexpr uint8_t kCrtcStartHigh = 0x0C;
constexpr uint8_t kCrtcStartLow = 0x0D;

// Display memory: the CPU window of 64 KiB at segment A000h, four planes
// behind it. The second page starts at offset 8000h (segment A800h) in the
// 350-row mode, at 4000h (segment A400h) in the 200-row modes.
constexpr uint16_t kDisplaySegment = 0xA000;
constexpr uint32_t kDisplayWindowStart = uint32_t{kDisplaySegment} << 4;
constexpr uint32_t kDisplayWindowBytes = 0x10000;
constexpr uint16_t kSecondPageOffset = 0x8000;
constexpr uint16_t kSecondPageSegment = kDisplaySegment + (kSecondPageOffset >> 4);  // A800h
constexpr uint16_t kLowResSecondPageSegment = 0xA400;
constexpr int kPlanes = 4;
constexpr int kPlaneBytes = 65536;

// Page geometry of the 640 x 350, 16-colour mode (BIOS mode 10h).
constexpr uint8_t kBiosModeEgaHi = 0x10;
constexpr int kPageWidth = 640;
constexpr int kPageHeight = 350;
constexpr int kLowResPageHeight = 200;
constexpr int kRowBytes = kPageWidth / 8;

// Keyboard scan codes. Extended keys arrive as 0 followed by the code.
constexpr uint8_t kScanEscape = 0x01;
constexpr uint8_t kScanBackspace = 0x0E;
constexpr uint8_t kScanTab = 0x0F;
constexpr uint8_t kScanEnter = 0x1C;
constexpr uint8_t kScanSpace = 0x39;
constexpr uint8_t kScanF1 = 0x3B;  // F1-F10: 3Bh-44h
constexpr uint8_t kScanF2 = 0x3C;
constexpr uint8_t kScanF9 = 0x43;
constexpr uint8_t kScanF10 = 0x44;
constexpr uint8_t kScanHome = 0x47;
constexpr uint8_t kScanUp = 0x48;
constexpr uint8_t kScanPageUp = 0x49;
constexpr uint8_t kScanLeft = 0x4B;
constexpr uint8_t kScanRight = 0x4D;
constexpr uint8_t kScanEnd = 0x4F;
constexpr uint8_t kScanDown = 0x50;
constexpr uint8_t kScanPageDown = 0x51;
constexpr uint8_t kScanInsert = 0x52;
constexpr uint8_t kScanDelete = 0x53;
constexpr uint8_t kScanShiftF1 = 0x54;  // 54h-5Dh
constexpr uint8_t kScanCtrlF1 = 0x5E;   // 5Eh-67h
constexpr uint8_t kScanAltF1 = 0x68;    // 68h-71h
constexpr uint8_t kScanCtrlLeft = 0x73;
constexpr uint8_t kScanCtrlRight = 0x74;
constexpr uint8_t kScanCtrlEnd = 0x75;
constexpr uint8_t kScanCtrlPageDown = 0x76;
constexpr uint8_t kScanCtrlHome = 0x77;
constexpr uint8_t kScanAlt1 = 0x78;  // Alt+1 to Alt+9, Alt+0: 78h-81h
constexpr uint8_t kScanCtrlPageUp = 0x84;

// The scan code of the US keyboard's key that types each printable ASCII
// character, 20h (space) to 7Eh (~), shifted or not.
inline constexpr std::array<uint8_t, 95> kUsKeyScan = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //   ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 0 1 2 3 4 5 6 7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 8 9 : ; < = > ?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ A B C D E F G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // H I J K L M N O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // P Q R S T U V W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // X Y Z [ \ ] ^ _
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // ` a b c d e f g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // h i j k l m n o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // p q r s t u v w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // x y z { | } ~
};
constexpr uint8_t UsKeyScan(char c) { return kUsKeyScan[static_cast<size_t>(c - 0x20)]; }

// The German letters, which the game types as Ctrl with a Latin letter
// (Ctrl+A, Ctrl+O, Ctrl+U, Ctrl+S): that letter, the letter's small and
// capital code points, and its code page 437 place, where the round takes it.
struct GermanLetter {
  char ctrl_letter;
  char32_t small, capital;
  uint8_t cp437;
};
inline constexpr std::array<GermanLetter, 4> kGermanLetters = {{
    {'a', U'ä', U'Ä', 0x84},
    {'o', U'ö', U'Ö', 0x94},
    {'u', U'ü', U'Ü', 0x81},
    {'s', U'ß', U'ẞ', 0xE1},
}};

// The letter whose Ctrl code stands for the German letter `cp` (capitals
// too), or 0.
constexpr char UmlautCtrlLetter(char32_t cp) {
  for (const GermanLetter& letter : kGermanLetters)
    if (cp == letter.small || cp == letter.capital) return letter.ctrl_letter;
  return 0;
}

// The code page 437 place of the German letter a Ctrl code (1 for Ctrl+A)
// types, or 0 when it types none.
constexpr uint8_t UmlautOfCtrlCode(uint8_t code) {
  for (const GermanLetter& letter : kGermanLetters)
    if (code == letter.ctrl_letter - 'a' + 1) return letter.cp437;
  return 0;
}

}  // namespace syn::pc
