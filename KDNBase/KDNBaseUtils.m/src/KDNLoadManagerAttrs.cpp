// The load registry's per-node attribute sets and the flags and records kept
// in them; the temporary CATProducts and the verified part numbers.

#include "CATDocument.h"
#include "CATError.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNLoadManagerInternal.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

namespace LMI = KDNLoadManagerInternal;

namespace {

// An entry of a list record must come back as one entry: it cannot hold the
// separator. An empty entry is stored as it comes (it reads back empty).
bool LmIsListEntry(const CATUnicodeString& usEntry) { return usEntry.SearchSubString("|") < 0; }

}  // namespace

// ---- the store ----------------------------------------------------------------------------------

CATHashTabKDNHashTableNvSetValue* KDNLoadManager::RefTable(unsigned char bPersistent) {
  // Any non-zero flag picks the persistent table, zero the temporary one. The two are separate
  // stores, so a value written with one flag is not found by a read with the other.
  // "ProcessedAtLoad", for example, is both written and read with 0.
  return bPersistent ? &m_PersRefAttrNvSetHashTable : &m_TempRefAttrNvSetHashTable;
}
// Same choice for instance attributes. The keys here are built from the parent's part number and
// an instance name, not from the part number of the instance's own reference.
CATHashTabKDNHashTableNvSetValue* KDNLoadManager::InstTable(unsigned char bPersistent) {
  return bPersistent ? &m_PersInstAttrNvSetHashTable : &m_TempInstAttrNvSetHashTable;
}
// Same choice for attributes kept per file name.
CATHashTabKDNHashTableNvSetValue* KDNLoadManager::FileTable(unsigned char bPersistent) {
  return bPersistent ? &m_PersFileAttrNvSetHashTable : &m_TempFileAttrNvSetHashTable;
}

// Sets one value in the set of usKey and creates the set when the key is new. The look-up is done
// here and the writing in SetNvAttrInSet, so that callers which already hold the set can skip the
// look-up.
HRESULT KDNLoadManager::SetNvAttr(CATHashTabKDNHashTableNvSetValue* pTable, const CATUnicodeString& usKey,
                                  const CATUnicodeString& usName, const CATUnicodeString& usValue) {
  // A failed look-up is turned into a null set, which SetNvAttrInSet takes as the order to make a
  // new one. pFound must therefore not keep a stale pointer after a failure.
  KDNHashTableValue* pFound = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usKey, pTable, &pFound, 1))) pFound = nullptr;
  return SetNvAttrInSet(pTable, static_cast<KDNHashTableNvSetValue*>(pFound), usKey, usName, usValue);
}

// Sets two values under one key, with a single look-up when the key exists already. The results
// stay apart: the return value belongs to the first value and *phrSecond to the second, so a
// caller has to check both.
HRESULT KDNLoadManager::SetNvAttrPair(CATHashTabKDNHashTableNvSetValue* pTable, const CATUnicodeString& usKey,
                                      const CATUnicodeString& usName1, const CATUnicodeString& usValue1,
                                      const CATUnicodeString& usName2, const CATUnicodeString& usValue2,
                                      HRESULT* phrSecond) {
  *phrSecond = S_OK;
  KDNHashTableValue* pFound = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usKey, pTable, &pFound, 1))) pFound = nullptr;
  // When pFound is null this call makes the set and puts it in the table, but pFound itself stays
  // null. That is why a second look-up may follow before the second value is written.
  const HRESULT hr = SetNvAttrInSet(pTable, static_cast<KDNHashTableNvSetValue*>(pFound), usKey, usName1, usValue1);
  // The second value is not tried after a failed first one, and *phrSecond then still reads S_OK.
  // The return value has to be checked before *phrSecond.
  if (FAILED(hr)) return hr;
  // A key new to the table has the set the first value made.
  if (!pFound && FAILED(KDNHashTableUtil::Find(usKey, pTable, &pFound, 1))) pFound = nullptr;
  *phrSecond = SetNvAttrInSet(pTable, static_cast<KDNHashTableNvSetValue*>(pFound), usKey, usName2, usValue2);
  // hr is the first value's result. A failure of the second value shows in *phrSecond only.
  return hr;
}

// Common end of the registry's writes: pSet is the set found for usKey, or null when there is
// none. usKey is used only to make a new set, so with a set given the value goes into that set
// whatever usKey says. pcSetStep names the failing step in the error of the final SetValue.
HRESULT KDNLoadManager::SetNvAttrInSet(CATHashTabKDNHashTableNvSetValue* pTable, KDNHashTableNvSetValue* pSet,
                                       const CATUnicodeString& usKey, const CATUnicodeString& usName,
                                       const CATUnicodeString& usValue, const char* pcSetStep) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetNvAttr");
  if (pSet) {
    // The value it has already: nothing changes (the look-up fails plainly,
    // a caller's pending error stays).
    if (pSet->HoldsValue(usName, usValue)) KDN_RETURN_OK;
    // Reached only when the stored value is missing or different, so writing an equal value again
    // does not count as a change.
    NoteChange();
  } else {
    // A new key is a change in any case, so there is nothing to compare first.
    NoteChange();
    // The failed look-up that led here may have left a last error. A key that is not there yet is
    // the normal case for a first write, so that error is dropped before the new set is made.
    CATError::CATCleanLastError();
    pSet = new KDNHashTableNvSetValue(usKey, 100);
    // Once the insert succeeds the table holds the set and this method must not delete it. The
    // value is written afterwards, through the same pointer.
    HRESULT hr = KDNHashTableUtil::Insert(pSet, pTable, 1, 0);
    if (FAILED(hr)) {
      // The table did not take the set, so it still belongs to this method and is freed here. The
      // check that follows has to leave the method, because pSet is dangling from here on.
      delete pSet;
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    }
  }
  // Shared by both branches: the set found and the set just made. If this fails for a new key, the
  // set stays in the table without the value.
  KDN_CHECK_HR(pSet->SetValue(usName, usValue), pcSetStep);
  KDN_RETURN_OK;
}

// Quiet read: it reports a missing key or name by its result alone and leaves the error text to
// the caller. pbKeyFound is optional and separates the two misses: 0 means no set for the key, 1
// with a failed result means that the set exists but has no such name.
HRESULT KDNLoadManager::FindNvAttr(CATHashTabKDNHashTableNvSetValue* pTable, const CATUnicodeString& usKey,
                                   const CATUnicodeString& usName, CATUnicodeString* pusValue,
                                   unsigned char* pbKeyFound) {
  // Cleared before the first possible return, so a caller never reads an old value out of it after
  // a failure.
  if (pbKeyFound) *pbKeyFound = 0;
  if (!pusValue) KDN_RETURN_FAIL;
  KDNHashTableValue* pFound = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usKey, pTable, &pFound, 1)) || !pFound) KDN_RETURN_FAIL;
  // Set before the name is looked up, so it stays 1 when only the name is missing. FindInstAttr
  // relies on this to decide whether a second key may be tried.
  if (pbKeyFound) *pbKeyFound = 1;
  return static_cast<KDNHashTableNvSetValue*>(pFound)->FindValue(usName, pusValue);
}

// Read for callers to whom a missing value is an error. It uses the quiet FindNvAttr and, on a
// miss, raises the error for the step that failed: the look-up of the key or the look-up of the
// name within the set.
HRESULT KDNLoadManager::GetNvAttr(CATHashTabKDNHashTableNvSetValue* pTable, const CATUnicodeString& usKey,
                                  const CATUnicodeString& usName, CATUnicodeString* pusAttrValue) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetNvAttr");
  KDN_CHECK_ASSERT(pusAttrValue != NULL);
  unsigned char bKeyFound = 0;
  if (SUCCEEDED(FindNvAttr(pTable, usKey, usName, pusAttrValue, &bKeyFound))) KDN_RETURN_OK;
  // The internal error of the step that found nothing, with its trace line.
  const char* const pcFailedStep = bKeyFound ? "pRefNvSetAttr->GetValue" : "KDNHashTableUtil::Find";
  // The same step name goes into the error and into the check, so that the trace line names the
  // step which really found nothing.
  KDN_CHECK_HR(KDN_SILENT_FIND_ERROR(pcFailedStep), pcFailedStep);
  KDN_RETURN_OK;
}

