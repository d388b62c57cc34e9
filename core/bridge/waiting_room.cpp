#include "core/bridge/waiting_room.hpp"

#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>

namespace tovrin::core::bridge {
namespace {

// How many of the oldest are looked at for one with nothing to read.
constexpr int kLookedAt = 16;

// Bytes the peer sent that no read has taken yet: a head on its way in.
bool has_bytes_waiting(int fd) {
  char byte;
  return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 1;
}

}  // namespace

void WaitingRoom::Place::leave() {
  if (!room_) return;
  std::lock_guard lock(room_->mutex_);
  if (in_) room_->places_.erase(at_);
  in_ = false;
}

void WaitingRoom::Place::idle(bool now) {
  if (!room_) return;
  std::lock_guard lock(room_->mutex_);
  idle_ = now;
}

std::unique_ptr<WaitingRoom::Place> WaitingRoom::enter(const std::shared_ptr<WaitingRoom>& room, int fd,
                                                       bool& gave_way) {
  std::unique_ptr<Place> place(new Place(room, fd));
  std::lock_guard lock(room->mutex_);
  gave_way = room->places_.size() >= room->budget_ && room->drop_one_locked();
  place->at_ = room->places_.insert(room->places_.end(), place.get());
  place->in_ = true;
  return place;
}

bool WaitingRoom::drop_one() {
  std::lock_guard lock(mutex_);
  return drop_one_locked();
}

bool WaitingRoom::drop_one_locked() {
  auto victim = places_.end();
  int looked = 0;
  for (auto it = places_.begin(); it != places_.end() && looked < kLookedAt; ++it) {
    if (!(*it)->idle_) continue;
    if (victim == places_.end()) victim = it;  // the oldest, failing one with nothing to read
    ++looked;
    if (!has_bytes_waiting((*it)->fd_)) {
      victim = it;
      break;
    }
  }
  if (victim == places_.end()) return false;
  Place* place = *victim;
  places_.erase(victim);
  place->in_ = false;
  ::shutdown(place->fd_, SHUT_RDWR);
  return true;
}

std::size_t WaitingRoom::size() const {
  std::lock_guard lock(mutex_);
  return places_.size();
}

std::size_t waiting_budget() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 64;
  return std::clamp<std::size_t>(static_cast<std::size_t>(limit.rlim_cur / 4), 4, 64);
}

}  // namespace tovrin::core::bridge
