// The BOM positions of the instances of a 2D product.

#include "KDNUseBomPosFor2DProdDialog.h"

#include <vector>

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgMultiList.h"
#include "CATDlgPushButton.h"
#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNINodeAttributes.h"
#include "KDNIPsnNode.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

// Lists the direct child instances of a 2D product with the state of their position against the
// BOM, and moves the selected ones to the BOM position. SetData has to run before Build, because
// BuildTable refuses to fill the list without the product and its PDM node.
// GetCorrespondingPdmItems collects one record per child and AddRowToTable turns each record into
// one row, so record i, counted from 1, stands in row i - 1, counted from 0. OnUseBom relies on
// that pairing to get from the selection back to the records. The working methods return an
// HRESULT, which Build and OnUseBom show to the user.
CATImplementClass(KDNUseBomPosFor2DProdDialog, Implementation, KDNDialog, CATNull);

namespace {

const CATDlgStyle s_UseBomPosDialogStyle = 0x2040201;
const CATDlgStyle s_UseBomPosListStyle = 0x40001;

// The parent window for the dialog; null when the application has no frame yet.
CATDialog* UseBomPosApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// An empty catalogue text counts as missing, so a label falls back to its default instead of
// staying blank.
CATUnicodeString UseBomPosText(const char* pcKey, const CATUnicodeString& usDefault) {
  const CATUnicodeString usText = CATMsgCatalog::BuildMessage("KDNUI", pcKey, nullptr, 0, "");
  return usText.GetLengthInChar() > 0 ? usText : usDefault;
}

// The error object is fetched from hr, shown, and released afterwards, because the prompt still
// uses it. Clearing the last error comes at the end, so that a later failure does not pick up this
// one. pError may be null, which the prompt also receives.
void PresentUseBomPosFailure(HRESULT hr, const char* pcFile, int iLine) {
  CATError* pError = CATError::CATGetLastError(hr);
  KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}

// The text of an attribute of a node; false when it cannot be read.
bool UseBomPosAttribute(const KDNIPdmNode_var& spNode, const CATUnicodeString& usName, CATUnicodeString* pusValue) {
  // A node that does not offer the attribute interface is treated like a failed read. The last
  // error is cleared in both cases, since callers handle false as a normal answer and go on.
  const KDNINodeAttributes_var spAttributes(spNode);
  if (!spAttributes || FAILED(spAttributes->GetStringAttributeValue(usName, pusValue, TRUE, FALSE))) {
    CATError::CATCleanLastError();
    return false;
  }
  return true;
}

}  // namespace

// A record without an instance cannot exist: a null instance throws here. The other fields are
// filled in later and may stay empty, which means that the PDM side is not known.
KDNBomInstInfo::KDNBomInstInfo(const CATBaseUnknown_var& spInstance) : m_spIProductOnInstance(spInstance) {
  KDN_CHECK_VAR_THROW(m_spIProductOnInstance);
}

// Trace text in the order instance, relation node, BOM instance identifier, BOM node; BuildTable
// uses it to name the record whose row failed.
CATUnicodeString KDNBomInstInfo::ToString() const {
  return CATUnicodeString("'") + KDNTraceUtil::GetNodeString(m_spIProductOnInstance) + "' / '" +
         KDNTraceUtil::GetNodeString(m_spIPdmRelNodeOnInstance) + "' / '" + m_usBomInstanceId + "' / '" +
         KDNTraceUtil::GetNodeString(m_spIPdmNodeOnOrigBomInst) + "'";
}

