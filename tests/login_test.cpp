// The login screen: new users, known users with hashed and coded passwords,
// refused names, the creators, and the files each sign-in leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frontend/check_value.hpp"
#include "frontend/game.hpp"
#include "frontend/user_files.hpp"
#include "support/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using k2test::read_file;
using k2test::write_file;

// A game over a minimal program folder, started and past its intro (Esc at
// the start, released at once), on the login screen.
struct LoginRig {
  // Declared before g because members are initialised in this order: g is bound to the game that
  // rig owns, and rig must outlive it.
  k2test::GameRig rig;
  k2::Game& g;
  fs::path root;
  explicit LoginRig(const std::string& name, const std::string& creators = "") : rig(name), g(*rig.game) {
    root = rig.dir.path();
    // Written before FormCreate so that the passwords and any complaints about them are read
    // during construction. An empty string writes no file at all.
    if (!creators.empty()) write_file(root / "data/settings/creators.cfg", creators);
    g.FormCreate();
    key(k2::Key::Escape);
    // One call plays the intro, ends it at the Esc and goes on to the login screen, so MenuState
    // is 2 when the constructor returns.
    g.menutimerTimer();
  }
  void key(k2::Key k) {
    // Both events are timed from one reading of the clock, so the key goes down in the current
    // tick and up two ticks later.
    const int64_t t = rig.backend.Tick();
    rig.backend.Schedule({k2::InputEvent::KeyDown, t, k});
    // Up two ticks on, so that one pump never sees it go down and up at once.
    rig.backend.Schedule({k2::InputEvent::KeyUp, t + 2, k});
  }
  // Types into both boxes and presses Enter; returns the frame's length in ticks.
  int64_t sign_in(const std::string& user, const std::string& password) {
    g.UserEdit.SetText(user);
    g.PasswordEdit.SetText(password);
    // Let the frame before see the boxes, then press Enter in a frame of its own.
    rig.backend.SleepMs(33);
    // This frame runs with the new text but no key, so the next one differs from it only by the
    // Enter.
    g.menutimerTimer();
    key(k2::Key::Enter);
    const int64_t before = rig.backend.Tick();
    g.Draw.LogPresentedTexts(true);
    // The result is thrown away on purpose: it empties the log, so dialogue() later sees only what
    // the sign-in frame wrote.
    g.Draw.TakeTextLog();
    // A mark into the sound log, which keeps growing over the rig's life. sounds() starts reading
    // here, so each sign_in moves its window forward.
    sounds_before = rig.backend.SoundLog().size();
    g.menutimerTimer();
    // Read before the sleep below, so the result covers the frame alone.
    const int64_t took = rig.backend.Tick() - before;
    // 99 ms is three ticks of 33 ms, which passes the release set two ticks after the press.
    // Without it the next sign_in could begin with Enter still down.
    rig.backend.SleepMs(99);  // Enter released
    return took;
  }
  // The dialogue lines written at x 550 by the last sign-in, "y text".
  std::vector<std::string> dialogue() {
    std::vector<std::string> v;
    // Taking the log empties it, so call this once after a sign_in and keep the result.
    for (const k2::TextRecord& t : g.Draw.TakeTextLog())
      if (t.x == 550) v.push_back(std::to_string(t.y) + " " + t.text);
    return v;
  }
  std::vector<std::string> sounds() const {
    std::vector<std::string> v;
    const auto& log = rig.backend.SoundLog();
    for (size_t i = sounds_before; i < log.size(); ++i)
      if (log[i].what == "play") v.push_back(log[i].name);
    return v;
  }
  fs::path settings(const std::string& user, const std::string& file) const {
    // User and file are joined with nothing between them: "Orrin" and "prestige.dat" give
    // Orrinprestige.dat.
    return root / "data/settings" / (user + file);
  }
  size_t sounds_before = 0;
};

