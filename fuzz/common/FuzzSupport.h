#pragma once

// What the fuzz targets share: typed values read out of the fuzzer's bytes, variants built
// from them and compared exactly, a property check that stops the run with a message, and
// an in-memory file for readers that take a file name.

#include <vondrel/Variant.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vondrel::fuzz {

/// Stops the run: the fuzzer keeps the input as a crash, the regression runner reports it.
[[noreturn]] void PropertyFailed(std::string_view what, std::string_view detail = {});

inline void Require(bool condition, std::string_view what, std::string_view detail = {}) {
    if (!condition)
        PropertyFailed(what, detail);
}

/// Reads typed values from the front of the input; once it is used up, every read gives
/// zero or an empty text, so any input makes some value.
class TFuzzBytes {
public:
    TFuzzBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const noexcept { return size_ == 0; }
    std::uint8_t Byte() noexcept;
    bool Bool() noexcept { return Byte() & 1; }
    std::uint32_t Uint32() noexcept;
    std::uint64_t Uint64() noexcept;
    /// A number in [low, high].
    int IntInRange(int low, int high) noexcept;
    double Double() noexcept;
    /// A text of at most maxLength bytes, its length given by the next byte.
    std::string Text(std::size_t maxLength);
    /// Everything not read yet.
    std::string_view Rest() noexcept;

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

/// A variant of any kind but an object: texts (narrow, wide, not always well-formed),
/// numbers at their limits, dates, and arrays of up to three dimensions with bounds
/// anywhere in the int range but few elements, nested a few levels.
Variant MakeVariant(TFuzzBytes& bytes, int depth = 0);

/// Same kind, same bounds, same value; floating point compared bit for bit except that
/// every NaN equals every other.
bool SameVariant(const Variant& a, const Variant& b);

/// A file that lives in memory, with a path that the file functions open like any other.
class TMemoryFile {
public:
    TMemoryFile();
    ~TMemoryFile();
    TMemoryFile(const TMemoryFile&) = delete;
    TMemoryFile& operator=(const TMemoryFile&) = delete;

    const std::string& Path() const noexcept { return path_; }
    /// Replaces the content.
    void Write(std::string_view content);

private:
    int fd_ = -1;
    std::string path_;
};

} // namespace vondrel::fuzz
