// Drawing a moment: characters, rigid models, the first-person view model,
// gunfire and overlay faces brought into the renderer, rendered, read back.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "arena-format/arena/arena.hpp"
#include "common/log.hpp"
#include "cs2-assets/texture/texture.hpp"
#include "cs2-render/faces.hpp"
#include "cs2-render/load/characters.hpp"
#include "cs2-render/pose/weapons.hpp"
#include "cs2-render/scene/scene.hpp"

namespace cs2_render::scene {
namespace {

// The offset sits in elements 12 to 14, so each group of four is the image of one axis and the
// last group is the origin. The rotation below uses the same layout.
Mat4 translation(float x, float y, float z) { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1}; }

// About +Y by degrees.
Mat4 turn_y(float degrees) {
  // A positive angle carries +X towards -Z, so a negative one tips +X up towards +Z.
  const float a = degrees * 3.14159265358979f / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
}

Vec3 moved(const Mat4& m, const Vec3& p) {
  const auto r = transform(m, {p.x, p.y, p.z, 1});
  return {r[0], r[1], r[2]};
}

}  // namespace

// Loads the models the poser lacks for these figures. A model that fails is logged and put in
// poser_.failed, and the loop goes on, so one bad file does not stop the others.
void Scene::load_characters(const std::vector<Figure>& figures, const Note& note) {
  for (const auto& [model, kind] : poser_.missing(figures)) {
    if (note) note(model);
    auto loaded = load::load_character(*files_, model, std::min(max_texture_, 1024u), bc_);
    if (!loaded) {
      common::log::warn(kLog, model + ": " + loaded.error());
      poser_.failed.insert(model);
      continue;
    }
    renderer_.set_skinned_model(model, *loaded);
    poser_.add_parts(model, kind, loaded->rig, loaded->skeleton);
  }
  // Runs over all models of the figures, not just the ones loaded above, so a model loaded earlier
  // is touched again whenever it is drawn.
  for (const auto& model : poser_.models_of(figures))
    if (!poser_.failed.contains(model)) recent_.touch(model);
}