TEST(Login, ANewUserGetsAHashedProfileAndTheFourFiles) {
  LoginRig r("login-new");
  ASSERT_EQ(r.g.MenuState, 2);
  const int64_t ticks = r.sign_in("Orrin", "secret");
  // The third line shows the name in capitals, while SignedInUser below keeps it as typed.
  EXPECT_EQ(r.dialogue(), (std::vector<std::string>{"300 CHECKING DATABASE", "338 CREATING PROFILE", "377 ENSIGN ORRIN",
                                                    "415 ACCESS GRANTED"}));
  // The Enter key beeps in the box, then each line plays its sound.
  EXPECT_EQ(r.sounds(), (std::vector<std::string>{"Beep", "Beep", "Beep", "Beep", "Confirm", "Confirm"}));
  // The dialogue holds the frame for about 4400 ms: 4400 / 33 is 133.3, so 132 to 135 ticks pass.
  EXPECT_NEAR(double(ticks), 4400 / 33.0, 2);
  EXPECT_EQ(r.g.MenuState, 3);
  EXPECT_EQ(r.g.SignedInUser, "Orrin");
  EXPECT_EQ(r.g.Prestige, 12000);
  EXPECT_EQ(r.g.RankPrestige, 12000);
  EXPECT_EQ(r.g.SoundLevel, 1);
  EXPECT_EQ(r.g.EffectsLevel, 2);
  EXPECT_EQ(r.g.ImageListLogin.Count(), 0);

  const std::string profile = read_file(r.root / "data/profiles/Orrin.dat");
  // rfind with position 0 can match only at the start, so this is a prefix test: the name on line
  // one, then the hash on line two.
  EXPECT_EQ(profile.rfind("Orrin\n$y$", 0), 0u) << profile;
  EXPECT_EQ(profile.find("secret"), std::string::npos);
  EXPECT_EQ(read_file(r.root / "data/profiles/last.dt"), "Orrin\n");
  // The second number is computed by the same CheckValue the game links, so this ties it to the
  // prestige but does not pin the formula itself.
  EXPECT_EQ(read_file(r.settings("Orrin", "prestige.dat")), k2test::lines({12000, k2::CheckValue(12000), 0, 0}));
  EXPECT_EQ(read_file(r.settings("Orrin", "prestigetemp.dat")), k2test::lines({0, 0, 0, 0}));
  // The two numbers are the SoundLevel and EffectsLevel checked above.
  EXPECT_EQ(read_file(r.settings("Orrin", "settings.dat")), k2test::lines({1, 2}));
  EXPECT_EQ(read_file(r.settings("Orrin", "stats.dat")), k2test::lines({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Login, AKnownUserIsGrantedOrDeniedByThePassword) {
  k2test::TempDir keep("login-known-root");
  {
    LoginRig first("login-known");
    first.sign_in("Orrin", "secret");
    // Copied while the first rig is still alive, since the folder belongs to it. The second game
    // then starts from a profile and a last.dt that a real sign-in wrote.
    fs::copy(first.root, keep.path(), fs::copy_options::recursive);
  }
  // The next start: the last user fills the box; a wrong password is denied.
  k2::HeadlessBackend backend;
  k2::Game g(backend, keep.path(), 7);
  g.FormCreate();
  EXPECT_EQ(g.UserEdit.Text(), "Orrin");
  // The copied last.dt has only the name line, and the order comes out as 0. The later grant in
  // this test adds a second line, 1.
  EXPECT_EQ(g.CreditsOrder, 0);
  const auto profile = read_file(keep.path() / "data/profiles/Orrin.dat");
  const auto press_enter = [&] {
    backend.Schedule({k2::InputEvent::KeyDown, backend.Tick(), k2::Key::Enter});
    backend.Schedule({k2::InputEvent::KeyUp, backend.Tick() + 2, k2::Key::Enter});
    g.Draw.LogPresentedTexts(true);
    g.Draw.TakeTextLog();
    const int64_t before = backend.Tick();
    g.menutimerTimer();
    return backend.Tick() - before;
  };
  backend.Schedule({k2::InputEvent::KeyDown, 0, k2::Key::Space});
  backend.Schedule({k2::InputEvent::KeyUp, 1, k2::Key::Space});
  g.menutimerTimer();
  // Lets the Space that skipped the intro come up before Enter is pressed.
  backend.SleepMs(99);
  g.PasswordEdit.SetText("wrong");
  const int64_t denial = press_enter();
  std::vector<std::string> shown;
  // Starts at a value other than the expected one, so a missing denial line fails the colour check
  // too.
  uint32_t denied_colour = 0;
  for (const k2::TextRecord& t : g.Draw.TakeTextLog())
    if (t.x == 550) {
      shown.push_back(std::to_string(t.y) + " " + t.text);
      if (t.text == "ACCESS DENIED") denied_colour = t.color;
    }
  EXPECT_EQ(shown, (std::vector<std::string>{"300 CHECKING DATABASE", "338 CONFIRMING PASSWORD", "377 ACCESS DENIED"}));
  EXPECT_EQ(denied_colour, 0x0000FFu);
  // 3600 / 33 is 109.1, so 108 to 111 ticks pass.
  EXPECT_NEAR(double(denial), 3600 / 33.0, 2);
  EXPECT_EQ(g.MenuState, 2);
  // The colour of the denial line must not stay behind in the canvas font once the frame is over.
  EXPECT_EQ(g.Draw.Canv().Font.color, 0x4080FFu);
  // The four rows are erased whole, whatever the font's widths.
  for (int y = 300; y < 453; ++y)
    for (int x = 550; x < 762; ++x) ASSERT_EQ(g.Draw.Canv().GetPixel(x, y), 0u) << x << "," << y;
  EXPECT_EQ(read_file(keep.path() / "data/profiles/Orrin.dat"), profile);

  // Other capitals find the same profile; the right password signs in.
  backend.SleepMs(99);
  g.UserEdit.SetText("ORRIN");
  g.PasswordEdit.SetText("secret");
  press_enter();
  EXPECT_EQ(g.MenuState, 3);
  // The typed spelling becomes the signed-in name and goes into last.dt, while the profile keeps
  // its own file name and contents.
  EXPECT_EQ(g.SignedInUser, "ORRIN");
  EXPECT_EQ(g.Prestige, 12000);
  EXPECT_EQ(read_file(keep.path() / "data/profiles/last.dt"), "ORRIN\n1\n");
  EXPECT_EQ(read_file(keep.path() / "data/profiles/Orrin.dat"), profile);
}

TEST(Login, ProfilesOfCodeLinesAreComparedCharacterByCharacter) {
  // Each character's code times 17 plus 311, one line each.
  struct Case {
    const char* file;
    const char* user;
    const char* password;
    bool granted;
  };
  // Worked through: 'a' is 97, so 97 * 17 + 311 = 1960; 'b' gives 1977 and '1' gives 1144, which
  // makes the first file "ab1". '2' gives 1161, so "ab2" fails. Text after a number is ignored,
  // but a line with no number denies, as does a blank line between codes. No codes at all, or one
  // blank line, means the empty password.
  const Case cases[] = {
      {"Vala\n1960\n1977\n1144\n", "vala", "ab1", true},
      {"Vala\n1960\n1977\n1144\n", "Vala", "ab2", false},
      {"Vala\n1960\n1977\n1144\n", "Vala", "ab", false},
      {"Vala\n\n", "Vala", "", true},
      {"Vala\n", "Vala", "", true},
      {"Vala\n1960 and the rest\n", "Vala", "a", true},
      {"Vala\n1960\nabc\n", "Vala", "a", false},
      {"Vala\n999999999\n", "Vala", "", false},
      {"Vala\n1960\n\n1977\n", "Vala", "ab", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " / " + c.password);
    LoginRig r("login-legacy");
    // Written after the rig has started, so the sign-in has to find a profile that was absent at
    // the start.
    write_file(r.root / "data/profiles/Vala.dat", c.file);
    r.sign_in(c.user, c.password);
    EXPECT_EQ(r.g.MenuState, c.granted ? 3 : 2);
    // Holds for grants as well: signing in does not turn code lines into a hash.
    EXPECT_EQ(read_file(r.root / "data/profiles/Vala.dat"), c.file);
  }
  // More than 30 code lines, or a file far larger than a profile, is no
  // profile: a denial, never a new user.
  std::string many = "Vala\n";
  // The password tried with this file is 31 times 'a', which matches every line, so only the
  // number of lines can cause the denial.
  for (int i = 0; i < 31; ++i) many += "1960\n";
  // Text after a number is ignored, so "a" would match this line; only the file's size can refuse
  // it.
  const std::string large = "Vala\n1960" + std::string(50000, ' ') + "\n";
  for (const auto& [file, password] :
       std::vector<std::pair<std::string, std::string>>{{many, std::string(31, 'a')}, {large, "a"}}) {
    LoginRig r("login-legacy-long");
    write_file(r.root / "data/profiles/Vala.dat", file);
    r.sign_in("Vala", password);
    EXPECT_EQ(r.g.MenuState, 2);
    EXPECT_EQ(r.dialogue().back(), "377 ACCESS DENIED");
    EXPECT_EQ(read_file(r.root / "data/profiles/Vala.dat"), file);
  }
}

TEST(Login, AProfileBeyondTheListIsStillFoundAndNeverOverwritten) {
  k2test::GameRig base("login-many-base");
  // 51 profiles before it in the list, and a name that the list would cut.
  for (int i = 0; i < 51; ++i)
    write_file(base.dir.path() / "data/profiles" / ("a" + std::to_string(100 + i) + ".dat"), "x\n");
  // It sorts after a100 to a150, so those 51 fill the list first.
  const std::string name = "Zyxwvutsrqponmlkji";  // 18 characters
  k2::ProfileFile::Write(base.dir.path() / "data/profiles" / (name + ".dat"), name, "pw");
  // 777 differs from the 12000 of a new user, so the check at the end shows that the old file was
  // read and not replaced.
  write_file(base.dir.path() / "data/settings" / (name + "prestige.dat"),
             k2test::lines({777, k2::CheckValue(777), 0, 0}));
  const std::string profile = read_file(base.dir.path() / "data/profiles" / (name + ".dat"));

  k2::HeadlessBackend backend;
  k2::Game g(backend, base.dir.path(), 7);
  g.FormCreate();
  backend.Schedule({k2::InputEvent::KeyDown, 0, k2::Key::Space});
  backend.Schedule({k2::InputEvent::KeyUp, 1, k2::Key::Space});
  g.menutimerTimer();
  // 52 profiles lie in the folder, so the count shows that the last one was left out of the list.
  EXPECT_EQ(g.ProfileCount, 51);
  // The wrong password comes first because a grant leaves the login screen, after which no second
  // attempt could be made.
  for (const char* password : {"nope", "pw"}) {
    backend.SleepMs(99);
    // Typed in small letters: the existing profile and prestige files are found under their own
    // capitals, while newly made files take the typed spelling.
    g.UserEdit.SetText(k2::ascii_lower(name));
    g.PasswordEdit.SetText(password);
    backend.Schedule({k2::InputEvent::KeyDown, backend.Tick(), k2::Key::Enter});
    backend.Schedule({k2::InputEvent::KeyUp, backend.Tick() + 2, k2::Key::Enter});
    g.menutimerTimer();
    EXPECT_EQ(read_file(base.dir.path() / "data/profiles" / (name + ".dat")), profile);
  }
  EXPECT_EQ(g.MenuState, 3);
  EXPECT_EQ(g.Prestige, 777);
  EXPECT_EQ(read_file(base.dir.path() / "data/settings" / (name + "prestige.dat")),
            k2test::lines({777, k2::CheckValue(777), 0, 0}));
  // The grant made the missing settings and statistics files, nothing else.
  EXPECT_EQ(read_file(base.dir.path() / "data/settings" / (k2::ascii_lower(name) + "settings.dat")),
            k2test::lines({1, 2}));
  EXPECT_FALSE(fs::exists(base.dir.path() / "data/settings" / (k2::ascii_lower(name) + "prestigetemp.dat")));
}

TEST(Login, AnUnsafeNameReadsAndWritesNothing) {
  // Covers the empty name, dots, path and drive separators, wildcards, quotes and pipes, outer
  // spaces, a trailing dot, and control characters, including U+0085 written as two UTF-8 bytes.
  // The name of 21 letters is one over the limit; its first 20 letters are accepted below.
  const char* names[] = {"",          ".",
                         "..",        "../x",
                         "a/b",       "a\\b",
                         "c:x",       "a*b",
                         "a?b",       "a\"b",
                         "a<b",       "a>b",
                         "a|b",       " lead",
                         "trail ",    "trail.",
                         "t\tx",      "nl\nx",
                         "\x7f",      "x\x01",
                         "x\xc2\x85", "abcdefghijklmnopqrstu",
                         "..\\..\\x"};
  // One rig serves every name, which works because a refusal stays on the login screen.
  LoginRig r("login-unsafe");
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const auto before = k2test::file_tree(r.root);
    r.sign_in(name, "pw");
    EXPECT_EQ(r.sounds(), (std::vector<std::string>{"Beep", "Notavailable"}));
    EXPECT_TRUE(r.dialogue().empty());
    EXPECT_EQ(r.g.MenuState, 2);
    EXPECT_EQ(k2test::file_tree(r.root), before);
  }
  // The accented name is 18 characters but 35 bytes in UTF-8, so the limit of 20 counts
  // characters, not bytes.
  for (const char* name : {"Orrin", "Jan Novák", "a.b", "XRW_42", "abcdefghijklmnopqrst", "čřžýáíé ščřžýáíéúů"})
    EXPECT_TRUE(k2::UserNameStaysInSettings(name)) << name;
  // A refused name in last.dt fills no box.
  write_file(r.root / "data/profiles/last.dt", "../etc\n1\n");
  EXPECT_EQ(k2::LastLoginFile::Read(r.root / "data/profiles/last.dt").UserName, "");
}

TEST(Login, CreatorsSignInOnlyWithAConfiguredPassword) {
  // Capture has to begin before the rig is built, because creators.cfg is read in its constructor.
  testing::internal::CaptureStderr();
  LoginRig r("login-creator", "# the creators\nKelvashor740 wyrm\nXRW_42\nxrw_42 Capital\n");
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("line 3: no password"), std::string::npos) << errors;
  EXPECT_NE(errors.find("line 4: a password with capital letters"), std::string::npos) << errors;

  // No password configured, or a wrong one: nothing shown, played or written.
  for (const auto& [user, password] : std::vector<std::pair<std::string, std::string>>{
           {"XRW_42", ""}, {"xrw_42", "capital"}, {"KELVASHOR740", "worm"}}) {
    SCOPED_TRACE(user);
    const auto before = k2test::file_tree(r.root);
    r.sign_in(user, password);
    // Unlike a refused name, a failed creator gets no Notavailable sound, so the only one is the
    // key's own.
    EXPECT_EQ(r.sounds(), std::vector<std::string>{"Beep"});  // the key in the box
    EXPECT_TRUE(r.dialogue().empty());
    EXPECT_EQ(k2test::file_tree(r.root), before);
    EXPECT_EQ(r.g.MenuState, 2);
  }

  // The name matches its entry whatever the capitals; the password is given exactly as configured.
  r.sign_in("kelvashor740", "wyrm");
  EXPECT_EQ(r.dialogue(), (std::vector<std::string>{"300 CHECKING DATABASE", "338 WELCOME CREATOR", "377 KELVASHOR740",
                                                    "415 ACCESS GRANTED"}));
  EXPECT_EQ(r.g.MenuState, 3);
  EXPECT_EQ(r.g.Prestige, 8000000);
  EXPECT_EQ(r.g.EffectsLevel, 1);
  EXPECT_EQ(r.g.CreatorSignedIn, "kelvashor740");
  EXPECT_FALSE(fs::exists(r.root / "data/profiles/kelvashor740.dat"));
  // With no last.dt written, the next start has no creator's name to put in the box.
  EXPECT_FALSE(fs::exists(r.root / "data/profiles/last.dt"));
  EXPECT_EQ(read_file(r.settings("kelvashor740", "prestige.dat")),
            k2test::lines({8000000, k2::CheckValue(8000000), 0, 0}));
  // The second number is 1 where a new user gets 2, matching the EffectsLevel above.
  EXPECT_EQ(read_file(r.settings("kelvashor740", "settings.dat")), k2test::lines({1, 1}));
}

}  // namespace