// Removes one name from the set of usKey. Removing something that is not there counts as done, so
// both ways through the method end in success. A set that loses its last value stays in the table.
HRESULT KDNLoadManager::RemoveNvAttr(CATHashTabKDNHashTableNvSetValue* pTable, const CATUnicodeString& usKey,
                                     const CATUnicodeString& usName) {
  KDN_DEBUG_SCOPE("KDNLoadManager::RemoveNvAttr");
  // Noted before the look-up, so a call that finds nothing to remove is noted as well.
  NoteChange();
  KDNHashTableValue* pFound = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usKey, pTable, &pFound, 1)) || !pFound) {
    // No set for the key means there is nothing to remove. The error of the look-up is cleared so
    // that it does not show up later as the cause of some other failure.
    CATError::CATCleanLastError();
    KDN_RETURN_OK;
  }
  // A name missing from an existing set is no error for the caller either, so the result of the
  // removal is forgotten.
  KDNErrorUtil::ForgetError(static_cast<KDNHashTableNvSetValue*>(pFound)->RemoveValue(usName));
  KDN_RETURN_OK;
}

// Attributes of a reference, addressed directly by part number. The variants that take a product
// first work out its link part number and then end in the same table under the same key, so both
// kinds of call see the same values.
HRESULT KDNLoadManager::SetPsnNodeRefAttr(const CATUnicodeString& usPartNumber, const CATUnicodeString& usName,
                                          const CATUnicodeString& usValue, unsigned char bPersistent) {
  return SetNvAttr(RefTable(bPersistent), usPartNumber, usName, usValue);
}

HRESULT KDNLoadManager::RemovePsnNodeRefAttr(const CATUnicodeString& usPartNumber, const CATUnicodeString& usName,
                                             unsigned char bPersistent) {
  return RemoveNvAttr(RefTable(bPersistent), usPartNumber, usName);
}

// A file name without a set and a set without usName both make this read fail. Callers that treat
// a missing value as a plain "no" use FindNvAttr on the file table instead.
HRESULT KDNLoadManager::GetFileNameAttr(const CATUnicodeString& usFileName, const CATUnicodeString& usName,
                                        CATUnicodeString* pusAttrValue, unsigned char bPersistent) {
  return GetNvAttr(FileTable(bPersistent), usFileName, usName, pusAttrValue);
}

HRESULT KDNLoadManager::SetFileNameAttr(const CATUnicodeString& usFileName, const CATUnicodeString& usName,
                                        const CATUnicodeString& usValue, unsigned char bPersistent) {
  return SetNvAttr(FileTable(bPersistent), usFileName, usName, usValue);
}

HRESULT KDNLoadManager::GetPsnNodeRefAttr(const CATUnicodeString& usPartNumber, const CATUnicodeString& usName,
                                          CATUnicodeString* pusAttrValue, const unsigned char& bPersistent) {
  return GetNvAttr(RefTable(bPersistent), usPartNumber, usName, pusAttrValue);
}

// Gives the key under which a product's reference attributes are stored: its CATIA part number for
// links. The product-based reads, writes and removals in this part of the registry get their key
// here, which keeps them on the same set.
HRESULT KDNLoadManager::LinkPartNumberOfProduct(const CATIProduct_var& spIProduct, unsigned char bLoadDocument,
                                                CATUnicodeString* pusPartNumber) {
  KDN_DEBUG_SCOPE("KDNLoadManager::LinkPartNumberOfProduct");
  // Tested before the KDNILinkToKdn interface is asked for, so a null product gets its own error,
  // different from that of a product without the interface.
  if (!spIProduct) return KDNErrorUtil::NoInterfaceReturn("spIProductOnReferencePsnNode", __FILE__, __LINE__);
  KDNILinkToKdn_var spILinkToKdn(spIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  KDN_CHECK_HR(spILinkToKdn->GetCatiaPartNumberForLink(pusPartNumber, bLoadDocument, NULL),
               "spILinkToKdn->GetCatiaPartNumberForLink");
  KDN_RETURN_OK;
}

// Reads by product, with an error when nothing is stored. FindPsnNodeRefAttr does the same without
// raising an error for a missing value.
HRESULT KDNLoadManager::GetPsnNodeRefAttr(const CATIProduct_var& spIProduct, const CATUnicodeString& usName,
                                          CATUnicodeString* pusAttrValue, const unsigned char& bLoadDocument,
                                          const unsigned char& bPersistent) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPsnNodeRefAttr");
  // LinkPartNumberOfProduct makes this test too. Made here, it comes before the check of the
  // output pointer, so a null product is reported as such even when both arguments are null.
  if (!spIProduct) return KDNErrorUtil::NoInterfaceReturn("spIProductOnReferencePsnNode", __FILE__, __LINE__);
  KDN_CHECK_ASSERT(pusAttrValue != NULL);
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(LinkPartNumberOfProduct(spIProduct, bLoadDocument, &usPartNumber), "LinkPartNumberOfProduct");
  return GetNvAttr(RefTable(bPersistent), usPartNumber, usName, pusAttrValue);
}

// Quiet counterpart of GetPsnNodeRefAttr. Only the missing value is quiet: a null product, or one
// without a link part number, still goes through the checks of LinkPartNumberOfProduct. The debug
// scope carries the name of GetPsnNodeRefAttr, so both appear under one name in a trace.
HRESULT KDNLoadManager::FindPsnNodeRefAttr(const CATIProduct_var& spIProduct, const CATUnicodeString& usName,
                                           CATUnicodeString* pusAttrValue, unsigned char bLoadDocument,
                                           unsigned char bPersistent) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPsnNodeRefAttr");
  KDN_CHECK_ASSERT(pusAttrValue != NULL);
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(LinkPartNumberOfProduct(spIProduct, bLoadDocument, &usPartNumber), "LinkPartNumberOfProduct");
  return FindNvAttr(RefTable(bPersistent), usPartNumber, usName, pusAttrValue);
}

// Writes under the product's link part number. Since SetNvAttr works per reference, the value
// holds for every instance whose product gives the same part number. SetPsnNodeInstAttr is the one
// for a single instance.
HRESULT KDNLoadManager::SetPsnNodeRefAttr(const CATIProduct_var& spIProduct, const CATUnicodeString& usName,
                                          const CATUnicodeString& usValue, const unsigned char& bLoadDocument,
                                          const unsigned char& bPersistent) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetPsnNodeRefAttr");
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(LinkPartNumberOfProduct(spIProduct, bLoadDocument, &usPartNumber), "LinkPartNumberOfProduct");
  return SetNvAttr(RefTable(bPersistent), usPartNumber, usName, usValue);
}

// Fails only when the part number cannot be determined. Once the key is known, a missing attribute
// counts as removed.
HRESULT KDNLoadManager::RemovePsnNodeRefAttr(const CATIProduct_var& spIProduct, const CATUnicodeString& usName,
                                             const unsigned char& bLoadDocument, const unsigned char& bPersistent) {
  KDN_DEBUG_SCOPE("KDNLoadManager::RemovePsnNodeRefAttr");
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(LinkPartNumberOfProduct(spIProduct, bLoadDocument, &usPartNumber), "LinkPartNumberOfProduct");
  return RemovePsnNodeRefAttr(usPartNumber, usName, bPersistent);
}

// Hands out the set itself and not a copy, and makes an empty one when the key is new, so merely
// asking for it adds an entry to the table. The table keeps the set: the caller must not delete
// it, nor use the pointer after the entry has gone.
HRESULT KDNLoadManager::GetCatiaAttributesNvSetPtr(const CATUnicodeString& usNodeKey,
                                                   KDNHashTableNvSetValue** ppCatiaAttributesNvSet) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetCatiaAttributesNvSetPtr");
  KDN_CHECK_ASSERT(ppCatiaAttributesNvSet != NULL);
  // The holder may change the set through the pointer.
  NoteChange();
  KDNHashTableValue* pFound = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usNodeKey, &m_CatiaAttrNvSetHashTable, &pFound, 1)) || !pFound) {
    CATError::CATCleanLastError();
    KDNHashTableNvSetValue* pSet = new KDNHashTableNvSetValue(usNodeKey, 100);
    // On success the table holds the new set. On failure it is deleted and the check must leave
    // the method, so that the caller's pointer is never set to a freed set.
    HRESULT hr = KDNHashTableUtil::Insert(pSet, &m_CatiaAttrNvSetHashTable, 1, 0);
    if (FAILED(hr)) {
      delete pSet;
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    }
    // From here on a found set and a new one are treated alike.
    pFound = pSet;
  }
  *ppCatiaAttributesNvSet = static_cast<KDNHashTableNvSetValue*>(pFound);
  KDN_RETURN_OK;
}