KDNUseBomPosFor2DProdDialog::KDNUseBomPosFor2DProdDialog()
    : KDNDialog(UseBomPosApplicationWindow(), "KDNUseBomPosFor2DProdDialog", s_UseBomPosDialogStyle,
                KDNIPdmUpdCtx_var()) {
  // The value the member already has serves as the default, so it survives when the catalogue has
  // no text for the key.
  m_usUseBom = UseBomPosText("KDNUI.KDNUseBomPosFor2DProdDialog.UseBom", m_usUseBom);
  m_usNotSameBom = UseBomPosText("KDNUI.KDNUseBomPosFor2DProdDialog.NotSameBom", m_usNotSameBom);
  m_usNoInfoAboutBomInstance =
      UseBomPosText("KDNUI.KDNUseBomPosFor2DProdDialog.NoInfoAboutBomInstance", m_usNoInfoAboutBomInstance);
  // A constructor cannot return the failure, so it is only traced here. BuildTable asserts later
  // that the three names are not empty, and the dialog then ends with a message instead of
  // comparing nothing.
  KDN_CHECK_HR_TRACE(KDNPdmSessionUtil::Get2DCatProductPdmAttrNames(
                         &m_usInst2DProdRelIdAttrName, &m_usCadInstTrafoAttrName, &m_usBomInstTrafoAttrName),
                     "KDNPdmSessionUtil::Get2DCatProductPdmAttrNames");
  CATError::CATCleanLastError();
}

KDNUseBomPosFor2DProdDialog::~KDNUseBomPosFor2DProdDialog() {
  // The widgets go with the dialog's widget tree.
  m_pDlgMultiList = nullptr;
  m_pUseBomPushButton = nullptr;
}

// Walks up the class chain for the resource files: 0 is this class, 1 is KDNDialog, and from 2 on
// CATDlgDialog answers with its own count starting at 0. Level 3, for example, becomes level 1
// there.
CATString KDNUseBomPosFor2DProdDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNUseBomPosFor2DProdDialog";
  if (iLevel == 1) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

// Both arguments are checked before either is stored, so a failed call leaves the earlier pair
// untouched.
HRESULT KDNUseBomPosFor2DProdDialog::SetData(const CATIProduct_var& spIProduct,
                                             const KDNIPdmObjNode_var& spIPdmObjNode) {
  KDN_DEBUG_SCOPE("KDNUseBomPosFor2DProdDialog::SetData");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_VAR(spIPdmObjNode);
  m_spIProduct = spIProduct;
  m_spIPdmObjNode = spIPdmObjNode;
  KDN_RETURN_OK;
}

