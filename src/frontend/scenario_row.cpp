// The bottom row of the fleet editor: saved battles, the effects and sound
// levels and the player's statistics page.
#include "frontend/game.hpp"

namespace k2 {

// Will save the fleets as a named battle, step through the saved battles and load one.
void Game::ScenarioButtons() {}

// Will draw the rank insignia on the statistics page while the page is shown from its top.
void Game::StatisticsInsignia() {}

// Will switch the effects and sound levels and show the statistics page.
void Game::SettingsButtons() {}

}  // namespace k2
