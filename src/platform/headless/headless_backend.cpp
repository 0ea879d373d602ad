/*
 * Runs the game with no screen, speaker or real clock. Time is a millisecond counter that moves
 * only when the game pumps, sleeps or waits, and ticks, sound lengths and the hang limit are
 * measured on it. Schedule queues scripted events, and a later pump hands those that are due to
 * the edit boxes, the pointer sink or the key and focus state. The presented frame, the sounds and
 * the last fatal message stay in memory for the caller to read back.
 */
#include "platform/headless/headless_backend.hpp"

#include <algorithm>
#include <cstdio>

namespace k2 {

// Sounds in virtual time: an instance plays for its length unless looped.
class HeadlessBackend::VirtualAudio : public AudioOut {
 public:
  explicit VirtualAudio(HeadlessBackend& b) : b_(b) {}
  int Load(const SoundData& d, const std::string&) override {
    // Rounded to the nearest millisecond: 0.0204 s gives 20.4 + 0.5, cut to 20. The position in
    // the list is the buffer number that Start takes.
    lengths_.push_back(uint64_t(d.Seconds() * 1000.0 + 0.5));
    return int(lengths_.size()) - 1;
  }
  uint64_t Start(int buffer, double, bool loop) override {
    uint64_t id = ++last_;
    // An unknown buffer number counts as length 0, and the minimum of 1 ms below still gives it an
    // end after the start. At clock 500 a 20 ms sound ends at 520.
    uint64_t len = buffer >= 0 && size_t(buffer) < lengths_.size() ? lengths_[size_t(buffer)] : 0;
    ends_[id] = loop ? UINT64_MAX : b_.clock_ + std::max<uint64_t>(len, 1);
    return id;
  }
  void Stop(uint64_t v) override { ends_.erase(v); }
  bool Playing(uint64_t v) override {
    auto it = ends_.find(v);
    if (it == ends_.end()) return false;
    // The end time itself already counts as over. Ended instances leave the map when asked about
    // here, or through Stop.
    if (b_.clock_ >= it->second) {
      ends_.erase(it);
      return false;
    }
    return true;
  }
  void SetGain(uint64_t, double) override {}

 private:
  HeadlessBackend& b_;
  std::vector<uint64_t> lengths_;
  std::map<uint64_t, uint64_t> ends_;
  uint64_t last_ = 0;
};

HeadlessBackend::HeadlessBackend() : presented_(1024, 768), audio_(std::make_unique<VirtualAudio>(*this)) {}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::SetMode(int w, int h) {
  mode_w_ = w;
  mode_h_ = h;
  ++mode_changes_;
}

void HeadlessBackend::Present(const Surface& s, EditBoxGroup& boxes, FontSystem& fonts) {
  presented_ = s;
  // The frame is shown with the edit boxes over it; the caret is left out so
  // screenshots do not depend on blinking.
  boxes.DrawAll(presented_, fonts, false);
}

void HeadlessBackend::Schedule(InputEvent e) {
  // upper_bound goes past events of the same tick, so a press and a move scheduled for one tick
  // are delivered in the order they came.
  auto pos = std::upper_bound(events_.begin(), events_.end(), e.tick,
                              [](int64_t t, const InputEvent& x) { return t < x.tick; });
  events_.insert(pos, std::move(e));
}

void HeadlessBackend::PumpEvents(PointerSink* sink, EditBoxGroup& boxes) {
  // A pump takes a virtual millisecond, so a game polling in a loop moves on.
  ++clock_;
  // The flag is set before the throw so that TimedOut still answers afterwards. With a limit of
  // 1000 the pump that reaches 1001 throws, before it delivers any event.
  if (time_limit_ && clock_ > time_limit_) {
    timed_out_ = true;
    throw HungError{clock_};
  }
  // An event of tick 3 is due from clock 99 on, as 99 / 33 is 3. It is taken off the queue before
  // it is handled, so a handler that schedules more events does not disturb it.
  while (!events_.empty() && events_.front().tick <= Tick()) {
    InputEvent e = std::move(events_.front());
    events_.pop_front();
    switch (e.kind) {
      case InputEvent::KeyDown:
        // The boxes get a key only as it goes from up to down and while the game has focus; the
        // key state is recorded either way.
        if (!keys_[size_t(e.key)] && focus_) boxes.KeyDown(e.key);
        keys_[size_t(e.key)] = true;
        break;
      case InputEvent::KeyUp:
        keys_[size_t(e.key)] = false;
        break;
      case InputEvent::Move:
        if (sink) sink->OnMouseMove(e.x, e.y);
        break;
      case InputEvent::ButtonDown:
        // A click taken by an edit box does not reach the game.
        if (!boxes.Click(e.x, e.y) && sink) sink->OnMouseDown(e.button, e.x, e.y);
        break;
      case InputEvent::ButtonUp:
        break;
      case InputEvent::Wheel:
        if (sink) sink->OnMouseWheel(e.delta, e.x, e.y);
        break;
      case InputEvent::Text:
        for (size_t i = 0; i < e.text.size();) boxes.TypeCharacter(next_codepoint(e.text, i));
        break;
      case InputEvent::Focus:
        focus_ = e.on;
        break;
    }
  }
}

void HeadlessBackend::SleepMs(uint32_t ms) { clock_ += ms; }

void HeadlessBackend::WaitUntil(uint64_t ms) {
  // Idle time passes at once; stop at the next scheduled event's tick.
  uint64_t target = ms;
  // Waiting until 500 with an event at tick 10 stops at 330, so the next pump can deliver it on
  // time. If that event is already overdue, the clock stays where it is.
  if (!events_.empty())
    target = std::min<uint64_t>(target, uint64_t(std::max<int64_t>(0, events_.front().tick)) * kFrameMs);
  if (target > clock_) clock_ = target;
}

AudioOut& HeadlessBackend::Audio() { return *audio_; }

void HeadlessBackend::ShowFatal(const std::string& message) {
  fatal_ = message;
  std::fprintf(stderr, "korrath2: %s\n", message.c_str());
}

void HeadlessBackend::OnSound(const char* what, const std::string& name, int volume) {
  sound_log_.push_back({Tick(), what, name, volume});
}

}  // namespace k2
