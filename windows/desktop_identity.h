#pragma once
// How the program presents itself to the desktop: its names, its icon and the
// language of Qt's own texts.

namespace tambly {

// Call once, after the QApplication is made and before any window is. Sets the
// application name to the title "Тамбли 2.0 beta" (message boxes take their
// caption from it), the desktop file name to the application id (the Wayland
// app id and the launcher's match), an ASCII X11 window class, the window icon,
// and loads Qt's Russian translations.
void SetUpDesktopIdentity();

}  // namespace tambly
