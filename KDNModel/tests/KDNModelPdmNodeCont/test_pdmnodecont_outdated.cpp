// The outdated check of a graph update: a CATIA file node read again from
// the server marks the file loaded in the session as outdated when the
// server's file changed, and warns when the new node may be edited (locked)
// while the file is outdated. Partial data neither raises a false alarm nor
// lets a changed file pass: a missing edit permission counts as "not
// editable", a missing new checksum as "not known" (nothing marked, an
// outdated mark kept).

#include <gtest/gtest.h>

#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATSessionServices.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNPdmNodeContTestFixture.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_model_pdm_test::ObjectXml;

namespace {

// Whether the file "bolt.CATPart" is open in the session, saved into the
// exchange folder; kCgr: only its cgr document "bolt.CATPart.cgr" is open;
// kBadName: it is open, but the node names its file by a path that cannot
// lie in the exchange folder, so the file counts as not loaded.
enum class OutdatedInSession { kNo, kYes, kCgr, kBadName };

// A KdnInfo entry only when its value is given.
void OutdatedEntry(kdn_model_pdm_test::Entries* pEntries, const char* pName, const char* pValue) {
  if (pValue) pEntries->push_back({pName, pValue});
}

std::string OutdatedFileXml(const std::string& iClass, const char* pOutdated, const char* pEditAllowed,
                            const char* pChecksum, const char* pFileName = "bolt.CATPart") {
  kdn_model_pdm_test::Entries Entries = {{"CatiaFileName", pFileName}};
  OutdatedEntry(&Entries, "KdnOutdated", pOutdated);
  OutdatedEntry(&Entries, "KdnIsEditAllowed", pEditAllowed);
  OutdatedEntry(&Entries, "KdnFileChecksum", pChecksum);
  return ObjectXml("F", iClass, AttrXml("part_number", "PN-F") + KdnInfoXml(Entries));
}

class PdmNodeContOutdatedTest : public PdmNodeContTest {
 protected:
  void SetUp() override {
    PdmNodeContTest::SetUp();
    m_pGlobal = KDNGVFakeGlobal::New();
    m_pGlobal->m_spPdmNodeCont = m_spCont;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
  }
  void TearDown() override {
    Delete_Session("CATIA_SESSION");
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    PdmNodeContTest::TearDown();
    if (m_pGlobal) m_pGlobal->Release();
    m_pGlobal = nullptr;
  }
  void Behaviour(bool bSpecial) {
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml(
        std::string("<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I_KdnCATPart\"/>") +
        (bSpecial ? "<specialPdmNodeHandling value=\"true\"/>" : "")))));
    ASSERT_EQ(S_OK, KDNStoreSession(
        {{"CATPartType", "CATPart"}, {"CATProductType", "CATProduct"}, {"CATDrawingType", "CATDrawing"}}));
  }
  // The session holds "bolt.CATPart" of the exchange folder, its cgr
  // document, or nothing.
  void LoadBolt(bool bLoaded, bool bAsCgr = false) {
    Delete_Session("CATIA_SESSION");
    if (!bLoaded) return;
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New(bAsCgr ? "cgr" : "Part", pDocument));
    const std::string sName = bAsCgr ? "/bolt.CATPart.cgr" : "/bolt.CATPart";
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_Schema.ExMapDir() + sName).c_str()));
  }
  HRESULT Update(const std::string& iObject) {
    CATIDOMElement_var spRoot = kdn_test::ParseRoot(("<response><function>" + iObject + "</function></response>").c_str());
    return m_spCont->UpdatePdmGraph(spRoot, nullptr, nullptr, "function", FALSE, TRUE);
  }
  // The outdated flag of the node registered under "F".
  bool RegisteredIsOutdated() {
    KDNIPdmNode_var spIPdmNode = Registered("F");
    EXPECT_TRUE(!!spIPdmNode);
    if (!spIPdmNode) return false;
    CATBoolean bOutdated = FALSE, bExists = FALSE;
    const HRESULT hr = spIPdmNode->GetKdnInfoAttr("KdnOutdated", &bOutdated, FALSE, &bExists);
    KDNErrorUtil::ForgetError(hr);
    EXPECT_EQ(SUCCEEDED(hr), bExists != FALSE);  // a missing entry is no failure of its own
    return SUCCEEDED(hr) && bOutdated;
  }
  int Warnings() const {
    int iCount = 0;
    for (const std::string& Entry : m_pGlobal->m_InfoList)
      if (Entry.find("is outdated and locked") != std::string::npos) iCount++;
    return iCount;
  }

  KDNGVFakeGlobal* m_pGlobal = nullptr;
};

