// Operations over the typed hash tables, their XML form, and the typed access
// by key (KDNHtUtil).

#include "KDNHashTableUtil.h"

#include <unordered_set>

#include "CATError.h"
#include "CATIDOMElement.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableCatBaseUnknownNvSetValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHtUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaElementBase.h"
#include "KDNStringUtil.h"
#include "KDNXmlUtil.h"

// Stores heap-made value objects in hash tables under a text key, and moves whole tables to and
// from XML. KDNHashTableUtil works on the common base of the tables: a key is hashed, looked up by
// hash and then confirmed by its text. KDNHtUtil puts typed reads and writes on top, casting what
// the lookup finds to the value type of the table. A value belongs to the table once an insertion
// succeeds; after a failure it still belongs to the caller, who must destroy it. The lookups share
// three running counters.
const int KDNHashTableUtil::s_HashtableSizeSmall = 20;
const int KDNHashTableUtil::s_HashtableSizeMedium = 1000;
const int KDNHashTableUtil::s_HashtableSizeLarge = 20000;
const int KDNHashTableUtil::s_HashtableSizeXLarge = 100000;
const int KDNHashTableUtil::s_HashtableSizeXXLarge = 2000000;

// Shared by all tables and added to by FindHashed. Adding a new key through SetAdd counts one
// miss, not two, because the lookup inside Insert leaves misses uncounted.
std::uint64_t KDNHashTableUtil::s_NbFoundByHashKey = 0;
std::uint64_t KDNHashTableUtil::s_NbFoundByTraversingTable = 0;
std::uint64_t KDNHashTableUtil::s_NbNotFound = 0;

// ---- key hash ----------------------------------------------------------------------------

namespace {

// One step of the hash, modulo 2^32. From h = 0 the bytes of "AB" give 65, then 65 * 65599 + 66 =
// 4264001. A first byte of 0xC3 counts as -61 and gives 4294967235. The cast to signed char is
// spelled out because the sign of plain char differs between platforms, and the hash must not.
inline void HashByte(unsigned int& h, unsigned char b)
{
  // The byte counts as a signed value: 0x80..0xFF add b - 256.
  h = h * 65599u + static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(b)));
}

}  // namespace

// Runs over the UTF-8 form of the key without building it: the same bytes as
// ConvertToChar gives (an unpaired surrogate counts as U+FFFD).
unsigned int& operator%=(unsigned int& ioHash, const CATUnicodeString& iString)
{
  // The hash starts from 0 and not from ioHash, so the operator replaces the old value instead of
  // combining with it. Hashing two strings in turn leaves the hash of the second one; an empty key
  // gives 0.
  unsigned int h = 0;
  const std::u16string& units = iString.GetUnits();
  const size_t n = units.size();
  // Four ASCII units at a time, with the powers of the multiplier: the same
  // value (all arithmetic is modulo 2^32) in a shorter chain of multiplies.
  constexpr unsigned int kP1 = 65599u, kP2 = kP1 * kP1, kP3 = kP2 * kP1, kP4 = kP3 * kP1;
  for (size_t i = 0; i < n; ++i) {
    // The OR of four units is below 0x80 exactly when each of them is, so one comparison clears
    // the whole group as ASCII. The test i + 4 <= n comes first and keeps the reads inside the
    // string.
    while (i + 4 <= n && (units[i] | units[i + 1] | units[i + 2] | units[i + 3]) < 0x80) {
      // Four single steps multiplied out: (((h*k + a)*k + b)*k + c)*k + d equals h*k^4 + a*k^3 +
      // b*k^2 + c*k + d. The signed-byte rule plays no part, since ASCII bytes are below 0x80.
      h = h * kP4 + units[i] * kP3 + units[i + 1] * kP2 + units[i + 2] * kP1 + units[i + 3];
      i += 4;
    }
    // The inner loop may have used up the string. With four ASCII units i is now 4, and going on
    // would read the terminating zero and multiply the hash once more, giving another value than
    // the single steps do.
    if (i >= n) break;
    char32_t c = units[i];
    if (c < 0x80) {
      HashByte(h, static_cast<unsigned char>(c));
      continue;
    }
    // A high surrogate followed by a low one forms a single character. D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600. The check i + 1 < n comes before the look at the next unit.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      // Steps over the low half, which would otherwise be hashed again as an unpaired surrogate.
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // Different unpaired surrogates therefore hash alike: the one-unit keys D800 and DC00 share
      // a hash although their texts differ. This is one reason why a lookup must compare the key
      // text as well.
      c = 0xFFFD;
    }
    // Two bytes, for 0x80 to 0x7FF: U+00E9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
    if (c < 0x800) {
      HashByte(h, static_cast<unsigned char>(0xC0 | (c >> 6)));
      HashByte(h, static_cast<unsigned char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      // Three bytes, up to 0xFFFF: U+20AC gives E2 82 AC. The replacement character U+FFFD takes
      // this way too.
      HashByte(h, static_cast<unsigned char>(0xE0 | (c >> 12)));
      HashByte(h, static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)));
      HashByte(h, static_cast<unsigned char>(0x80 | (c & 0x3F)));
    } else {
      // Four bytes, reached only through a surrogate pair: U+1F600 gives F0 9F 98 80.
      HashByte(h, static_cast<unsigned char>(0xF0 | (c >> 18)));
      HashByte(h, static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F)));
      HashByte(h, static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)));
      HashByte(h, static_cast<unsigned char>(0x80 | (c & 0x3F)));
    }
  }
  ioHash = h;
  return ioHash;
}

// ---- size classes ---------------------------------------------------------------------------

int KDNHashTableUtil::GetHashTableSize(KDNHashtableSize HashtableSize)
{
  // There is no default label, so a number that matches none of the five classes leaves the switch
  // and reaches the assertion below.
  switch (HashtableSize) {
    case KDN_HTSIZE_SMALL: return s_HashtableSizeSmall;
    case KDN_HTSIZE_MEDIUM: return s_HashtableSizeMedium;
    case KDN_HTSIZE_LARGE: return s_HashtableSizeLarge;
    case KDN_HTSIZE_XLARGE: return s_HashtableSizeXLarge;
    case KDN_HTSIZE_XXLARGE: return s_HashtableSizeXXLarge;
  }
  // No return statement follows, so this call must not come back: it has to leave by throwing.
  KDNErrorUtil::AssertionFailedThrow(
      "(HashtableSize == KDN_HTSIZE_SMALL) || (HashtableSize == KDN_HTSIZE_MEDIUM) || "
      "(HashtableSize == KDN_HTSIZE_LARGE) || (HashtableSize == KDN_HTSIZE_XLARGE) || "
      "(HashtableSize == KDN_HTSIZE_XXLARGE)",
      __FILE__, __LINE__);
}

// ---- lookup, insertion, removal ----------------------------------------------------------------

namespace {

// The value under the key whose hash is known already (a value's own key
// carries it); the counters as Find counts them.
KDNHashTableValue* FindHashed(const CATUnicodeString& usKey, unsigned int keyHash,
                              const CATHashTabKDNHashTableValue* pHashTable, bool bCountNotFound)
{
  // At most one value comes back for the hash, and it may belong to another key. A null answer
  // means that no value has this hash, so the full scan below is skipped.
  KDNHashTableValue* pByHash = pHashTable->KeyLocate(keyHash);
  if (pByHash && pByHash->GetKey() == usKey) {
    KDNHashTableUtil::s_NbFoundByHashKey++;
    return pByHash;
  }
  if (pByHash) {
    // Another key with the same hash came first: look at every value.
    int position = 0;
    // Next takes the cursor by reference, starts from 0 and gives null at the end; the other scans
    // here work the same way. This path costs time in proportion to the size of the table, but is
    // taken only after a real hash collision.
    while (KDNHashTableValue* pValue = pHashTable->Next(position)) {
      // Comparing the hashes first spares a text comparison for nearly every other value.
      if (pValue->GetKeyHash() == keyHash && pValue->GetKey() == usKey) {
        KDNHashTableUtil::s_NbFoundByTraversingTable++;
        return pValue;
      }
    }
  }
  // Insert passes false here, because not finding the key is its normal case and would swell the
  // count of misses.
  if (bCountNotFound) KDNHashTableUtil::s_NbNotFound++;
  return nullptr;
}

}  // namespace

