// Edit boxes and the scripted runner on the real game.
#include <gtest/gtest.h>

#include <regex>

#include "app/runner.hpp"
#include "platform/editbox.hpp"
#include "platform/headless/script.hpp"
#include "support/test_support.hpp"

using namespace k2;

namespace {

TEST(EditBoxes, TypingObeysLengthCaseMaskAndTheKeyPressHandler) {
  EditBox user, pass;
  user.Visible = pass.Visible = true;
  user.MaxLength = 5;
  pass.LowerCase = true;
  pass.PasswordChar = U'*';
  // Moves this box clear of the first, so that the click at 5,105 below can land only here.
  pass.Top = 100;
  std::vector<char32_t> seen;
  // The handler gets the character by reference, and setting it to 0 keeps it out of the text.
  pass.OnKeyPress = [&](char32_t& k) {
    seen.push_back(k);
    if (k == U'!') k = 0;  // swallowed
  };
  EditBoxGroup g;
  g.Add(&user);
  g.Add(&pass);
  EXPECT_EQ(g.Focused(), &user);  // the first visible box has the focus
  for (char c : std::string("Kirkwood")) g.TypeCharacter(char32_t(c));
  EXPECT_EQ(user.Text(), "Kirkw");
  g.KeyDown(Key::Backspace);
  // Backspace leaves "Kirk" and Left puts the caret before the last k, where the new letter goes
  // in. The limit of 5 counts characters, not bytes, or this two-byte letter would not fit.
  g.KeyDown(Key::Left);
  g.TypeCharacter(U'ř');
  EXPECT_EQ(user.Text(), "Kirřk");
  EXPECT_TRUE(g.Click(5, 105));
  EXPECT_EQ(g.Focused(), &pass);
  for (char32_t c : std::u32string(U"AbŠ!")) g.TypeCharacter(c);
  g.KeyDown(Key::Enter);
  g.KeyDown(Key::Escape);
  EXPECT_EQ(pass.Text(), "abš");
  // The handler sees characters before they are made lower case, and Enter and Escape reach it as
  // 13 and 27 without entering the text.
  EXPECT_EQ(seen, (std::vector<char32_t>{U'A', U'b', U'Š', U'!', 13, 27}));
  pass.Visible = false;
  EXPECT_EQ(g.Focused(), &user);  // a hidden box gives the focus back
  EXPECT_FALSE(g.Click(500, 500));
}

TEST(Runner, ScriptErrorsNameTheLine) {
  EXPECT_THROW(parse_script("10 jump\n", "s"), std::runtime_error);
  EXPECT_THROW(parse_script("x press Enter\n", "s"), std::runtime_error);
  EXPECT_THROW(parse_script("1 key down Nosuchkey\n", "s"), std::runtime_error);
  try {
    parse_script("# fine\n1 press Enter\n\n4 shot\n", "demo.k2s");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("demo.k2s, line 4"), std::string::npos);
  }
  Script s = parse_script("5 press Up arrow\n2 type hello there\n3 end\n", "s");
  // Inputs are ordered by tick, not as written. The press makes two of them, at ticks 5 and 6, the
  // text makes one, and the end line adds none.
  ASSERT_EQ(s.inputs.size(), 3u);
  EXPECT_EQ(s.inputs[0].kind, InputEvent::Text);
  EXPECT_EQ(s.inputs[0].text, "hello there");
  EXPECT_EQ(s.inputs[1].key, Key::Up);
  EXPECT_EQ(s.inputs[2].tick, 6);
}

TEST(Runner, RunsTheGameAndWritesWhatTheScriptAsks) {
  k2test::TempDir dir("runner");
  k2test::make_minimal_root(dir.path() / "root");
  k2test::write_file(dir.path() / "s.k2s", "3 shot a.png\n3 dump a.json\n3 texts a.txt\n3 sounds s.txt\n5 end\n");
  RunnerOptions o;
  o.root = dir.path() / "root";
  o.script = dir.path() / "s.k2s";
  o.out = dir.path() / "out" / "new";  // every output makes the folder, a picture first
  EXPECT_EQ(run_headless(o), 0);
  std::string png = k2test::read_file(o.out / "a.png");
  // A PNG file starts with an eight-byte signature whose second to fourth bytes spell "PNG"; the
  // size has to be checked before they are read.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  std::string json = k2test::read_file(o.out / "a.json");
  EXPECT_TRUE(std::regex_search(json, std::regex("\"MenuState\": [0-9]+")));
  EXPECT_TRUE(std::regex_search(json, std::regex("\"HudMode\": 1")));
  EXPECT_TRUE(std::filesystem::exists(o.out / "a.txt"));
  EXPECT_TRUE(std::filesystem::exists(o.out / "s.txt"));
}

TEST(Runner, AMissingContentFileEndsWithOneMessageAndStatusOne) {
  k2test::TempDir dir("runner-missing");
  k2test::make_minimal_root(dir.path());
  std::filesystem::remove(dir.path() / "data/resource/sounds/Phaser.wav");
  RunnerOptions o;
  o.root = dir.path();
  // No script is given to end the run, so this limit stops it if the missing sound does not.
  o.max_frames = 3;
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_headless(o), 1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Phaser.wav"), std::string::npos) << err;
}

}  // namespace
