// The sync-BOM action dialog's "UpdateProperties": a temporary copy of the
// mapped child's part and of its BOM line, the sync-to-BOM properties dialog
// opened on them, and the values it hands back kept for the
// synchronisation.

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIDOMElement.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableNodeAttributePtrValue.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNNodeAttr.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNStringAttr.h"
#include "KDNSyncBomActionDialog.h"
#include "KDNSyncToBom.h"
#include "KDNSyncToBomPropertiesDialog.h"
#include "KDNXmlUtil.h"
#include "PsnToBom.h"
#include "PsnToBomChild.h"

namespace {

// The string attributes of a node's attribute table copied to another node.
HRESULT SyncBomPropertiesCopyStrings(const CATHashTabKDNHashTableNodeAttributePtrValue* pAttrsHt,
                                     const KDNINodeAttributes_var& spTo) {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::SyncBomPropertiesCopyStrings");
  KDN_CHECK_ASSERT(pAttrsHt != NULL);
  KDN_CHECK_VAR(spTo);
  int iPosition = 0;
  while (const KDNHashTableNodeAttributePtrValue* pEntry = pAttrsHt->Next(iPosition)) {
    const KDNNodeAttr* pAttr = pEntry->GetPtr();
    // The type is tested before the cast, so entries that hold no string are passed over quietly,
    // while an attribute that calls itself a string but fails the cast counts as an error.
    if (!pAttr || pAttr->GetType() != KDN_NODE_ATTR_TYPE_STRING) continue;
    const KDNStringAttr* pStringAttr = dynamic_cast<const KDNStringAttr*>(pAttr);
    KDN_CHECK_ASSERT(pStringAttr != NULL);
    CATUnicodeString usName, usValue;
    KDN_CHECK_HR(pAttr->GetName(&usName), "pNodeAttr->GetName");
    KDN_CHECK_HR(pStringAttr->GetValue(&usValue), "pStringAttr->GetValue");
    KDN_CHECK_HR(spTo->SetStringAttributeValue(usName, usValue), "spTo->SetStringAttributeValue");
  }
  KDN_RETURN_OK;
}

// The values chosen before set over the copied ones, in list order.
HRESULT SyncBomPropertiesApplyChosen(const CATListValCATUnicodeString& Names, const CATListValCATUnicodeString& Values,
                                     const KDNINodeAttributes_var& spTo) {
  // The two lists are parallel: value i belongs to name i. Unequal sizes would pair values with
  // the wrong names or read past the end of the shorter list.
  KDN_CHECK_ASSERT(Names.Size() == Values.Size());
  // These lists count from 1, hence the start at 1 and the inclusive end. Empty lists set nothing
  // and succeed.
  for (int i = 1; i <= Names.Size(); i++)
    KDN_CHECK_HR(spTo->SetStringAttributeValue(Names[i], Values[i]), "spTo->SetStringAttributeValue");
  KDN_RETURN_OK;
}

// The earlier choices with the new ones joined: a new value of an attribute
// chosen before replaces it in place, others follow in their order.
HRESULT SyncBomPropertiesJoin(const CATListValCATUnicodeString& Names, const CATListValCATUnicodeString& Values,
                              CATListValCATUnicodeString* pKnownNames, CATListValCATUnicodeString* pKnownValues) {
  KDN_CHECK_ASSERT(Names.Size() == Values.Size());
  KDN_CHECK_ASSERT(pKnownNames->Size() == pKnownValues->Size());
  // With known names A, B and values 1, 2, joining names B, C with values 5, 6 gives A, B, C with
  // 1, 5, 6: B is found at position 2 and replaced, C is not found and appended. A name given
  // twice in the new list ends with its last value, because the search also covers names appended
  // on earlier passes.
  for (int i = 1; i <= Names.Size(); i++) {
    const int iAt = pKnownNames->Locate(Names[i]);
    if (iAt > 0) {
      (*pKnownValues)[iAt] = Values[i];
    } else {
      // Name and value are appended as a pair, which keeps both known lists the same length for
      // the next join.
      pKnownNames->Append(Names[i]);
      pKnownValues->Append(Values[i]);
    }
  }
  KDN_RETURN_OK;
}

// Shows the last error for hr at the caller's file and line, then drops it. The error is released
// only after the prompt has used it, and the last-error state is cleaned so that a later failure
// does not report this one again. The release is skipped when there is no error object.
void SyncBomPropertiesShowFailure(HRESULT hr, const char* pcFile, int iLine) {
  CATError* pError = CATError::CATGetLastError(hr);
  KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}

}  // namespace

