/*
 * Copies recorded frames into single precision and samples them by time. The eye takes its place
 * from the blended frame and its height from how much of the last tenth of a second was ducked.
 * Sampling indexes the frames without testing for an empty list, so a recording must have passed
 * the checks made when it is built.
 */
#include "cs2-render/sim/run/recording.hpp"

#include <algorithm>
#include <cmath>

#include "cs2-render/sim/events/run.hpp"

namespace cs2_render::sim {

std::expected<Recording, std::string> Recording::of(const arena_format::motion::Frames& recorded) {
  if (recorded.frames.empty()) return std::unexpected(std::string("the recording has no frames"));
  // The negated comparison refuses NaN along with zero and negative rates.
  if (!(recorded.rate > 0) || !std::isfinite(recorded.rate))
    return std::unexpected("the recording's rate " + events::number_text(recorded.rate) + " is not a rate");
  Recording out;
  out.rate = recorded.rate;
  out.frames.reserve(recorded.frames.size());
  for (const auto& f : recorded.frames)
    out.frames.push_back(RecFrame{Vec3{static_cast<float>(f.x), static_cast<float>(f.y), static_cast<float>(f.z)},
                                  static_cast<float>(f.w), static_cast<float>(f.p), f.d.value_or(false)});
  return out;
}

RecFrame Recording::at(double time) const {
  const double s = std::isfinite(time) ? std::max(time * rate, 0.0) : 0.0;
  const std::size_t n = frames.size();
  const double fl = std::floor(s);
  // Compared as doubles before the cast, so a huge time cannot overflow the index.
  const std::size_t i = fl >= static_cast<double>(n - 1) ? n - 1 : static_cast<std::size_t>(fl);
  const std::size_t j = std::min(i + 1, n - 1);
  const float f = i == j ? 0.0f : static_cast<float>(s - static_cast<double>(i));
  const RecFrame& a = frames[i];
  const RecFrame& b = frames[j];
  RecFrame out;
  out.pos = Vec3{a.pos.x * (1 - f) + b.pos.x * f, a.pos.y * (1 - f) + b.pos.y * f, a.pos.z * (1 - f) + b.pos.z * f};
  // Turns the shorter way round. From 350 to 10 the steps give -160, 200 and then 20, so halfway
  // the yaw is 360; the result is not wrapped back.
  float d = std::fmod(b.yaw - a.yaw + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  d -= 180.0f;
  out.yaw = a.yaw + f * d;
  out.pitch = a.pitch + (b.pitch - a.pitch) * f;
  out.duck = f >= 0.5f ? b.duck : a.duck;
  return out;
}

Vec3 Recording::eye(double time) const {
  const RecFrame p = at(time);
  double share = p.duck ? 1 : 0;
  // Half the window ducked gives a share of 0.5 and an eye 55 above the feet.
  const double start = time - 0.1;
  if (start < time) {
    const std::size_t n = frames.size();
    double ducked = 0;
    double b = start;
    for (;;) {
      double kf = std::floor(rate * b + 0.5);
      // A frame covers the time up to half a frame past its own. The loop below corrects a rounded
      // guess until the frame ends after b, so every pass moves forward.
      std::size_t k = !(kf > 0) ? 0 : kf >= static_cast<double>(n - 1) ? n - 1 : static_cast<std::size_t>(kf);
      while (k + 1 < n && !(b < (static_cast<double>(k) + 0.5) / rate)) ++k;
      const double e = k + 1 == n ? time : std::min((static_cast<double>(k) + 0.5) / rate, time);
      if (frames[k].duck) ducked += e - b;
      if (!(e < time)) break;
      b = e;
    }
    share = ducked / (time - start);
  }
  return Vec3{p.pos.x, p.pos.y, p.pos.z + static_cast<float>(64 - 18 * share)};
}

}  // namespace cs2_render::sim