// Sets a CATIA attribute of a node through GetCatiaAttributesNvSetPtr, which makes the set when
// needed.
HRESULT KDNLoadManager::SetCatiaAttr(const CATUnicodeString& usNodeKey, const CATUnicodeString& usName,
                                     const CATUnicodeString& usValue) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetCatiaAttr");
  // The value it has already: nothing changes.
  KDNHashTableValue* pFound = nullptr;
  // This look-up comes first because GetCatiaAttributesNvSetPtr notes a change on each call that
  // gets past its pointer check. Without it, writing an equal value again would count as a change.
  if (SUCCEEDED(KDNHashTableUtil::Find(usNodeKey, &m_CatiaAttrNvSetHashTable, &pFound, 1)) && pFound &&
      static_cast<KDNHashTableNvSetValue*>(pFound)->HoldsValue(usName, usValue))
    KDN_RETURN_OK;
  // The set is fetched a second time through the method that can also create it. pFound above may
  // be null, or may point to a set that does not hold the value.
  KDNHashTableNvSetValue* pCatiaAttrsNvSet = NULL;
  KDN_CHECK_HR(GetCatiaAttributesNvSetPtr(usNodeKey, &pCatiaAttrsNvSet), "GetCatiaAttributesNvSetPtr");
  KDN_CHECK_ASSERT(pCatiaAttrsNvSet != NULL);
  KDN_CHECK_HR(pCatiaAttrsNvSet->SetValue(usName, usValue), "pCatiaAttrsNvSet->SetValue");
  KDN_RETURN_OK;
}

// Only reads, so unlike GetCatiaAttributesNvSetPtr it neither creates a set for an unknown node
// nor notes a change.
HRESULT KDNLoadManager::GetCatiaAttr(const CATUnicodeString& usNodeKey, const CATUnicodeString& usName,
                                     CATUnicodeString* pusValue) {
  return GetNvAttr(&m_CatiaAttrNvSetHashTable, usNodeKey, usName, pusValue);
}

// Gives the PLM id stored for a drawing by SetOriginatesFrom. Both use the persistent file table
// with the drawing's file name as key, so the name has to be spelled the same way in both calls.
HRESULT KDNLoadManager::GetOriginatesFrom(const CATUnicodeString& usDrwFileName,
                                          CATUnicodeString* pusPlmIdOnOriginatedCad) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetOriginatesFrom");
  KDN_CHECK_ASSERT(usDrwFileName.GetLengthInChar());
  KDN_CHECK_ASSERT(pusPlmIdOnOriginatedCad != NULL);
  HRESULT hr = GetFileNameAttr(usDrwFileName, "OriginatedFromCad", pusPlmIdOnOriginatedCad, 1);
  if (FAILED(hr)) {
    // A drawing that was not duplicated: the error of the read stays the
    // last error for the caller, who takes the failure as the answer.
    KDN_TRACE("KDNLoadManager::GetOriginatesFrom -> ", "no 'OriginatedFromCad' for '", usDrwFileName, "'");
    // A plain E_FAIL is returned in place of the result of the read, so a caller cannot tell from
    // it whether the file name or only the attribute was missing.
    return E_FAIL;
  }
  KDN_RETURN_OK;
}

// An empty file name or id is refused before anything is stored. A drawing without an origin is
// expressed by having no entry, not by an empty one.
HRESULT KDNLoadManager::SetOriginatesFrom(const CATUnicodeString& usDrwFileName,
                                          const CATUnicodeString& usPlmIdOnOriginatedCad) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetOriginatesFrom");
  KDN_CHECK_ASSERT(usDrwFileName.GetLengthInChar());
  KDN_CHECK_ASSERT(usPlmIdOnOriginatedCad.GetLengthInChar());
  KDN_CHECK_HR(SetFileNameAttr(usDrwFileName, "OriginatedFromCad", usPlmIdOnOriginatedCad, 1), "SetFileNameAttr");
  KDN_RETURN_OK;
}

// Stores a value for one instance that may be known under two names. Take names A and B under one
// parent. If only B has a set, the value goes there; if both have one, it goes to A; if neither
// has, a new set is made under A. FindInstAttr tries the keys in the same order, so it finds what
// was written here.
HRESULT KDNLoadManager::SetPsnNodeInstAttr(const CATUnicodeString& usParentPartNumber,
                                           const CATUnicodeString& usInstanceName,
                                           const CATUnicodeString& usSecondInstanceName, const CATUnicodeString& usName,
                                           const CATUnicodeString& usValue, const unsigned char& bPersistent) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetPsnNodeInstAttr");
  CATHashTabKDNHashTableNvSetValue* pTable = InstTable(bPersistent);
  // The set under the instance's name; without one, the set under its second
  // name when there is one; else a new set under the first.
  const CATUnicodeString usMainKey = LMI::InstanceKey(usParentPartNumber, usInstanceName);
  // pusKey starts at the main key and moves to the second key only when a set was really found
  // there.
  KDNHashTableValue* pFound = nullptr;
  const CATUnicodeString* pusKey = &usMainKey;
  CATUnicodeString usAltKey;
  if (FAILED(KDNHashTableUtil::Find(usMainKey, pTable, &pFound, 1)) || !pFound) {
    // Reset before the second look-up, so that a set is passed on only when the second key really
    // has one.
    pFound = nullptr;
    usAltKey = LMI::InstanceKey(usParentPartNumber, usSecondInstanceName);
    // When both names are equal the keys are equal too, and a second look-up could only repeat the
    // miss.
    if (usAltKey != usMainKey && SUCCEEDED(KDNHashTableUtil::Find(usAltKey, pTable, &pFound, 1)) && pFound)
      pusKey = &usAltKey;
    else
      pFound = nullptr;
  }
  // Without a set under either key, the set is made under the first (the
  // last error cleared, as for every new set).
  KDN_CHECK_HR(SetNvAttrInSet(pTable, static_cast<KDNHashTableNvSetValue*>(pFound), *pusKey, usName, usValue,
                              "pInstNvSetAttr->SetValue"),
               "pInstNvSetAttr->SetValue");
  KDN_RETURN_OK;
}

// Reads an instance attribute and raises an error when it is missing. usInstanceInfo is the
// complete first key; the parent's part number and the second instance name serve only to build
// the alternative key.
HRESULT KDNLoadManager::GetInstAttr(const CATUnicodeString& usInstanceInfo, const CATUnicodeString& usName,
                                    CATUnicodeString* pusAttrValue, unsigned char bTryAlternative,
                                    CATUnicodeString usParentPartNumber, CATUnicodeString usSecondInstanceName,
                                    const unsigned char& bPersistent) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetInstAttr");
  KDN_CHECK_ASSERT(usInstanceInfo != "");
  KDN_CHECK_ASSERT(usName != "");
  KDN_CHECK_ASSERT(pusAttrValue != NULL);
  CATHashTabKDNHashTableNvSetValue* pTable = InstTable(bPersistent);
  KDNHashTableValue* pFound = nullptr;
  CATUnicodeString usKey = usInstanceInfo;
  // The second key is used only when the first has no set at all. For parent "P1" and second name
  // "B.1" it is "P1/B.1". A first key whose set merely lacks usName is not replaced, and the read
  // then fails at the step of the name.
  if (bTryAlternative && FAILED(KDNHashTableUtil::Find(usInstanceInfo, pTable, &pFound, 1)))
    usKey = usParentPartNumber + "/" + usSecondInstanceName;
  unsigned char bKeyFound = 0;
  if (SUCCEEDED(FindNvAttr(pTable, usKey, usName, pusAttrValue, &bKeyFound))) KDN_RETURN_OK;
  // The internal error of the step that found nothing, with its trace line.
  const char* const pcFailedStep = bKeyFound ? "pInstNvSetAttr->GetValue" : "KDNHashTableUtil::Find";
  KDN_CHECK_HR(KDN_SILENT_FIND_ERROR(pcFailedStep), pcFailedStep);
  KDN_RETURN_OK;
}

