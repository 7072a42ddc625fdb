#pragma once

#include <functional>

// Follows a long run of a report (its rows laid out, its pages painted): told how many
// of how many are done (0 of 0 while the total is unknown); false stops the run.
using Acompanhamento = std::function<bool(int feitos, int total)>;
