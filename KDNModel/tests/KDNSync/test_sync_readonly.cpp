// The read-only state of a document from the PDM edit permission
// ("KdnIsEditAllowed"): only the eight boolean words count; anything else, a
// missing entry included, fails and leaves the document as it was. Without a
// product the object's first rep node names it.

#include <gtest/gtest.h>

#include <string>

#include "CATDocument.h"
#include "KDNIPdmObjNode.h"
#include "KDNSyncPropsFixture.h"
#include "KDNSyncUtil.h"

namespace sync_readonly_test {

using kdn_test::Outcome;

class SyncReadOnly : public kdn_sync_props::SyncPropsTest {};

TEST_F(SyncReadOnly, TheEditPermissionDecidesTheDocumentsState) {
  struct Row {
    const char* value;  // null: no entry
    bool readOnlyBefore;
    const char* outcome;
    bool readOnlyAfter;
  } const Rows[] = {
      {"true", true, "ok", false},          {"1", true, "ok", false},
      {"True", true, "ok", false},          {"FALSE", false, "ok", true},
      {"0", false, "ok", true},             {"false", true, "ok", true},
      {"yes", true, "HResultFailedERR_1001 spIPdmObjNode->GetKdnInfoAttr", true},
      {"yes", false, "HResultFailedERR_1001 spIPdmObjNode->GetKdnInfoAttr", false},
      {nullptr, true, "HResultFailedERR_1001 GetKdnInfoAttr", true},
  };
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.value ? r.value : "<missing>") + (r.readOnlyBefore ? " from read-only" : ""));
    kdn_model_pdm_test::Entries Entries;
    if (r.value) Entries.push_back({"KdnIsEditAllowed", r.value});
    const KDNIPdmObjNode_var spObj = PdmObject("P" + std::to_string(++iRow), Entries);
    m_S.pPartADoc->SetReadOnly(r.readOnlyBefore);
    // An instance: the document is the one that holds its reference.
    CATIProduct_var spInstance = m_S.spPartA2;
    EXPECT_EQ(Outcome(KDNSyncUtil::UpdateCatDocReadOnlyFlag(spObj, &spInstance)), r.outcome);
    EXPECT_EQ(m_S.pPartADoc->IsReadOnly() != FALSE, r.readOnlyAfter);
    EXPECT_FALSE(m_S.pAsmDoc->IsReadOnly());
  }
}

TEST_F(SyncReadOnly, NothingToUpdateAndTheArgumentChecks) {
  const KDNIPdmObjNode_var spObj = PdmObject("P1", {{"KdnIsEditAllowed", "false"}});
  // A reference that is not loaded: nothing to update.
  CATIProduct_var spBroken = m_S.spMissing1, spNull;
  EXPECT_EQ(Outcome(KDNSyncUtil::UpdateCatDocReadOnlyFlag(spObj, &spBroken)), "ok");
  // Without a product: an object that no PDM window shows is a plain failure.
  EXPECT_EQ(Outcome(KDNSyncUtil::UpdateCatDocReadOnlyFlag(spObj, nullptr)), "fail");
  EXPECT_EQ(Outcome(KDNSyncUtil::UpdateCatDocReadOnlyFlag(KDNIPdmObjNode_var(), &spBroken)),
            "NoInterfaceERR_1002 spIPdmObjNode");
  EXPECT_EQ(Outcome(KDNSyncUtil::UpdateCatDocReadOnlyFlag(spObj, &spNull)), "NoInterfaceERR_1002 spIProduct");
  for (CATDocument* pDocument : {m_S.pAsmDoc, m_S.pSubDoc, m_S.pPartADoc, m_S.pPartBDoc, m_S.pPartSDoc})
    EXPECT_FALSE(pDocument->IsReadOnly());
}

}  // namespace sync_readonly_test