// Part values are kept on the PsnToBom found for the child's product, not on the child itself. The
// stored lists are read, joined with the new ones and written back whole, so an earlier choice
// that the new lists do not mention survives.
HRESULT KDNSyncBomActionDialog::SetPartAttributes(const CATListValCATUnicodeString& Names,
                                                  const CATListValCATUnicodeString& Values) {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::SetPartAttributes");
  KDN_CHECK_ASSERT(m_pPsnToBomChild != NULL);
  PsnToBom* pPsnToBomOnChild = nullptr;
  KDN_CHECK_HR(g_KDNSyncToBom.GetPsnToBom(m_pPsnToBomChild->GetProduct(), &pPsnToBomOnChild, nullptr),
               "g_KDNSyncToBom.GetPsnToBom");
  KDN_CHECK_ASSERT(pPsnToBomOnChild != NULL);
  // The join works on local lists and the store is written last, so a failure before that point
  // leaves the earlier choices as they were.
  CATListValCATUnicodeString KnownNames, KnownValues;
  KDN_CHECK_HR(pPsnToBomOnChild->GetPartAttributes(&KnownNames, &KnownValues), "pPsnToBomOnChild->GetPartAttributes");
  KDN_CHECK_HR(SyncBomPropertiesJoin(Names, Values, &KnownNames, &KnownValues), "SyncBomPropertiesJoin");
  KDN_CHECK_HR(pPsnToBomOnChild->SetPartAttributes(KnownNames, KnownValues), " m_pPsnToBomChild->SetPartAttributes");
  KDN_RETURN_OK;
}

// Same read, join and write as for the part, but the values belong to the BOM line and are
// therefore kept directly on the mapped child.
HRESULT KDNSyncBomActionDialog::SetRelationAttributes(const CATListValCATUnicodeString& Names,
                                                      const CATListValCATUnicodeString& Values) {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::SetRelationAttributes");
  KDN_CHECK_ASSERT(m_pPsnToBomChild != NULL);
  CATListValCATUnicodeString KnownNames, KnownValues;
  KDN_CHECK_HR(m_pPsnToBomChild->GetRelationAttributes(&KnownNames, &KnownValues),
               "m_pPsnToBomChild->GetRelationAttributes");
  KDN_CHECK_HR(SyncBomPropertiesJoin(Names, Values, &KnownNames, &KnownValues), "SyncBomPropertiesJoin");
  KDN_CHECK_HR(m_pPsnToBomChild->SetRelationAttributes(KnownNames, KnownValues),
               " m_pPsnToBomChild->SetRelationAttributes");
  KDN_RETURN_OK;
}

// The comparison matters once a second edit has replaced the dialog: a notice about the older one
// must not clear the pointer to the newer one.
void KDNSyncBomActionDialog::ForgetPropertiesDialog(KDNSyncToBomPropertiesDialog* pPropertiesDialog) {
  if (m_pPropertiesDialog == pPropertiesDialog) m_pPropertiesDialog = nullptr;
}

// Does nothing when no properties dialog is open, so callers need not test first. The member is
// cleared before the dialog is touched, so a call that comes back into this object finds no dialog
// to end a second time.
void KDNSyncBomActionDialog::EndPropertiesDialog() {
  KDNSyncToBomPropertiesDialog* pPropertiesDialog = m_pPropertiesDialog;
  m_pPropertiesDialog = nullptr;
  if (!pPropertiesDialog) return;
  // The link back to this dialog is cut before the other one is hidden and its destruction
  // requested, so its ending does not act on this object.
  pPropertiesDialog->ForgetActionDialog();
  pPropertiesDialog->SetVisibility(CATDlgHide);
  pPropertiesDialog->RequestDelayedDestruction();
}

void KDNSyncBomActionDialog::EndAfterProperties() {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::EndAfterProperties");
  // Once destruction is under way, the list must not be refilled nor destruction requested again.
  if (IsBeingDestroyed()) return;
  SetVisibility(CATDlgHide);
  const HRESULT hr = FillChildList();
  // A failed refill is shown to the user but does not keep the dialog alive; destruction is
  // requested either way.
  if (FAILED(hr)) SyncBomPropertiesShowFailure(hr, __FILE__, __LINE__);
  RequestDelayedDestruction();
}