// A missing key is an ordinary result: the call returns the fail code and sets *ppAttribute to
// null, so callers may test either one. The pointer given out still belongs to the table; it must
// not be deleted and is good only until the value is removed or replaced.
HRESULT KDNHashTableUtil::Find(const CATUnicodeString& usKey, const CATHashTabKDNHashTableValue* pHashTable,
                               KDNHashTableValue** ppAttribute, const unsigned char& bCountNotFound)
{
  KDN_CHECK_ASSERT(pHashTable != NULL);
  KDN_CHECK_ASSERT(ppAttribute != NULL);

  unsigned int keyHash = 0;
  keyHash %= usKey;
  *ppAttribute = FindHashed(usKey, keyHash, pHashTable, bCountNotFound != 0);
  if (*ppAttribute) KDN_RETURN_OK;
  KDN_RETURN_FAIL;
}

// Puts the value under its key, replacing an older one unless bFailIfExists is set. On success the
// table holds pAttribute; on failure the caller still owns it. With bDeleteOld 0 the replaced
// value is taken out but not destroyed, so someone else must hold a pointer to it.
HRESULT KDNHashTableUtil::Insert(KDNHashTableValue* pAttribute, CATHashTabKDNHashTableValue* pHashTable,
                                 const unsigned char& bDeleteOld, const unsigned char& bFailIfExists,
                                 unsigned char* pbKeyExisted, CATUnicodeString* pusOldValue)
{
  KDN_DEBUG_SCOPE("KDNHashTableUtil::Insert");
  KDN_CHECK_ASSERT(pAttribute != NULL);
  KDN_CHECK_ASSERT(pHashTable != NULL);
  // The readers in KDNHtUtil cast a found value with static_cast and no further check. This test
  // keeps a value of a foreign type out of a typed table, and those casts rest on it.
  KDN_CHECK_ASSERT(pHashTable->CanHold(pAttribute));

  if (pbKeyExisted) *pbKeyExisted = 0;
  // The value carries the hash of its key, so the key is not hashed again.
  KDNHashTableValue* pOldAttribute = FindHashed(pAttribute->GetKey(), pAttribute->GetKeyHash(), pHashTable, false);

  if (!pOldAttribute) {
    KDN_CHECK_ASSERT(pHashTable->Insert(pAttribute));
    KDN_RETURN_OK;
  }

  if (pbKeyExisted) *pbKeyExisted = 1;
  // The old text must be taken now, since the removal below may destroy the value. A failure to
  // render it is only traced and does not stop the insertion.
  if (pusOldValue && FAILED(pOldAttribute->ValueToString(pusOldValue)))
    KDN_TRACE_LINE("KDNHashTableUtil::Insert -> ", "ValueToString not successful for '", pAttribute->GetKey(), "'");

  // The value is the one stored under its key already: the table keeps it.
  if (pOldAttribute == pAttribute) KDN_RETURN_OK;

  // The table is unchanged at this point, but *pbKeyExisted and *pusOldValue are already filled,
  // so the caller can report what stood in the way.
  if (bFailIfExists) {
    KDN_TRACE_LINE("KDNHashTableUtil::Insert -> the key '", pAttribute->GetKey(), "' already exists in this hash table !");
    KDN_RETURN_ERROR(KDNMessageUtil::KeyAlreadyExistsInTableError(pAttribute->GetKey()));
  }

  // The old value goes out before the new one comes in, so the table does not hold two values
  // under one key.
  KDN_CHECK_HR(Remove(pOldAttribute, pHashTable, bDeleteOld), "Remove");
  KDN_CHECK_ASSERT(pHashTable->Insert(pAttribute));
  KDN_RETURN_OK;
}

// Adds the value only when its key is free and never replaces another object. A key that is taken
// gives the fail code and leaves pAttribute with the caller, except when it is the very object
// already stored, which counts as success.
HRESULT KDNHashTableUtil::SetAdd(KDNHashTableValue* pAttribute, CATHashTabKDNHashTableValue* pHashTable,
                                 unsigned char* pbKeyExisted, CATUnicodeString* pusExistingValue,
                                 const unsigned char& bTrace)
{
  KDN_DEBUG_SCOPE("KDNHashTableUtil::SetAdd");
  KDN_CHECK_ASSERT(pAttribute != NULL);
  KDN_CHECK_ASSERT(pHashTable != NULL);
  KDN_CHECK_ASSERT(pHashTable->CanHold(pAttribute));

  KDNHashTableValue* pExistingAttribute =
      FindHashed(pAttribute->GetKey(), pAttribute->GetKeyHash(), pHashTable, true);

  if (pExistingAttribute) {
    if (bTrace)
      KDN_TRACE_LINE("KDNHashTableUtil::SetAdd -> ", "hashtable value with key '", pAttribute->GetKey(),
                     "' is already in hash table");
    // The existing value's text is written only when pbKeyExisted is passed as well; asking for
    // pusExistingValue alone gives nothing.
    if (pbKeyExisted) {
      *pbKeyExisted = 1;
      if (pusExistingValue && FAILED(pExistingAttribute->ValueToString(pusExistingValue)))
        KDN_TRACE_LINE("KDNHashTableUtil::SetAdd -> ", "ValueToString not successful for '", pAttribute->GetKey(), "'");
    }
    // The value is the one stored under its key already: the table keeps it.
    if (pExistingAttribute == pAttribute) KDN_RETURN_OK;
    // The plain fail code is returned without a message of its own; callers tell this case from
    // other failures by *pbKeyExisted.
    KDN_RETURN_FAIL;
  }

  if (bTrace)
    KDN_TRACE_LINE("KDNHashTableUtil::SetAdd -> ", "adding hashtable value with key '", pAttribute->GetKey(),
                   "' to the hash table");
  // The lookup has just shown that the key is free, so the flags for deleting and refusing an old
  // value do not come into play.
  KDN_CHECK_HR(Insert(pAttribute, pHashTable, 1, 0), "KDNHashTableUtil::Insert");
  // Cleared only after the insertion has worked; when Insert fails the caller's flag keeps the
  // value it came with.
  if (pbKeyExisted) *pbKeyExisted = 0;
  KDN_RETURN_OK;
}

// A missing key counts as success, so callers may remove without looking first. A failed removal
// is traced and also returns OK; only a null table is reported as an error.
HRESULT KDNHashTableUtil::Remove(const CATUnicodeString& usKey, CATHashTabKDNHashTableValue* pHashTable,
                                 const unsigned char& bDelete, const unsigned char& bTraceMissing)
{
  KDN_DEBUG_SCOPE("KDNHashTableUtil::Remove");
  KDN_CHECK_ASSERT(pHashTable != NULL);

  KDNHashTableValue* pAttribute = nullptr;
  // The returned code can be ignored because Find sets the pointer to null on a miss.
  Find(usKey, pHashTable, &pAttribute, 1);
  if (!pAttribute) {
    if (bTraceMissing)
      KDN_TRACE_LINE("KDNHashTableUtil::Remove -> did not find attribute with key [", usKey, "], returning !");
    KDN_RETURN_OK;
  }
  if (FAILED(Remove(pAttribute, pHashTable, bDelete)))
    KDN_TRACE_LINE("KDNHashTableUtil::Remove -> could not remove attribute with key [", usKey, "] !");
  KDN_RETURN_OK;
}

// Takes out exactly this object; one that the table does not hold is an assertion error. With
// bDelete 0 the object lives on and the caller becomes responsible for it.
HRESULT KDNHashTableUtil::Remove(KDNHashTableValue* pAttributeToBeRemoved, CATHashTabKDNHashTableValue* pHashTable,
                                 const unsigned char& bDelete)
{
  KDN_DEBUG_SCOPE("KDNHashTableUtil::Remove");
  KDN_CHECK_ASSERT(pAttributeToBeRemoved != NULL);
  KDN_CHECK_ASSERT(pHashTable != NULL);

  KDNHashTableValue* pRemovedAttribute = pHashTable->Remove(pAttributeToBeRemoved);
  KDN_CHECK_ASSERT(pRemovedAttribute != NULL);
  if (bDelete) delete pRemovedAttribute;
  KDN_RETURN_OK;
}

