// Files: paths matched without regard to case, text files read by the game's
// one-value-per-line rules, atomic rewrites, directory search.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace k2 {

namespace fs = std::filesystem;

// A message as it may reach a terminal or a dialog: control characters
// (C0, DEL and C1) and bytes that are not UTF-8 are written as \xNN, so a
// name or token from a file cannot send an escape sequence. Printable text,
// other languages' letters included, is kept as it is.
std::string printable(std::string_view message);

// An input/output or conversion error. It ends the program with one clear
// message naming the file (and line), its non-printable characters escaped.
class FileError : public std::runtime_error {
 public:
  explicit FileError(const std::string& what) : std::runtime_error(printable(what)) {}
};

// Lower-cases ASCII letters (file names and user names are compared this way).
std::string ascii_lower(std::string_view s);
std::string ascii_upper(std::string_view s);
// Compares two names without regard to ASCII case: <0, 0, >0.
int compare_no_case(std::string_view a, std::string_view b);
bool equal_no_case(std::string_view a, std::string_view b);

// Splits a relative name at "/" and "\" and finds each component under base
// without regard to case. Components that do not exist are kept as given, so
// the result can also name a file about to be written. An exact match wins
// over a case-insensitive one; among several case-insensitive matches the
// first in byte order is taken.
fs::path resolve_path(const fs::path& base, std::string_view relative);

bool file_exists(const fs::path& p);
std::string read_file_bytes(const fs::path& p);  // throws FileError
// Writes to a temporary file beside the target, then renames it over the
// target. The temporary file's name is the target's with
// ".tmp-<process>-<number>" added, never the same for two writes.
void write_file_atomic(const fs::path& p, std::string_view bytes);  // throws FileError
// Removes the temporary files write_file_atomic left in dir when its process
// was killed during a write (those of running processes are kept); returns
// how many went.
int remove_stale_temporaries(const fs::path& dir);
bool delete_file(const fs::path& p);

struct DirEntry {
  std::string name;
  uint64_t size = 0;
};
// Regular files in dir whose names end with suffix (without regard to case),
// sorted by name without regard to case. A missing folder lists nothing.
std::vector<DirEntry> list_files(const fs::path& dir, std::string_view suffix);

// Creates the folder and its parents; a failure is a FileError naming it.
void make_folder(const fs::path& dir);
// Copies every file of from_dir whose name ends with suffix into to_dir when
// to_dir has no file of that name (without regard to case): files already
// there are never overwritten. A missing from_dir copies nothing.
void copy_missing_files(const fs::path& from_dir, const fs::path& to_dir, std::string_view suffix);

// Decodes bytes as UTF-8 when they are valid UTF-8, else as Windows-1250.
std::string to_utf8(std::string_view bytes);
bool valid_utf8(std::string_view bytes);

// Reads a text file by the game's rules: one value per line; a number is the
// first token of its line (blanks and empty lines before it skipped, the rest
// of the line ignored); reals use "." whatever the locale; a boolean is an
// integer equal to 1 modulo 256; a byte keeps the low 8 bits; a text is the
// whole line. Past the end a number reads as 0 and a text as empty. LF and
// CRLF both end lines. A token that is not a number is a FileError naming the
// file and line.
class TextReader {
 public:
  // Opens the file; a missing or unreadable file is a FileError.
  explicit TextReader(const fs::path& p);
  // Reads text already in memory; name is used in error messages.
  TextReader(std::string name, std::string_view bytes);

  int64_t ReadInt();
  int32_t ReadInt32() { return static_cast<int32_t>(ReadInt()); }
  uint8_t ReadByte() { return static_cast<uint8_t>(ReadInt() & 0xFF); }
  bool ReadBool() { return (ReadInt() & 0xFF) == 1; }
  double ReadReal();
  std::string ReadLine();
  bool Eof() const { return next_ >= lines_.size(); }
  // Number of the line the last value came from, counted from 1.
  size_t LineNumber() const { return last_line_; }
  const std::string& Name() const { return name_; }

  // Parses one token the way ReadInt does; false when it is not a whole number.
  static bool ParseInt(std::string_view token, int64_t& out);
  static bool ParseReal(std::string_view token, double& out);

 private:
  std::string NextToken();
  void Split(std::string_view bytes);

  std::string name_;
  std::vector<std::string> lines_;
  size_t next_ = 0;
  size_t last_line_ = 0;
};

// Collects lines and writes them in one atomic rewrite.
class TextWriter {
 public:
  explicit TextWriter(fs::path p) : path_(std::move(p)) {}
  void WriteLine(std::string_view s) {
    text_.append(s);
    text_.push_back('\n');
  }
  void WriteInt(int64_t v) { WriteLine(std::to_string(v)); }
  void Commit() const { write_file_atomic(path_, text_); }

 private:
  fs::path path_;
  std::string text_;
};

}  // namespace k2
