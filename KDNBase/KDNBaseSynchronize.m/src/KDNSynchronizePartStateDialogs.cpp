// The dialog information of a part's synchronisation: the server's requests
// for create dialogs, the user's answers and the nodes' dialog XML.

#include "CATIDOMElement.h"
#include "CATListPtrKDNCatiaNodeForSync.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNMessageUtil.h"
#include "KDNStringUtil.h"
#include "KDNSynchronizePartState.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

// Reads one dialog request of the server. An element with pdmClass "Part" whose child d holds an
// element a with the name "Title" and the text "Bolt" gives the class "Part" and the pair "Title"
// and "Bolt" at position 1. The results go to the caller's variables; no member is set here.
HRESULT KDNSynchronizePartState::GetDialogToUserInfoFromXml(const CATIDOMElement_var& spIDOMElementOnDialogToUser,
                                                            CATUnicodeString* pusClassNeedingCreateDialog,
                                                            CATListValCATUnicodeString* pDialogDefaultFromPdmAttrNames,
                                                            CATListValCATUnicodeString* pDialogDefaultFromPdmAttrValues)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetDialogToUserInfoFromXml");
  KDN_CHECK_VAR(spIDOMElementOnDialogToUser);
  KDN_CHECK_ASSERT(pusClassNeedingCreateDialog != NULL);
  KDN_CHECK_ASSERT(pDialogDefaultFromPdmAttrNames != NULL);
  KDN_CHECK_ASSERT(pDialogDefaultFromPdmAttrValues != NULL);
  // Emptied before anything is read, so pairs of an earlier request cannot mix with this one.
  // After a failure partway through, the lists hold the pairs read up to then.
  pDialogDefaultFromPdmAttrNames->RemoveAll();
  pDialogDefaultFromPdmAttrValues->RemoveAll();

  KDN_CHECK_HR(spIDOMElementOnDialogToUser->GetAttribute("pdmClass", *pusClassNeedingCreateDialog),
               "spIDOMElementOnDialogToUser->GetAttribute");
  CATIDOMElement_var spIDOMElementOnDialog;
  KDN_CHECK_HR(KDNXmlUtil::GetSingleChildElement(spIDOMElementOnDialogToUser, "d", &spIDOMElementOnDialog, FALSE),
               "KDNXmlUtil::GetSingleChildElement");
  CATListValCATBaseUnknown_var AttributeXmlNodes;
  KDN_CHECK_HR(KDNXmlUtil::GetElements(spIDOMElementOnDialog, "a", "", "", &AttributeXmlNodes),
               "KDNXmlUtil::GetElements");
  for (int i = 1; i <= AttributeXmlNodes.Size(); i++) {
    CATIDOMElement_var spIDOMElementOnDialogAttributeXmlNode(AttributeXmlNodes[i]);
    KDN_CHECK_VAR(spIDOMElementOnDialogAttributeXmlNode);
    CATUnicodeString usName, usValue;
    KDN_CHECK_HR(spIDOMElementOnDialogAttributeXmlNode->GetAttribute("name", usName),
                 "spIDOMElementOnDialogAttributeXmlNode->GetAttribute");
    KDN_CHECK_HR(KDNXmlUtil::GetCharData(spIDOMElementOnDialogAttributeXmlNode, &usValue, TRUE),
                 "KDNXmlUtil::GetCharData");
    // A pair is kept only when both its name and its value were read, so the
    // two lists always stay of one length.
    pDialogDefaultFromPdmAttrNames->Append(usName);
    pDialogDefaultFromPdmAttrValues->Append(usValue);
  }
  KDN_RETURN_OK;
}

