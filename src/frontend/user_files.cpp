// The player's own files and the user-name rule that guards them.
#include "frontend/user_files.hpp"

#include <crypt.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "frontend/check_value.hpp"
#include "frontend/game.hpp"
#include "platform/files.hpp"
#include "platform/fonts.hpp"
#include "platform/mathx.hpp"

namespace k2 {

namespace {

constexpr size_t kMaxUserNameLength = 20;  // characters, as the user-name box allows

// The coded form of a password character: code × factor + offset.
constexpr int64_t kCodeFactor = 17;
constexpr int64_t kCodeOffset = 311;

// The hash form of a profile's password line begins with this mark; a code
// line is a number and never does.
constexpr std::string_view kHashMark = "$";

// The first blank-separated token of a line, empty for a blank line.
std::string_view first_token(std::string_view line) {
  const size_t a = line.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  const size_t b = line.find_first_of(" \t", a);
  return line.substr(a, b == std::string_view::npos ? std::string_view::npos : b - a);
}

// One character code of an older profile as UTF-8: codes above 127 are
// characters of the Windows-1250 code page those profiles were typed in.
std::string character_of(int code) { return to_utf8(std::string(1, static_cast<char>(code))); }

// Compares two texts in time that does not depend on where they differ.
bool same_text(std::string_view a, std::string_view b) {
  // Only a difference in length ends the comparison early; equal lengths run to the last byte, and
  // diff stays 0 only for equal texts.
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

void write_numbers(const std::filesystem::path& p, std::initializer_list<int64_t> values) {
  TextWriter w(p);
  for (int64_t v : values) w.WriteInt(v);
  w.Commit();
}

}  // namespace

bool SafeFileName(std::string_view name, size_t max_chars) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.front() == ' ' || name.back() == ' ' || name.back() == '.') return false;
  // Malformed UTF-8 is refused before next_codepoint walks it. The count is in characters: an
  // accented letter of two bytes adds one.
  if (!valid_utf8(name)) return false;
  size_t characters = 0;
  for (size_t i = 0; i < name.size();) {
    const uint32_t c = next_codepoint(name, i);
    ++characters;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
    // The c < 0x80 test must come before strchr, which narrows its argument to char: U+012F would
    // otherwise become 0x2F and match the slash. A zero, which would match the terminator, has
    // already been refused as a control character.
    if (c < 0x80 && std::strchr("/\\:*?\"<>|", static_cast<int>(c)) != nullptr) return false;
  }
  return characters <= max_chars;
}

bool UserNameStaysInSettings(std::string_view user) { return SafeFileName(user, kMaxUserNameLength); }

std::filesystem::path UserSettingsPath(const Game& game, std::string_view user, std::string_view file) {
  // An empty user skips the rule and leaves the bare file; user "Ann" with "settings.dat" gives
  // data\settings\Annsettings.dat.
  if (!user.empty() && !UserNameStaysInSettings(user))
    throw FileError("data\\settings\\" + std::string(file) + ": the user name \"" + std::string(user) +
                    "\" does not name a file in the settings folder");
  return game.UserPath("data\\settings\\" + std::string(user) + std::string(file));
}

std::filesystem::path Game::UserFile(std::string_view name) const {
  return UserSettingsPath(*this, SignedInUser, name);
}

std::filesystem::path ProfilePath(const Game& game, std::string_view user) {
  // An empty user is refused here as well, since SafeFileName rejects an empty name.
  if (!UserNameStaysInSettings(user))
    throw FileError("data\\profiles\\: the user name \"" + std::string(user) + "\" does not name a profile");
  return game.UserPath("data\\profiles\\" + std::string(user) + ".dat");
}

