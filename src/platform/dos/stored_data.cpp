// The stored data on DOS: a segment of their own after the code, whose
// offsets start at 0x10 (com.ld). A copy reads through DS set to the
// paragraph that holds the first byte, so any offset of a stored segment
// larger than 64 KiB can be reached.
#include "platform/stored_data.hpp"

#include <cstdint>

// Its value, not an object: the linker script's name.
extern "C" char __stored_paragraphs[]; // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

namespace map2tbl {

void copy_stored(const void* stored, void* to, std::size_t size)
{
    const auto offset = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(stored));
    std::uint16_t code = 0;
    asm("mov %%cs, %0" : "=r"(code));
    const auto segment = static_cast<std::uint16_t>(
        code + static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(__stored_paragraphs)) + (offset >> 4));
    std::uint32_t from = offset & 0xF;
    auto* into = static_cast<unsigned char*>(to);
    std::uint32_t count = size;
    asm volatile("push %%ds\n\t"
                 "mov %w3, %%ds\n\t"
                 "rep movsb\n\t"
                 "pop %%ds"
                 : "+S"(from), "+D"(into), "+c"(count)
                 : "r"(segment)
                 : "memory");
}

} // namespace map2tbl