// Any output may be NULL when it is not wanted. The lists are handed out as copies that replace
// what the caller's lists held, so changing them does not affect this part.
HRESULT KDNSynchronizePartState::GetDialogToUserInfo(CATBoolean* pbDialogToUser,
                                                     CATUnicodeString* pusClassNeedingCreateDialog,
                                                     CATListValCATUnicodeString* pDialogDefaultFromPdmAttrNames,
                                                     CATListValCATUnicodeString* pDialogDefaultFromPdmAttrValues) const
{
  if (pbDialogToUser) *pbDialogToUser = m_bDialogToUser;
  if (pusClassNeedingCreateDialog) *pusClassNeedingCreateDialog = m_usClassNeedingCreateDialog;
  if (pDialogDefaultFromPdmAttrNames) *pDialogDefaultFromPdmAttrNames = m_DialogDefaultFromPdmAttrNames;
  if (pDialogDefaultFromPdmAttrValues) *pDialogDefaultFromPdmAttrValues = m_DialogDefaultFromPdmAttrValues;
  KDN_RETURN_OK;
}

// Sets the flag and the class only. The default attribute names and values are separate members
// and keep their contents, so they may still belong to an earlier request.
HRESULT KDNSynchronizePartState::SetDialogToUserInfo(const CATBoolean& bDialogToUser,
                                                     const CATUnicodeString& usClassNeedingCreateDialog)
{
  m_bDialogToUser = bDialogToUser;
  m_usClassNeedingCreateDialog = usClassNeedingCreateDialog;
  KDN_RETURN_OK;
}

// Hands out copies of the user's answers, where the name at position i belongs to the value at
// position i.
HRESULT KDNSynchronizePartState::GetDialogFromUserAttributes(CATListValCATUnicodeString* pDialogFromUserAttrNames,
                                                             CATListValCATUnicodeString* pDialogFromUserAttrValues) const
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::GetDialogFromUserAttributes");
  KDN_CHECK_ASSERT(pDialogFromUserAttrNames != NULL);
  KDN_CHECK_ASSERT(pDialogFromUserAttrValues != NULL);
  *pDialogFromUserAttrNames = m_DialogFromUserAttrNames;
  *pDialogFromUserAttrValues = m_DialogFromUserAttrValues;
  // The lengths are compared after copying, so on a mismatch the caller's lists have already been
  // overwritten.
  KDN_CHECK_ASSERT(pDialogFromUserAttrNames->Size() == pDialogFromUserAttrValues->Size());
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::SetDialogFromUserAttributes(const CATListValCATUnicodeString& DialogFromUserAttrNames,
                                                             const CATListValCATUnicodeString& DialogFromUserAttrValues)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::SetDialogFromUserAttributes");
  // Tested before the stored answers are cleared, so lists of different length do not destroy
  // them. It also guards the loop below, which reads both lists with the index of the first.
  KDN_CHECK_ASSERT(DialogFromUserAttrNames.Size() == DialogFromUserAttrValues.Size());
  m_DialogFromUserAttrNames.RemoveAll();
  m_DialogFromUserAttrValues.RemoveAll();
  for (int i = 1; i <= DialogFromUserAttrNames.Size(); i++) {
    m_DialogFromUserAttrNames.Append(DialogFromUserAttrNames[i]);
    m_DialogFromUserAttrValues.Append(DialogFromUserAttrValues[i]);
  }
  KDN_RETURN_OK;
}

// Forgets the class that needed a create dialog along with the answers, since they were given for
// it. The flag m_bDialogToUser and the default attributes are not touched.
void KDNSynchronizePartState::ClearDialogFromUserAttributes()
{
  m_DialogFromUserAttrNames.RemoveAll();
  m_DialogFromUserAttrValues.RemoveAll();
  m_usClassNeedingCreateDialog = "";
}

