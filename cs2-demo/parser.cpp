// The command walk of a demo file and the packet messages it reads: server
// information, string tables, entity packets and game events.
#include "cs2-demo/parser.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "cs2-demo/bits.hpp"
#include "cs2-demo/parser_impl.hpp"
#include "cs2-demo/snappy_block.hpp"

namespace cs2_demo {

// ------------------------------------------------------------ game events

void Parser::Impl::event_list(std::span<const uint8_t> msg) {
  // A new list replaces the old one whole. The three go together, since the descriptors and key
  // names are views into event_text and each descriptor counts on places in event_key_names.
  events.clear();
  event_key_names.clear();
  event_text.clear();
  // Every name is a part of the message, so this much room holds them all.
  event_text.reserve(msg.size());
  // Appends a name and returns a view of the copy, which starts where the text ended before. The
  // views stay valid only while event_text does not reallocate, so the reserve above must come
  // first.
  auto keep = [&](std::string_view t) {
    size_t at = event_text.size();
    event_text.append(t);
    return std::string_view(event_text).substr(at);
  };
  ProtoReader p(msg);
  while (p.next()) {
    if (p.field() != 1 || p.wire() != 2) {
      p.skip();
      continue;
    }
    ProtoReader q(p.bytes());
    int32_t id = -1;
    EventDesc d;
    // A descriptor's key names lie side by side in the shared list: with 12 names there already
    // and 3 keys here, first is 12 and count becomes 3.
    d.first = event_key_names.size();
    while (q.next()) {
      if (q.field() == 1) id = static_cast<int32_t>(q.int_value());
      else if (q.field() == 2) d.name = keep(q.string());
      else if (q.field() == 3 && q.wire() == 2) {
        ProtoReader k(q.bytes());
        std::string_view name;
        while (k.next()) {
          if (k.field() == 2) name = keep(k.string());
          else k.skip();
        }
        // A key without a name still takes its place, as an empty one, because game_event pairs
        // values with names by position.
        event_key_names.push_back(name);
      } else q.skip();
    }
    d.count = event_key_names.size() - d.first;
    events.emplace_back(id, d);
  }
  // Stable, so that descriptors of the same id keep their order and event_desc, which takes the
  // last of them, finds the one given last.
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

void Parser::Impl::game_event(std::span<const uint8_t> msg, Observer& obs, uint32_t tick) {
  GameEvent& ev = event;
  ev.name = {};
  ev.keys.clear();
  // The keys are gathered undecoded first: their names come from the descriptor, and the id that
  // picks it may follow them in the message.
  event_keys.clear();
  int32_t id = -1;
  ProtoReader p(msg);
  while (p.next()) {
    if (p.field() == 1) ev.name = p.string();
    else if (p.field() == 2) id = static_cast<int32_t>(p.int_value());
    else if (p.field() == 3 && p.wire() == 2) event_keys.push_back(p.bytes());
    else p.skip();
  }
  const EventDesc* found = event_desc(id);
  // An id the list does not have gives no names for the keys, so the event is dropped without a
  // callback.
  if (!found) return;
  const EventDesc& desc = *found;
  if (ev.name.empty()) ev.name = desc.name;
  // The i-th value takes the i-th name. Values beyond the descriptor's names are dropped, and
  // names beyond the values get no entry, so get() returns null for them.
  for (size_t i = 0; i < event_keys.size() && i < desc.count; ++i) {
    ProtoReader k(event_keys[i]);
    int32_t type = 0;
    EventValue v;
    bool have = false;
    // Held apart from v without setting `have`, since how they are used depends on the type, which
    // may come later on the wire.
    std::optional<int32_t> long_v, short_v;
    while (k.next()) {
      switch (k.field()) {
        case 1: type = static_cast<int32_t>(k.int_value()); break;
        case 2: v.kind = EventValue::Kind::Text; v.text = k.string(); have = true; break;
        case 3: v.kind = EventValue::Kind::Float; v.f = k.float_value(); have = true; break;
        case 4: long_v = static_cast<int32_t>(k.int_value()); break;
        case 5: short_v = static_cast<int32_t>(k.int_value()); break;
        case 6: v.kind = EventValue::Kind::Byte; v.byte = static_cast<uint8_t>(k.int_value()); have = true; break;
        case 7: v.kind = EventValue::Kind::Bool; v.b = k.int_value() != 0; have = true; break;
        case 8: v.kind = EventValue::Kind::U64; v.u64 = static_cast<uint64_t>(k.int_value()); have = true; break;
        default: k.skip();
      }
    }
    if (!have) {
      // Fields at their default value are not on the wire; the type says the kind.
      switch (type) {
        case 1: v.kind = EventValue::Kind::Text; break;
        case 2: v.kind = EventValue::Kind::Float; break;
        case 5: v.kind = EventValue::Kind::Byte; break;
        case 6: v.kind = EventValue::Kind::Bool; break;
        case 7: v.kind = EventValue::Kind::U64; break;
        // The long value wins over the short one, and 0 stands in when neither was sent.
        default:
          v.kind = EventValue::Kind::I32;
          v.i32 = long_v ? *long_v : short_v.value_or(0);
      }
      // Widened through uint32_t so that the sign is not extended: a long of -1 becomes
      // 4294967295, not the largest 64-bit value.
      if (type == 7 && long_v) v.u64 = static_cast<uint64_t>(static_cast<uint32_t>(*long_v));
    }
    ev.keys.emplace_back(event_key_names[desc.first + i], v);
  }
  obs.on_event(ev, tick);
}

// ------------------------------------------------------------ packets

void Parser::Impl::packet(std::span<const uint8_t> data, Observer& obs, uint32_t tick, const Parser* self) {
  BitReader r(data);
  // Messages are packed bit by bit, so a packet may end in a few spare bits. Fewer than eight
  // cannot hold even the size of another message.
  while (r.remaining() >= 8) {
    uint32_t type = r.ubitvar();
    uint32_t size = r.varu32();
    // Multiplied as size_t: in 32 bits a size of 0x20000000 would wrap to 0 and pass this test.
    if (size_t{size} * 8 > r.remaining()) bad("a message runs past its packet");
    if (type == 55) {
      // Entity updates, the bulk of a packet, are read where they are.
      packet_entities(r.view(size), obs, tick, self);
      continue;
    }
    // Each message is taken as bytes (a copy, at any bit) only where it is read.
    switch (type) {
      case 40: {  // server info
        ProtoReader p(r.bytes(size, message));
        while (p.next()) {
          if (p.field() == 11) max_classes = static_cast<int32_t>(p.int_value());
          else p.skip();
        }
        if (max_classes > 0)
          class_bits = static_cast<unsigned>(std::log2(static_cast<double>(max_classes))) + 1;
        break;
      }
      case 44:
      case 45: {
        auto msg = r.bytes(size, message);
        if (type == 44) tables.create(msg);
        else tables.update(msg);
        // A new baseline is decoded again when next needed.
        for (int32_t cls : tables.changed) {
          if (cls < 0 || static_cast<size_t>(cls) >= classes.size()) continue;
          auto& c = classes[static_cast<size_t>(cls)];
          // The old baseline's values leave the count before it is marked unread. The flag also
          // keeps a class listed twice from being taken off twice.
          if (c.baseline_read) account(c.baseline.values(), 0);
          c.baseline_read = false;
        }
        tables.changed.clear();
        break;
      }
      case 205: event_list(r.bytes(size, message)); break;
      case 207: game_event(r.bytes(size, message), obs, tick); break;
      default: r.seek(r.position() + size_t{size} * 8);
    }
  }
}

// ------------------------------------------------------------ the run

FileHeader decode_file_header(std::span<const uint8_t> payload) {
  FileHeader h;
  ProtoReader p(payload);
  while (p.next()) {
    switch (p.field()) {
      case 2: h.network_protocol = static_cast<int32_t>(p.int_value()); break;
      case 3: h.server_name = p.string(); break;
      case 5: h.map_name = p.string(); break;
      case 13: h.build_num = static_cast<int32_t>(p.int_value()); break;
      default: p.skip();
    }
  }
  return h;
}

Parser::Parser() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs to delete it.
Parser::~Parser() = default;

FileInfo decode_file_info(std::span<const uint8_t> payload, bool compressed) {
  FileInfo info;
  try {
    // Declared outside the branch because payload becomes a view of it and is read until the loop
    // ends.
    std::string raw;
    if (compressed) {
      unsnappy(payload, raw);
      payload = span_of(raw);
    }
    ProtoReader r(payload);
    while (r.next()) {
      if (r.field() == 1) info.playback_time = r.float_value();
      else if (r.field() == 2) info.playback_ticks = static_cast<int32_t>(r.int_value());
      else r.skip();
    }
  } catch (const Bad&) {
    // Drops whatever was read before the failure, so the result is never half filled.
    info = {};
  }
  return info;
}

std::expected<std::unique_ptr<Parser>, std::string> Parser::create(std::span<const uint8_t> bytes) {
  if (bytes.size() < 16 || std::memcmp(bytes.data(), "PBDEMS2\0", 8) != 0) return std::unexpected("not a Source 2 demo");
  auto p = std::make_unique<Parser>();
  // The bytes are borrowed, not copied: the caller must keep them alive until run() is done.
  p->bytes_ = bytes;
  // Little-endian whatever the host: the bytes 10 27 00 00 in hex give 10000.
  uint32_t offset = uint32_t(bytes[8]) | uint32_t(bytes[9]) << 8 | uint32_t(bytes[10]) << 16 | uint32_t(bytes[11]) << 24;
  CommandHead c;
  // A record that is absent, out of range or of another kind leaves info_ empty, and the parser is
  // made all the same. The size is compared with what remains after the payload's start, so no sum
  // can overflow.
  if (offset >= 16 && offset < bytes.size() && command_head(bytes, offset, c) && c.size <= bytes.size() - c.payload &&
      c.kind == DEM_FileInfo)
    p->info_ = decode_file_info(bytes.subspan(c.payload, c.size), c.compressed);
  return p;
}

std::expected<void, std::string> Parser::run(Observer& obs) {
  size_t pos = 16;
  try {
    start(obs);
    while (pos < bytes_.size()) {
      CommandHead c;
      if (!command_head(bytes_, pos, c) || c.size > bytes_.size() - c.payload)
        bad("a demo command runs past the end of the file");
      pos = c.payload + c.size;
      if (!command(c, bytes_.subspan(c.payload, c.size), obs)) break;
    }
    // Reached after a stop command and at the plain end of the bytes alike. A Bad skips it, so the
    // last tick then gets no on_tick_end.
    end(obs);
  } catch (const Bad& e) {
    return std::unexpected(std::string(e.what()));
  }
  return {};
}

void Parser::start(Observer& obs) { impl_->keep_only(obs.properties()); }

void Parser::end(Observer& obs) {
  // A tick is otherwise closed by the first packet of the next one, which the last tick does not
  // have.
  if (have_tick_) obs.on_tick_end(last_tick_, EntityList(this));
}

bool Parser::command(const CommandHead& c, std::span<const uint8_t> payload, Observer& obs) {
  Impl& m = *impl_;
  if (c.kind == DEM_SendTables) {
    // Every demo of a build sends the same tables: read once, then shared.
    if (auto known = known_send_tables(payload, c.compressed)) {
      obs.on_command(c.kind, known->unpacked());
      for (const auto& s : known->schemas) m.use_schema(s);
      // Moved from last, as the loop above still reads its schemas.
      m.send_tables_in_use = std::move(known);
      return true;
    }
  }
  // Keeps the file's own bytes in reach once payload points at the unpacked ones; they become the
  // key of newly read send tables.
  std::span<const uint8_t> raw = payload;
  if (c.compressed) {
    unsnappy(payload, m.unpacked);
    payload = span_of(m.unpacked);
  }
  obs.on_command(c.kind, payload);
  switch (c.kind) {
    case DEM_Stop: return false;
    case DEM_SendTables: {
      auto made = std::make_shared<SendTables>();
      // Throws on a bad payload, before the tables are put in use or kept for other parsers.
      m.send_tables(payload, made->schemas);
      made->key.assign(raw.begin(), raw.end());
      made->compressed = c.compressed;
      // Without compression the key already holds these same bytes.
      if (c.compressed) made->payload.assign(payload.begin(), payload.end());
      m.send_tables_in_use = made;
      keep_send_tables(std::move(made));
      break;
    }
    case DEM_ClassInfo: m.class_info(payload); break;
    case DEM_Packet:
    case DEM_SignonPacket:
    case DEM_FullPacket: {
      std::span<const uint8_t> data;
      ProtoReader p(payload);
      // A full packet wraps its packet in field 2, with the data in field 3 of that; the other
      // kinds hold the data in field 3 directly. With no data the span stays empty and packet()
      // does nothing.
      if (c.kind == DEM_FullPacket) {
        while (p.next()) {
          if (p.field() == 2 && p.wire() == 2) {
            ProtoReader q(p.bytes());
            while (q.next()) {
              if (q.field() == 3) data = q.bytes();
              else q.skip();
            }
          } else {
            p.skip();
          }
        }
        // A full packet repeats what the deltas already built; it is
        // needed only when a recording starts with it.
        if (m.packets_seen) break;
      } else {
        while (p.next()) {
          if (p.field() == 3) data = p.bytes();
          else p.skip();
        }
      }
      bool timed = c.kind != DEM_SignonPacket && c.tick != 0xFFFFFFFFu;
      // Must come before packet(), while the entities still stand as the old tick left them. With
      // packets at ticks 10, 10 and 11, tick 10 is reported once, when the packet of 11 arrives,
      // and end() reports 11.
      if (timed && have_tick_ && c.tick != last_tick_) obs.on_tick_end(last_tick_, EntityList(this));
      m.packet(data, obs, c.tick, this);
      if (c.kind != DEM_SignonPacket) m.packets_seen = true;
      if (timed) {
        last_tick_ = c.tick;
        have_tick_ = true;
      }
      break;
    }
    default: break;
  }
  return true;
}

}  // namespace cs2_demo
