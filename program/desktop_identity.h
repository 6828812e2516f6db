#pragma once
// How the program presents itself to the desktop: its language, its names and
// its icon.

namespace tambly {

// Call once, after the QApplication is made and before any window is. Installs
// the catalogues of the player's language (the game's and Qt's own, see
// language.h), sets the application name to the title in that language,
// "Тамбли 2.0 beta" in Russian (message boxes take their caption from it), and
// the desktop file name to the application id (the Wayland app id and the
// launcher's match).
void SetUpDesktopIdentity();

// Call once, after SetUpDesktopIdentity and before the first window is shown (a
// window hidden since its creation has no window of the system yet). Gives every
// window the ASCII X11 window class "tambly", "io.github.tambly.tambly" and the
// window icon. The program entry does this once the splash timer runs, and
// before the records window, whose start may show an error box.
void SetUpWindowIdentity();

}  // namespace tambly