// Works in three steps: a record for each child with the identifier of its BOM instance, one
// server request for the identifiers found, and then the BOM nodes put back into the records. A
// child without a PDM node or identifier is no error; its record just stays incomplete.
HRESULT KDNUseBomPosFor2DProdDialog::GetCorrespondingPdmItems(const CATIProduct_var& spIProductOnParent,
                                                              CATListValKDNBomInstInfo* pListOfBomInstInfo) {
  KDN_DEBUG_SCOPE("KDNUseBomPosFor2DProdDialog::GetCorrespondingPdmItems");
  KDN_CHECK_VAR(spIProductOnParent);
  KDN_CHECK_ASSERT(pListOfBomInstInfo != NULL);
  pListOfBomInstInfo->RemoveAll();
  const KDNIPsnNode_var spPsnNode(spIProductOnParent);
  KDN_CHECK_VAR(spPsnNode);
  CATListValCATBaseUnknown_var Children;
  KDN_CHECK_HR(spPsnNode->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                            KDN_CONTEXT_PROCESS_DEFAULT),
               "spPsnNode->GetDirectChildren");
  CATListValCATUnicodeString Identifiers;
  for (int i = 1; i <= Children.Size(); i++) {
    const CATIProduct_var spIProductOnChildNode(Children[i]);
    KDN_CHECK_VAR(spIProductOnChildNode);
    // Appended before the PDM checks, so that a child skipped further down still has its record
    // and thus its row in the dialog.
    pListOfBomInstInfo->Append(KDNBomInstInfo(CATBaseUnknown_var(spIProductOnChildNode)));
    const KDNILinkToKdn_var spLink(spIProductOnChildNode);
    KDN_CHECK_VAR(spLink);
    CATBoolean bExist = FALSE;
    KDNIPdmRelNode_var spIPdmRelNode;
    KDN_CHECK_HR(spLink->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNode, nullptr, nullptr),
                 "spLink->CorrespondingPdmNodesExist");
    if (!bExist) {
      KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIProductOnChildNode),
                "' has no corresponding PDM node, continuing with next node");
      continue;
    }
    KDN_CHECK_VAR(spIPdmRelNode);
    // CATIA lists count from 1, so Size() is the index of the record just appended. The reference
    // is used only until the next Append.
    KDNBomInstInfo& Record = (*pListOfBomInstInfo)[pListOfBomInstInfo->Size()];
    Record.m_spIPdmRelNodeOnInstance = spIPdmRelNode;
    CATUnicodeString usIdentifier;
    if (!UseBomPosAttribute(KDNIPdmNode_var(spIPdmRelNode), m_usInst2DProdRelIdAttrName, &usIdentifier) ||
        usIdentifier.GetLengthInChar() == 0) {
      KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIProductOnChildNode), "' has no value for PDM attribute '",
                m_usInst2DProdRelIdAttrName, "', continuing with next node");
      continue;
    }
    Record.m_usBomInstanceId = usIdentifier;
    // This list does not run parallel to the records: with three children of which the second has
    // no identifier, there are three records but two identifiers. The results are therefore
    // matched by identifier and not by index.
    Identifiers.Append(usIdentifier);
  }
  CATUnicodeString usClass, usNameAttr;
  if (FAILED(KDNPdmSessionUtil::GetPdmSessionStringAttribute("PdmBomInstanceClass", &usClass, 1)))
    CATError::CATCleanLastError();
  // Unlike the class above, whose failed lookup is cleared and passed over, the name attribute is
  // required and its failure ends the method.
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttrValue(PDMSESSION_STRINGATTR_BOMINSTNAME, &usNameAttr, 1),
               "KDNPdmSessionUtil::GetPdmSessionStringAttrValue");
  CATListValCATUnicodeString Attributes;
  Attributes.Append(usNameAttr);
  Attributes.Append(m_usBomInstTrafoAttrName);
  // The table receives values that have to be removed explicitly, so a return placed between the
  // request and RemoveAll would skip that cleanup.
  CATHashTabKDNHashTableCatBaseUnknownValue FoundPdmObjsHt(KDNHashTableCatBaseUnknownValue::Hash,
                                                          KDNHashTableCatBaseUnknownValue::Compare,
                                                          KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  // No identifier: nothing to ask the server for.
  if (Identifiers.Size() == 0) KDN_RETURN_OK;
  CATListValCATUnicodeString NotFound;
  // All BOM instances with one request, by their PDM key.
  HRESULT hr = KDNCommUtil::GetPdmObjects(usClass, Identifiers, Attributes, &FoundPdmObjsHt, &NotFound, FALSE);
  if (SUCCEEDED(hr)) {
    // Records are looked up one by one, so two instances with the same identifier both get the BOM
    // node found for it.
    for (int i = 1; i <= pListOfBomInstInfo->Size(); i++) {
      KDNBomInstInfo& Record = (*pListOfBomInstInfo)[i];
      if (Record.m_usBomInstanceId.GetLengthInChar() == 0) continue;
      KDNHashTableValue* pFound = nullptr;
      // An identifier the server did not return leaves the BOM node of the record null, and the
      // row later says that nothing is known about the BOM instance.
      if (FAILED(KDNHashTableUtil::Find(Record.m_usBomInstanceId, &FoundPdmObjsHt, &pFound, FALSE)) || !pFound) {
        CATError::CATCleanLastError();
        continue;
      }
      if (const KDNHashTableCatBaseUnknownValue* pValue = dynamic_cast<const KDNHashTableCatBaseUnknownValue*>(pFound))
        Record.m_spIPdmNodeOnOrigBomInst = pValue->GetValue();
    }
  }
  // Emptied before hr is checked, so that the values also go when the request has failed. An error
  // of the cleanup itself is forgotten and does not hide hr.
  KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&FoundPdmObjsHt, TRUE));
  KDN_CHECK_HR(hr, "KDNCommUtil::GetPdmObjects");
  KDN_RETURN_OK;
}