TEST_F(PdmNodeContOutdatedTest, TruthTable) {
  const OutdatedInSession In = OutdatedInSession::kYes, Out = OutdatedInSession::kNo,
                          Cgr = OutdatedInSession::kCgr, BadName = OutdatedInSession::kBadName;
  struct Row {
    const char* name;
    // the registered node
    const char* oldOutdated;
    const char* oldEditAllowed;
    const char* oldChecksum;
    // the node read again (null: no such entry)
    const char* newEditAllowed;
    const char* newChecksum;
    OutdatedInSession inSession;
    bool outdated;  // the registered node afterwards
    int warnings;
    const char* cls;
  } Rows[] = {
      {"same checksum", nullptr, "false", "a", "true", "a", In, false, 0, "CATPart"},
      {"changed, loaded", nullptr, "false", "a", "false", "b", In, true, 0, "CATPart"},
      {"changed, loaded, new one editable", nullptr, "false", "a", "true", "b", In, true, 1, "CATPart"},
      {"changed, not loaded, new one editable", nullptr, "false", "a", "true", "b", Out, false, 1, "CATPart"},
      {"changed, not loaded", nullptr, "false", "a", "false", "b", Out, false, 0, "CATPart"},
      {"changed, loaded as cgr", nullptr, "false", "a", "false", "b", Cgr, true, 0, "CATPart"},
      {"same checksum, loaded as cgr", nullptr, "false", "a", "true", "a", Cgr, false, 0, "CATPart"},
      {"old one editable: the user's own file", nullptr, "true", "a", "true", "b", In, false, 0, "CATPart"},
      {"old permission missing counts as not editable", nullptr, nullptr, "a", "false", "b", In, true, 0, "CATPart"},
      {"old permission missing, new one editable", nullptr, nullptr, "a", "true", "b", In, true, 1, "CATPart"},
      {"new permission missing counts as not editable", nullptr, "false", "a", nullptr, "b", In, true, 0, "CATPart"},
      {"new checksum missing: not known, no alarm", nullptr, "false", "a", "true", nullptr, In, false, 0, "CATPart"},
      {"new checksum empty: not known, no alarm", nullptr, "false", "a", "true", "", In, false, 0, "CATPart"},
      {"old checksum missing: nothing to compare", nullptr, "false", nullptr, "true", "b", In, false, 0, "CATPart"},
      {"outdated stays outdated while loaded", "true", "false", "a", "false", "a", In, true, 0, "CATPart"},
      {"outdated, new checksum missing: the mark stays", "true", "false", "a", "false", nullptr, In, true, 0, "CATPart"},
      {"outdated, no longer loaded", "true", "false", "a", "false", "a", Out, false, 0, "CATPart"},
      {"outdated and locked, new one editable: warned", "true", "false", "a", "true", "a", In, true, 1, "CATPart"},
      {"outdated and editable, new one editable: known already", "true", "true", "a", "true", "b", In, true, 0, "CATPart"},
      {"name outside the folder: not loaded, update goes on", nullptr, "false", "a", "true", "b", BadName, false, 1,
       "CATPart"},
      {"no CATIA file class", nullptr, "false", "a", "true", "b", In, false, 0, "Component"},
  };
  for (bool bSpecial : {false, true}) {
    Behaviour(bSpecial);
    for (const Row& r : Rows) {
      SCOPED_TRACE(std::string(r.name) + (bSpecial ? " (special)" : " (default)"));
      ASSERT_EQ(S_OK, m_spCont->Cleanup());
      LoadBolt(r.inSession != Out, r.inSession == Cgr);
      const char* pcFileName = r.inSession == BadName ? "../bolt.CATPart" : "bolt.CATPart";
      ASSERT_EQ(S_OK, Update(OutdatedFileXml(r.cls, r.oldOutdated, r.oldEditAllowed, r.oldChecksum, pcFileName)));
      ASSERT_EQ(r.oldOutdated != nullptr, RegisteredIsOutdated());
      KDNIPdmNode_var spOld = Registered("F");
      m_pGlobal->m_InfoList.clear();
  
      EXPECT_EQ(S_OK, Update(OutdatedFileXml(r.cls, nullptr, r.newEditAllowed, r.newChecksum, pcFileName)));
      EXPECT_EQ(bSpecial, Registered("F") == spOld);
      EXPECT_EQ(r.outdated, RegisteredIsOutdated());
      EXPECT_EQ(r.warnings, Warnings());
    }
  }
}

// Special behaviour: the kept node reads the new element; an outdated mark
// it carried, which the server's answer no longer bears out (the file is not
// loaded), is written off explicitly on the kept node.
TEST_F(PdmNodeContOutdatedTest, KeptNodeLosesAnOutdatedMarkTheAnswerDoesNotBearOut) {
  Behaviour(true);
  LoadBolt(false);
  ASSERT_EQ(S_OK, Update(OutdatedFileXml("CATPart", "true", "false", "a")));
  ASSERT_TRUE(RegisteredIsOutdated());
  const KDNIPdmNode_var spKept = Registered("F");
  ASSERT_EQ(S_OK, Update(OutdatedFileXml("CATPart", nullptr, "false", "a")));
  ASSERT_TRUE(Registered("F") == spKept);
  CATBoolean bOutdated = TRUE, bExists = FALSE;
  ASSERT_EQ(S_OK, spKept->GetKdnInfoAttr("KdnOutdated", &bOutdated, FALSE, &bExists));
  EXPECT_TRUE(bExists);
  EXPECT_FALSE(bOutdated);
}

}  // namespace
