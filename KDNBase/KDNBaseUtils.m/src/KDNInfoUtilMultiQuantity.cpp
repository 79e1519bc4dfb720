// Information about the session's objects: relations that stand for several
// CATIA instances of one child (multi-quantity relations), with their
// instance names, original instance names and matrix indices.

#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

namespace {

// A matrix index: the text converts with "%d" to exactly one integer.
bool MQtyReadIndex(const CATUnicodeString& usText, int* piIndex) {
  int iValue = 0;
  // ConvertToNum returns how many values it converted. "7" gives 1 and sets the index to 7; a text
  // without a number gives another count, and *piIndex then keeps its value.
  if (usText.ConvertToNum(&iValue, "%d") != 1) return false;
  *piIndex = iValue;
  return true;
}

// A string entry, untraced, empty counting; FALSE in *pbExists when missing.
HRESULT MQtyReadEntry(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usEntryName,
                      CATUnicodeString* pusValue, bool* pbExists) {
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(usEntryName, pusValue, FALSE, NULL, TRUE);
  *pbExists = SUCCEEDED(hr);
  // Called before the result is looked at, for success and failure alike. A missing entry is a
  // normal answer here, so no error may stay pending from it.
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) *pusValue = "";
  // S_OK in each case. Callers learn about a missing entry from *pbExists, or simply go on with
  // the empty text.
  return S_OK;
}

// The lists of a relation must pair by position: as many names as index
// texts, every index text converting to an integer. Otherwise the relation
// is not usable.
bool MQtyListsAreUsable(const CATListValCATUnicodeString& IndexTexts, const CATListValCATUnicodeString& LocalNames) {
  // Three index texts with two names cannot be paired, so the relation is refused. Two empty lists
  // pass: the sizes agree and the loop has nothing to test.
  if (IndexTexts.Size() != LocalNames.Size()) {
    KDN_TRACE_LINE("(SizeInstanceNames != SizeMatrixIndices)");
    return false;
  }
  for (int i = 1; i <= IndexTexts.Size(); i++) {
    int iIndex = 0;
    if (!MQtyReadIndex(IndexTexts[i], &iIndex)) {
      KDN_TRACE_LINE("KDNInfoUtil::IsMultiQuantityRelation -> matrix index ", i, " '", IndexTexts[i],
                     "' is no integer");
      return false;
    }
  }
  return true;
}

}  // namespace

