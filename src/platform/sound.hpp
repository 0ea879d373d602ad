// The sound list: sounds found by name, each with its volume, looping and the
// limit of instances playing at once, played through an audio output.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace k2 {

// PCM data of one sound, as decoded from its WAV file.
struct SoundData {
  int rate = 22050;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved
  double Seconds() const {
    return channels > 0 && rate > 0 ? double(samples.size()) / double(channels) / double(rate) : 0.0;
  }
};

// Throws FileError naming the file when it is not a PCM WAV file of 8 or 16
// bits, or when a part of it is cut short.
SoundData decode_wav(std::string_view bytes, const std::string& name);

// What a backend offers to play sounds. Voice handles are never reused.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual int Load(const SoundData& data, const std::string& name) = 0;
  virtual uint64_t Start(int buffer, double gain, bool loop) = 0;  // 0 when it could not start
  virtual void Stop(uint64_t voice) = 0;
  virtual bool Playing(uint64_t voice) = 0;
  virtual void SetGain(uint64_t voice, double gain) = 0;
};

// Silence: sounds "play" and end at once (no audio device).
class NullAudio : public AudioOut {
 public:
  int Load(const SoundData&, const std::string&) override { return next_buffer_++; }
  uint64_t Start(int, double, bool) override { return 0; }
  void Stop(uint64_t) override {}
  bool Playing(uint64_t) override { return false; }
  void SetGain(uint64_t, double) override {}

 private:
  int next_buffer_ = 0;
};

// Gain of a volume given in hundredths of a decibel (0 full, -10000 silent): 10^(v/2000).
double volume_to_gain(int hundredths_db);

// Told of every play, stop and volume change (the headless sound log).
class SoundObserver {
 public:
  virtual ~SoundObserver() = default;
  virtual void OnSound(const char* what, const std::string& name, int volume) = 0;
};

class SoundList {
 public:
  explicit SoundList(AudioOut& out, SoundObserver* observer = nullptr) : out_(&out), observer_(observer) {}

  // Adds a sound; Looped and MaxPlaying (0 = no limit) as the sound wants.
  int Add(std::string name, SoundData data, bool looped, int max_playing);
  // Index of the sound with this name, without regard to case; -1 when none.
  int Find(std::string_view name) const;
  int Count() const { return int(items_.size()); }
  const std::string& Name(int i) const { return items_[size_t(i)].name; }

  // Volume in hundredths of a decibel, clamped to -10000..0; it applies to the
  // sound's instances playing now and to those started later.
  void SetVolume(int i, int hundredths_db);
  int Volume(int i) const { return items_[size_t(i)].volume; }
  // Starts an instance without waiting. At its limit of simultaneous plays,
  // the oldest playing instance is stopped and the new one started, so the
  // latest event is always heard.
  void Play(int i);
  // Stops every instance of the sound; a sound not playing is left alone.
  void Stop(int i);
  int PlayingCount(int i);
  bool Looped(int i) const { return items_[size_t(i)].looped; }
  int MaxPlaying(int i) const { return items_[size_t(i)].max_playing; }

 private:
  struct Item {
    std::string name;
    int buffer = 0;
    bool looped = false;
    int max_playing = 0;
    int volume = 0;
    double seconds = 0;
    std::vector<uint64_t> voices;  // oldest first
  };
  void Prune(Item& it);
  AudioOut* out_;
  SoundObserver* observer_;
  std::vector<Item> items_;
};

}  // namespace k2