// With bDelete set the values are destroyed as well. Without it the table merely forgets its
// pointers, which is right only when something else owns the objects.
HRESULT KDNHashTableUtil::RemoveAll(CATHashTabKDNHashTableValue* pHashTable, const unsigned char& bDelete)
{
  KDN_DEBUG_SCOPE("KDNHashTableUtil::RemoveAll");
  KDN_CHECK_ASSERT(pHashTable != NULL);

  if (bDelete) {
    int position = 0;
    while (KDNHashTableValue* pAttribute = pHashTable->Next(position)) {
      // The value is taken out before it is destroyed, so the table does not keep a dangling
      // pointer. The scan then goes on from the same cursor, so Next must tolerate the removal of
      // the value it has just given.
      KDNHashTableValue* pRemovedAttribute = pHashTable->Remove(pAttribute);
      if (!pRemovedAttribute)
        KDN_TRACE_LINE("KDNHashTableUtil::RemoveAll -> pRemovedAttribute == NULL !");
      else
        delete pRemovedAttribute;
    }
  }
  // This is the whole work when bDelete is 0. Otherwise it drops what the loop could not take out;
  // such values are not destroyed.
  pHashTable->RemoveAll();
  KDN_RETURN_OK;
}

HRESULT KDNHashTableUtil::ValuesToStringList(const CATHashTabKDNHashTableValue* pHashTable,
                                             CATListValCATUnicodeString* pValueStrings)
{
  KDN_DEBUG_SCOPE("KDNHashTableUtil::ValuesToStringList");
  KDN_CHECK_ASSERT(pHashTable != NULL);
  KDN_CHECK_ASSERT(pValueStrings != NULL);

  // The list is emptied first, so it holds this table's strings alone. They come in the scan order
  // of the table, which callers should not take for the order of insertion.
  pValueStrings->RemoveAll();
  int position = 0;
  bool first = true;
  while (KDNHashTableValue* pValue = pHashTable->Next(position)) {
    const KDNHashTableStringValue* pStringValue = dynamic_cast<const KDNHashTableStringValue*>(pValue);
    // A value of another type is left out of the list and the call still succeeds. The trace line
    // appears only if the first value scanned is such a one; later ones are passed over without a
    // word.
    if (pStringValue)
      pValueStrings->Append(pStringValue->GetValue());
    else if (first)
      KDN_TRACE_LINE("KDNHashTableUtil::ValuesToStringList -> ", "only 'KDNHashTableStringValue' and 'KDNHashTableDownldFileInfoValue' ",
                     "types are supported for now");
    first = false;
  }
  KDN_RETURN_OK;
}

// The figures are totals over all tables since the program started, as nothing here sets them
// back. A high count for traversing points to many hash collisions.
HRESULT KDNHashTableUtil::PrintFindStatistics()
{
  KDN_DEBUG_SCOPE("KDNHashTableUtil::PrintFindStatistics");
  KDN_TRACE_LINE("KDNHashTableValue::PrintFindStatistics");
  KDN_TRACE_LINE("Attributes found by hash key:                  [", s_NbFoundByHashKey, "]");
  KDN_TRACE_LINE("Attributes found by traversing the hash table: [", s_NbFoundByTraversingTable, "]");
  KDN_TRACE_LINE("Attributes not found:                          [", s_NbNotFound, "]");
  KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}

// ---- XML form ------------------------------------------------------------------------------------

namespace {

// The kinds of table that have an XML form.
enum XmlKind { UnsupportedKind, StringKind, StringListKind, NvSetKind };

// The tests run in this order and the first match decides. The value must not be null.
XmlKind XmlKindOf(const KDNHashTableValue* pValue)
{
  if (pValue->IsAKindOf(KDNHashTableStringValue::TypeName)) return StringKind;
  if (pValue->IsAKindOf(KDNHashTableStringListValue::TypeName)) return StringListKind;
  if (pValue->IsAKindOf(KDNHashTableNvSetValue::TypeName)) return NvSetKind;
  return UnsupportedKind;
}

// A name the writer may put between "<" and ">" as it stands.
bool IsXmlName(const CATUnicodeString& usName)
{
  const std::u16string& units = usName.GetUnits();
  if (units.empty()) return false;
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t c = units[i];
    // Units from 0xC0 up count as letters without closer distinction, so accented and non-Latin
    // names pass.
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c == u':' || c >= 0xC0;
    // Digits, hyphen and full stop are allowed after the first unit only: "a-2" is accepted, "2a"
    // is not.
    const bool other = (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
    // Surrogates lie above 0xC0 and would pass as letters, so they are refused here; a name with a
    // character beyond U+FFFF is therefore not accepted.
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    if (!(letter || (i > 0 && other))) return false;
  }
  return true;
}

// A key, name or value as written: escaped once, control characters dropped.
CATUnicodeString Escaped(const CATUnicodeString& usText)
{
  return KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usText, 1, 0);
}

}  // namespace

// Appends one element named usName that holds an entry for each value in the table. The name is
// written unescaped as a tag, hence the check of its form, whereas keys and values go through
// Escaped. LoadHtFromXml reads the entries back and depends on the entry and attribute names used
// by the three writers.
HRESULT KDNHashTableUtil::WriteToXml(const CATHashTabKDNHashTableValue* pHashTable, const CATUnicodeString& usName,
                                     CATUnicodeString* pusXmlString)
{
  KDN_DEBUG_SCOPE("KDNHashTableUtil::WriteToXml");
  KDN_CHECK_ASSERT(pHashTable != NULL);
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  KDN_CHECK_ASSERT(IsXmlName(usName));

  // The kind of the table is that of its first value; every value must share it.
  XmlKind kind = UnsupportedKind;
  // Next with a null pointer gives the first value, or null for an empty table. The kind then
  // stays UnsupportedKind and only the enclosing tags are written.
  if (KDNHashTableValue* pFirst = pHashTable->Next(nullptr)) {
    kind = XmlKindOf(pFirst);
    // Stops a table whose values have no XML form, so that UnsupportedKind can only mean an empty
    // table in the switch below.
    KDN_CHECK_ASSERT(kind != UnsupportedKind);
  }

  // Built apart, so that a failure appends nothing to the output.
  CATUnicodeString usXml("<");
  usXml.Append(usName).Append(">");
  switch (kind) {
    case StringKind: KDN_CHECK_HR(WriteStrHtAttributesToXml(pHashTable, &usXml), "WriteStrHtAttributesToXml"); break;
    case StringListKind:
      KDN_CHECK_HR(WriteStrListHtAttributesToXml(pHashTable, &usXml), "WriteStrListHtAttributesToXml");
      break;
    case NvSetKind: KDN_CHECK_HR(WriteNvSetHtAttributesToXml(pHashTable, &usXml), "WriteNvSetHtAttributesToXml"); break;
    case UnsupportedKind: break;  // an empty table
  }
  usXml.Append("</").Append(usName).Append(">");
  // The text is added after whatever the caller's string already holds, so several tables can be
  // written one behind the other.
  pusXmlString->Append(usXml);
  KDN_RETURN_OK;
}

HRESULT KDNHashTableUtil::WriteStrHtAttributesToXml(const CATHashTabKDNHashTableValue* pHashTable,
                                                    CATUnicodeString* pusXmlString)
{
  KDN_DEBUG_SCOPE("KDNHashTableUtil::WriteStrHtAttributesToXml");
  int position = 0;
  while (KDNHashTableValue* pAttribute = pHashTable->Next(position)) {
    const KDNHashTableStringValue* pValue = dynamic_cast<const KDNHashTableStringValue*>(pAttribute);
    // The kind was judged by the first value only, so each value is checked again here. One of
    // another type fails the whole write, and since usXml is a local string the caller's output
    // stays as it was.
    KDN_CHECK_ASSERT(pValue != NULL);
    pusXmlString->Append("<htStrAttr key= \"")
        .Append(Escaped(pValue->GetKey()))
        .Append("\" value = \"")
        .Append(Escaped(pValue->GetValue()))
        .Append("\" />");
  }
  KDN_RETURN_OK;
}