// A relation is a multi-quantity one when both the matrix index entry and the instance names entry
// exist, even if they are empty. The other outputs are optional, and null means not wanted.
// Results are appended to the caller's lists, which are not cleared here. Answers are cached on
// the relation node in steps: the flag, the lists as read from the entries, and the lists with
// generated names filled in. When the two lists do not pair, the call fails although the flag
// output is already TRUE.
HRESULT KDNInfoUtil::IsMultiQuantityRelation(const KDNIPdmRelNode_var& spIPdmRelNode,
                                             unsigned char* pbIsMultiQuantityRel,
                                             CATListValCATUnicodeString* pInstanceNames,
                                             CATListValCATUnicodeString* pOrigInstanceNames,
                                             CATRawCollint* pMatrixIndices,
                                             CATHashTabKDNHashTableStringValue* pLocalNamesHt) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::IsMultiQuantityRelation");
  KDN_CHECK_VAR(spIPdmRelNode);
  KDN_CHECK_ASSERT(pbIsMultiQuantityRel != NULL);
  const KDNIPdmNode_var spIPdmNode = spIPdmRelNode;
  KDN_CHECK_VAR(spIPdmNode);

  CATBoolean bCachedFlag = FALSE;
  const bool bFlagCached = SUCCEEDED(spIPdmRelNode->GetCachedIsMQty(&bCachedFlag));
  if (bFlagCached) {
    *pbIsMultiQuantityRel = bCachedFlag ? TRUE : FALSE;
    // A call that only wants the flag ends here once the flag is cached, without reading an entry.
    // This keeps repeated flag queries cheap.
    if (!pInstanceNames && !pOrigInstanceNames && !pMatrixIndices && !pLocalNamesHt) KDN_RETURN_OK;
    // A single-quantity relation has nothing more to give.
    if (!bCachedFlag) KDN_RETURN_OK;
  }
  // Names and indices are cached as a pair, so wanting either of them means getting both.
  const bool bWantInstances = pInstanceNames || pMatrixIndices;
  CATRawCollint CachedIndices;
  CATListValCATUnicodeString CachedNames, CachedOrigNames;
  const bool bInstancesCached =
      bWantInstances && SUCCEEDED(spIPdmRelNode->GetCachedMQtyInstances(&CachedIndices, &CachedNames));
  const bool bOrigCached = pOrigInstanceNames && SUCCEEDED(spIPdmRelNode->GetCachedMQtyOrigInstances(&CachedOrigNames));

  CATListValCATUnicodeString IndexTexts, LocalInstanceNames;
  // The entries are needed when the flag is unknown, when the table of local names is wanted, or
  // when a wanted list is not cached yet. If everything asked for is in the cache, this whole part
  // is skipped and IndexTexts and LocalInstanceNames stay empty; the later steps then use only the
  // cached lists.
  const bool bWorkOnEntries = !bFlagCached || pLocalNamesHt || (bWantInstances && !bInstancesCached) ||
                              (pOrigInstanceNames && !bOrigCached);
  HRESULT hr = S_OK;
  if (bWorkOnEntries) {
    // The local lists are the entries split into items and otherwise unchanged, so a name can
    // still be empty in them. The lists from GetCachedMQtyInstances have such gaps filled.
    if (FAILED(spIPdmRelNode->GetCachedMQtyLocalInstances(&IndexTexts, &LocalInstanceNames))) {
      CATUnicodeString usIndices, usNames;
      bool bIndicesExist = false, bNamesExist = false;
      MQtyReadEntry(spIPdmNode, KDNPdmSessionUtil::GetMatrixIndicesAttr(), &usIndices, &bIndicesExist);
      // Without indices the relation is no multi-quantity one, whatever the names say, so the
      // second read is saved and bNamesExist stays false.
      if (bIndicesExist) MQtyReadEntry(spIPdmNode, KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr(), &usNames,
                                       &bNamesExist);
      if (!bIndicesExist || !bNamesExist) {
        *pbIsMultiQuantityRel = FALSE;
        // The negative answer is cached too. The next call then returns at the top without reading
        // the entries again.
        spIPdmRelNode->SetCachedIsMQty(FALSE);
        KDN_RETURN_OK;
      }
      *pbIsMultiQuantityRel = TRUE;
      spIPdmRelNode->SetCachedIsMQty(TRUE);
      hr = KDNStringUtil::ConvertKdnInfoListAttrString(usIndices, &IndexTexts);
      KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoListAttrString");
      hr = KDNStringUtil::ConvertKdnInfoListAttrString(usNames, &LocalInstanceNames);
      KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoListAttrString");
      // Cached before the lists are tested for pairing, so a later call may get unusable lists
      // from this cache. That is why the test further down also runs for lists that were not read
      // in this call.
      hr = spIPdmRelNode->SetCachedMQtyLocalInstances(IndexTexts, LocalInstanceNames);
      KDN_CHECK_HR(hr, "spIPdmRelNode->SetCachedMQtyLocalInstances");
    } else {
      *pbIsMultiQuantityRel = TRUE;
    }

    if (pLocalNamesHt) {
      for (int iLI = 1; iLI <= LocalInstanceNames.Size(); iLI++) {
        // The name serves as the key of the table, so an empty one is refused and fails the call.
        // Generated names never get into this table.
        KDN_CHECK_ASSERT(LocalInstanceNames[iLI] != "");
        KDNHashTableStringValue* pValue = new KDNHashTableStringValue(LocalInstanceNames[iLI], LocalInstanceNames[iLI]);
        hr = KDNHashTableUtil::Insert(pValue, pLocalNamesHt, TRUE, FALSE);
        // A failed insert leaves the object with this function, so it is freed before the check
        // returns.
        if (FAILED(hr)) delete pValue;
        KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
      }
    }
    // Calls that want only the flag or the table are done. They succeed even if names and indices
    // do not pair, because the pairing matters only for the lists below.
    if (!bWantInstances && !pOrigInstanceNames) KDN_RETURN_OK;
    // Names and indices pair by position; the original names below are read
    // by the same positions, so an unusable relation ends here.
    if ((!bInstancesCached || (pOrigInstanceNames && !bOrigCached)) &&
        !MQtyListsAreUsable(IndexTexts, LocalInstanceNames))
      KDN_RETURN_FAIL;
  }

  if (pOrigInstanceNames) {
    if (bOrigCached) {
      pOrigInstanceNames->Append(CachedOrigNames);
    } else {
      CATListValCATUnicodeString OrigNames;
      if (FAILED(spIPdmRelNode->GetCachedMQtyLocalOrigInstances(&OrigNames))) {
        CATUnicodeString usOrigNames;
        bool bExists = false;
        // The existence answer is not used. A missing entry goes on as empty text into the
        // conversion instead of ending the call.
        MQtyReadEntry(spIPdmNode, KDNPdmSessionUtil::GetOrigInstNamesKdnInfoAttr(), &usOrigNames, &bExists);
        hr = KDNStringUtil::ConvertKdnInfoListAttrString(usOrigNames, &OrigNames);
        KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoListAttrString");
        // The names as read go to the local cache, and the completed ones go to a cache of their
        // own below.
        hr = spIPdmRelNode->SetCachedMQtyLocalOrigInstances(OrigNames);
        KDN_CHECK_HR(hr, "spIPdmRelNode->SetCachedMQtyLocalOrigInstances");
      }
      CATUnicodeString usOrigBase;
      bool bBaseRead = false;
      // There may be fewer original names than indices, so the shorter list sets the limit. With
      // three indices and two original names only the first two positions are looked at, and no
      // name is added for the third. LocalInstanceNames can be read at the same positions because
      // the pairing test made it as long as IndexTexts.
      const int n = OrigNames.Size() < IndexTexts.Size() ? OrigNames.Size() : IndexTexts.Size();
      for (int i = 1; i <= n; i++) {
        int iIndex = 0;
        // An original name is generated only where it is empty while the instance has a name of
        // its own. If both are empty, the original name stays empty, and one that is already set
        // is never replaced.
        if (!MQtyReadIndex(IndexTexts[i], &iIndex) || LocalInstanceNames[i] == "" || OrigNames[i] != "") continue;
        if (!bBaseRead || usOrigBase == "") {
          bool bExists = false;
          MQtyReadEntry(spIPdmNode, KDNPdmSessionUtil::GetOrigInstNameKdnInfoAttr(), &usOrigBase, &bExists);
          bBaseRead = true;
        }
        // The base "Bolt" with the index text "3" gives "Bolt#3". The text is used as it stands in
        // the entry, not the converted number, so "03" gives "Bolt#03". Without a base the name
        // stays empty.
        if (usOrigBase != "") OrigNames[i] = usOrigBase + "#" + IndexTexts[i];
      }
      pOrigInstanceNames->Append(OrigNames);
      hr = spIPdmRelNode->SetCachedMQtyOrigInstances(OrigNames);
      KDN_CHECK_HR(hr, "spIPdmRelNode->SetCachedMQtyOrigInstances");
    }
  }

  if (bWantInstances) {
    // Both lists come from the same cached pair, so they still match by position. The caller gets
    // whichever it asked for.
    if (bInstancesCached) {
      if (pInstanceNames) pInstanceNames->Append(CachedNames);
      if (pMatrixIndices) pMatrixIndices->Append(CachedIndices);
      KDN_RETURN_OK;
    }
    CATRawCollint Indices(IndexTexts.Size());
    CATListValCATUnicodeString Names;
    CATUnicodeString usBase;
    bool bBaseRead = false;
    for (int i = 1; i <= IndexTexts.Size(); i++) {
      int iIndex = 0;
      // The result needs no test: this point is reached only with lists that MQtyListsAreUsable
      // has accepted, so each text converts.
      MQtyReadIndex(IndexTexts[i], &iIndex);
      Indices.Append(iIndex);
      CATUnicodeString usName = LocalInstanceNames[i];
      // Fills the gaps for instances without a name. With the local names "" and "Left", the
      // indices "1" and "2" and the base "Screw", the result is "Screw#1" and "Left". The base is
      // read at the first gap and at most once per call, so a relation with complete names does
      // not read it at all. If the base entry is missing, the generated name is "#1".
      if (usName == "") {
        if (!bBaseRead) {
          bool bExists = false;
          MQtyReadEntry(spIPdmNode, KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr(), &usBase, &bExists);
          bBaseRead = true;
        }
        usName = usBase + "#" + IndexTexts[i];
      }
      Names.Append(usName);
    }
    if (pInstanceNames) pInstanceNames->Append(Names);
    if (pMatrixIndices) pMatrixIndices->Append(Indices);
    // Both lists are stored even if the caller asked for one, because a later cache hit is taken
    // as an answer for both.
    hr = spIPdmRelNode->SetCachedMQtyInstances(Indices, Names);
    KDN_CHECK_HR(hr, "spIPdmRelNode->SetCachedMQtyInstances");
  }
  KDN_RETURN_OK;
}

