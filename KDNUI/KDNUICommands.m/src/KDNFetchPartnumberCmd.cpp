// The fetch-part-number command, the single-product selection both fetch
// commands check, and the renaming of a product's instances after its part
// number or nomenclature changed.

#include "KDNFetchPartnumberCmd.h"

#include <new>
#include <string>
#include <memory>
#include <unordered_map>
#include <vector>

#include "CATCommandCreation.h"
#include "CATIRedrawEvent.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "KDNCommandNotices.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFetchPartnumberSelectTypeDialog.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPsnNode.h"
#include "KDNMessageUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

CATCommand* fctCreateKDNFetchPartnumberCmd(void*) { return new (std::nothrow) KDNFetchPartnumberCmd(); }
CATImplementCommandCreation(KDNFetchPartnumberCmd);

KDNFetchPartnumberCmd::KDNFetchPartnumberCmd() : KDNCmd("KDNFetchPartnumberCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberCmd::KDNFetchPartnumberCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNFetchPartnumberCmd::~KDNFetchPartnumberCmd() = default;

HRESULT KDNFetchPartnumberCmd::GetSingleSelectedProduct(CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberCmd::GetSingleSelectedProduct");
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  *pspIProduct = NULL_var;
  CATListValKDNSelectedNodeInfo SelectedNodes;
  KDN_CHECK_HR(KDNVisUtil::GetSelectedNodes(&SelectedNodes, FALSE, KDNIPdmUpdCtx_var()), "KDNVisUtil::GetSelectedNodes");
  int iInCatia = 0;
  CATIProduct_var spIProduct;
  for (int i = 1; i <= SelectedNodes.Size(); i++) {
    unsigned char bInCatia = FALSE;
    CATIProduct_var spIProductOfRecord;
    KDN_CHECK_HR(SelectedNodes[i].WasSelectedInCatiaWindow(&bInCatia, &spIProductOfRecord, nullptr, nullptr, nullptr),
                 "SelectedNodes[i].WasSelectedInCatiaWindow");
    if (!bInCatia) continue;
    iInCatia++;
    spIProduct = spIProductOfRecord;
  }
  bool bOne = iInCatia == 1;
  if (bOne) {
    // A record of a CATIA window without a product (a drawing's) cannot
    // be fetched for.
    KDNIPsnNode_var spIPsnNode(spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    CATBoolean bSpecial = FALSE;
    CATUnicodeString usBehavior;
    KDN_CHECK_HR(spIPsnNode->NeedsSpecialBehavior(&bSpecial, &usBehavior), "spIPsnNode->NeedsSpecialBehavior");
    bOne = !bSpecial;
  }
  if (!bOne) {
    KDNCommandNotices::Show(KDNMessageUtil::NoMultiSelectInformation());
    KDN_RETURN_OK;
  }
  *pspIProduct = spIProduct;
  KDN_RETURN_OK;
}

HRESULT KDNFetchPartnumberCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberCmd::Execute");
  CATIProduct_var spIProduct;
  KDN_CHECK_HR(GetSingleSelectedProduct(&spIProduct), "GetSingleSelectedProduct");
  if (!!spIProduct) {
    // The dialog lives on its own from here.
    KDNFetchPartnumberSelectTypeDialog* pDialog = new (std::nothrow) KDNFetchPartnumberSelectTypeDialog(spIProduct);
    KDN_CHECK_ASSERT(pDialog != NULL);
    pDialog->Build();
  }
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

namespace {

// The instance names below one father reference, read once for a whole
// renaming and kept in step with each rename: how many children hold each.
class FpnSiblingNames {
 public:
  explicit FpnSiblingNames(const CATIProduct_var& spIProductOnReference) : m_spIProductOnReference(spIProductOnReference) {
    CATListValCATBaseUnknown_var* pChildren = spIProductOnReference->GetChildren();
    for (int c = 1; pChildren && c <= pChildren->Size(); c++) {
      const CATIProduct_var spIProductChild((*pChildren)[c]);
      CATUnicodeString usName;
      if (!!spIProductChild && SUCCEEDED(spIProductChild->GetPrdInstanceName(usName))) Add(usName);
      CATError::CATCleanLastError();
    }
    delete pChildren;
  }
  bool IsOf(const CATIProduct_var& spIProductOnReference) const { return m_spIProductOnReference == spIProductOnReference; }
  bool Holds(const CATUnicodeString& usName) const {
    const auto It = m_Count.find(usName.ConvertToStdString());
    return It != m_Count.end() && It->second > 0;
  }
  void Add(const CATUnicodeString& usName) { m_Count[usName.ConvertToStdString()]++; }
  void Remove(const CATUnicodeString& usName) {
    const auto It = m_Count.find(usName.ConvertToStdString());
    if (It != m_Count.end() && It->second > 0) It->second--;
  }

 private:
  CATIProduct_var m_spIProductOnReference;
  std::unordered_map<std::string, int> m_Count;
};

// iName, or iName with ".N" for the lowest N from 2 that no sibling holds.
CATUnicodeString FpnFreeName(const CATUnicodeString& usName, const FpnSiblingNames& Taken) {
  if (!Taken.Holds(usName)) return usName;
  // A name ending in ".N" counts on from N; any other gets ".2" onward.
  CATUnicodeString usStem = usName;
  int iNumber = 1;
  const std::string Text = usName.ConvertToStdString();
  const size_t iDot = Text.rfind('.');
  if (iDot != std::string::npos && iDot + 1 < Text.size() &&
      Text.find_first_not_of("0123456789", iDot + 1) == std::string::npos && Text.size() - iDot <= 9) {
    usStem = CATUnicodeString(Text.substr(0, iDot).c_str());
    iNumber = std::stoi(Text.substr(iDot + 1));
  }
  for (;;) {
    iNumber++;
    const CATUnicodeString usCandidate = usStem + "." + CATUnicodeString(std::to_string(iNumber).c_str());
    if (!Taken.Holds(usCandidate)) return usCandidate;
  }
}

// Sets the name on the target, a free one when a sibling has it, and reads
// it back; up to five tries, each a further ".N" when the name read back
// differs. Whether it took. The names below the father follow the target's
// new name.
bool FpnSetUniqueName(const CATIProduct_var& spIProductTarget, FpnSiblingNames* pNames, CATUnicodeString usName,
                      const CATUnicodeString& usSuffix) {
  CATUnicodeString usBefore;
  const bool bNamed = SUCCEEDED(spIProductTarget->GetPrdInstanceName(usBefore));
  CATError::CATCleanLastError();
  // The target's own name is no sibling's.
  if (bNamed) pNames->Remove(usBefore);
  bool bTook = false;
  for (int iTry = 1; iTry <= 5 && !bTook; iTry++) {
    const CATUnicodeString usFree = FpnFreeName(usName, *pNames);
    if (FAILED(spIProductTarget->SetPrdInstanceName(usFree))) CATError::CATCleanLastError();
    CATUnicodeString usRead;
    bTook = SUCCEEDED(spIProductTarget->GetPrdInstanceName(usRead)) && usRead == usFree;
    CATError::CATCleanLastError();
    usName = usFree + usSuffix;
  }
  CATUnicodeString usAfter;
  if (SUCCEEDED(spIProductTarget->GetPrdInstanceName(usAfter))) pNames->Add(usAfter);
  CATError::CATCleanLastError();
  return bTook;
}

}  // namespace

HRESULT KDNFetchPartnumberCmd::SetInstanceNameForNewPartNumber(const CATIProduct_var& spProductOnSelection,
                                                               const CATUnicodeString& usOldPartNumber,
                                                               const CATUnicodeString& usOldNomenclature,
                                                               const CATUnicodeString& usNewPartNumber,
                                                               const CATUnicodeString& usNewNomenclature) {
  KDN_DEBUG_SCOPE("KDNFetchPartnumberCmd::SetInstanceNameForNewPartNumber");
  KDN_CHECK_VAR(spProductOnSelection);
  KDN_CHECK_ASSERT(usOldPartNumber.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usNewPartNumber.GetLengthInChar() > 0);
  CATIProduct_var spIProductOnRoot;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetPsnRootNode(spProductOnSelection, &spIProductOnRoot, nullptr, FALSE,
                                              CATIProduct_var(), nullptr, ~0u),
               "KDNPsnTreeUtil::GetPsnRootNode");
  if (!spIProductOnRoot || spIProductOnRoot == spProductOnSelection) {
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(spProductOnSelection), "' is a root: no instance to rename");
    KDN_RETURN_OK;
  }
  CATListValCATBaseUnknown_var Instances;
  KDN_CHECK_HR(KDNPsnTreeUtil::FindInstancesOfProduct(usNewPartNumber, spIProductOnRoot, &Instances),
               "KDNPsnTreeUtil::FindInstancesOfProduct");
  const int n = Instances.Size();
  // Exactly "true": any other text, and no setting, renames in normal mode.
  CATUnicodeString usForce;
  const bool bForced = KDNSchemaUtil::SettingExists("FetchPnForceReplaceInstanceName", &usForce) && usForce == "true";
  const CATUnicodeString usBase = usNewNomenclature.GetLengthInChar() > 0 ? usNewNomenclature : usNewPartNumber;
  KDN_TRACE(n, " instances of '", usNewPartNumber, "', base name '", usBase, "', forced ", bForced ? "yes" : "no");
  // The names below each father, read at its first rename (few fathers,
  // many instances under each).
  std::vector<std::unique_ptr<FpnSiblingNames>> Fathers;
  for (int k = 1; k <= n; k++) {
    const CATIProduct_var spIProductInstance(Instances[k]);
    KDN_CHECK_VAR(spIProductInstance);
    const CATIProduct_var spIProductFather = spIProductInstance->GetFatherProduct();
    if (!spIProductFather) continue;
    const CATIProduct_var spIProductOnReference = spIProductFather->GetReferenceProduct();
    if (!spIProductOnReference) continue;
    const CATIProduct_var spIProductTarget = spIProductInstance->FindInstance(spIProductOnReference);
    if (!spIProductTarget) continue;
    CATUnicodeString usNewName;
    CATUnicodeString usSuffix;
    if (bForced) {
      const CATUnicodeString usNumber(std::to_string(n - k + 1).c_str());
      usNewName = usBase + "." + usNumber;
      usSuffix = CATUnicodeString(".") + usNumber;
    } else {
      CATUnicodeString usCurrent;
      KDN_CHECK_HR(spIProductInstance->GetPrdInstanceName(usCurrent), "spIProductInstance->GetPrdInstanceName");
      // An empty old value is never contained.
      const int iPartNumberAt = usCurrent.SearchSubString(usOldPartNumber, 0);
      const int iNomenclatureAt =
          usOldNomenclature.GetLengthInChar() > 0 ? usCurrent.SearchSubString(usOldNomenclature, 0) : -1;
      if (iPartNumberAt < 0 && iNomenclatureAt < 0) {
        usNewName = usBase + usCurrent;
      } else {
        usNewName = usCurrent;
        if (iPartNumberAt >= 0)
          usNewName.ReplaceSubString(iPartNumberAt, usOldPartNumber.GetLengthInChar(), usBase);
        const int iAt =
            usOldNomenclature.GetLengthInChar() > 0 ? usNewName.SearchSubString(usOldNomenclature, 0) : -1;
        if (iAt >= 0) usNewName.ReplaceSubString(iAt, usOldNomenclature.GetLengthInChar(), usBase);
      }
    }
    FpnSiblingNames* pNames = nullptr;
    for (const std::unique_ptr<FpnSiblingNames>& pKnown : Fathers)
      if (pKnown->IsOf(spIProductOnReference)) pNames = pKnown.get();
    if (!pNames) {
      Fathers.emplace_back(new FpnSiblingNames(spIProductOnReference));
      pNames = Fathers.back().get();
    }
    if (!FpnSetUniqueName(spIProductTarget, pNames, usNewName, usSuffix))
      KDN_TRACE("instance ", k, " kept its name: '", usNewName, "' was refused five times");
  }
  for (int k = 1; k <= n; k++) {
    CATIRedrawEvent_var spIRedrawEvent(Instances[k]);
    KDN_CHECK_VAR(spIRedrawEvent);
    spIRedrawEvent->Redraw();
  }
  KDN_RETURN_OK;
}
