/*
 * Reads, lists, compares and rewrites files, and turns text files into values. A TextReader loads
 * the whole file at construction: the bytes go through to_utf8, Split cuts them into stored lines,
 * and the Read methods then move one shared position forward through those lines. Writing goes the
 * other way, through a temporary file that replaces the target by rename; remove_stale_temporaries
 * recognises leftovers purely by the name pattern that open_unique_temporary builds, so those two
 * must change together. Failures in reading, writing and parsing are thrown as FileError, while
 * the search and listing functions take error codes and give back what they found.
 */
#include "platform/files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace k2 {

std::string ascii_lower(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return r;
}

std::string ascii_upper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return r;
}

// Both bytes are folded to lower case, which fixes where the characters between Z and a sort: "_"
// (0x5F) comes before "B", compared as 0x62. Bytes are compared unsigned, so those from 0x80 up
// come after ASCII. When one name is a prefix of the other, the shorter sorts first.
int compare_no_case(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool equal_no_case(std::string_view a, std::string_view b) { return compare_no_case(a, b) == 0; }

namespace {
// The length of the well-formed UTF-8 sequence at s[i], 0 when there is none.
size_t utf8_length_at(std::string_view s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length, 1 to 4; a continuation byte or an impossible lead gives 0. The
  // bound must be tested before substr, which would silently shorten a sequence cut off at the
  // end. valid_utf8 then rejects overlong forms and surrogates.
  const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  return valid_utf8(s.substr(i, n)) ? n : 0;
}
}  // namespace

// FileError passes its text through here, so the throw sites can build messages from raw names and
// tokens.
std::string printable(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  size_t i = 0;
  while (i < message.size()) {
    const unsigned char c = static_cast<unsigned char>(message[i]);
    size_t n = utf8_length_at(message, i);
    // C1 controls are U+0080..U+009F: 0xC2 followed by 0x80..0x9F.
    const bool control = c < 0x20 || c == 0x7F || (n == 2 && c == 0xC2 && (unsigned char)(message[i + 1]) < 0xA0);
    if (n == 0 || control) {
      // A malformed byte is escaped alone and scanning resumes at the next one, so good text after
      // it survives. A C1 control is escaped whole: C2 85 becomes \xC2\x85.
      if (n == 0) n = 1;
      for (size_t k = 0; k < n; ++k) {
        // Four characters, such as \x1B, and the terminating zero.
        char b[5];
        std::snprintf(b, sizeof b, "\\x%02X", unsigned(static_cast<unsigned char>(message[i + k])));
        out += b;
      }
    } else {
      out.append(message.substr(i, n));
    }
    i += n;
  }
  return out;
}

fs::path resolve_path(const fs::path& base, std::string_view relative) {
  fs::path cur = base;
  bool exists = true;
  size_t i = 0;
  // The last component sets i to size + 1, which ends the loop. A trailing separator yields one
  // empty component, which is skipped.
  while (i <= relative.size()) {
    size_t j = relative.find_first_of("/\\", i);
    if (j == std::string_view::npos) j = relative.size();
    std::string comp(relative.substr(i, j - i));
    i = j + 1;
    if (comp.empty() || comp == ".") continue;
    // After the first component that is not found, the rest are appended without searching, since
    // nothing can exist below it. With only a folder "Data" in base, "data\new\a.txt" gives
    // base/Data/new/a.txt.
    if (exists) {
      std::error_code ec;
      fs::path exact = cur / comp;
      if (fs::exists(exact, ec)) {
        cur = exact;
        continue;
      }
      std::string best;
      for (fs::directory_iterator it(cur, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Directory order is unspecified; keeping the smallest name makes the choice repeatable.
        if (equal_no_case(name, comp) && (best.empty() || name < best)) best = name;
      }
      if (!best.empty()) {
        cur /= best;
        continue;
      }
      exists = false;
    }
    cur /= comp;
  }
  return cur;
}

bool file_exists(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::string read_file_bytes(const fs::path& p) {
  std::error_code ec;
  // On Linux a folder can be opened for reading and fail only at the read, so it is ruled out
  // first to give a clear message.
  if (fs::is_directory(p, ec)) throw FileError(p.string() + ": a folder is in the place of this file");
  std::ifstream f(p, std::ios::binary);
  if (!f) throw FileError("cannot open " + p.string() + ": " + std::strerror(errno));
  std::ostringstream ss;
  ss << f.rdbuf();
  // Only bad() counts as a read error. An empty file makes the insertion above set failbit on ss,
  // not on f, and correctly returns an empty string.
  if (f.bad()) throw FileError("cannot read " + p.string());
  return ss.str();
}

namespace {
// The ending of a temporary file: ".tmp-<process>-<number>".
constexpr std::string_view kTempMark = ".tmp-";

// Opens a temporary file beside p under a name no other write uses: the
// process and a number counted up in it, created exclusively.
int open_unique_temporary(const fs::path& p, fs::path& tmp) {
  static std::atomic<unsigned> counter{0};
  for (;;) {
    tmp = p;
    tmp += std::string(kTempMark) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    // O_EXCL makes creation fail if the name exists, for instance a leftover from an earlier
    // process with the same id. The loop then tries the next number; any other error is returned
    // as a negative descriptor with errno set for the caller.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

// The process that wrote a temporary file, from its name; 0 when the name is
// not one of ours.
long temporary_writer(std::string_view name) {
  // The last mark is searched for, because the target's own name may contain one.
  // "save.txt.tmp-412-3" leaves "412-3", with the dash at 3, and gives 412.
  const size_t mark = name.rfind(kTempMark);
  if (mark == std::string_view::npos || mark == 0) return 0;
  const std::string_view rest = name.substr(mark + kTempMark.size());
  const size_t dash = rest.find('-');
  // Both numbers must be present, and at most nine digits are taken for the process, so the value
  // fits a 32-bit pid_t.
  if (dash == std::string_view::npos || dash == 0 || dash > 9 || dash + 1 == rest.size()) return 0;
  long pid = 0;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (i == dash) continue;
    if (rest[i] < '0' || rest[i] > '9') return 0;
    if (i < dash) pid = pid * 10 + (rest[i] - '0');
  }
  return pid;
}
}  // namespace

void write_file_atomic(const fs::path& p, std::string_view bytes) {
  std::error_code ec;
  // An error here is ignored: if the folder is really unusable, opening the temporary file fails
  // and reports it.
  fs::create_directories(p.parent_path(), ec);
  fs::path tmp;
  int fd = open_unique_temporary(p, tmp);
  if (fd < 0) throw FileError("cannot write " + p.string() + ": " + std::strerror(errno));
  size_t done = 0;
  while (done < bytes.size()) {
    // write may accept fewer bytes than asked, so the loop continues from done; an interrupted
    // call is repeated.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // errno is saved before close and unlink, which may overwrite it.
      int e = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      throw FileError("cannot write " + p.string() + ": " + std::strerror(e));
    }
    done += size_t(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete contents.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(tmp.c_str());
    throw FileError("cannot write " + p.string() + ": " + std::strerror(errno));
  }
  if (std::rename(tmp.c_str(), p.c_str()) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    throw FileError("cannot replace " + p.string() + ": " + std::strerror(e));
  }
}

void make_folder(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) throw FileError("cannot create the folder " + dir.string() + ": " + ec.message());
  // Checked separately so that success means a folder is really there.
  if (!fs::is_directory(dir, ec))
    throw FileError("cannot create the folder " + dir.string() + ": a file is in its place");
}

void copy_missing_files(const fs::path& from_dir, const fs::path& to_dir, std::string_view suffix) {
  const std::vector<DirEntry> have = list_files(to_dir, suffix);
  for (const DirEntry& e : list_files(from_dir, suffix)) {
    bool present = false;
    for (const DirEntry& h : have) present = present || equal_no_case(h.name, e.name);
    // Going through write_file_atomic means an interrupted copy leaves no half-written file under
    // the final name, which a later run would take as present.
    if (!present) write_file_atomic(to_dir / e.name, read_file_bytes(from_dir / e.name));
  }
}

int remove_stale_temporaries(const fs::path& dir) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // Errors on one entry go to their own code, so they do not end the walk, which stops when ec
    // is set.
    std::error_code ec2;
    if (!it->is_regular_file(ec2)) continue;
    const std::string name = it->path().filename().string();
    // Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH proves it is
    // gone; a refusal for lack of permission means it is running, so the file stays.
    const long pid = temporary_writer(name);
    // A writer that still runs is in the middle of its write.
    if (pid <= 0 || (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)) continue;
    if (fs::remove(it->path(), ec2)) ++removed;
  }
  return removed;
}

// False covers both a file that was not there and one that could not be removed.
bool delete_file(const fs::path& p) {
  std::error_code ec;
  return fs::remove(p, ec);
}

std::vector<DirEntry> list_files(const fs::path& dir, std::string_view suffix) {
  std::vector<DirEntry> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ec2;
    if (!it->is_regular_file(ec2)) continue;
    std::string name = it->path().filename().string();
    if (name.size() < suffix.size() ||
        !equal_no_case(std::string_view(name).substr(name.size() - suffix.size()), suffix))
      continue;
    out.push_back({name, uint64_t(it->file_size(ec2))});
  }
  std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
    int c = compare_no_case(a.name, b.name);
    // Names equal but for case fall back to byte order, so the result does not depend on directory
    // order.
    return c != 0 ? c < 0 : a.name < b.name;
  });
  return out;
}

