/*
 * Parses a demo with a counting observer, then adds what the callbacks don't provide. While the
 * parser runs, the observer tallies packets, messages, ticks, created entities and events.
 * density() then walks the command heads a second time for byte sizes, reads class and slot counts
 * from the parser's schema, and folds the name maps into totals. Those maps are complete only once
 * the run has ended, so the folding comes after it. print() needs just the finished Density and
 * turns its totals into ratios.
 */
#include "bench/demo_density.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "cs2-demo/bits.hpp"
#include "cs2-demo/parser.hpp"
#include "cs2-demo/parser_impl.hpp"
#include "cs2-demo/snappy_block.hpp"

namespace bench {

namespace {

using namespace cs2_demo;

// Counts what the parser meets; it names one property so that the parser
// keeps almost nothing, as the reader's own run does.
class Counter : public Observer {
 public:
  Density d;
  // The transparent std::less<> lets find() take a string_view, so a string is built only when a
  // name is first met.
  std::map<std::string, uint64_t, std::less<>> created, events;
  std::map<uint32_t, std::pair<uint64_t, uint64_t>> messages;  // by type: count, bytes
  uint32_t tick = 0;

  void on_command(uint32_t kind, std::span<const uint8_t> payload) override {
    if (kind != DEM_Packet) return;
    ++d.packets;
    // Field 3 holds the packed messages; without it data stays empty and the packet counts with no
    // messages.
    std::span<const uint8_t> data;
    ProtoReader p(payload);
    while (p.next()) {
      if (p.field() == 3) data = p.bytes();
      else p.skip();
    }
    BitReader r(data);
    std::string scratch;
    // Messages are packed by bits, so a few padding bits can follow the last one; fewer than eight
    // are not read as another message.
    while (r.remaining() >= 8) {
      uint32_t type = r.ubitvar();
      uint32_t size = r.varu32();
      // Widened before multiplying: in 32 bits a size of 536870912 times 8 would wrap to 0 and
      // pass. A message claiming more than is left ends the walk, uncounted.
      if (size_t{size} * 8 > r.remaining()) break;
      auto msg = r.bytes(size, scratch);
      ++d.messages;
      auto& m = messages[type];
      ++m.first;
      m.second += size;
      if (type != 55) continue;
      ProtoReader q(msg);
      while (q.next()) {
        if (q.field() == 2) d.entity_changes += static_cast<uint64_t>(q.int_value());
        else q.skip();
      }
    }
  }
  void on_entity(Change c, const Entity& e, uint32_t) override {
    if (c != Change::Created) return;
    auto it = created.find(e.class_name());
    if (it == created.end()) it = created.emplace(std::string(e.class_name()), 0).first;
    ++it->second;
  }
  void on_event(const GameEvent& ev, uint32_t) override {
    auto it = events.find(ev.name);
    if (it == events.end()) it = events.emplace(std::string(ev.name), 0).first;
    ++it->second;
  }
  void on_tick_end(uint32_t t, const EntityList&) override {
    // Repeats of a tick in a row count once, and tick starts at 0, so ticks 0, 1, 1, 2 add two.
    if (t != tick) ++d.ticks;
    tick = t;
  }
  std::span<const std::string_view> properties() const override { return {&kOne, 1}; }