std::string HashPassword(std::string_view password) {
  // The salt comes from the operating system's random source.
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  if (crypt_gensalt_rn("$y$", 0, nullptr, 0, salt, sizeof salt) == nullptr)
    throw FileError("cannot make a salt for the password: " + std::string(std::strerror(errno)));
  // The structure is large, so it goes on the heap, and make_unique zeroes it, as crypt_r needs
  // before first use. The copy into phrase supplies the terminating zero that a string_view need
  // not have.
  auto data = std::make_unique<crypt_data>();
  const std::string phrase(password);
  const char* hash = crypt_r(phrase.c_str(), salt, data.get());
  // crypt_r reports failure by null or by a string starting with '*'. On success hash points into
  // data, so the return copies it into a std::string before data is freed.
  if (hash == nullptr || hash[0] == '*') throw FileError("cannot hash the password");
  return hash;
}

bool PasswordMatchesHash(std::string_view password, std::string_view hash) {
  if (hash.empty() || hash.substr(0, kHashMark.size()) != kHashMark) return false;
  auto data = std::make_unique<crypt_data>();
  // The stored hash serves as the setting: crypt_r takes the method, cost and salt from its front,
  // so the right password reproduces the whole string.
  const std::string phrase(password), setting(hash);
  const char* again = crypt_r(phrase.c_str(), setting.c_str(), data.get());
  return again != nullptr && again[0] != '*' && same_text(again, hash);
}

int64_t ProfileFile::Encode(int code) { return int64_t(code) * kCodeFactor + kCodeOffset; }

// Undoes Encode and rounds to the nearest code. Code 65 is stored as 65 × 17 + 311 = 1416, and
// (1416 - 311) / 17 = 65; a line up to 8 off, such as 1420, still gives 65.
int64_t ProfileFile::Decode(int64_t line) {
  return static_cast<int64_t>(std::llround((double(line) - double(kCodeOffset)) / double(kCodeFactor)));
}

std::optional<ProfileFile> ProfileFile::Read(const std::filesystem::path& p) {
  // A profile is a name and a password: a file far larger is not one.
  std::error_code ec;
  const auto size = std::filesystem::file_size(p, ec);
  if (ec || size > kMaxBytes) return std::nullopt;
  std::vector<std::string> lines;
  try {
    TextReader r(p);
    while (!r.Eof()) lines.push_back(r.ReadLine());
  } catch (const FileError&) {
    return std::nullopt;
  }
  ProfileFile f;
  if (!lines.empty()) f.Name = lines.front();
  // An empty line (or none) after the name is the empty password.
  if (lines.size() <= 1 || (lines.size() == 2 && first_token(lines[1]).empty())) return f;
  if (lines.size() == 2 && lines[1].substr(0, kHashMark.size()) == kHashMark) {
    f.Hash = lines[1];
    return f;
  }
  if (lines.size() - 1 > size_t(kMaxCodeLines)) return std::nullopt;
  for (size_t i = 1; i < lines.size(); ++i) {
    int64_t v = 0;
    if (!TextReader::ParseInt(first_token(lines[i]), v)) return std::nullopt;
    const int64_t code = Decode(v);
    // After rounding, lines from 320 to 4654 pass: 319 rounds to 0 and 4655 to 256. The bound also
    // keeps each code within the one byte that character_of converts.
    if (code < 1 || code > 255) return std::nullopt;
    // The coded line is kept, not the code; Matches decodes it again.
    f.PasswordCodes.push_back(v);
  }
  return f;
}

void ProfileFile::Write(const std::filesystem::path& p, std::string_view name, std::string_view password) {
  TextWriter w(p);
  w.WriteLine(name);
  w.WriteLine(HashPassword(password));
  w.Commit();
}

// A hash takes precedence. Otherwise the codes are rebuilt as UTF-8 and compared byte for byte;
// with no codes either, stored stays empty and matches only the empty password.
bool ProfileFile::Matches(std::string_view password) const {
  if (!Hash.empty()) return PasswordMatchesHash(password, Hash);
  std::string stored;
  for (int64_t v : PasswordCodes) stored += character_of(static_cast<int>(Decode(v)));
  return same_text(stored, password);
}