bool valid_utf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // n counts the continuation bytes after the lead. For C3 A9, n is 1, cp starts as 3 and
    // becomes (3 << 6) | 0x29 = 0xE9.
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0 || (n == 1 && c < 0xC2)) return false;
    if (n > 0 && i + size_t(n) >= s.size()) return false;
    uint32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= n; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((d >> 6) != 2) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Rejects values written in more bytes than needed, values above U+10FFFF and the surrogates.
    // Two-byte overlong forms were already refused by the 0xC2 limit.
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += size_t(n) + 1;
  }
  return true;
}

namespace {
// Windows-1250 bytes 0x80..0xFF as Unicode code points (0 = undefined).
const uint16_t kCp1250[128] = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

// Three bytes are the most needed, since the callers' values come from a 16-bit table or are
// 0xFFFD. 0x20AC becomes E2 82 AC.
void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    out.push_back(char(0xC0 | (cp >> 6)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}
}  // namespace

std::string to_utf8(std::string_view bytes) {
  // The choice is made once for the whole input: a single malformed sequence sends every byte
  // through the table. There B9 becomes U+0105, and an undefined byte such as 81 becomes U+FFFD.
  if (valid_utf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char ch : bytes) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      uint32_t cp = kCp1250[c - 0x80];
      append_utf8(out, cp ? cp : 0xFFFD);
    }
  }
  return out;
}

