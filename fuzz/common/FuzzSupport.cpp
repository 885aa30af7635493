/*
 * Helpers shared by the fuzz targets. PropertyFailed reports a broken property, showing a
 * printable and shortened detail, then aborts so that the run counts as a crash. TFuzzBytes hands
 * out the input a piece at a time and yields zeros once it runs out. MakeVariant draws a variant
 * from those same bytes, with array nesting and size kept small, and SameVariant compares two
 * variants by type and exact value. TMemoryFile keeps content in an anonymous memory file that any
 * code can open through its /proc path.
 */
#include "FuzzSupport.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace vondrel::fuzz {

namespace {

/// The detail of a failed property, readable whatever bytes it holds.
std::string Printable(std::string_view text) {
    // At most 600 input bytes are shown, followed by "..." when the text is longer.
    constexpr std::size_t kMaxShown = 600;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Newlines, printable ASCII and bytes from 0x80 up pass through, so multibyte text stays
        // readable. Other control bytes and 0x7F become \xNN; a tab, for example, becomes \x09.
        if (c == '\n' || (c >= 0x20 && c < 0x7F) || c >= 0x80) {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    if (text.size() > kMaxShown)
        out += "...";
    return out;
}

// Values at the edges of the int range, where bound and count arithmetic goes wrong.
constexpr std::int32_t kEdgeInts[] = {0,  1,      -1,      2,          255,        65535,       65536,
                                      -2, 100000, -100000, 2147483647, 2147483646, -2147483647, -2147483648};
// 2147483648 and -2147483649 lie just outside the 32-bit range. 9007199254740993 is 2^53 + 1, the
// first integer a double cannot hold exactly.
constexpr std::int64_t kEdgeInt64s[] = {0,
                                        1,
                                        -1,
                                        2147483648LL,
                                        -2147483649LL,
                                        9007199254740993LL,
                                        std::numeric_limits<std::int64_t>::max(),
                                        std::numeric_limits<std::int64_t>::min()};

// A NaN equals only another NaN, whatever its payload. Other values are compared bit for bit, so
// 0.0 and -0.0 differ even though == calls them equal.
bool SameReal(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

void PropertyFailed(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "\nfuzz property failed: %.*s\n", static_cast<int>(what.size()), what.data());
    if (!detail.empty())
        std::fprintf(stderr, "%s\n", Printable(detail).c_str());
    std::fflush(stderr);
    // Aborting raises a signal, which both the fuzzer and the runner report as a failed input.
    std::abort();
}

// ---- TFuzzBytes ------------------------------------------------------------------------

std::uint8_t TFuzzBytes::Byte() noexcept {
    // Once the input is used up, each read gives 0 without moving, so every reader built on Byte
    // yields zeros from then on.
    if (size_ == 0)
        return 0;
    --size_;
    return *data_++;
}

// The first byte read ends up most significant: bytes 01 02 03 04 give 0x01020304.
std::uint32_t TFuzzBytes::Uint32() noexcept {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | Byte();
    return value;
}

std::uint64_t TFuzzBytes::Uint64() noexcept {
    // Two 32-bit reads make up the 64 bits.
    return (std::uint64_t{Uint32()} << 32) | Uint32();
}

int TFuzzBytes::IntInRange(int low, int high) noexcept {
    // The span is computed in 64 bits, so the whole int range gives 2^32 without overflow. For
    // (-700000, 3000000), the span is 3,700,001 and the result is low plus the drawn value modulo
    // that span; low must not exceed high.
    const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{high} - low) + 1;
    return static_cast<int>(low + static_cast<std::int64_t>(Uint32() % span));
}

double TFuzzBytes::Double() noexcept {
    const std::uint64_t bits = Uint64();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string TFuzzBytes::Text(std::size_t maxLength) {
    // The length is the smallest of a length byte, maxLength and the bytes left. A length byte of
    // 200 with a maximum of 64 takes 64 bytes, or fewer near the end of the input.
    const std::size_t length = std::min<std::size_t>({Byte(), maxLength, size_});
    std::string text(reinterpret_cast<const char*>(data_), length);
    data_ += length;
    size_ -= length;
    return text;
}

// Takes everything left in one piece; later reads then give zeros.
std::string_view TFuzzBytes::Rest() noexcept {
    std::string_view rest(reinterpret_cast<const char*>(data_), size_);
    data_ += size_;
    size_ = 0;
    return rest;
}

// ---- variants --------------------------------------------------------------------------

Variant MakeVariant(TFuzzBytes& bytes, int depth) {
    constexpr int kMaxDepth = 4;
    constexpr std::int64_t kMaxElements = 16;
    // Kinds 10 and 11 (arrays) can only be drawn below depth 4. At kMaxDepth the modulus of 10
    // leaves kinds 0 to 9, so nesting stops there.
    const int kind = bytes.Byte() % (depth < kMaxDepth ? 12 : 10);
    switch (kind) {
    case 0:
        return {};
    case 1:
        return Variant::Null();
    case 2:
        return Variant(bytes.Bool());
    case 3:
        return bytes.Bool() ? Variant(kEdgeInts[bytes.Byte() % std::size(kEdgeInts)])
                            : Variant(static_cast<int>(bytes.Uint32()));
    case 4:
        return bytes.Bool()
                   ? Variant(static_cast<long long>(kEdgeInt64s[bytes.Byte() % std::size(kEdgeInt64s)]))
                   : Variant(static_cast<long long>(bytes.Uint64()));
    case 5:
        return Variant(bytes.Double());
    case 6:
        // The date is either any double or a quarter-day step between -175,000 and 750,000.
        return Variant::FromDate(bytes.Bool() ? bytes.Double() : bytes.IntInRange(-700000, 3000000) / 4.0);
    case 7:
        return Variant(bytes.Text(64));
    case 8: {
        // Any code units, lone surrogates included.
        std::u16string wide;
        // Up to 23 units; the loop also stops as soon as the input is empty.
        const int length = bytes.Byte() % 24;
        for (int i = 0; i < length && !bytes.Empty(); ++i)
            wide += static_cast<char16_t>((bytes.Byte() << 8) | bytes.Byte());
        return Variant(std::move(wide));
    }
    case 9:
        // A selection value's marker and a code, the commonest thing in an option array.
        return Variant(std::string(1, static_cast<char>(4 + bytes.Byte() % 2)));
    default: {
        std::vector<VarBounds> bounds;
        // One to three dimensions of zero to four elements each. A dimension that would push the
        // product above 16 gets 0: counts 4 and 4 give 16, then a third count of 2 would make 32,
        // so it becomes 0.
        const int dims = 1 + bytes.Byte() % 3;
        std::int64_t total = 1;
        for (int d = 0; d < dims; ++d) {
            std::int64_t count = bytes.Byte() % 5;
            if (total * count > kMaxElements)
                count = 0;
            total *= count;
            std::int64_t low = bytes.Bool() ? kEdgeInts[bytes.Byte() % std::size(kEdgeInts)]
                                            : static_cast<int>(bytes.Uint32());
            // Arrays keep their bounds inside the int range and below its top, so that a loop
            // up to the high bound ends; an empty dimension's high bound lies below its low one.
            low = std::clamp<std::int64_t>(low, std::int64_t{std::numeric_limits<int>::min()} + (count == 0),
                                           std::int64_t{std::numeric_limits<int>::max()} - count);
            bounds.push_back({static_cast<int>(low), static_cast<int>(low + count - 1)});
        }
        Variant array = VarArrayCreate(bounds);
        // Fills the items in storage order, each one drawn one level deeper.
        for (Variant& item : array.Array().Items())
            item = MakeVariant(bytes, depth + 1);
        return array;
    }
    }
}

// Types must match first. Dispatch values are equal only when they are the same object.
bool SameVariant(const Variant& a, const Variant& b) {
    if (a.Type() != b.Type())
        return false;
    switch (a.Type()) {
    case VarType::Empty:
    case VarType::Null:
        return true;
    case VarType::Boolean:
        return a.AsBoolean() == b.AsBoolean();
    case VarType::Integer:
        return a.AsInteger() == b.AsInteger();
    case VarType::Int64:
        return a.AsInt64() == b.AsInt64();
    case VarType::Double:
        return SameReal(a.AsDouble(), b.AsDouble());
    case VarType::Date:
        return SameReal(a.AsDate(), b.AsDate());
    case VarType::String:
        return a.AsString() == b.AsString();
    case VarType::WideString:
        return a.AsWideString() == b.AsWideString();
    case VarType::Array: {
        const VariantArray& x = a.Array();
        const VariantArray& y = b.Array();
        // Bounds are compared as well as sizes, so the same items under other low bounds count as
        // different.
        if (x.Bounds() != y.Bounds() || x.Size() != y.Size())
            return false;
        for (std::size_t i = 0; i < x.Size(); ++i)
            if (!SameVariant(x.Items()[i], y.Items()[i]))
                return false;
        return true;
    }
    case VarType::Dispatch:
        return a.AsDispatch() == b.AsDispatch();
    }
    // Reached only for a type the switch does not list.
    return false;
}

// ---- TMemoryFile -----------------------------------------------------------------------

TMemoryFile::TMemoryFile() {
    // The file has no name on disk; code that opens a path reads it through /proc/self/fd while
    // this object keeps the descriptor open.
    fd_ = memfd_create("vondrel-fuzz", 0);
    if (fd_ < 0)
        throw std::runtime_error("memfd_create failed");
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

TMemoryFile::~TMemoryFile() {
    close(fd_);
}

void TMemoryFile::Write(std::string_view content) {
    // Truncating first lets shorter content replace longer content without leftovers. pwrite at
    // explicit offsets loops over partial writes, and a write of zero or fewer bytes throws.
    if (ftruncate(fd_, 0) != 0)
        throw std::runtime_error("ftruncate failed");
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = pwrite(fd_, content.data() + done, content.size() - done, static_cast<off_t>(done));
        if (n <= 0)
            throw std::runtime_error("pwrite failed");
        done += static_cast<std::size_t>(n);
    }
}

} // namespace vondrel::fuzz
