#pragma once
// The small dialog font every secondary window uses. The layouts below were
// drawn for an 8-point interface font, so we keep the family the application
// was given and only pin the size, or two-line labels would not fit.

#include <QFont>

namespace tambly {

QFont FormFont();

}  // namespace tambly
