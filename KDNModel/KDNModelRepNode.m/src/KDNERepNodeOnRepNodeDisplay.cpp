// The display string of a tree node: the text the PDM window shows for it.
// Nothing is kept: every call asks the PDM node, its relation and the schema
// again.

#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaRelationship.h"
#include "KDNSchemaUtil.h"

namespace {

const char* const kRepNodeLastUpdateEntry = "KdnLastUpdate";

// The last-update date of an object, and whether it has one. An object
// without the entry (or without any KdnInfo, or with an empty date) has no
// date; that is an answer, not a failure. A failure that filed an error is
// handed on.
HRESULT RepNodeLastUpdateOf(const KDNIPdmObjNode_var& spIPdmObjNode, CATUnicodeString* pusDate,
                            CATBoolean* pbExists) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::RepNodeLastUpdateOf");
  KDNIPdmNode_var spIPdmNode(spIPdmObjNode);
  KDN_CHECK_VAR(spIPdmNode);
  *pbExists = FALSE;
  *pusDate = "";
  CATBoolean bExists = FALSE;
  HRESULT hr = spIPdmNode->GetKdnInfoAttr(kRepNodeLastUpdateEntry, (CATUnicodeString*)NULL, FALSE, &bExists, FALSE);
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    if (pError) {
      pError->Release();
      KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
    }
    // A plain failure: the node has no KdnInfo at all.
    KDN_RETURN_OK;
  }
  if (!bExists) KDN_RETURN_OK;
  // The date itself as every other reader of the PDM's modification date
  // has it.
  CATUnicodeString usDate;
  hr = KDNInfoUtil::GetLastModificationDateFromPdm(spIPdmNode, &usDate);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetLastModificationDateFromPdm");
  *pbExists = TRUE;
  *pusDate = usDate;
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNERepNodeOnRepNode::GetDisplayString(CATUnicodeString* pusDisplayString, CATBoolean bMultiLine) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetDisplayString");
  KDN_CHECK_ASSERT(pusDisplayString != NULL);
  *pusDisplayString = "";

  CATBoolean bIsDefaultNode = FALSE;
  HRESULT hr = IsRepDefaultNode(&bIsDefaultNode);
  KDN_CHECK_HR(hr, "IsRepDefaultNode");
  if (bIsDefaultNode) {
    *pusDisplayString = "Default Rep Node";
    KDN_RETURN_OK;
  }

  // A node whose PDM node is gone names itself by its key. A broken link
  // (two PDM nodes, one that is no PDM node) is an error of its own.
  KDNIPdmNode_var spIPdmNode;
  hr = GetPdmNode(&spIPdmNode, TRUE, NULL);
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    if (pError) {
      pError->Release();
      KDN_CHECK_HR(hr, "GetPdmNode");
    }
    KDN_TRACE_LINE("KDNERepNodeOnRepNode::GetDisplayString -> GetPdmNode not successful -> no display string");
    CATUnicodeString usRepKey;
    hr = ReadOwnKey(&usRepKey);
    KDN_CHECK_HR(hr, "ReadOwnKey");
    *pusDisplayString = usRepKey + ": PDM node not found!";
    KDN_RETURN_OK;
  }

  CATBoolean bIsRelation = FALSE;
  hr = RepresentsPdmRelNode(&bIsRelation, NULL);
  KDN_CHECK_HR(hr, "RepresentsPdmRelNode");
  CATUnicodeString usDescription;
  hr = spIPdmNode->GetDescriptionString(&usDescription, bMultiLine);
  KDN_CHECK_HR(hr, "spIPdmNode->GetDescriptionString");
  if (!bIsRelation) {
    *pusDisplayString = usDescription;
    KDN_RETURN_OK;
  }

  // ---- a relation node ----
  // The relation node, asked again through the node's own handle.
  KDNIRepNode_var spIRepNodeOnThis(GetImpl());
  KDN_CHECK_VAR(spIRepNodeOnThis);
  KDNIPdmNode_var spIPdmNodeOnRelation;
  hr = spIRepNodeOnThis->GetPdmNode(&spIPdmNodeOnRelation, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnThis->GetPdmNode");
  KDNIPdmRelNode_var spIPdmRelNode(spIPdmNodeOnRelation);
  KDN_CHECK_VAR(spIPdmRelNode);
  // A relation node shows one relation; without exactly one there is no
  // relationship to name.
  KDNNodeRelationInfo RelationShown;
  hr = GetSinglePdmRelationToBeDisplayed(&RelationShown);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    *pusDisplayString = "no relationship info (" + usDescription + ")";
    KDN_RETURN_OK;
  }
  const CATBoolean bRightToLeft = RelationShown.GetRelationDirection() == usRIGHT_TO_LEFT ? TRUE : FALSE;

  // The relationship of the direction shown may ask for the description
  // alone.
  KDNSchemaRelation* pSchemaRelation = NULL;
  hr = spIPdmRelNode->GetSchemaRelationPtr(&pSchemaRelation);
  KDNSchemaRelationship* pRelationship = NULL;
  if (SUCCEEDED(hr) && pSchemaRelation)
    pRelationship = bRightToLeft ? pSchemaRelation->GetRightToLeftRelationshipPtr()
                                 : pSchemaRelation->GetLeftToRightRelationshipPtr();
  KDNErrorUtil::ForgetError(hr);
  CATUnicodeString usText;
  if (pRelationship && pRelationship->GetShowNameInPdmTree() == "false") {
    usText = usDescription;
  } else {
    CATUnicodeString usRelationshipName;
    hr = GetRelationshipName(spIRepNodeOnThis, &usRelationshipName);
    KDN_CHECK_HR(hr, "GetRelationshipName");
    usText = usRelationshipName;
    if (usDescription.GetLengthInChar() > 0) usText += " (" + usDescription + ")";
  }
  *pusDisplayString = usText;

  // ---- the mark of a model link whose left end is older than its right ----
  if (!KDNSchemaUtil::ShowOutOfDateLinkInfo()) KDN_RETURN_OK;
  CATUnicodeString usModelLinkClass;
  hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_MODEL_LINK, &usModelLinkClass);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
  CATBoolean bIsModelLink = FALSE;
  hr = spIPdmRelNode->IsA(usModelLinkClass, &bIsModelLink);
  KDN_CHECK_HR(hr, "spIPdmRelNode->IsA");
  if (!bIsModelLink) KDN_RETURN_OK;
  KDNIPdmObjNode_var spIPdmObjNodeOnLeft, spIPdmObjNodeOnRight;
  hr = spIPdmRelNode->GetLeftObject(&spIPdmObjNodeOnLeft);
  KDN_CHECK_HR(hr, "spIPdmRelNode->GetLeftObject");
  KDN_CHECK_VAR(spIPdmObjNodeOnLeft);
  hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRight);
  KDN_CHECK_HR(hr, "spIPdmRelNode->GetRightObject");
  KDN_CHECK_VAR(spIPdmObjNodeOnRight);
  CATUnicodeString usLeftDate, usRightDate;
  CATBoolean bLeftDate = FALSE, bRightDate = FALSE;
  hr = RepNodeLastUpdateOf(spIPdmObjNodeOnLeft, &usLeftDate, &bLeftDate);
  KDN_CHECK_HR(hr, "RepNodeLastUpdateOf");
  hr = RepNodeLastUpdateOf(spIPdmObjNodeOnRight, &usRightDate, &bRightDate);
  KDN_CHECK_HR(hr, "RepNodeLastUpdateOf");
  // Without both dates nothing can be said about the link: no mark.
  if (!bLeftDate || !bRightDate) {
    KDN_TRACE_LINE("KDNERepNodeOnRepNode::GetDisplayString -> model link without '", kRepNodeLastUpdateEntry,
                   "' on ", bLeftDate ? "its right" : "its left", " object, no out-of-date mark");
    KDN_RETURN_OK;
  }
  // The dates are year-first texts of fixed width, so text order is date
  // order.
  if (usLeftDate.SortCompare(usRightDate) < 0) {
    usText += " ";
    usText += CATMsgCatalog::BuildMessage("KDNUserMessages", "CatiaLinkOutdated", NULL, 0, CATUnicodeString());
    *pusDisplayString = usText;
  }
  KDN_RETURN_OK;
}
