// One map of one installation made ready for drawing: the renderer with the
// map uploaded, its picking and collision trees, the character poser, the
// first-person view models and their clips, and the game files they come
// from. The render helper's job thread draws every still and clip frame
// of a job through it; nothing here is locked.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "cs2-assets/install/install.hpp"
#include "cs2-render/bvh.hpp"
#include "cs2-render/camera.hpp"
#include "cs2-render/gpu/renderer.hpp"
#include "cs2-render/gunfire.hpp"
#include "cs2-render/load/characters.hpp"
#include "cs2-render/load/map.hpp"
#include "cs2-render/pose/poser.hpp"
#include "cs2-render/pose/viewmodel.hpp"

namespace arena_format::arena {
struct Arena;
}
namespace arena_format::bot {
struct Bot;
}
namespace cs2_render::sim {
struct Worlds;
}

namespace cs2_render::scene {

// The log target of the scene.
inline constexpr const char* kLog = "cs2_render::scene";

using gpu::Frame;
using gpu::ReadError;
using pose::Figure;
using pose::viewmodel::Motion;
using pose::viewmodel::ViewClip;
using pose::viewmodel::ViewWeapon;

// A model drawn unanimated at a placement.
struct Rigid {
  Mat4 placement = pose::kIdentity;
  std::string model;
};

// What one picture shows.
struct Moment {
  std::vector<Figure> figures;
  std::vector<gpu::OverlayVertex> faces;
  std::vector<Rigid> rigids;
  std::vector<gunfire::Fired> fired;
  const ViewWeapon* view_weapon = nullptr;
  double view_time = 0;
  Motion view_motion = Motion::Idle;
  float kick = 0;          // degrees
  std::uint8_t side = 0;   // 1 counter-terrorist, else terrorist
  std::uint8_t view = 2;   // 2 no first-person view; else bit 0 hides the weapon
  Camera camera;
  bool aim_ring = false;
};

// A placed still of an arena: its own figures, faces and camera.
struct Still {
  std::vector<Figure> figures;
  std::vector<gpu::OverlayVertex> faces;
  Camera camera;
  bool aim_ring = false;
};

struct ThrowTiming {
  double pull = 0.967;
  double throw_ = 0.767;
  double release = 0.087;
  std::array<float, 3> hand{0.38f, -9.3f, 16.89f};
};

struct GunPoints {
  Vec3 muzzle;
  Vec3 eject;
  // From posed sample points seen by the view-model camera; none without points.
  static std::optional<GunPoints> of(const std::vector<Vec3>& points, const Camera& camera);
};

// About 8000 bind-pose vertices held mostly (weight 128 of 255 or more) by
// their first bone: (bone, position).
std::vector<std::pair<std::uint32_t, Vec3>> gun_samples(const load::LoadedCharacter& model);

// Character model paths, oldest first, each once.
struct Recent {
  std::vector<std::string> paths;
  void touch(const std::string& path);
};

struct OpenError {
  bool no_map = false;  // the map has no pack of its own
  std::string text;
};

using Note = std::function<void(const std::string& model)>;

inline constexpr const char* kViewSkeleton = "animation/skeletons/characters/viewmodel.vnmskel";
inline constexpr const char* kArms = "weapons/models/shared/arms/weapon_arms.vmdl";
inline constexpr float kViewFov = 0.8172757f;

using MapBox = std::pair<std::array<float, 3>, std::array<float, 3>>;

// What the render helper's planning and drawing ask of an opened map.
class Draw {
 public:
  virtual ~Draw() = default;
  // The map's drawn triangles, which planning traces and sees through.
  virtual const Bvh& pick() const = 0;
  // Calls `with` once, while the document's props stand in the scene's trees.
  virtual void propped(const nlohmann::ordered_json& document, const std::function<void(const sim::Worlds&)>& with) = 0;
  virtual std::expected<Frame, ReadError> still(const arena_format::arena::Arena& arena, const Still& still,
                                                std::uint32_t width, std::uint32_t height, const Note& note) = 0;
  virtual std::expected<Frame, ReadError> draw(const Moment& moment, std::uint32_t width, std::uint32_t height,
                                               const Note& note, float seconds) = 0;
  virtual std::optional<double> view_length(const ViewWeapon& weapon, Motion motion) = 0;
  virtual ThrowTiming throw_timing(const ViewWeapon& weapon, std::uint8_t underhand) = 0;
  virtual MapBox map_bounds() const = 0;
};

class Scene final : public Draw {
 public:
  static std::expected<Scene, OpenError> open(const gpu::Gpu& gpu, const cs2_assets::Install& install,
                                              const std::string& map, std::uint32_t max_texture,
                                              const std::filesystem::path& scratch, const load::Progress& progress);
  // A scene over an already loaded map and file set (no map pack needed).
  Scene(const gpu::Gpu& gpu, load::LoadedMap map, std::shared_ptr<const cs2_assets::GameFiles> files,
        std::string map_name, std::filesystem::path install, std::uint32_t max_texture, bool bc, bool baked);

