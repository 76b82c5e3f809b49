// Where a program's time goes, for the benchmarks: with the environment variable
// ZEMBLY_STAGE_TIMES naming a file, each stage marked appends a line
// "<milliseconds since the process was created> <stage>[ <subject>]" to it. Without the variable
// a mark costs a look at one flag.
#pragma once

#include <string>

namespace gui {

void MarkStage(const char* stage);
void MarkStage(const char* stage, const std::string& subject);

}  // namespace gui
