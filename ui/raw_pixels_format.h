#pragma once
// The raw pixels the build makes of the pictures read at every start
// (resources/raw_pixels.cpp writes them, ReadArt reads them in place): the
// four bytes "TRP1", then the width, the height and the QImage::Format, each
// a 32-bit little-endian number, then the rows, four bytes a pixel
// (QImage::Format_RGB32 or Format_ARGB32), in a little-endian machine's order.

namespace tambly::raw_pixels {

inline constexpr char kMagic[4] = {'T', 'R', 'P', '1'};
inline constexpr int kWidthAt = 4;
inline constexpr int kHeightAt = 8;
inline constexpr int kFormatAt = 12;
inline constexpr int kHeaderBytes = 16;

}  // namespace tambly::raw_pixels
