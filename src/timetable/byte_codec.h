// Little-endian whole numbers in and out of a byte string, the reading bounded by its end.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace sorvela::timetable {

class ByteWriter {
 public:
  void U8(uint8_t value) { bytes_ += static_cast<char>(value); }
  void U32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
      bytes_ += static_cast<char>((value >> shift) & 0xFF);
    }
  }
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void Bytes(std::string_view bytes) { bytes_.append(bytes); }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Reads from the front of `bytes`; a read past the end fails and leaves the reader failed.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  bool U8(uint8_t& value) {
    if (!Has(1)) {
      return false;
    }
    value = static_cast<uint8_t>(bytes_[0]);
    bytes_.remove_prefix(1);
    return true;
  }
  bool U32(uint32_t& value) {
    if (!Has(4)) {
      return false;
    }
    value = 0;
    for (int k = 3; k >= 0; --k) {
      value = (value << 8) | static_cast<uint8_t>(bytes_[static_cast<std::size_t>(k)]);
    }
    bytes_.remove_prefix(4);
    return true;
  }
  bool I32(int32_t& value) {
    uint32_t raw = 0;
    if (!U32(raw)) {
      return false;
    }
    value = static_cast<int32_t>(raw);
    return true;
  }
  bool Bytes(std::size_t count, std::string_view& out) {
    if (!Has(count)) {
      return false;
    }
    out = bytes_.substr(0, count);
    bytes_.remove_prefix(count);
    return true;
  }
  // Whether `count` records of `recordBytes` each can still follow: a count no file of this
  // size can hold is refused before anything is allocated for it.
  bool CanHold(uint32_t count, std::size_t recordBytes) const {
    return !failed_ && count <= bytes_.size() / recordBytes;
  }
  std::size_t Remaining() const { return bytes_.size(); }

 private:
  bool Has(std::size_t count) {
    if (failed_ || bytes_.size() < count) {
      failed_ = true;
      return false;
    }
    return true;
  }

  std::string_view bytes_;
  bool failed_ = false;
};

}  // namespace sorvela::timetable