// Quiet counterpart of GetInstAttr with the same choice of keys. It reads with the first key
// directly and takes the second only if that found no set, which saves a look-up when the first
// key exists. It shares the debug scope name of GetInstAttr.
HRESULT KDNLoadManager::FindInstAttr(const CATUnicodeString& usInstanceInfo, const CATUnicodeString& usName,
                                     CATUnicodeString* pusAttrValue, unsigned char bTryAlternative,
                                     const CATUnicodeString& usParentPartNumber,
                                     const CATUnicodeString& usSecondInstanceName, unsigned char bPersistent) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetInstAttr");
  KDN_CHECK_ASSERT(usInstanceInfo != "");
  KDN_CHECK_ASSERT(usName != "");
  KDN_CHECK_ASSERT(pusAttrValue != NULL);
  CATHashTabKDNHashTableNvSetValue* pTable = InstTable(bPersistent);
  unsigned char bKeyFound = 0;
  if (SUCCEEDED(FindNvAttr(pTable, usInstanceInfo, usName, pusAttrValue, &bKeyFound))) KDN_RETURN_OK;
  // The alternative key only when the first has no set at all.
  if (!bTryAlternative || bKeyFound) KDN_RETURN_FAIL;
  return FindNvAttr(pTable, LMI::InstanceKey(usParentPartNumber, usSecondInstanceName), usName, pusAttrValue);
}

// ---- update and synchronisation flags -----------------------------------------------------------

HRESULT KDNLoadManager::SetIgnoreAtUpdateInst(const CATUnicodeString& usParentPartNumber,
                                              const CATUnicodeString& usInstanceName,
                                              const CATUnicodeString& usSecondInstanceName,
                                              const unsigned char& bValue) {
  // Storing this flag is best effort: a failure is forgotten and traced, and the caller gets
  // success either way. A caller that must know whether the flag was stored has to read it back.
  KDN_DEBUG_SCOPE("KDNLoadManager::SetIgnoreAtUpdateInst");
  HRESULT hr = SetPsnNodeInstAttr(usParentPartNumber, usInstanceName, usSecondInstanceName, LMI::IgnoreAtUpdateInstName(),
                           LMI::BoolText(bValue), 1);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE(usParentPartNumber, "/", usInstanceName, ": instance attribute '", LMI::BoolText(bValue), "' not set");
  }
  KDN_RETURN_OK;
}

// Tells whether an instance is to be left out of an update. Each failure on the way reads as 0,
// the default. A kept answer is used when there is one; otherwise the instance's names are worked
// out and the persistent instance table is read.
HRESULT KDNLoadManager::GetIgnoreAtUpdateInst(const CATIProduct_var& spIProduct, unsigned char* pbIgnoreAtUpdate) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetIgnoreAtUpdateInst");
  KDN_CHECK_ASSERT(pbIgnoreAtUpdate != NULL);
  *pbIgnoreAtUpdate = 0;
  // A null product and a reference have no instance attributes, so they get the default at once.
  // The null test has to come first, since IsReference is called on the product.
  if (!spIProduct || spIProduct->IsReference() == S_OK) KDN_RETURN_OK;
  // The kept answer spares both finding the instance's names and the table look-up.
  if (KeptIgnoreAtUpdateInst(spIProduct, pbIgnoreAtUpdate)) KDN_RETURN_OK;
  // Adds the registry's change count to that of the product structure, because the answer depends
  // on both: on the stored flag, and on the names and parent that make up its key. The sum is
  // compared again after the look-ups.
  const unsigned long ulStateCount = ChangeCount() + CATIProduct::StructureChangeCount();
  CATUnicodeString usParent, usName, usOwnName, usValue;
  unsigned char bDiffers = 0;
  // Gives the parent and the two names that make up the keys. bDiffers is later passed on as the
  // switch that allows the second key to be tried.
  HRESULT hr = KDNPsnTreeUtil::GetInstanceAttributes(spIProduct, &usParent, &usName, &usOwnName, &bDiffers);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    // Returns the default without keeping it, so the next call tries again.
    KDN_RETURN_OK;
  }
  // No attribute stored: not ignored.
  hr = FindInstAttr(LMI::InstanceKey(usParent, usName), LMI::IgnoreAtUpdateInstName(), &usValue, bDiffers, usParent,
                    usOwnName, 1);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    // A failed read may have left something in usValue, so it is emptied before being turned into
    // a flag.
    usValue = "";
  }
  *pbIgnoreAtUpdate = LMI::IsTrueText(usValue);
  // The answer is kept only if the counts are the same as before the look-ups. If something
  // changed meanwhile, this caller still gets the answer, but it is not stored for later calls.
  if (ulStateCount == ChangeCount() + CATIProduct::StructureChangeCount())
    KeepIgnoreAtUpdateInst(spIProduct, *pbIgnoreAtUpdate);
  KDN_RETURN_OK;
}

// Same best-effort rule as the variant by names: a failure is traced with the node and forgotten,
// and success is returned.
HRESULT KDNLoadManager::SetIgnoreAtUpdateInst(const CATIProduct_var& spIProduct, const unsigned char& bValue) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetIgnoreAtUpdateInst");
  const HRESULT hr = SetPsnNodeInstAttr(spIProduct, LMI::IgnoreAtUpdateInstName(), LMI::BoolText(bValue), 1);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE(KDNTraceUtil::GetNodeString(spIProduct), ": instance attribute '", LMI::BoolText(bValue), "' not set");
  }
  KDN_RETURN_OK;
}

// Reads the flag of the reference, which is stored by link part number and so is shared by its
// instances. A missing flag and a part number that cannot be determined both read as 0 with a
// successful result.
HRESULT KDNLoadManager::GetIgnoreAtUpdateRef(const CATIProduct_var& spIProduct, unsigned char* pbIgnoreAtUpdate,
                                             unsigned char bLoadDocument, unsigned char bTrace) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetIgnoreAtUpdateRef");
  KDN_CHECK_ASSERT(pbIgnoreAtUpdate != NULL);
  CATUnicodeString usValue;
  HRESULT hr = FindPsnNodeRefAttr(spIProduct, LMI::IgnoreAtUpdateRefName(), &usValue, bLoadDocument, 1);
  *pbIgnoreAtUpdate = SUCCEEDED(hr) ? LMI::IsTrueText(usValue) : 0;
  // Called after the value has been taken from hr. The error is dropped because a product without
  // a stored flag is the usual case.
  KDNErrorUtil::ForgetError(hr);
  if (bTrace) KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIProduct), "': '", LMI::BoolText(*pbIgnoreAtUpdate), "'");
  KDN_RETURN_OK;
}

// Unlike SetIgnoreAtUpdateInst, this one passes a failure to store on to the caller.
HRESULT KDNLoadManager::SetIgnoreAtUpdateRef(const CATIProduct_var& spIProduct, unsigned char bValue,
                                             unsigned char bLoadDocument, unsigned char bTrace) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetIgnoreAtUpdateRef");
  unsigned char bOld = 0;
  // The old value is wanted for the trace line only, so it is not read when tracing is off. The
  // inner call gets 0 for its own trace, which leaves a single line showing old and new value
  // together.
  if (bTrace) GetIgnoreAtUpdateRef(spIProduct, &bOld, bLoadDocument, 0);
  KDN_CHECK_HR(SetPsnNodeRefAttr(spIProduct, LMI::IgnoreAtUpdateRefName(), LMI::BoolText(bValue), bLoadDocument, 1),
               "SetPsnNodeRefAttr");
  if (bTrace)
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIProduct), "': '", LMI::BoolText(bOld), "' -> '",
              LMI::BoolText(bValue), "'");
  KDN_RETURN_OK;
}

// For callers that already have the link part number. It must be the one that
// LinkPartNumberOfProduct gives for the product, or GetIgnoreAtUpdateRef will not find the flag.
HRESULT KDNLoadManager::SetIgnoreAtUpdateRefOfPartNumber(const CATUnicodeString& usLinkPartNumber,
                                                         unsigned char bValue) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetIgnoreAtUpdateRef");
  KDN_CHECK_HR(SetPsnNodeRefAttr(usLinkPartNumber, LMI::IgnoreAtUpdateRefName(), LMI::BoolText(bValue), 1),
               "SetPsnNodeRefAttr");
  KDN_RETURN_OK;
}

