// The zip container of an Office document, read from and written to memory
// with zlib's minizip.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quvex {

// A document that cannot be read or written; the message is a sentence for
// the user.
struct DocumentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One entry of a package as it is stored: its name, how it is compressed and
// those bytes, so that it can be copied without a change.
struct ZipEntry {
  std::string name;
  std::uint64_t size = 0;  // uncompressed
  std::uint32_t crc = 0;
  int method = 0;  // 0 stored, 8 deflated
  int level = 0;
  unsigned long dosDate = 0;
  unsigned long internalAttributes = 0;
  unsigned long externalAttributes = 0;
  std::string extra;       // the central directory's extra field
  std::string compressed;  // the stored bytes
};

// Reads every entry of the zip package `bytes`; throws DocumentError when it
// is no zip or a damaged one.
std::vector<ZipEntry> ReadZip(std::string_view bytes);

// The content of an entry; throws DocumentError when it does not inflate to
// what its header says.
std::string Inflate(const ZipEntry& entry);

// Writes a package: each entry copied as stored, or given new content.
class ZipWriter {
 public:
  ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;
  ~ZipWriter();

  void Copy(const ZipEntry& entry);
  void Add(const ZipEntry& like, std::string_view content);  // `like`'s name, date and attributes
  // The package's bytes.
  std::string Finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quvex
