// The thread for blocking work (see chores.h).
#include "kit/sdl/chores.h"

#include <SDL.h>

namespace kit::sdl {

void Chores::add(std::function<void()> chore) {
  {
    std::lock_guard lock(mutex_);
    if (!stopped_) {
      // Started with the first chore: a program that never needs one has no thread.
      if (!thread_.joinable()) thread_ = std::thread(&Chores::run, this);
      queue_.push_back(std::move(chore));
      wake_.notify_one();
      return;
    }
  }
  chore();
}

void Chores::finish() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return queue_.empty() && !busy_; });
}

void Chores::stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    stopping_ = true;
    stopped_ = true;
    wake_.notify_one();
  }
  if (thread_.joinable()) thread_.join();
}

void Chores::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return !queue_.empty() || stopping_; });
    if (queue_.empty()) {
      // SDL keeps state of its own for each thread that calls it (its error
      // text); one it did not start must hand it back before it ends.
      lock.unlock();
      SDL_TLSCleanup();
      return;
    }
    std::function<void()> chore = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    chore();
    lock.lock();
    busy_ = false;
    if (queue_.empty()) done_.notify_all();
  }
}

}  // namespace kit::sdl
