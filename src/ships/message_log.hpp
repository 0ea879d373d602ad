// The crew's message log: three lines of text above the panel, the newest at
// the bottom, each shown for a fixed number of frames.
//
// Every step that has something to tell the player puts one text into the
// log's single pending slot by one of the three posting forms below. Once a
// frame, at the end of the flagship's status reports, the log takes the
// pending text in as its newest line and pushes the older lines up; of several
// posts between two such frames only the last one reaches the log.
//
// The log's values are the game's own (BattleState::MessageLine1..3, MessageTime1..3,
// PendingMessage, ReportShown, WarheadExhaustedShown).
#pragma once

#include <cstdint>
#include <string_view>

namespace k2 {

class BattleState;

// Frames a line is kept once it is taken in (it shows in one fewer: the frame
// that takes it in already counts one down).
constexpr int32_t kMessageLifetime = 200;

// The three posting forms. Each returns whether the text was put into the
// pending slot (replacing whatever the slot held).
// Unless one of the three lines already holds exactly this text.
bool post_message(BattleState& game, std::string_view text);
// Unless the newest line holds exactly this text.
bool post_message_line1(BattleState& game, std::string_view text);
// Without comparison.
bool post_message_always(BattleState& game, std::string_view text);

// The log's own step: takes the pending message in, ages the three lines,
// empties those whose time has run out and draws them above the panel.
void RunMessageLog(BattleState& game);

// A new battle starts with an empty log: no lines, no pending message, no
// times, and every one-shot report ready to be given again.
void ResetMessageLog(BattleState& game);

}  // namespace k2
