/*
 * Stores a stream of input frames compactly by writing just what differs from the frame before,
 * and rebuilds the full frames by applying those differences in order. On the writing side,
 * WriteFrame compares against previous_, numbers names as they first appear, and passes finished
 * records to Put, which keeps a running checksum that Finish appends. On the reading side, Parse
 * walks the records through Next, the same decoder callers use later, then rewinds. Both sides
 * must therefore evolve the same state (last frame, name table) from the same start: a frame
 * cannot be decoded without those before it. Calls go Open, then WriteFrame and WriteCheck in play
 * order, then Finish; or Open, then Next until it returns false.
 */
#include "engine/replay/PlayFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>

// Map of this file:
//   [bytes]   little-endian numbers, varints, strings, the checksum
//   [writer]  header, frames as changes from the frame before, hashes, the end record
//   [reader]  checks of the whole file, then the frames one by one

namespace engine {
namespace {

constexpr char kMagic[8] = {'N', 'A', 'V', 'A', 'L', 'R', 'E', 'C'};
constexpr char kFrameTag = 'F', kCheckTag = 'H', kEndTag = 'E';
// Frame flags: what follows the flags byte before the changes.
constexpr std::uint8_t kHasDt = 1, kHasScreen = 2, kHasFocus = 4;

// Kinds of change inside a frame.
enum Change : std::uint8_t {
  kName = 1,           // a new name: id (the next free one), text
  kKey = 2,            // name id, edges (0x80: gone)
  kButton = 3,         // name id, edges
  kVirtualButton = 4,  // name id, edges
  kVirtualAxis = 5,    // name id, present, value
  kPadAxis = 6,        // name id, present, value
  kBindings = 7,       // count of axis bindings
  kBinding = 8,        // index, value, raw
  kPointer = 9,        // position, delta, wheel
  kTouches = 10,       // count, then each touch
  kText = 11,          // typed text
};
// Lies outside the bits EdgeBits can set (at most 1|2|4 = 7), so a removed entry cannot be
// confused with one that is present with all edges false.
constexpr std::uint8_t kGone = 0x80;

// ---- [bytes] ------------------------------------------------------------------------------

void PutVarint(std::string& out, std::uint64_t v) {
  // Seven bits go out per byte, lowest first, with the top bit meaning "more follows". 300 becomes
  // 0xAC 0x02: its low seven bits are 0x2C, plus 0x80, then 300 >> 7 = 2. Zero still takes one
  // byte, from the push after the loop.
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}
void PutByte(std::string& out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }
template <class T>
void PutRaw(std::string& out, T v) {
  unsigned char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));  // the machines we build for are little-endian
  out.append(reinterpret_cast<const char*>(b), sizeof(T));
}
void PutFloat(std::string& out, float v) { PutRaw(out, v); }
void PutString(std::string& out, const std::string& s) {
  PutVarint(out, s.size());
  out += s;
}
// Folds the sign into the lowest bit so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3. For -3 the shift gives ...11111010, and the xor with all ones gives 5.
// Cursor::Zigzag is the inverse.
void PutZigzag(std::string& out, std::int64_t v) {
  PutVarint(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

// Can be fed in pieces: the inversion on entry undoes the one on exit, so passing the previous
// result as `crc` gives the same value as one pass over the joined bytes. PlayWriter relies on
// this record by record, while the reader sums the file in one call starting from 0.
std::uint32_t Crc32(std::uint32_t crc, const char* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  // The cast to unsigned char matters where char is signed: a byte of 0x80 or above would
  // sign-extend, and the xor would disturb the upper bits.
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Must agree with EdgesOf bit for bit. An entry that is held and went down this frame is 1 | 2 =
// 3.
std::uint8_t EdgeBits(const InputEdges& e) {
  return static_cast<std::uint8_t>((e.held ? 1 : 0) | (e.down ? 2 : 0) | (e.up ? 4 : 0));
}
InputEdges EdgesOf(std::uint8_t bits) { return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0}; }

}  // namespace

// Bounds-checked reads over the file's bytes. Running past the end means the file was cut short;
// a value that cannot be right means it is damaged or not ours.
struct PlayReader::Cursor {
  // Thrown as exceptions by the reads below and turned into messages by Parse, so the decoding
  // code needs no error check after each read.
  struct CutShort {};
  struct Damaged {
    std::string why;
  };

  const std::string& bytes;
  std::size_t at;

  // `at` stays within the bytes because it moves forward only after this check, so the subtraction
  // cannot wrap. Testing at + n instead could overflow for a huge length read from a damaged file.
  void Need(std::size_t n) const {
    if (bytes.size() - at < n) throw CutShort{};
  }
  std::uint8_t Byte() {
    Need(1);
    return static_cast<std::uint8_t>(bytes[at++]);
  }
  std::uint64_t Varint() {
    std::uint64_t v = 0;
    // Allows ten bytes (shifts 0 to 63), enough for 64 bits; if the tenth still says "more
    // follows", the number is refused rather than shifted out of range.
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = Byte();
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    throw Damaged{"a number runs on too long"};
  }
  // Checks the limit on the full 64-bit value before narrowing; after the cast an oversized number
  // could look valid. `limit` itself is accepted.
  std::uint32_t Small(std::uint64_t limit, const char* what) {
    const std::uint64_t v = Varint();
    if (v > limit) throw Damaged{std::string(what) + " out of range"};
    return static_cast<std::uint32_t>(v);
  }
  template <class T>
  T Raw() {
    Need(sizeof(T));
    T v;
    std::memcpy(&v, bytes.data() + at, sizeof(T));
    at += sizeof(T);
    return v;
  }
  float Float() { return Raw<float>(); }
  std::string String() {
    const std::uint64_t n = Varint();
    // Checked before the copy: substr would quietly return a shorter string when the bytes run
    // out.
    Need(n);
    std::string s = bytes.substr(at, n);
    at += n;
    return s;
  }
  std::int64_t Zigzag() {
    const std::uint64_t v = Varint();
    // 5 gives 2 ^ -1 = -3; 4 gives 2 ^ 0 = 2.
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
  }
};

// ---- [writer] -----------------------------------------------------------------------------

bool PlayWriter::Open(const std::string& path, const PlayHeader& header, std::string& error) {
  path_ = path;
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write the recording " + path;
    return false;
  }
  // The explicit size is needed because kMagic has no terminating zero.
  std::string head(kMagic, sizeof kMagic);
  PutRaw(head, kPlayFormatVersion);
  // Collected apart from `head` because their total length is written in front of them; Parse uses
  // that length to find the first record. The order here must match the order of reads in Parse.
  std::string fields;
  PutString(fields, header.build);
  PutString(fields, header.scene);
  PutRaw(fields, header.seed);
  PutByte(fields, header.demo ? 1 : 0);
  PutFloat(fields, header.fixedDeltaTime);
  PutVarint(fields, header.store.size());
  for (const auto& [key, value] : header.store) {
    PutString(fields, key);
    PutZigzag(fields, value);
  }
  PutVarint(fields, header.demoLevels);
  PutVarint(head, fields.size());
  head += fields;
  Put(head);
  return true;
}

