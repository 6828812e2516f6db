#pragma once
// Qt 6.4 tells a screen reader that each character of a line edit is a text
// attribute run of its own that ends where it starts. Orca reads a field's
// text run by run, up to where the last run ends, and so leaves the last
// character out: the default name «Игрок» was read «Игро». Line edits are
// given runs that cover their whole text, as it has no attributes; all else
// is Qt's own.

namespace tambly {

// Makes every line edit created from now on report its text as one run.
// Once is enough; later calls do nothing.
void ReportLineEditTextAsOneRun();

}  // namespace tambly