// Clears the dialog XML of the nodes whose part number the server named, and that of drawings
// whatever the server said. For "CadPartNumber=P100" the nodes with the number P100 and the
// drawings are cleared, while a product with the number P200 keeps its dialog.
HRESULT KDNSynchronizePartState::ClearDialogInformation(const CATUnicodeString& usInfoFromServer)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ClearDialogInformation");
  KDN_TRACE("usInfoFromServer:'", usInfoFromServer, "'");

  CATUnicodeString usPartNumberToClear;
  // Without information from the server no part number is set, and only drawings are cleared
  // below.
  if (usInfoFromServer != "") {
    CATUnicodeString usName, usValue;
    const HRESULT hrSplit = KDNStringUtil::StringToNameValue(usInfoFromServer, &usName, &usValue, "=");
    if (FAILED(hrSplit)) {
      KDN_CHECK_HR_TRACE(hrSplit, "KDNStringUtil::StringToNameValue");
      // Resets a name that may have been half read, so that a text that cannot be split is treated
      // like one without a part number.
      usName = "";
    }
    // Information under another name is ignored and does not count as an error.
    if (usName == "CadPartNumber") usPartNumberToClear = usValue;
  }

  CATListPtrKDNCatiaNodeForSync AllCatiaNodesForSync;
  KDN_CHECK_HR(GetAllCatiaNodesForSyncPtrs(&AllCatiaNodesForSync), "GetAllCatiaNodesForSyncPtrs");
  const int n = AllCatiaNodesForSync.Size();
  for (int i = 1; i <= n; i++) {
    KDN_TRACE("AllCatiaNodesForSync ", i, "/", n, ":");
    KDNCatiaNodeForSync* pNode = AllCatiaNodesForSync[i];
    if (!pNode) continue;
    const CATIProduct_var spIProduct = pNode->GetPsnNode();
    if (!!spIProduct) {
      KDNILinkToKdn_var spILinkToKdnOnCurrentPsnNode(spIProduct);
      KDN_CHECK_VAR(spILinkToKdnOnCurrentPsnNode);
      CATUnicodeString usCatiaPartNumber;
      KDN_CHECK_HR(spILinkToKdnOnCurrentPsnNode->GetCatiaPartNumberForLink(&usCatiaPartNumber, FALSE, NULL),
                   "spILinkToKdnOnCurrentPsnNode->GetCatiaPartNumberForLink");
      // The test for an empty number matters: without it, a node with an empty part number would
      // match when the server named none.
      if (usPartNumberToClear != "" && usCatiaPartNumber == usPartNumberToClear) {
        KDN_TRACE("clearing dialog information for '", usCatiaPartNumber, "'");
        pNode->ClearDialogInformation();
        // The node is done, so the drawing test below is not needed for it.
        continue;
      }
    }
    // Product nodes that did not match get here as well, and so do nodes without a product. What
    // counts is whether the node holds a drawing document.
    if (!!pNode->GetDrwDoc()) {
      KDN_TRACE("it is a drawing, clearing dialog information");
      pNode->ClearDialogInformation();
    } else {
      KDN_TRACE("it is not a drawing, not clearing dialog information");
    }
  }
  KDN_RETURN_OK;
}