HRESULT KDNHashTableUtil::WriteStrListHtAttributesToXml(const CATHashTabKDNHashTableValue* pHashTable,
                                                        CATUnicodeString* pusXmlString)
{
  KDN_DEBUG_SCOPE("KDNHashTableUtil::WriteStrListHtAttributesToXml");
  int position = 0;
  while (KDNHashTableValue* pAttribute = pHashTable->Next(position)) {
    const KDNHashTableStringListValue* pValue = dynamic_cast<const KDNHashTableStringListValue*>(pAttribute);
    KDN_CHECK_ASSERT(pValue != NULL);
    pusXmlString->Append("<htStrListAttr key= \"").Append(Escaped(pValue->GetKey())).Append("\" >");
    // The lists are counted from 1 to Size(). Repeated strings are all written, although the
    // loader keeps only the first of each.
    const CATListValCATUnicodeString Values = pValue->GetValues();
    for (int i = 1; i <= Values.Size(); i++)
      pusXmlString->Append("<entry value = \"").Append(Escaped(Values[i])).Append("\" />");
    pusXmlString->Append("</htStrListAttr>");
  }
  KDN_RETURN_OK;
}

HRESULT KDNHashTableUtil::WriteNvSetHtAttributesToXml(const CATHashTabKDNHashTableValue* pHashTable,
                                                      CATUnicodeString* pusXmlString)
{
  KDN_DEBUG_SCOPE("KDNHashTableUtil::WriteNvSetHtAttributesToXml");
  int position = 0;
  while (KDNHashTableValue* pAttribute = pHashTable->Next(position)) {
    const KDNHashTableNvSetValue* pValue = dynamic_cast<const KDNHashTableNvSetValue*>(pAttribute);
    KDN_CHECK_ASSERT(pValue != NULL);
    pusXmlString->Append("<htNvSetAttr key= \"").Append(Escaped(pValue->GetKey())).Append("\" >");
    CATListValCATUnicodeString NvNames, NvValues;
    KDN_CHECK_HR(pValue->GetNvSet(&NvNames, &NvValues), " pValue->GetNvSet");
    // Names and values travel as two parallel lists, and the loop uses one index for both; unequal
    // lengths would read past the shorter one.
    KDN_CHECK_ASSERT(NvNames.Size() == NvValues.Size());
    for (int i = 1; i <= NvNames.Size(); i++)
      pusXmlString->Append("<entry name= \"")
          .Append(Escaped(NvNames[i]))
          .Append("\" value = \"")
          .Append(Escaped(NvValues[i]))
          .Append("\" />");
    pusXmlString->Append("</htNvSetAttr>");
  }
  KDN_RETURN_OK;
}

// Adds the entries found in the element to what the table already holds; keys already present keep
// their values. Each of the three entry kinds is looked for in turn, and a kind that is absent is
// no error. An element without any entries thus leaves the table unchanged and returns OK.
HRESULT KDNHashTableUtil::LoadHtFromXml(CATHashTabKDNHashTableValue* pHashTable,
                                        const CATIDOMElement_var& spIDOMElement)
{
  KDN_DEBUG_SCOPE("KDNHashTableUtil::LoadHtFromXml");
  KDN_CHECK_ASSERT(pHashTable != NULL);
  KDN_CHECK_VAR(spIDOMElement);

  CATListValCATBaseUnknown_var Elements;
  if (SUCCEEDED(KDNXmlUtil::GetElements(spIDOMElement, "htStrAttr", "", "", &Elements)) && Elements.Size() > 0)
    KDN_CHECK_HR(LoadStrHtAttributes(Elements, pHashTable), "LoadStrHtAttributes");
  if (SUCCEEDED(KDNXmlUtil::GetElements(spIDOMElement, "htStrListAttr", "", "", &Elements)) && Elements.Size() > 0)
    KDN_CHECK_HR(LoadStrListHtAttributes(Elements, pHashTable), "LoadStrListHtAttributes");
  if (SUCCEEDED(KDNXmlUtil::GetElements(spIDOMElement, "htNvSetAttr", "", "", &Elements)) && Elements.Size() > 0)
    KDN_CHECK_HR(LoadNvSetHtAttributes(Elements, pHashTable), "LoadNvSetHtAttributes");
  KDN_RETURN_OK;
}

// Attribute values come out of the DOM decoded already: they are used as read.