LastLoginFile LastLoginFile::Read(const std::filesystem::path& p) {
  LastLoginFile f;
  if (!file_exists(p)) return f;
  TextReader r(p);
  f.UserName = r.ReadLine();
  f.CreditsOrder = r.ReadByte();
  // Only the name is dropped; the credits order read above stays.
  if (!UserNameStaysInSettings(f.UserName)) f.UserName.clear();
  return f;
}

void LastLoginFile::Write(const std::filesystem::path& p, std::string_view user, std::optional<uint8_t> order) {
  TextWriter w(p);
  w.WriteLine(user);
  if (order) w.WriteInt(*order);
  w.Commit();
}

std::optional<SettingsFile> SettingsFile::Read(const std::filesystem::path& p) {
  // A missing file gives nullopt rather than default levels, so predspustmenutimer keeps the
  // levels it already has.
  if (!file_exists(p)) return std::nullopt;
  TextReader r(p);
  SettingsFile s;
  s.SoundLevel = r.ReadByte();
  s.EffectsLevel = r.ReadByte();
  return s;
}

void SettingsFile::Write(const std::filesystem::path& p) const { write_numbers(p, {SoundLevel, EffectsLevel}); }

PrestigeFile PrestigeFile::Read(const std::filesystem::path& p) {
  PrestigeFile f;
  if (!file_exists(p)) return f;
  TextReader r(p);
  f.Prestige = r.ReadInt32();
  f.PrestigeCheck = r.ReadInt32();
  f.EnemyRating = r.ReadInt32();
  return f;
}

int32_t PrestigeFile::CheckedPrestige() const { return PrestigeCheck == CheckValue(Prestige) ? Prestige : 0; }

void PrestigeFile::Write(const std::filesystem::path& p, int32_t prestige) {
  // Read takes the first three of these and leaves the fourth unread.
  write_numbers(p, {prestige, CheckValue(prestige), 0, 0});
}

PrestigeTempFile PrestigeTempFile::Read(const std::filesystem::path& p) {
  // Neither check is tested here: predspustmenutimer compares the prestige with its check after
  // reading and sets it to 0 on a mismatch.
  PrestigeTempFile f;
  if (!file_exists(p)) return f;
  TextReader r(p);
  f.Prestige = r.ReadInt32();
  f.PrestigeCheck = r.ReadInt32();
  f.EnemyRating = r.ReadInt32();
  f.EnemyRatingCheck = r.ReadInt32();
  return f;
}

void PrestigeTempFile::Write(const std::filesystem::path& p, int32_t prestige, int32_t enemy_rating) {
  write_numbers(p, {prestige, CheckValue(prestige), enemy_rating, CheckValue(enemy_rating)});
}

// The checks are plain zeros, not CheckValue(0); the prestige comes out as 0 whether or not its
// check matches.
void PrestigeTempFile::WriteZeros(const std::filesystem::path& p) { write_numbers(p, {0, 0, 0, 0}); }

StatsFile::Values StatsFile::Read(const std::filesystem::path& p) {
  Values v{};
  if (!file_exists(p)) return v;
  TextReader r(p);
  // Pair 1 fills v[1] and v[5], pair 4 fills v[4] and v[8]. Write must keep the same order, as
  // position alone tells the numbers apart.
  for (int pair = 1; pair <= 4; ++pair) {
    v[pair] = r.ReadInt32();
    v[pair + 4] = r.ReadInt32();
  }
  for (int i = 9; i <= 13; ++i) v[i] = r.ReadInt32();
  return v;
}

std::string StatsFile::Average(int32_t sum, int32_t count) {
  // Dividing as a double keeps the fraction for the rounding: 200 over 3 is 66.67 and shows as
  // "67%", where integer division would give 66.
  return count == 0 ? std::string() : std::to_string(round32(double(sum) / count)) + "%";
}

void StatsFile::Write(const std::filesystem::path& p, const Values& v) {
  TextWriter w(p);
  for (int pair = 1; pair <= 4; ++pair) {
    w.WriteInt(v[pair]);
    w.WriteInt(v[pair + 4]);
  }
  for (int i = 9; i <= 13; ++i) w.WriteInt(v[i]);
  w.Commit();
}

}  // namespace k2