TextReader::TextReader(const fs::path& p) : name_(p.string()) { Split(to_utf8(read_file_bytes(p))); }

TextReader::TextReader(std::string name, std::string_view bytes) : name_(std::move(name)) { Split(to_utf8(bytes)); }

// The lines are copied, as the text passed in is a temporary of the constructor. A final line
// break adds no empty line, but a last line without one is kept.
void TextReader::Split(std::string_view text) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find('\n', i);
    if (j == std::string_view::npos) j = text.size();
    std::string_view line = text.substr(i, j - i);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    i = j + 1;
  }
}

static bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string TextReader::NextToken() {
  while (next_ < lines_.size()) {
    const std::string& line = lines_[next_++];
    // next_ has just moved past the line, so it equals the line's number counted from 1.
    last_line_ = next_;
    size_t a = 0;
    while (a < line.size() && is_blank(line[a])) ++a;
    if (a == line.size()) continue;
    size_t b = a;
    while (b < line.size() && !is_blank(line[b])) ++b;
    // The whole line is already consumed: after "  12 gold" gives "12", a following ReadLine
    // returns the next line.
    return line.substr(a, b - a);
  }
  last_line_ = lines_.size() + 1;
  return std::string();
}

bool TextReader::ParseInt(std::string_view t, int64_t& out) {
  // from_chars accepts no leading plus sign, so it is removed here.
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  if (t.empty()) return false;
  auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  // The whole token must be used, so "12a" fails, as does a number too large for 64 bits.
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

bool TextReader::ParseReal(std::string_view t, double& out) {
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  if (t.empty()) return false;
  auto r = std::from_chars(t.data(), t.data() + t.size(), out, std::chars_format::general);
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

int64_t TextReader::ReadInt() {
  if (Eof()) return 0;
  std::string t = NextToken();
  // Only blank lines were left, which counts as the end of the file.
  if (t.empty()) return 0;
  int64_t v = 0;
  if (!ParseInt(t, v))
    throw FileError(name_ + ", line " + std::to_string(last_line_) + ": \"" + t + "\" is not a whole number");
  return v;
}

double TextReader::ReadReal() {
  if (Eof()) return 0.0;
  std::string t = NextToken();
  if (t.empty()) return 0.0;
  double v = 0;
  if (!ParseReal(t, v))
    throw FileError(name_ + ", line " + std::to_string(last_line_) + ": \"" + t + "\" is not a number");
  return v;
}

// Unlike the number readers, this does not skip blank lines; an empty result can be an empty line
// or the end, which Eof tells apart beforehand.
std::string TextReader::ReadLine() {
  if (next_ >= lines_.size()) {
    last_line_ = lines_.size() + 1;
    return std::string();
  }
  last_line_ = next_ + 1;
  return lines_[next_++];
}

}  // namespace k2