HRESULT KDNHashTableUtil::LoadStrHtAttributes(const CATListValCATBaseUnknown_var& Elements,
                                              CATHashTabKDNHashTableValue* pHashTable)
{
  KDN_DEBUG_SCOPE("KDNHashTableUtil::LoadStrHtAttributes");
  for (int i = 1; i <= Elements.Size(); i++) {
    CATIDOMElement_var spIDOMElement(Elements[i]);
    KDN_CHECK_VAR(spIDOMElement);
    CATUnicodeString usKey, usValue;
    // An entry without a readable key or value ends the load with an error. Entries loaded before
    // it stay: if the third one fails, the first two remain in the table.
    KDN_CHECK_HR(spIDOMElement->GetAttribute("key", usKey), "spIDOMElement->GetAttribute key");
    KDN_CHECK_HR(spIDOMElement->GetAttribute("value", usValue), "spIDOMElement->GetAttribute value");

    KDNHashTableValue* pExisting = nullptr;
    Find(usKey, pHashTable, &pExisting, 1);
    // The first value for a key wins, whether it was in the table before or came earlier in the
    // XML: "a" with 1 and then "a" with 2 leaves 1.
    if (pExisting) {
      KDN_TRACE_LINE("KDNHashTableUtil::LoadStrHtAttributes -> ", "Node with key:'", usKey,
                     "' is already loaded to session");
      continue;
    }
    KDNHashTableStringValue* pValue = new KDNHashTableStringValue(usKey, usValue);
    HRESULT hr = Insert(pValue, pHashTable, 1, 0);
    if (FAILED(hr)) {
      // The value must be destroyed before the check, because the macro returns from the method
      // and the pointer would be lost.
      delete pValue;
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNHashTableUtil::LoadStrListHtAttributes(const CATListValCATBaseUnknown_var& Elements,
                                                  CATHashTabKDNHashTableValue* pHashTable)
{
  KDN_DEBUG_SCOPE("KDNHashTableUtil::LoadStrListHtAttributes");
  for (int i = 1; i <= Elements.Size(); i++) {
    CATIDOMElement_var spIDOMElement(Elements[i]);
    KDN_CHECK_VAR(spIDOMElement);
    CATUnicodeString usKey;
    KDN_CHECK_HR(spIDOMElement->GetAttribute("key", usKey), "spIDOMElement->GetAttribute key");

    KDNHashTableValue* pExisting = nullptr;
    Find(usKey, pHashTable, &pExisting, 1);
    // An existing list is not extended: the entire element is skipped, entries included.
    if (pExisting) continue;

    KDNHashTableStringListValue* pValue = new KDNHashTableStringListValue(usKey);
    // The empty list is stored before its entries are read. From here on the table owns it, so the
    // error returns below need no cleanup, but they leave the list under its key with the strings
    // read so far.
    HRESULT hr = Insert(pValue, pHashTable, 1, 0);
    if (FAILED(hr)) {
      delete pValue;
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    }

    CATListValCATBaseUnknown_var Entries;
    // An element without entries is valid and leaves an empty list under the key.
    if (FAILED(KDNXmlUtil::GetElements(spIDOMElement, "entry", "", "", &Entries))) continue;
    // The list is new: a string met before is skipped, looked up among the
    // strings met rather than in the list (a root's list holds every key of
    // its load).
    std::unordered_set<CATUnicodeString> Seen;
    Seen.reserve(static_cast<size_t>(Entries.Size()));
    for (int j = 1; j <= Entries.Size(); j++) {
      CATIDOMElement_var spIDOMChildElement(Entries[j]);
      KDN_CHECK_VAR(spIDOMChildElement);
      CATUnicodeString usEntryValue;
      KDN_CHECK_HR(spIDOMChildElement->GetAttribute("value", usEntryValue), "spIDOMChildElement->GetAttribute Value");
      // The second member of the result is true only for a string not met before. Entries A, B, A
      // give the list A, B, in the order of first appearance.
      if (Seen.insert(usEntryValue).second) pValue->GetValuesPtr()->Append(usEntryValue);
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNHashTableUtil::LoadNvSetHtAttributes(const CATListValCATBaseUnknown_var& Elements,
                                                CATHashTabKDNHashTableValue* pHashTable)
{
  KDN_DEBUG_SCOPE("KDNHashTableUtil::LoadNvSetHtAttributes");
  for (int i = 1; i <= Elements.Size(); i++) {
    CATIDOMElement_var spIDOMElement(Elements[i]);
    KDN_CHECK_VAR(spIDOMElement);
    CATUnicodeString usKey;
    KDN_CHECK_HR(spIDOMElement->GetAttribute("key", usKey), "spIDOMElement->GetAttribute");

    KDNHashTableValue* pExisting = nullptr;
    Find(usKey, pHashTable, &pExisting, 1);
    if (pExisting) continue;

    KDNHashTableNvSetValue* pRefNvSetAttr = new KDNHashTableNvSetValue(usKey, 100);
    // This goes straight to the table's own Insert, so the type check that
    // KDNHashTableUtil::Insert would make is done by hand, and first. That the key is free was
    // settled just above.
    if (!pHashTable->CanHold(pRefNvSetAttr) || !pHashTable->Insert(pRefNvSetAttr)) {
      delete pRefNvSetAttr;
      // The table's Insert gives no HRESULT, so a general failure code stands in for one.
      KDN_CHECK_HR(E_FAIL, "pHashTable->Insert");
    }

    CATListValCATUnicodeString NvNames, NvValues;
    CATListValCATBaseUnknown_var Entries;
    if (SUCCEEDED(KDNXmlUtil::GetElements(spIDOMElement, "entry", "", "", &Entries))) {
      for (int j = 1; j <= Entries.Size(); j++) {
        CATIDOMElement_var spIDOMChildElement(Entries[j]);
        KDN_CHECK_VAR(spIDOMChildElement);
        CATUnicodeString usName, usValue;
        KDN_CHECK_HR(spIDOMChildElement->GetAttribute("name", usName), "spIDOMChildElement->GetAttribute Name");
        KDN_CHECK_HR(spIDOMChildElement->GetAttribute("value", usValue), "spIDOMChildElement->GetAttribute Value");
        // Both lists grow only after both attributes were read, which keeps each name at the same
        // index as its value.
        NvNames.Append(usName);
        NvValues.Append(usValue);
      }
    }
    // The pairs are handed over in one call after all entries were read. If an entry fails before
    // this, the set is already in the table but has received no pairs.
    KDN_CHECK_HR(pRefNvSetAttr->SetNvSet(NvNames, NvValues), "pRefNvSetAttr->SetNvSet");
  }
  KDN_RETURN_OK;
}

// ---- typed access by key (KDNHtUtil) ------------------------------------------------------------

namespace {

// An empty key or name: the assertion error with the text "usKey != \"\"".
#define KDN_CHECK_NOT_EMPTY(text) \
  do { \
    if ((text).IsNull()) return KDNErrorUtil::AssertionFailedReturn(#text " != \"\"", __FILE__, __LINE__); \
  } while (0)

// A failed call: the error the callee left, else "HResultFailedERR_1001"
// naming the call; the error's trace line only with iTrace.
HRESULT FailedCall(HRESULT iHR, const char* iCall, const char* iFile, int iLine, unsigned char iTrace)
{
  // With tracing on, the whole error report is left to KDNErrorUtil. The lines below do the same
  // job without a trace line, for callers to whom the failure is an expected result.
  if (iTrace) return KDNErrorUtil::HResultFailedReturn(iHR, iCall, iFile, iLine);
  if (CATError* pError = CATError::CATGetLastError(iHR)) return CATError::GetReturn(2, pError, nullptr, iFile, iLine);
  return CATError::GetReturn(2, KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, iCall, iFile, iLine),
                             nullptr, iFile, iLine);
}

// Hands a new value to the table: Insert replacing (and destroying) the value
// under its key, or SetAdd. A value the table did not take is destroyed.
HRESULT StoreNewValue(KDNHashTableValue* pNewValue, CATHashTabKDNHashTableValue* pHt, unsigned char bOverwriteIfExists,
                      unsigned char* pbKeyExisted, CATUnicodeString* pusOldValue, unsigned char bTrace,
                      const char** ppcFailedCall)
{
  // The new value is either in the table or destroyed when this returns, so the SetValue methods
  // have nothing to clean up. *ppcFailedCall is set before each call and names the one that
  // failed.
  HRESULT hr;
  if (bOverwriteIfExists) {
    *ppcFailedCall = "KDNHashTableUtil::Insert";
    // The flags mean: destroy the old value, and do not refuse an existing key.
    hr = KDNHashTableUtil::Insert(pNewValue, pHt, 1, 0, pbKeyExisted, pusOldValue);
  } else {
    *ppcFailedCall = "KDNHashTableUtil::SetAdd";
    // Without overwriting, an existing key is a failure: the new value is destroyed below and
    // SetValue returns an error, with *pbKeyExisted set to 1 if it was passed.
    hr = KDNHashTableUtil::SetAdd(pNewValue, pHt, pbKeyExisted, pusOldValue, bTrace);
  }
  if (FAILED(hr)) delete pNewValue;
  return hr;
}

}  // namespace

// On a miss *pusValue is left as it was, even though the trace line shows an empty text. Callers
// must check the result or preset the string.
HRESULT KDNHtUtil::GetValue(const CATHashTabKDNHashTableStringValue& Ht, const CATUnicodeString& usKey,
                            CATUnicodeString* pusValue, const unsigned char& bTrace)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::GetValue");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_ASSERT(pusValue != NULL);

  KDNHashTableValue* pAttribute = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usKey, &Ht, &pAttribute, 1))) {
    if (bTrace) KDN_TRACE_LINE("KDNHtUtil::GetValue -> did not find '", usKey, "' -> ''");
    KDN_RETURN_FAIL;
  }
  *pusValue = static_cast<KDNHashTableStringValue*>(pAttribute)->GetValue();
  if (bTrace) KDN_TRACE_LINE("KDNHtUtil::GetValue -> found '", usKey, "' -> '", *pusValue, "'");
  KDN_RETURN_OK;
}

HRESULT KDNHtUtil::GetValue(const CATHashTabKDNHashTableCatBaseUnknownValue& Ht, const CATUnicodeString& usKey,
                            CATBaseUnknown_var* pspIBaseUnknownOnValue, const unsigned char& bTrace)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::GetValue");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_ASSERT(pspIBaseUnknownOnValue != NULL);

  KDNHashTableValue* pAttribute = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usKey, &Ht, &pAttribute, 1))) {
    if (bTrace) KDN_TRACE_LINE("KDNHtUtil::GetValue -> did not find '", usKey, "' -> ''");
    KDN_RETURN_FAIL;
  }
  KDNHashTableCatBaseUnknownValue* pValue = static_cast<KDNHashTableCatBaseUnknownValue*>(pAttribute);
  *pspIBaseUnknownOnValue = pValue->GetValue();
  // The label is needed for the trace line alone, so it is not built while tracing is off.
  if (bTrace && KDNDebugUtil::IsTraceOn()) {
    CATUnicodeString usLabel;
    pValue->ValueToString(&usLabel);
    KDN_TRACE_LINE("KDNHtUtil::GetValue -> found '", usKey, "' -> '", usLabel, "'");
  }
  KDN_RETURN_OK;
}