// Reads one name from the entry given by the caller, so the same function serves instance names
// and original instance names. An empty name is a success, a missing entry a failure, and bTrace
// only decides whether the latter is traced.
HRESULT KDNInfoUtil::GetCatiaInstanceNameFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusInstanceName,
                                                 unsigned char bTrace, const CATUnicodeString& usEntryName) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaInstanceNameFromPdm");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusInstanceName != NULL);
  CATUnicodeString usValue;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(usEntryName, &usValue, bTrace ? TRUE : FALSE, NULL, TRUE);
  KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  *pusInstanceName = usValue;
  KDN_RETURN_OK;
}

// Gives the names of all instances of a multi-quantity relation, with generated names where the
// entry has none, or exactly one name for a single-quantity relation. That one name may be empty.
// The node has to be a relation; others fail at the interface check.
HRESULT KDNInfoUtil::GetCatiaInstanceNameListFromPdm(const KDNIPdmNode_var& spIPdmNode,
                                                     CATListValCATUnicodeString* pInstanceNames) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaInstanceNameListFromPdm");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pInstanceNames != NULL);
  const KDNIPdmRelNode_var spIPdmRelNode = spIPdmNode;
  KDN_CHECK_VAR(spIPdmRelNode);
  // The list is cleared first because IsMultiQuantityRelation only appends. Without this, names
  // from an earlier call would stay in front of the new ones.
  pInstanceNames->RemoveAll();
  try {
    // The names go straight into the caller's list, which stays empty when
    // the reading fails.
    unsigned char bIsMultiQuantity = FALSE;
    HRESULT hr = IsMultiQuantityRelation(spIPdmRelNode, &bIsMultiQuantity, pInstanceNames, NULL, NULL, NULL);
    // Has to come before the check, which returns at once on failure and would leave any names
    // appended so far in the list.
    if (FAILED(hr)) pInstanceNames->RemoveAll();
    KDN_CHECK_HR(hr, "KDNInfoUtil::IsMultiQuantityRelation");
    if (!bIsMultiQuantity) {
      CATUnicodeString usName;
      hr = GetCatiaInstanceNameFromPdm(spIPdmNode, &usName, TRUE, KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr());
      if (FAILED(hr)) pInstanceNames->RemoveAll();
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaInstanceNameFromPdm");
      pInstanceNames->Append(usName);
    }
  } catch (CATError::ThrowSmartPtr& Thrown) {
    // A CATIA error thrown on the way is the result of the call.
    CATError* pError = Thrown.Get();
    KDN_TRACE_LINE("KDNInfoUtil::GetCatiaInstanceNameListFromPdm -> '",
                   pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    if (!pError) KDN_RETURN_FAIL;
    // The returned error needs a reference of its own, because the one held by Thrown ends with
    // this block.
    pError->AddRef();
    KDN_RETURN_ERROR(pError);
  }
  KDN_RETURN_OK;
}