// A part number without a stored flag is an error here, not a 0, and *pbNewInUpdate is then left
// as it was. This differs from GetIgnoreAtUpdateRef and GetPartNumberIsProcessed, where a missing
// flag reads as 0.
HRESULT KDNLoadManager::GetNewInUpdate(const CATUnicodeString& usPartNumber, unsigned char* pbNewInUpdate) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetNewInUpdate");
  KDN_CHECK_ASSERT(usPartNumber != "");
  KDN_CHECK_ASSERT(pbNewInUpdate != NULL);
  CATUnicodeString usValue;
  KDN_CHECK_HR(GetNvAttr(RefTable(1), usPartNumber, "NewInUpdate", &usValue), "GetPsnNodeRefAttr");
  *pbNewInUpdate = LMI::IsTrueText(usValue);
  KDN_RETURN_OK;
}

// Writes 0 as a stored value and does not remove the entry, so GetNewInUpdate succeeds afterwards
// and answers 0.
HRESULT KDNLoadManager::SetNewInUpdate(const CATUnicodeString& usPartNumber, unsigned char bValue) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetNewInUpdate");
  KDN_CHECK_ASSERT(usPartNumber != "");
  KDN_CHECK_HR(SetPsnNodeRefAttr(usPartNumber, "NewInUpdate", LMI::BoolText(bValue), 1), "SetPsnNodeRefAttr");
  KDN_RETURN_OK;
}

// Reads the flag for a PDM node. The key is the class name, a slash and the part number: class
// "Part" and number "4711" give "Part/4711". A flag stored under the bare number "4711" is a
// different entry and is not found this way.
HRESULT KDNLoadManager::GetNewInUpdate(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbNewInUpdate) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetNewInUpdate");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pbNewInUpdate != NULL);
  CATUnicodeString usClass, usPartNumber;
  KDN_CHECK_HR(spIPdmNode->GetClassName(&usClass), "spIPdmNode->GetClassName");
  KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, FALSE, TRUE),
               "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  return GetNewInUpdate(usClass + "/" + usPartNumber, pbNewInUpdate);
}

// Builds the same key as the read above, class name, slash and part number. The two must stay
// alike, or a flag that was set could no longer be read back.
HRESULT KDNLoadManager::SetNewInUpdate(const KDNIPdmNode_var& spIPdmNode, unsigned char bValue) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetNewInUpdate");
  KDN_CHECK_VAR(spIPdmNode);
  CATUnicodeString usClass, usPartNumber;
  KDN_CHECK_HR(spIPdmNode->GetClassName(&usClass), "spIPdmNode->GetClassName");
  KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, FALSE, TRUE),
               "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  return SetNewInUpdate(usClass + "/" + usPartNumber, bValue);
}

// Stores whether a part number needs synchronising and for which reasons, as two values in its
// persistent set. The yes or no is derived from the reasons, so the two agree after a successful
// call.
HRESULT KDNLoadManager::SetSyncIsNecessary(const CATUnicodeString& usPartNumber, KDNSyncReason SyncReasons) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetSyncIsNecessary");
  CATUnicodeString usReasons;
  // The reasons are written as unsigned decimal text, so a value of 6 is stored as "6".
  // SyncIsNecessaryOfPartNumber reads it back with the same "%u" format, and the two formats have
  // to match.
  const int Result = usReasons.BuildFromNum(static_cast<unsigned int>(SyncReasons), "%u");
  KDN_CHECK_ASSERT(Result != 0);
  const CATUnicodeString usNecessary = LMI::BoolText(SyncReasons != KDN_SYNC_REASON_SYNC_NOT_NECESSARY);
  KDN_TRACE("usPartNumber:'", usPartNumber, "', usSyncIsNecessary:'", usNecessary, "', usSyncReasons:'", usReasons,
            "'");
  // Written before the reasons. If the second step fails, the new yes or no is already stored
  // beside the old reasons, and the caller gets the error.
  KDN_CHECK_HR(SetPsnNodeRefAttr(usPartNumber, "SyncIsNecessary", usNecessary, 1), "SetPsnNodeRefAttr");
  // With nothing to synchronise the reasons are removed, not stored as a number. Otherwise those
  // of an earlier call would remain and be read together with the new "not necessary".
  if (SyncReasons != KDN_SYNC_REASON_SYNC_NOT_NECESSARY)
    KDN_CHECK_HR(SetPsnNodeRefAttr(usPartNumber, "SyncReasons", usReasons, 1), "SetPsnNodeRefAttr");
  else
    KDN_CHECK_HR(RemovePsnNodeRefAttr(usPartNumber, "SyncReasons", 1), "RemovePsnNodeRefAttr");
  KDN_RETURN_OK;
}

// Reads what SetSyncIsNecessary stored. pSyncReasons and pbReasonsRead are optional. With
// pbReasonsRead given, reasons that cannot be read as a number end in success with the flag at 0;
// without it they fail the check.
HRESULT KDNLoadManager::SyncIsNecessaryOfPartNumber(const CATUnicodeString& usPartNumber,
                                                    unsigned char* pbSyncIsNecessary, unsigned int* pSyncReasons,
                                                    unsigned char* pbReasonsRead) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetSyncIsNecessary");
  KDN_CHECK_ASSERT(pbSyncIsNecessary != NULL);
  *pbSyncIsNecessary = 0;
  if (pbReasonsRead) *pbReasonsRead = 0;
  // The names and the defaults, made once.
  static const CATUnicodeString s_usNecessaryName("SyncIsNecessary"), s_usReasonsName("SyncReasons");
  // Both values sit in the part number's one set, found once; a product
  // without a set (the common case: nothing to synchronise) is answered
  // without reading or converting anything.
  KDNHashTableValue* pFound = nullptr;
  // Null when the part number has no set. The reads below test for that and fall back to "not
  // necessary" and reasons 0.
  const KDNHashTableNvSetValue* pSet =
      SUCCEEDED(KDNHashTableUtil::Find(usPartNumber, RefTable(1), &pFound, 1)) && pFound
          ? static_cast<KDNHashTableNvSetValue*>(pFound)
          : nullptr;
  CATUnicodeString usValue;
  *pbSyncIsNecessary = pSet && SUCCEEDED(pSet->FindValue(s_usNecessaryName, &usValue)) ? LMI::IsTrueText(usValue) : 0;
  // A caller that wants only the yes or no leaves here. *pbReasonsRead then stays 0, since no
  // reasons were delivered.
  if (!pSyncReasons) {
    if (*pbSyncIsNecessary) KDN_TRACE("'", usPartNumber, "': '", usValue, "'");
    KDN_RETURN_OK;
  }
  CATUnicodeString usReasons;
  // Stays 0 when no reasons are stored. The conversion is then skipped and Result is set to 1, the
  // same value as for a good conversion, so the missing entry passes the check below.
  unsigned int uiReasons = 0;
  // Missing reasons read as none.
  const int Result = pSet && SUCCEEDED(pSet->FindValue(s_usReasonsName, &usReasons))
                         ? usReasons.ConvertToNum(&uiReasons, "%u")
                         : 1;
  // Asked for the run's kept look-ups only: reasons that are no number are
  // then not kept, and not an error.
  if (pbReasonsRead && Result != 1) KDN_RETURN_OK;
  KDN_CHECK_ASSERT(Result == 1);
  *pSyncReasons = uiReasons;
  // Set only once *pSyncReasons has been written, so 1 means that the number there can be used.
  if (pbReasonsRead) *pbReasonsRead = 1;
  if (*pbSyncIsNecessary) KDN_TRACE("'", usPartNumber, "': '", usValue, "', SyncReasons:'", uiReasons, "'");
  KDN_RETURN_OK;
}

// Uses the node's part number alone as key, without the class name that the NewInUpdate flags put
// in front. For number "4711" the key is "4711".
HRESULT KDNLoadManager::SetSyncIsNecessary(const KDNIPdmObjNode_var& spIPdmObjNode, KDNSyncReason SyncReasons) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetSyncIsNecessary");
  KDN_CHECK_VAR(spIPdmObjNode);
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNode, &usPartNumber, FALSE, TRUE),
               "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  KDN_TRACE("spIPdmObjNode:'", KDNTraceUtil::GetNodeString(spIPdmObjNode), "' / '", usPartNumber, "'");
  return SetSyncIsNecessary(usPartNumber, SyncReasons);
}

