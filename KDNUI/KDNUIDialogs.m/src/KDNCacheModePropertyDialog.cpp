// The choice between the CATIA and the PDM values of reference properties
// that differ while CATIA's cache is active.

#include "KDNCacheModePropertyDialog.h"

#include <vector>

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgMultiList.h"
#include "CATDlgUtility.h"
#include "CATErrorMacros.h"
#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "KDNAttrsDialogValues.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPsnNode.h"
#include "KDNPsnAttrType.h"
#include "KDNUserInterfaceUtil.h"

CATImplementClass(KDNCacheModePropertyDialog, Implementation, KDNDialog, CATNull);

namespace {

const char* const CacheModeCatalog = "KDNCacheModePropertyDialog";

CATUnicodeString CacheModeText(const char* pcKey) { return CATMsgCatalog::BuildMessage(CacheModeCatalog, pcKey, nullptr, 0, ""); }

CATDialog* CacheModeDialogParent() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// The property key's message key and CATIA attribute; none for other keys.
struct CacheModePropertyKey {
  const char* key;
  const char* displayKey;
  KDNPsnAttrType attribute;
};
const CacheModePropertyKey CacheModePropertyKeys[] = {
    {"PARTNUMBER", "PartnumberPropDisplay", KDN_PSNATTR_PART_NUMBER},
    {"NOMENCLATURE", "NomenclaturePropDisplay", KDN_PSNATTR_NOMENCLATURE},
    {"DESCRIPTIONREFERENCE", "ReferenceDescPropDisplay", KDN_PSNATTR_DESCRIPTION_REF},
    {"DEFINITION", "DefinitionPropDisplay", KDN_PSNATTR_DEFINITION},
    {"REVISION", "RevisionPropDisplay", KDN_PSNATTR_REVISION},
};

const CacheModePropertyKey* FindCacheModePropertyKey(const CATUnicodeString& usKey) {
  for (const CacheModePropertyKey& Key : CacheModePropertyKeys)
    if (usKey == Key.key) return &Key;
  return nullptr;
}

// The reference product of the row's product; raises a no-interface error.
CATIProduct_var CacheModeReferenceOf(const CATBaseUnknown_var& spProduct) {
  CATIProduct_var spIProduct(spProduct);
  KDN_CHECK_VAR_THROW(spIProduct);
  CATIProduct_var spReference = spIProduct->GetReferenceProduct();
  KDN_CHECK_VAR_THROW(spReference);
  return spReference;
}

}  // namespace

KDNCacheModePropertyDialog::KDNCacheModePropertyDialog(const CATListValCATUnicodeString& PropertyNames,
                                                       const CATListValCATUnicodeString& ActualPropertyValues,
                                                       const CATListValCATUnicodeString& PdmPropertyValues,
                                                       const CATListValCATBaseUnknown_var& CATProducts,
                                                       KDNCmd* pKdnCmd)
    : KDNDialog(CacheModeDialogParent(), "KDNCacheModePropertyDialog", CATDlgWndBtnOKCancel, NULL_var),
      m_usListOfPropertyNames(PropertyNames),
      m_usListOfActualPropertyValues(ActualPropertyValues),
      m_usListOfPdmPropertyValues(PdmPropertyValues),
      m_ListOfCATProducts(CATProducts),
      m_pKdnCmd(pKdnCmd) {
  KDN_DEBUG_SCOPE("KDNCacheModePropertyDialog::KDNCacheModePropertyDialog");
  // The command waits for the answer: kept alive until it has run.
  if (m_pKdnCmd) m_pKdnCmd->AddRef();
  for (int i = 1; i <= m_usListOfPropertyNames.Size(); ++i) {
    const CacheModePropertyKey* pKey = FindCacheModePropertyKey(m_usListOfPropertyNames[i]);
    m_usListOfPropertyDisplayNames.Append(pKey ? CacheModeText(pKey->displayKey) : CATUnicodeString());
  }
}

