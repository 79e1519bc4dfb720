// Message boxes: confirmations of actions on lists of objects or tree nodes,
// and of deletions. They hand the box's own answer back (3: Yes).

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIRepNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The label of a node in a confirmation; with bWithParent, a tree node that
// stands for a PDM object is preceded by its parent's label and " / ".
CATUnicodeString ConfirmNodeText(const CATBaseUnknown_var& spNode, CATBoolean bWithParent) {
  // The plain label is fetched first because each fallback below returns it.
  const CATUnicodeString usLabel = KDNTraceUtil::GetNodeString(spNode, 0, 0, 0, 0);
  KDNIRepNode_var spIRepNode(spNode);
  // A node without KDNIRepNode cannot be asked for a parent, so it is shown by its label alone.
  if (!bWithParent || !spIRepNode) return usLabel;
  CATBoolean bRepresentsPdmObjNode = FALSE;
  const HRESULT hr = spIRepNode->RepresentsPdmObjNode(&bRepresentsPdmObjNode);
  if (FAILED(hr)) {
    // A failed query is traced and not passed on: the parent is only an aid to the reader and must
    // not stop the confirmation.
    KDN_CHECK_HR_TRACE(hr, "spIRepNode->RepresentsPdmObjNode");
    return usLabel;
  }
  KDNIRepNode_var spIRepNodeOnParent;
  // The order matters: the parent is asked for only when the node stands for a PDM object, and the
  // handler is tested only after the call succeeded.
  if (!bRepresentsPdmObjNode || FAILED(spIRepNode->GetParent(&spIRepNodeOnParent)) || !spIRepNodeOnParent)
    return usLabel;
  // A node labelled "Bolt" under a parent labelled "Frame" becomes "Frame / Bolt".
  CATUnicodeString usText = KDNTraceUtil::GetNodeString(spIRepNodeOnParent, 0, 0, 0, 0);
  usText.Append(" / ");
  usText.Append(usLabel);
  return usText;
}

}  // namespace

// The common end of the confirmations in this group. It returns the raw answer number, not a
// KDNPromptResult, so callers compare with 3 for Yes. iIconStyle is combined with the Yes/No
// buttons and should therefore carry an icon only.
int KDNPromptUtil::AnswerConfirmation(CATDlgStyle iIconStyle, const CATUnicodeString& usTitle,
                                      const CATUnicodeString& usMessage) {
  if (IsUnattended()) {
    ListInformation(usTitle);
    ListInformation(usMessage);
    // An unattended run agrees to the action, deletions included; the list entries are the record
    // of what was confirmed.
    return 3;
  }
  return ShowBox("", CATDlgNfyYesNo | CATDlgWndModal | iIconStyle, usTitle, usMessage);
}

// Asks one question about one or two lists. *pResult is written only when the box has been
// answered, so it keeps the caller's value if a conversion fails.
HRESULT KDNPromptUtil::ConfirmActionOnObjectList(const CATUnicodeString& usTitleKey,
                                                 const CATUnicodeString& usMessageKey,
                                                 const CATListValCATUnicodeString& Objects, int* pResult,
                                                 const CATUnicodeString& usSecondMessageKey,
                                                 const CATListValCATUnicodeString& SecondObjects,
                                                 CATDlgStyle iIconStyle) {
  KDN_DEBUG_SCOPE("KDNPromptUtil::ConfirmActionOnObjectList");
  KDN_CHECK_ASSERT(pResult != NULL);
  CATUnicodeString usTitle = PromptText(usTitleKey, NULL);
  if (usTitle == "") usTitle = usTitleKey;

  CATUnicodeString usObjects;
  // An empty Objects list makes the conversion fail, so the method returns that error without
  // asking.
  KDN_CHECK_HR(KDNStringUtil::ConvertListToString(Objects, s_iMaxObjectsShown, &usObjects),
               "KDNStringUtil::ConvertListToString");
  CATUnicodeString usMessage = PromptText(usMessageKey, &usObjects);
  // The second paragraph needs both a key and entries. Testing the size here keeps an empty second
  // list from failing the whole question, as it would in the conversion.
  if (usSecondMessageKey != "" && SecondObjects.Size() > 0) {
    CATUnicodeString usSecondObjects;
    KDN_CHECK_HR(KDNStringUtil::ConvertListToString(SecondObjects, s_iMaxObjectsShown, &usSecondObjects),
                 "KDNStringUtil::ConvertListToString");
    usMessage.Append("\n\n");
    usMessage.Append(PromptText(usSecondMessageKey, &usSecondObjects));
  }

  *pResult = AnswerConfirmation(iIconStyle, usTitle, usMessage);
  KDN_RETURN_OK;
}