// Three outcomes are told apart. Success with bOpened true leaves visibility as
// OpenPropertiesDialog set it; success with bOpened false shows this dialog again; failure shows
// the error and ends both dialogs.
void KDNSyncBomActionDialog::EditProperties() {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::EditProperties");
  bool bOpened = false;
  HRESULT hr = E_FAIL;
  // A thrown CATError is turned into an HRESULT, so thrown and returned failures take the same
  // path below.
  CATTry { hr = OpenPropertiesDialog(&bOpened); }
  CATCatch(CATError, pError) { hr = CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__); }
  CATEndTry;
  if (SUCCEEDED(hr)) {
    // Without a part node nothing is edited: the choice stays open.
    if (!bOpened) SetVisibility(CATDlgShow);
    return;
  }
  // The message comes first because it reads the last error, which the closing calls after it
  // could change.
  SyncBomPropertiesShowFailure(hr, __FILE__, __LINE__);
  // The member may hold a dialog at this point: the new one if the failure came after it was
  // stored, or that of an earlier edit if opening failed before the replacement.
  EndPropertiesDialog();
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

// Builds a temporary part and BOM line, fills each from PDM and then from earlier choices, and
// opens the properties dialog on them. On success, pbOpened tells the caller whether visibility
// has been dealt with here; it is also true when the dialog's Build failed and the action is
// ending.
HRESULT KDNSyncBomActionDialog::OpenPropertiesDialog(bool* pbOpened) {
  KDN_DEBUG_SCOPE("KDNSyncBomActionDialog::OpenPropertiesDialog");
  *pbOpened = false;
  KDN_CHECK_ASSERT(m_pPsnToBomChild != NULL);
  CATUnicodeString usPartKey, usRelationKey;
  KDN_CHECK_HR(m_pPsnToBomChild->GetPsnToBomChild(nullptr, nullptr, &usPartKey, &usRelationKey),
               "m_pPsnToBomChild->GetPsnToBomChild");
  PsnToBom* pPsnToBomOnChild = nullptr;
  KDN_CHECK_HR(g_KDNSyncToBom.GetPsnToBom(m_pPsnToBomChild->GetProduct(), &pPsnToBomOnChild, nullptr),
               "g_KDNSyncToBom.GetPsnToBom");
  KDN_CHECK_ASSERT(pPsnToBomOnChild != NULL);
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  KDNIPdmNode_var spPdmNodeOnPart;
  CATBoolean bFound = FALSE;
  // A failed part lookup is treated like a part that was not found: the error is cleaned and the
  // empty node decides what follows. bFound is not consulted.
  if (usPartKey.GetLengthInChar() > 0 &&
      FAILED(spIPdmNodeCont->GetPdmNodeByKey(usPartKey, &spPdmNodeOnPart, &bFound)))
    CATError::CATCleanLastError();
  // A part key that finds no node leaves the choice open; without a part
  // key there is no part whose attributes could be read (the reading below
  // fails).
  if (!spPdmNodeOnPart && usPartKey.GetLengthInChar() > 0) KDN_RETURN_OK;
  KDNIPdmNode_var spPdmNodeOnRel;
  // An empty relation key is allowed and means that no PDM line is read. A key that is present
  // must lead to a node, so unlike the part lookup a failure here ends the edit.
  if (usRelationKey.GetLengthInChar() > 0) {
    KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usRelationKey, &spPdmNodeOnRel, &bFound),
                 "spIPdmNodeCont->GetPdmNodeByKey");
    KDN_CHECK_VAR(spPdmNodeOnRel);
  }

  // The two temporary nodes, in the session's container but not entered
  // there, their attributes in a document of their own.
  CATBaseUnknown_var spNewPart, spNewRel;
  KDN_CHECK_HR(spIPdmNodeCont->CreatePdmObjNode("Part", &spNewPart, FALSE), "spIPdmNodeCont->CreatePdmObjNode");
  KDN_CHECK_HR(spIPdmNodeCont->CreatePdmRelNode("Rel", &spNewRel, FALSE), "spIPdmNodeCont->CreatePdmRelNode");
  // These are further interfaces on the two new nodes, not copies, so what is set through them is
  // set on the objects later handed to the dialog. A handle is empty if the object lacks the
  // interface, hence the checks.
  const KDNINodeAttributes_var spPartAttributes(spNewPart), spRelAttributes(spNewRel);
  KDN_CHECK_VAR(spPartAttributes);
  KDN_CHECK_VAR(spRelAttributes);
  // The part's attributes as PDM holds them.
  const KDNIPdmObjNode_var spPartObjNode(spPdmNodeOnPart);
  // This check also stops the case of an empty part key, where no node was looked up. From here on
  // spPdmNodeOnPart can be used without another test.
  KDN_CHECK_VAR(spPartObjNode);
  CATHashTabKDNHashTableNodeAttributePtrValue* pPartAttrsHt = nullptr;
  KDN_CHECK_HR(spPartObjNode->GetAttributeHashTablePtr(&pPartAttrsHt), "spPartObjNode->GetAttributeHashTablePtr");
  CATIDOMDocument_var spIDOMDocument;
  KDN_CHECK_HR(KDNXmlUtil::CreateEmptyDOMDocument("root", &spIDOMDocument), "KDNXmlUtil::CreateEmptyDOMDocument");
  KDN_CHECK_VAR(spIDOMDocument);
  // The member keeps the document referenced after this method returns, since the temporary nodes
  // still use its elements while the dialog is open.
  m_spIDOMDocument = spIDOMDocument;
  CATIDOMElement_var spRoot;
  KDN_CHECK_HR(spIDOMDocument->GetDocumentElement(spRoot), "spIDOMDocument->GetDocumentElement");
  KDN_CHECK_VAR(spRoot);
  CATIDOMElement_var spObjectElement, spRelationElement;
  KDN_CHECK_HR(KDNXmlUtil::CreateChildNode("o", "", &spRoot, &spObjectElement), "KDNXmlUtil::CreateChildNode");
  // The element is attached before the first attribute is set on the node.
  KDN_CHECK_HR(spPartAttributes->SetXmlElement(spObjectElement), "spPartAttributes->SetXmlElement");

  // The part: its schema node and class, its string attributes, then what
  // an earlier edit chose.
  const KDNIPdmNode_var spNewPartNode(spNewPart);
  KDN_CHECK_VAR(spNewPartNode);
  KDNSchemaNode* pSchemaNode = nullptr;
  // Schema node and class are optional: without them the edit goes on. Errors left by these
  // attempts are cleaned below so that they are not reported with a later failure.
  if (SUCCEEDED(spPdmNodeOnPart->GetSchemaNodePtr(&pSchemaNode)) && pSchemaNode)
    KDNErrorUtil::ForgetError(spNewPartNode->SetSchemaNodePtr(pSchemaNode));
  CATUnicodeString usClass, usClassAttr;
  if (SUCCEEDED(spPartObjNode->GetClassAttr(&usClass, &usClassAttr)))
    KDNErrorUtil::ForgetError(spNewPartNode->SetStringAttributeValue(usClassAttr, usClass));
  CATError::CATCleanLastError();
  // The PDM values must go in before the chosen ones. With A=1 and B=2 in PDM and an earlier
  // choice B=5, the dialog opens on A=1 and B=5; the reverse order would bring back B=2.
  KDN_CHECK_HR(SyncBomPropertiesCopyStrings(pPartAttrsHt, spPartAttributes), "SyncBomPropertiesCopyStrings");
  CATListValCATUnicodeString AlreadySetPartAttrNames, AlreadySetPartAttrValues;
  KDN_CHECK_HR(pPsnToBomOnChild->GetPartAttributes(&AlreadySetPartAttrNames, &AlreadySetPartAttrValues),
               "pPsnToBomOnChild->GetPartAttributes");
  KDN_CHECK_ASSERT(AlreadySetPartAttrNames.Size() == AlreadySetPartAttrValues.Size());
  KDN_CHECK_HR(SyncBomPropertiesApplyChosen(AlreadySetPartAttrNames, AlreadySetPartAttrValues, spPartAttributes),
               "SyncBomPropertiesApplyChosen");

  // The BOM line: the schema's part structure relation, its type, the
  // string attributes of the line in PDM, then what an earlier edit chose.
  const KDNIPdmNode_var spNewRelNode(spNewRel);
  const KDNIPdmRelNode_var spNewRelRelNode(spNewRel);
  KDN_CHECK_VAR(spNewRelNode);
  KDN_CHECK_VAR(spNewRelRelNode);
  // The class is the line's type even where the schema does not define it.
  CATUnicodeString usRelationType;
  KDNSchemaRelation* pSchemaRelation = nullptr;
  if (SUCCEEDED(
          KDNSchemaUtil::GetSessionRelationPtr(KDN_PDM_REL_CLASS_BOM_PART_STRUCT, &pSchemaRelation, &usRelationType))) {
    KDNErrorUtil::ForgetError(spNewRelNode->SetSchemaNodePtr(pSchemaRelation));
    KDNErrorUtil::ForgetError(spNewRelRelNode->SetSchemaRelationPtr(pSchemaRelation));
  }
  CATError::CATCleanLastError();
  KDN_CHECK_HR(KDNXmlUtil::CreateChildNode("r", "", &spRoot, &spRelationElement), "KDNXmlUtil::CreateChildNode");
  KDN_CHECK_HR(spRelAttributes->SetXmlElement(spRelationElement), "spRelAttributes->SetXmlElement");
  CATUnicodeString usRelationAttr;
  // Only the attribute's name is asked for; its value is the type obtained above. It is set before
  // the PDM strings, so a value the line itself holds under that name is applied later.
  if (SUCCEEDED(spNewRelRelNode->GetRelationAttr(nullptr, &usRelationAttr)) && usRelationAttr.GetLengthInChar() > 0)
    KDNErrorUtil::ForgetError(spRelAttributes->SetStringAttributeValue(usRelationAttr, usRelationType));
  CATError::CATCleanLastError();
  // Without a PDM line the temporary one carries just its type, where that could be set, and the
  // values chosen earlier.
  if (!!spPdmNodeOnRel) {
    CATHashTabKDNHashTableNodeAttributePtrValue* pRelAttrsHt = nullptr;
    KDN_CHECK_HR(spPdmNodeOnRel->GetAttributeHashTablePtr(&pRelAttrsHt), "spPdmNodeOnRel->GetAttributeHashTablePtr");
    KDN_CHECK_HR(SyncBomPropertiesCopyStrings(pRelAttrsHt, spRelAttributes), "SyncBomPropertiesCopyStrings");
  }
  CATListValCATUnicodeString AlreadySetRelAttrNames, AlreadySetRelAttrValues;
  KDN_CHECK_HR(m_pPsnToBomChild->GetRelationAttributes(&AlreadySetRelAttrNames, &AlreadySetRelAttrValues),
               "m_pPsnToBomChild->GetRelationAttributes");
  KDN_CHECK_ASSERT(AlreadySetRelAttrNames.Size() == AlreadySetRelAttrValues.Size());
  KDN_CHECK_HR(SyncBomPropertiesApplyChosen(AlreadySetRelAttrNames, AlreadySetRelAttrValues, spRelAttributes),
               "SyncBomPropertiesApplyChosen");

  // A second edit replaces the first one's dialog.
  EndPropertiesDialog();
  // The relation goes first and the part second. Both have the same static type, so the compiler
  // would not notice a swap.
  KDNSyncToBomPropertiesDialog* pPropertiesDialog = new KDNSyncToBomPropertiesDialog(this, spNewRel, spNewPart);
  KDN_CHECK_ASSERT(pPropertiesDialog != NULL);
  // Stored before Build so that a dialog that ends itself during Build can be taken out through
  // ForgetPropertiesDialog; the test after Build relies on that change.
  m_pPropertiesDialog = pPropertiesDialog;
  pPropertiesDialog->Build();
  if (m_pPropertiesDialog != pPropertiesDialog || pPropertiesDialog->IsBeingDestroyed()) {
    // Its Build failed and was shown: the action ends as after a failure.
    m_pPropertiesDialog = nullptr;
    pPropertiesDialog->ForgetActionDialog();
    SetVisibility(CATDlgHide);
    RequestDelayedDestruction();
    *pbOpened = true;
    // Success is returned although Build failed, because the failure has already been shown and
    // EditProperties would otherwise show an error again.
    KDN_RETURN_OK;
  }
  // The choice waits hidden until the properties dialog ends.
  SetVisibility(CATDlgHide);
  pPropertiesDialog->SetVisibility(CATDlgShow);
  *pbOpened = true;
  KDN_RETURN_OK;
}
