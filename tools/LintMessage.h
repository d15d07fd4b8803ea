#pragma once

#include <string>

namespace Tools {

/// One finding of the lint, pinned to a file and line (line 0: the whole file).
struct LintMessage {
    std::string File;
    int Line = 0;
    std::string Text;
    bool Warning = false;
};

}  // namespace Tools