// Takes its key in the same way as the setter for nodes. The answer is set to 0 before the node is
// checked, so a null node or a failed part number leaves a defined value beside the error.
HRESULT KDNLoadManager::GetSyncIsNecessary(const KDNIPdmObjNode_var& spIPdmObjNode, unsigned char* pbSyncIsNecessary,
                                           unsigned int* pSyncReasons) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetSyncIsNecessary");
  KDN_CHECK_ASSERT(pbSyncIsNecessary != NULL);
  *pbSyncIsNecessary = 0;
  KDN_CHECK_VAR(spIPdmObjNode);
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNode, &usPartNumber, FALSE, TRUE),
               "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  return GetSyncIsNecessary(usPartNumber, pbSyncIsNecessary, pSyncReasons);
}

// The argument is a PDM key, not a part number. Whatever non-zero result Locate gives becomes 1.
unsigned char KDNLoadManager::HasPartToFileRelToDelete(const CATUnicodeString& usPdmKey) {
  return m_PartToFileRelToDeleteSet.Locate(usPdmKey) ? 1 : 0;
}

// Removes a PDM key from the set of part-to-file relations to delete. A key that is not in the set
// is no error; bReportMissing only decides whether it gets a trace line.
HRESULT KDNLoadManager::RemovePartToFileRelToDeleteEntry(const CATUnicodeString& usPdmKey,
                                                         const CATBoolean& bReportMissing) {
  KDN_DEBUG_SCOPE("KDNLoadManager::RemovePartToFileRelToDeleteEntry");
  KDN_TRACE("(PdmKey:'", usPdmKey, "')");
  if (!HasPartToFileRelToDelete(usPdmKey)) {
    if (bReportMissing)
      KDN_TRACE_LINE("KDNLoadManager::RemovePartToFileRelToDeleteEntry -> PdmKey [", usPdmKey, "] not found");
    KDN_RETURN_OK;
  }
  m_PartToFileRelToDeleteSet.RemoveValue(usPdmKey);
  KDN_RETURN_OK;
}

// ---- load-time child records --------------------------------------------------------------------

HRESULT KDNLoadManager::SetChildInstanceInfosAtLoad(const CATUnicodeString& usPartNumber,
                                                    const CATListValCATUnicodeString& InstanceInfos,
                                                    unsigned char bBom) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetChildInstanceInfosAtLoad");
  // All entries are checked before anything is stored. The entries "A" and "B|C", for example,
  // would be joined to "A|B|C" and read back as three.
  for (int i = 1; i <= InstanceInfos.Size(); ++i) KDN_CHECK_ASSERT(LmIsListEntry(InstanceInfos[i]));
  CATUnicodeString usText;
  KDN_CHECK_HR(KDNStringUtil::ConvertListToString(InstanceInfos, "|", &usText), "KDNStringUtil::ConvertListToString");
  // BOM and non-BOM children are kept under separate names, so storing one kind leaves the other
  // as it is.
  KDN_CHECK_HR(SetPsnNodeRefAttr(usPartNumber, bBom ? "ChildInstanceInfos_Bom" : "ChildInstanceInfos_NonBom", usText, 1),
               "SetPsnNodeRefAttr");
  // Marks this kind as processed in the temporary table, while the infos themselves go to the
  // persistent one. It comes after the infos, so a failure to store them leaves the mark unset.
  // ChildInstanceNamesAreProcessed has to read with the same table and name.
  KDN_CHECK_HR(SetPsnNodeRefAttr(usPartNumber, bBom ? "ChildInstanceNamesProcessed_Bom" : "ChildInstanceNamesProcessed_NonBom",
                          "true", 0),
               "SetPsnNodeRefAttr");
  KDN_TRACE("'", usText, "' (", InstanceInfos.Size(), ")");
  KDN_RETURN_OK;
}

// Reads the joined text back and splits it at the separator. pInstanceInfoHt is optional; it is
// handed to the conversion together with a flag for duplicates.
HRESULT KDNLoadManager::GetChildInstanceInfosAtLoad(const CATUnicodeString& usPartNumber,
                                                    CATListValCATUnicodeString* pInstanceInfos, unsigned char bBom,
                                                    CATHashTabKDNHashTableStringValue* pInstanceInfoHt) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetChildInstanceInfosAtLoad");
  KDN_CHECK_ASSERT(pInstanceInfos != NULL);
  CATUnicodeString usText;
  HRESULT hr =
      FindNvAttr(RefTable(1), usPartNumber, bBom ? "ChildInstanceInfos_Bom" : "ChildInstanceInfos_NonBom", &usText);
  // No record for the part number is answered with an empty list and success. To tell "no
  // children" from "not yet stored", a caller can ask ChildInstanceNamesAreProcessed.
  if (FAILED(hr)) {
    pInstanceInfos->RemoveAll();
    KDN_RETURN_OK;
  }
  if (usText.IsNull()) {
    KDN_TRACE("'", usText, "' (", pInstanceInfos->Size(), ")");
    KDN_RETURN_OK;
  }
  // The conversion is asked to report duplicates only when a hash table is given. Without one the
  // flag keeps its 0 and the check below passes, so duplicates are an error only for callers that
  // want the table.
  unsigned char bListContainsDuplicates = 0;
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usText, "|", pInstanceInfos, CATUnicodeChar(), CATUnicodeChar(),
                                                  pInstanceInfoHt, pInstanceInfoHt ? &bListContainsDuplicates : NULL, 0),
               "KDNStringUtil::ConvertStringToList");
  KDN_CHECK_ASSERT(!bListContainsDuplicates);
  KDN_TRACE("'", usText, "' (", pInstanceInfos->Size(), ")");
  KDN_RETURN_OK;
}

// Reads the mark set by SetChildInstanceInfosAtLoad. Nothing stored reads as "not processed", and
// the method succeeds in that case too.
HRESULT KDNLoadManager::ChildInstanceNamesAreProcessed(const CATUnicodeString& usPartNumber, unsigned char* pbProcessed,
                                                       unsigned char bBom) {
  KDN_DEBUG_SCOPE("KDNLoadManager::ChildInstanceNamesAreProcessed");
  KDN_CHECK_ASSERT(pbProcessed != NULL);
  CATUnicodeString usValue;
  HRESULT hr = FindNvAttr(RefTable(0), usPartNumber,
                         bBom ? "ChildInstanceNamesProcessed_Bom" : "ChildInstanceNamesProcessed_NonBom", &usValue);
  *pbProcessed = SUCCEEDED(hr) ? LMI::IsTrueText(usValue) : 0;
  KDN_RETURN_OK;
}

// Same storage as the child instance infos, one persistent text joined with the separator, so the
// same rule for entries applies. No processed mark is set here.
HRESULT KDNLoadManager::SetNonBomRefChildPartNumbersAtLoad(const CATUnicodeString& usPartNumber,
                                                           const CATListValCATUnicodeString& PartNumbers) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetNonBomRefChildPartNumbersAtLoad");
  for (int i = 1; i <= PartNumbers.Size(); ++i) KDN_CHECK_ASSERT(LmIsListEntry(PartNumbers[i]));
  CATUnicodeString usText;
  KDN_CHECK_HR(KDNStringUtil::ConvertListToString(PartNumbers, "|", &usText), "KDNStringUtil::ConvertListToString");
  KDN_CHECK_HR(SetPsnNodeRefAttr(usPartNumber, "NonBomRefChildPartNumbers", usText, 1), "SetPsnNodeRefAttr");
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::GetNonBomRefChildPartNumbersAtLoad(const CATUnicodeString& usPartNumber,
                                                           CATListValCATUnicodeString* pPartNumbers) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetNonBomRefChildPartNumbersAtLoad");
  KDN_CHECK_ASSERT(pPartNumbers != NULL);
  CATUnicodeString usText;
  HRESULT hr = FindNvAttr(RefTable(1), usPartNumber, "NonBomRefChildPartNumbers", &usText);
  // A part number without a record gives an empty list and success, as in
  // GetChildInstanceInfosAtLoad.
  if (FAILED(hr)) {
    pPartNumbers->RemoveAll();
    KDN_RETURN_OK;
  }
  if (usText.IsNull()) KDN_RETURN_OK;
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usText, "|", pPartNumbers), "KDNStringUtil::ConvertStringToList");
  KDN_RETURN_OK;
}