 private:
  static constexpr std::string_view kOne = "m_iTeamNum";
};

// Looks up without inserting; an event that never fired gives 0.
uint64_t count(const std::map<std::string, uint64_t, std::less<>>& m, std::string_view key) {
  auto it = m.find(key);
  return it == m.end() ? 0 : it->second;
}

// The listed names must match in full, so CPlantedC4 is not taken for CC4.
bool is_weapon(std::string_view cls) {
  static constexpr std::string_view kNamed[] = {"CAK47", "CDEagle", "CC4", "CKnife", "CWeaponCSBase"};
  if (cls.starts_with("CWeapon")) return true;
  return std::find(std::begin(kNamed), std::end(kNamed), cls) != std::end(kNamed);
}

}  // namespace

std::expected<Density, std::string> density(std::span<const uint8_t> bytes, bool verbose) {
  auto parser = Parser::create(bytes);
  if (!parser) return std::unexpected(parser.error());
  Counter c;
  auto run = (*parser)->run(c);
  if (!run) return std::unexpected(run.error());
  // A reference into the counter, so the sums below join the tallies the run left there.
  Density& d = c.d;
  d.bytes = bytes.size();
  // The packet commands' bytes as they lie in the file, heads included.
  for (size_t pos = 16; pos < bytes.size();) {
    CommandHead h;
    // h is read only after its head decodes. Comparing with the bytes left avoids a sum that could
    // overflow; a command cut short ends the walk.
    if (!command_head(bytes, pos, h) || h.size > bytes.size() - h.payload) break;
    // With pos 16, payload at 22 and size 100, this adds 106 and the next head is at 122.
    if (h.kind == DEM_Packet) d.packet_bytes += h.payload + h.size - pos;
    pos = h.payload + h.size;
  }
  const auto& m = *(*parser)->impl();
  d.classes = m.classes.size();
  d.serializers = m.schema().serializers.size();
  for (const auto& cls : m.classes) {
    // A negative index means no serializer, and cast to size_t it would reach far outside the
    // vector.
    if (cls.serializer < 0) continue;
    uint32_t slots = m.schema().serializers[static_cast<size_t>(cls.serializer)].slots;
    // Added per class, so a serializer shared by two classes counts twice.
    d.slots += slots;
    if (cls.name == "CCSPlayerPawn") d.pawn_slots = slots;
    if (cls.name == "CCSPlayerController") d.controller_slots = slots;
  }
  d.rounds = count(c.events, "round_end");
  d.kills = count(c.events, "player_death");
  d.shots = count(c.events, "weapon_fire");
  d.hurts = count(c.events, "player_hurt");
  d.pickups = count(c.events, "item_pickup");
  d.drops = count(c.events, "item_remove");
  for (const auto& [cls, n] : c.created) {
    d.creations += n;
    // These tests are independent of each other; a class matching none still counts in creations.
    if (cls.ends_with("Projectile")) d.grenades += n;
    if (cls == "CInferno") d.fires += n;
    if (cls.find("Ragdoll") != std::string::npos) d.ragdolls += n;
    if (is_weapon(cls)) d.weapons += n;
  }
  if (verbose) {
    std::vector<std::pair<uint64_t, std::string>> made, evs;
    for (const auto& [k, n] : c.created) made.emplace_back(n, k);
    for (const auto& [k, n] : c.events) evs.emplace_back(n, k);
    // The count comes first in each pair and the reverse iterators put the largest in front; equal
    // counts run from Z to A.
    std::sort(made.rbegin(), made.rend());
    std::sort(evs.rbegin(), evs.rend());
    std::printf("  entities made, by class:");
    for (const auto& [n, k] : made) std::printf(" %s %llu", k.c_str(), static_cast<unsigned long long>(n));
    std::printf("\n  events:");
    for (const auto& [n, k] : evs) std::printf(" %s %llu", k.c_str(), static_cast<unsigned long long>(n));
    std::printf("\n  packet messages by type (count, bytes):");
    for (const auto& [type, m] : c.messages)
      std::printf(" %u: %llu, %llu;", type, static_cast<unsigned long long>(m.first), static_cast<unsigned long long>(m.second));
    std::printf("\n");
  }
  return d;
}

void print(const Density& d) {
  auto per = [](uint64_t a, uint64_t b) { return b ? static_cast<double>(a) / static_cast<double>(b) : 0.0; };
  // At least 1, so a demo without a finished round prints its plain totals as the per-round
  // figures.
  double rounds = static_cast<double>(std::max<uint64_t>(d.rounds, 1));
  std::printf("  %llu ticks, %llu classes, %llu serializers, %llu slots (pawn %u, controller %u)\n",
              static_cast<unsigned long long>(d.ticks), static_cast<unsigned long long>(d.classes),
              static_cast<unsigned long long>(d.serializers), static_cast<unsigned long long>(d.slots), d.pawn_slots,
              d.controller_slots);
  std::printf("  per packet: %.1f entity changes, %.2f messages; per tick: %.0f bytes of packets, %.0f of the file\n",
              per(d.entity_changes, d.packets), per(d.messages, d.packets), per(d.packet_bytes, d.ticks),
              per(d.bytes, d.ticks));
  std::printf("  %llu rounds; per round: %.1f kills, %.1f grenades, %.1f fires, %.1f ragdolls, %.1f weapons made, "
              "%.1f pickups (buys too), %.1f drops, %.1f shots, %.1f hurts; %.2f entities made per tick\n",
              static_cast<unsigned long long>(d.rounds), d.kills / rounds, d.grenades / rounds, d.fires / rounds,
              d.ragdolls / rounds, d.weapons / rounds, d.pickups / rounds, d.drops / rounds, d.shots / rounds,
              d.hurts / rounds, per(d.creations, d.ticks));
}

}  // namespace bench
