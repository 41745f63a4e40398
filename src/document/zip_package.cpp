/*
 * Reads and writes Office zip packages entirely in memory by giving minizip a table of file
 * callbacks over a MemoryFile. ReadZip walks the central directory and keeps each entry's raw
 * compressed bytes along with its header fields. Inflate unpacks one such entry and checks its
 * size and CRC. ZipWriter owns the output string through Impl: Copy and Add append entries, and
 * Finish closes the archive and moves the bytes out, so it must come last. Every failure is thrown
 * as a DocumentError whose message is a sentence for the user.
 */
#include "document/zip_package.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "unzip.h"
#include "zip.h"

namespace quvex {
namespace {

// A package in memory, as minizip's file functions see it.
struct MemoryFile {
  // When `write` is null, `read` is the source; when it is set, that string is both read and
  // written. `pos` is the cursor shared by every callback.
  std::string_view read;
  std::string* write = nullptr;
  std::uint64_t pos = 0;

  std::uint64_t Size() const { return write != nullptr ? write->size() : read.size(); }
};

// Ignores the name and mode and returns the MemoryFile passed as `opaque`, so that pointer becomes
// the `stream` argument of every other callback.
voidpf ZCALLBACK Open(voidpf opaque, const void* /*filename*/, int /*mode*/) {
  return opaque;
}

uLong ZCALLBACK Read(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size) {
  auto* f = static_cast<MemoryFile*>(stream);
  // Clamped at zero, because a seek while writing may leave `pos` past the end. For example, with
  // size 10 and pos 12, left is 10 - min(12, 10) = 0, so the read returns 0 bytes instead of
  // underflowing.
  const std::uint64_t left = f->Size() - std::min(f->pos, f->Size());
  const auto n = static_cast<uLong>(std::min<std::uint64_t>(size, left));
  const char* data = f->write != nullptr ? f->write->data() : f->read.data();
  std::memcpy(buffer, data + f->pos, n);
  f->pos += n;
  return n;
}

uLong ZCALLBACK Write(voidpf /*opaque*/, voidpf stream, const void* buffer, uLong size) {
  auto* f = static_cast<MemoryFile*>(stream);
  // A read-only file takes nothing; minizip sees the 0 as a short write.
  if (f->write == nullptr) return 0;
  // The writer goes back to fill in a header: write over what is there.
  if (f->pos + size > f->write->size()) f->write->resize(f->pos + size);
  std::memcpy(f->write->data() + f->pos, buffer, size);
  f->pos += size;
  return size;
}

ZPOS64_T ZCALLBACK Tell(voidpf /*opaque*/, voidpf stream) {
  return static_cast<MemoryFile*>(stream)->pos;
}

long ZCALLBACK Seek(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
  auto* f = static_cast<MemoryFile*>(stream);
  std::uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
      break;
    case ZLIB_FILEFUNC_SEEK_CUR:
      base = f->pos;
      break;
    case ZLIB_FILEFUNC_SEEK_END:
      base = f->Size();
      break;
    default:
      return -1;
  }
  // While reading, a position past the end fails with -1. While writing it is allowed, and the
  // next Write grows the string to reach it.
  if (base + offset > f->Size() && f->write == nullptr) return -1;
  f->pos = base + offset;
  return 0;
}

int ZCALLBACK Close(voidpf /*opaque*/, voidpf /*stream*/) {
  return 0;
}

int ZCALLBACK Error(voidpf /*opaque*/, voidpf /*stream*/) {
  return 0;
}

// The table binds every callback to `file` through `opaque`, so `file` must outlive the unzFile or
// zipFile opened with it.
zlib_filefunc64_def Functions(MemoryFile& file) {
  zlib_filefunc64_def f{};
  f.zopen64_file = Open;
  f.zread_file = Read;
  f.zwrite_file = Write;
  f.ztell64_file = Tell;
  f.zseek64_file = Seek;
  f.zclose_file = Close;
  f.zerror_file = Error;
  f.opaque = &file;
  return f;
}

[[noreturn]] void Damaged(const std::string& what) {
  throw DocumentError("the file is damaged (" + what + ")");
}

}  // namespace