// With an empty part number the question is put to the whole part, and one node with a dialog is
// enough for a yes. With a part number only that node is asked, and a number without a node is an
// error rather than a no.
HRESULT KDNSynchronizePartState::DialogInformationIsSet(const CATUnicodeString& usCatiaPartNumber,
                                                        CATBoolean* pbDialogInformationIsSet,
                                                        CATBoolean* pbTwoDialogsAreSet)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::DialogInformationIsSet");
  CATListPtrKDNCatiaNodeForSync AllCatiaNodesForSync;
  const HRESULT hrAll = GetAllCatiaNodesForSyncPtrs(&AllCatiaNodesForSync);
  if (FAILED(hrAll)) {
    KDN_CHECK_HR_TRACE(hrAll, "GetAllCatiaNodesForSyncPtrs");
    KDNErrorUtil::ForgetError(hrAll);
    // The original error has been traced and dropped; the caller gets a general failure, and its
    // outputs are not written.
    KDN_RETURN_FAIL;
  }

  CATBoolean bDialogInformationIsSet = FALSE;
  CATBoolean bTwoDialogsAreSet = FALSE;
  if (usCatiaPartNumber == "") {
    // The loop does not stop at the first dialog found, because a later node may be the one that
    // has two. If the first of three nodes has one dialog and the third has two, both answers are
    // TRUE.
    for (int i = 1; i <= AllCatiaNodesForSync.Size(); i++) {
      const KDNCatiaNodeForSync* pNode = AllCatiaNodesForSync[i];
      if (!pNode) continue;
      // Declared inside the loop so that the answer of one node cannot carry over to the next.
      CATBoolean bTwo = FALSE;
      if (pNode->DialogInformationIsSet(&bTwo)) bDialogInformationIsSet = TRUE;
      if (bTwo) bTwoDialogsAreSet = TRUE;
    }
  } else {
    KDNCatiaNodeForSync* pNode = NULL;
    KDN_CHECK_HR(GetCatiaNodeForSyncPtr(usCatiaPartNumber, &pNode), "GetCatiaNodeForSyncPtr");
    // Guards against a lookup that succeeds without delivering a node.
    KDN_CHECK_ASSERT(pNode != NULL);
    bDialogInformationIsSet = pNode->DialogInformationIsSet(&bTwoDialogsAreSet);
  }
  if (pbDialogInformationIsSet) *pbDialogInformationIsSet = bDialogInformationIsSet;
  if (pbTwoDialogsAreSet) *pbTwoDialogsAreSet = bTwoDialogsAreSet;
  KDN_RETURN_OK;
}

// The answer depends only on whether the stored dialog XML is empty. The identifying value serves
// the trace, but failing to get it may put a message into the user's information list, so this
// query can have a visible effect.
CATBoolean KDNCatiaNodeForSync::DialogInformationIsSet(CATBoolean* pbTwoDialogsAreSet) const
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::DialogInformationIsSet");
  CATUnicodeString usIdentifyingValue;
  const HRESULT hrId = GetIdentifyingCatiaAttributeValue(&usIdentifyingValue);
  if (FAILED(hrId)) {
    KDNErrorUtil::ForgetError(hrId);
    // The problem is reported only for a node whose product answers S_OK to IsReference. For other
    // nodes the error is dropped and the trace below shows an empty value.
    if (!!m_spIProduct && m_spIProduct->IsReference() == S_OK) {
      CATUnicodeString usFatherInstanceName, usFatherPartNumber, usInstanceName;
      const CATIProduct_var spIProductOnFather = m_spIProduct->GetFatherProduct();
      // A product without a father is allowed for; the father's names then appear empty in the
      // text.
      if (!!spIProductOnFather) {
        KDNErrorUtil::ForgetError(spIProductOnFather->GetPrdInstanceName(usFatherInstanceName));
        usFatherPartNumber = spIProductOnFather->GetPartNumber();
      }
      KDNErrorUtil::ForgetError(m_spIProduct->GetPrdInstanceName(usInstanceName));
      CATUnicodeString usText("GetIdentifyingCatiaAttributeValue failed for '");
      usText += KDNTraceUtil::GetNodeString(CATBaseUnknown_var(m_spIProduct), 0, 0, 0, 0);
      usText += "' (instance information:'";
      usText += m_usInstanceInformation;
      usText += "') / ('";
      usText += usFatherInstanceName;
      usText += "'/'";
      usText += usFatherPartNumber;
      usText += "' / '";
      usText += usInstanceName;
      usText += "'/'";
      usText += m_spIProduct->GetPartNumber();
      usText += "')";
      KDN_ERROR_TRACE_LINE("**** ", usText, " File:[", __FILE__, "], Line:[", __LINE__, "]");
      const CATUnicodeString usPath = KDNTraceUtil::GetPsnPathToRootString(m_spIProduct, 0);
      CATError* pMessage = KDNMessageUtil::ProblemWithPsnNode(usPath, KDN_MESSAGE_TYPE_ERROR);
      // The information list takes the message's reference.
      const HRESULT hrAdd = KDNGlobVarsUtil::AddMessageToInfoListDialog(pMessage, 1);
      // A message that could not be added is traced and dropped, and the answer about the dialog
      // is still given.
      KDN_CHECK_HR_TRACE(hrAdd, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      KDNErrorUtil::ForgetError(hrAdd);
    }
  }
  KDN_TRACE("'", usIdentifyingValue, "': m_bTwoDialogsAreSet:", KDNTraceUtil::GetBooleanString(m_bTwoDialogsAreSet),
            "', m_usDialogXmlString:", m_usDialogXmlString);
  if (pbTwoDialogsAreSet) *pbTwoDialogsAreSet = m_bTwoDialogsAreSet;
  return m_usDialogXmlString != "" ? TRUE : FALSE;
}