// Adds exactly one item to each of the two columns. A path that filled one column and still
// returned success would shift the states against the instance names from that row on.
HRESULT KDNUseBomPosFor2DProdDialog::AddRowToTable(const KDNBomInstInfo& BomInstInfo) {
  KDN_DEBUG_SCOPE("KDNUseBomPosFor2DProdDialog::AddRowToTable");
  const CATIProduct_var spIProductOnChildNode = BomInstInfo.GetPsnNode();
  KDN_CHECK_VAR(spIProductOnChildNode);
  const KDNIPsnNode_var spPsnNodeOnChild(spIProductOnChildNode);
  KDN_CHECK_VAR(spPsnNodeOnChild);
  CATUnicodeString usPath, usInstanceName;
  KDN_CHECK_HR(spPsnNodeOnChild->GetInstanceName(&usPath, &usInstanceName, nullptr, nullptr),
               "spPsnNodeOnChild->GetInstanceName");
  m_pDlgMultiList->SetColumnItem(m_iInstanceColumn, usInstanceName, -1, CATDlgDataAdd);
  // The state assumed until both positions have been read; a record without BOM node or relation
  // node keeps it.
  CATUnicodeString usState = m_usNoInfoAboutBomInstance;
  if (!!BomInstInfo.m_spIPdmNodeOnOrigBomInst && !!BomInstInfo.m_spIPdmRelNodeOnInstance) {
    CATUnicodeString usCadMatrix, usBomMatrix;
    // The CAD position is read from the relation node of the instance, the BOM position from the
    // BOM instance itself, each under its own attribute name.
    const bool bCad = UseBomPosAttribute(KDNIPdmNode_var(BomInstInfo.m_spIPdmRelNodeOnInstance),
                                         m_usCadInstTrafoAttrName, &usCadMatrix);
    const bool bBom = UseBomPosAttribute(BomInstInfo.m_spIPdmNodeOnOrigBomInst, m_usBomInstTrafoAttrName, &usBomMatrix);
    // The positions are compared as text, so the same matrix written differently, say with "1.0"
    // in one and "1" in the other, counts as not the same. When both are unreadable, the warning
    // names the CAD attribute.
    if (bCad && bBom) {
      usState = usCadMatrix == usBomMatrix ? m_usUseBom : m_usNotSameBom;
    } else {
      // An unreadable position is told, and the row knows nothing more.
      KDN_CHECK_HR_TRACE(
          KDNGlobVarsUtil::AddMessageToInfoListDialog(
              KDNMessageUtil::BomPositionNotComparableWarning(
                  usInstanceName, bCad ? m_usBomInstTrafoAttrName : m_usCadInstTrafoAttrName),
              TRUE),
          "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    }
  }
  m_pDlgMultiList->SetColumnItem(m_iStateColumn, usState, -1, CATDlgDataAdd);
  KDN_RETURN_OK;
}

// Creates the widgets, fills the list and registers the callbacks. It may stop halfway with
// widgets already made; they belong to the dialog and go with it when Build requests its
// destruction.
HRESULT KDNUseBomPosFor2DProdDialog::BuildTable() {
  KDN_DEBUG_SCOPE("KDNUseBomPosFor2DProdDialog::BuildTable");
  SetTitle(UseBomPosText("KDNUI.KDNUseBomPosFor2DProdDialog.Title", "BOM positions"));
  int iTableWidth = 0, iLineCount = 0, iFirstWidth = 0, iSecondWidth = 0;
  KDN_CHECK_HR(KDNSchemaUtil::GetBomPosFor2DProdDialogInfo(&iTableWidth, &iLineCount, &iFirstWidth, &iSecondWidth),
               "KDNSchemaUtil::GetBomPosFor2DProdDialogInfo");
  m_pDlgMultiList = new CATDlgMultiList(this, "UseBomPosList", s_UseBomPosListStyle);
  m_pDlgMultiList->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  m_pDlgMultiList->SetVisibleTextWidth(iTableWidth);
  m_pDlgMultiList->SetVisibleLineCount(iLineCount);
  m_pDlgMultiList->SetColumnTextWidth(0, iFirstWidth);
  m_pDlgMultiList->SetColumnTextWidth(1, iSecondWidth);
  const CATUnicodeString Titles[2] = {UseBomPosText("KDNUI.KDNUseBomPosFor2DProdDialog.FirstColumnTitle", "Instance"),
                                      UseBomPosText("KDNUI.KDNUseBomPosFor2DProdDialog.SecondColumnTitle", "Position")};
  m_pDlgMultiList->SetColumnTitles(2, Titles);
  m_pDlgMultiList->SetVisibleColumnCount(2);
  // From here on the data is needed: the product and node from SetData, and the attribute names
  // from the constructor.
  KDN_CHECK_VAR(m_spIProduct);
  KDN_CHECK_VAR(m_spIPdmObjNode);
  KDN_CHECK_ASSERT(m_usInst2DProdRelIdAttrName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(m_usCadInstTrafoAttrName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(m_usBomInstTrafoAttrName.GetLengthInChar() > 0);
  KDN_CHECK_HR(GetCorrespondingPdmItems(m_spIProduct, &m_ListOfBomInstInfo), "GetCorrespondingPdmItems");
  for (int i = 1; i <= m_ListOfBomInstInfo.Size(); i++) {
    const HRESULT hrRow = AddRowToTable(m_ListOfBomInstInfo[i]);
    if (FAILED(hrRow)) KDN_TRACE("AddRowToTable for ", m_ListOfBomInstInfo[i].ToString(), " failed !");
    // One failed row ends the whole build, since a missing row would break the pairing of rows and
    // records.
    KDN_CHECK_HR(hrRow, "AddRowToTable");
  }
  // Confirms the pairing that OnUseBom depends on: five records must have given five lines.
  KDN_CHECK_ASSERT(m_pDlgMultiList->GetLineCount() == m_ListOfBomInstInfo.Size());
  m_pUseBomPushButton = new CATDlgPushButton(this, "UseBomPushButtonId", 0);
  m_pUseBomPushButton->SetGridConstraints(1, 0, 1, 1, CATGRID_LEFT);
  m_pUseBomPushButton->SetTitle(
      UseBomPosText("KDNUI.KDNUseBomPosFor2DProdDialog.UseBomPushButton", "Use the BOM positions"));
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(),
                                         (CATCommandMethod)&KDNUseBomPosFor2DProdDialog::OnOk, nullptr));
  AddCallbackId(AddAnalyseNotificationCB(m_pUseBomPushButton, m_pUseBomPushButton->GetPushBActivateNotification(),
                                         (CATCommandMethod)&KDNUseBomPosFor2DProdDialog::OnUseBom, nullptr));
  // Cancel, close and the window's own close button all lead to the same callback.
  for (CATNotification* pNotification :
       {GetDiaCANCELNotification(), GetDiaCLOSENotification(), GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(this, pNotification, (CATCommandMethod)&KDNUseBomPosFor2DProdDialog::OnClose,
                                           nullptr));
  KDN_RETURN_OK;
}

// On failure the dialog is never made visible. Its destruction is requested rather than done here,
// because this method is still running on the object.
void KDNUseBomPosFor2DProdDialog::Build() {
  KDN_DEBUG_SCOPE("KDNUseBomPosFor2DProdDialog::Build");
  const HRESULT hr = BuildTable();
  if (FAILED(hr)) {
    PresentUseBomPosFailure(hr, __FILE__, __LINE__);
    RequestDelayedDestruction();
    return;
  }
  // Shows the warnings that AddRowToTable gathered about unreadable positions, together in one
  // list, before the dialog appears.
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
  CATError::CATCleanLastError();
  SetVisibility(CATDlgShow);
}

// Expects a record whose m_iRowIndex has been set by OnUseBom, as the row to change is taken from
// it.
HRESULT KDNUseBomPosFor2DProdDialog::ProcessInstanceRelation(const KDNBomInstInfo& BomInstInfo) {
  KDN_DEBUG_SCOPE("KDNUseBomPosFor2DProdDialog::ProcessInstanceRelation");
  CATIProduct_var spIProductOnInstanceNode = BomInstInfo.GetPsnNode();
  KDN_CHECK_VAR(spIProductOnInstanceNode);
  // Without a BOM node there is no position to take over; the user gets an information message and
  // the instance stays where it is.
  if (!BomInstInfo.m_spIPdmNodeOnOrigBomInst)
    KDN_RETURN_ERROR(KDNMessageUtil::CouldNotSetPosition(KDN_MESSAGE_TYPE_INFORMATION));
  KDN_CHECK_HR(
      KDNSyncUtil::SetTransformationMatrix(BomInstInfo.m_spIPdmNodeOnOrigBomInst, &spIProductOnInstanceNode, ""),
      "KDNSyncUtil::SetTransformationMatrix");
  // Reached only after the matrix has been set. The state is overwritten in place without reading
  // the attributes again.
  m_pDlgMultiList->SetColumnItem(m_iStateColumn, m_usUseBom, BomInstInfo.m_iRowIndex, CATDlgDataModify);
  KDN_RETURN_OK;
}

// Moves the selected instances in the order of the selection and stops at the first failure.
// Instances moved before it keep their new position and state, and those after it are not tried.
void KDNUseBomPosFor2DProdDialog::OnUseBom(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNUseBomPosFor2DProdDialog::OnUseBom");
  if (IsBeingDestroyed()) return;
  if (!m_pDlgMultiList) {
    KDN_TRACE("KDNUseBomPosFor2DProdDialog::OnUseBom -> caught exception");
    PresentUseBomPosFailure(KDNErrorUtil::AssertionFailedReturn("m_pDlgMultiList != NULL", __FILE__, __LINE__),
                            __FILE__, __LINE__);
    return;
  }
  const int iCount = m_pDlgMultiList->GetSelectCount();
  // Nothing selected is no error. It also guarantees a positive size for the buffer below.
  if (iCount <= 0) return;
  // The dialog lives on by itself: when the 2D CATProduct's document was
  // closed meanwhile, no instance is moved; the user is told and the
  // dialog, which has nothing left to move, ends.
  const HRESULT hrOpen = KDNUserInterfaceUtil::CheckProductInOpenDocument(m_spIProduct);
  if (FAILED(hrOpen)) {
    PresentUseBomPosFailure(hrOpen, __FILE__, __LINE__);
    SetVisibility(CATDlgHide);
    RequestDelayedDestruction();
    return;
  }
  std::vector<int> Rows(static_cast<size_t>(iCount));
  m_pDlgMultiList->GetSelect(Rows.data(), iCount);
  CATListValKDNBomInstInfo Copies;
  for (int iRow : Rows) {
    // Rows count from 0 and records from 1. With three records, row 2 leads to record 3, while row
    // 3 is skipped.
    if (iRow < 0 || iRow >= m_ListOfBomInstInfo.Size()) continue;
    KDNBomInstInfo Copy = m_ListOfBomInstInfo[iRow + 1];
    // The row is noted in a copy, so the records of the dialog stay as they were built.
    Copy.m_iRowIndex = iRow;
    Copies.Append(Copy);
  }
  for (int i = 1; i <= Copies.Size(); i++) {
    const HRESULT hr = ProcessInstanceRelation(Copies[i]);
    if (FAILED(hr)) {
      KDN_TRACE("KDNUseBomPosFor2DProdDialog::OnUseBom -> caught exception");
      PresentUseBomPosFailure(hr, __FILE__, __LINE__);
      return;
    }
  }
}

// Confirming moves nothing; positions change only through the push button. The dialog is hidden at
// once because its destruction comes later.
void KDNUseBomPosFor2DProdDialog::OnOk(CATCommand*, CATNotification*, CATCommandClientData) {
  if (IsBeingDestroyed()) return;
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

void KDNUseBomPosFor2DProdDialog::OnClose(CATCommand*, CATNotification*, CATCommandClientData) {
  // A further closing notification can arrive while the destruction is pending, and it must not
  // request it again.
  if (IsBeingDestroyed()) return;
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}