// Reads the entry for a single original name and does not look at quantities. Callers that may
// have a multi-quantity relation use GetOrigCatiaInstanceNameListFromPdm.
HRESULT KDNInfoUtil::GetOrigCatiaInstanceNameFromPdm(const KDNIPdmNode_var& spIPdmNode,
                                                     CATUnicodeString* pusInstanceName) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetOrigCatiaInstanceNameFromPdm");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusInstanceName != NULL);
  const HRESULT hr =
      GetCatiaInstanceNameFromPdm(spIPdmNode, pusInstanceName, TRUE, KDNPdmSessionUtil::GetOrigInstNameKdnInfoAttr());
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaInstanceNameFromPdm");
  KDN_RETURN_OK;
}

// The names are collected in a local list and copied at the end. The caller's list is cleared at
// the start, so it is empty after a failure. For a multi-quantity relation the result can be
// shorter than the list of instance names, since no original names are added beyond those in the
// entry. Unlike GetCatiaInstanceNameListFromPdm, this one does not catch a thrown CATError, which
// goes through to the caller.
HRESULT KDNInfoUtil::GetOrigCatiaInstanceNameListFromPdm(const KDNIPdmNode_var& spIPdmNode,
                                                         CATListValCATUnicodeString* pOrigInstanceNames) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetOrigCatiaInstanceNameListFromPdm");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pOrigInstanceNames != NULL);
  const KDNIPdmRelNode_var spIPdmRelNode = spIPdmNode;
  KDN_CHECK_VAR(spIPdmRelNode);
  pOrigInstanceNames->RemoveAll();
  unsigned char bIsMultiQuantity = FALSE;
  CATListValCATUnicodeString Names;
  HRESULT hr = IsMultiQuantityRelation(spIPdmRelNode, &bIsMultiQuantity, NULL, &Names, NULL, NULL);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsMultiQuantityRelation");
  if (!bIsMultiQuantity) {
    CATUnicodeString usName;
    hr = GetOrigCatiaInstanceNameFromPdm(spIPdmNode, &usName);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetOrigCatiaInstanceNameFromPdm");
    Names.Append(usName);
  }
  *pOrigInstanceNames = Names;
  KDN_RETURN_OK;
}