// Poses the arms and the held weapon and hands them to the renderer with any ejected casings. It
// fills points for a visible gun, and draw_gunfire later needs them for the flash and the start of
// the shots.
void Scene::draw_view_model(const Moment& moment, const Camera& vm_camera, const Note& note,
                            std::optional<GunPoints>& points) {
  // Reset before the early returns, so a moment without a view model cannot pass on old gun
  // points.
  points.reset();
  const ViewWeapon* weapon = moment.view_weapon;
  auto clear = [&] { renderer_.set_view_model({}, {}, kViewFov); };
  if (!weapon) {
    clear();
    return;
  }
  // The agent path serves only to choose between the two knives in model_for; the arms are kArms
  // for both sides.
  const char* agent = moment.side == 1 ? "agents/models/ctm_sas/ctm_sas.vmdl" : "agents/models/tm_phoenix/tm_phoenix.vmdl";
  const auto model = pose::weapons::model_for(weapon->class_name, agent);
  const cs2_assets::Skeleton* skeleton = view_skeleton(true);
  // These two calls must come before the rigs lookups below, which dereference the result of find
  // without checking it.
  const bool arms_ok = view_model_of(kArms, note);
  const bool weapon_ok = model && view_model_of(*model, note);
  std::shared_ptr<const ViewClip> clip;
  if (auto path = weapon->clip(moment.view_motion)) clip = view_clip(*path);
  // A motion with no clip, or one whose clip does not load, falls back to idle. If idle is missing
  // too, clip stays null and posing goes on at time 0.
  if (!clip)
    if (auto path = weapon->clip(Motion::Idle)) clip = view_clip(*path);
  if (!model || !skeleton || !arms_ok || !weapon_ok) {
    clear();
    return;
  }
  const auto& arms = view_models_.rigs.find(kArms)->second;
  const auto& held = view_models_.rigs.find(*model)->second;
  double t = moment.view_time;
  if (clip && moment.view_motion == Motion::Idle && clip->duration() > 0) {
    const double d = clip->duration();
    // Idle loops: with a 2 second clip, 5.5 becomes 1.5, and -0.5 stays -0.5 after fmod and is
    // lifted to 1.5. Other motions are not wrapped, only kept from going below 0.
    t = std::fmod(t, d);
    if (t < 0) t += d;
  }
  const float time = clip ? static_cast<float>(std::max(t, 0.0)) : 0.0f;
  const Camera& c = moment.camera;
  const float k = moment.kick;
  // The kick is applied inside the root, so it follows the view's axes. A kick of 0.5 moves the
  // model 0.8 back and 0.125 up and tips it by 1 degree.
  const Mat4 placement = multiply(pose::viewmodel::root({c.eye.x, c.eye.y, c.eye.z}, c.yaw, c.pitch),
                                  multiply(translation(-1.6f * k, 0, 0.25f * k), turn_y(-2 * k)));
  auto [arm_bones, gun_bones] = pose::viewmodel::bones({&arms->first, skeleton}, pose::viewmodel::Parts{&held->first, &held->second},
                                                       clip.get(), placement, time);
  // An odd view drops the weapon but keeps the arms. Its gun points stay empty as well, so neither
  // casings nor a flash appear.
  const bool hidden = (moment.view & 1) != 0;
  if (!hidden && weapon->kind == pose::viewmodel::ViewKind::Gun) {
    std::vector<Vec3> posed;
    for (const auto& [bone, p] : view_models_.gun_points[*model])
      if (bone < gun_bones.size()) posed.push_back(moved(gun_bones[bone], p));
    points = GunPoints::of(posed, vm_camera);
  }
  // Matrices are appended in the same order as the batches, arms, weapon, then casings, and the
  // two lists must stay in step.
  gpu::Matrices matrices = arm_bones;
  gpu::Batches batches{{"view model:" + std::string(kArms), 1}};
  if (!hidden) {
    matrices.insert(matrices.end(), gun_bones.begin(), gun_bones.end());
    batches.push_back({"view model:" + *model, 1});
  }
  if (!moment.fired.empty() && points) {
    const auto placements = gunfire::casings(moment.fired, points->eject, vm_camera);
    const auto assets = shot_assets(*weapon);
    if (!placements.empty() && assets.shell)
      if (auto skin = rigid_skin(*assets.shell, note)) {
        // Every casing needs its own full copy of the shell's matrices: 3 placements of a 2-matrix
        // skin add 6 matrices under one batch with a count of 3.
        for (const Mat4& p : placements)
          for (const Mat4& m : *skin) matrices.push_back(multiply(p, m));
        batches.push_back({"view model:" + *assets.shell, static_cast<std::uint32_t>(placements.size())});
      }
  }
  renderer_.set_view_model(matrices, batches, kViewFov);
}