KDNCacheModePropertyDialog::~KDNCacheModePropertyDialog() {
  KDN_TRACE_LINE("KDNCacheModePropertyDialog::~KDNCacheModePropertyDialog");
  // Ended without an answer (its window went away): the waiting command
  // ends too instead of waiting for ever.
  if (m_pKdnCmd) {
    m_pKdnCmd->RequestDelayedDestruction();
    m_pKdnCmd->Release();
    m_pKdnCmd = nullptr;
  }
  m_pPropertyFrame = nullptr;
  m_pPropertyMultiList = nullptr;
}

CATString KDNCacheModePropertyDialog::GetResourceFilename(int iLevel) const {
  return iLevel == 0 ? CATString(CacheModeCatalog) : KDNDialog::GetResourceFilename(iLevel - 1);
}

void KDNCacheModePropertyDialog::Build() {
  KDN_DEBUG_SCOPE("KDNCacheModePropertyDialog::Build");
  CATTry {
    m_pPropertyFrame = new CATDlgFrame(this, "KDNCacheModePropertyDialogFrame", CATDlgGridLayout);
    m_pPropertyFrame->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
    const CATUnicodeString usTitle = CacheModeText("KDNCacheModePropertyDialogTitle");
    CATDlgLabel* pTitle = new CATDlgLabel(m_pPropertyFrame, usTitle.ConvertToChar());
    pTitle->SetTitle(usTitle);
    pTitle->SetGridConstraints(0, 0, 1, 1, CATGRID_LEFT);
    CATDlgLabel* pSpacer = new CATDlgLabel(m_pPropertyFrame, "      ");
    pSpacer->SetGridConstraints(1, 0, 1, 1, CATGRID_LEFT);

    m_pPropertyMultiList = new CATDlgMultiList(m_pPropertyFrame, "PropertyMultiList", CATDlgLstMultisel);
    m_pPropertyMultiList->SetGridConstraints(2, 0, 1, 1, CATGRID_4SIDES);
    const CATUnicodeString Titles[4] = {CacheModeText("KDNObjectNameColumnTitle"), CacheModeText("KDNPropertyNameColumnTitle"),
                                        CacheModeText("KDNCurrPropValueColumnTitle"),
                                        CacheModeText("KDNPdmPropValueColumnTitle")};
    m_pPropertyMultiList->SetColumnTitles(4, Titles);
    const int Widths[4] = {11, 11, 12, 11};
    for (int iColumn = 0; iColumn < 4; ++iColumn) {
      m_pPropertyMultiList->SetColumnEditable(iColumn, 0);
      m_pPropertyMultiList->SetColumnVisibility(iColumn, CATDlgShow);
      m_pPropertyMultiList->SetColumnTextWidth(iColumn, Widths[iColumn]);
    }
    m_pPropertyMultiList->SetVisibleTextWidth(50);

    const int iRows = m_usListOfPropertyNames.Size();
    KDN_CHECK_ASSERT_THROW(iRows == m_usListOfActualPropertyValues.Size());
    KDN_CHECK_ASSERT_THROW(iRows == m_usListOfPdmPropertyValues.Size());
    KDN_CHECK_ASSERT_THROW(iRows == m_ListOfCATProducts.Size());
    std::vector<int> Selected;
    for (int i = 1; i <= iRows; ++i) {
      const CATIProduct_var spReference = CacheModeReferenceOf(m_ListOfCATProducts[i]);
      const int iRow = i - 1;
      m_pPropertyMultiList->SetColumnItem(0, spReference->GetPartNumber(), iRow);
      m_pPropertyMultiList->SetColumnItem(1, m_usListOfPropertyDisplayNames[i], iRow);
      m_pPropertyMultiList->SetColumnItem(2, m_usListOfActualPropertyValues[i], iRow);
      m_pPropertyMultiList->SetColumnItem(3, m_usListOfPdmPropertyValues[i], iRow);
      Selected.push_back(iRow);
    }
    if (!Selected.empty()) m_pPropertyMultiList->SetSelect(Selected.data(), static_cast<int>(Selected.size()), 0);

    AddCallbackId(AddAnalyseNotificationCB(
        this, GetDiaOKNotification(), static_cast<CATCommandMethod>(&KDNCacheModePropertyDialog::SetPdmPropertyValues),
        nullptr));
    for (CATNotification* pNotification :
         {GetDiaCANCELNotification(), GetDiaCLOSENotification(), GetWindCloseNotification()})
      AddCallbackId(AddAnalyseNotificationCB(
          this, pNotification, static_cast<CATCommandMethod>(&KDNCacheModePropertyDialog::KeepCatiaPropertyValues),
          nullptr));
  }
  CATCatch(CATError, pError) {
    PromptCaughtDialogError(pError);
    RunCommand();
    RequestDelayedDestruction();
  }
  CATEndTry;
}