// Writes the entry for a single original name and refuses an empty one. IsMultiQuantityRelation
// reads the same entry as the base for the original names it generates, so a value such as "Bolt"
// can also show up there as "Bolt#3".
HRESULT KDNInfoUtil::SetOrigCatiaInstanceNameFromPdm(KDNIPdmNode_var& spIPdmNode,
                                                     const CATUnicodeString& usInstanceName) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::SetOrigCatiaInstanceNameFromPdm");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(usInstanceName != "");
  const HRESULT hr = spIPdmNode->SetKdnInfoAttr(KDNPdmSessionUtil::GetOrigInstNameKdnInfoAttr(), usInstanceName);
  KDN_CHECK_HR(hr, "spIPdmNode->SetKdnInfoAttr");
  KDN_RETURN_OK;
}

namespace {

// The entry of a single-quantity relation, or that of a multi-quantity one
// unless instances are separate relations; a missing entry is traced and
// fails plainly.
HRESULT MQtyReadRelationText(const char* pcFunction, const KDNIPdmNode_var& spIPdmNode,
                             const CATUnicodeString& usSingleEntry, const CATUnicodeString& usMultiEntry,
                             CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::ReadRelationText");
  const KDNIPdmRelNode_var spIPdmRelNode = spIPdmNode;
  KDN_CHECK_VAR(spIPdmRelNode);
  unsigned char bIsMultiQuantity = FALSE;
  // Only the flag is asked for, so lists that do not pair do not matter here.
  HRESULT hr = KDNInfoUtil::IsMultiQuantityRelation(spIPdmRelNode, &bIsMultiQuantity, NULL, NULL, NULL, NULL);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsMultiQuantityRelation");
  // The entry for several instances is chosen only if the relation is a multi-quantity one and
  // instances are not kept as separate relations. In the other three combinations the entry for
  // one instance is read.
  const CATUnicodeString usEntry =
      (bIsMultiQuantity && !KDNPdmSessionUtil::UseSeparateRelationsForInstances("")) ? usMultiEntry : usSingleEntry;
  CATUnicodeString usValue;
  hr = spIPdmNode->GetKdnInfoAttr(usEntry, &usValue, FALSE, NULL, TRUE);
  if (FAILED(hr)) {
    KDN_TRACE_LINE(pcFunction, " -> KDN info attribute '", usEntry, "' not found on '",
                   KDNTraceUtil::GetNodeString(spIPdmNode), "'");
    // The HRESULT of the read is returned as it is, without the error handling of the check
    // macros. The caller's string is not touched on this path.
    return hr;
  }
  *pusValue = usValue;
  KDN_RETURN_OK;
}

}  // namespace