// Must run after draw_view_model, which sets points. With no shots it still sets empty sprites and
// the plain faces, so nothing from an earlier moment's gunfire is left in them.
void Scene::draw_gunfire(const Moment& moment, const Camera& camera, const Camera& vm_camera,
                         const std::optional<GunPoints>& points) {
  if (moment.fired.empty()) {
    renderer_.set_view_model_sprites({}, {});
    renderer_.set_overlay(moment.faces);
    return;
  }
  std::string texture;
  std::vector<gpu::SpriteVertex> sprites;
  if (moment.view != 2 && points && moment.view_weapon) {
    const auto assets = shot_assets(*moment.view_weapon);
    if (assets.flash) {
      auto it = view_models_.sheets.find(*assets.flash);
      // The sheet is cached by path, and a failure is stored as an empty entry, so a bad file is
      // read and logged once rather than on every shot. If only the sheet data fails but the image
      // loads, the entry exists with no sequences.
      if (it == view_models_.sheets.end()) {
        std::optional<gunfire::Sheets> sheet;
        auto res = files_->resource(*assets.flash);
        if (res && *res) {
          auto s = cs2_assets::texture::sheet(**res);
          if (!s) common::log::warn(kLog, *assets.flash + ": " + s.error().text());
          auto image = cs2_assets::texture::read(**res, std::min(max_texture_, 2048u));
          if (!image) common::log::warn(kLog, *assets.flash + ": " + image.error().text());
          else if (auto tex = load::prepare_texture(std::move(*image), bc_)) {
            renderer_.set_sprite_texture(*assets.flash, *tex);
            sheet.emplace();
            if (s)
              for (const auto& seq : *s) {
                sheet->emplace_back();
                for (const auto& r : seq) sheet->back().push_back({r[0], r[1], r[2], r[3]});
              }
          }
        }
        it = view_models_.sheets.emplace(*assets.flash, std::move(sheet)).first;
      }
      if (it->second) {
        texture = *assets.flash;
        gunfire::flash_sprites(sprites, moment.fired, points->muzzle, vm_camera, *it->second);
      }
    }
  }
  renderer_.set_view_model_sprites(texture, sprites);

  std::optional<Vec3> origin;
  // The view model is drawn with its own field of view, so the muzzle's position does not line up
  // with the world camera. Projecting it to a pixel and going 24 along the world camera's ray
  // through that pixel starts the effects where the muzzle is seen.
  if (points)
    if (auto px = vm_camera.project(points->muzzle)) {
      const auto [o, d] = camera.ray((*px)[0], (*px)[1]);
      origin = o + d * 24;
    }
  std::vector<std::pair<gunfire::Fired, std::optional<gunfire::Hit>>> shots;
  for (const auto& f : moment.fired) {
    std::optional<gunfire::Hit> hit;
    if (auto h = pick_.cast(f.from, f.dir, 8192)) {
      Vec3 n = h->normal;
      // Turns the normal against the shot: for a direction of (1, 0, 0), a normal of (1, 0, 0)
      // becomes (-1, 0, 0). A shot that hits nothing within 8192 is still kept, with an empty hit.
      if (dot(n, f.dir) > 0) n = -n;
      hit = gunfire::Hit{h->point, n};
    }
    shots.emplace_back(f, hit);
  }
  std::vector<gpu::OverlayVertex> overlay = moment.faces;
  gunfire::world_effects(overlay, shots, origin, camera.eye);
  renderer_.set_overlay(overlay);
}

// Loading comes first so that the poser has the parts it needs for the bones. The view model comes
// before the gunfire, and everything is set before render. A model that fails to load does not
// fail the draw; the error returned is that of the readback.
std::expected<Frame, ReadError> Scene::draw(const Moment& moment, std::uint32_t width, std::uint32_t height,
                                            const Note& note, float seconds) {
  load_characters(moment.figures, note);
  auto [bones, batches] = poser_.bones(moment.figures);
  if (moment.rigids.empty()) {
    renderer_.fill_figures(bones, batches);
  } else {
    // The figures' matrices stay in front and each rigid adds its skin under its placement, with
    // one batch per rigid in the same order.
    gpu::Matrices all = bones;
    gpu::Batches groups = batches;
    for (const Rigid& r : moment.rigids)
      if (auto skin = rigid_skin(r.model, note)) {
        for (const Mat4& m : *skin) all.push_back(multiply(r.placement, m));
        groups.push_back({"view model:" + r.model, 1});
      }
    renderer_.fill_figures(all, groups);
  }
  Camera camera = moment.camera;
  camera.width = static_cast<float>(width);
  camera.height = static_cast<float>(height);
  // Copied after the output size is set, so both cameras share pixel coordinates and differ only
  // in field of view. draw_gunfire relies on this when it carries the muzzle from one to the
  // other.
  Camera vm_camera = camera;
  vm_camera.fov = kViewFov;
  std::optional<GunPoints> points;
  if (moment.view == 2) renderer_.set_view_model({}, {}, kViewFov);
  else draw_view_model(moment, vm_camera, note, points);
  draw_gunfire(moment, camera, vm_camera, points);
  renderer_.render(camera, width, height, seconds, 4, {true, baked_, true, false});
  auto frame = renderer_.read();
  // The ring is painted into the pixels read back, so it needs a successful read and lies on top
  // of everything rendered.
  if (frame && moment.aim_ring) draw_aim_ring(*frame);
  return frame;
}

