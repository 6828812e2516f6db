#pragma once
// The face and size of every text in the game's windows.
//
// The pixel positions of the layouts were made for a small 8-point sans whose
// line is 11 pixels high; Liberation Sans at 10 pixels has that line height,
// and its widths let the longest moves message, the counters and every line of
// the Help text fit where the layout puts them. Wider faces cut or wrap them.

#include <QFont>

namespace tambly {

inline constexpr char kInterfaceFamily[] = "Liberation Sans";
inline constexpr int kInterfacePixelSize = 10;

QFont InterfaceFont();

// Makes the interface face the application's, at the platform's own size:
// menus, message boxes and the name dialog, which size themselves to their
// texts, then share the face of the labels.
void UseInterfaceFace();

}  // namespace tambly
