// The few C library functions that the program and the compiler need on
// DOS, where there is no C library: plain loops, small rather than fast.
//
// The host's tests build the same functions under other names
// (MAP2TBL_LIBC_PREFIX), beside the host's own C library.
#include <cstddef>

#ifdef MAP2TBL_LIBC_PREFIX
#define MAP2TBL_LIBC_CAT(a, b) a##b
#define MAP2TBL_LIBC_NAME(a, b) MAP2TBL_LIBC_CAT(a, b)
#define LIBC(name) MAP2TBL_LIBC_NAME(MAP2TBL_LIBC_PREFIX, name)
#else
#define LIBC(name) name
#endif

extern "C" {

void* LIBC(memcpy)(void* to, const void* from, std::size_t size)
{
    auto* d = static_cast<unsigned char*>(to);
    const auto* s = static_cast<const unsigned char*>(from);
    while (size-- > 0)
        *d++ = *s++;
    return to;
}

void* LIBC(memmove)(void* to, const void* from, std::size_t size)
{
    auto* d = static_cast<unsigned char*>(to);
    const auto* s = static_cast<const unsigned char*>(from);
    if (d < s) {
        while (size-- > 0)
            *d++ = *s++;
    } else {
        while (size-- > 0)
            d[size] = s[size];
    }
    return to;
}

void* LIBC(memset)(void* to, int value, std::size_t size)
{
    auto* d = static_cast<unsigned char*>(to);
    while (size-- > 0)
        *d++ = static_cast<unsigned char>(value);
    return to;
}

void* LIBC(memchr)(const void* data, int value, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (; size > 0; ++p, --size)
        if (*p == static_cast<unsigned char>(value))
            return const_cast<unsigned char*>(p); // NOLINT(cppcoreguidelines-pro-type-const-cast): memchr's contract
    return nullptr;
}

int LIBC(memcmp)(const void* one, const void* other, std::size_t size)
{
    const auto* a = static_cast<const unsigned char*>(one);
    const auto* b = static_cast<const unsigned char*>(other);
    for (; size > 0; ++a, ++b, --size)
        if (*a != *b)
            return *a < *b ? -1 : 1;
    return 0;
}

std::size_t LIBC(strlen)(const char* text)
{
    std::size_t size = 0;
    while (text[size] != 0)
        ++size;
    return size;
}

#ifndef MAP2TBL_LIBC_PREFIX
// Called if a pure virtual function ever were: it cannot be, so stop.
void __cxa_pure_virtual() // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the C++ ABI's name
{
    asm volatile("movw $0x4C01, %%ax\n\tint $0x21" : : : "ax");
    __builtin_unreachable();
}
#endif

} // extern "C"
