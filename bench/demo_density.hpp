// How dense a demo is: its schema's size, what a packet carries, and what
// happens in a round. demo-bench prints it for real recordings and for its
// generated match, so that the two can be compared.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>

namespace bench {

struct Density {
  uint64_t bytes = 0, ticks = 0, classes = 0, serializers = 0, slots = 0;
  uint32_t pawn_slots = 0, controller_slots = 0;
  uint64_t packets = 0, packet_bytes = 0, messages = 0, entity_changes = 0, creations = 0;
  uint64_t rounds = 0, kills = 0, shots = 0, hurts = 0, grenades = 0, fires = 0, ragdolls = 0, weapons = 0,
           pickups = 0, drops = 0;
};

// Parses the demo (plain bytes) once; `verbose` also prints the entities
// made by class and the events by name.
std::expected<Density, std::string> density(std::span<const uint8_t> bytes, bool verbose);
void print(const Density& d);

}  // namespace bench
