/*
 * Plans a grenade throw as a clip of 30 frames per second and works out the camera, hand motion
 * and grenade position for a given frame. create() does the checks and the costly searches through
 * the world once; frame() then reads the stored plan without changing it, and moment() turns its
 * result into a scene with trail, effects and models. Two clocks run side by side: clip time,
 * which starts at frame 0, and flight time, which is zero at clip time 1.6 s and may be compressed
 * or skip ahead after the throw.
 */
#include "cs2-render/helper/lineup.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arena-format/arena/arena.hpp"
#include "cs2-render/faces.hpp"
#include "cs2-render/helper/bounds.hpp"
#include "cs2-render/helper/shots.hpp"
#include "cs2-render/pose/weapons.hpp"
#include "cs2-render/visibility.hpp"

namespace cs2_render::helper::gameplay::lineup {
namespace {

using arena_format::motion::Technique;
using pose::viewmodel::Motion;

constexpr double kDeg = std::numbers::pi / 180;
// Flight time is 0.3 s here (1.9 - 1.6), the same value at which follow_time() starts, so the
// picture does not jump between the two phases.
constexpr double kThrowEnd = 1.9;  // seconds of clip before the follow
constexpr double kRelease = 1.6;   // clip time of the release
// Together with the 400 in jump_height() this gives a top of 57 units, reached after 301.99338 /
// 800 = 0.3775 s, which is kJumpTop.
constexpr double kJumpSpeed = 301.99338;
constexpr double kJumpTop = 0.3774917;

Vec3 v3(const arena_format::common::V3& p) {
  return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

// The hand's offset in the thrower's view frame (forward, left, up) in the world.
Vec3 view_offset(const std::array<float, 3>& h, float yaw_deg, float pitch_deg) {
  const float a = pitch_deg * static_cast<float>(kDeg), y = yaw_deg * static_cast<float>(kDeg);
  // Pitch is applied before yaw, and a positive pitch points down: a hand 10 units forward at
  // pitch 90 ends up 10 units below the eye.
  const float x1 = h[0] * std::cos(a) + h[2] * std::sin(a);
  const float z1 = -h[0] * std::sin(a) + h[2] * std::cos(a);
  return {x1 * std::cos(y) - h[1] * std::sin(y), x1 * std::sin(y) + h[1] * std::cos(y), z1};
}

double jump_height(double t) { return kJumpSpeed * t - 400 * t * t; }

Mat4 placement(const Vec3& at, float yaw_deg, float spin_deg) {
  const float y = yaw_deg * static_cast<float>(kDeg), s = spin_deg * static_cast<float>(kDeg);
  const float cy = std::cos(y), sy = std::sin(y), cs = std::cos(s), ss = std::sin(s);
  const Mat4 rz{cy, sy, 0, 0, -sy, cy, 0, 0, 0, 0, 1, 0, at.x, at.y, at.z, 1};
  const Mat4 ry{cs, 0, -ss, 0, 0, 1, 0, 0, ss, 0, cs, 0, 0, 0, 0, 1};
  return multiply(rz, ry);
}

}  // namespace

// Failures come back as text: an unknown id, a flight that does not agree, no stand position, a
// weapon that is not a grenade, or no place for the landing camera. The order of the steps
// matters, since later ones read fields set by earlier ones.
std::expected<LineupClip, std::string> LineupClip::create(const arena_format::arena::Arena& arena, std::string_view id,
                                                          const Bvh& world, const std::optional<scene::MapBox>& box,
                                                          const scene::ThrowTiming& timing) {
  const arena_format::parts::Lineup* found = nullptr;
  if (arena.lineups)
    for (const auto& l : *arena.lineups)
      if (l.id == id) {
        found = &l;
        break;
      }
  if (!found) return std::unexpected(fmt::format("the arena has no lineup {}", id));
  const auto& lineup = *found;
  auto flight = bounds::flight_agrees(lineup, box);
  if (!flight) return std::unexpected(flight.error().text);
  if (!lineup.stand_pos) return std::unexpected(std::string("the lineup has no StandPos"));

  LineupClip c;
  const Vec3 stand = v3(*lineup.stand_pos);
  c.stand_eye = stand + Vec3{0, 0, static_cast<float>(lineup.eye_height.value_or(64))};
  c.yaw = shots::reduce_yaw(static_cast<float>(lineup.throw_yaw.value_or(0)));
  c.pitch = std::clamp(static_cast<float>(lineup.throw_pitch.value_or(0)), -89.0f, 89.0f);
  c.grenade = lineup.grenade.value_or("weapon_smokegrenade");
  const auto* row = pose::viewmodel::row(c.grenade);
  if (!row || row->kind != pose::viewmodel::ViewKind::Grenade) return std::unexpected(fmt::format("{} is not a grenade", c.grenade));
  c.timing = timing;
  for (const auto& s : flight->path)
    c.samples.emplace_back(s[0], Vec3{static_cast<float>(s[1]), static_cast<float>(s[2]), static_cast<float>(s[3])});
  c.det = flight->det;

  const auto technique = lineup.technique;
  // A standing or unnamed technique releases from the stand eye. For the others the release
  // position is taken as the hand's place, so the hand's offset in the view is subtracted to get
  // the eye.
  c.release_eye = c.stand_eye;
  if (technique && *technique != Technique::Stand && lineup.release_pos)
    c.release_eye = v3(*lineup.release_pos) - view_offset(timing.hand, c.yaw, c.pitch);
  // Height is left out because frame() moves the eye up by its own rule, as a jump arc or a
  // straight rise.
  c.run_up = Vec3{c.release_eye.x - c.stand_eye.x, c.release_eye.y - c.stand_eye.y, 0};
  const double length = std::sqrt(dot(c.run_up, c.run_up));
  double speed = 0;
  switch (technique.value_or(Technique::Stand)) {
    case Technique::Stand: speed = length / 0.3; break;
    case Technique::Walk:
      speed = 127.4;
      c.keeps_moving = true;
      break;
    case Technique::Run:
      speed = 245;
      c.keeps_moving = true;
      break;
    case Technique::Jump:
    case Technique::RunJump: {
      c.jump = true;
      const double h = std::max(static_cast<double>(c.release_eye.z - c.stand_eye.z), 0.0);
      // The discriminant of 400t² - 301.99338t + h = 0; the smaller root is the moment on the way
      // up. For h = 32 it is 40000, so the time is (301.99 - 200) / 800 = 0.127 s. Above 57 units
      // it turns negative and the top of the jump is used.
      const double under = 91200 - 1600 * h;
      c.jump_time = under >= 0 ? (kJumpSpeed - std::sqrt(under)) / 800 : kJumpTop;
      if (!std::isfinite(c.jump_time)) c.jump_time = kJumpTop;
      const double reached = std::max(jump_height(c.jump_time), 0.0);
      // Stretches the arc so that it meets the release height. For h = 60 the arc reaches 57, so
      // the scale is about 1.053 and nothing is left over.
      c.height_scale = reached >= 0.001 && reached <= h ? h / reached : 1;
      c.height_left = std::max(h - c.height_scale * reached, 0.0);
      if (*technique == Technique::Jump) {
        // The run-up lasts as long as the rise, but at least 0.3 s, so that a very short rise does
        // not make the eye dart sideways.
        speed = length / std::max(c.jump_time, 0.3);
      } else {
        speed = 245;
        c.keeps_moving = true;
      }
      break;
    }
  }
  // The cap of 1.475 s is the clip time before the grenade leaves the hand (1.6 - 0.125), so the
  // run-up never has to start before frame 0. At speed 245, 245 units take 1 s, while 490 units
  // are pressed from 2 s into 1.475 s.
  c.run_up_time = length < 0.001 || !(std::isfinite(speed) && speed > 0) ? 0 : std::min(length / speed, 1.475);

  if (lineup.target) c.landing = v3(*lineup.target);
  else if (!c.samples.empty()) c.landing = c.samples.back().second;
  else c.landing = c.stand_eye;
  auto camera = shots::landing_camera(world, c.landing, stand.x, stand.y, c.yaw);
  if (!camera) return std::unexpected(std::string("no place for the landing's camera"));
  c.landing_camera = *camera;
  // The follow stops 0.4 s before the detonation, so the landing camera shows the grenade go off.
  // With det = 2 the follow lasts 1.3 s; with det = 1.5 it would be 0.8 s, too short, and the clip
  // cuts straight to the landing; with det = 6 the 5.3 s are held to 4 s.
  c.shown_end = std::max(c.det - 0.4, 0.3);
  c.follow = c.shown_end - 0.3;
  if (c.follow < 0.9) c.follow = 0;
  c.follow = std::min(c.follow, 4.0);
  c.landing_from = c.shown_end;
  c.radius = static_cast<float>(lineup.radius.value_or(40));
  // Must come after the flight, release eye and landing times are set: it reads them and may
  // shorten follow and move landing_from.
  if (c.follow > 0) c.choose_view(world);
  return c;
}

double LineupClip::follow_time(double s) const {
  const double a = 0.3, b = shown_end;
  if (b - a <= 4 || s < 0.75) return a + s;
  // With shown_end = 5.6, the 3.8 s of flight from 1.05 to 4.85 pass in 2.5 s, so s = 2 shows
  // flight time 2.95. The three pieces meet at s = 0.75 and s = 3.25.
  if (s < 3.25) return a + 0.75 + (s - 0.75) * (b - a - 1.5) / 2.5;
  return b - (4 - s);
}

Vec3 LineupClip::at(double x) const {
  if (samples.empty()) return stand_eye;
  // Times outside the samples hold the first or last position. The negated comparisons also catch
  // NaN, and past them x lies strictly inside, so the search below finds a sample with another
  // before it. The samples must be in order of time.
  if (!(x > samples.front().first)) return samples.front().second;
  if (!(x < samples.back().first)) return samples.back().second;
  const auto next = std::upper_bound(samples.begin(), samples.end(), x,
                                     [](double v, const std::pair<double, Vec3>& s) { return v < s.first; });
  const auto& [tb, b] = *next;
  const auto& [ta, a] = *std::prev(next);
  const double span = tb - ta;
  const float f = span > 0 ? static_cast<float>((x - ta) / span) : 0.0f;
  return a + (b - a) * f;
}

std::optional<Vec3> LineupClip::follow_place(const Bvh& world, int on_side, double x) const {
  const Vec3 g = at(x);
  const double last = samples.empty() ? 0 : samples.back().first;
  std::optional<Vec3> direction;
  // Takes the direction of movement over 0.2 s around x. If the grenade is at rest there, the
  // window steps back by 0.1 s up to 39 times, so the camera keeps the last direction it moved in.
  for (int j = 0; j < 40 && !direction; ++j) {
    const Vec3 d = at(std::min(x - 0.1 * j + 0.1, last)) - at(std::max(x - 0.1 * j - 0.1, 0.0));
    if (std::sqrt(dot(d, d)) > 0.001f) direction = normalize_or_zero(d);
  }
  // Nothing moved in the whole search, so the direction of the throw stands in; the minus sign is
  // there because positive pitch looks down.
  if (!direction) {
    const float p = pitch * static_cast<float>(kDeg), y = yaw * static_cast<float>(kDeg);
    direction = Vec3{std::cos(p) * std::cos(y), std::cos(p) * std::sin(y), -std::sin(p)};
  }
  // The camera sits 90 units behind the movement and 30 above, turned 17.5 degrees to one side
  // about the vertical. For level flight that is a reach of about 95 units.
  const Vec3 back = -*direction * 90;
  const float turn = on_side == 1 ? -0.30543262f : 0.30543262f;
  const Vec3 offset{back.x * std::cos(turn) - back.y * std::sin(turn), back.x * std::sin(turn) + back.y * std::cos(turn),
                    back.z + 30};
  const float reach = std::sqrt(dot(offset, offset));
  return shots::placed(world, g, normalize_or_zero(offset), reach, 24);
}

// Tries the chase camera on side 1, then on side 0, and takes the first side with a place for at
// least 90% of the frames: 109 of 121 for a 4 s follow. If neither will do, chase stays empty and
// frame() watches from the release eye.
void LineupClip::choose_view(const Bvh& world) {
  const auto n = static_cast<std::uint32_t>(std::ceil(follow * 30));
  std::vector<double> times;
  for (std::uint32_t i = 0; i <= n; ++i) times.push_back(follow_time(i / 30.0));
  for (int s : {1, 0}) {
    std::vector<std::optional<Vec3>> places;
    std::size_t found = 0;
    for (double x : times) {
      places.push_back(follow_place(world, s, x));
      if (places.back()) ++found;
    }
    if (static_cast<double>(found) < 0.9 * static_cast<double>(times.size())) continue;
    // Gaps take the place before them; the second pass fills gaps at the very start from the place
    // after. As some places were found, none is empty after both passes.
    for (std::size_t i = 1; i < places.size(); ++i)
      if (!places[i]) places[i] = places[i - 1];
    for (std::size_t i = places.size() - 1; i-- > 0;)
      if (!places[i]) places[i] = places[i + 1];
    std::vector<Vec3> path;
    for (std::size_t i = 0; i < places.size(); ++i) {
      Vec3 sum;
      float count = 0;
      // Averages up to seven neighbouring frames to smooth the path, fewer at its ends.
      const std::size_t lo = i >= 3 ? i - 3 : 0, hi = std::min(i + 3, places.size() - 1);
      for (std::size_t k = lo; k <= hi; ++k)
        if (places[k]) {
          sum = sum + *places[k];
          ++count;
        }
      path.push_back(count > 0 ? sum * (1 / count) : release_eye);
    }
    chase = std::move(path);
    side = s;
    return;
  }
  // No chase camera: the follow is watched from the release eye while it sees the grenade.
  for (std::uint32_t k = 0; k < times.size(); ++k)
    if (!visibility::line_of_sight(world, release_eye, at(times[k]))) {
      follow = k / 30.0;
      const double shown = follow < 0.5 ? 0.3 : times[k];
      if (follow < 0.5) follow = 0;
      // The landing never starts earlier in the flight than what was last shown, and otherwise
      // about 2 s before the detonation. With det = 6 and sight lost at frame 60, the follow ends
      // at flight time 2.95 and the landing starts at 4.
      landing_from = std::min(shown_end, std::max(shown, det - 2));
      return;
    }
}

Frame LineupClip::frame(std::uint32_t f, float width, float height) const {
  Frame out;
  const double c = f / 30.0;
  const double last = samples.empty() ? 0 : samples.back().first;
  // The small margin keeps rounding from putting frame 57, exactly 1.9 s, into the throw.
  if (c + 1e-9 < kThrowEnd) {
    out.phase = Phase::Throw;
    const double s = c - kRelease;
    // Zero when the grenade leaves the hand, at clip time 1.475 s; the movement of the eye is
    // timed from here.
    const double u = s + 0.125;
    const double d = run_up_time;
    Vec3 eye;
    if (d > 0) {
      // Seconds along the run-up, counted back from the release, so -d is the stand. Walking and
      // running throws carry on past the release; the others stop at it.
      const double k = keeps_moving ? std::max(-d, u) : std::max(-d, std::min(u, 0.0));
      const Vec3 velocity = run_up * static_cast<float>(1 / d);
      eye = Vec3{release_eye.x, release_eye.y, 0} + velocity * static_cast<float>(k);
    } else {
      eye = u < 0 ? Vec3{stand_eye.x, stand_eye.y, 0} : Vec3{release_eye.x, release_eye.y, 0};
    }
    if (jump) {
      // The jump starts jump_time before the release, so the eye is at release height just as the
      // grenade leaves the hand, and follows the same arc afterwards.
      const double tau = std::max(u + jump_time, 0.0);
      const double j = std::clamp((u + 0.3) / 0.3, 0.0, 1.0);
      eye.z = static_cast<float>(stand_eye.z + height_scale * std::max(jump_height(tau), 0.0) + j * height_left);
    } else if (d > 0) {
      eye.z = static_cast<float>(stand_eye.z + (release_eye.z - stand_eye.z) * std::clamp((u + d) / d, 0.0, 1.0));
    } else {
      eye.z = u < 0 ? stand_eye.z : release_eye.z;
    }
    // Camera yaw is in degrees but its pitch is in radians with up positive, hence the changed
    // sign.
    out.camera = Camera{width, height, eye, shots::wrap_yaw(yaw),
                        std::clamp(-pitch * static_cast<float>(kDeg), -1.55f, 1.55f), shots::kFov};
    // Counts back from the hand's release so that the motions end on time. With release 0.2 s and
    // pull 0.8 s, the throw starts at s = -0.325 and the pin is pulled from s = -1.125, clip time
    // 0.475 s.
    const double l = -0.125 - timing.release;
    if (s >= l) {
      out.motion = Motion::Throw;
      out.elapsed = s - l;
    } else if (s >= l - timing.pull) {
      out.motion = Motion::PullPin;
      out.elapsed = s - (l - timing.pull);
    } else {
      out.motion = Motion::Idle;
      out.elapsed = s + kRelease;
    }
    out.flight = s;
  } else if (c + 1e-9 < kThrowEnd + follow) {
    out.phase = Phase::Follow;
    const double into = c - kThrowEnd;
    const double flight = follow_time(into);
    out.flight = flight;
    Vec3 eye = release_eye;
    if (chase && !chase->empty()) {
      // The path has one place per frame, in the same 1/30 s steps as in choose_view().
      const auto i = static_cast<std::size_t>(std::max(std::round(into * 30), 0.0));
      eye = (*chase)[std::min(i, chase->size() - 1)];
    }
    // Looks a quarter of a second ahead of the grenade, but not past the last sample.
    const Vec3 look_at = at(std::min(flight + 0.25, last));
    const Vec3 d = look_at - eye;
    const float sq = dot(d, d);
    float cam_yaw = std::atan2(d.y, d.x) / static_cast<float>(kDeg);
    float cam_pitch = std::clamp(std::asin(d.z / std::sqrt(sq)), -1.55f, 1.55f);
    float fov = shots::kFov;
    // An eye almost on the point it looks at has no usable direction, and the division above may
    // give NaN; the landing camera's angles are used instead.
    if (sq < 1e-6f || !std::isfinite(cam_yaw) || !std::isfinite(cam_pitch)) {
      cam_yaw = landing_camera.yaw;
      cam_pitch = landing_camera.pitch;
      fov = landing_camera.fov;
    }
    out.camera = Camera{width, height, eye, cam_yaw, cam_pitch, fov};
  } else {
    out.phase = Phase::Landing;
    // Flight runs at real speed again: with det = 6 and a 4 s follow, the landing starts at clip
    // time 5.9 s with flight time 5.6, and the grenade goes off at 6.3 s.
    out.flight = (c - kThrowEnd - follow) + landing_from;
    out.camera = landing_camera;
    out.camera.width = width;
    out.camera.height = height;
  }
  if (out.flight >= 0) out.grenade = at(out.flight);
  out.in_hand = out.flight < -0.125;
  out.pin = out.flight < -0.6;
  out.detonated = out.flight >= det;
  return out;
}

scene::Moment LineupClip::moment(std::uint32_t f, float width, float height, const arena_format::arena::Arena& arena) const {
  const Frame fr = frame(f, width, height);
  scene::Moment m;
  m.camera = fr.camera;
  if (arena.bots) m.figures = scene::arena_figures(arena);
  m.faces = faces::arena_faces(arena);
  const double s = fr.flight;
  if (fr.grenade) {
    std::vector<std::pair<float, Vec3>> trail;
    for (const auto& [t, p] : samples)
      if (t <= s) trail.emplace_back(static_cast<float>(t), p);
    // Ends the trail at the interpolated position, so that it reaches the grenade between two
    // samples.
    trail.emplace_back(static_cast<float>(s), *fr.grenade);
    faces::trail(m.faces, trail, fr.camera.eye, 0xC8F53C, static_cast<float>(s), 1.0f);
  }
  if (fr.detonated) faces::effect(m.faces, grenade, landing, fr.camera.eye, static_cast<float>(s - det));
  if (fr.phase == Phase::Landing) faces::ring(m.faces, landing, {0.784f, 0.961f, 0.235f, 0.9f}, radius);
  const bool ct = arena.player && arena.player->team == arena_format::arena::Team::CT;
  m.side = ct ? 1 : 0;
  // The model is drawn until the detonation and spins 540 degrees for each second of flight.
  if (fr.grenade && !fr.detonated) {
    const char* agent = ct ? "agents/models/ctm_sas/ctm_sas.vmdl" : "agents/models/tm_phoenix/tm_phoenix.vmdl";
    if (auto model = pose::weapons::model_for(grenade, agent))
      m.rigids.push_back(scene::Rigid{placement(*fr.grenade, yaw, static_cast<float>(540 * s)), *model});
  }
  if (fr.in_hand) {
    m.view = 0;
    m.view_weapon = pose::viewmodel::row(grenade);
    m.view_motion = fr.motion;
    m.view_time = fr.elapsed;
  } else {
    m.view = 2;
  }
  return m;
}

}  // namespace cs2_render::helper::gameplay::lineup
