#pragma once

#include "tools/Launch.h"
#include "tools/PlayOutcome.h"

#include <string>

namespace Tools {

/// What the solver found for a level.
struct Solution {
    bool Solved = false;
    Plan Launches;     ///< the launches that complete the level, in order
    int Runs = 0;      ///< plays simulated during the search
    double Seconds = 0;
    PlayOutcome Last;  ///< the outcome of the best play found
    std::string Error;
};

}  // namespace Tools
