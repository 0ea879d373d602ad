// The player's own files: the profile and the last login under
// data\profiles\, and the per-user settings, prestige, interim prestige and
// statistics files under data\settings\ (the user name followed by the file
// name). Every reader and writer of them lives here, with the one rule that a
// user name must keep to before it may name any of them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/arrays.hpp"

namespace k2 {

class Game;

// The one rule for a user name that names player files: 1 to 20 characters;
// none of / \ : * ? " < > | and no control character; not "." or ".."; no
// blank at the start and no blank or dot at the end. A name that breaks it
// is treated as no name at all: nothing is read or written under it.
bool UserNameStaysInSettings(std::string_view user);
// The same rule for any name the player types that becomes a file name, with
// its own length (a saved battle's name holds at most 8 characters).
bool SafeFileName(std::string_view name, size_t max_chars);

// The per-user file data\settings\ + user + file. An empty user names the
// bare file (a battle started without a sign-in); a user that breaks the rule
// is refused with a FileError, so nothing is read or written under it.
std::filesystem::path UserSettingsPath(const Game& game, std::string_view user, std::string_view file);

// data\profiles\ + user + ".dat", found on disk without regard to case; the
// user must keep to the rule.
std::filesystem::path ProfilePath(const Game& game, std::string_view user);

// A profile: the name as typed at creation, then either the salted hash of the
// password on one line ("$y$…", the form the game writes) or, in profiles of
// older installations, one coded number line per password character.
struct ProfileFile {
  static constexpr int kMaxCodeLines = 30;
  static constexpr uintmax_t kMaxBytes = 50000;  // as the profile list allows
  // The coded number of one character code, and back to the nearest code.
  static int64_t Encode(int code);
  static int64_t Decode(int64_t line);

  std::string Name;
  std::string Hash;                    // empty for a profile of code lines
  std::vector<int64_t> PasswordCodes;  // the code lines, at most 30

  // Reads a profile; std::nullopt when it cannot be read or is not a profile
  // (larger than 50000 bytes, more than 30 code lines, a line that is neither a number nor the hash
  // form, a code that is no character).
  static std::optional<ProfileFile> Read(const std::filesystem::path& p);
  // Writes a new profile with the salted hash of password; throws FileError.
  static void Write(const std::filesystem::path& p, std::string_view name, std::string_view password);
  // Whether the typed password is the stored one: exactly, case included.
  bool Matches(std::string_view password) const;
};

// A salted one-way hash of a password, the salt taken from the operating
// system; throws FileError when the system cannot make one.
std::string HashPassword(std::string_view password);
bool PasswordMatchesHash(std::string_view password, std::string_view hash);

// data\profiles\last.dt: the last user and the order of the credits.
struct LastLoginFile {
  std::string UserName;
  uint8_t CreditsOrder = 0;
  // A missing file reads as an empty name and order 0; a name that breaks the
  // rule reads as empty.
  static LastLoginFile Read(const std::filesystem::path& p);
  // Writes the name and, when given, the credits order on a second line.
  static void Write(const std::filesystem::path& p, std::string_view user, std::optional<uint8_t> order);
};

// settings.dat: sound level (0 off, 1..4) and effects level (0..3).
struct SettingsFile {
  uint8_t SoundLevel = 1;
  uint8_t EffectsLevel = 2;
  static std::optional<SettingsFile> Read(const std::filesystem::path& p);
  void Write(const std::filesystem::path& p) const;
};

// prestige.dat: the stored prestige with its check value, then 0 and 0.
struct PrestigeFile {
  int32_t Prestige = 0, PrestigeCheck = 0, EnemyRating = 0;
  // A missing file reads as zeros (its prestige then fails its check).
  static PrestigeFile Read(const std::filesystem::path& p);
  // The prestige when its check value matches, else 0.
  int32_t CheckedPrestige() const;
  static void Write(const std::filesystem::path& p, int32_t prestige);
};

// prestigetemp.dat: the prestige in hand and the enemy rating, each with its
// check value.
struct PrestigeTempFile {
  int32_t Prestige = 0, PrestigeCheck = 0, EnemyRating = 0, EnemyRatingCheck = 0;
  static PrestigeTempFile Read(const std::filesystem::path& p);  // missing: zeros
  static void Write(const std::filesystem::path& p, int32_t prestige, int32_t enemy_rating);
  // Four lines of 0, as a new user or a creator starts.
  static void WriteZeros(const std::filesystem::path& p);
};

// stats.dat: thirteen numbers. In memory (`Stats`) index 1 to 4 hold the four
// sums, 5 to 8 their counts and 9 to 13 the counters; the file holds each sum
// followed by its count, then the counters.
struct StatsFile {
  using Values = Arr<int32_t, 1, 13>;
  static Values Read(const std::filesystem::path& p);  // missing: zeros
  static void Write(const std::filesystem::path& p, const Values& v);
  // A sum over its count as the pages show it: the rounded average with "%",
  // or nothing while the count is 0.
  static std::string Average(int32_t sum, int32_t count);
  // The labels of the four averages (sums 1..4) as the pages show them.
  static constexpr std::array<const char*, 4> kAverageLabels = {
      "Celkova uspesnost uhybnych manevru : ", "Celkova uspesnost strelby torpedy : ",
      "Celkova uspesnost strelby pulznimi zbranemi : ", "Celkova uspesnost vyuziti stitu : "};
};

}  // namespace k2