// Bytes the checksum covers must go out through here, so that crc_ stays equal to the checksum of
// what has been written. Write errors are not reported at this point; the stream remembers them
// until Finish.
void PlayWriter::Put(const std::string& bytes) {
  crc_ = Crc32(crc_, bytes.data(), bytes.size());
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Returns the name's number, first appending a definition to `out` when the name is new. Numbers
// run 0, 1, 2... in order of first use, shared by keys, buttons and axes, and stay valid for the
// rest of the file, even after an entry disappears and returns.
std::uint32_t PlayWriter::NameId(const std::string& name, std::string& out) {
  if (auto it = names_.find(name); it != names_.end()) return it->second;
  const auto id = static_cast<std::uint32_t>(names_.size());
  names_.emplace(name, id);
  PutByte(out, kName);
  PutVarint(out, id);
  PutString(out, name);
  return id;
}

void PlayWriter::WriteFrame(const PlayFrame& frame) {
  const PlayFrame& prev = previous_;
  const InputFrame& in = frame.input;
  const InputFrame& was = prev.input;
  std::string changes;
  // Name definitions are not counted, since NameId writes its bytes without going through
  // change(). The reader compensates when it meets kName.
  std::uint64_t count = 0;
  auto change = [&](std::uint8_t kind) {
    PutByte(changes, kind);
    ++count;
  };
  // Writes entries that are new or altered, then those that vanished. If a new key "W" appears
  // held and down as the first name, this emits kName 0 "W", kKey 0 3, and adds one to the count;
  // if the next frame has it just held, kKey 0 1 follows.
  auto edges = [&](std::uint8_t kind, const auto& now, const auto& before) {
    for (const auto& [name, e] : now) {
      auto it = before.find(name);
      if (it != before.end() && it->second == e) continue;
      // Must come before change(kind): a definition added later would land between the kind byte
      // and the id, and the reader would misread both.
      const std::uint32_t id = NameId(name, changes);
      change(kind);
      PutVarint(changes, id);
      PutByte(changes, EdgeBits(e));
    }
    for (const auto& [name, e] : before) {
      if (now.count(name)) continue;
      const std::uint32_t id = NameId(name, changes);
      change(kind);
      PutVarint(changes, id);
      PutByte(changes, kGone);
    }
  };
  auto values = [&](std::uint8_t kind, const auto& now, const auto& before) {
    for (const auto& [name, v] : now) {
      auto it = before.find(name);
      // Compares bits, not values: -0 and 0 count as different and an unchanged NaN as equal, so
      // replayed floats match the recorded ones exactly.
      if (it != before.end() && std::memcmp(&it->second, &v, sizeof v) == 0) continue;
      const std::uint32_t id = NameId(name, changes);
      change(kind);
      PutVarint(changes, id);
      PutByte(changes, 1);
      PutFloat(changes, v);
    }
    for (const auto& [name, v] : before) {
      if (now.count(name)) continue;
      const std::uint32_t id = NameId(name, changes);
      change(kind);
      PutVarint(changes, id);
      PutByte(changes, 0);
    }
  };
  edges(kKey, in.keys, was.keys);
  edges(kButton, in.buttons, was.buttons);
  edges(kVirtualButton, in.virtualButtons, was.virtualButtons);
  values(kVirtualAxis, in.virtualAxes, was.virtualAxes);
  values(kPadAxis, in.gamepadAxes, was.gamepadAxes);
  // The count goes out before the bindings themselves, because the reader resizes its list here
  // and refuses an index beyond it. Entries past the old size are written below whatever they
  // hold.
  if (firstFrame_ || in.bindings.size() != was.bindings.size()) {
    change(kBindings);
    PutVarint(changes, in.bindings.size());
  }
  for (std::size_t i = 0; i < in.bindings.size(); ++i) {
    const InputBindingState& b = in.bindings[i];
    if (i < was.bindings.size() && std::memcmp(&b, &was.bindings[i], sizeof b) == 0) continue;
    change(kBinding);
    PutVarint(changes, i);
    PutFloat(changes, b.value);
    PutFloat(changes, b.raw);
  }
  const float pointerNow[6] = {in.mousePosition.x, in.mousePosition.y, in.mouseDelta.x,
                               in.mouseDelta.y,    in.wheel.x,         in.wheel.y};
  const float pointerWas[6] = {was.mousePosition.x, was.mousePosition.y, was.mouseDelta.x,
                               was.mouseDelta.y,    was.wheel.x,         was.wheel.y};
  // The first frame is written even when it equals the default previous_, so the stream states its
  // starting values outright.
  if (firstFrame_ || std::memcmp(pointerNow, pointerWas, sizeof pointerNow) != 0) {
    change(kPointer);
    for (float v : pointerNow) PutFloat(changes, v);
  }
  // Touches are sent as a whole list, not as differences. The frame after the last touch ends
  // sends a list of length zero.
  if (!in.touches.empty() || !was.touches.empty()) {
    change(kTouches);
    PutVarint(changes, in.touches.size());
    for (const Touch& t : in.touches) {
      PutZigzag(changes, t.fingerId);
      for (float v : {t.position.x, t.position.y, t.deltaPosition.x, t.deltaPosition.y, t.deltaTime})
        PutFloat(changes, v);
      // A negative count cast to unsigned would become a huge varint, which the reader's range
      // check refuses.
      PutVarint(changes, static_cast<std::uint64_t>(std::max(0, t.tapCount)));
      PutByte(changes, static_cast<std::uint8_t>(t.phase));
    }
  }
  // Typed text belongs to one frame, so it is not compared with the frame before: the same letter
  // typed in two successive frames is written twice.
  if (!in.text.empty()) {
    change(kText);
    PutString(changes, in.text);
  }

  // Assembled last because the flags and the change count precede the changes, and the count is
  // known only once they are all gathered. Next reads in this same order: flags, dt, screen,
  // focus, count, changes.
  std::string record;
  record.push_back(kFrameTag);
  std::uint8_t flags = 0;
  if (firstFrame_ || std::memcmp(&frame.dt, &prev.dt, sizeof frame.dt) != 0) flags |= kHasDt;
  if (firstFrame_ || frame.screenWidth != prev.screenWidth || frame.screenHeight != prev.screenHeight ||
      std::memcmp(&frame.screenDpi, &prev.screenDpi, sizeof frame.screenDpi) != 0)
    flags |= kHasScreen;
  if (!frame.focusChanges.empty()) flags |= kHasFocus;
  PutByte(record, flags);
  if (flags & kHasDt) PutFloat(record, frame.dt);
  if (flags & kHasScreen) {
    PutVarint(record, static_cast<std::uint64_t>(std::max(0, frame.screenWidth)));
    PutVarint(record, static_cast<std::uint64_t>(std::max(0, frame.screenHeight)));
    PutFloat(record, frame.screenDpi);
  }
  if (flags & kHasFocus) {
    PutVarint(record, frame.focusChanges.size());
    for (bool f : frame.focusChanges) PutByte(record, f ? 1 : 0);
  }
  PutVarint(record, count);
  record += changes;
  Put(record);

  // `prev` and `was` refer into previous_, so it may be replaced only after the comparisons are
  // done.
  previous_ = frame;
  previous_.focusChanges.clear();
  firstFrame_ = false;
  ++frames_;
}

void PlayWriter::WriteCheck(std::uint64_t hash) {
  std::string record(1, kCheckTag);
  // Ties the hash to the number of frames written so far: after 60 frames it stores 60, and Parse
  // refuses a number above the frames it has met by then.
  PutVarint(record, frames_);
  PutRaw(record, hash);
  Put(record);
}

bool PlayWriter::Finish(std::string& error) {
  std::string record(1, kEndTag);
  PutVarint(record, frames_);
  Put(record);
  std::string crc;
  PutRaw(crc, crc_);
  // Bypasses Put, since the checksum cannot cover itself; it does cover the end record just before
  // it.
  out_.write(crc.data(), static_cast<std::streamsize>(crc.size()));
  out_.close();
  // Tested after close, which flushes what is still buffered. Stream errors stick, so a write that
  // failed many frames ago shows up here too.
  if (!out_) {
    error = "cannot finish the recording " + path_;
    return false;
  }
  return true;
}

// ---- [reader] -----------------------------------------------------------------------------

bool PlayReader::Open(const std::string& path, std::string& error) {
  std::error_code ec;
  // The size is checked before the buffer is allocated, so an oversized file costs no memory.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot read the recording " + path + ": " + ec.message();
    return false;
  }
  if (size > SizeLimits::kReplayFileBytes) {
    error = path + " is " + std::to_string(size) + " bytes, above the " +
            std::to_string(SizeLimits::kReplayFileBytes / SizeLimits::kMegabyte) + " MiB limit for recorded plays";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes_.assign(static_cast<std::size_t>(size), '\0');
  if (!in || !in.read(bytes_.data(), static_cast<std::streamsize>(size))) {
    error = "cannot read the recording " + path;
    return false;
  }
  if (!Parse(error)) {
    // Parse words its errors as the rest of a sentence that starts with the path, as in "play.rec
    // is damaged (unknown record)".
    error = path + " " + error;
    return false;
  }
  return true;
}

bool PlayReader::Parse(std::string& error) {
  if (bytes_.size() < sizeof kMagic || std::memcmp(bytes_.data(), kMagic, sizeof kMagic) != 0) {
    error = "is not a recorded play of this game";
    return false;
  }
  Cursor c{bytes_, sizeof kMagic};
  try {
    const auto version = c.Raw<std::uint16_t>();
    // Decided before anything else is read, since a newer version may lay out what follows
    // differently.
    if (version > kPlayFormatVersion) {
      error = "was recorded in format version " + std::to_string(version) + "; this build reads up to version " +
              std::to_string(kPlayFormatVersion);
      return false;
    }
    if (version == 0) throw Cursor::Damaged{"format version 0"};
    const std::uint64_t headerSize = c.Varint();
    // Confirms that the stated header lies inside the file, which also keeps the sum on the next
    // line from overflowing.
    c.Need(headerSize);
    const std::size_t headerEnd = c.at + headerSize;
    header_.build = c.String();
    header_.scene = c.String();
    header_.seed = c.Raw<std::uint32_t>();
    header_.demo = c.Byte() != 0;
    header_.fixedDeltaTime = c.Float();
    const std::uint64_t keys = c.Varint();
    // A false, huge count cannot loop for long: the strings consume bytes, so the cursor soon
    // throws CutShort.
    for (std::uint64_t i = 0; i < keys; ++i) {
      std::string key = c.String();
      header_.store[std::move(key)] = static_cast<int>(c.Zigzag());
    }
    // Version 1 files lack this field and keep the default from PlayHeader.
    if (version >= 2) header_.demoLevels = c.Small(0x7FFFFFFF, "demo level count");
    if (c.at > headerEnd) throw Cursor::Damaged{"header runs past its length"};
    c.at = headerEnd;  // later versions may add fields here
    framesStart_ = c.at;

    // Walk every record once: the frames must decode, the hashes are collected, and the end
    // record must close the file exactly.
    position_ = framesStart_;
    std::uint32_t frames = 0;
    PlayFrame scratch;
    for (;;) {
      c.Need(1);
      const char tag = bytes_[c.at];
      if (tag == kFrameTag) {
        // Next works from position_ rather than this cursor, so the place is handed over before
        // the call and taken back after it. Its exceptions pass through to the handlers below.
        position_ = c.at;
        if (!Next(scratch)) throw Cursor::CutShort{};
        c.at = position_;
        ++frames;
      } else if (tag == kCheckTag) {
        ++c.at;
        PlayCheck check;
        check.frame = c.Small(frames, "hash frame");
        check.hash = c.Raw<std::uint64_t>();
        checks_.push_back(check);
      } else if (tag == kEndTag) {
        ++c.at;
        frameCount_ = c.Small(0xFFFFFFFFu, "frame count");
        const std::size_t crcAt = c.at;
        const auto stored = c.Raw<std::uint32_t>();
        // The checksum must be the last thing in the file; four bytes are read for it and nothing
        // may remain.
        if (c.at != bytes_.size()) {
          error = "has " + std::to_string(bytes_.size() - c.at) + " bytes of garbage after its end record";
          return false;
        }
        // Sums everything from the magic up to the stored value, the same bytes that went through
        // PlayWriter::Put.
        if (Crc32(0, bytes_.data(), crcAt) != stored) throw Cursor::Damaged{"checksum does not match"};
        if (frameCount_ != frames) throw Cursor::Damaged{"frame count does not match"};
        break;
      } else {
        throw Cursor::Damaged{"unknown record"};
      }
    }
  } catch (const Cursor::CutShort&) {
    error = "is cut short (it ends inside a record, before its end record)";
    return false;
  } catch (const Cursor::Damaged& d) {
    error = "is damaged (" + d.why + ")";
    return false;
  }
  // Ready to hand out the frames from the first.
  position_ = framesStart_;
  // The walk left current_ at the last frame and names_ full. Without this reset, differences
  // would be applied to the wrong frame, and the first name definition, id 0, would be refused as
  // out of order.
  current_ = PlayFrame{};
  names_.clear();
  return true;
}

// Updates current_ in place with the record's changes and copies it out, so values not mentioned
// carry over from the frame before. It throws on bad bytes; Open has already decoded the same
// bytes once, so after a successful Open they decode again.
bool PlayReader::Next(PlayFrame& frame) {
  Cursor c{bytes_, position_};
  // Skip the hash records between frames; the end record ends the frames.
  for (;;) {
    if (c.at >= bytes_.size()) return false;
    const char tag = bytes_[c.at];
    if (tag == kCheckTag) {
      ++c.at;
      c.Varint();
      c.Raw<std::uint64_t>();
      continue;
    }
    if (tag != kFrameTag) return false;
    break;
  }
  ++c.at;
  PlayFrame& f = current_;
  InputFrame& in = f.input;
  // Focus notices and text last for one frame and must not carry over like the rest.
  f.focusChanges.clear();
  in.text.clear();
  const std::uint8_t flags = c.Byte();
  // An unknown flag could mean extra bytes of unknown length, after which nothing could be
  // located.
  if (flags & ~(kHasDt | kHasScreen | kHasFocus)) throw Cursor::Damaged{"unknown frame flags"};
  if (flags & kHasDt) f.dt = c.Float();
  if (flags & kHasScreen) {
    f.screenWidth = static_cast<int>(c.Small(1 << 16, "screen width"));
    f.screenHeight = static_cast<int>(c.Small(1 << 16, "screen height"));
    f.screenDpi = c.Float();
  }
  if (flags & kHasFocus) {
    const std::uint32_t n = c.Small(1024, "focus notices");
    for (std::uint32_t i = 0; i < n; ++i) f.focusChanges.push_back(c.Byte() != 0);
  }
  // Callers check first that some name has been defined.
  auto name = [&]() -> const std::string& { return names_[c.Small(names_.size() - 1, "name")]; };
  const std::uint64_t changes = c.Varint();
  bool touchesSeen = false;
  for (std::uint64_t i = 0; i < changes; ++i) {
    const std::uint8_t kind = c.Byte();
    switch (kind) {
      case kName: {
        // Requiring the next free number makes a name's id its index in names_, matching how
        // NameId counts.
        if (c.Varint() != names_.size()) throw Cursor::Damaged{"names out of order"};
        names_.push_back(c.String());
        // When i is 0 this wraps to the largest value and the loop's ++i brings it back to 0,
        // which is well defined for unsigned numbers.
        --i;  // a name is not a change of its own
        break;
      }
      case kKey:
      case kButton:
      case kVirtualButton: {
        // With no names, size() - 1 in name() would wrap to a huge limit and let any index
        // through.
        if (names_.empty()) throw Cursor::Damaged{"a change before any name"};
        const std::string& n = name();
        auto& map = kind == kKey ? in.keys : kind == kButton ? in.buttons : in.virtualButtons;
        const std::uint8_t bits = c.Byte();
        if (bits & kGone) map.erase(n);
        else map[n] = EdgesOf(bits);
        break;
      }
      case kVirtualAxis:
      case kPadAxis: {
        if (names_.empty()) throw Cursor::Damaged{"a change before any name"};
        const std::string& n = name();
        auto& map = kind == kVirtualAxis ? in.virtualAxes : in.gamepadAxes;
        // The value's bytes are there only when the present byte is nonzero, so erasing must not
        // read a float.
        if (c.Byte()) map[n] = c.Float();
        else map.erase(n);
        break;
      }
      case kBindings: in.bindings.resize(c.Small(4096, "binding count")); break;
      case kBinding: {
        const std::uint64_t index = c.Varint();
        if (index >= in.bindings.size()) throw Cursor::Damaged{"binding out of range"};
        in.bindings[index].value = c.Float();
        in.bindings[index].raw = c.Float();
        break;
      }
      case kPointer:
        // Braces guarantee left-to-right evaluation, so x is read before y; as arguments of an
        // ordinary call the two reads could happen in either order.
        in.mousePosition = {c.Float(), c.Float()};
        in.mouseDelta = {c.Float(), c.Float()};
        in.wheel = {c.Float(), c.Float()};
        break;
      case kTouches: {
        touchesSeen = true;
        const std::uint32_t n = c.Small(64, "touch count");
        in.touches.assign(n, Touch{});
        for (Touch& t : in.touches) {
          t.fingerId = static_cast<int>(c.Zigzag());
          t.position = {c.Float(), c.Float()};
          t.deltaPosition = {c.Float(), c.Float()};
          t.deltaTime = c.Float();
          t.tapCount = static_cast<int>(c.Small(1 << 16, "tap count"));
          const std::uint8_t phase = c.Byte();
          // Checked before the cast, so that t.phase holds no value past the last enumerator.
          if (phase > static_cast<std::uint8_t>(TouchPhase::Canceled)) throw Cursor::Damaged{"touch phase"};
          t.phase = static_cast<TouchPhase>(phase);
        }
        break;
      }
      case kText: in.text = c.String(); break;
      default: throw Cursor::Damaged{"unknown input change"};
    }
  }
  if (!touchesSeen) in.touches.clear();
  // Moved on only after the whole record has decoded; the next call and Parse continue from here.
  position_ = c.at;
  frame = f;
  return true;
}

}  // namespace engine
