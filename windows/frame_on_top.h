#pragma once
// A list or text box draws its frame and then lets its inside paint over it.
// At fractional scale factors (1.25, 1.5) the inside, rounded to whole device
// pixels, covers a border line. The frame drawn once more over everything
// keeps all four lines.

class QAbstractScrollArea;

namespace tambly {

// Draws `box`'s frame again above its inside and scroll bars, for as long as
// the box lives; clicks pass through to the box. The box must have its parent.
void KeepFrameOnTop(QAbstractScrollArea* box);

}  // namespace tambly