// If the entry for several instances is read, its text is returned in one piece. Splitting it into
// one description per instance is left to the caller.
HRESULT KDNInfoUtil::GetCatiaInstanceDescriptionFromPdm(const KDNIPdmNode_var& spIPdmNode,
                                                        CATUnicodeString* pusInstanceDescription) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaInstanceDescriptionFromPdm");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusInstanceDescription != NULL);
  return MQtyReadRelationText("KDNInfoUtil::GetCatiaInstanceDescriptionFromPdm", spIPdmNode,
                              KDNPdmSessionUtil::GetInstDescrNameKdnInfoAttr(),
                              KDNPdmSessionUtil::GetInstDescrNamesKdnInfoAttr(), pusInstanceDescription);
}

// Same choice of entry as for the instance description. The state comes back as the text of the
// entry and is not converted to a boolean.
HRESULT KDNInfoUtil::GetActivateInBomFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusActivateInBom) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetActivateInBomFromPdm");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pusActivateInBom != NULL);
  return MQtyReadRelationText("KDNInfoUtil::GetActivateInBomFromPdm", spIPdmNode,
                              KDNPdmSessionUtil::GetActivateBomStateKdnInfoAttr(),
                              KDNPdmSessionUtil::GetActivateBomStatesKdnInfoAttr(), pusActivateInBom);
}

// Returns the index texts as they stand in the entry: it reads past the caches of the relation and
// does not test that they are integers or that they match the names. A missing entry is converted
// as empty text and is no failure in itself. The node does not have to be a relation.
HRESULT KDNInfoUtil::GetMatrixIndexListFromPdm(const KDNIPdmNode_var& spIPdmNode,
                                               CATListValCATUnicodeString* pMatrixIndicesList) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetMatrixIndexListFromPdm");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pMatrixIndicesList != NULL);
  pMatrixIndicesList->RemoveAll();
  CATUnicodeString usIndices;
  bool bExists = false;
  MQtyReadEntry(spIPdmNode, KDNPdmSessionUtil::GetMatrixIndicesAttr(), &usIndices, &bExists);
  const HRESULT hr = KDNStringUtil::ConvertKdnInfoListAttrString(usIndices, pMatrixIndicesList);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoListAttrString");
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::CatiaInstanceNameFromPdmIsDefined(const KDNIPdmNode_var& spIPdmNode,
                                                       unsigned char* pbAttributeIsDefined) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::CatiaInstanceNameFromPdmIsDefined");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pbAttributeIsDefined != NULL);
  const KDNIPdmRelNode_var spIPdmRelNode = spIPdmNode;
  KDN_CHECK_VAR(spIPdmRelNode);
  unsigned char bIsMultiQuantity = FALSE;
  HRESULT hr = IsMultiQuantityRelation(spIPdmRelNode, &bIsMultiQuantity, NULL, NULL, NULL, NULL);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsMultiQuantityRelation");
  // For a multi-quantity relation the names entry is already known to exist, so the check below
  // tells whether it has text. For a single-quantity relation it covers both existence and text,
  // as empty does not count in either case.
  const CATUnicodeString usEntry = bIsMultiQuantity ? KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr()
                                                    : KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr();
  hr = KdnInfoAttributeIsDefined(spIPdmNode, usEntry, pbAttributeIsDefined, FALSE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::KdnInfoAttributeIsDefined");
  KDN_RETURN_OK;
}

