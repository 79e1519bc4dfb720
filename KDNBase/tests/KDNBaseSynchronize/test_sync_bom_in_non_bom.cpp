// The checks of BOM parts in non-BOM structures that the grouping runs before
// it groups them: a BOM child of a non-BOM node, or a product below it, that
// was modified or whose structure changed refuses the update with the user
// error naming it, unless the site lets BOM parts be updated there or the
// checks do not apply (no BOM part structure, BOM parts not allowed in
// non-BOM structures, a BOM root).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATListValCATBaseUnknown_var.h"
#include "../../KDNBaseSynchronize.m/LocalInterfaces/KDNBomGroupingLinks.h"
#include "KDNIPsnNode.h"
#include "KDNLinkedProductFake.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubPsnNode.h"
#include "KDNTestSupport.h"

namespace {

// A product whose document is modified or not, whose child structure
// compared with the load has additional instances or not, and whose
// children are set.
class BomInNonBomProduct : public KDNLinkedProductFake, public KDNStubPsnNode {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, BomInNonBomProduct** ppProduct = nullptr) {
    BomInNonBomProduct* pProduct = new BomInNonBomProduct();
    if (ppProduct) *ppProduct = pProduct;
    return KDNLinkedProductFake::Hold(pProduct, iPartNumber, iPartNumber);
  }
  bool m_bDirty = false;
  bool m_bStructureChanged = false;
  std::vector<CATIProduct_var> m_Children;

  HRESULT DocumentIsDirty(CATBoolean* pbIsDirty) override {
    *pbIsDirty = m_bDirty ? TRUE : FALSE;
    return S_OK;
  }
  // How the last comparison was asked: -1 not asked, else its flag.
  int m_iCompared = -1;
  HRESULT CheckCurrentChildInstanceInfoLists(CATListValCATUnicodeString* pAdded, CATListValCATUnicodeString* pMissing,
                                             CATBoolean bCompare, CATListValCATBaseUnknown_var*) override {
    m_iCompared = bCompare ? 1 : 0;
    if (pAdded) pAdded->RemoveAll();
    if (pMissing) pMissing->RemoveAll();
    if (m_bStructureChanged && pAdded) pAdded->Append(m_usPartNumber + "/New.1");
    return S_OK;
  }
  HRESULT CorrespondingPdmNodesExist(CATBoolean* pbExist, KDNIPdmRelNode_var*, KDNIPdmObjNode_var*,
                                     KDNIPdmObjNode_var*) override {
    if (pbExist) *pbExist = FALSE;
    return S_OK;
  }

 protected:
  CATListValCATBaseUnknown_var* AllChildren(const char*) override {
    CATListValCATBaseUnknown_var* pChildren = new CATListValCATBaseUnknown_var();
    for (const CATIProduct_var& spChild : m_Children) pChildren->Append(CATBaseUnknown_var(spChild));
    return pChildren;
  }
};

}  // namespace

CATImplementClass(BomInNonBomProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, BomInNonBomProduct);
CATImplementBOA(KDNILinkToKdn, BomInNonBomProduct);
CATImplementBOA(KDNIPsnNode, BomInNonBomProduct);

namespace {

using kdn_test::Outcome;

const std::string kChanged = "KDNMessageUtil.NodeInBomChangedNoUpdateError_1204";
const std::string kStructureChanged = "KDNMessageUtil.NodeInBomChangedStructureError_1254";

TEST(SyncBomInNonBom, AChangedBomChildOrAProductBelowItRefusesTheUpdateWhereTheChecksApply) {
  struct Case {
    const char* pcWhat;
    const char* pcUseBom;      // "UseBomPartStructure"
    const char* pcAllowed;     // "AllowBomInNonBomStructure"
    const char* pcUpdateBom;   // "BomInNonBomAllowUpdateOfBom"
    unsigned char bRootIsBom;  // the root-level node is a BOM node
    bool bChildDirty, bChildStructure, bBelowDirty, bBelowStructure;
    std::string Expected;  // the outcome's start
  };
  const std::vector<Case> Cases = {
      {"nothing changed", "true", "true", "false", FALSE, false, false, false, false, "ok"},
      {"the child modified", "true", "true", "false", FALSE, true, false, false, false, kChanged},
      {"the child's structure changed", "true", "true", "false", FALSE, false, true, false, false, kStructureChanged},
      {"a product below modified", "true", "true", "false", FALSE, false, false, true, false, kChanged},
      {"the structure below changed", "true", "true", "false", FALSE, false, false, false, true, kStructureChanged},
      {"modified where BOM parts may be updated", "true", "true", "true", FALSE, true, false, true, false, "ok"},
      {"restructured where BOM parts may be updated", "true", "true", "true", FALSE, false, true, false, false,
       kStructureChanged},
      {"a BOM root", "true", "true", "false", TRUE, true, true, true, true, "ok"},
      {"BOM parts not allowed in non-BOM structures", "true", "false", "false", FALSE, true, true, true, true, "ok"},
      {"no BOM part structure", "false", "true", "false", FALSE, true, true, true, true, "ok"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.pcWhat);
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", C.pcUseBom},
                                     {"AllowBomInNonBomStructure", C.pcAllowed},
                                     {"BomInNonBomAllowUpdateOfBom", C.pcUpdateBom}}));
    BomInNonBomProduct *pChild = nullptr, *pBelow = nullptr;
    const CATIProduct_var spChild = BomInNonBomProduct::Make("ARM-110", &pChild);
    const CATIProduct_var spBelow = BomInNonBomProduct::Make("LINK-111", &pBelow);
    pChild->m_Children = {spBelow};
    pChild->m_bDirty = C.bChildDirty;
    pChild->m_bStructureChanged = C.bChildStructure;
    pBelow->m_bDirty = C.bBelowDirty;
    pBelow->m_bStructureChanged = C.bBelowStructure;
    const std::string Got = Outcome(KDNBomGrouping::CheckBomChildChanges(spChild, C.bRootIsBom));
    EXPECT_EQ(Got.substr(0, C.Expected.size()), C.Expected) << Got;
    // Where nothing changed, both were compared: the BOM child as a BOM
    // part, the linked product below without a PDM part not as one.
    if (C.Expected == "ok" && std::string(C.pcAllowed) == "true" && std::string(C.pcUseBom) == "true" &&
        !C.bRootIsBom && !C.bChildDirty && !C.bBelowDirty) {
      EXPECT_EQ(1, pChild->m_iCompared);
      EXPECT_EQ(0, pBelow->m_iCompared);
    }
  }
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

}  // namespace