// Kept in the temporary table, as the other processed marks are. GetPartNumberIsProcessed reads
// from there, so both must change together if the flag is ever to be persistent.
HRESULT KDNLoadManager::SetPartNumberIsProcessed(const CATUnicodeString& usPartNumber, const unsigned char& bValue) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetPartNumberIsProcessed");
  KDN_CHECK_HR(SetPsnNodeRefAttr(usPartNumber, "ProcessedAtLoad", LMI::BoolText(bValue), 0), "SetPsnNodeRefAttr");
  KDN_RETURN_OK;
}

// An unknown part number is simply not processed: the answer is 0 and the result success.
HRESULT KDNLoadManager::GetPartNumberIsProcessed(const CATUnicodeString& usPartNumber,
                                                 unsigned char* pbPartNumberIsProcessed) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPartNumberIsProcessed");
  KDN_CHECK_ASSERT(pbPartNumberIsProcessed != NULL);
  CATUnicodeString usValue;
  HRESULT hr = FindNvAttr(RefTable(0), usPartNumber, "ProcessedAtLoad", &usValue);
  *pbPartNumberIsProcessed = SUCCEEDED(hr) ? LMI::IsTrueText(usValue) : 0;
  KDN_RETURN_OK;
}

// ---- archives and files at load -----------------------------------------------------------------

HRESULT KDNLoadManager::GetCatiaFileIsRvqArchiveRoot(const CATUnicodeString& usPartNumber,
                                                     unsigned char* pbPsnReferenceIsRvqArchiveRoot,
                                                     CATUnicodeString* pusArchiveFileName) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetCatiaFileIsRvqArchiveRoot");
  KDN_CHECK_ASSERT(pbPsnReferenceIsRvqArchiveRoot != NULL);
  CATUnicodeString usValue;
  // A missing flag means "not an archive root" and is no error.
  HRESULT hr = FindNvAttr(RefTable(1), usPartNumber, "IsRvqArchiveRoot", &usValue);
  if (FAILED(hr)) {
    *pbPsnReferenceIsRvqArchiveRoot = 0;
    KDN_RETURN_OK;
  }
  *pbPsnReferenceIsRvqArchiveRoot = LMI::IsTrueText(usValue);
  // The file name is read only for a root and only when asked for. A root without a stored file
  // name makes the call fail, although the flag has been set by then; SetCatiaFileIsRvqArchiveRoot
  // therefore stores both.
  if (*pbPsnReferenceIsRvqArchiveRoot && pusArchiveFileName)
    KDN_CHECK_HR(GetNvAttr(RefTable(1), usPartNumber, "RvqArchiveFileName", pusArchiveFileName), "GetPsnNodeRefAttr");
  KDN_RETURN_OK;
}

// Stores the file name even when bValue is 0. That does no harm to the read, which looks at the
// name only when the flag is true.
HRESULT KDNLoadManager::SetCatiaFileIsRvqArchiveRoot(const CATUnicodeString& usPartNumber, const unsigned char& bValue,
                                                     const CATUnicodeString& usArchiveFileName) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetCatiaFileIsRvqArchiveRoot");
  KDN_CHECK_HR(SetPsnNodeRefAttr(usPartNumber, "IsRvqArchiveRoot", LMI::BoolText(bValue), 1), "SetPsnNodeRefAttr");
  KDN_CHECK_HR(SetPsnNodeRefAttr(usPartNumber, "RvqArchiveFileName", usArchiveFileName, 1), "SetPsnNodeRefAttr");
  KDN_TRACE("'", usPartNumber, "': '", LMI::BoolText(bValue), "' ('", usArchiveFileName, "')");
  KDN_RETURN_OK;
}

// Removes both values that the setter stores. The results need no check, because RemoveNvAttr ends
// in success whether or not there was something to remove.
HRESULT KDNLoadManager::RemoveCatiaFileIsRvqArchiveRoot(const CATUnicodeString& usPartNumber) {
  KDN_DEBUG_SCOPE("KDNLoadManager::RemoveCatiaFileIsRvqArchiveRoot");
  RemovePsnNodeRefAttr(usPartNumber, "IsRvqArchiveRoot", 1);
  RemovePsnNodeRefAttr(usPartNumber, "RvqArchiveFileName", 1);
  KDN_RETURN_OK;
}

// The flag is both input and output: it is read when nothing is stored for the file, so the caller
// must set it before the call. With 0 a miss is stored as "not content"; with any other value
// nothing is stored and the flag keeps the caller's value.
HRESULT KDNLoadManager::GetCatiaFileIsRvqArchiveContent(const CATUnicodeString& usFileName,
                                                        unsigned char* pbPsnReferenceIsRvqArchiveContent,
                                                        CATUnicodeString* pusArchiveFileName) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetCatiaFileIsRvqArchiveContent");
  KDN_CHECK_ASSERT(pbPsnReferenceIsRvqArchiveContent != NULL);
  CATUnicodeString usValue;
  HRESULT hr = FindNvAttr(FileTable(1), usFileName, LMI::IsRvqArchiveContentName(), &usValue);
  if (FAILED(hr)) {
    // Asked as "not content": remember that answer for the file, so that later
    // reads find it stored.
    if (!*pbPsnReferenceIsRvqArchiveContent)
      KDN_CHECK_HR(SetFileNameAttr(usFileName, LMI::IsRvqArchiveContentName(), LMI::BoolText(0), 1),
                   "SetFileNameAttr");
    KDN_RETURN_OK;
  }
  *pbPsnReferenceIsRvqArchiveContent = LMI::IsTrueText(usValue);
  // The archive's file name is read only for content and only when asked for, and it must then be
  // stored. The "not content" entry made above has no file name, but its flag of 0 keeps this read
  // from being reached.
  if (*pbPsnReferenceIsRvqArchiveContent && pusArchiveFileName)
    KDN_CHECK_HR(GetFileNameAttr(usFileName, LMI::RvqArchiveFileNameName(), pusArchiveFileName, 1), "GetFileNameAttr");
  KDN_RETURN_OK;
}

// Stores flag and file name together through SetNvAttrPair, which saves a look-up when the file
// already has a set.
HRESULT KDNLoadManager::SetCatiaFileIsRvqArchiveContent(const CATUnicodeString& usFileName, const unsigned char& bValue,
                                                        const CATUnicodeString& usArchiveFileName) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetCatiaFileIsRvqArchiveContent");
  HRESULT hrSecond = S_OK;
  KDN_CHECK_HR(SetNvAttrPair(FileTable(1), usFileName, LMI::IsRvqArchiveContentName(), LMI::BoolText(bValue),
                             LMI::RvqArchiveFileNameName(), usArchiveFileName, &hrSecond),
               "SetFileNameAttr");
  // The pair's return value covers only the flag. Without this second check a file name that was
  // not stored would go unnoticed until GetCatiaFileIsRvqArchiveContent failed to read it.
  KDN_CHECK_HR(hrSecond, "SetFileNameAttr");
  KDN_TRACE("'", usFileName, "': '", LMI::BoolText(bValue), "' ('", usArchiveFileName, "')");
  KDN_RETURN_OK;
}

// Fails when no file name was stored for the part number, so success means that a name has been
// read. The setter refuses empty names.
HRESULT KDNLoadManager::GetPdmFileNameAtLoad(const CATUnicodeString& usPdmPartNumber,
                                             CATUnicodeString* pusPdmFileName) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetPdmFileNameAtLoad");
  KDN_CHECK_ASSERT(usPdmPartNumber != "");
  KDN_CHECK_ASSERT(pusPdmFileName != NULL);
  KDN_CHECK_HR(GetNvAttr(RefTable(1), usPdmPartNumber, LMI::PdmFileNameAtLoadName(), pusPdmFileName),
               "GetPsnNodeRefAttr");
  KDN_RETURN_OK;
}

