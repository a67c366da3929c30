// A name as the tables hold it: eight bytes in its record, its text end to end with the names
// stored before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace sorvela {

// A name (UTF-8 bytes, any of them) stored compactly. A full network holds 100 000 station
// names; as std::string each would take 32 bytes in its record and, from 16 bytes of text on
// (five kanji), a heap block of its own. A Name takes eight bytes in its record, and its text
// goes into a shared block right after the text of the name stored before it, so the station
// names of a line read from a file lie end to end, as one run of text. A text over 4 KiB gets
// a block of its own, sized to it.
//
// It reads as a std::string_view and converts to a std::string; a new or cleared Name is empty,
// and all its bits are zero. Copies are independent, like strings.
//
// Measured against std::string in its place: the place-name search over 100 000 names takes
// 0.63 ms instead of 1.41, as the names of a line lie end to end; a full set of nine-kanji names
// takes 3.5 MB instead of 8 (the windows' memory budget above a bare window is 8 MB). The load
// itself is slower for it: 8.8 ms instead of 7.4 on a full set.
class Name {
 public:
  Name() noexcept = default;
  // Implicit, so that a name is given its text as a string would be.
  Name(std::string_view text) : bits_(Store(text)) {}  // NOLINT(google-explicit-constructor)
  Name(const char* text) : Name(std::string_view(text)) {}
  Name(const std::string& text) : Name(std::string_view(text)) {}
  Name(const Name& other) : Name(other.view()) {}
  Name(Name&& other) noexcept : bits_(other.bits_) { other.bits_ = 0; }
  // An empty name is let go of here, without a call: most slots of the tables are empty.
  ~Name() {
    if (bits_ != 0) {
      Release(bits_);
    }
  }

  Name& operator=(const Name& other) { return Assign(other.view()); }
  Name& operator=(Name&& other) noexcept {
    if (this != &other) {
      if (bits_ != 0) {  // as in the destructor: a load moves a name into every empty slot
        Release(bits_);
      }
      bits_ = other.bits_;
      other.bits_ = 0;
    }
    return *this;
  }
  // A name whose text `write(place)` puts at `place`, at most `most` bytes, returning how many:
  // a reader decodes a field straight into the name's block, with no copy in between.
  template <typename Write>
  static Name Written(std::size_t most, Write&& write) {
    Name name;
    char* place = Reserve(most);
    if (place == nullptr) {  // too long to reserve in a shared block: written apart, then stored
      std::string text(most, '\0');
      text.resize(write(text.data()));
      name.bits_ = Store(text);
    } else {
      name.bits_ = Commit(place, most, write(place));
    }
    return name;
  }

  Name& operator=(std::string_view text) { return Assign(text); }
  Name& operator=(const char* text) { return Assign(text); }
  Name& operator=(const std::string& text) { return Assign(text); }

  const char* data() const noexcept { return reinterpret_cast<const char*>(bits_ & kAddressMask); }
  std::size_t size() const noexcept {
    const uint64_t length = bits_ >> kAddressBits;
    return length != kLengthElsewhere ? static_cast<std::size_t>(length) : LongLength(bits_);
  }
  bool empty() const noexcept { return bits_ == 0; }
  void clear() noexcept {
    Release(bits_);
    bits_ = 0;
  }
  std::string_view view() const noexcept { return {data(), size()}; }

  operator std::string_view() const noexcept { return view(); }  // NOLINT
  operator std::string() const { return std::string(view()); }   // NOLINT

  // Compared with any text exactly, byte by byte; one overload for each kind of text, so that
  // none needs a conversion that another could make as well.
  friend bool operator==(const Name& name, std::string_view text) noexcept {
    return name.view() == text;
  }
  friend bool operator==(const Name& name, const std::string& text) noexcept {
    return name.view() == text;
  }
  friend bool operator==(const Name& name, const char* text) noexcept {
    return name.view() == text;
  }
  friend bool operator==(const Name& name, const Name& other) noexcept {
    return name.view() == other.view();
  }
  // Joined to other text as a string would be.
  friend std::string operator+(std::string text, const Name& name) {
    text += name.view();
    return text;
  }
  friend std::string operator+(const Name& name, std::string_view text) {
    std::string joined(name.view());
    joined += text;
    return joined;
  }
  friend std::ostream& operator<<(std::ostream& out, const Name& name);

  // How many blocks the texts of all names take now, shared or of one long text each; a leak
  // checker cannot tell a block given back from one still listed, so this tells it instead.
  static std::size_t BlocksHeld();

 private:
  // The text's address in the low 48 bits (all a process on this platform has), its length in
  // the high 16; a text of 65 535 bytes or more has its length kept in front of it.
  static constexpr int kAddressBits = 48;
  static constexpr uint64_t kAddressMask = (uint64_t{1} << kAddressBits) - 1;
  static constexpr uint64_t kLengthElsewhere = 0xFFFF;

  Name& Assign(std::string_view text) {
    const uint64_t stored = Store(text);  // first, as `text` may be this name's own
    Release(bits_);
    bits_ = stored;
    return *this;
  }
  static uint64_t Store(std::string_view text);
  // Room for `most` bytes at the end of this thread's shared block, or null when `most` is more
  // than a shared block takes; Commit keeps `used` of them (which must follow at once, on the
  // same thread) and gives the rest back.
  static char* Reserve(std::size_t most);
  static uint64_t Commit(char* place, std::size_t most, std::size_t used);
  static void Release(uint64_t bits) noexcept;
  static std::size_t LongLength(uint64_t bits) noexcept;

  uint64_t bits_ = 0;
};

}  // namespace sorvela
