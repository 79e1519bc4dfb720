// Giving back what the clean-up of a root's links took away, for a load of
// that root that ended before it linked anything anew: the structure already
// open keeps the links it had.

#include <utility>

#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNLoadManager.h"
#include "KDNLoadManagerInternal.h"
#include "KDNRemovedRootLinks.h"

namespace LMI = KDNLoadManagerInternal;

void KDNRemovedRootLinks::Clear() {
  m_bHeld = false;
  m_usRootPartNumber = CATUnicodeString();
  m_RootKeys.RemoveAll();
  m_Links.clear();
  m_InstanceLinks.clear();
  m_ChildEntries.clear();
}

HRESULT KDNLoadManager::AddIndexEntryOnly(const CATUnicodeString& usPdmKey, int iKind,
                                          const CATUnicodeString& usCatiaKey) {
  KDN_DEBUG_SCOPE("KDNLoadManager::AddIndexEntryOnly");
  KDNHashTableValue* pFound = nullptr;
  KDNHashTableNvSetValue* pSet = nullptr;
  if (SUCCEEDED(KDNHashTableUtil::Find(usPdmKey, &m_PdmKeyAttrNvSetHashTable, &pFound, 0)) && pFound) {
    pSet = static_cast<KDNHashTableNvSetValue*>(pFound);
  } else {
    CATError::CATCleanLastError();
    pSet = new KDNHashTableNvSetValue(usPdmKey, 100);
    const HRESULT hr = KDNHashTableUtil::Insert(pSet, &m_PdmKeyAttrNvSetHashTable, 1, 0);
    if (FAILED(hr)) {
      delete pSet;
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    }
  }
  KDN_CHECK_HR(pSet->SetValue(LMI::IndexEntryName(iKind, usCatiaKey), usCatiaKey), "pSet->SetValue");
  KDN_RETURN_OK;
}

