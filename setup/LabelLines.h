// Texts made to fit the labels that show them.
#pragma once

#include <string>

#include "StdCtrls.h"

namespace setup {

// The text with a line break put into every run without blanks that is wider than the label, at
// the last character that fits: the label's word wrap breaks lines at blanks only, and would cut
// such a run (a folder name of a hundred characters) at its right edge.
std::string BreakableFor(gui::TLabel& label, const std::string& text);

}  // namespace setup
