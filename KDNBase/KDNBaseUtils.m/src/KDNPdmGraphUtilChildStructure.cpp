// The child structure of a CATIA file object in the PDM graph: the child
// generations the parent file was saved with against the current ones, and
// the expand mode of the child relations.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphPartNumber.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The session's default file-to-file relation class. The child structure of
// a file object is a file structure also in BOM mode.
HRESULT ChildStrucDefaultFileRelName(CATUnicodeString* pusName) {
  // The flag asks for the file relation class whatever the structure mode is, so both methods
  // below look at the same class of relations.
  const unsigned char bIgnoreBomMode = TRUE;
  return KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(pusName, bIgnoreBomMode);
}

// The "KdnVersion" entry, empty (traced) when the node has none.
CATUnicodeString ChildStrucVersionOrEmpty(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetChildAsSavedNodeGenInfo");
  CATUnicodeString usVersion;
  CATBoolean bExists = FALSE;
  // A failed read and a missing entry are treated alike. The version is only used in an
  // information text, so its absence must not stop the caller, and the error is forgotten.
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr("KdnVersion", &usVersion, FALSE, &bExists, TRUE);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || !bExists) {
    KDN_TRACE("no 'KdnVersion' on '", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNode)), "'");
    return CATUnicodeString();
  }
  return usVersion;
}

}  // namespace

// Fills parallel lists: index i names one child relation, the child it points to now and the child
// generation the parent was saved with. The relations and as-saved children come from one query,
// and the current child is the right object of each relation. pInfoStrings is optional and gets
// one text per relation.
HRESULT KDNPdmGraphUtil::GetChildAsSavedNodeGenInfo(const KDNIPdmObjNode_var& spIPdmObjNodeOnFileObj,
                                                    CATListValCATBaseUnknown_var* pChildStrucPdmRels,
                                                    CATListValCATBaseUnknown_var* pCurrentChildPdmObjs,
                                                    CATListValCATBaseUnknown_var* pAsSavedChildPdmObjs,
                                                    CATListValCATUnicodeString* pInfoStrings,
                                                    unsigned char bTraceResult) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetChildAsSavedNodeGenInfo");
  KDN_CHECK_VAR(spIPdmObjNodeOnFileObj);
  KDN_CHECK_ASSERT(pChildStrucPdmRels != NULL);
  KDN_CHECK_ASSERT(pCurrentChildPdmObjs != NULL);
  KDN_CHECK_ASSERT(pAsSavedChildPdmObjs != NULL);
  // The lists are emptied before the first call that can fail, so a caller does not find entries
  // of an earlier call in them. The loop below appends and the size checks at the end count on
  // this start.
  pChildStrucPdmRels->RemoveAll();
  pCurrentChildPdmObjs->RemoveAll();
  pAsSavedChildPdmObjs->RemoveAll();
  if (pInfoStrings) pInfoStrings->RemoveAll();

  CATUnicodeString usFileStrucRelName;
  HRESULT hr = ChildStrucDefaultFileRelName(&usFileStrucRelName);
  if (FAILED(hr)) {
    // Also the plain failure of a session without such a class is an error
    // here: the caller cannot tell the child structure.
    KDNErrorUtil::ForgetError(hr);
    return KDNErrorUtil::HResultFailedReturn(E_FAIL, "KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName",
                                             __FILE__, __LINE__);
  }
  // Both lists are filled by the same call, which is what lets the loop pair a relation with its
  // as-saved child by index.
  hr = spIPdmObjNodeOnFileObj->GetRightRelsWithRelatedNodes(usFileStrucRelName, "AsSavedNodeGen", pChildStrucPdmRels,
                                                            pAsSavedChildPdmObjs);
  KDN_CHECK_HR(hr, "spIPdmObjNodeOnFileObj->GetRightRelsWithRelatedNodes");

  for (int i = 1; i <= pChildStrucPdmRels->Size(); i++) {
    const KDNIPdmRelNode_var spIPdmRelNode((*pChildStrucPdmRels)[i]);
    KDN_CHECK_VAR(spIPdmRelNode);
    KDNIPdmObjNode_var spIPdmObjNodeOnCurrent;
    hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnCurrent);
    KDN_CHECK_HR(hr, "spIPdmRelNode->GetRightObject");
    KDN_CHECK_VAR(spIPdmObjNodeOnCurrent);
    pCurrentChildPdmObjs->Append(CATBaseUnknown_var(spIPdmObjNodeOnCurrent));
    // The part number and the versions serve the text alone. Without a list for it they are not
    // read, so a part number that cannot be read does not fail such a call.
    if (!pInfoStrings) continue;

    // The index is tested first because the as-saved list could be shorter than the relation list.
    // A missing entry becomes a null variable, which the next check catches.
    const KDNIPdmObjNode_var spIPdmObjNodeOnAsSaved(
        i <= pAsSavedChildPdmObjs->Size() ? (*pAsSavedChildPdmObjs)[i] : CATBaseUnknown_var());
    KDN_CHECK_VAR(spIPdmObjNodeOnAsSaved);
    CATUnicodeString usPartNumber;
    // The part number in the text is that of the as-saved child, not of the current one.
    hr = KDNPdmGraphCatiaPartNumber(KDNIPdmNode_var(spIPdmObjNodeOnAsSaved), &usPartNumber, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    const CATUnicodeString usAsSavedVersion = ChildStrucVersionOrEmpty(KDNIPdmNode_var(spIPdmObjNodeOnAsSaved));
    const CATUnicodeString usCurrentVersion = ChildStrucVersionOrEmpty(KDNIPdmNode_var(spIPdmObjNodeOnCurrent));
    // For part number P1, saved with version 1 and now at version 3, the text is
    // "UpdateRelToCurrent (P1: 1 -> 3)". A node without a version leaves its place in the text
    // empty.
    pInfoStrings->Append(CATUnicodeString("UpdateRelToCurrent") + " (" + usPartNumber + ": " + usAsSavedVersion +
                         " -> " + usCurrentVersion + ")");
  }

  // Callers walk the lists with a common index, so unequal lengths are an error. These checks also
  // catch a short as-saved list when no texts were asked for.
  KDN_CHECK_ASSERT(pChildStrucPdmRels->Size() == pCurrentChildPdmObjs->Size());
  KDN_CHECK_ASSERT(pCurrentChildPdmObjs->Size() == pAsSavedChildPdmObjs->Size());
  if (pInfoStrings) KDN_CHECK_ASSERT(pAsSavedChildPdmObjs->Size() == pInfoStrings->Size());

  // The trace comes after the size checks because it reads all three lists with the index of the
  // first.
  if (bTraceResult) {
    KDN_TRACE("child structure of '", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmObjNodeOnFileObj)), "':");
    const int iCount = pChildStrucPdmRels->Size();
    for (int i = 1; i <= iCount; i++)
      KDN_TRACE("  ", i, " of ", iCount, ": '", KDNTraceUtil::GetNodeString((*pChildStrucPdmRels)[i]), "' current '",
                KDNTraceUtil::GetNodeString((*pCurrentChildPdmObjs)[i]), "' as saved '",
                KDNTraceUtil::GetNodeString((*pAsSavedChildPdmObjs)[i]), "'");
  }
  KDN_RETURN_OK;
}

