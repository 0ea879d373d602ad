// The player's own files through their readers: the input's first byte
// chooses the file ('0' profile, '1' last login, '2' settings, '3' stored
// prestige, '4' interim prestige, '5' statistics), the rest is the file. The
// user-name rule is tried on the file's bytes as well.
#include "frontend/user_files.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text = k2fuzz::bytes(data + 1, size - 1);
  (void)k2::UserNameStaysInSettings(text);
  const auto file = k2fuzz::work_dir() / "user.dat";
  k2fuzz::put(file, text);
  try {
    switch (data[0] % 6) {
      case 0:
        if (auto p = k2::ProfileFile::Read(file)) (void)p->Matches("password");
        break;
      case 1:
        (void)k2::LastLoginFile::Read(file);
        break;
      case 2:
        (void)k2::SettingsFile::Read(file);
        break;
      case 3:
        (void)k2::PrestigeFile::Read(file).CheckedPrestige();
        break;
      case 4:
        (void)k2::PrestigeTempFile::Read(file);
        break;
      default:
        (void)k2::StatsFile::Read(file);
        break;
    }
  } catch (const k2::FileError&) {
  }
  return 0;
}
