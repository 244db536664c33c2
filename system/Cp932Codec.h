#pragma once

// The files the game keeps in code page 932 (CP932), as other programs of its kind read and
// write them: the resource lists it reads and the sound load report it writes. The game holds
// every text in UTF-8 and converts these once, at the file.

#include <string>
#include <string_view>

namespace mirelock {

// CP932 bytes as UTF-8. A byte that starts no CP932 character (a lead byte without a trail
// byte, a byte CP932 leaves unused) becomes U+FFFD, so nothing is silently dropped from a path.
std::string Cp932ToUtf8(std::string_view cp932);

// UTF-8 as CP932 bytes. A character CP932 cannot spell, and a byte that starts no UTF-8
// character, becomes '?'.
std::string Utf8ToCp932(std::string_view utf8);

} // namespace mirelock
