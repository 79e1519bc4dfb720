#ifndef KDNHashTableUtil_h
#define KDNHashTableUtil_h
// Operations over the typed hash tables (KDNHashTableValue.h): size classes,
// the key hash, insertion with replace-or-refuse, add-if-absent, lookup with a
// fallback scan and process-wide statistics, removal, and the XML form.
//
// Every operation takes the table as CATHashTabKDNHashTableValue; a table of
// any kind stands for it. Flags are one-byte values (0 false, 1 true).
// Results follow the internal-error convention (KDNErrorUtil.h): null table,
// value or output pointers fail with an assertion error and change nothing;
// "not found" and "already present" are plain failures.
//
// Ownership: a value handed to Insert or SetAdd belongs to the table when the
// call succeeds. A refused value stays with the caller, who destroys it;
// handing over a value that is already the one stored under its key is a
// success that changes nothing (the table keeps it).
//
// XML form of a string, string-list or name-value-set table:
//   <name><htStrAttr key= "k" value = "v" />...</name>
//   <name><htStrListAttr key= "k" ><entry value = "v" />...</htStrListAttr></name>
//   <name><htNvSetAttr key= "k" ><entry name= "n" value = "v" />...</htNvSetAttr></name>
// Keys, names and values are escaped once (control characters, line feeds
// included, are dropped); nothing stands between the elements.

#include <cstdint>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNHashtableSize.h"

class CATHashTabKDNHashTableValue;
class CATHashTabKDNHashTableStringValue;
class CATHashTabKDNHashTableStringListValue;
class CATHashTabKDNHashTableNvSetValue;
class CATIDOMElement_var;
class KDNHashTableValue;

class KDNHashTableUtil {
 public:
  // The bucket count of a size class (20, 1000, 20000, 100000, 2000000). Any
  // other value throws the assertion error.
  static int GetHashTableSize(KDNHashtableSize HashtableSize);

  // The value stored under usKey (still owned by the table) into
  // *ppAttribute, or a plain failure with *ppAttribute null. With
  // bCountNotFound a miss is counted in s_NbNotFound.
  static HRESULT Find(const CATUnicodeString& usKey, const CATHashTabKDNHashTableValue* pHashTable,
                      KDNHashTableValue** ppAttribute, const unsigned char& bCountNotFound);

  // Inserts the value. Key absent: stored. Key present: with bFailIfExists the
  // user error "KDNMessageUtil.KeyAlreadyExistsInTable_1121" (the table keeps
  // its value, the caller keeps the new one); else the old value is removed
  // (destroyed with bDeleteOld) and the new one stored. pbKeyExisted tells
  // whether the key was present; pusOldValue receives the old value's text.
  static HRESULT Insert(KDNHashTableValue* pAttribute, CATHashTabKDNHashTableValue* pHashTable,
                        const unsigned char& bDeleteOld, const unsigned char& bFailIfExists,
                        unsigned char* pbKeyExisted = nullptr, CATUnicodeString* pusOldValue = nullptr);

  // Inserts the value only when its key is absent; a present key is a plain
  // failure (pbKeyExisted 1, and when both outputs are given the stored
  // value's text in pusExistingValue).
  static HRESULT SetAdd(KDNHashTableValue* pAttribute, CATHashTabKDNHashTableValue* pHashTable,
                        unsigned char* pbKeyExisted = nullptr, CATUnicodeString* pusExistingValue = nullptr,
                        const unsigned char& bTrace = 0);

  // Removes the value stored under usKey, destroying it with bDelete; an
  // absent key is no failure (traced with bTraceMissing).
  static HRESULT Remove(const CATUnicodeString& usKey, CATHashTabKDNHashTableValue* pHashTable,
                        const unsigned char& bDelete, const unsigned char& bTraceMissing = 0);
  // Removes the stored value with the key of the given one (which need not be
  // the same object); nothing stored under that key is an assertion error.
  static HRESULT Remove(KDNHashTableValue* pAttributeToBeRemoved, CATHashTabKDNHashTableValue* pHashTable,
                        const unsigned char& bDelete);
  // Empties the table, destroying the values with bDelete.
  static HRESULT RemoveAll(CATHashTabKDNHashTableValue* pHashTable, const unsigned char& bDelete);

  // The strings of the table's string values, in iteration order.
  static HRESULT ValuesToStringList(const CATHashTabKDNHashTableValue* pHashTable,
                                    CATListValCATUnicodeString* pValueStrings);

  // Trace lines with the three lookup counters.
  static HRESULT PrintFindStatistics();

  // Appends the table as XML (above) inside an element named usName, which
  // must be an XML name. A table of any other kind, or holding values of
  // several kinds, fails and appends nothing.
  static HRESULT WriteToXml(const CATHashTabKDNHashTableValue* pHashTable, const CATUnicodeString& usName,
                            CATUnicodeString* pusXmlString);
  // Adds the values of the element's htStrAttr, htStrListAttr and htNvSetAttr
  // children to the table; values already in the table win over elements
  // with the same key. Elements of a kind the table cannot hold fail the load.
  static HRESULT LoadHtFromXml(CATHashTabKDNHashTableValue* pHashTable, const CATIDOMElement_var& spIDOMElement);

  // Size classes.
  static const int s_HashtableSizeSmall;
  static const int s_HashtableSizeMedium;
  static const int s_HashtableSizeLarge;
  static const int s_HashtableSizeXLarge;
  static const int s_HashtableSizeXXLarge;

  // Lookup statistics of the process: found by the hash lookup, found only by
  // the fallback scan, not found (counted when asked). 64 bits wide, so that
  // no session lasts long enough to overflow them.
  static std::uint64_t s_NbFoundByHashKey;
  static std::uint64_t s_NbFoundByTraversingTable;
  static std::uint64_t s_NbNotFound;

 private:
  KDNHashTableUtil() = delete;

  static HRESULT WriteStrHtAttributesToXml(const CATHashTabKDNHashTableValue* pHashTable,
                                           CATUnicodeString* pusXmlString);
  static HRESULT WriteStrListHtAttributesToXml(const CATHashTabKDNHashTableValue* pHashTable,
                                               CATUnicodeString* pusXmlString);
  static HRESULT WriteNvSetHtAttributesToXml(const CATHashTabKDNHashTableValue* pHashTable,
                                             CATUnicodeString* pusXmlString);
  static HRESULT LoadStrHtAttributes(const CATListValCATBaseUnknown_var& Elements, CATHashTabKDNHashTableValue* pHashTable);
  static HRESULT LoadStrListHtAttributes(const CATListValCATBaseUnknown_var& Elements, CATHashTabKDNHashTableValue* pHashTable);
  static HRESULT LoadNvSetHtAttributes(const CATListValCATBaseUnknown_var& Elements, CATHashTabKDNHashTableValue* pHashTable);
};

// The key hash: sets ioHash to the hash of the string and returns it. Over the
// bytes b of the key's narrow form (each read as a signed byte):
// h = h * 65599 + b, on unsigned 32-bit integers, from h = 0.
unsigned int& operator%=(unsigned int& ioHash, const CATUnicodeString& iString);

#endif