// Turns the nodes into labels, in list order, and leaves the rest to ConfirmActionOnObjectList,
// which also checks pResult. An empty node list therefore fails there like an empty text list.
HRESULT KDNPromptUtil::ConfirmActionOnNodeList(const CATUnicodeString& usTitleKey, const CATUnicodeString& usMessageKey,
                                               const CATListValCATBaseUnknown_var& Nodes, int* pResult,
                                               CATBoolean bWithParent) {
  KDN_DEBUG_SCOPE("KDNPromptUtil::ConfirmActionOnNodeList");
  CATListValCATUnicodeString NodeTexts;
  for (int i = 1; i <= Nodes.Size(); i++) NodeTexts.Append(ConfirmNodeText(Nodes[i], bWithParent));
  // The empty second key switches the second paragraph off.
  KDN_CHECK_HR(ConfirmActionOnObjectList(usTitleKey, usMessageKey, NodeTexts, pResult, "", CATListValCATUnicodeString(),
                                         CATDlgNfyQuestion),
               "ConfirmActionOnObjectList");
  KDN_RETURN_OK;
}

HRESULT KDNPromptUtil::ConfirmDeleteItem(const CATUnicodeString& usItem, int* pResult, CATBoolean bWithFiles) {
  KDN_DEBUG_SCOPE("KDNPromptUtil::ConfirmDeleteItem");
  KDN_CHECK_ASSERT(pResult != NULL);
  CATUnicodeString usMessage = PromptText("ConfirmDeleteItemMessage", &usItem);
  const CATUnicodeString usTitle = PromptText("ConfirmDeleteItemTitle", NULL);
  // The note on related files needs both the caller's request and the BOM part structure; either
  // one alone leaves the message as it is.
  if (bWithFiles && KDNPdmSessionUtil::UseBomPartStructure()) {
    usMessage.Append("\n\n");
    usMessage.Append(PromptText("RelatedCatiaFilesWillBeDeleted", NULL));
  }
  *pResult = AnswerConfirmation(CATDlgNfyQuestion, usTitle, usMessage);
  KDN_RETURN_OK;
}

// Asks once about relations and objects together. The caller should give *pResult a value
// beforehand: with both lists empty the method returns success without writing to it.
HRESULT KDNPromptUtil::ConfirmDeleteList(const CATListValCATUnicodeString& Relations,
                                         const CATListValCATUnicodeString& Objects, int* pResult,
                                         CATBoolean bWithFiles) {
  KDN_DEBUG_SCOPE("KDNPromptUtil::ConfirmDeleteList");
  KDN_CHECK_ASSERT(pResult != NULL);
  // Tested before the conversion, which would report an empty list as an error, while here there
  // is simply nothing to delete.
  if (Relations.Size() == 0 && Objects.Size() == 0) {
    KDN_TRACE_LINE("KDNPromptUtil::ConfirmDeleteList -> both string lists empty, returning");
    KDN_RETURN_OK;
  }
  // Joined in a copy because the inputs are const. Relations come first, so they are also the
  // first to be named in the text.
  CATListValCATUnicodeString All(Relations);
  All.Append(Objects);
  CATUnicodeString usAll;
  KDN_CHECK_HR(KDNStringUtil::ConvertListToString(All, s_iMaxObjectsShown, &usAll),
               "KDNStringUtil::ConvertListToString");
  CATUnicodeString usMessage = PromptText("ConfirmDeleteListMessage", &usAll);
  // The title follows from which list has entries. Two relations and no objects give
  // ConfirmDeleteRelListTitle; one of each keeps the combined title. Both being empty has been
  // ruled out above.
  const char* pTitleKey = "ConfirmDeleteRelAndObjListTitle";
  if (Objects.Size() == 0)
    pTitleKey = "ConfirmDeleteRelListTitle";
  else if (Relations.Size() == 0)
    pTitleKey = "ConfirmDeleteObjListTitle";
  const CATUnicodeString usTitle = PromptText(pTitleKey, &usAll);
  if (bWithFiles && KDNPdmSessionUtil::UseBomPartStructure()) {
    usMessage.Append("\n\n");
    usMessage.Append(PromptText("RelatedCatiaFilesWillBeDeleted", NULL));
  }
  *pResult = AnswerConfirmation(CATDlgNfyQuestion, usTitle, usMessage);
  KDN_RETURN_OK;
}

// The relation's text is the parameter of the title as well as of the message, unlike
// ConfirmDeleteItem, whose title takes none.
HRESULT KDNPromptUtil::ConfirmDeleteRelation(const CATUnicodeString& usRelation, int* pResult) {
  KDN_DEBUG_SCOPE("KDNPromptUtil::ConfirmDeleteRelation");
  KDN_CHECK_ASSERT(pResult != NULL);
  const CATUnicodeString usMessage = PromptText("ConfirmDeleteRelationMessage", &usRelation);
  const CATUnicodeString usTitle = PromptText("ConfirmDeleteRelationTitle", &usRelation);
  *pResult = AnswerConfirmation(CATDlgNfyQuestion, usTitle, usMessage);
  KDN_RETURN_OK;
}
