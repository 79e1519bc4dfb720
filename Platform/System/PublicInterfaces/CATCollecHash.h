#ifndef CATCollecHash_h
#define CATCollecHash_h
// Hashes of collection elements, for the operations that look for equal
// elements among many (RemoveDuplicates of CATListVal and CATRawColl).
//
// A hash always agrees with the equality the collections use (operator==):
// - numbers by value (0.0 and -0.0 hash alike; a NaN equals nothing),
// - enumerations by value, pointers by address,
// - handles (CATBaseUnknown_var and every typed handle) by the component they
//   reach, as handles of different interfaces of one component are equal,
// - classes with a std::hash (CATString, CATUnicodeString, ...) by it.
// Other element types have no hash: they are compared pair by pair.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>  // also declares std::hash

class CATBaseUnknown_var;

namespace CATCollecImpl {

// The hash of the component a handle reaches (0 for a null handle).
size_t HashOfComponent(const CATBaseUnknown_var& iHandle) noexcept;

// Finding duplicates: ioState[i] is, on entry, kUnknown, or kAlone for an
// element equal to nothing (not even itself); on return kDuplicate for each
// element equal to an earlier one. iHashes[i] is the hash of element i and
// iEqual(iContext, iEarlier, iLater) tells whether two elements are equal.
// Expected time linear in the number of elements.
enum : char { kUnknown = 0, kDuplicate = 1, kAlone = 2 };
typedef bool (*IndexEqual)(const void* iContext, size_t iEarlier, size_t iLater);
void MarkDuplicates(const std::vector<size_t>& iHashes, IndexEqual iEqual, const void* iContext,
                    std::vector<char>& ioState);

template <class T, class = void>
struct HasStdHash : std::false_type {};
template <class T>
struct HasStdHash<T, std::enable_if_t<std::is_default_constructible_v<std::hash<T>> &&
                                      std::is_invocable_r_v<size_t, const std::hash<T>&, const T&>>>
    : std::true_type {};

template <class T>
inline constexpr bool kIsHandle = std::is_class_v<T> && std::is_base_of_v<CATBaseUnknown_var, T>;

template <class T>
inline constexpr bool kHashable = kIsHandle<T> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                                  std::is_pointer_v<T> || std::is_null_pointer_v<T> || HasStdHash<T>::value;

// The hash of iValue; false when iValue equals nothing (a NaN).
template <class T>
bool HashOf(const T& iValue, size_t& oHash) {
  if constexpr (kIsHandle<T>) {
    oHash = HashOfComponent(iValue);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (iValue != iValue) return false;
    double d = static_cast<double>(iValue);
    if (d == 0) d = 0;  // -0.0 == 0.0
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    oHash = static_cast<size_t>(bits ^ (bits >> 32));
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    oHash = static_cast<size_t>(iValue);
  } else if constexpr (std::is_pointer_v<T>) {
    oHash = static_cast<size_t>(reinterpret_cast<std::uintptr_t>(iValue));
  } else if constexpr (std::is_null_pointer_v<T>) {
    oHash = 0;
  } else {
    oHash = std::hash<T>()(iValue);
  }
  return true;
}

// Marks the duplicates among n elements reached by iAt(i), equality being
// iEqual(earlier, later); for hashable element types only.
template <class T, class At, class Equal>
void FindDuplicates(size_t n, At iAt, Equal iEqual, std::vector<char>& oState) {
  static_assert(kHashable<T>, "element type without a hash");
  std::vector<size_t> hashes(n);
  oState.assign(n, kUnknown);
  for (size_t i = 0; i < n; ++i)
    if (!HashOf<T>(iAt(i), hashes[i])) oState[i] = kAlone;
  struct Context {
    At& at;
    Equal& equal;
  } context{iAt, iEqual};
  MarkDuplicates(
      hashes,
      [](const void* iContext, size_t iEarlier, size_t iLater) {
        const Context& c = *static_cast<const Context*>(iContext);
        return static_cast<bool>(c.equal(c.at(iEarlier), c.at(iLater)));
      },
      &context, oState);
}

}  // namespace CATCollecImpl

#endif
