#pragma once
// How the records, About and Help windows come up: without blocking the game,
// centred over the main window the first time they appear after being hidden,
// and simply brought to the front when they are already open.

class QWidget;

namespace tambly {

// Shows `window` non-modal. A hidden window is first centred over `mainWindow`
// (over the primary screen's work area when there is no visible main window)
// and then moved the least needed to lie wholly inside the screen's available
// area; a visible one keeps its place. Either way it is raised and activated.
void ShowCentredOver(QWidget* window, QWidget* mainWindow);

}  // namespace tambly
