// The description string of a PDM node: the schema's description attributes,
// then for objects their version, supersede, check-out and CAD-owner status,
// then the expand mode and the as-saved version. Kept until the node is
// stamped by a later action, its element replaced or an attribute written.

#include "KDNEPdmNodeOnPdmNode.h"

#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmNodeState.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaAttributeRep.h"
#include "KDNSchemaDescription.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncReason.h"

namespace {

// A text of the user messages (empty when the catalogue has none).
CATUnicodeString DescriptionText(const char* iKey) { return CATMsgCatalog::BuildMessage("KDNUserMessages", iKey); }

}  // namespace

// Answers from the text kept in the node's state when that still holds, and otherwise builds the
// text in usText stage by stage. Attribute values, the check-out user and the CAD owner are
// optional: when reading one fails, the error is forgotten or traced and the text goes on without
// it. A failed look-up of the latest version, of the superseding node or of the edit permission
// ends the call with that failure, and then no new text is kept.
HRESULT KDNEPdmNodeOnPdmNode::GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean bMultiLine) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::GetDescriptionString");
  KDN_CHECK_ASSERT(pusDescriptionString != NULL);
  KDNPdmNodeState& s = State();
  const bool bMultiLineAsked = bMultiLine ? true : false;
  // The kept text holds while the node's action index has not passed the index it was built at:
  // built at 7, it serves for index 7 and is rebuilt at 8. Index 0 counts as nothing kept.
  const bool bCurrent = s.m_iDescriptionActionIndex > 0 && s.m_iActionIndex <= s.m_iDescriptionActionIndex;
  if (bMultiLineAsked == s.m_bDescriptionFlag && bCurrent) {
    *pusDescriptionString = s.m_usDescriptionString;
    KDN_RETURN_OK;
  }
  s.m_bDescriptionFlag = bMultiLineAsked;

  // Without a schema node (the default root node): the class name, else the
  // key; without a description: the class's display name. Neither is kept.
  KDNSchemaNode* pSchemaNode = NULL;
  HRESULT hr = GetSchemaNodePtr(&pSchemaNode);
  if (FAILED(hr) || !pSchemaNode) {
    KDNErrorUtil::ForgetError(hr);
    CATUnicodeString usClassName;
    hr = GetClassName(&usClassName);
    if (SUCCEEDED(hr)) {
      *pusDescriptionString = usClassName;
      KDN_RETURN_OK;
    }
    KDNErrorUtil::ForgetError(hr);
    CATUnicodeString usKey;
    hr = GetNodeKey(&usKey);
    if (FAILED(hr)) return hr;
    *pusDescriptionString = usKey;
    KDN_RETURN_OK;
  }
  KDNSchemaDescription* pDescription = pSchemaNode->GetDescriptionPtr();
  if (!pDescription) {
    CATUnicodeString usNlsClassName;
    hr = KDNSchemaUtil::GetNlsClassName(pSchemaNode, &usNlsClassName);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetNlsClassName");
    *pusDescriptionString = usNlsClassName;
    KDN_RETURN_OK;
  }
  KDNIPdmNode_var spIPdmNodeOnThis(GetImpl());
  KDN_CHECK_VAR(spIPdmNodeOnThis);

  // ---- the description attributes ----
  CATUnicodeString usText;
  const int iCount = pDescription->GetDescAttrCount();
  for (int i = 1; i <= iCount; i++) {
    KDNSchemaAttributeRep* pDescAttr = NULL;
    hr = pDescription->GetDescAttrPtr(i, &pDescAttr);
    KDN_CHECK_HR(hr, "pDescription->GetDescAttrPtr");
    KDN_CHECK_ASSERT(pDescAttr != NULL);
    const CATUnicodeString usName = pDescAttr->GetName();
    // An attribute named "/" is a line break and has no value. The separator of the attribute
    // before it stays in front of the break: values P1 and A around a "/" give "P1, ", a new line
    // and "A" in multi-line form, and "P1, A" otherwise.
    if (usName == "/") {
      if (bMultiLine) usText += "\n";
      continue;
    }
    CATUnicodeString usValue;
    // The source of the value is chosen in this order: embedded object, KDN info, then the node's
    // own attributes. An attribute with an embedded object is read through that even if it is a
    // KDN info attribute too.
    if (pDescAttr->GetEmbeddedObjAttr().GetLengthInChar() > 0) {
      hr = KDNSchemaUtil::GetEmbeddedDescriptionAttributeValue(spIPdmNodeOnThis, usName, &usValue);
    } else if (pDescAttr->IsKdnInfoAttribute()) {
      hr = GetKdnInfoAttr(usName, &usValue, FALSE, NULL, TRUE);
      if (FAILED(hr))
        KDN_TRACE_LINE("KDNEPdmNodeOnPdmNode::GetDescriptionString -> ", "KDN info attribute '", usName, "' is '",
                       usValue, "' on node '", GetPdmKey(), "'");
    } else {
      KDNINodeAttributes_var spINodeAttributesOnThis = NodeAttributes();
      KDN_CHECK_VAR(spINodeAttributesOnThis);
      hr = spINodeAttributesOnThis->GetStringAttributeValue(usName, &usValue, TRUE, TRUE);
    }
    // An unreadable value becomes empty but keeps its place, so the separators still count the
    // attributes: A, unreadable, C gives "A, , C".
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      usValue = "";
    }
    // No limit unless the setting gives a positive length.
    int iMaxLength = -1;
    hr = KDNSchemaUtil::MaxDescAttrLength(&iMaxLength);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNSchemaUtil::MaxDescAttrLength");
      KDNErrorUtil::ForgetError(hr);
      iMaxLength = -1;
    }
    // The dots come on top of the limit: with a limit of 10, a value of 12 characters is shown as
    // 10 characters and "...", 13 in all.
    if (iMaxLength > 0 && usValue.GetLengthInChar() > iMaxLength) usValue = usValue.SubString(0, iMaxLength) + "...";
    usText += usValue;
    if (i < iCount) usText += ", ";
  }

  // ---- the status of an object ----
  if (s.m_Kind == KDNPdmNodeState::ObjectNode) {
    CATUnicodeString usStatus, usCheckedOut, usOwner;
    unsigned char bIsLatest = TRUE;
    CATUnicodeString usLatestVersion;
    hr = KDNInfoUtil::GetPdmVersionInfo(spIPdmNodeOnThis, &bIsLatest, NULL, NULL, &usLatestVersion, NULL);
    if (SUCCEEDED(hr)) {
      if (!bIsLatest) usStatus = DescriptionText("NewestVersion") + ":" + usLatestVersion;
    } else {
      // Without full version information the plain latest-or-not question is asked instead. The
      // text then says that the object is not current but cannot name the newest version. If this
      // second call fails too, the description fails.
      KDNErrorUtil::ForgetError(hr);
      hr = KDNInfoUtil::PdmObjectIsLatestVersion(spIPdmNodeOnThis, &bIsLatest);
      KDN_CHECK_HR(hr, "KDNInfoUtil::PdmObjectIsLatestVersion");
      if (!bIsLatest) usStatus = DescriptionText("NotCurrent");
    }
    // An object whose as-saved children are to be brought to their current
    // versions says so; a registry that cannot tell is traced only.
    unsigned char bSyncIsNecessary = FALSE;
    unsigned int iSyncReasons = 0;
    hr = KDNInfoUtil::SyncIsNecessary(spIPdmNodeOnThis, &bSyncIsNecessary, &iSyncReasons);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::SyncIsNecessary");
      KDNErrorUtil::ForgetError(hr);
    } else if (bSyncIsNecessary && (iSyncReasons & KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT)) {
      if (usStatus.GetLengthInChar() > 0) usStatus += " / ";
      usStatus += DescriptionText("NotCurrentChildNodes");
    }

    CATUnicodeString usSupersededBy;
    if (KDNPdmSessionUtil::EnableDuplicateSupersede()) {
      hr = GetKdnInfoAttr("KdnSupersededByObject", &usSupersededBy, FALSE, NULL, TRUE);
      // A failure to read the attribute is taken as "not superseded" and leaves the text as it is.
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
      } else {
        KDNIPdmNodeCont_var spIPdmNodeCont;
        hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
        KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
        KDN_CHECK_VAR(spIPdmNodeCont);
        KDNIPdmNode_var spIPdmNodeOnSuperseding;
        CATBoolean bFound = FALSE;
        hr = spIPdmNodeCont->GetPdmNodeByKey(usSupersededBy, &spIPdmNodeOnSuperseding, &bFound);
        KDN_CHECK_HR(hr, "spIPdmNodeCont->GetPdmNodeByKey");
        CATUnicodeString usSuperseded;
        // The superseding object need not be in the graph. GetPdmNodeByKey succeeds in that case
        // as well, so the found flag decides, and the general text without a part number is used.
        if (!bFound || !spIPdmNodeOnSuperseding) {
          usSuperseded = DescriptionText("ObjectIsSuperseded");
        } else {
          // The superseding object's CATIA part number, as the server reports it.
          CATUnicodeString usPartNumber;
          const unsigned char bFileNameIfNotFound = FALSE, bReportMissing = TRUE;
          hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnSuperseding, &usPartNumber, bFileNameIfNotFound,
                                                      bReportMissing);
          KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
          usSuperseded = CATMsgCatalog::BuildMessage("KDNUserMessages", "ObjectIsSupersededBy", &usPartNumber, 1);
        }
        const int iLength = usText.GetLengthInChar();
        // The length is tested first so that SubString is not asked for position -1. The separator
        // added after the superseded text is cut off again below when no status follows.
        if (iLength == 0 || usText.SubString(iLength - 1, 1) != ",") usText += ", ";
        usText += usSuperseded;
        usText += ", ";
      }
    }

    unsigned char bIsEditAllowed = FALSE;
    hr = KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNodeOnThis, &bIsEditAllowed, FALSE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::PdmObjectIsEditAllowed");
    // Who has checked the object out matters when it cannot be edited, or when the node has the
    // special multishape permissions. In other cases the check-out call is not made at all.
    if (!bIsEditAllowed || s.m_bMultishapeSpecialPermissions) {
      unsigned char bIsCheckOutAllowed = FALSE;
      CATUnicodeString usCheckedOutBy;
      hr = KDNInfoUtil::PdmObjectIsCheckOutAllowed(spIPdmNodeOnThis, &bIsCheckOutAllowed, &usCheckedOutBy);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE_LINE("KDNEPdmNodeOnPdmNode::GetDescriptionString -> ",
                       "KDNInfoUtil::PdmObjectIsCheckOutAllowed !");
        bIsCheckOutAllowed = FALSE;
        usCheckedOutBy = "";
      }
      // The user is shown if check-out is refused; with the special permissions the user is shown
      // even if check-out is allowed. An empty user name gives no text.
      if (usCheckedOutBy.GetLengthInChar() > 0 && (!bIsCheckOutAllowed || s.m_bMultishapeSpecialPermissions)) {
        CATError* pMessage = KDNMessageUtil::ObjectIsCheckedOutByUser(usCheckedOutBy);
        // The message is an object this method has to release once its text is copied. Without a
        // message the check-out part is left out.
        if (pMessage) {
          usCheckedOut = pMessage->GetNLSMessage();
          pMessage->Release();
        }
      }
    }

    // Starts as TRUE so that a switched-off check, like a failed one, shows no owner.
    CATBoolean bOwnerFits = TRUE;
    if (KDNSchemaUtil::CheckForCadOwner()) {
      hr = KDNPdmGraphUtil::CadOwnerFits(spIPdmNodeOnThis, &bOwnerFits, &usOwner);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::CadOwnerFits");
        bOwnerFits = TRUE;
      }
    }
    // The owner is shown only when it does not fit, so whatever name the call filled in is dropped
    // here.
    if (bOwnerFits) usOwner = "";

    // The three parts share one pair of brackets, and each separator depends on what came before
    // it. Status S and owner O without a check-out give " (S, label: O)", where the label is the
    // CadOwner text.
    if (usStatus.GetLengthInChar() > 0 || usCheckedOut.GetLengthInChar() > 0 || usOwner.GetLengthInChar() > 0) {
      usText += " (";
      usText += usStatus;
      if (usCheckedOut.GetLengthInChar() > 0) {
        if (usStatus.GetLengthInChar() > 0) usText += ", ";
        usText += usCheckedOut;
      }
      if (usOwner.GetLengthInChar() > 0) {
        if (usStatus.GetLengthInChar() > 0 || usCheckedOut.GetLengthInChar() > 0) usText += ", ";
        usText += DescriptionText("CadOwner") + ": " + usOwner;
      }
      usText += ")";
    }
  }

  // ---- no separator at the end ----
  const int iLastComma = usText.SearchSubString(",", 0, CATUnicodeString::CATSearchModeBackward);
  // A closing ", " has its comma at length - 2: "P1, " has length 4 and its comma at 2, so "P1"
  // remains. In "P1, A" the comma at 2 is below 3 and stays. The test against 0 is needed because
  // a text of one character without a comma would otherwise pass with -1 >= -1. This has to run
  // before the suffixes below are appended, as they would hide the separator.
  if (iLastComma >= 0 && iLastComma >= usText.GetLengthInChar() - 2) usText = usText.SubString(0, iLastComma);

  // ---- expand mode and as-saved version ----
  CATUnicodeString usDefaultExpandMode;
  // The node's expand mode appears only if the session has a default to compare it with and the
  // two differ.
  if (KDNPdmSessionUtil::PdmSessionStringAttrExists("DefaultDocStructRelExpandMode", &usDefaultExpandMode)) {
    CATUnicodeString usExpandMode;
    hr = GetKdnInfoAttr("KdnExpandMode", &usExpandMode, FALSE, NULL, TRUE);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && usExpandMode.GetLengthInChar() > 0 && usExpandMode != usDefaultExpandMode)
      usText = usText.GetLengthInChar() == 0 ? usExpandMode : usText + " - " + usExpandMode;
  }
  if (KDNPdmSessionUtil::ShowCadStrcExpResChildDocGenInfo()) {
    CATUnicodeString usAsSavedId;
    hr = GetKdnInfoAttr("KdnAsSavedId", &usAsSavedId, FALSE, NULL, TRUE);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && usAsSavedId.GetLengthInChar() > 0) {
      CATUnicodeString usLabel = DescriptionText("AsSavedVersion");
      if (usLabel.GetLengthInChar() == 0) usLabel = "AsSavedVersion";
      CATUnicodeString usVersion = usAsSavedId;
      // On a relation the as-saved id is replaced by the version of the linked as-saved
      // generation. If the link or its version cannot be read, usVersion keeps the raw id; other
      // nodes show the raw id directly.
      if (s.m_Kind == KDNPdmNodeState::RelationNode) {
        KDNIPdmRelNode_var spIPdmRelNodeOnThis(GetImpl());
        KDNIPdmNode_var spIPdmNodeOnAsSaved;
        CATUnicodeString usAsSavedVersion;
        // A missing relation interface is turned into E_FAIL so that it takes the same way out as
        // a failed look-up.
        hr = !spIPdmRelNodeOnThis ? E_FAIL : spIPdmRelNodeOnThis->GetRelatedNode("AsSavedNodeGen", &spIPdmNodeOnAsSaved);
        if (SUCCEEDED(hr)) hr = KDNInfoUtil::GetKdnVersion(spIPdmNodeOnAsSaved, &usAsSavedVersion);
        if (SUCCEEDED(hr))
          usVersion = usAsSavedVersion;
        else
          KDN_CHECK_HR_TRACE(hr, "GetRelatedNode");
      }
      usText += " (" + usLabel + " " + usVersion + ")";
    }
  }

  // Text and index are stored together, and the index is the node's own, so the next higher stamp
  // makes the text out of date. A node whose index is still 0 has its text built on every call.
  s.m_usDescriptionString = usText;
  s.m_iDescriptionActionIndex = s.m_iActionIndex;
  *pusDescriptionString = usText;
  KDN_RETURN_OK;
}