void KDNCatiaNodeForSync::ClearDialogInformation()
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::ClearDialogInformation");
  // The identifying value is needed for the trace alone, so the work of getting it is spared when
  // tracing is off.
  if (KDNDebugUtil::IsTraceOn()) {
    CATUnicodeString usIdentifyingValue;
    const HRESULT hrId = GetIdentifyingCatiaAttributeValue(&usIdentifyingValue);
    if (FAILED(hrId)) {
      KDN_TRACE("GetIdentifyingCatiaAttributeValue failed");
      KDNErrorUtil::ForgetError(hrId);
    }
    KDN_TRACE("previous values of '", usIdentifyingValue,
              "': m_bTwoDialogsAreSet:", KDNTraceUtil::GetBooleanString(m_bTwoDialogsAreSet),
              "', m_usDialogXmlString:", m_usDialogXmlString);
  }
  // The two members are reset together, as the flag describes the string: it may be TRUE only
  // while the string holds two dialogs.
  m_usDialogXmlString = "";
  m_bTwoDialogsAreSet = FALSE;
}

// Stores a single dialog and replaces what was there. The flag is reset because an earlier pair
// may have left it TRUE. An empty string has the same effect on both members as clearing.
void KDNCatiaNodeForSync::SetDialogXmlString(const CATUnicodeString& usDialogXmlString)
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::SetDialogXmlString");
  m_usDialogXmlString = usDialogXmlString;
  m_bTwoDialogsAreSet = FALSE;
  KDN_TRACE("m_bTwoDialogsAreSet:", KDNTraceUtil::GetBooleanString(m_bTwoDialogsAreSet),
            "', m_usDialogXmlString:", m_usDialogXmlString);
  // Printing serves diagnosis, so its failure is traced and the new value stays set.
  KDN_CHECK_HR_TRACE(Print(), "Print");
}

// Stores up to two dialogs in one string, the second directly behind the first without a
// separator. The flag is then the only record that there are two.
void KDNCatiaNodeForSync::SetDialogXmlStrings(const CATUnicodeString& usDialog1XmlString,
                                              const CATUnicodeString& usDialog2XmlString)
{
  KDN_DEBUG_SCOPE("KDNCatiaNodeForSync::SetDialogXmlStrings");
  KDN_TRACE("usDialog1XmlString:'", usDialog1XmlString, "'");
  KDN_TRACE("usDialog2XmlString:'", usDialog2XmlString, "'");
  m_usDialogXmlString = usDialog1XmlString;
  m_usDialogXmlString += usDialog2XmlString;
  // TRUE only if both texts are present: "A" and "B" give "AB" and TRUE, "A" and an empty text
  // give "A" and FALSE, and two empty texts leave the node without a dialog.
  m_bTwoDialogsAreSet = (usDialog1XmlString != "" && usDialog2XmlString != "") ? TRUE : FALSE;
  KDN_TRACE("m_bTwoDialogsAreSet:", KDNTraceUtil::GetBooleanString(m_bTwoDialogsAreSet),
            "', m_usDialogXmlString:", m_usDialogXmlString);
  KDN_CHECK_HR_TRACE(Print(), "Print");
}
