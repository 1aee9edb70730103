// Work the game's thread hands off because it may block for many
// milliseconds: opening and closing the audio device, encoding and writing
// a screenshot, saving the window's state. One thread does them in the
// order given; the game's loop never waits for it except at the end.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace kit::sdl {

class Chores {
 public:
  Chores() = default;
  ~Chores() { stop(); }
  Chores(const Chores&) = delete;
  Chores& operator=(const Chores&) = delete;

  // Runs `chore` on the thread, after every chore given before it.
  void add(std::function<void()> chore);
  // Returns once every chore given so far is done.
  void finish();
  // Finishes, then ends the thread; later chores run on the caller's thread.
  void stop();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  bool stopped_ = false;
  std::thread thread_;
};

}  // namespace kit::sdl