  bool is(const std::filesystem::path& install, const std::string& map, std::uint32_t max_texture) const;
  void keep_models(std::size_t keep);

  const Bvh& pick() const override { return pick_; }
  const Bvh& collision() const { return collision_; }
  MapBox map_bounds() const override { return bounds_; }
  void propped(const nlohmann::ordered_json& document, const std::function<void(const sim::Worlds&)>& with) override;

  std::expected<Frame, ReadError> still(const arena_format::arena::Arena& arena, const Still& still, std::uint32_t width,
                                        std::uint32_t height, const Note& note) override;
  std::expected<Frame, ReadError> draw(const Moment& moment, std::uint32_t width, std::uint32_t height,
                                       const Note& note, float seconds) override;
  std::optional<double> view_length(const ViewWeapon& weapon, Motion motion) override;
  ThrowTiming throw_timing(const ViewWeapon& weapon, std::uint8_t underhand) override;

  bool view_model_of(const std::string& path, const Note& note);
  std::shared_ptr<const ViewClip> view_clip(const std::string& path);
  std::optional<std::vector<Mat4>> rigid_skin(const std::string& path, const Note& note);
  gunfire::ShotAssets shot_assets(const ViewWeapon& weapon);

  pose::Poser& poser() { return poser_; }
  const Recent& recent() const { return recent_; }
  gpu::Renderer& renderer() { return renderer_; }

 private:
  struct ViewModels {
    // Not tried (monostate), missing (nullopt) or loaded.
    std::variant<std::monostate, std::optional<cs2_assets::Skeleton>> skeleton;
    std::map<std::string, std::optional<std::pair<cs2_assets::Rig, cs2_assets::Skeleton>>, std::less<>> rigs;
    std::map<std::string, std::vector<std::pair<std::uint32_t, Vec3>>, std::less<>> gun_points;
    std::map<std::string, std::shared_ptr<const ViewClip>, std::less<>> clips;
    std::map<std::string, gunfire::ShotAssets, std::less<>> shots;
    std::map<std::string, std::optional<gunfire::Sheets>, std::less<>> sheets;
  };

  const cs2_assets::Skeleton* view_skeleton(bool log_failure);
  void load_characters(const std::vector<Figure>& figures, const Note& note);
  void draw_view_model(const Moment& moment, const Camera& vm_camera, const Note& note,
                       std::optional<GunPoints>& points);
  void draw_gunfire(const Moment& moment, const Camera& camera, const Camera& vm_camera,
                    const std::optional<GunPoints>& points);

  gpu::Renderer renderer_;
  std::shared_ptr<const cs2_assets::GameFiles> files_;
  pose::Poser poser_;
  ViewModels view_models_;
  std::string map_;
  std::filesystem::path install_;
  Bvh pick_, collision_;
  Recent recent_;
  MapBox bounds_;
  std::uint32_t max_texture_ = 2048;
  bool bc_ = true;
  bool baked_ = false;
};

// The model a bot wears: its "Agent", else its team's default.
std::string bot_model(const arena_format::bot::Bot& bot);
// The arena's enabled bots as standing figures.
std::vector<Figure> arena_figures(const arena_format::arena::Arena& arena);
// The bot's weapon, else its skill's, else the arena's skill's, else the AK-47.
std::string bot_item(const arena_format::arena::Arena& arena, const arena_format::bot::Bot& bot);
// Three pixels of light green between radii 13 and 16 (at 720 rows) with a dark pixel ring each side.
void draw_aim_ring(Frame& frame);

}  // namespace cs2_render::scene