std::vector<ZipEntry> ReadZip(std::string_view bytes) {
  MemoryFile file{bytes};
  zlib_filefunc64_def functions = Functions(file);
  // The path is null because Open never looks at it.
  unzFile zip = unzOpen2_64(nullptr, &functions);
  if (zip == nullptr) throw DocumentError("the file is not a zip package or it is damaged");
  // Closes the package on every way out, including the throws from Damaged.
  struct Closer {
    unzFile zip;
    ~Closer() { unzClose(zip); }
  } closer{zip};
  std::vector<ZipEntry> entries;
  for (int status = unzGoToFirstFile(zip); status != UNZ_END_OF_LIST_OF_FILE;
       status = unzGoToNextFile(zip)) {
    if (status != UNZ_OK) Damaged("its list of parts cannot be read");
    unz_file_info64 info{};
    // This first call passes no buffers and only learns the lengths of the name and the extra
    // field; the second call fills them in.
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
      Damaged("a part's header cannot be read");
    }
    ZipEntry e;
    e.name.resize(info.size_filename);
    e.extra.resize(info.size_file_extra);
    if (unzGetCurrentFileInfo64(zip, &info, e.name.data(), static_cast<uLong>(e.name.size()),
                                e.extra.data(), static_cast<uLong>(e.extra.size()), nullptr,
                                0) != UNZ_OK) {
      Damaged("a part's header cannot be read");
    }
    // Bit 0 of the general-purpose flag marks an encrypted entry.
    if ((info.flag & 1U) != 0) throw DocumentError("the file is encrypted");
    e.size = info.uncompressed_size;
    e.crc = static_cast<std::uint32_t>(info.crc);
    e.dosDate = info.dosDate;
    e.internalAttributes = info.internal_fa;
    e.externalAttributes = info.external_fa;
    // Checked before the buffer is resized to this size, so a bogus header cannot ask for an
    // allocation bigger than the whole package.
    if (info.compressed_size > bytes.size()) Damaged("a part is longer than the file");
    // As it is stored: the bytes of an unchanged part are copied as they are.
    if (unzOpenCurrentFile2(zip, &e.method, &e.level, 1) != UNZ_OK) {
      Damaged("the part '" + e.name + "' cannot be opened");
    }
    e.compressed.resize(info.compressed_size);
    std::size_t got = 0;
    while (got < e.compressed.size()) {
      // Chunks are capped at INT_MAX because unzReadCurrentFile returns its count as an int.
      const unsigned chunk = static_cast<unsigned>(
          std::min<std::size_t>(e.compressed.size() - got, std::numeric_limits<int>::max()));
      const int n = unzReadCurrentFile(zip, e.compressed.data() + got, chunk);
      // A 0 or an error ends the loop early; the check after closing turns the shortfall into "cut
      // short".
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    unzCloseCurrentFile(zip);
    if (got != e.compressed.size()) Damaged("the part '" + e.name + "' is cut short");
    entries.push_back(std::move(e));
  }
  return entries;
}

std::string Inflate(const ZipEntry& entry) {
  // At most 2^31 bytes: an entry of exactly 2147483648 bytes passes, and one more byte is refused.
  if (entry.size > (std::uint64_t{1} << 31)) {
    throw DocumentError("the part '" + entry.name + "' is too large");
  }
  std::string out;
  if (entry.method == 0) {
    out = entry.compressed;
  } else if (entry.method == Z_DEFLATED) {
    out.resize(entry.size);
    z_stream z{};
    // Negative window bits select raw deflate with no zlib header, as zip entries store it.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw DocumentError("out of memory");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entry.compressed.data()));
    z.avail_in = static_cast<uInt>(entry.compressed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // A single call with Z_FINISH into a buffer sized exactly to the header's size. Anything other
    // than reaching the stream's end at that size counts as damage.
    const int status = inflate(&z, Z_FINISH);
    const auto produced = z.total_out;
    inflateEnd(&z);
    if (status != Z_STREAM_END || produced != entry.size) {
      Damaged("the part '" + entry.name + "' does not unpack");
    }
  } else {
    throw DocumentError("the part '" + entry.name + "' is packed in a way Word does not use");
  }
  // Computed for stored and deflated entries alike and compared with the header's CRC.
  const auto crc =
      crc32(0L, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size()));
  if (out.size() != entry.size || crc != entry.crc) Damaged("the part '" + entry.name + "'");
  return out;
}

