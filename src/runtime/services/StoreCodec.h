#pragma once
// The text form of the progress store. One entry a line between a header and a trailer
// that counts the entries and checksums the text before it, so a file cut short or
// damaged is recognised instead of being read as a smaller store:
//
//   vessa-store 1
//   ints arrPunctaj 0 0 0 0 0 0 0 0 0 0
//   bool f1 true
//   int level1 1
//   end 3 e4861ce6
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rt {

using StoreValue = std::variant<int, bool, std::vector<int>>;
using StoreMap = std::map<std::string, StoreValue>;

namespace storecodec {
// Bounds on what a file may hold; anything larger is treated as damage.
inline constexpr size_t kMaxFileBytes = 1u << 20;
inline constexpr size_t kMaxKeyLength = 64;
inline constexpr size_t kMaxListLength = 4096;

// Keys are short words of letters, digits, '_', '.' and '-'.
bool validKey(const std::string& key);

std::string encode(const StoreMap& values);
// Adds the trailer to a header and entry lines (for encode, and for tests that need a
// well-sealed file with bad entries).
std::string seal(std::string body, size_t entries);
// The values, or nothing with the reason in error.
std::optional<StoreMap> decode(const std::string& text, std::string& error);
}  // namespace storecodec

}  // namespace rt