std::expected<Frame, ReadError> Scene::still(const arena_format::arena::Arena& arena, const Still& still,
                                             std::uint32_t width, std::uint32_t height, const Note& note) {
  Moment m;
  m.figures = arena_figures(arena);
  m.figures.insert(m.figures.end(), still.figures.begin(), still.figures.end());
  m.faces = faces::arena_faces(arena);
  m.faces.insert(m.faces.end(), still.faces.begin(), still.faces.end());
  // View 2 makes draw skip the arms and weapon, which a still has no data for.
  m.view = 2;
  m.camera = still.camera;
  m.aim_ring = still.aim_ring;
  return draw(m, width, height, note, 0);
}

std::string bot_item(const arena_format::arena::Arena& arena, const arena_format::bot::Bot& bot) {
  // Takes the first weapon that is set and not empty, from the bot, then its skill, then the
  // arena's skill. An empty bot weapon with a bot skill of "weapon_awp" gives the AWP.
  for (const auto* w : {&bot.weapon, bot.skill ? &bot.skill->weapon : nullptr, arena.skill ? &arena.skill->weapon : nullptr})
    if (w && *w && !(*w)->empty()) return **w;
  return "weapon_ak47";
}

std::string bot_model(const arena_format::bot::Bot& bot) {
  nlohmann::ordered_json wear = nlohmann::ordered_json::object();
  // Keys are added only for values that are set, so bot_agent sees an absent key rather than a
  // null.
  if (bot.agent) wear["Agent"] = *bot.agent;
  if (bot.team) wear["Team"] = *bot.team;
  return pose::bot_agent(wear);
}

std::vector<Figure> arena_figures(const arena_format::arena::Arena& arena) {
  std::vector<Figure> out;
  if (!arena.bots) return out;
  for (const auto& bot : *arena.bots) {
    if (bot.enabled == false) continue;
    Figure f;
    f.model = bot_model(bot);
    f.weapon = bot_item(arena, bot);
    f.pos = {static_cast<float>(bot.pos.x), static_cast<float>(bot.pos.y), static_cast<float>(bot.pos.z)};
    float yaw = std::fmod(static_cast<float>(bot.yaw.value_or(0.0)), 360.0f);
    if (yaw < 0) yaw += 360;
    // Needed although fmod stays below 360: a tiny negative yaw such as -0.000001 rounds to
    // exactly 360 as a float once 360 is added. This keeps the result in [0, 360); -90 gives 270.
    if (yaw >= 360) yaw -= 360;
    f.yaw = yaw;
    out.push_back(std::move(f));
  }
  return out;
}

void draw_aim_ring(Frame& frame) {
  const std::uint32_t w = frame.width, h = frame.height;
  // Widened to size_t before multiplying, so a large frame cannot wrap in 32 bits. A buffer too
  // short for four bytes per pixel is left untouched.
  if (w == 0 || h == 0 || frame.pixels.size() < std::size_t{w} * h * 4) return;
  // Radii are given for a height of 720. At 1080 the scale is 1.5, so the coloured band runs from
  // 19.5 to 24 with black edges from 18 to 25.5, and reach is 27.
  const float s = static_cast<float>(h) / 720.0f;
  const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
  const int reach = static_cast<int>(std::ceil(17 * s)) + 1;
  const int x0 = std::max(0, static_cast<int>(cx) - reach), x1 = std::min(static_cast<int>(w) - 1, static_cast<int>(cx) + reach);
  const int y0 = std::max(0, static_cast<int>(cy) - reach), y1 = std::min(static_cast<int>(h) - 1, static_cast<int>(cy) + reach);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Distance is measured from the pixel's centre. The half-open ranges below meet without
      // overlap, so no pixel between the inner and outer edge is skipped.
      const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      const float r = std::sqrt(dx * dx + dy * dy);
      std::uint8_t* p = frame.pixels.data() + (std::size_t(y) * w + std::size_t(x)) * 4;
      if (r >= 13 * s && r < 16 * s) {
        p[0] = 200, p[1] = 245, p[2] = 60, p[3] = 255;
      } else if ((r >= 12 * s && r < 13 * s) || (r >= 16 * s && r < 17 * s)) {
        p[0] = 0, p[1] = 0, p[2] = 0, p[3] = 255;
      }
    }
}

}  // namespace cs2_render::scene