// Declaration order matters: `file` points at `bytes`, and `functions` is built from `file`, so
// each must be constructed before the next.
struct ZipWriter::Impl {
  std::string bytes;
  MemoryFile file{{}, &bytes};
  zlib_filefunc64_def functions = Functions(file);
  zipFile zip = nullptr;
};

ZipWriter::ZipWriter() : impl_(std::make_unique<Impl>()) {
  // APPEND_STATUS_CREATE starts a new archive at the beginning of the empty `bytes`.
  impl_->zip = zipOpen2_64(nullptr, APPEND_STATUS_CREATE, nullptr, &impl_->functions);
  if (impl_->zip == nullptr) throw DocumentError("the new document cannot be made");
}

ZipWriter::~ZipWriter() {
  // Finish sets `zip` to null, so the destructor closes the archive only when Finish was never
  // reached.
  if (impl_->zip != nullptr) zipClose(impl_->zip, nullptr);
}

namespace {

zip_fileinfo InfoOf(const ZipEntry& e) {
  zip_fileinfo info{};
  info.dosDate = e.dosDate;
  info.internal_fa = e.internalAttributes;
  info.external_fa = e.externalAttributes;
  return info;
}

[[noreturn]] void CannotWrite(const std::string& name) {
  throw DocumentError("the part '" + name + "' cannot be written");
}

}  // namespace

void ZipWriter::Copy(const ZipEntry& e) {
  const zip_fileinfo info = InfoOf(e);
  // Zip64 is needed once the uncompressed size reaches 0xFFFFFFFF, the limit of the 32-bit field.
  const int zip64 = e.size >= 0xFFFFFFFFu ? 1 : 0;
  // The raw flag (1) writes `compressed` unchanged under the recorded method and level.
  // zipCloseFileInZipRaw64 then supplies the size and CRC, which minizip cannot compute from raw
  // bytes.
  if (zipOpenNewFileInZip2_64(impl_->zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                              e.method, e.level, 1, zip64) != ZIP_OK ||
      zipWriteInFileInZip(impl_->zip, e.compressed.data(),
                          static_cast<unsigned>(e.compressed.size())) != ZIP_OK ||
      zipCloseFileInZipRaw64(impl_->zip, e.size, e.crc) != ZIP_OK) {
    CannotWrite(e.name);
  }
}

void ZipWriter::Add(const ZipEntry& like, std::string_view content) {
  const zip_fileinfo info = InfoOf(like);
  const int zip64 = content.size() >= 0xFFFFFFFFu ? 1 : 0;
  // Not raw: minizip deflates `content` and computes its CRC. The method and level of `like` are
  // not used.
  if (zipOpenNewFileInZip2_64(impl_->zip, like.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                              Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, zip64) != ZIP_OK ||
      zipWriteInFileInZip(impl_->zip, content.data(), static_cast<unsigned>(content.size())) !=
          ZIP_OK ||
      zipCloseFileInZip(impl_->zip) != ZIP_OK) {
    CannotWrite(like.name);
  }
}

std::string ZipWriter::Finish() {
  // zipClose writes the central directory through the callbacks into `bytes`, which are then moved
  // out.
  const int status = zipClose(impl_->zip, nullptr);
  impl_->zip = nullptr;
  if (status != ZIP_OK) throw DocumentError("the new document cannot be finished");
  return std::move(impl_->bytes);
}

}  // namespace quvex
