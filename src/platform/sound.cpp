/*
 * Decodes WAV bytes into 16-bit samples and plays them through an AudioOut by list index. Add
 * hands the samples to the output and keeps the buffer number it returns; Play starts voices from
 * that buffer and stores their handles in the item. Handles of voices that ended stay there until
 * SetVolume, Play, Stop or PlayingCount next calls Prune. Those four do nothing for an index out
 * of range.
 */
#include "platform/sound.hpp"

#include <algorithm>
#include <cmath>

#include "platform/bytes.hpp"
#include "platform/files.hpp"

namespace k2 {

SoundData decode_wav(std::string_view b, const std::string& name) {
  auto bad = [&](const char* why) { return FileError(name + ": not a sound this game plays (" + why + ")"); };
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") throw bad("no WAVE header");
  SoundData d;
  int bits = 0;
  bool have_fmt = false, have_data = false;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    std::string_view id = b.substr(pos, 4);
    uint32_t size = read_le(b, pos + 4, 4);
    size_t body = pos + 8;
    // The loop condition keeps body within b.size(), so this subtraction cannot wrap, as body +
    // size could with a 32-bit size_t.
    if (size > b.size() - body) throw bad(id == "data" ? "sound data cut short" : "file cut short");
    if (id == "fmt ") {
      if (size < 16) throw bad("short format chunk");
      if (read_le(b, body, 2) != 1) throw bad("not PCM");
      d.channels = int(read_le(b, body + 2, 2));
      d.rate = int(read_le(b, body + 4, 4));
      bits = int(read_le(b, body + 14, 2));
      if (d.channels < 1 || d.channels > 2 || d.rate < 1000 || d.rate > 192000 || (bits != 8 && bits != 16))
        throw bad("unsupported format");
      have_fmt = true;
    } else if (id == "data") {
      if (!have_fmt) throw bad("data before format");
      if (bits == 16) {
        d.samples.resize(size / 2);
        for (size_t i = 0; i < d.samples.size(); ++i) d.samples[i] = int16_t(read_le(b, body + i * 2, 2));
      } else {
        d.samples.resize(size);
        // 8-bit WAV samples are unsigned around 128: 128 becomes 0, 0 becomes -32768 and 255
        // becomes 32512.
        for (size_t i = 0; i < size; ++i) d.samples[i] = int16_t((int(uint8_t(b[body + i])) - 128) << 8);
      }
      have_data = true;
    }
    // A chunk of odd size is followed by a pad byte: a 5-byte body at 20 puts the next header at
    // 26.
    pos = body + size + (size & 1);
  }
  if (!have_data) throw bad("no sound data");
  return d;
}

double volume_to_gain(int v) {
  v = std::clamp(v, -10000, 0);
  // The formula would still give 0.00001 here, so the lowest volume is made exact silence; -2000
  // gives 0.1.
  if (v <= -10000) return 0.0;
  return std::pow(10.0, double(v) / 2000.0);
}

int SoundList::Add(std::string name, SoundData data, bool looped, int max_playing) {
  Item it;
  it.buffer = out_->Load(data, name);
  it.name = std::move(name);
  it.looped = looped;
  it.max_playing = max_playing;
  it.seconds = data.Seconds();
  items_.push_back(std::move(it));
  return int(items_.size()) - 1;
}

int SoundList::Find(std::string_view name) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (equal_no_case(items_[i].name, name)) return int(i);
  return -1;
}

void SoundList::Prune(Item& it) {
  // remove_if keeps the order of the remaining handles, so the front stays the oldest voice, as
  // Play needs.
  it.voices.erase(std::remove_if(it.voices.begin(), it.voices.end(), [&](uint64_t v) { return !out_->Playing(v); }),
                  it.voices.end());
}

void SoundList::SetVolume(int i, int v) {
  if (i < 0 || i >= Count()) return;
  Item& it = items_[size_t(i)];
  it.volume = std::clamp(v, -10000, 0);
  if (observer_) observer_->OnSound("volume", it.name, it.volume);
  Prune(it);
  for (uint64_t voice : it.voices) out_->SetGain(voice, volume_to_gain(it.volume));
}

void SoundList::Play(int i) {
  if (i < 0 || i >= Count()) return;
  Item& it = items_[size_t(i)];
  if (observer_) observer_->OnSound("play", it.name, it.volume);
  Prune(it);
  // Pruning comes first, or ended voices would count toward the limit. With a limit of 2 and
  // voices 7 and 9 playing, 7 is stopped and 9 stays.
  if (it.max_playing > 0 && int(it.voices.size()) >= it.max_playing) {
    out_->Stop(it.voices.front());
    it.voices.erase(it.voices.begin());
  }
  uint64_t v = out_->Start(it.buffer, volume_to_gain(it.volume), it.looped);
  if (v) it.voices.push_back(v);
}

void SoundList::Stop(int i) {
  if (i < 0 || i >= Count()) return;
  Item& it = items_[size_t(i)];
  // Only a stop that silences something is told (and logged).
  Prune(it);
  if (it.voices.empty()) return;
  if (observer_) observer_->OnSound("stop", it.name, it.volume);
  for (uint64_t v : it.voices) out_->Stop(v);
  it.voices.clear();
}

int SoundList::PlayingCount(int i) {
  if (i < 0 || i >= Count()) return 0;
  Prune(items_[size_t(i)]);
  return int(items_[size_t(i)].voices.size());
}

}  // namespace k2