// Returns the first non-empty expand mode found on the child relations. Relations without the
// entry are skipped and a differing later value is only traced: with X, no entry and Y the result
// is X. Success with an empty string means that no relation gave a mode. The output is written at
// the end, so a failure leaves the caller's string as it was.
HRESULT KDNPdmGraphUtil::GetChildRelExpandMode(const KDNIPdmObjNode_var& spIPdmObjNodeOnFileObj,
                                               CATUnicodeString* pusExpandMode) {
  KDN_DEBUG_SCOPE_ALWAYS_LOG("KDNPdmGraphUtil::GetChildRelExpandMode");
  KDN_CHECK_VAR(spIPdmObjNodeOnFileObj);
  KDN_CHECK_ASSERT(pusExpandMode != NULL);

  CATUnicodeString usFileStrucRelName;
  HRESULT hr = ChildStrucDefaultFileRelName(&usFileStrucRelName);
  // Without a class name the child relations cannot be selected, so an empty name ends the call as
  // a failure too.
  if (FAILED(hr) || usFileStrucRelName.IsNull()) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no usDefaultFileStrucRelName -> returning !");
    KDN_RETURN_FAIL;
  }
  CATListValCATBaseUnknown_var Rels;
  hr = spIPdmObjNodeOnFileObj->GetRightNodes(usFileStrucRelName, &Rels, NULL, MOST_RECENTLY_UPDATED_NODES, TRUE,
                                             CATListValCATUnicodeString(), FALSE);
  KDN_CHECK_HR(hr, "spIPdmObjNodeOnFileObj->GetRightNodes");

  CATUnicodeString usMode;
  for (int i = 1; i <= Rels.Size(); i++) {
    const KDNIPdmNode_var spIPdmNodeOnRelation(Rels[i]);
    const KDNIPdmRelNode_var spIPdmRelNode(Rels[i]);
    KDN_CHECK_VAR(spIPdmRelNode);
    KDN_CHECK_VAR(spIPdmNodeOnRelation);
    CATUnicodeString usValue;
    CATBoolean bExists = FALSE;
    hr = spIPdmNodeOnRelation->GetKdnInfoAttr("KdnExpandMode", &usValue, FALSE, &bExists, TRUE);
    // One relation without a readable mode does not end the search, so its error is forgotten
    // before the next relation is read.
    if (FAILED(hr) || !bExists) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("no 'KdnExpandMode' found on '", KDNTraceUtil::GetNodeString(Rels[i]), "'");
      continue;
    }
    // usMode stays empty until a value is taken, so this test also passes over an entry that
    // exists but holds an empty string.
    if (usMode.IsNull()) {
      usMode = usValue;
    } else if (usValue != usMode) {
      KDN_TRACE("expand mode '", usValue, "' differs from '", usMode, "' on '", KDNTraceUtil::GetNodeString(Rels[i]),
                "'");
    }
  }
  *pusExpandMode = usMode;
  KDN_RETURN_OK;
}
