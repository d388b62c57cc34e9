// Whether this compile runs under AddressSanitizer, asked in the form each
// compiler answers: g++ defines __SANITIZE_ADDRESS__, clang only answers
// __has_feature(address_sanitizer).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define COMMON_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COMMON_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef COMMON_ADDRESS_SANITIZER
#define COMMON_ADDRESS_SANITIZER 0
#endif
