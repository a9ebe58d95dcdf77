#pragma once
#include <string>
#include <vector>

namespace fortfire::testing {

// The level templates the game ships, as the LevelsManager of the main scene lists them: the
// entries of its `list` field (`_levels` or `_bonusLevels`), paths under assets/ without
// extension, in the list's order. Read from assets/scenes/Main.json itself, without a game, so
// that tests can be made one a level when the test program starts. Throws std::runtime_error
// naming the file and what is wrong when the list cannot be read.
std::vector<std::string> ShippedLevels(const std::string& list);

}  // namespace fortfire::testing