// Kept in the persistent reference table under the part number from the PDM system. A later call
// for the same part number replaces the name.
HRESULT KDNLoadManager::SetPdmFileNameAtLoad(const CATUnicodeString& usPdmPartNumber,
                                             const CATUnicodeString& usPdmFileName) {
  KDN_DEBUG_SCOPE("KDNLoadManager::SetPdmFileNameAtLoad");
  KDN_CHECK_ASSERT(usPdmPartNumber != "");
  KDN_CHECK_ASSERT(usPdmFileName != "");
  KDN_CHECK_HR(SetPsnNodeRefAttr(usPdmPartNumber, LMI::PdmFileNameAtLoadName(), usPdmFileName, 1), "SetPsnNodeRefAttr");
  KDN_RETURN_OK;
}

// ---- temporary CATProducts and verified part numbers --------------------------------------------

HRESULT KDNLoadManager::AddChildPsnNodesForTempCatProd(const CATUnicodeString& usPartNumber,
                                                       const CATListValCATBaseUnknown_var& ChildNodes) {
  KDN_DEBUG_SCOPE("KDNLoadManager::AddChildPsnNodesForTempCatProd");
  KDNHashTableValue* pFound = nullptr;
  if (SUCCEEDED(KDNHashTableUtil::Find(usPartNumber, &m_TemporaryCatProdChildrenHashTable, &pFound, 0)) && pFound) {
    static_cast<KDNHashTableCatBaseUnknownListValue*>(pFound)->ReplaceValues(ChildNodes);
    KDN_RETURN_OK;
  }
  // Not finding the part number is the normal case for a first call, so the error of the look-up
  // is cleared before the entry is made.
  CATError::CATCleanLastError();
  KDNHashTableCatBaseUnknownListValue* pValue = new KDNHashTableCatBaseUnknownListValue(usPartNumber, ChildNodes);
  HRESULT hr = KDNHashTableUtil::Insert(pValue, &m_TemporaryCatProdChildrenHashTable, 1, 0);
  if (FAILED(hr)) {
    // The table did not take the entry, so it is freed here before the error is passed on. After a
    // successful insert it belongs to the table.
    delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::GetChildrenForTempCatProd(const CATUnicodeString& usPartNumber,
                                                  CATListValCATBaseUnknown_var* pChildNodes,
                                                  const unsigned char& bTrace) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetChildrenForTempCatProd");
  KDN_CHECK_ASSERT(pChildNodes != NULL);
  // Emptied before the look-up, so an unknown part number gives an empty list and success, never
  // the caller's old entries.
  pChildNodes->RemoveAll();
  KDNHashTableValue* pFound = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usPartNumber, &m_TemporaryCatProdChildrenHashTable, &pFound, 1)) || !pFound) {
    CATError::CATCleanLastError();
    if (bTrace) KDN_TRACE("part number '", usPartNumber, "' not found");
    KDN_RETURN_OK;
  }
  pChildNodes->Append(static_cast<KDNHashTableCatBaseUnknownListValue*>(pFound)->GetValues());
  KDN_RETURN_OK;
}

// Tells whether there are temporary CATProducts and, if pPartNumbers is given, lists their part
// numbers. These are appended, so entries already in the list stay in front of them.
HRESULT KDNLoadManager::GetTempCatProdPartNumbers(unsigned char* pbHasTempCatProdNodes,
                                                  CATListValCATUnicodeString* pPartNumbers) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetTempCatProdPartNumbers");
  KDN_CHECK_ASSERT(pbHasTempCatProdNodes != NULL);
  if (m_TemporaryCatProdChildrenHashTable.Size() == 0) {
    *pbHasTempCatProdNodes = 0;
    KDN_RETURN_OK;
  }
  if (pPartNumbers) {
    // Next moves the position on with each call and gives null after the last entry, which ends
    // the loop. The table must not be changed while it runs.
    int position = 0;
    while (KDNHashTableCatBaseUnknownListValue* pValue = m_TemporaryCatProdChildrenHashTable.Next(position)) {
      KDN_CHECK_ASSERT(pValue->GetKey() != "");
      pPartNumbers->Append(pValue->GetKey());
    }
  }
  *pbHasTempCatProdNodes = 1;
  KDN_RETURN_OK;
}

// The result of the removal is not used, so the call succeeds for an unknown part number too. The
// link to the parent is kept in another table and has to be removed with
// RemoveTempProdToParentLink.
HRESULT KDNLoadManager::RemoveTempCatProductEntry(const CATUnicodeString& usPartNumber, const unsigned char& bTrace) {
  KDN_DEBUG_SCOPE("KDNLoadManager::RemoveTempCatProductEntry");
  KDNHashTableUtil::Remove(usPartNumber, &m_TemporaryCatProdChildrenHashTable, 1, bTrace);
  KDN_RETURN_OK;
}

// Links a temporary product to one parent. A second call for the same part number overwrites the
// parent, so there is never more than one per product.
HRESULT KDNLoadManager::AddTempProdToParentLink(const CATUnicodeString& usPartNumber,
                                                const CATUnicodeString& usParentPartNumber) {
  KDN_DEBUG_SCOPE("KDNLoadManager::AddTempProdToParentLink");
  KDNHashTableValue* pFound = nullptr;
  if (SUCCEEDED(KDNHashTableUtil::Find(usPartNumber, &m_TemporaryCatProdToRootHashTable, &pFound, 0)) && pFound) {
    static_cast<KDNHashTableStringValue*>(pFound)->SetValue(usParentPartNumber);
    KDN_RETURN_OK;
  }
  KDNHashTableStringValue* pValue = new KDNHashTableStringValue(usPartNumber, usParentPartNumber);
  HRESULT hr = KDNHashTableUtil::Insert(pValue, &m_TemporaryCatProdToRootHashTable, 1, 0);
  if (FAILED(hr)) {
    delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::GetTempProdLinkForPartNumber(const CATUnicodeString& usPartNumber,
                                                     CATUnicodeString* pusParentPartNumber) {
  KDN_DEBUG_SCOPE("KDNLoadManager::GetTempProdLinkForPartNumber");
  KDN_CHECK_ASSERT(pusParentPartNumber != NULL);
  KDNHashTableValue* pFound = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usPartNumber, &m_TemporaryCatProdToRootHashTable, &pFound, 1)) || !pFound) {
    CATError::CATCleanLastError();
    // Here a missing link is a failure, unlike the missing children in GetChildrenForTempCatProd.
    // The last error is cleared first, so the result alone carries the answer, and
    // *pusParentPartNumber is left as it was.
    KDN_RETURN_FAIL;
  }
  *pusParentPartNumber = static_cast<KDNHashTableStringValue*>(pFound)->GetValue();
  KDN_RETURN_OK;
}

// Removes only the link. The product's children stay in their own table until
// RemoveTempCatProductEntry is called.
HRESULT KDNLoadManager::RemoveTempProdToParentLink(const CATUnicodeString& usPartNumber, const unsigned char& bTrace) {
  KDN_DEBUG_SCOPE("KDNLoadManager::RemoveTempProdToParentLink");
  KDNHashTableUtil::Remove(usPartNumber, &m_TemporaryCatProdToRootHashTable, 1, bTrace);
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::AddVerifiedPsnPartnumberById(const CATUnicodeString& usPdmKey) {
  KDN_DEBUG_SCOPE("KDNLoadManager::AddVerifiedPsnPartnumberById");
  // The key serves as the value as well, because only the presence of the entry counts.
  // IsPartnumberVerifiedById never looks at the value.
  KDNHashTableStringValue* pValue = new KDNHashTableStringValue(usPdmKey, usPdmKey);
  // No look-up comes first, so the handling of a key that is already there is left to Insert. If
  // it refuses the entry, the new value is freed and the error returned.
  HRESULT hr = KDNHashTableUtil::Insert(pValue, &m_VerifiedPsnPartnumberByIdHashTable, 1, 0);
  if (FAILED(hr)) {
    delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

unsigned char KDNLoadManager::IsPartnumberVerifiedById(const CATUnicodeString& usPdmKey) {
  KDN_DEBUG_SCOPE("KDNLoadManager::IsPartnumberVerifiedById");
  KDNHashTableValue* pFound = nullptr;
  if (SUCCEEDED(KDNHashTableUtil::Find(usPdmKey, &m_VerifiedPsnPartnumberByIdHashTable, &pFound, 0)) && pFound)
    return 1;
  // A key that was not verified is an ordinary answer, so the error left by the look-up is cleared
  // before 0 is returned.
  CATError::CATCleanLastError();
  return 0;
}
