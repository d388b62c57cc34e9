// The page server's connections that have not had a request admitted yet.
// They have a budget of their own: when it is full, the oldest one that
// waits on its peer gives way to a newcomer, so a local process that holds
// connections open, reads no answers, or reopens connections as fast as they
// are dropped, cannot keep the window out. A connection leaves once the
// guard admits a request on it, and is never dropped for a newcomer after that.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>

namespace tovrin::core::bridge {

class WaitingRoom {
 public:
  // A connection's place; the connection keeps it and leaves before it closes
  // its socket, so the room never touches a descriptor that was closed.
  class Place {
   public:
    ~Place() { leave(); }
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    void leave();
    // Only a connection whose task waits on its peer may give way: for
    // bytes, with nothing in hand, or for room to write an answer (or while
    // it lingers after one). Not a newcomer its task has not looked at yet,
    // nor one whose bytes are being read or judged.
    void idle(bool now);

   private:
    friend class WaitingRoom;
    Place(std::shared_ptr<WaitingRoom> room, int fd) : room_(std::move(room)), fd_(fd) {}
    std::shared_ptr<WaitingRoom> room_;
    int fd_;
    bool in_ = false;
    bool idle_ = false;
    std::list<Place*>::iterator at_;
  };

  explicit WaitingRoom(std::size_t budget) : budget_(budget) {}

  // A place for a newly accepted connection; when the room is full, an older
  // connection gives way first. `gave_way` tells whether one did.
  static std::unique_ptr<Place> enter(const std::shared_ptr<WaitingRoom>& room, int fd, bool& gave_way);

  // Drops the oldest connection that may give way and has nothing to read
  // (or the oldest that may, when every one has bytes waiting): its socket
  // is shut down, and its own task then ends and closes it. False when none
  // may give way.
  bool drop_one();

  std::size_t budget() const { return budget_; }
  std::size_t size() const;

 private:
  bool drop_one_locked();  // under mutex_

  const std::size_t budget_;
  mutable std::mutex mutex_;
  std::list<Place*> places_;  // oldest first
};

// The budget for this process: a quarter of its descriptor limit, from 4 to 64.
std::size_t waiting_budget();

}  // namespace tovrin::core::bridge
