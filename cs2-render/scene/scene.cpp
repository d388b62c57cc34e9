/*
 * Opens a map for rendering and keeps what is loaded for it afterwards. Scene::open reads the map,
 * gathers the shared packs and builds the Scene, whose constructor uploads the map and then takes
 * over its trees. The view-model methods load on first use and remember failures as well as
 * successes, so a missing model or clip is not tried again. keep_models evicts character models
 * only; entries in the view-model caches stay. The lookups fill these caches without a lock, so
 * they must not run concurrently.
 */
#include "cs2-render/scene/scene.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "common/log.hpp"
#include "cs2-assets/texture/texture.hpp"
#include "cs2-render/load/characters.hpp"
#include "cs2-render/pose/animation.hpp"
#include "cs2-render/sim/run/sim_run.hpp"

namespace cs2_render::scene {

std::vector<std::pair<std::uint32_t, Vec3>> gun_samples(const load::LoadedCharacter& c) {
  std::vector<std::pair<std::uint32_t, Vec3>> out;
  const std::size_t n = c.vertices.size();
  // Rounded up so that at most 8000 vertices are visited: 20000 vertices give a step of 27999 /
  // 8000 = 3 and 6667 visits.
  const std::size_t step = std::max<std::size_t>((n + 7999) / 8000, 1);
  for (std::size_t i = 0; i < n && i < c.skin.size(); i += step)
    if (c.skin[i].weights[0] >= 128) {
      const auto& p = c.vertices[i].pos;
      out.emplace_back(c.skin[i].joints[0], Vec3{p[0], p[1], p[2]});
    }
  return out;
}

void Recent::touch(const std::string& path) {
  // Erasing first keeps each path single and moves a reused one to the newest end, which
  // keep_models drops last.
  std::erase(paths, path);
  paths.push_back(path);
}

std::optional<GunPoints> GunPoints::of(const std::vector<Vec3>& points, const Camera& camera) {
  const Vec3 f = camera.forward();
  const Vec3 e = camera.eye;
  float dmax = -INFINITY, dmin = INFINITY;
  bool any = false;
  for (const Vec3& p : points) {
    const float d = dot(p - e, f);
    if (std::isnan(d)) continue;
    dmax = std::max(dmax, d);
    dmin = std::min(dmin, d);
    any = true;
  }
  if (!any || !std::isfinite(dmax) || !std::isfinite(dmin)) return std::nullopt;
  Vec3 sum;
  float count = 0;
  for (const Vec3& p : points)
    if (dot(p - e, f) > dmax - 0.5f) {
      // The muzzle is the mean of the points within half a unit of the greatest depth: for depths
      // from 10 to 30, those beyond 29.5.
      sum = sum + p;
      ++count;
    }
  GunPoints g;
  g.muzzle = count > 0 ? sum * (1 / count) : points.front();
  // For depths from 10 to 30 the middle is 20, and the points between 18.5 and 21.5 compete; the
  // one farthest right becomes the ejection point. If none lies there, the muzzle is used.
  const float middle = dmin + (dmax - dmin) / 2;
  // The horizontal right of the view. Looking straight up or down leaves it zero, so the x axis
  // stands in.
  Vec3 right = normalize_or_zero(Vec3{f.y, -f.x, 0});
  if (right == Vec3{}) right = {1, 0, 0};
  std::optional<Vec3> best;
  float best_r = 0;
  for (const Vec3& p : points)
    if (std::fabs(dot(p - e, f) - middle) < 1.5f) {
      const float r = dot(p, right);
      if (!best || r >= best_r) {
        best = p;
        best_r = r;
      }
    }
  g.eject = best.value_or(g.muzzle);
  return g;
}

std::expected<Scene, OpenError> Scene::open(const gpu::Gpu& gpu, const cs2_assets::Install& install,
                                            const std::string& map, std::uint32_t max_texture,
                                            const std::filesystem::path& scratch, const load::Progress& progress) {
  auto pack = install.map_pack(map);
  std::error_code ec;
  // The one failure that sets no_map; the later ones leave it false and carry a text.
  if (!pack || !std::filesystem::is_regular_file(*pack, ec)) return std::unexpected(OpenError{true, {}});
  const bool bc = gpu.block_compression();
  std::mutex lock;
  load::PackCache cache;
  load::LoadRequest request{install, map, scratch, max_texture, bc};
  auto loaded = load::map::read(request, lock, cache, progress);
  if (!loaded) return std::unexpected(OpenError{false, loaded.error()});
  std::vector<cs2_assets::GameFiles::Pack> shared;
  {
    std::lock_guard guard(lock);
    auto packs = cache.shared(install);
    if (!packs) return std::unexpected(OpenError{false, packs.error().text()});
    shared = std::move(*packs);
  }
  auto files = cs2_assets::GameFiles::for_map(install.game_dir(), "", nullptr, shared);
  if (!files) return std::unexpected(OpenError{false, files.error().text()});
  // Worked out before *loaded is moved from. A lightmap counts only when the GPU has block
  // compression.
  const bool baked = loaded->lightmap.has_value() && bc;
  return Scene(gpu, std::move(*loaded), std::make_shared<const cs2_assets::GameFiles>(std::move(*files)), map,
               install.root, max_texture, bc, baked);
}

// files_ is declared before poser_ and so is initialised first; poser_ reads the member because
// the parameter has been moved from. Swapping the declarations would break this.
Scene::Scene(const gpu::Gpu& gpu, load::LoadedMap map, std::shared_ptr<const cs2_assets::GameFiles> files,
             std::string map_name, std::filesystem::path install, std::uint32_t max_texture, bool bc, bool baked)
    : renderer_(gpu),
      files_(std::move(files)),
      poser_(files_, cs2_assets::character::world_clips(*files_)),
      map_(std::move(map_name)),
      install_(std::move(install)),
      max_texture_(max_texture),
      bc_(bc),
      baked_(baked) {
  renderer_.set_map(map);
  pick_ = std::move(map.pick_tree);
  collision_ = std::move(map.collision_tree);
  bounds_ = map.bounds;
}

namespace {

// Component by component: redundant separators do not count.
bool same_path(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::vector<std::filesystem::path> pa, pb;
  // A trailing separator yields an empty last component; skipping it makes /games/cs2/ equal to
  // /games/cs2. Links are not resolved.
  for (const auto& c : a)
    if (!c.empty()) pa.push_back(c);
  for (const auto& c : b)
    if (!c.empty()) pb.push_back(c);
  return pa == pb;
}

}  // namespace

bool Scene::is(const std::filesystem::path& install, const std::string& map, std::uint32_t max_texture) const {
  return same_path(install, install_) && map == map_ && max_texture == max_texture_;
}

void Scene::propped(const nlohmann::ordered_json& document, const std::function<void(const sim::Worlds&)>& with) {
  sim::in_scene(collision_, pick_, document, with);
}

void Scene::keep_models(std::size_t keep) {
  // Stands before the early return, so the failures are cleared even when no model is dropped.
  poser_.failed.clear();
  if (recent_.paths.size() <= keep) return;
  const std::size_t drop = recent_.paths.size() - keep;
  bool removed = false;
  for (std::size_t i = 0; i < drop; ++i) {
    poser_.forget(recent_.paths[i]);
    // The call stands left of the ||, since otherwise the first success would short-circuit the
    // removal of the remaining models.
    removed = renderer_.remove_skinned_model(recent_.paths[i]) || removed;
  }
  recent_.paths.erase(recent_.paths.begin(), recent_.paths.begin() + static_cast<std::ptrdiff_t>(drop));
  if (removed) renderer_.fill_figures({}, {});
}

const cs2_assets::Skeleton* Scene::view_skeleton(bool log_failure) {
  // Only monostate triggers a load. A failure is stored as nullopt, so log_failure matters just on
  // the call that does the loading.
  if (std::holds_alternative<std::monostate>(view_models_.skeleton)) {
    auto s = cs2_assets::character::load_skeleton(*files_, kViewSkeleton);
    if (!s && log_failure) common::log::warn(kLog, std::string(kViewSkeleton) + ": " + s.error().text());
    view_models_.skeleton = s ? std::optional(std::move(*s)) : std::nullopt;
  }
  // The returned pointer reaches into this Scene's own member, so it must not outlive the Scene or
  // a move of it.
  const auto& held = std::get<std::optional<cs2_assets::Skeleton>>(view_models_.skeleton);
  return held ? &*held : nullptr;
}

bool Scene::view_model_of(const std::string& path, const Note& note) {
  if (auto it = view_models_.rigs.find(path); it != view_models_.rigs.end()) return it->second.has_value();
  if (note) note(path);
  auto loaded = load::load_character(*files_, path, std::min(max_texture_, 1024u), bc_);
  if (!loaded) {
    common::log::warn(kLog, path + ": " + loaded.error());
    view_models_.rigs.emplace(path, std::nullopt);
    return false;
  }
  // The prefix keeps this entry apart from a character model of the same path, which keep_models
  // removes under the bare path.
  renderer_.set_skinned_model("view model:" + path, *loaded);
  // The upload and the samples need the whole model, so rig and skeleton are moved out only
  // afterwards.
  view_models_.gun_points.insert_or_assign(path, gun_samples(*loaded));
  view_models_.rigs.emplace(path, std::pair{std::move(loaded->rig), std::move(loaded->skeleton)});
  return true;
}

std::shared_ptr<const ViewClip> Scene::view_clip(const std::string& path) {
  if (auto it = view_models_.clips.find(path); it != view_models_.clips.end()) return it->second;
  std::shared_ptr<const ViewClip> entry;
  auto res = files_->resource(path);
  if (res && *res) {
    auto clip = cs2_assets::Clip::load(path, **res);
    if (!clip) {
      common::log::warn(kLog, path + ": " + clip.error().text());
    } else {
      auto v = std::make_shared<ViewClip>();
      v->arms = std::make_shared<const cs2_assets::Clip>(std::move(*clip));
      // The second clip is optional: without one, weapon stays unset and the arms clip is still
      // returned.
      if (auto more = cs2_assets::Clip::secondary(path, **res); more && !more->empty())
        v->weapon = std::make_shared<const cs2_assets::Clip>(std::move(more->front()));
      entry = std::move(v);
    }
  }
  view_models_.clips.emplace(path, entry);
  return entry;
}

std::optional<std::vector<Mat4>> Scene::rigid_skin(const std::string& path, const Note& note) {
  if (!view_model_of(path, note)) return std::nullopt;
  const auto& entry = view_models_.rigs.find(path)->second;
  if (!entry) return std::nullopt;
  std::vector<cs2_assets::Transform> model;
  cs2_assets::anim::model_space(entry->second.pose, entry->second.parents, model);
  std::vector<Mat4> skin;
  entry->first.skin_model_space(model, skin);
  // A model that yields no skin matrices gets one identity, so a successful result is never empty.
  if (skin.empty()) skin.push_back(pose::kIdentity);
  return skin;
}

gunfire::ShotAssets Scene::shot_assets(const ViewWeapon& weapon) {
  const std::string key(weapon.class_name);
  if (auto it = view_models_.shots.find(key); it != view_models_.shots.end()) return it->second;
  gunfire::ShotAssets found;
  // Reads a resource's data block, with nullopt for a missing or unreadable one. find_assets
  // receives it too, to look up further files by path.
  auto data_of = [this](std::string_view path) -> std::optional<cs2_assets::kv3::Value> {
    auto res = files_->resource(path);
    if (!res || !*res) return std::nullopt;
    auto data = (*res)->data();
    if (!data) return std::nullopt;
    return std::move(*data);
  };
  if (auto clip = weapon.clip(Motion::Fire))
    if (auto data = data_of(*clip)) found = gunfire::find_assets(*data, data_of);
  view_models_.shots.emplace(key, found);
  return found;
}

std::optional<double> Scene::view_length(const ViewWeapon& weapon, Motion motion) {
  auto path = weapon.clip(motion);
  if (!path) return std::nullopt;
  auto clip = view_clip(*path);
  if (!clip) return std::nullopt;
  return static_cast<double>(clip->duration());
}

ThrowTiming Scene::throw_timing(const ViewWeapon& weapon, std::uint8_t underhand) {
  // Each value starts at its default and is replaced only when its clip, event or hand position is
  // found, so partial results are normal.
  ThrowTiming out;
  if (auto path = weapon.clip(Motion::PullPin))
    if (auto clip = view_clip(*path)) out.pull = clip->duration();
  std::optional<double> release;
  std::shared_ptr<const ViewClip> throw_clip;
  if (auto path = pose::viewmodel::throw_clip(weapon, underhand != 0)) {
    throw_clip = view_clip(*path);
    if (throw_clip) out.throw_ = throw_clip->duration();
    auto res = files_->resource(*path);
    if (res && *res)
      if (auto events = cs2_assets::Clip::events(**res))
        for (const auto& e : *events)
          if (e.name.ends_with(".Throw")) {
            release = e.start;
            break;
          }
  }
  if (release) out.release = *release;
  const cs2_assets::Skeleton* skeleton = view_skeleton(false);
  // The hand is posed only at a release time read from the clip; without that event the default
  // hand stays, too.
  if (skeleton && release && throw_clip && throw_clip->arms)
    if (auto hand = pose::viewmodel::hand_at(*skeleton, *throw_clip->arms, static_cast<float>(*release)))
      out.hand = *hand;
  return out;
}

}  // namespace cs2_render::scene