HRESULT KDNCacheModePropertyDialog::SetPdmPropertyValue() {
  KDN_DEBUG_SCOPE("KDNCacheModePropertyDialog::SetPdmPropertyValue");
  KDN_CHECK_ASSERT(m_pPropertyMultiList != NULL);
  const int iCount = m_pPropertyMultiList->GetSelectCount();
  std::vector<int> Rows(static_cast<size_t>(iCount > 0 ? iCount : 0));
  if (iCount > 0) m_pPropertyMultiList->GetSelect(Rows.data(), iCount);
  for (const int iRow : Rows) {
    const int i = iRow + 1;
    if (i < 1 || i > m_usListOfPropertyNames.Size()) continue;
    CATIProduct_var spIProduct(m_ListOfCATProducts[i]);
    KDN_CHECK_VAR(spIProduct);
    CATIProduct_var spReference = spIProduct->GetReferenceProduct();
    KDN_CHECK_VAR(spReference);
    KDNIPsnNode_var spIPsnNode(spReference);
    KDN_CHECK_VAR(spIPsnNode);
    const CacheModePropertyKey* pKey = FindCacheModePropertyKey(m_usListOfPropertyNames[i]);
    if (!pKey) {
      KDN_TRACE("property '", m_usListOfPropertyNames[i], "' is not written");
      continue;
    }
    KDN_CHECK_HR(spIPsnNode->SetStdCatiaAttribute(pKey->attribute, m_usListOfPdmPropertyValues[i], nullptr, FALSE),
                 "KDNIPsnNode::SetStdCatiaAttribute");
  }
  KDN_RETURN_OK;
}

void KDNCacheModePropertyDialog::SetPdmPropertyValues(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNCacheModePropertyDialog::SetPdmPropertyValues");
  CATTry {
    KDN_CHECK_HR_THROW(SetPdmPropertyValue(), "SetPdmPropertyValue");
    const HRESULT hr = KDNUserInterfaceUtil::UpdateAllKdnWindows(true, false, "");
    if (FAILED(hr)) {
      KDN_TRACE_LINE(
          "KDNCacheModePropertyDialog::SetPdmPropertyValues ---> KDNUserInterfaceUtil::UpdateAllKdnWindows failed");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  CATCatch(CATError, pError) { PromptCaughtDialogError(pError); }
  CATEndTry;
  // The command runs whatever came of the writing, after its message.
  RunCommand();
  RequestDelayedDestruction();
}

void KDNCacheModePropertyDialog::KeepCatiaPropertyValues(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNCacheModePropertyDialog::KeepCatiaPropertyValues");
  RunCommand();
  RequestDelayedDestruction();
}

void KDNCacheModePropertyDialog::RunCommand() {
  KDNCmd* pCmd = m_pKdnCmd;
  m_pKdnCmd = nullptr;
  if (!pCmd) return;
  pCmd->ExecuteDeferred();
  pCmd->Release();
}