// Appends to the caller's list without clearing it, so the names of several relations can be
// collected by repeated calls with one list.
HRESULT KDNInfoUtil::GetCatiaInstanceNamesUsedInRelation(const KDNIPdmNode_var& spIPdmNode,
                                                         CATListValCATUnicodeString* pUsedNames) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaInstanceNamesUsedInRelation");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pUsedNames != NULL);
  const KDNIPdmRelNode_var spIPdmRelNode = spIPdmNode;
  KDN_CHECK_VAR(spIPdmRelNode);
  unsigned char bIsMultiQuantity = FALSE;
  HRESULT hr = IsMultiQuantityRelation(spIPdmRelNode, &bIsMultiQuantity, NULL, NULL, NULL, NULL);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsMultiQuantityRelation");
  if (bIsMultiQuantity) {
    // The names the instances carry in CATIA: an instance the server left
    // unnamed is known by its generated name, and that name is taken too.
    CATListValCATUnicodeString CompletedNames;
    // The second call asks for the names as well, and it can fail where the first succeeded,
    // namely when names and indices do not pair. For an unnamed instance with index 1 and the base
    // "Screw" the list gets "Screw#1".
    hr = IsMultiQuantityRelation(spIPdmRelNode, &bIsMultiQuantity, &CompletedNames, NULL, NULL, NULL);
    KDN_CHECK_HR(hr, "KDNInfoUtil::IsMultiQuantityRelation");
    for (int i = 1; i <= CompletedNames.Size(); i++)
      if (CompletedNames[i] != "") pUsedNames->Append(CompletedNames[i]);
    KDN_RETURN_OK;
  }
  CATUnicodeString usName;
  // A single-quantity relation must have its name entry, and without it the call fails. The name
  // is appended as read, even if it is empty.
  hr = GetCatiaInstanceNameFromPdm(spIPdmNode, &usName, TRUE, KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr());
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaInstanceNameFromPdm");
  pUsedNames->Append(usName);
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::CatiaInstanceNameIsUsedInRelation(const KDNIPdmNode_var& spIPdmNode,
                                                       const CATUnicodeString& usInstanceName,
                                                       unsigned char* pbIsUsedInRelation) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::CatiaInstanceNameIsUsedInRelation");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pbIsUsedInRelation != NULL);
  CATListValCATUnicodeString UsedNames;
  // The comparison below is made against the names as CATIA shows them, generated ones included.
  // Locate counts from 1 and gives 0 for a name that is not in the list: with "Screw#1" and
  // "Left", the name "Left" is found at 2 and gives TRUE. If the names cannot be read the call
  // fails and *pbIsUsedInRelation is not set, so a failure must not be taken for an unused name.
  KDN_CHECK_HR(GetCatiaInstanceNamesUsedInRelation(spIPdmNode, &UsedNames),
               "KDNInfoUtil::GetCatiaInstanceNamesUsedInRelation");
  *pbIsUsedInRelation = UsedNames.Locate(usInstanceName) > 0 ? TRUE : FALSE;
  KDN_RETURN_OK;
}