// Looks up in two stages: usKey selects a set in the table, then usNvKey a value in that set. A
// miss at either stage gives the same fail code, and only the trace line tells which name was
// missing.
HRESULT KDNHtUtil::GetValue(const CATHashTabKDNHashTableNvSetValue& Ht, const CATUnicodeString& usKey,
                            const CATUnicodeString& usNvKey, CATUnicodeString* pusNvValue,
                            const unsigned char& bTrace)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::GetValue");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_NOT_EMPTY(usNvKey);
  KDN_CHECK_ASSERT(pusNvValue != NULL);

  KDNHashTableValue* pAttribute = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usKey, &Ht, &pAttribute, 1))) {
    if (bTrace) KDN_TRACE_LINE("KDNHtUtil::GetValue -> did not find usKey:'", usKey, "' -> ''");
    KDN_RETURN_FAIL;
  }
  if (FAILED(static_cast<KDNHashTableNvSetValue*>(pAttribute)->GetValue(usNvKey, pusNvValue))) {
    if (bTrace) KDN_TRACE_LINE("KDNHtUtil::GetValue -> did not find usNvKey:'", usNvKey, "' -> ''");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

// The same two stages as for text values, with an object handle as the result.
HRESULT KDNHtUtil::GetValue(const CATHashTabKDNHashTableCatBaseUnknownNvSetValue& Ht, const CATUnicodeString& usKey,
                            const CATUnicodeString& usNvKey, CATBaseUnknown_var* pspBaseUnknownOnNvValue,
                            const unsigned char& bTrace)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::GetValue");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_NOT_EMPTY(usNvKey);
  KDN_CHECK_ASSERT(pspBaseUnknownOnNvValue != NULL);

  KDNHashTableValue* pAttribute = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usKey, &Ht, &pAttribute, 1))) {
    if (bTrace) KDN_TRACE_LINE("KDNHtUtil::GetValue -> (BaseUnk) did not find usKey:'", usKey, "' -> ''");
    KDN_RETURN_FAIL;
  }
  if (FAILED(static_cast<KDNHashTableCatBaseUnknownNvSetValue*>(pAttribute)->GetValue(usNvKey,
                                                                                      pspBaseUnknownOnNvValue))) {
    if (bTrace) KDN_TRACE_LINE("KDNHtUtil::GetValue -> (BaseUnk) did not find usNvKey:'", usNvKey, "' -> ''");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

HRESULT KDNHtUtil::GetValue(const CATHashTabKDNHashTablePsnNodeForUpdateValue& Ht, const CATUnicodeString& usKey,
                            KDNPsnNodeForUpdate* pPsnNodeForUpdateValue, const unsigned char& bTrace)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::GetValue");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_ASSERT(pPsnNodeForUpdateValue != NULL);

  KDNHashTableValue* pAttribute = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usKey, &Ht, &pAttribute, 1))) {
    if (bTrace) KDN_TRACE("did not find '", usKey, "' -> ''");
    KDN_RETURN_FAIL;
  }
  *pPsnNodeForUpdateValue = static_cast<KDNHashTablePsnNodeForUpdateValue*>(pAttribute)->GetValue();
  // ToString is an argument of the trace line, so the trace level is asked first to avoid
  // rendering the node for nothing.
  if (bTrace && KDNDebugUtil::IsTraceOn()) KDN_TRACE("found '", usKey, "' -> '", pPsnNodeForUpdateValue->ToString(TRUE), "'");
  KDN_RETURN_OK;
}

HRESULT KDNHtUtil::GetValue(const CATHashTabKDNHashTableSchemaElementBasePtrValue& Ht, const CATUnicodeString& usKey,
                            KDNSchemaElementBase** ppSchemaElementBaseValue, const unsigned char& bTrace)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::GetValue");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_ASSERT(ppSchemaElementBaseValue != NULL);
  // The caller's pointer must be null on entry. A variable reused in a loop has to be set back to
  // null before each call, or the second call fails here.
  KDN_CHECK_ASSERT(*ppSchemaElementBaseValue == NULL);

  KDNHashTableValue* pAttribute = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usKey, &Ht, &pAttribute, 1))) {
    if (bTrace) KDN_TRACE("did not find '", usKey, "' -> ''");
    KDN_RETURN_FAIL;
  }
  *ppSchemaElementBaseValue = static_cast<KDNHashTableSchemaElementBasePtrValue*>(pAttribute)->GetValue();
  // A null element stored under the key is treated as an error, not as a miss. The result is the
  // stored pointer itself, so the caller and the table share one element.
  KDN_CHECK_ASSERT((*ppSchemaElementBaseValue) != NULL);
  // With the trace flag the element renders its XML whatever the trace
  // level: a failed rendering is an internal-error line, which levels 2 and
  // T write too.
  if (bTrace) {
    CATUnicodeString usXmlString;
    KDN_CHECK_HR_TRACE((*ppSchemaElementBaseValue)->ToXmlString(&usXmlString), "(*ppSchemaElementBaseValue)->ToXmlString");
    KDN_TRACE("found '", usKey, "' -> '", usXmlString, "'");
  }
  KDN_RETURN_OK;
}

HRESULT KDNHtUtil::GetValue(const CATHashTabKDNHashTableStringListValue& Ht, const CATUnicodeString& usKey,
                            CATListValCATUnicodeString* pValues)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::GetValue");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_ASSERT(pValues != NULL);
  // The list is emptied before the lookup, so a miss leaves it empty; the variant for a single
  // string leaves its output untouched instead.
  pValues->RemoveAll();

  KDNHashTableValue* pAttribute = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usKey, &Ht, &pAttribute, 1))) KDN_RETURN_FAIL;
  pValues->Append(*static_cast<KDNHashTableStringListValue*>(pAttribute)->GetValuesPtr());
  KDN_RETURN_OK;
}

// Gives the stored set itself and not an HRESULT, so changes made through the pointer change the
// table. The set still belongs to the table and the pointer is good until the key is removed or
// replaced. Null stands for a miss and for an empty key alike.
KDNHashTableNvSetValue* KDNHtUtil::GetValue(const CATHashTabKDNHashTableNvSetValue& Ht, const CATUnicodeString& usKey,
                                            const unsigned char& bTrace)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::GetValue");
  // KDN_CHECK_NOT_EMPTY cannot be used here because it returns an HRESULT. The trace line for an
  // empty key is written whatever bTrace says.
  if (usKey.IsNull()) {
    KDN_TRACE("error: key is '' !");
    return nullptr;
  }
  KDNHashTableValue* pAttribute = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usKey, &Ht, &pAttribute, 1))) {
    if (bTrace) KDN_TRACE("did not find usKey:'", usKey, "' -> ''");
    return nullptr;
  }
  return static_cast<KDNHashTableNvSetValue*>(pAttribute);
}

HRESULT KDNHtUtil::GetValues(const CATHashTabKDNHashTableCatBaseUnknownListValue& Ht, const CATUnicodeString& usKey,
                             CATListValCATBaseUnknown_var* pValues, const unsigned char& bTrace)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::GetValues");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_ASSERT(pValues != NULL);
  pValues->RemoveAll();

  KDNHashTableValue* pAttribute = nullptr;
  HRESULT hr = KDNHashTableUtil::Find(usKey, &Ht, &pAttribute, 1);
  if (FAILED(hr)) {
    if (bTrace) KDN_TRACE_LINE("KDNHtUtil::GetValues -> did not find attribute with key '", usKey, "' !");
    // Unlike the other readers, a miss here carries an error object that names the Find call. The
    // final 0 suppresses the error's trace line, since a missing key may be quite normal to the
    // caller.
    return FailedCall(hr, "KDNHashTableUtil::Find", __FILE__, __LINE__, 0);
  }
  pValues->Append(static_cast<KDNHashTableCatBaseUnknownListValue*>(pAttribute)->GetValues());
  KDN_RETURN_OK;
}