HRESULT KDNLoadManager::PutBackRemovedRootLinks(KDNRemovedRootLinks* pRemoved) {
  KDN_DEBUG_SCOPE("KDNLoadManager::PutBackRemovedRootLinks");
  KDN_CHECK_ASSERT(pRemoved != NULL);
  if (pRemoved->IsEmpty()) KDN_RETURN_OK;
  // Given back whatever happens below: what could not be is traced.
  KDNRemovedRootLinks Removed;
  std::swap(Removed, *pRemoved);
  NoteChange();
  ForgetRecordingRoot();
  KDN_TRACE("giving back the links of root '", Removed.m_usRootPartNumber, "': ", Removed.GetLinkCount());
  HRESULT hrFirst = S_OK;
  auto Note = [&hrFirst](HRESULT hr) {
    if (FAILED(hr) && SUCCEEDED(hrFirst)) hrFirst = hr;
  };

  // Part and file links, each where its CATIA-side key has none now.
  for (const KDNRemovedRootLinks::Link& L : Removed.m_Links) {
    CATHashTabKDNHashTableStringValue* pTable = LinkTable(L.iKind);
    if (!pTable) continue;
    KDNHashTableValue* pFound = nullptr;
    if (SUCCEEDED(KDNHashTableUtil::Find(L.usCatiaKey, pTable, &pFound, 0)) && pFound) {
      KDN_TRACE("'", L.usCatiaKey, "' is linked anew (", static_cast<KDNHashTableStringValue*>(pFound)->GetValue(),
                "), not to '", L.usPdmKey, "' again");
      continue;
    }
    CATError::CATCleanLastError();
    KDNHashTableStringValue* pLink = new KDNHashTableStringValue(L.usCatiaKey, L.usPdmKey);
    const HRESULT hr = KDNHashTableUtil::Insert(pLink, pTable, 1, 0);
    if (FAILED(hr)) {
      delete pLink;
      KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::Insert");
      Note(hr);
      continue;
    }
    Note(AddIndexEntryOnly(L.usPdmKey, L.iKind, L.usCatiaKey));
  }

  // Instances' relation links, in the relations' order of instances.
  for (const KDNRemovedRootLinks::InstanceLink& I : Removed.m_InstanceLinks) {
    if (InstanceLinkExists(I.usInstanceInfo)) {
      KDN_TRACE("instance '", I.usInstanceInfo, "' is linked anew, not to '", I.usPdmRelKey, "' again");
      continue;
    }
    CATError::CATCleanLastError();
    KDNHashTableStringValue* pLink = new KDNHashTableStringValue(I.usInstanceInfo, I.usPdmRelKey);
    const HRESULT hr = KDNHashTableUtil::Insert(pLink, &m_InstanceInfoToPdmRelHashTable, 1, 0);
    if (FAILED(hr)) {
      delete pLink;
      KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::Insert");
      Note(hr);
      continue;
    }
    AppendToRelationList(I.usPdmRelKey, I.usInstanceInfo);
  }

  // The parents' child lists, the last entry taken out first, so that each
  // goes back to the place it had; then each list's mark as it was.
  for (auto it = Removed.m_ChildEntries.rbegin(); it != Removed.m_ChildEntries.rend(); ++it) {
    const KDNRemovedRootLinks::ChildEntry& C = *it;
    CATListValCATUnicodeString Infos;
    HRESULT hr = GetChildInstanceInfosAtLoad(C.usParentPartNumber, &Infos, C.bBom, nullptr);
    if (SUCCEEDED(hr) && Infos.Locate(C.usInstanceInfo) <= 0) {
      const int iAt = C.iPosition < 1 ? 1 : C.iPosition;
      if (iAt > Infos.Size())
        Infos.Append(C.usInstanceInfo);
      else
        Infos.InsertAt(iAt, C.usInstanceInfo);
      hr = SetChildInstanceInfosAtLoad(C.usParentPartNumber, Infos, C.bBom);
    }
    KDN_CHECK_HR_TRACE(hr, "SetChildInstanceInfosAtLoad");
    Note(hr);
    if (!C.bFirstOfList) continue;
    const char* pcMark = C.bBom ? "ChildInstanceNamesProcessed_Bom" : "ChildInstanceNamesProcessed_NonBom";
    hr = C.bMarkWasSet ? SetPsnNodeRefAttr(C.usParentPartNumber, pcMark, C.usMark, 0)
                       : RemovePsnNodeRefAttr(C.usParentPartNumber, pcMark, 0);
    KDN_CHECK_HR_TRACE(hr, "the child list's mark");
    Note(hr);
    // A parent that had no marks before keeps no empty set of them.
    KDNHashTableValue* pMarks = nullptr;
    if (!C.bParentHadMarks && SUCCEEDED(KDNHashTableUtil::Find(C.usParentPartNumber, RefTable(0), &pMarks, 0)) &&
        pMarks && static_cast<KDNHashTableNvSetValue*>(pMarks)->Size() == 0)
      KDNHashTableUtil::Remove(pMarks, RefTable(0), 1);
    CATError::CATCleanLastError();
  }

  // The root's keys: those recorded before the clean-up, then those its
  // load recorded since, each once, so that the root's next clean-up
  // reaches them all.
  if (!Removed.m_usRootPartNumber.IsNull()) {
    KDNHashTableValue* pFound = nullptr;
    CATListValCATUnicodeString Keys = Removed.m_RootKeys;
    if (SUCCEEDED(KDNHashTableUtil::Find(Removed.m_usRootPartNumber, &m_LinksSetForPartNumberHashTable, &pFound, 0)) &&
        pFound) {
      KDNHashTableStringListValue* pList = static_cast<KDNHashTableStringListValue*>(pFound);
      const CATListValCATUnicodeString Since = pList->GetValues();
      KDNHashTableNvSetValue Held(Removed.m_usRootPartNumber, 100);
      for (int i = 1; i <= Keys.Size(); ++i) Held.SetValue(Keys[i], Keys[i]);
      for (int i = 1; i <= Since.Size(); ++i)
        if (!Held.HoldsValue(Since[i], Since[i])) {
          Held.SetValue(Since[i], Since[i]);
          Keys.Append(Since[i]);
        }
      pList->RemoveAllValues();
      pList->GetValuesPtr()->Append(Keys);
    } else {
      CATError::CATCleanLastError();
      KDNHashTableStringListValue* pList = new KDNHashTableStringListValue(Removed.m_usRootPartNumber);
      const HRESULT hr = KDNHashTableUtil::Insert(pList, &m_LinksSetForPartNumberHashTable, 1, 0);
      if (FAILED(hr)) {
        delete pList;
        KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::Insert");
        Note(hr);
      } else {
        pList->GetValuesPtr()->Append(Keys);
      }
    }
    // The set beside the list, made anew from it.
    KDNHashTableUtil::Remove(Removed.m_usRootPartNumber, &m_LinksSetForPartNumberIndex, 1, 0);
    CATError::CATCleanLastError();
    KDNHashTableNvSetValue* pIndex = new KDNHashTableNvSetValue(Removed.m_usRootPartNumber, 100);
    const HRESULT hr = KDNHashTableUtil::Insert(pIndex, &m_LinksSetForPartNumberIndex, 1, 0);
    if (FAILED(hr)) {
      delete pIndex;
      KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::Insert");
      Note(hr);
    } else {
      for (int i = 1; i <= Keys.Size(); ++i) pIndex->SetValue(Keys[i], Keys[i]);
    }
  }
  ForgetRecordingRoot();
  if (FAILED(hrFirst)) return hrFirst;
  KDN_RETURN_OK;
}