HRESULT KDNHtUtil::GetNvSetData(const CATHashTabKDNHashTableCatBaseUnknownNvSetValue& Ht,
                                const CATUnicodeString& usKey, CATListValCATUnicodeString* pNvNames,
                                CATListValCATBaseUnknown_var* pValues, const unsigned char& bTrace)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::GetNvSetData");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_ASSERT(pNvNames != NULL);

  KDNHashTableValue* pAttribute = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usKey, &Ht, &pAttribute, 1))) {
    if (bTrace) KDN_TRACE("did not find usKey:'", usKey, "' -> ''");
    KDN_RETURN_FAIL;
  }
  // pValues is optional, while GetNvSet fills two lists; this local one takes the values when the
  // caller wants the names only.
  CATListValCATBaseUnknown_var DroppedValues;
  KDNHashTableCatBaseUnknownNvSetValue* pNvSetAttr = static_cast<KDNHashTableCatBaseUnknownNvSetValue*>(pAttribute);
  if (FAILED(pNvSetAttr->GetNvSet(pNvNames, pValues ? pValues : &DroppedValues))) {
    if (bTrace) KDN_TRACE("pNvSetAttr->GetNvSet failed");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

namespace {

// What keeps the pair out of the SOAP client's parameter list: the program
// splits the list at "|" and each pair at its first "=", so a name may hold
// neither and a value no "|". Gives the text and the separator it holds, or
// false when the pair can go as it is.
bool SoapClientParameterSeparator(const CATUnicodeString& usKey, const CATUnicodeString& usValue,
                                  CATUnicodeString* pusText, const char** ppcSeparator)
{
  const std::u16string& key = usKey.GetUnits();
  const std::u16string& value = usValue.GetUnits();
  // The earliest separator is the one reported: "a|b=c" gives "|" and "a=b" gives "=". A bad key
  // is reported before the value is looked at.
  const size_t iKeySeparator = key.find_first_of(u"=|");
  if (iKeySeparator != std::u16string::npos) {
    *pusText = usKey;
    *ppcSeparator = key[iKeySeparator] == u'=' ? "=" : "|";
    return true;
  }
  // An "=" in the value does no harm: key "k" with value "x=y" is sent as "k=x=y", and splitting
  // at the first "=" gives both back unchanged.
  if (value.find(u'|') != std::u16string::npos) {
    *pusText = usValue;
    *ppcSeparator = "|";
    return true;
  }
  return false;
}

}  // namespace

// Joins the pairs for the SOAP client: a with 1 and b with 2 become "a=1|b=2", in the scan order
// of the table. The first pair that cannot be passed ends the call with an error. The output is
// cleared at the start and filled only at the end, so it never holds part of the list.
HRESULT KDNHtUtil::HtToString(const CATHashTabKDNHashTableStringValue& Ht, CATUnicodeString* pusHtContent)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::HtToString");
  KDN_CHECK_ASSERT(pusHtContent != NULL);
  pusHtContent->Reset();

  CATUnicodeString usContent;
  int position = 0;
  int count = 0;
  while (KDNHashTableStringValue* pValue = Ht.Next(position)) {
    CATUnicodeString usRefused;
    const char* pcSeparator = nullptr;
    if (SoapClientParameterSeparator(pValue->GetKey(), pValue->GetValue(), &usRefused, &pcSeparator)) {
      KDN_TRACE("parameter '", pValue->GetKey(), "' cannot be passed: '=' or '|' in its name or '|' in its value !");
      KDN_RETURN_ERROR(KDNMessageUtil::ValueContainsSeparatorError(usRefused, pcSeparator));
    }
    // The counter is still 0 for the first pair, so the bar comes between pairs and not in front.
    if (count++) usContent.Append("|");
    usContent.Append(pValue->GetKey()).Append("=").Append(pValue->GetValue());
  }
  *pusHtContent = usContent;
  KDN_RETURN_OK;
}

// With bOverwriteIfExists set the old value is replaced and destroyed; otherwise an existing key
// makes the call fail and keeps its value. The old text can be had through pusOldValue, in the
// second case only if pbKeyExisted is passed too.
HRESULT KDNHtUtil::SetValue(const CATUnicodeString& usKey, const CATUnicodeString& usValue,
                            CATHashTabKDNHashTableStringValue* pHt, unsigned char bOverwriteIfExists,
                            unsigned char* pbKeyExisted, CATUnicodeString* pusOldValue, unsigned char bTrace)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::SetValue");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_ASSERT(pHt != NULL);

  const char* pcCall = nullptr;
  HRESULT hr = StoreNewValue(new KDNHashTableStringValue(usKey, usValue), pHt, bOverwriteIfExists, pbKeyExisted,
                             pusOldValue, bTrace, &pcCall);
  // StoreNewValue has destroyed the new object by now, so the trace line uses the caller's key and
  // value.
  if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNHtUtil::SetValue -> '", usKey, "' -> '", usValue,
                   bOverwriteIfExists ? "' (bOverwriteIfExists) -> KDNHashTableUtil::Insert !"
                                      : "' (!bOverwriteIfExists) -> KDNHashTableUtil::SetAdd !");
    return FailedCall(hr, pcCall, __FILE__, __LINE__, bTrace);
  }
  KDN_RETURN_OK;
}

HRESULT KDNHtUtil::SetValue(const CATUnicodeString& usKey, const CATBaseUnknown_var& spValue,
                            CATHashTabKDNHashTableCatBaseUnknownValue* pHt, unsigned char bOverwriteIfExists,
                            unsigned char* pbKeyExisted, CATUnicodeString* pusOldValue, unsigned char bTrace)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::SetValue");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_ASSERT(pHt != NULL);

  const char* pcCall = nullptr;
  HRESULT hr = StoreNewValue(new KDNHashTableCatBaseUnknownValue(usKey, spValue), pHt, bOverwriteIfExists,
                             pbKeyExisted, pusOldValue, bTrace, &pcCall);
  // pcCall names Insert or SetAdd, whichever was tried, so the error points to the right call.
  KDN_CHECK_HR(hr, pcCall);
  KDN_RETURN_OK;
}

HRESULT KDNHtUtil::SetValue(const CATUnicodeString& usKey, const KDNPsnNodeForUpdate& PsnNodeForUpdate,
                            CATHashTabKDNHashTablePsnNodeForUpdateValue* pHt, unsigned char bOverwriteIfExists,
                            unsigned char* pbKeyExisted, CATUnicodeString* pusOldValue, unsigned char bTrace)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::SetValue");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_ASSERT(pHt != NULL);

  const char* pcCall = nullptr;
  HRESULT hr = StoreNewValue(new KDNHashTablePsnNodeForUpdateValue(usKey, PsnNodeForUpdate), pHt, bOverwriteIfExists,
                             pbKeyExisted, pusOldValue, bTrace, &pcCall);
  KDN_CHECK_HR(hr, pcCall);
  KDN_RETURN_OK;
}

// Stores the pointer without looking at it. The matching GetValue asserts that the element is not
// null, so a null stored here turns up as an error there.
HRESULT KDNHtUtil::SetValue(const CATUnicodeString& usKey, KDNSchemaElementBase* pSchemaElementBase,
                            CATHashTabKDNHashTableSchemaElementBasePtrValue* pHt, unsigned char bOverwriteIfExists,
                            unsigned char* pbKeyExisted, CATUnicodeString* pusOldValue, unsigned char bTrace)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::SetValue");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_ASSERT(pHt != NULL);

  const char* pcCall = nullptr;
  HRESULT hr = StoreNewValue(new KDNHashTableSchemaElementBasePtrValue(usKey, pSchemaElementBase), pHt,
                             bOverwriteIfExists, pbKeyExisted, pusOldValue, bTrace, &pcCall);
  KDN_CHECK_HR(hr, pcCall);
  KDN_RETURN_OK;
}

// This variant always replaces: a list already stored under the key is destroyed, and there is no
// choice to keep it. pbKeyExisted tells whether there was one.
HRESULT KDNHtUtil::SetValue(const CATUnicodeString& usKey, const CATListValCATUnicodeString& Values,
                            CATHashTabKDNHashTableStringListValue* pHt, unsigned char* pbKeyExisted)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::SetValue");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_ASSERT(pHt != NULL);

  KDNHashTableStringListValue* pValue = new KDNHashTableStringListValue(usKey);
  pValue->SetValues(Values);
  HRESULT hr = KDNHashTableUtil::Insert(pValue, pHt, 1, 0, pbKeyExisted);
  if (FAILED(hr)) {
    delete pValue;
    KDN_TRACE_LINE("KDNHtUtil::SetValue (string list) -> '", usKey, "' -> size:'", Values.Size(),
                   "' -> KDNHashTableUtil::Insert !");
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

namespace {

// Sets into the name-value set stored under usKey (pcSetCall names the setter
// for a failure), made with room for 100 pairs and stored when absent. A new
// set the setter or the table refused is destroyed.
template <class NvSetValue, class Setter>
HRESULT SetIntoNvSet(const CATUnicodeString& usKey, CATHashTabKDNHashTableValue* pHt, const char* pcSetCall,
                     Setter SetInto)
{
  KDNHashTableValue* pAttribute = nullptr;
  if (SUCCEEDED(KDNHashTableUtil::Find(usKey, pHt, &pAttribute, 1))) {
    // An existing set is changed in place and stays in the table even if the setter fails.
    KDN_CHECK_HR(SetInto(static_cast<NvSetValue*>(pAttribute)), pcSetCall);
    KDN_RETURN_OK;
  }
  NvSetValue* pNvSetAttr = new NvSetValue(usKey, 100);
  // A new set is filled before it is stored, so a failing setter leaves no new key in the table.
  // The deletions below come before the checks because those return.
  HRESULT hr = SetInto(pNvSetAttr);
  if (FAILED(hr)) {
    delete pNvSetAttr;
    KDN_CHECK_HR(hr, pcSetCall);
  }
  hr = KDNHashTableUtil::Insert(pNvSetAttr, pHt, 1, 0);
  if (FAILED(hr)) {
    delete pNvSetAttr;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

}  // namespace

// Sets one pair in the set under usKey. The first call for a key makes the set; a later call with
// another usNvKey works on that same set instead of replacing it.
HRESULT KDNHtUtil::SetValue(const CATUnicodeString& usKey, const CATUnicodeString& usNvKey,
                            const CATUnicodeString& usValue, CATHashTabKDNHashTableNvSetValue* pHt)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::SetValue");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_NOT_EMPTY(usNvKey);
  KDN_CHECK_ASSERT(pHt != NULL);
  // The lambda holds the arguments by reference, which is sound because SetIntoNvSet runs it
  // before returning and does not keep it.
  return SetIntoNvSet<KDNHashTableNvSetValue>(
      usKey, pHt, "pNvSetAttr->SetValue",
      [&](KDNHashTableNvSetValue* pNvSetAttr) { return pNvSetAttr->SetValue(usNvKey, usValue); });
}

HRESULT KDNHtUtil::SetValue(const CATUnicodeString& usKey, const CATUnicodeString& usNvKey,
                            const CATBaseUnknown_var& spValue, CATHashTabKDNHashTableCatBaseUnknownNvSetValue* pHt)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::SetValue");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_NOT_EMPTY(usNvKey);
  KDN_CHECK_ASSERT(pHt != NULL);
  return SetIntoNvSet<KDNHashTableCatBaseUnknownNvSetValue>(
      usKey, pHt, "pNvSetAttr->SetValue",
      [&](KDNHashTableCatBaseUnknownNvSetValue* pNvSetAttr) { return pNvSetAttr->SetValue(usNvKey, spValue); });
}

// Hands a whole table of strings to the set under usKey in a single SetNvSet call, where the
// variants above set one pair.
HRESULT KDNHtUtil::SetValue(const CATUnicodeString& usKey, const CATHashTabKDNHashTableStringValue& NvSetHt,
                            CATHashTabKDNHashTableNvSetValue* pHt)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::SetValue");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_ASSERT(pHt != NULL);
  return SetIntoNvSet<KDNHashTableNvSetValue>(
      usKey, pHt, "pNvSetAttr->SetNvSet",
      [&](KDNHashTableNvSetValue* pNvSetAttr) { return pNvSetAttr->SetNvSet(NvSetHt); });
}

namespace {

// The list value stored under usKey, made and stored empty when absent.
HRESULT GetOrMakeListValue(const CATUnicodeString& usKey, CATHashTabKDNHashTableCatBaseUnknownListValue* pHt,
                           KDNHashTableCatBaseUnknownListValue** ppListValue)
{
  KDNHashTableValue* pAttribute = nullptr;
  if (SUCCEEDED(KDNHashTableUtil::Find(usKey, pHt, &pAttribute, 1))) {
    *ppListValue = static_cast<KDNHashTableCatBaseUnknownListValue*>(pAttribute);
    KDN_RETURN_OK;
  }
  KDNHashTableCatBaseUnknownListValue* pListValue = new KDNHashTableCatBaseUnknownListValue(usKey);
  // The last flag makes Insert refuse an existing key. After the miss above there is none, so
  // nothing stored can be replaced by the empty list.
  HRESULT hr = KDNHashTableUtil::Insert(pListValue, pHt, 1, 1);
  if (FAILED(hr)) {
    delete pListValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  *ppListValue = pListValue;
  KDN_RETURN_OK;
}

}  // namespace

// Pushes one object on to the list under usKey. The first object for a key creates the list, so
// callers need not prepare it.
HRESULT KDNHtUtil::AddValue(const CATUnicodeString& usKey, const CATBaseUnknown_var& spValue,
                            CATHashTabKDNHashTableCatBaseUnknownListValue* pHt)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::AddValue");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_ASSERT(pHt != NULL);

  KDNHashTableCatBaseUnknownListValue* pListValue = nullptr;
  HRESULT hr = GetOrMakeListValue(usKey, pHt, &pListValue);
  if (FAILED(hr)) return hr;
  pListValue->PushValue(spValue, 0);
  KDN_RETURN_OK;
}

// Gives the list under usKey new contents while keeping the list object itself, so pointers to it
// stay good. A key not yet in the table gets its list here.
HRESULT KDNHtUtil::ReplaceValues(const CATUnicodeString& usKey, const CATListValCATBaseUnknown_var& Values,
                                 CATHashTabKDNHashTableCatBaseUnknownListValue* pHt)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::ReplaceValues");
  KDN_CHECK_NOT_EMPTY(usKey);
  KDN_CHECK_ASSERT(pHt != NULL);

  KDNHashTableCatBaseUnknownListValue* pListValue = nullptr;
  HRESULT hr = GetOrMakeListValue(usKey, pHt, &pListValue);
  if (FAILED(hr)) return hr;
  pListValue->ReplaceValues(Values);
  KDN_RETURN_OK;
}

// Pushes each object of the source on to the target list with the same key, making lists as
// needed. Target keys that the source lacks are not touched. An empty key in the source fails in
// AddValue, and what was added before it stays.
HRESULT KDNHtUtil::AddHashtableContent(const CATHashTabKDNHashTableCatBaseUnknownValue& SourceHt,
                                       CATHashTabKDNHashTableCatBaseUnknownListValue* pHt)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::AddHashtableContent");
  KDN_CHECK_ASSERT(pHt != NULL);

  int position = 0;
  while (KDNHashTableCatBaseUnknownValue* pValue = SourceHt.Next(position))
    KDN_CHECK_HR(AddValue(pValue->GetKey(), pValue->GetValue(), pHt), "KDNHtUtil::AddValue");
  KDN_RETURN_OK;
}

// Makes the target hold the same pairs as the source. Its former values are destroyed first, so an
// error on the way leaves it with only the pairs copied so far.
HRESULT KDNHtUtil::CopyHashtable(const CATHashTabKDNHashTableStringValue& SourceHt,
                                 CATHashTabKDNHashTableStringValue* pToHt)
{
  KDN_DEBUG_SCOPE("KDNHtUtil::CopyHashtable");
  KDN_CHECK_ASSERT(pToHt != NULL);
  // A table is a copy of itself already; emptying it first would lose it.
  if (pToHt == &SourceHt) KDN_RETURN_OK;

  KDN_CHECK_HR(KDNHashTableUtil::RemoveAll(pToHt, 1), "KDNHashTableUtil::RemoveAll");
  int position = 0;
  // SetValue makes a new value object for each pair. The two tables share none, and either can be
  // emptied with deletion without harming the other. It also refuses an empty key, which would end
  // the copy with an error.
  while (KDNHashTableStringValue* pValue = SourceHt.Next(position))
    KDN_CHECK_HR(SetValue(pValue->GetKey(), pValue->GetValue(), pToHt), "SetValue");
  KDN_RETURN_OK;
}
